/*
 * Assembles the first-person player in code and hands it to a session. BuildPlayer makes the root
 * with its collider and scripts, hangs head, camera, weapon root and weapon holder below one
 * another, then adds sounds, the HUD and the weapons. The playercontroller is the hub: most of the
 * parts are stored in its fields as they are made. Order matters, since the HUD looks up
 * components that must already be on the root. InstantiatePlayerFor then finds the head and camera
 * again by name, so object names and lookup paths have to change together.
 */
#include "content/prefabs/PlayerPrefab.h"

#include "content/prefabs/Weapons.h"

#include <memory>

#include "content/Builders.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/player/CustomPlayerHandlerScipt.h"
#include "game/player/HudHitDirection.h"
#include "game/player/HudMinimap.h"
#include "game/player/PlayerDyingHandlerScript.h"
#include "game/player/WeaponSway.h"
#include "game/player/camerarotate.h"
#include "game/player/playercontroller.h"
#include "game/player/playerrotate.h"
#include "game/profile/MMDataPersistenceHolderScript.h"
#include "game/session/GameManagerScript.h"
#include "game/weapons/AmmoDisplay.h"
#include "game/weapons/weaponselector.h"
#include "platform/tactical_ai/Awareness.h"
#include "platform/tactical_ai/HitDirectionIndicator.h"

using namespace engine;

