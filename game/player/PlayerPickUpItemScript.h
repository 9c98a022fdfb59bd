#pragma once
// An item collected by holding a button beside it for a while (the bomb of a kill-the-base
// mission). Walking up shows the hold button and its fill bar; holding fills the bar ever faster;
// letting go or walking away empties it; a full bar takes the item.
#include <vector>

#include "engine/Engine.h"
#include "engine/core/ActiveList.h"

namespace engine {
class Image;
}

class PlayerPickUpItemScript : public engine::Behaviour {
  ENGINE_COMPONENT(PlayerPickUpItemScript, engine::Behaviour)

 public:
  engine::Ref<engine::GameObject> objToPick;
  bool isComplete = false;
  bool isPress = false;
  bool isTap = false;
  engine::Ref<engine::Image> filler;
  engine::Ref<engine::GameObject> btnPressButton;
  engine::Ref<engine::GameObject> effect;
  engine::Ref<engine::GameObject> bombIcon;
  // The mission layout that becomes a kill-the-base mission once the item is taken.
  int killBaseLevelID = 6;

  // Each filling step: this much more bar every this many seconds of game time.
  static constexpr float kFillStep = 0.001f;
  static constexpr float kFillInterval = 0.15f;

  static void DeclareOperations(engine::OperationBuilder<PlayerPickUpItemScript>& ops);

  // The items waiting to be taken, in the order they were laid.
  static const std::vector<PlayerPickUpItemScript*>& Live() { return live_.items(); }
  void OnEnable() override { live_.Add(this); }
  void OnDisable() override { live_.Remove(this); }
  void Awake() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;

  void OnButtonDown();
  void OnButtonUp();

 private:
  static inline engine::ActiveList<PlayerPickUpItemScript> live_;
  void SetFill(float amount);
  void Complete();
  void ShowHold(bool on);
  // One filling routine joins every frame the button is held; each adds a step per interval
  // since it joined. Their start times, kept without allocating while the button is held.
  std::vector<float> joined_;
  static constexpr std::size_t kMaxJoined = 1024;
};
