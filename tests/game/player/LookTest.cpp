// Camera look and weapon sway: pause, pitch limits, aiming, the ladder's facing, and the small
// camera helpers.
#include <cmath>

#include "game/frontend/CameraRotate.h"
#include "game/player/CameraFollow.h"
#include "game/player/HitBoxx.h"
#include "game/player/MiniMapScript.h"
#include "game/player/WeaponSway.h"
#include "tests/game/player/PlayerFixture.h"

using namespace engine;
using namespace playertest;

namespace {

class LookTest : public PlayerFixture {
 protected:
  float BodyYaw() const { return body->transform()->localEulerAngles().y; }
  // Signed pitch of the camera, positive looking up.
  float CameraPitch() const {
    float x = camera->localEulerAngles().x;
    if (x > 180.0f) x -= 360.0f;
    return -x;
  }
};

TEST_F(LookTest, PausedLookGathersNothingSoResumingDoesNotJump) {
  GP_UIManagerScript* ui = AddUi();
  SpawnGrounded();
  const float pitch = look->rotationY;
  const Quaternion view = camera->localRotation();
  ui->isGamePause = true;
  SetAxis("Mouse X", 5.0f);
  SetAxis("Mouse Y", 5.0f);
  StepFrames(60);
  EXPECT_FLOAT_EQ(body->rotationX, 0.0f);
  EXPECT_FLOAT_EQ(look->rotationY, pitch);  // not even the idle drift
  EXPECT_EQ(camera->localRotation(), view);
  SetAxis("Mouse X", 0.0f);
  SetAxis("Mouse Y", 0.0f);
  ui->isGamePause = false;
  StepFrames(60);
  EXPECT_NEAR(BodyYaw(), 0.0f, 1e-3f);
  EXPECT_LT(std::abs(CameraPitch()), 1.5f);  // the idle drift only
}

TEST_F(LookTest, PitchNeverPassesSeventyDegrees) {
  for (float drag : {40.0f, -40.0f, 3.0f}) {
    SCOPED_TRACE(drag);
    Restart();
    SpawnGrounded();
    SetAxis("Mouse Y", drag);
    float widest = 0.0f;
    for (int i = 0; i < 240; ++i) {
      StepFrames(1);
      EXPECT_LE(std::abs(look->rotationY), 70.0f);
      widest = std::max(widest, std::abs(CameraPitch()));
    }
    EXPECT_LE(widest, 70.01f);
    EXPECT_NEAR(CameraPitch(), drag > 0 ? 70.0f : -70.0f, 0.1f);
    // Looking up tilts the view up (and leaves the body's yaw alone).
    if (drag > 0) {
      EXPECT_GT(camera->forward().y, 0.9f);
    }
    EXPECT_NEAR(BodyYaw(), 0.0f, 1e-3f);
  }
}

TEST_F(LookTest, AimingLowersBothSensitivitiesAndStopsTheDrift) {
  for (bool aiming : {false, true}) {
    SCOPED_TRACE(aiming);
    Restart();
    SpawnGrounded();
    HoldButton("Aim", aiming);
    const float driftBefore = look->rotationY;
    script().HoldAxis("Mouse X", 1.0f, 0, 1);
    script().HoldAxis("Mouse Y", 1.0f, 0, 1);
    StepFrames(1);
    const float expected = aiming ? 2.0f : 6.0f;
    EXPECT_FLOAT_EQ(body->rotationX, expected);
    EXPECT_EQ(look->idleSway, aiming ? 0.0f : 0.01f);
    EXPECT_NEAR(look->rotationY - driftBefore, expected, aiming ? 1e-5f : 0.011f);
  }
}

TEST_F(LookTest, TheLadderFacingBecomesTheNewBaseYaw) {
  SpawnGrounded();
  SetAxis("Mouse X", 2.0f);
  StepFrames(10);  // looked 120 degrees round first
  SetAxis("Mouse X", 0.0f);
  // The controller would clear the ladder flag on the ground: hold it off meanwhile.
  pc->enabled = false;
  body->climbing = true;
  body->ladderforward = Vector3(1, 0, 0);
  StepFrames(60);
  EXPECT_NEAR(BodyYaw(), 90.0f, 0.1f);
  EXPECT_FLOAT_EQ(body->rotationX, 0.0f);
  body->climbing = false;
  pc->enabled = true;
  StepFrames(60);
  EXPECT_NEAR(BodyYaw(), 90.0f, 0.1f);  // no snap back to the old look
  script().HoldAxis("Mouse X", 1.0f, 0, 1);
  StepFrames(60);
  EXPECT_NEAR(BodyYaw(), 96.0f, 0.1f);
  // Walking follows the new facing.
  SetAxis("Vertical", 1.0f);
  const Vector3 from = Feet();
  StepFrames(30);
  const Vector3 step = Feet() - from;
  EXPECT_NEAR(std::atan2(step.x, step.z) * Mathf::Rad2Deg, 96.0f, 0.5f);
}

TEST_F(LookTest, TheWeaponLagsBehindTheDragWithinItsLimits) {
  SpawnGrounded();
  Transform* holder = camera->Find("WeaponRoot/WeaponHolder");
  ASSERT_NE(holder, nullptr);
  SetAxis("Mouse X", 10.0f);
  SetAxis("Mouse Y", -0.5f);
  StepFrames(120);
  EXPECT_NEAR(holder->localPosition().x, -0.08f, 1e-3f);  // clamped
  EXPECT_NEAR(holder->localPosition().y, 0.0225f, 1e-3f);
  const Vector3 tilt = holder->localEulerAngles();
  EXPECT_NEAR(tilt.y, 360.0f - 5.0f, 0.05f);  // clamped to the tilt limit
  SetAxis("Mouse X", 0.0f);
  SetAxis("Mouse Y", 0.0f);
  StepFrames(240);
  EXPECT_NEAR(Vec3::Magnitude(holder->localPosition()), 0.0f, 1e-3f);
  EXPECT_NEAR(Quat::Angle(holder->localRotation(), Quat::identity), 0.0f, 0.05f);
}

TEST_F(LookTest, MinimapAndFollowCameraKeepUpWithTheirTargets) {
  SpawnGrounded();
  pc->transform()->SetEulerAngles({0, 30, 0});
  auto* minimap = GameObject::Create("MiniMap")->AddComponent<MiniMapScript>();
  minimap->transform()->SetPosition({5, 40, 5});
  minimap->player = pc->transform();
  StepFrames(1);
  EXPECT_NEAR(Vec3::Distance(minimap->transform()->position(), {0, 40, 0}), 0.0f, 1e-3f);
  EXPECT_NEAR(minimap->transform()->forward().y, -1.0f, 1e-3f);

  // The follow camera arrives level with its target and switches itself off.
  auto* follow = GameObject::Create("FollowCam")->AddComponent<CameraFollow>();
  follow->transform()->SetPosition({0, 30, -10});
  follow->target = pc->transform();
  follow->offset = {0, 2.5f, -4};
  AdvanceGameSeconds(1.0f);
  EXPECT_FALSE(follow->gameObject()->activeSelf());
  EXPECT_LT(follow->transform()->position().y, 4.0f);
}

TEST_F(LookTest, TheShowcaseCameraOrbitsOnADragAndIdlesOtherwise) {
  GameObject* pivot = GameObject::Create("Vehicle");
  GameObject* cam = GameObject::Create("ShowcaseCamera");
  cam->transform()->SetPosition({0, 2, -6});  // its pose when created is the one it resets to
  auto* orbit = cam->AddComponent<CameraRotate>();
  orbit->vehicleRoot = pivot->transform();
  StepFrames(1);
  EXPECT_EQ(CameraRotate::instance.get(), orbit);
  StepFrames(120);  // idling: settles at 0.1 degree a frame
  EXPECT_NEAR(orbit->x, 0.1f, 1e-3f);
  EXPECT_NEAR(Vec3::Distance(orbit->transform()->position(), {0, 2, 0}), 6.0f, 1e-3f);

  // A drag is ignored until the menu allows it, then turns at up to 5 x 2 degrees a frame.
  Touch drag;
  drag.phase = TouchPhase::Moved;
  drag.deltaPosition = {40, 0};
  rt().input().SetTouches({drag});
  StepFrames(1);
  EXPECT_LT(orbit->x, 0.2f);
  orbit->ToSetCanRotate(true);
  StepFrames(120);
  EXPECT_NEAR(orbit->x, 10.0f, 0.05f);
  rt().input().SetTouches({});
  orbit->SetDefaultPos();
  EXPECT_EQ(orbit->x, 0.0f);
  EXPECT_NEAR(Vec3::Distance(orbit->transform()->position(), {0, 2, -6}), 0.0f, 1e-4f);
  EXPECT_NEAR(Quat::Angle(orbit->transform()->rotation(), Quat::identity), 0.0f, 1e-2f);
}

// A vehicle's damage receiver, as the hit box sees it.
class VehicleRecorder : public Behaviour {
  ENGINE_COMPONENT(VehicleRecorder, Behaviour)

 public:
  float taken = 0.0f;
  static void DeclareOperations(OperationBuilder<VehicleRecorder>& ops) {
    ops.Add("Damage", &VehicleRecorder::Damage);
  }
  void Damage(float d) { taken += d; }
};

TEST_F(LookTest, AVehicleHitBoxPassesScaledDamageOnAFrameLater) {
  GameObject* car = GameObject::Create("Car");
  auto* vehicle = car->AddComponent<VehicleRecorder>();
  GameObject* box = GameObject::Create("HitBox");
  auto* hit = box->AddComponent<HitBoxx>();
  hit->damageMultiplyer = 0.5f;
  hit->myScript = vehicle;
  box->SendMessage("Damage", 80.0f);
  EXPECT_FLOAT_EQ(vehicle->taken, 0.0f);
  StepFrames(2);
  EXPECT_FLOAT_EQ(vehicle->taken, 40.0f);
  // Without a vehicle the message is dropped quietly.
  hit->myScript = nullptr;
  box->SendMessage("Damage", 80.0f);
  StepFrames(2);
  EXPECT_FLOAT_EQ(vehicle->taken, 40.0f);
}

}  // namespace
