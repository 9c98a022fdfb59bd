// The player-controls scene loaded beside every gameplay scene: the touch controls (move stick
// on the left, look area on the right, the action buttons around the right thumb).
#include <memory>
#include <string>

#include "content/Builders.h"
#include "content/Content.h"
#include "content/TimedDisplay.h"
#include "content/prefabs/Weapons.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/player/GrenadeThrowHandlerScript.h"
#include "game/player/HealthKitHandlerScript.h"
#include "game/player/playercontroller.h"
#include "game/session/GP_UIManagerScript.h"
#include "game/weapons/weaponselector.h"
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

GameObject* MakeTouchButton(const std::string& name, Transform* parent, const std::string& button,
                            const Vector2& anchor, float size = 140.0f) {
  GameObject* go = MakeImage(name, parent, Color(1, 1, 1, 0.35f))->gameObject();
  Place(go, anchor, {size, size});
  go->AddComponent<touch_input::TouchButton>()->button = button;
  Text* label = MakeText("Text", go->transform(), button, 22);
  Anchor(label, {0.5f, 0.5f}, {size, 30});
  label->alignment = TextAnchor::MiddleCenter;
  label->color = Color(0.1f, 0.1f, 0.1f, 0.9f);  // on the button's light face
  return go;
}

// The parts of a consumable's button: the touch button that drives the input (a click taps it),
// the radial cool-down fill, the count, the blocker over it, the refill offer and the no-network
// pop-up.
struct ConsumableParts {
  Button* button;
  Image* fill;
  Text* count;
  GameObject* blocker;
  Button* refill;
  GameObject* netError;
};

ConsumableParts MakeConsumableButton(const std::string& name, Transform* parent,
                                     const std::string& input, const Vector2& anchor) {
  GameObject* go = MakeTouchButton(name, parent, input, anchor, 110.0f);
  auto* touch = go->GetComponent<touch_input::TouchButton>();
  Ref<touch_input::TouchButton> t(touch);
  ConsumableParts parts{};
  parts.button = go->AddComponent<Button>();
  parts.button->onClick.AddListener([t] {
    if (t) t->Tap();
  });
  parts.fill = MakeImage("Fill", go->transform(), Color(1, 1, 1, 0.5f));
  parts.fill->GetComponent<RectTransform>()->StretchToParent();
  parts.fill->type = ImageType::Filled;
  parts.fill->fillMethod = FillMethod::Radial360;
  parts.fill->raycastTarget = false;
  parts.count = MakeText("Count", go->transform(), "0", 26);
  // How many are left, in the button's upper right corner.
  Anchor(parts.count, {1.0f, 1.0f}, {44, 34}, {-4, -4});
  parts.count->alignment = TextAnchor::MiddleCenter;
  parts.count->fontStyle = FontStyle::Bold;
  parts.blocker = MakeImage("Blocker", go->transform(), Color(0, 0, 0, 0.5f))->gameObject();
  parts.blocker->GetComponent<RectTransform>()->StretchToParent();
  parts.blocker->GetComponent<Image>()->raycastTarget = false;
  parts.blocker->SetActive(false);
  parts.refill = MakeButton("Refill", go->transform(), "+3");
  Anchor(parts.refill, {0.5f, 0.5f}, {110, 56});
  parts.refill->gameObject()->SetActive(false);
  parts.netError = MakeText(name + "NoNetwork", parent, "No internet connection", 28)->gameObject();
  parts.netError->SetActive(false);
  parts.netError->AddComponent<TimedDisplay>()->seconds = 2.0f;
  return parts;
}

// The two consumables' buttons in the shooting group, their handlers on the controls' root (they
// keep counting while the group is hidden), and the knife button.
void BuildConsumables(Transform* controls, Transform* guns) {
  const ConsumableParts g =
      MakeConsumableButton("BtnGrenade", guns, InputNames::ThrowGrenade, {0.82f, 0.72f});
  auto* grenades = controls->gameObject()->AddComponent<GrenadeThrowHandlerScript>();
  grenades->btnGrenade = g.button;
  grenades->filler = g.fill;
  grenades->grenadeCounterTM = g.count;
  grenades->grenadeBlocker = g.blocker;
  grenades->BtnAdsAdd = g.refill;
  grenades->NetErrorUiPopUp = g.netError;

  // The first-aid kit is used with the injection's input.
  const ConsumableParts h =
      MakeConsumableButton("BtnHealthKit", guns, InputNames::Melee, {0.7f, 0.6f});
  auto* kits = controls->gameObject()->AddComponent<HealthKitHandlerScript>();
  kits->btnHealthKit = h.button;
  kits->filler = h.fill;
  kits->healthKitCounterTM = h.count;
  kits->insulinBlocker = h.blocker;
  kits->BtnAdsAdd = h.refill;
  kits->NetErrorUiPopUp = h.netError;
  GameObject* full = MakeText("HealthFull", controls, "HEALTH IS FULL", 30)->gameObject();
  full->SetActive(false);
  full->AddComponent<TimedDisplay>()->seconds = 1.5f;
  kits->healthFullMessage = full;

  // Out with the knife, and back to the gun it replaced.
  auto gun = std::make_shared<int>(-1);
  Button* knife = MakeButton("BtnKnife", guns, "KNIFE", [gun] {
    auto* inventory = Object::FindObjectOfType<weaponselector>();
    if (!inventory) return;
    const int drawn =
        inventory->equipWeapon == 1000 ? inventory->currentweapon : inventory->equipWeapon;
    if (drawn != kKnifeIndex) {
      *gun = drawn;
      inventory->SwitchWeaponWithIndex(kKnifeIndex);
    } else if (*gun >= 0) {
      inventory->SwitchWeaponWithIndex(*gun);
    }
  });
  Place(knife->gameObject(), {0.6f, 0.75f}, {110, 110});
}

