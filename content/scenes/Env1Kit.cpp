/*
 * Fits out a level that is already partly built with a weapon drop and its video offer, a kill
 * feed, a mission clock, the level file's prefabs and distant shelling. BuildEnv1Kit finds the
 * gameplay canvas by name, then passes it to the two builders that need a UI parent. The session
 * object is the shared state: it must already hold the pickup object and the episode HUD, because
 * the drop and the clock are each left out when theirs is missing.
 */
#include "content/scenes/Env1Kit.h"

#include <array>
#include <string>

#include "content/Builders.h"
#include "content/TimedDisplay.h"
#include "content/levels/LevelFile.h"
#include "content/prefabs/Explosives.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/RectTransform.h"
#include "game/player/InGameWeaponPickupScript.h"
#include "game/session/GameManagerScript.h"
#include "game/session/KillGuiHandler.h"
#include "game/session/TimeCalculatorScript.h"
#include "game/weapons/LandMineHandler.h"
#include "game/weapons/TimerBombInstantiatorScript.h"

using namespace engine;

namespace content {
namespace {

// What the drop holds, by rolled content: 0, 1, 4 and 5 a rifle each (AK-RIFLE, SCAR-RIFLE,
// CQ-16, MP5K), 2 a grenade, 3 a first-aid kit. Content 5 is the special one, offered for a
// video.
constexpr std::array<int, 4> kDropWeapons = {1, 11, 8, 6};
// Must be a valid position in the models list of BuildDropPickup; 5 is its last entry, SMG_MP5K.
constexpr int kSpecialContent = 5;

// Adds a renderer but no collider, so these shapes don't enlarge the drop's trigger volume.
GameObject* Marker(const std::string& name, Transform* parent, PrimitiveType mesh,
                   const Vector3& at, const Vector3& size, const Color& color) {
  GameObject* go = MakeObject(name, parent, at);
  auto* r = go->AddComponent<MeshRenderer>();
  r->mesh = mesh;
  r->size = size;
  r->material.color = color;
  return go;
}

// Leaves the session without a working drop, and builds no offer either, when there is no pickup
// object.
void BuildDropPickup(GameManagerScript* session, Transform* uiRoot) {
  GameObject* drop = session->weaponPickUp.get();
  if (!drop) return;
  Transform* t = drop->transform();
  auto* volume = drop->AddComponent<BoxCollider>();
  volume->isTrigger = true;
  // Centred at a height of 1, the 2-unit box reaches from 0 to 2 above the drop's origin, so it
  // stands on the ground rather than half below it.
  volume->size = {1.6f, 2.0f, 1.6f};
  volume->center = {0, 1.0f, 0};
  auto* pickup = drop->AddComponent<InGameWeaponPickupScript>();
  pickup->weaponOrgGameID.assign(kDropWeapons.begin(), kDropWeapons.end());
  // Maps rolled content to a position in weaponOrgGameID, with -1 for content that is no weapon.
  // Content 4 gives position 2, which holds weapon 8; contents 2 and 3, the grenade and the
  // first-aid kit, give -1.
  pickup->equipedWeaponID = {0, 1, -1, -1, 2, 3};
  const Color gun(0.2f, 0.2f, 0.22f);
  // The order is the content number, so it must agree with the table above: entry 2 is the grenade
  // and entry 3 the first-aid kit.
  const std::array<std::pair<const char*, Color>, 6> models = {
      {{"Rifle_AK", gun},
       {"Rifle_SCAR", gun},
       {"Grenade", Color(0.25f, 0.3f, 0.2f)},
       {"FirstAidKit", Color(0.9f, 0.1f, 0.1f)},
       {"Rifle_CQ16", gun},
       {"SMG_MP5K", gun}}};
  for (const auto& [name, color] : models) {
    GameObject* m = Marker(name, t, PrimitiveType::Cube, {0, 0.5f, 0}, {0.3f, 0.2f, 0.6f}, color);
    m->SetActive(false);
    pickup->weaponModels.push_back(m);
  }
  GameObject* glow = Marker("PickupEffect", t, PrimitiveType::Cylinder, {0, 0.02f, 0},
                            {1.2f, 0.02f, 1.2f}, Color(1.0f, 0.85f, 0.2f, 0.6f));
  pickup->pickupEffect = glow;
  GameObject* video = Marker("VideoWeapon", t, PrimitiveType::Cube, {0, 0.5f, 0},
                             {0.4f, 0.4f, 0.4f}, Color(0.3f, 0.6f, 1.0f));
  video->SetActive(false);
  pickup->VideoWeaponShowObj = video;
  pickup->HasVideoRewardWeapons = true;
  pickup->SpecialWeaponsId = {kSpecialContent};
  // Equals the length of SpecialWeaponsId; change the two together.
  pickup->NumberOfSpecialWeapons = 1;

  // The offer of the special weapon: the game all but stops while it is up.
  GameObject* offer = MakeScreen("PickupOffer", uiRoot, false);
  MakeText("Caption", offer->transform(), "Watch a video to take this weapon", 32);
  pickup->BtnVideoShow = MakeButton("Watch", offer->transform(), "WATCH VIDEO");
  pickup->BtnCancel = MakeButton("Close", offer->transform(), "NO THANKS");
  pickup->RewardUiPopUp = offer;
  // Parented to the drop, unlike the offer panel, so it keeps its view of the models wherever the
  // drop is moved.
  GameObject* camera = MakeObject("PickupRewardCamera", t, {0, 1.2f, -1.5f});
  camera->SetActive(false);
  pickup->RewardCameraHolder = camera;
  GameObject* noNet =
      MakeText("PickupNoNetwork", uiRoot, "No internet connection", 30)->gameObject();
  noNet->SetActive(false);
  noNet->AddComponent<TimedDisplay>()->seconds = 2.0f;
  pickup->NetErrorUiPopUp = noNet;
}

void BuildKillFeed(Transform* uiRoot) {
  GameObject* feed = MakeObject("KillFeed", uiRoot);
  // Who killed whom, down the right edge under the coins.
  Anchor(feed, {1.0f, 1.0f}, {520, 240}, {-300, -280});
  auto* gui = feed->AddComponent<KillGuiHandler>();
  // The texts and the picture at index i sit under the slide at index i, so hiding a slide hides
  // its whole entry. Each slide carries its own 3-second display time.
  for (std::size_t i = 0; i < 3; ++i) {
    GameObject* slide = MakeObject("Slide" + std::to_string(i), feed->transform());
    gui->killHolder[i] = slide;
    gui->killBy[i] = MakeText("KillBy", slide->transform(), "", 24);
    gui->killPerson[i] = MakeText("KillPerson", slide->transform(), "", 24);
    gui->gunsVectorImage[i] = MakeImage("Gun", slide->transform());
    slide->AddComponent<TimedDisplay>()->seconds = 3.0f;
    slide->SetActive(false);
  }
  for (const char* sprite : {"gun_rifle", "gun_smg", "gun_sniper", "gun_pistol"})
    gui->gunsVector.push_back(Sprite{sprite, {96, 48}});
}

}  // namespace

// Call it after the HUD is built and weaponPickUp is set, as BuildEnv1 does. If the canvas isn't
// found, uiRoot is null and the UI pieces get no canvas parent.
void BuildEnv1Kit(const LevelData& level, GameManagerScript* session) {
  GameObject* canvas = GameObject::Find("GameplayCanvas");
  Transform* uiRoot = canvas ? canvas->transform() : nullptr;
  BuildDropPickup(session, uiRoot);
  BuildKillFeed(uiRoot);
  // The empty test must come first, since reading element 0 of an empty vector is undefined.
  if (!session->episodeModeUIData.empty() && session->episodeModeUIData[0]) {
    auto* clock = session->episodeModeUIData[0]->AddComponent<TimeCalculatorScript>();
    clock->timerText =
        MakeText("MissionClock", session->episodeModeUIData[0]->transform(), "0 : 0");
    // Continues the column of the mission and kill counters, which sit at -40 and -90, in the same
    // steps of 50.
    Anchor(clock->timerText.get(), {0.5f, 1.0f}, {300, 44}, {0, -140});
    clock->timerText->alignment = TextAnchor::MiddleCenter;
  }

  GameObject* kit = MakeObject("LevelKit");
  Transform* k = kit->transform();
  // Supplies on the way from the player's start to the fight, the mines and the barrel.
  BuildPrefabs(level.prefabs, k);
  // Shelling beyond the walls: heard and seen, out of everyone's way.
  auto* shelling = MakeObject("Shelling", k)->AddComponent<TimerBombInstantiatorScript>();
  shelling->explosionPrefab = ExplosionPrefab("ShellBlast", 4.0f, 150.0f);
  // Each "effect" point becomes an object under the kit; a level with none leaves the list empty.
  for (const LevelPoint* p : level.PointsOf("effect"))
    shelling->explosionPoints.push_back(MakeObject("ShellPoint", k, p->at)->transform());
}

}  // namespace content
