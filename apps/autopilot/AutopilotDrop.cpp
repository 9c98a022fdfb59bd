// The drop as a player rides it: out of the plane once the yard passes below, the canopy pulled
// a little above the height where it would open by itself, and a drift towards the middle of
// the yard; after the landing the on-foot game takes over.
#include <algorithm>

#include "apps/autopilot/Autopilot.h"
#include "game/session/GameManagerScript.h"
#include "game/setpieces/PlaneMove.h"
#include "game/setpieces/SkyDiveController.h"

using namespace engine;

namespace drovane {

namespace {
constexpr float kYardEdgeZ = -25.0f;   // the plane is over the compound from here
constexpr float kPullHeight = 70.0f;   // metres above the ground
const Vector3 kLandingAim{0, 0, -12};  // open ground in the yard
}  // namespace

bool Autopilot::DriveDrop(InputState& input) {
  GameManagerScript* session = GameManagerScript::Instance.get();
  if (dropSession_.get() != session) {
    // A new level: look once for its plane and its skydiver.
    dropSession_ = session;
    PlaneMove* plane = Object::FindObjectOfType<PlaneMove>();
    drop_ = plane;
    diver_ = plane ? Object::FindObjectOfType<SkyDiveController>(true) : nullptr;
    if (drop_) Note("riding the drop");
  }
  auto* plane = static_cast<PlaneMove*>(drop_.get());
  if (!plane) return false;
  auto* diver = static_cast<SkyDiveController*>(diver_.get());
  if (!plane->Jumped) {
    // A press is one frame down, then up.
    const bool over = plane->transform()->position().z > kYardEdgeZ;
    const bool press = over && !jumpKeyDown_;
    input.SetKey(KeyCode::Space, press);
    jumpKeyDown_ = press;
    if (press) Note("jump");
    return true;
  }
  input.SetKey(KeyCode::Space, false);
  if (!diver || !diver->gameObject()->activeInHierarchy()) {
    if (!session || !session->player || session->player->activeInHierarchy()) return false;
    return true;  // on the ground, waiting for the hand-over
  }
  const Vector3 at = diver->transform()->position();
  // Forward and back on the stick move the body along X, left and right against Z.
  input.SetAxis(InputNames::Vertical, std::clamp((kLandingAim.x - at.x) * 0.2f, -1.0f, 1.0f));
  input.SetAxis(InputNames::Horizontal, std::clamp(-(kLandingAim.z - at.z) * 0.2f, -1.0f, 1.0f));
  if (!diver->ParachuteOpened && at.y < kPullHeight && Tap("GameplayCanvas/ParachuteBtn"))
    Note("parachute open");
  return true;
}

}  // namespace drovane
