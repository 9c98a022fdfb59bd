#pragma once
// What the grenade and first-aid buttons share: a button with a count, a radial cool-down fill
// and a blocker, the stock in the profile store, and the refill by a rewarded video.
#include <string>

#include "engine/Engine.h"

class RewardCaseManager;

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

class ConsumableButtonScript : public engine::Behaviour {
  ENGINE_COMPONENT(ConsumableButtonScript, engine::Behaviour)

 public:
  engine::Ref<engine::Image> filler;
  bool AddOnAds = true;
  engine::Ref<engine::Button> BtnAdsAdd;
  engine::Ref<engine::GameObject> NetErrorUiPopUp;
  int NumberToAdd = 3;

  // The cool-down: this much more fill every this many seconds of real time (10 s in all).
  static constexpr float kCoolDownStep = 0.005f;
  static constexpr float kCoolDownInterval = 0.05f;

  void OnBtnAdsAdd();
  void AfterReward();
  // The button is usable, or it is blocked (with the refill offered when told).
  void SetReady();
  void SetBlocked(bool offerRefill);
  bool coolingDown() const { return coolingDown_; }

 protected:
  void Start() override;
  // The pieces each button names its own way.
  virtual engine::Button* MainButton() const = 0;
  virtual engine::GameObject* Blocker() const = 0;
  virtual const char* StockKey() const = 0;
  // Asks the reward manager for this button's refill video, naming this button as the one
  // it refills.
  virtual void RequestRefillVideo(RewardCaseManager& cases) = 0;
  virtual void Refresh() = 0;
  virtual void DrawCount() = 0;
  void StartCoolDown();

 private:
  engine::Routine CoolDown();
  bool coolingDown_ = false;
};
