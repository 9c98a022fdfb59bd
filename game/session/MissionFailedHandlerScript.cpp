/*
 * Opens the defeat screen with its headshot and kill totals already written, hides the listed
 * objects and reports the game over to the ads.
 */
#include "game/session/MissionFailedHandlerScript.h"

#include "engine/ui/Text.h"
#include "game/mediation/CustomAdsScript.h"

using namespace engine;

void MissionFailedHandlerScript::OnEnable() {
  TakeTotals();
  if (Text* t = headshotTM.get()) t->text = std::to_string(tHeadshot);
  if (Text* t = totalKillTM.get()) t->text = std::to_string(tKIlls);
  HideAll(objDisableOnStart);
  if (auto* ads = CustomAdsScript::Instance.get()) ads->OnGameOver_Ad();
}
