// The player-controls scene loaded beside every gameplay scene: the touch controls (move stick
// on the left, look area on the right, the action buttons around the right thumb).
#include <string>

#include "content/Builders.h"
#include "content/Content.h"
#include "engine/ui/RectTransform.h"
#include "game/session/GP_UIManagerScript.h"
#include "platform/touch_input/TouchButton.h"
#include "platform/touch_input/TouchControls.h"
#include "platform/touch_input/TouchJoystick.h"
#include "platform/touch_input/TouchLookPad.h"

using namespace engine;

namespace content {
namespace {

void Place(GameObject* go, const Vector2& anchor, const Vector2& size) {
  go->GetComponent<RectTransform>()->PlaceAt(anchor, size);
}

void MakeTouchButton(const std::string& name, Transform* parent, const std::string& button,
                     const Vector2& anchor, float size = 140.0f) {
  GameObject* go = MakeImage(name, parent, Color(1, 1, 1, 0.35f))->gameObject();
  Place(go, anchor, {size, size});
  go->AddComponent<touch_input::TouchButton>()->button = button;
  MakeText("Text", go->transform(), button, 22);
}

}  // namespace

void BuildController(Scene&) {
  Canvas* canvas = MakeCanvas("ControllerCanvas", 10);
  GameObject* controls = MakeScreen("TouchControls", canvas->transform(), true);
  controls->AddComponent<touch_input::TouchControls>();
  Transform* root = controls->transform();
  // The gameplay scene's UI controller hides the controls for cutscenes and on death.
  if (auto* ui = GP_UIManagerScript::instance.get()) ui->controllerUI.emplace_back(controls);

  GameObject* look = MakeImage("LookPad", root, Color(1, 1, 1, 0))->gameObject();
  auto* lookRect = look->GetComponent<RectTransform>();
  lookRect->anchorMin = {0.45f, 0.0f};
  lookRect->anchorMax = {1.0f, 1.0f};
  lookRect->sizeDelta = {0, 0};
  look->AddComponent<touch_input::TouchLookPad>();

  GameObject* stick = MakeImage("Joystick", root, Color(1, 1, 1, 0.25f))->gameObject();
  Place(stick, {0.15f, 0.25f}, {260, 260});
  stick->AddComponent<touch_input::TouchJoystick>();

  MakeTouchButton("BtnFire", root, InputNames::Fire1, {0.88f, 0.3f}, 180.0f);
  MakeTouchButton("BtnAim", root, InputNames::Aim, {0.76f, 0.2f});
  MakeTouchButton("BtnJump", root, InputNames::Jump, {0.93f, 0.55f});
  MakeTouchButton("BtnCrouch", root, InputNames::Crouch, {0.82f, 0.5f});
  MakeTouchButton("BtnReload", root, InputNames::Reload, {0.7f, 0.4f}, 110.0f);
  MakeTouchButton("BtnMelee", root, InputNames::Melee, {0.7f, 0.6f}, 110.0f);
  MakeTouchButton("BtnGrenade", root, InputNames::ThrowGrenade, {0.82f, 0.72f}, 110.0f);
  MakeTouchButton("BtnRun", root, InputNames::Run1, {0.08f, 0.55f}, 110.0f);
  // Sprint: pushes forward and runs, for a thumb that wants to leave the stick.
  MakeTouchButton("BtnSprint", root, InputNames::Run2, {0.15f, 0.62f}, 110.0f);
}

}  // namespace content
