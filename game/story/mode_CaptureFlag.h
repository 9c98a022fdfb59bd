#pragma once
// An objective zone: a trigger volume the player must stand in for a couple of seconds (to
// defuse the bomb, free the hostage or take the flag) before the level's time limit runs out.
// The limit expires two seconds early; a bomb that is not defused plays the blast cutscene.
#include <vector>

#include "engine/Engine.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/ActiveList.h"

namespace engine {
class AudioSource;
class Collider;
}  // namespace engine

class mode_CaptureFlag : public engine::Behaviour {
  ENGINE_COMPONENT(mode_CaptureFlag, engine::Behaviour)

 public:
  float FlagStayTime = 300.0f;
  float CaptureTime = 2.0f;
  float staytime = 0.0f;
  float capturetime = 0.0f;
  bool fail_Compelet = false;
  engine::AudioClipPtr diffusing, bombwirecut, bombexplosion, bombdiffused, flagcapture, arecleared;
  engine::Ref<engine::GameObject> toast, wirecut;
  engine::Ref<engine::AudioSource> onecall, wirecutsound, toastsound;

  // How the zone ended, for the HUD's readers: won by the stay, or failed by the limit.
  bool objectiveWon = false;
  bool timedOut = false;

  // The seconds the limit shows: the countdown's "mm:ss".
  static std::string FormatCountdown(float seconds);

  static void DeclareOperations(engine::OperationBuilder<mode_CaptureFlag>& ops);

  // The level's zones, in the order they were laid: the objective without a scene search.
  static const std::vector<mode_CaptureFlag*>& Live() { return live_.items(); }
  void OnEnable() override { live_.Add(this); }
  void OnDisable() override { live_.Remove(this); }
  void Start() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerStay(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;

  void ResetThings();

 private:
  bool IsPlayer(engine::Collider* other) const;
  static inline engine::ActiveList<mode_CaptureFlag> live_;
};
