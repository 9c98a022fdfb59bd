// The laid-out missions of the compound, played from the environment grid: each layout places the
// player, wakes its squad after a delay, and brings reinforcements on kill thresholds. They share
// the compound's walls and cover with the episode waves; only one of the two wakes per mode.
#include "content/scenes/Env1Layouts.h"

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "content/Builders.h"
#include "content/HoldButtonBridge.h"
#include "content/SelectedModeGate.h"
#include "content/levels/LevelFile.h"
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
#include "game/session/SpawnedSquad.h"
#include "game/weapons/remoter.h"

using namespace engine;

namespace content {
namespace {

// The outpost's place in the layout list.
constexpr int kOutpostLayout = 2;

using Squads = std::map<std::string, Ref<SpawnedSquad>>;

void AddSpawner(const LevelSpawner& s, const Squads& squads, Transform* parent) {
  GameObject* go = MakeObject(s.name, parent);
  go->transform()->SetPosition(s.at);
  auto* spawner = go->AddComponent<EnemySpawner>();
  spawner->spawnTime = s.spawnTime;
  spawner->health = s.health;
  spawner->isPistol = s.kind == "pistol";
  spawner->isShotgun = s.kind == "shotgun";
  spawner->isAssault = s.kind == "assault";
  spawner->isRifle = s.kind == "rifle";
  spawner->isRandom = s.kind == "random";
  spawner->isPatrol = s.patrol;
  if (s.afterKills >= 0) {
    spawner->isKillBaseEnabler = true;
    spawner->spawnAfterNoOfKills = s.afterKills;
  }
  if (auto it = squads.find(s.squad); it != squads.end()) spawner->squad = it->second;
}

void AddSpawners(const LevelLayout& data, const Squads& squads, const std::string& holder,
                 Transform* parent) {
  for (const LevelSpawner* s : data.SpawnersIn(holder))
    AddSpawner(*s, squads, parent);
}

// A layout: its root (off until the placement manager picks it), the player's start, and the
// container whose first child the layout wakes after its delay.
struct Layout {
  const LevelLayout& data;
  GameObject* root;
  LevelHandlerScript* handler;
  Transform* squad;
  Squads squads;  // by the file's squad names
};

// A layout's group of geometry, asleep until the mission wakes it.
GameObject* Group(Layout l, const char* name) {
  GameObject* go = MakeObject(name, l.root->transform());
  go->SetActive(false);
  if (const LevelGroup* g = l.data.Group(name))
    BuildSolids(g->solids, go->transform());
  else
    Log::Error("level: layout ", l.data.name, " has no group ", name);
  return go;
}

GameObject* Volume(Layout l, const char* name) {
  if (const LevelVolume* v = l.data.Volume(name)) return BuildVolume(*v, l.root->transform());
  Log::Error("level: layout ", l.data.name, " has no volume ", name);
  return MakeObject(name, l.root->transform());
}

// What shows where a volume is: its one child, when the file gives it a marker.
GameObject* MarkerOf(GameObject* volume) {
  const auto& children = volume->transform()->children();
  return children.empty() ? nullptr : children.front()->gameObject();
}

Layout MakeLayout(const LevelLayout& data, Transform* parent) {
  GameObject* root = MakeObject(data.name, parent);
  root->SetActive(false);
  auto* handler = root->AddComponent<LevelHandlerScript>();
  handler->fpsPlayerPos =
      MakeObject("PlayerStart", root->transform(), data.playerStart)->transform();
  handler->enemiesDelay = data.enemiesDelay;
  GameObject* container = MakeObject("EnemyContainer", root->transform());
  container->tag = "EnemyContainer";
  GameObject* squad = MakeObject("Squad", container->transform());
  squad->SetActive(false);
  // The squads stand beside the container: a reinforcement still finds its squad.
  Squads squads;
  for (const std::string& name : data.Squads())
    squads[name] = MakeObject("Squad_" + name, root->transform())->AddComponent<SpawnedSquad>();
  return {data, root, handler, squad->transform(), squads};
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
  AddSpawners(l.data, l.squads, "", l.squad);
  l.handler->objToEnableOnAllKills.push_back(AllClear(l.root->transform(), 4.0f));
}

// Breakout: the player starts behind barricades in the south-east corner; when the guards are
// down the extraction point by the north wall opens, and walking into it ends the mission.
void Breakout(Layout l) {
  Transform* t = l.root->transform();
  GameObject* barricades = Group(l, "Barricades");
  l.handler->objEnableOnStart.push_back(barricades);
  // The radio mast's ladder is out of bounds in this mission.
  if (GameObject* ladder = GameObject::Find("Level/Ladder"))
    l.handler->objDisableOnStart.push_back(ladder);

  AddSpawners(l.data, l.squads, "", l.squad);

  // The extraction point: a volume on the far side, with a flare so it can be found.
  GameObject* extraction = Volume(l, "Extraction");
  extraction->SetActive(false);
  auto* end = extraction->AddComponent<Env_1Level10EndDetectorScript>();
  end->effect = MarkerOf(extraction);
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
  GameObject* bomb = Volume(l, "Bomb");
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
  const LevelPrefab* chargeAt = l.data.Prefab("RemoteCharge");
  if (!chargeAt) {
    Log::Error("level: the outpost has no RemoteCharge");
    return;
  }
  GameObject* charge = BuildPrefab(*chargeAt, t);
  charge->SetActive(false);
  GameObject* trigger = Volume(l, "DetonatorCrate");
  auto* hand = trigger->AddComponent<TriggerWeaponOnCollisionScript>();
  hand->effect = MarkerOf(trigger);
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
  GameObject* sandbags = Group(l, "Sandbags");
  auto* garrison = l.squad->gameObject()->AddComponent<GameSpwanerScript>();
  garrison->Env = sandbags;
  // The level data outlives every scene: the game's levels are parsed once per run.
  const LevelLayout* data = &l.data;
  garrison->gameHolder = Prefab("OutpostGarrison", [data, squads = l.squads] {
    GameObject* holder = GameObject::Create("OutpostGarrison");
    AddSpawners(*data, squads, "OutpostGarrison", holder->transform());
    return holder;
  });
  l.handler->objToEnableOnAllKills.push_back(AllClear(l.root->transform(), 4.0f));
  OutpostBomb(l);
  OutpostDetonator(l);
}

}  // namespace

void BuildEnv1Layouts(const LevelData& level) {
  GameObject* root = MakeObject("LaidOutMissions");
  root->SetActive(false);
  auto* placement = root->AddComponent<LevelPlacemenetManager>();
  Transform* t = root->transform();

  // The placement manager's list is in the file's order; each layout's own code by its name.
  const std::vector<std::pair<const char*, void (*)(Layout)>> kinds = {
      {"Layout_1_Courtyard", Courtyard},
      {"Layout_2_Breakout", Breakout},
      {"Layout_3_Outpost", Outpost}};
  for (const LevelLayout& data : level.layouts) {
    if (data.kind != "grid") continue;  // the story levels' layouts are built by their own code
    Layout l = MakeLayout(data, t);
    auto kind = std::find_if(kinds.begin(), kinds.end(),
                             [&](const auto& k) { return data.name == k.first; });
    if (kind != kinds.end())
      kind->second(l);
    else
      AddSpawners(data, l.squads, "", l.squad);
    placement->levels.push_back(l.root);
    placement->EnemiesInLevel.push_back(data.enemies);
    placement->isKillBAse.push_back(data.killBase);
  }

  auto* gate = MakeObject("LaidOutMissionGate")->AddComponent<SelectedModeGate>();
  gate->mode = game::kModeEnvironmentGrid;
  gate->targets.push_back(root);
}

}  // namespace content