namespace content {
namespace {

using P = AnimatorControllerParameterType;

// Makes a controller with a single one-second state and no transitions. What it gives the scripts
// is the parameter list, so a name or type here has to match the one a script sets.
std::shared_ptr<AnimatorController> Controller(
    const std::string& name, std::initializer_list<std::pair<const char*, P>> params) {
  auto c = std::make_shared<AnimatorController>(name);
  c->AddState("Idle", 1.0f);
  for (auto& [param, type] : params)
    c->AddParameter(param, type);
  return c;
}

// Takes the controller by value and moves it in, so the animator holds it without an extra
// reference count.
Animator* AddAnimator(GameObject* go, std::shared_ptr<AnimatorController> controller) {
  auto* a = go->AddComponent<Animator>();
  a->runtimeAnimatorController = std::move(controller);
  return a;
}

// Gives the source a child object of its own and turns off playOnAwake, so it stays silent until a
// script starts it.
AudioSource* AddSource(const std::string& name, Transform* parent) {
  auto* source = MakeObject(name, parent)->AddComponent<AudioSource>();
  source->playOnAwake = false;
  return source;
}

// A horizontally filled image shows a fraction of its width. At a fill of 0.5, the 320 wide bar
// shows 160.
Image* MakeBar(const std::string& name, Transform* parent, const Vector2& at) {
  Image* bar = MakeImage(name, parent, Color(0.8f, 0.1f, 0.1f, 1.0f));
  bar->type = ImageType::Filled;
  bar->fillMethod = FillMethod::Horizontal;
  // Grows to the right from its anchor, beside the number.
  auto* rt = bar->GetComponent<RectTransform>();
  rt->PlaceAt(at, {320, 24});
  // With the pivot on the left edge, the anchor marks where the bar begins; a centred pivot would
  // put half of it, 160, to the left of that point and over the health number.
  rt->pivot = {0.0f, 0.5f};
  return bar;
}

// The hint is returned switched off, so a script shows it with SetActive and needs no other
// set-up. All hints share this one position.
GameObject* MakeHint(const std::string& name, Transform* parent, const std::string& text) {
  Text* hint = MakeText(name, parent, text, 30);
  // Below the crosshair, clear of what is aimed at.
  hint->GetComponent<RectTransform>()->PlaceAt({0.5f, 0.36f}, {1000, 44});
  hint->alignment = TextAnchor::MiddleCenter;
  GameObject* go = hint->gameObject();
  go->SetActive(false);
  return go;
}

// Fills the HUD fields of `pc` and adds the read-out scripts to the canvas. The weaponselector
// must already be on the player, because the ammo display fetches it here once and keeps the
// result.
void BuildHud(playercontroller* pc, Transform* player) {
  Canvas* canvas = MakeCanvas("PlayerHUD", 5);
  Transform* hud = canvas->transform();
  // As a child of the player the HUD goes away with it; `false` keeps the canvas's own local
  // placement instead of preserving its world one.
  hud->SetParent(player, false);
  pc->healthtext = MakeText("HealthText", hud, "100", 36);
  pc->healthtext->GetComponent<RectTransform>()->PlaceAt({0.1f, 0.08f}, {120, 48});
  // Bar 0 is the mission HUD's, bar 1 the team match's.
  pc->healthBar.push_back(MakeBar("HealthBar", hud, {0.14f, 0.08f}));
  // The order of these two pushes is the meaning of the index, so a bar added in front would swap
  // the modes.
  pc->healthBar.push_back(MakeBar("TDMHealthBar", hud, {0.14f, 0.95f}));
  // Only the bar the health read-out follows in this mode is shown.
  const bool solo = MMDataPersistenceHolderScript::SelectedModeOf() == game::kModeSolo;
  // Both bars are built in either mode, and `solo` and its negation leave exactly one active.
  pc->healthBar[0]->gameObject()->SetActive(solo);
  pc->healthBar[1]->gameObject()->SetActive(!solo);
  pc->healthtext->alignment = TextAnchor::MiddleRight;
  pc->healthtext->fontStyle = FontStyle::Bold;

  // Red with zero alpha: the overlay covers the whole screen but is invisible until its colour
  // changes. It must not be a raycast target, or it would catch touches meant for the controls.
  Image* overlay = MakeImage("DamageOverlay", hud, Color(0.6f, 0, 0, 0));
  overlay->GetComponent<RectTransform>()->StretchToParent();
  overlay->raycastTarget = false;
  pc->damageScreen = AddAnimator(
      overlay->gameObject(),
      Controller("DamageOverlay",
                 {{"isHit", P::Trigger}, {"isDeath", P::Trigger}, {"isIdle", P::Trigger}}));
  Image* cross = MakeImage("CrossHair", hud);
  cross->GetComponent<RectTransform>()->PlaceAt({0.5f, 0.5f}, {48, 48});
  // A thin ring around the aim point, not a solid patch over what is aimed at.
  cross->sprite = Sprite{"crosshair_ring", {48, 48}};
  cross->color = Color(1, 1, 1, 0.7f);
  cross->raycastTarget = false;
  pc->crossHair = AddAnimator(cross->gameObject(),
                              Controller("CrossHair", {{"isWalk", P::Bool}, {"isFire", P::Bool}}));

  // The magazine and reserve at the bottom right, the weapon's name above them.
  auto* ammo = canvas->gameObject()->AddComponent<AmmoDisplay>();
  ammo->selector = player->GetComponent<weaponselector>();
  ammo->ammoText = MakeText("AmmoText", hud, "", 44);
  ammo->ammoText->GetComponent<RectTransform>()->PlaceAt({0.88f, 0.08f}, {240, 56});
  ammo->weaponName = MakeText("WeaponName", hud, "", 26);
  ammo->weaponName->GetComponent<RectTransform>()->PlaceAt({0.88f, 0.15f}, {240, 36});
  ammo->ammoText->alignment = TextAnchor::MiddleRight;
  ammo->ammoText->fontStyle = FontStyle::Bold;
  ammo->weaponName->alignment = TextAnchor::MiddleRight;
  // Under the thumb's fire button: a read-out, never in the way of a touch.
  ammo->ammoText->raycastTarget = false;
  ammo->weaponName->raycastTarget = false;

  // Where a shot came from: a mark around the crosshair while the hit shows.
  auto* hits = canvas->gameObject()->AddComponent<HudHitDirection>();
  // The indicator goes on the player's root, not on the canvas, and the HUD script just keeps a
  // pointer to it.
  hits->indicator = player->gameObject()->AddComponent<tactical_ai::HitDirectionIndicator>();
  Image* mark = MakeImage("HitDirection", hud, Color(0.95f, 0.15f, 0.1f, 0.85f));
  mark->GetComponent<RectTransform>()->PlaceAt({0.5f, 0.5f}, {40, 40});
  mark->sprite = Sprite{"hit_circle", {40, 40}};
  mark->raycastTarget = false;
  // Starts hidden, so no direction is shown before the first hit.
  mark->gameObject()->SetActive(false);
  hits->mark = mark->GetComponent<RectTransform>();

  // The minimap in the upper left corner: the soldiers within 40 m, the heading up.
  Image* map = MakeImage("Minimap", hud, Color(0.05f, 0.08f, 0.1f, 0.55f));
  // Anchored to the top left corner, then moved 150 right and 260 down. With a centred pivot the
  // 260 square covers 20 to 280 across and 130 to 390 down.
  map->GetComponent<RectTransform>()->PlaceAt({0.0f, 1.0f}, {260, 260}, {150, -260});
  map->raycastTarget = false;
  auto* radar = canvas->gameObject()->AddComponent<HudMinimap>();
  radar->player = player;
  radar->panel = map->GetComponent<RectTransform>();
  // A child of the map at its centre, so it stays in the middle while the dots are placed around
  // it. It is taller than wide, 12 by 18, which gives it a direction.
  Image* self = MakeImage("PlayerMark", map->transform(), Color::white);
  self->GetComponent<RectTransform>()->PlaceAt({0.5f, 0.5f}, {12, 18});
  self->raycastTarget = false;
  // The dots are a fixed pool made up front and hidden. Sixteen is the number of marks the radar
  // is given, however many soldiers are near.
  for (int i = 0; i < 16; ++i) {
    Image* dot = MakeImage("Dot" + std::to_string(i), map->transform());
    dot->GetComponent<RectTransform>()->PlaceAt({0.5f, 0.5f}, {14, 14});
    dot->sprite = Sprite{"circle", {14, 14}};
    dot->raycastTarget = false;
    dot->gameObject()->SetActive(false);
    radar->dots.emplace_back(dot);
  }

  pc->reloadingTM = MakeHint("ReloadingTM", hud, "RELOADING");
  pc->lowAmmoTM = MakeHint("LowAmmoTM", hud, "LOW AMMO");
  pc->insulinTutorial.push_back(
      MakeHint("InsulinTutorial", hud, "LOW HEALTH: USE A FIRST-AID KIT"));
}

// Runs as the builder of the Player template. Components go on the root before BuildHud and
// AttachWeaponRoster, which both work on what is already there.
GameObject* BuildPlayer() {
  // Names the layer before it is used, so a lookup by "Player" finds the same number the object
  // gets.
  LayerMask::SetLayerName(kLayerPlayer, "Player");
  GameObject* player = GameObject::Create("Player");
  player->tag = "Player";
  player->layer = kLayerPlayer;
  player->AddComponent<tactical_ai::SightTarget>();  // what soldiers look for
  Transform* root = player->transform();

  auto* cc = player->AddComponent<CharacterController>();
  // A height of 2 centred at 1 spans 0 to 2, which puts the object's origin at the feet. Spawn
  // positions are therefore points on the ground.
  cc->height = 2.0f;
  cc->radius = 0.4f;
  cc->center = Vector3(0, 1, 0);
  auto* pc = player->AddComponent<playercontroller>();
  player->AddComponent<playerrotate>();
  player->AddComponent<weaponselector>();
  // Clears the player's own bit from the default mask, so a cast with it cannot hit the capsule it
  // starts in.
  pc->mask = Physics::DefaultRaycastLayers & ~game::LayerBit(kLayerPlayer);
  pc->falldamage = 100.0f;

  const std::initializer_list<std::pair<const char*, P>> motion = {
      {"grounded", P::Bool}, {"speed", P::Float}, {"jump", P::Bool}};

  // The head animator takes the same three motion parameters as the weapon's, plus the blast shake
  // and the firing flag.
  GameObject* head = MakeObject("PlayerHead", root);
  AddAnimator(head, Controller("Head", {{"grounded", P::Bool},
                                        {"speed", P::Float},
                                        {"jump", P::Bool},
                                        {"ExplosionShake", P::Trigger},
                                        {"isFiring", P::Bool}}));
  pc->head = head->transform();

  // The eye height is read from the controller added above, so changing its default moves the
  // camera too.
  GameObject* camera = MakeObject("FPSCamera", head->transform(), {0, pc->camerahighposition, 0});
  camera->tag = "MainCamera";
  auto* lens = camera->AddComponent<Camera>();
  // A short near distance keeps the weapon, half a metre ahead and closer at its rear, from being
  // cut open.
  lens->nearClipPlane = 0.05f;
  // The view the session gives back after the last enemy's bullet; the compounds are 80 m across.
  lens->farClipPlane = 100.0f;
  camera->AddComponent<camerarotate>();
  // Look and recoil use the same transform, so both act on the one camera object.
  pc->mycamera = camera->transform();
  pc->recoilCamera = camera->transform();

  // Under the camera, so it follows the view: a little right, below the eye line and half a metre
  // ahead.
  GameObject* weaponRoot = MakeObject("WeaponRoot", camera->transform(), {0.25f, -0.3f, 0.5f});
  AddAnimator(weaponRoot, Controller("Weapon", motion));
  pc->weaponroot = weaponRoot->transform();
  // Sway gets a child object of its own, apart from the object that carries the weapon animator.
  GameObject* holder = MakeObject("WeaponHolder", weaponRoot->transform());
  holder->AddComponent<WeaponSway>();

  // One looping source for footsteps, one for everything played once over them.
  pc->myAudioSource = AddSource("Footsteps", root);
  pc->myAudioSource2 = AddSource("Voice", root);
  pc->walkloop = AudioClip::Create("walk_loop", 0.9f);
  pc->runloop = AudioClip::Create("run_loop", 0.6f);
  pc->crouchloop = AudioClip::Create("crouch_loop", 1.2f);
  pc->climbloop = AudioClip::Create("climb_loop", 1.0f);
  pc->jumpclip = AudioClip::Create("jump", 0.3f);
  pc->landclip = AudioClip::Create("land", 0.3f);
  for (int i = 1; i <= 4; ++i)
    pc->hurtsounds.push_back(AudioClip::Create("hurt_" + std::to_string(i), 0.5f));

  BuildHud(pc, root);
  // The weapons sway with the holder; the inventory joins the player before it wakes, so the
  // controller finds it.
  AttachWeaponRoster(player, holder->transform());
  // Remembers the weapon to go back to after the remote detonator.
  player->AddComponent<CustomPlayerHandlerScipt>();
  // Both bodies are stored whatever the mode, so the choice between them is left to the moment of
  // death.
  pc->Deadplayer = DeadPlayerPrefab();
  pc->TDM_Deadplayer = TDMDeadPlayerPrefab();
  return player;
}

// The root stays upright and carries the tag, while the visible capsule is a child turned 90
// degrees about x, so its 2 m length lies along the ground. No collider is added.
GameObject* BuildBody(const std::string& name) {
  GameObject* body = GameObject::Create(name);
  body->tag = "DeadPlayer";
  GameObject* shape = MakeObject("Body", body->transform(), {0, 0.25f, 0});
  shape->transform()->SetLocalEulerAngles({90, 0, 0});
  auto* r = shape->AddComponent<MeshRenderer>();
  r->mesh = PrimitiveType::Capsule;
  r->size = Vector3(0.8f, 2.0f, 0.8f);
  r->material.color = Color(0.3f, 0.35f, 0.25f);
  return body;
}

}  // namespace

Prefab PlayerPrefab() {
  return Prefab("Player", BuildPlayer);
}

// Places the player and fills in the session's references. `session` must not be null, as it is
// written to without a check. A second call replaces the single references but adds another entry
// to FPSPlayerData.
GameObject* InstantiatePlayerFor(GameManagerScript* session, const Vector3& at) {
  GameObject* player = Instantiate(PlayerPrefab(), at, Quat::identity);
  // Paths start at the player and use the names given in BuildPlayer. If the head is not found the
  // session gets null; if the camera is not found its two fields are left as they were.
  Transform* head = player->transform()->Find("PlayerHead");
  Transform* camera = player->transform()->Find("PlayerHead/FPSCamera");
  session->player = player;
  session->playerRotator = player->GetComponent<playerrotate>();
  session->playerHead = head ? head->gameObject() : nullptr;
  if (camera) {
    session->PlayerFpsCam = camera->GetComponent<Camera>();
    session->FPSPlayerData.push_back(camera->gameObject());
  }
  return player;
}

// Differs from the team match's body by the dying handler, which solo play needs for the end of
// the mission.
Prefab DeadPlayerPrefab() {
  return Prefab("DeadPlayer", [] {
    GameObject* body = BuildBody("DeadPlayer");
    body->AddComponent<PlayerDyingHandlerScript>();
    return body;
  });
}

// The same body without the handler, so it runs no script of its own.
Prefab TDMDeadPlayerPrefab() {
  return Prefab("TDM_DeadPlayer", [] { return BuildBody("TDM_DeadPlayer"); });
}

}  // namespace content
