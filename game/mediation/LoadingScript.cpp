/*
 * Moves a loading bar and swaps its caption each frame according to AllSDKInitialized, which
 * PluginsInitializerScript sets and AllState reads through the SDKManager singleton. The bar
 * creeps while the launch runs and fills quickly once it has succeeded; in other states it stands
 * still. The caption clocks advance during InProgress alone.
 */
#include "game/mediation/LoadingScript.h"

#include <algorithm>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/mediation/PluginsInitializerScript.h"
#include "game/mediation/SDKManager.h"

using namespace engine;

namespace {
InitializationProcess AllState() {
  SDKManager* sdk = SDKManager::Instance.get();
  PluginsInitializerScript* p = sdk ? sdk->pluginsInitializerScript.get() : nullptr;
  return p ? p->AllSDKInitialized : InitializationProcess::None;
}
}  // namespace

void LoadingScript::Start() {
  TempChangeTextTimer = 0.0f;
  if (auto* img = dynamic_cast<Image*>(LoadingFillImage.get())) img->fillAmount = 0.0f;
}

float LoadingScript::fill() const {
  auto* img = dynamic_cast<Image*>(LoadingFillImage.get());
  return img ? img->GetFillAmount() : 0.0f;
}

std::string LoadingScript::text() const {
  auto* t = dynamic_cast<Text*>(LoadingText.get());
  return t ? t->text : "";
}

void LoadingScript::Update() {
  if (!IsUsingLoading) return;
  const InitializationProcess all = AllState();
  const float dt = Time::deltaTime();
  if (auto* img = dynamic_cast<Image*>(LoadingFillImage.get());
      img && img->GetFillAmount() < 1.0f) {
    // At 0.05 a second, a launch of 6 s brings the bar to about 0.3; at 1.0 the remaining 0.7 then
    // takes 0.7 s.
    const float speed = all == InitializationProcess::Successfull  ? 1.0f
                        : all == InitializationProcess::InProgress ? 0.05f
                                                                   : 0.0f;
    img->fillAmount = std::min(1.0f, img->GetFillAmount() + dt * speed);
  }
  auto* t = dynamic_cast<Text*>(LoadingText.get());
  if (all == InitializationProcess::Successfull) {
    if (t) t->text = "Going Through...";
    return;
  }
  if (all != InitializationProcess::InProgress) return;
  Timer += dt;
  // This starts at 0, so the first InProgress frame already shows a line. With the defaults,
  // changes at about 0, 5, 10 and 15 s use the normal list, and the next one, just past 20 s,
  // opens the late list.
  TempChangeTextTimer -= dt;
  if (TempChangeTextTimer > 0.0f) return;
  TempChangeTextTimer = ChangeTextTimer;
  std::string next;
  if (Timer < LateThershold) {
    // The index stops at the last entry instead of wrapping round. For an empty list it stays at
    // -1, so nothing is read.
    normalloadingtextIndex =
        std::min(normalloadingtextIndex + 1, static_cast<int>(normalloadinginfo.size()) - 1);
    if (normalloadingtextIndex >= 0) next = normalloadinginfo[normalloadingtextIndex];
  } else {
    lateloadingtextIndex =
        std::min(lateloadingtextIndex + 1, static_cast<int>(lateloadinginfo.size()) - 1);
    if (lateloadingtextIndex >= 0) next = lateloadinginfo[lateloadingtextIndex];
  }
  if (t && !next.empty()) t->text = next;
}