// The gameplay scene's UI controller hides and shows the controls by group (element 0 the
// shooting group), tints and scales the fire button for auto-fire and swaps the stick's knob
// for auto-run.
void HandOver(GameObject* shooting, GameObject* moving, GameObject* fire, GameObject* knob,
              GameObject* runKnob) {
  GP_UIManagerScript* ui = GP_UIManagerScript::instance.get();
  if (!ui) return;  // the controls alone (tests, tools): nothing to hand them to
  ui->controllerUI = {shooting, moving};
  ui->btnFireObj = {fire};
  ui->btnFireSprite = {fire->GetComponent<Image>()};
  ui->joystickNob = knob;
  ui->demoJoyStickNob = runKnob;
  ui->SetFireState();
  const bool autoRun = ui->_playercontroller && ui->_playercontroller->isRun;
  knob->SetActive(!autoRun);
  runKnob->SetActive(autoRun);
}

}  // namespace

void BuildController(Scene&) {
  // Under the in-game screens (5): a pause or results screen covers the thumb controls.
  Canvas* canvas = MakeCanvas("ControllerCanvas", 4);
  GameObject* controls = MakeScreen("TouchControls", canvas->transform(), true);
  controls->AddComponent<touch_input::TouchControls>();
  GameObject* moving = MakeScreen("MoveControls", controls->transform(), true);
  GameObject* shooting = MakeScreen("ShootingControls", controls->transform(), true);
  Transform* root = moving->transform();
  Transform* guns = shooting->transform();

  GameObject* look = MakeImage("LookPad", root, Color(1, 1, 1, 0))->gameObject();
  auto* lookRect = look->GetComponent<RectTransform>();
  lookRect->anchorMin = {0.45f, 0.0f};
  lookRect->anchorMax = {1.0f, 1.0f};
  lookRect->sizeDelta = {0, 0};
  look->AddComponent<touch_input::TouchLookPad>();

  GameObject* stick = MakeImage("Joystick", root, Color(1, 1, 1, 0.25f))->gameObject();
  Place(stick, {0.15f, 0.25f}, {260, 260});
  stick->AddComponent<touch_input::TouchJoystick>();
  GameObject* knob = MakeImage("Nob", stick->transform(), Color(1, 1, 1, 0.6f))->gameObject();
  Place(knob, {0.5f, 0.5f}, {110, 110});
  GameObject* runKnob =
      MakeImage("RunNob", stick->transform(), Color(1, 0.92f, 0.02f, 0.6f))->gameObject();
  Place(runKnob, {0.5f, 0.5f}, {110, 110});
  runKnob->SetActive(false);

  GameObject* fire = MakeTouchButton("BtnFire", guns, InputNames::Fire1, {0.88f, 0.3f}, 180.0f);
  MakeTouchButton("BtnAim", guns, InputNames::Aim, {0.76f, 0.2f});
  MakeTouchButton("BtnJump", root, InputNames::Jump, {0.93f, 0.55f});
  MakeTouchButton("BtnCrouch", root, InputNames::Crouch, {0.82f, 0.5f});
  MakeTouchButton("BtnReload", guns, InputNames::Reload, {0.7f, 0.4f}, 110.0f);
  BuildConsumables(controls->transform(), guns);
  MakeTouchButton("BtnRun", root, InputNames::Run1, {0.08f, 0.55f}, 110.0f);
  // Sprint: pushes forward and runs, for a thumb that wants to leave the stick.
  MakeTouchButton("BtnSprint", root, InputNames::Run2, {0.15f, 0.62f}, 110.0f);
  HandOver(shooting, moving, fire, knob, runKnob);
}

}  // namespace content
