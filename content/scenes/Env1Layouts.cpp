// The laid-out missions of the compound, played from the environment grid: each layout places the
// player, wakes its squad after a delay, and brings reinforcements on kill thresholds. They share
// the compound's walls and cover with the episode waves; only one of the two wakes per mode.
#include "content/scenes/Env1Layouts.h"

#include <array>

#include "content/Builders.h"
#include "content/HoldButtonBridge.h"
#include "content/SelectedModeGate.h"
#include "content/prefabs/Explosives.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Image.h"
#include "game/GameConstants.h"
#include "game/player/CustomPlayerHandlerScipt.h"
#include "game/player/PlayerPickUpItemScript.h"
#include "game/player/TriggerWeaponOnCollisionScript.h"
#include "game/session/EnemySpawner.h"
#include "game/session/Env_1Level10EndDetectorScript.h"
#include "game/session/GP_UIManagerScript.h"
#include "game/session/GameSpwanerScript.h"
#include "game/session/LevelHandlerScript.h"
#include "game/session/LevelPlacemenetManager.h"
#include "game/session/Panel.h"
#include "game/weapons/remoter.h"

using namespace engine;

namespace content {
namespace {

// The environment grid's mode in the menu holder.
constexpr int kGridMode = game::kModeEnvironmentGrid;
// The outpost's place in the layout list.
constexpr int kOutpostLayout = 2;

struct SpawnerSetup {
  const char* name;
  Vector3 at;
  enum Kind { Pistol, Shotgun, Assault, Rifle, Random } kind;
  float spawnTime = 0.0f;
  int afterKills = -1;  // -1: with the squad; otherwise a reinforcement after that many kills
  float health = 50.0f;
  bool patrol = false;
};

void AddSpawner(const SpawnerSetup& s, Transform* parent) {
  GameObject* go = MakeObject(s.name, parent);
  go->transform()->SetPosition(s.at);
  auto* spawner = go->AddComponent<EnemySpawner>();
  spawner->spawnTime = s.spawnTime;
  spawner->health = s.health;
  spawner->isPistol = s.kind == SpawnerSetup::Pistol;
  spawner->isShotgun = s.kind == SpawnerSetup::Shotgun;
  spawner->isAssault = s.kind == SpawnerSetup::Assault;
  spawner->isRifle = s.kind == SpawnerSetup::Rifle;
  spawner->isRandom = s.kind == SpawnerSetup::Random;
  spawner->isPatrol = s.patrol;
  if (s.afterKills >= 0) {
    spawner->isKillBaseEnabler = true;
    spawner->spawnAfterNoOfKills = s.afterKills;
  }
}

// A layout: its root (off until the placement manager picks it), the player's start, and the
// container whose first child the layout wakes after its delay.
struct Layout {
  GameObject* root;
  LevelHandlerScript* handler;
  Transform* squad;
};

Layout MakeLayout(const std::string& name, Transform* parent, const Vector3& playerStart,
                  float enemiesDelay) {
  GameObject* root = MakeObject(name, parent);
  root->SetActive(false);
  auto* handler = root->AddComponent<LevelHandlerScript>();
  handler->fpsPlayerPos = MakeObject("PlayerStart", root->transform(), playerStart)->transform();
  handler->enemiesDelay = enemiesDelay;
  GameObject* container = MakeObject("EnemyContainer", root->transform());
  container->tag = "EnemyContainer";
  GameObject* squad = MakeObject("Squad", container->transform());
  squad->SetActive(false);
  return {root, handler, squad->transform()};
}

// Shown when every soldier of the layout is down: the results follow as after an episode win.
GameObject* AllClear(Transform* parent, float delay) {
  GameObject* go = MakeObject("AllClear", parent);
  go->SetActive(false);
  go->AddComponent<Panel>()->OnEnablecall.push_back([delay] {
    if (auto* ui = GP_UIManagerScript::instance.get())
      ui->TriggerScreen(GP_UIManagerScript::kCompleteScreen, delay);
  });
  return go;
}

// Courtyard: a squad spread over the compound, a rifleman and a flanker once two and three of
// them are down.
void Courtyard(Layout l) {
  for (const SpawnerSetup& s : {
           SpawnerSetup{"Pistol", {-12, 0.5f, 10}, SpawnerSetup::Pistol},
           SpawnerSetup{"Assault", {8, 0.5f, 18}, SpawnerSetup::Assault, 0.0f, -1, 50.0f, true},
           SpawnerSetup{"Shotgun", {20, 0.5f, 0}, SpawnerSetup::Shotgun, 2.0f},
           SpawnerSetup{"Rifleman", {30, 0.5f, 30}, SpawnerSetup::Rifle, 1.0f, 2, 300.0f},
           SpawnerSetup{"Flanker", {-30, 0.5f, 28}, SpawnerSetup::Random, 1.0f, 3},
       })
    AddSpawner(s, l.squad);
  l.handler->objToEnableOnAllKills.push_back(AllClear(l.root->transform(), 4.0f));
}

// Breakout: the player starts behind barricades in the south-east corner; when the guards are
// down the extraction point by the north wall opens, and walking into it ends the mission.
void Breakout(Layout l) {
  Transform* t = l.root->transform();
  GameObject* barricades = MakeObject("Barricades", t);
  barricades->SetActive(false);
  MakeBox("BarricadeA", {28, 0.6f, -24}, {6, 1.2f, 0.6f}, barricades->transform(),
          Color(0.4f, 0.4f, 0.35f));
  MakeBox("BarricadeB", {34, 0.6f, -20}, {0.6f, 1.2f, 6}, barricades->transform(),
          Color(0.4f, 0.4f, 0.35f));
  l.handler->objEnableOnStart.push_back(barricades);
  // The radio mast's ladder is out of bounds in this mission.
  if (GameObject* ladder = GameObject::Find("Level/Ladder"))
    l.handler->objDisableOnStart.push_back(ladder);

  for (const SpawnerSetup& s : {
           SpawnerSetup{"GuardWest", {-6, 0.5f, -10}, SpawnerSetup::Pistol},
           SpawnerSetup{"GuardNorth", {12, 0.5f, 4}, SpawnerSetup::Assault, 1.5f},
           SpawnerSetup{"Patrol", {-20, 0.5f, 12}, SpawnerSetup::Shotgun, 3.0f, -1, 50.0f, true},
           SpawnerSetup{"Sniper", {-30, 0.5f, 34}, SpawnerSetup::Rifle, 0.0f, 1, 250.0f},
       })
    AddSpawner(s, l.squad);

  // The extraction point: a volume on the far side, with a flare so it can be found.
  GameObject* extraction = MakeObject("Extraction", t, {0, 1.5f, 34});
  extraction->SetActive(false);
  auto* volume = extraction->AddComponent<BoxCollider>();
  volume->size = {6, 3, 4};
  volume->isTrigger = true;
  auto* end = extraction->AddComponent<Env_1Level10EndDetectorScript>();
  GameObject* flare = MakeBox("Flare", {0, 4, 36}, {0.3f, 8, 0.3f}, extraction->transform(),
                              Color(1.0f, 0.2f, 0.1f));
  flare->GetComponent<BoxCollider>()->isTrigger = true;  // seen, not in the way
  end->effect = flare;
  // The short closing shot: the player's controls are off while it runs; its end asks for the
  // results.
  GameObject* cutscene = MakeObject("ExtractionCutscene", t);
  cutscene->SetActive(false);
  Ref<Env_1Level10EndDetectorScript> e(end);
  cutscene->AddComponent<Panel>()->OnEnablecall.push_back([e] {
    if (e) e->Invoke("TriggerMissionCompleteScreen", 2.0f);
  });
  end->cutSceneData.push_back(cutscene);
  end->objToDisable.push_back(barricades);
  l.handler->objToEnableOnAllKills.push_back(extraction);
}

// The outpost's bomb, taken by holding the pick-up button beside it: the hold button, its bar
// and the bomb icon sit on a small HUD of their own.
void OutpostBomb(Layout l) {
  Transform* t = l.root->transform();
  GameObject* bomb = MakeObject("Bomb", t);
  bomb->transform()->SetPosition({-8, 0.5f, 14});
  auto* volume = bomb->AddComponent<BoxCollider>();
  volume->isTrigger = true;
  volume->size = {3, 2, 3};
  MakeBox("Case", {-8, 0.25f, 14}, {0.6f, 0.5f, 0.4f}, bomb->transform(), Color(0.3f, 0.3f, 0.2f))
      ->GetComponent<BoxCollider>()
      ->isTrigger = true;
  auto* item = bomb->AddComponent<PlayerPickUpItemScript>();
  // The outpost is this scene's kill-the-base layout.
  item->killBaseLevelID = kOutpostLayout;
  GameObject* glow = MakeObject("Glow", bomb->transform());
  item->effect = glow;
  GameObject* picked = MakeObject("PickedUp", bomb->transform());
  picked->SetActive(false);
  item->objToPick = picked;

  Canvas* canvas = MakeCanvas("BombHUD", 6);
  Transform* hud = canvas->transform();
  Button* hold = MakeButton("HoldToPick", hud, "HOLD TO PICK UP");
  hold->gameObject()->SetActive(false);
  // On the button itself: the pick-up button works only while it shows.
  auto* bridge = hold->gameObject()->AddComponent<HoldButtonBridge>();
  bridge->button = "PickUp";
  bridge->item = item;
  item->btnPressButton = hold->gameObject();
  Image* fill = MakeImage("HoldFill", hud, Color(1, 0.8f, 0.2f, 1));
  fill->type = ImageType::Filled;
  fill->fillMethod = FillMethod::Horizontal;
  fill->fillAmount = 0.0f;
  fill->gameObject()->SetActive(false);
  item->filler = fill;
  GameObject* icon = MakeImage("BombIcon", hud, Color(0.9f, 0.3f, 0.1f, 1))->gameObject();
  icon->SetActive(false);
  item->bombIcon = icon;
}

// The detonator on the way in: walking into its crate hands the player the remote detonator and
// shows the charge by the sandbags; setting it off gives the player the gun back.
void OutpostDetonator(Layout l) {
  Transform* t = l.root->transform();
  GameObject* charge = MakeRemoteCharge("RemoteCharge", {-19, 0.15f, 25}, t);
  charge->SetActive(false);
  GameObject* trigger = MakeObject("DetonatorCrate", t);
  trigger->transform()->SetPosition({2, 1, -6});
  auto* volume = trigger->AddComponent<BoxCollider>();
  volume->isTrigger = true;
  volume->size = {2.5f, 2, 2.5f};
  auto* hand = trigger->AddComponent<TriggerWeaponOnCollisionScript>();
  GameObject* flare = MakeBox("Flare", {2, 0.3f, -6}, {0.3f, 0.6f, 0.3f}, trigger->transform(),
                              Color(0.2f, 0.9f, 0.2f));
  flare->GetComponent<BoxCollider>()->isTrigger = true;
  hand->effect = flare;
  hand->objToEnable.push_back(charge);
  GameObject* player = GameObject::Find("Player");
  if (!player) {
    Log::Warning("outpost: no player to hand the detonator to");
    return;
  }
  auto* loadout = player->GetComponent<CustomPlayerHandlerScipt>();
  hand->PCW = loadout;
  if (auto* detonator = player->GetComponentInChildren<remoter>(true))
    detonator->bombInstance = charge->GetComponent<RemoteBomb>();
  Ref<CustomPlayerHandlerScipt> pcw(loadout);
  charge->AddComponent<Panel>()->OnDisablecall.push_back([pcw] {
    if (pcw) pcw->EquipWeaponLastWeapon();
  });
}

// Outpost: a kill-the-base mission. The squad is the outpost's garrison, brought in with its
// sandbags by the game holder; the placement manager marks the base cleared at four kills.
void Outpost(Layout l) {
  GameObject* sandbags = MakeObject("Sandbags", l.root->transform());
  sandbags->SetActive(false);
  const std::array<Vector3, 3> bags = {Vector3{-22, 0.4f, 24}, {-16, 0.4f, 28}, {-26, 0.4f, 30}};
  for (std::size_t i = 0; i < bags.size(); ++i)
    MakeBox("Sandbag" + std::to_string(i + 1), bags[i], {3, 0.8f, 0.8f}, sandbags->transform(),
            Color(0.6f, 0.55f, 0.4f));
  auto* garrison = l.squad->gameObject()->AddComponent<GameSpwanerScript>();
  garrison->Env = sandbags;
  garrison->gameHolder = Prefab("OutpostGarrison", [] {
    GameObject* holder = GameObject::Create("OutpostGarrison");
    for (const SpawnerSetup& s : {
             SpawnerSetup{"Gate", {-18, 0.5f, 20}, SpawnerSetup::Assault},
             SpawnerSetup{"Tower", {-28, 0.5f, 34}, SpawnerSetup::Rifle, 0.5f},
             SpawnerSetup{"Yard", {-12, 0.5f, 30}, SpawnerSetup::Random, 1.0f},
             SpawnerSetup{"Reserve", {-34, 0.5f, 20}, SpawnerSetup::Shotgun, 1.0f, 2, 300.0f},
         })
      AddSpawner(s, holder->transform());
    return holder;
  });
  l.handler->objToEnableOnAllKills.push_back(AllClear(l.root->transform(), 4.0f));
  OutpostBomb(l);
  OutpostDetonator(l);
}

}  // namespace

void BuildEnv1Layouts() {
  GameObject* root = MakeObject("LaidOutMissions");
  root->SetActive(false);
  auto* placement = root->AddComponent<LevelPlacemenetManager>();
  Transform* t = root->transform();

  Layout courtyard = MakeLayout("Layout_1_Courtyard", t, {-30, 0.1f, -32}, 3.0f);
  Courtyard(courtyard);
  Layout breakout = MakeLayout("Layout_2_Breakout", t, {31, 0.1f, -30}, 2.0f);
  Breakout(breakout);
  Layout outpost = MakeLayout("Layout_3_Outpost", t, {20, 0.1f, -32}, 4.0f);
  Outpost(outpost);

  placement->levels = {courtyard.root, breakout.root, outpost.root};
  placement->EnemiesInLevel = {5, 4, 4};
  placement->isKillBAse = {false, false, true};

  auto* gate = MakeObject("LaidOutMissionGate")->AddComponent<SelectedModeGate>();
  gate->mode = game::kModeEnvironmentGrid;
  gate->targets.push_back(root);
}

}  // namespace content
