#include "game/player/ConsumableButtonScript.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/rewards/RewardCaseManager.h"

using namespace engine;

void ConsumableButtonScript::Start() {
  Ref<ConsumableButtonScript> self(this);
  if (Button* refill = BtnAdsAdd.get())
    refill->onClick.AddListener([self] {
      if (self) self->OnBtnAdsAdd();
    });
}

void ConsumableButtonScript::SetReady() {
  if (Button* b = MainButton()) b->interactable = true;
  if (GameObject* blocker = Blocker()) blocker->SetActive(false);
  if (Image* f = filler.get()) f->fillAmount = 1.0f;
  if (Button* refill = BtnAdsAdd.get()) refill->gameObject()->SetActive(false);
}

void ConsumableButtonScript::SetBlocked(bool offerRefill) {
  if (Button* b = MainButton()) b->interactable = false;
  if (GameObject* blocker = Blocker()) blocker->SetActive(true);
  if (Image* f = filler.get()) f->fillAmount = 0.0f;
  if (offerRefill && AddOnAds)
    if (Button* refill = BtnAdsAdd.get()) refill->gameObject()->SetActive(true);
}

void ConsumableButtonScript::StartCoolDown() {
  StartCoroutine(CoolDown());
}

Routine ConsumableButtonScript::CoolDown() {
  coolingDown_ = true;
  for (;;) {
    co_await WaitForSecondsRealtime{kCoolDownInterval};
    Image* f = filler.get();
    if (!f) break;
    f->fillAmount = f->GetFillAmount() + kCoolDownStep;
    // 200 steps of a float: allow for the rounding of the last one.
    if (f->GetFillAmount() >= 1.0f - kCoolDownStep * 0.5f) break;
  }
  coolingDown_ = false;
  // Ready again only with something left to use; an empty stock offers the refill instead.
  Refresh();
}

void ConsumableButtonScript::OnBtnAdsAdd() {
  // The request goes on without a connection too: the pop-up only tells why no video comes.
  if (Application::internetReachability() == NetworkReachability::NotReachable)
    if (GameObject* popup = NetErrorUiPopUp.get()) popup->SetActive(true);
  if (RewardCaseManager* cases = RewardCaseManager::instance.get()) RequestRefillVideo(*cases);
}

void ConsumableButtonScript::AfterReward() {
  if (Button* refill = BtnAdsAdd.get()) refill->gameObject()->SetActive(false);
  PlayerPrefs::SetInt(StockKey(), PlayerPrefs::GetInt(StockKey()) + NumberToAdd);
  Refresh();
}
