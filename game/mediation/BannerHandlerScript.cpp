/*
 * Hands the banner switch and position of a screen to CustomAdsScript on enable, or just logs them
 * without one.
 */
#include "game/mediation/BannerHandlerScript.h"

#include "game/mediation/CustomAdsScript.h"
#include "game/mediation/Print.h"

void BannerHandlerScript::OnEnable() {
  Print::Message({"Banner Call Tag", "Calling From", gameObject()->name, "Value",
                  toSetBanner ? "True" : "False"});
  if (auto* ads = CustomAdsScript::Instance.get()) ads->SetBannerState(toSetBanner, BannerPos);
}
