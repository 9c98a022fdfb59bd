#pragma once
// The skydiver: free fall steered by the move axes, the canopy (button, Space key or an
// "openparachute" volume, once a jump) and the landing on a "landing" volume, which wakes the
// level's environment and vehicles and hands over to the on-foot game a little later.
#include "engine/Engine.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/UIEvent.h"

namespace engine {
class Animator;
class Rigidbody;
}  // namespace engine
class FreelookCam_;

class SkyDiveController : public engine::Behaviour {
  ENGINE_COMPONENT(SkyDiveController, engine::Behaviour)

 public:
  engine::Ref<engine::Animator> playerAnimator;
  engine::Ref<engine::Animator> ParachuteAnimator;
  engine::Ref<engine::AudioSource> Playersounds;
  engine::AudioClipPtr Air, Opening, Landing;
  engine::Ref<engine::GameObject> ParachuteBTN;
  engine::Ref<FreelookCam_> PlayerCamera;
  float PlayerDistance = 8.0f;
  float ParachuteDistance = 12.0f;
  float timef = 1.0f;
  engine::Ref<engine::GameObject> MovingEffect;
  engine::UIEvent<> OnPlayerLandInvke;
  bool ParachuteOpened = false;
  bool once = false;
  float WaitForLandingInvoke = 2.0f;
  float Sensitivity = 2.0f;
  float x = 0.0f;
  float Horizontal = 0.0f, Vertical = 0.0f;
  engine::Vector3 movement{0, 0, 0};
  float PlayerMoveSpeed = 2.0f;
  std::string OpenParachuteTag = "openparachute";

  static void DeclareOperations(engine::OperationBuilder<SkyDiveController>& ops) {
    ops.Add("OpenParachute", &SkyDiveController::OpenParachute);
  }

  void OnEnable() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnTriggerEnter(engine::Collider* other) override;
  void OpenParachute();

 private:
  engine::Routine CameraChange();
  engine::Routine LandInvoke();
  engine::Ref<engine::Rigidbody> body_;
};
