// The story layouts of the compound. One of them wakes when the menu launches a story level:
// the objective (a bomb to defuse, a flag to take, a hostage to free, a bomb to plant, an area
// to clear, a boss), its intro cutscene and the HUD the objective needs. The session wakes the
// layout in place of the episode placement; the waves still come through the episode spawner.
#include "content/scenes/StoryLevels.h"

#include <string>

#include "content/Builders.h"
#include "content/HoldButtonBridge.h"
#include "content/levels/LevelFile.h"
#include "content/prefabs/Enemies.h"
#include "engine/anim/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "game/player/PlayerPickUpItemScript.h"
#include "game/profile/MMDataPersistenceHolderScript.h"
#include "game/session/EnemySpawner.h"
#include "game/session/GP_UIManagerScript.h"
#include "game/session/GameManagerScript.h"
#include "game/session/LevelHandlerScript.h"
#include "game/session/Panel.h"
#include "game/story/BossCutSceneHandler.h"
#include "game/story/CutsceneManager.h"
#include "game/story/Cutscene_AI.h"
#include "game/story/StoryMode_handler.h"
#include "game/story/UI_fillbar.h"
#include "game/story/distortion_effect.h"
#include "game/story/mode_CaptureFlag.h"
#include "platform/touch_input/TouchButton.h"

using namespace engine;

namespace content {

const std::vector<Story_Lvldata>& StoryLevelTable() {
  static const std::vector<Story_Lvldata> table = [] {
    std::vector<Story_Lvldata> levels;
    static constexpr StoryModeType kCycle[] = {
        StoryModeType::BombDiffuse, StoryModeType::CaptureFlag, StoryModeType::RescueMission,
        StoryModeType::BombPlant, StoryModeType::ClearArea};
    for (int i = 0; i < story::kStoryLevelCount; ++i) {
      Story_Lvldata level;
      level.type = IsBossLevel(i) ? StoryModeType::ClearArea : kCycle[i % 5];
      switch (level.type) {
        case StoryModeType::BombDiffuse:
          level.LevelDiscription = "A bomb is ticking in the compound. Reach it and defuse it.";
          break;
        case StoryModeType::CaptureFlag:
          level.LevelDiscription = "Take the enemy's flag and hold the ground under it.";
          break;
        case StoryModeType::RescueMission:
          level.LevelDiscription = "They hold a hostage in the east house. Get them out.";
          break;
        case StoryModeType::BombPlant:
          level.LevelDiscription = "Pick up the charge, plant it, and hold out until it blows.";
          break;
        default:
          level.LevelDiscription = IsBossLevel(i) ? "Their commander is coming. Bring him down."
                                                  : "Clear the compound before time runs out.";
          break;
      }
      levels.push_back(level);
    }
    return levels;
  }();
  return table;
}

bool IsBossLevel(int index) {
  return index % 10 == 9;
}

float StoryTimeLimit(int index) {
  return std::max(120.0f, 240.0f - 3.0f * static_cast<float>(index));
}

float StoryHoldOut(int index) {
  return 30.0f + static_cast<float>(index);
}

namespace {

// A shape to see, with nothing to bump into (the navigation mesh stays as the compound's).
GameObject* Marker(const std::string& name, Transform* parent, const Vector3& at,
                   const Vector3& size, const Color& color,
                   PrimitiveType shape = PrimitiveType::Cube) {
  GameObject* go = MakeObject(name, parent);
  go->transform()->SetPosition(at);
  auto* r = go->AddComponent<MeshRenderer>();
  r->mesh = shape;
  r->size = size;
  r->material.color = color;
  return go;
}

GameObject* TriggerVolume(const std::string& name, Transform* parent, const Vector3& at,
                          const Vector3& size) {
  GameObject* go = MakeObject(name, parent);
  go->transform()->SetPosition(at + Vector3(0, size.y * 0.5f, 0));
  auto* volume = go->AddComponent<BoxCollider>();
  volume->size = size;
  volume->isTrigger = true;
  return go;
}

AudioClipPtr Clip(const char* name, float seconds) {
  return AudioClip::Create(name, seconds);
}

// A cutscene's root: its own camera over the scene it shows, off until played.
GameObject* CutsceneRoot(const std::string& name, Transform* parent, const Vector3& eye) {
  GameObject* root = MakeObject(name, parent);
  root->SetActive(false);
  GameObject* cam = MakeObject("Camera", root->transform());
  cam->transform()->SetPosition(eye);
  cam->AddComponent<Camera>()->depth = 10.0f;
  return root;
}

mode_CaptureFlag* Zone(const std::string& name, Transform* parent, const Vector3& at) {
  GameObject* go = TriggerVolume(name, parent, at, {4, 3, 4});
  auto* zone = go->AddComponent<mode_CaptureFlag>();
  zone->diffusing = Clip("vo_defusing", 1.2f);
  zone->bombwirecut = Clip("wire_cut", 0.4f);
  zone->bombexplosion = Clip("bomb_explosion", 2.5f);
  zone->bombdiffused = Clip("vo_bomb_defused", 1.4f);
  zone->flagcapture = Clip("vo_flag_captured", 1.3f);
  zone->arecleared = Clip("vo_area_cleared", 1.3f);
  // The ring on the ground the player looks for.
  Marker("Ring", go->transform(), at + Vector3(0, 0.02f, 0), {4, 0.04f, 4},
         Color(1, 0.85f, 0.1f, 0.5f), PrimitiveType::Cylinder);
  return zone;
}

struct StoryCommon {
  GameObject* root;
  StoryMode_handler* handler;
  CutsceneManager* cutscenes;
  GP_UIManagerScript* ui;
  GameObject* bombIcon;
  GameObject* plantButton;
  Image* plantFill;
};

// What every story level shares: the handler, the objective HUD, the cutscene canvas and the
// kill distortion.
StoryCommon BuildCommon(GP_UIManagerScript* ui) {
  GameObject* root = MakeObject("StoryCommon");
  root->SetActive(false);
  Transform* r = root->transform();
  auto* handler = MakeObject("StoryMode_handler", r)->AddComponent<StoryMode_handler>();

  Canvas* canvas = MakeCanvas("StoryCanvas", 6);
  canvas->transform()->SetParent(r, false);
  auto* bars = canvas->gameObject()->AddComponent<UI_fillbar>();
  auto bar = [&](const char* name, const char* caption) {
    GameObject* go = MakeScreen(name, canvas->transform(), false);
    Image* fill = MakeImage("Fill", go->transform(), Color(0.2f, 0.9f, 0.3f));
    fill->type = ImageType::Filled;
    fill->fillMethod = FillMethod::Horizontal;
    fill->fillAmount = 0.0f;
    MakeText("Caption", go->transform(), caption, 28);
    return go;
  };
  GameObject* countdown = MakeScreen("Countdown", canvas->transform(), false);
  MakeText("Caption", countdown->transform(), "BOMB", 24);
  MakeText("Time", countdown->transform(), "00:00", 40);
  bars->tasks = {bar("DefuseBar", "DEFUSING"), MakeObject("Unused", canvas->transform()),
                 bar("CaptureBar", "CAPTURING"), countdown};
  GameObject* bombIcon =
      MakeImage("BombIcon", canvas->transform(), Color(0.9f, 0.2f, 0.1f))->gameObject();
  bombIcon->SetActive(false);
  // The hold button beside the charge, and its fill.
  GameObject* plant =
      MakeImage("PlantButton", canvas->transform(), Color(1, 1, 1, 0.5f))->gameObject();
  plant->AddComponent<touch_input::TouchButton>()->button = kPlantButton;
  MakeText("Text", plant->transform(), "HOLD TO PLANT", 24);
  plant->SetActive(false);
  Image* plantFill = MakeImage("PlantFill", canvas->transform(), Color(0.9f, 0.6f, 0.1f));
  plantFill->type = ImageType::Filled;
  plantFill->fillMethod = FillMethod::Horizontal;
  plantFill->gameObject()->SetActive(false);
  GameObject* planting = MakeText("Planting", canvas->transform(), "PLANTING...", 40)->gameObject();
  planting->SetActive(false);
  handler->Planing_Anim = planting;

  Canvas* cutCanvas = MakeCanvas("CutsceneCanvas", 8);
  cutCanvas->transform()->SetParent(r, false);
  cutCanvas->gameObject()->SetActive(false);
  auto* cutscenes = MakeObject("CutsceneManager", r)->AddComponent<CutsceneManager>();
  cutscenes->CutsceneCanvas = cutCanvas->gameObject();
  MakeImage("LetterboxTop", cutCanvas->transform(), Color::black);
  MakeImage("LetterboxBottom", cutCanvas->transform(), Color::black);
  cutscenes->CutsceneText = MakeText("Caption", cutCanvas->transform(), "", 36);
  Ref<CutsceneManager> c(cutscenes);
  MakeButton("Skip", cutCanvas->transform(), "SKIP", [c] {
    if (c) c->SkipCutscene();
  });

  Canvas* flash = MakeCanvas("DistortionCanvas", 7);
  flash->transform()->SetParent(r, false);
  auto* distortion = flash->gameObject()->AddComponent<distortion_effect>();
  GameObject* effect =
      MakeImage("Effect", flash->transform(), Color(0.6f, 0.8f, 1.0f, 0.25f))->gameObject();
  effect->SetActive(false);
  distortion->Effect = effect;
  return {root, handler, cutscenes, ui, bombIcon, plant, plantFill};
}

// A layout's root: the player's start, and the container whose first child (the level's
// opening event) the layout wakes a moment after the player is placed.
struct StoryLayout {
  GameObject* root;
  Panel* opening;
  Transform* t;
};

StoryLayout MakeStoryLayout(const LevelLayout& data, Transform* parent) {
  GameObject* root = MakeObject(data.name, parent);
  root->SetActive(false);
  auto* handler = root->AddComponent<LevelHandlerScript>();
  handler->fpsPlayerPos =
      MakeObject("PlayerStart", root->transform(), data.playerStart)->transform();
  handler->enemiesDelay = data.enemiesDelay;
  GameObject* container = MakeObject("EnemyContainer", root->transform());
  container->tag = "EnemyContainer";
  GameObject* opening = MakeObject("Opening", container->transform());
  opening->SetActive(false);
  GameObject* spawns = MakeObject("SpawnPoints", root->transform());
  for (const LevelPoint* p : data.PointsOf("enemy"))
    MakeSpawnPoint(p->name, p->at, spawns->transform());
  return {root, opening->AddComponent<Panel>(), root->transform()};
}

// The level's time limit as a zone of its own where the objective is not a zone (the limit
// still fails the mission when it runs out).
void TimeLimitZone(const std::string& name, Transform* parent, const Vector3& at) {
  Zone(name, parent, at);
}

GameObject* BuildBombDefuse(const LevelLayout& data, const StoryCommon& common, Transform* parent) {
  StoryLayout layout = MakeStoryLayout(data, parent);
  const Vector3 bomb = data.At("BombZone");
  Zone("BombZone", layout.t, bomb);
  Marker("Bomb", layout.t, bomb + Vector3(0, 0.3f, 0), {0.8f, 0.6f, 0.5f}, Color(0.2f, 0.2f, 0.2f));
  GameObject* intro = CutsceneRoot("BombIntro", layout.t, bomb + Vector3(-6, 4, -6));
  common.cutscenes->BombDiffuseScene = {intro, 6.0f, "A BOMB IS TICKING. DEFUSE IT."};
  GameObject* blast = CutsceneRoot("BombBlast", layout.t, bomb + Vector3(-10, 6, -10));
  Marker("Fireball", blast->transform(), bomb + Vector3(0, 2, 0), {6, 6, 6}, Color(1, 0.5f, 0.1f),
         PrimitiveType::Sphere);
  common.cutscenes->BombBlastScene = {blast, 4.0f, "TOO LATE."};
  Ref<CutsceneManager> c(common.cutscenes);
  layout.opening->OnEnablecall.push_back([c] {
    if (c) c->BombCutsceneplay();
  });
  return layout.root;
}

GameObject* BuildCaptureFlag(const LevelLayout& data, const StoryCommon& common,
                             Transform* parent) {
  StoryLayout layout = MakeStoryLayout(data, parent);
  const Vector3 flag = data.At("FlagZone");
  Zone("FlagZone", layout.t, flag);
  Marker("FlagPole", layout.t, flag + Vector3(0, 2, 0), {0.1f, 4, 0.1f}, Color::white);
  Marker("Flag", layout.t, flag + Vector3(0.5f, 3.5f, 0), {1, 0.6f, 0.05f}, Color::red);
  GameObject* intro = CutsceneRoot("FlagIntro", layout.t, flag + Vector3(6, 5, -8));
  common.cutscenes->CaptureFlagScene = {intro, 8.0f, "TAKE THEIR FLAG."};
  Ref<CutsceneManager> c(common.cutscenes);
  layout.opening->OnEnablecall.push_back([c] {
    if (c) c->FlagCutsceneplay();
  });
  return layout.root;
}

GameObject* BuildRescue(const LevelLayout& data, const StoryCommon& common, Transform* parent) {
  StoryLayout layout = MakeStoryLayout(data, parent);
  // Inside the two-room house on the east side, reached through its open north-east corner.
  const Vector3 room = data.At("RescueZone");
  Zone("RescueZone", layout.t, room);
  // The hostage is marched into the house as the level opens.
  GameObject* hostage = Marker("Hostage", layout.t, data.At("Hostage"), {0.6f, 1.8f, 0.6f},
                               Color(0.9f, 0.8f, 0.3f), PrimitiveType::Capsule);
  auto* agent = hostage->AddComponent<NavMeshAgent>();
  agent->speed = 1.5f;
  agent->baseOffset = 0.9f;
  auto* actor = hostage->AddComponent<Cutscene_AI>();
  actor->NMA = agent;
  actor->PlayerPoint = MakeObject("HostagePoint", layout.t, room)->transform();
  GameObject* intro = CutsceneRoot("RescueIntro", layout.t, data.At("RescueCamera"));
  common.cutscenes->RescueScene = {intro, 8.0f, "FREE THE HOSTAGE."};
  Ref<CutsceneManager> c(common.cutscenes);
  layout.opening->OnEnablecall.push_back([c] {
    if (c) c->RescueCutsceneplay();
  });
  return layout.root;
}

GameObject* BuildBombPlant(const LevelLayout& data, const StoryCommon& common, Transform* parent) {
  StoryLayout layout = MakeStoryLayout(data, parent);
  const Vector3 site = data.At("BombSite");
  // The charge is taken by holding the button beside it; taking it is the level's event that
  // starts the plant.
  GameObject* volume = TriggerVolume("BombSite", layout.t, site, {3, 3, 3});
  auto* pickup = volume->AddComponent<PlayerPickUpItemScript>();
  pickup->btnPressButton = common.plantButton;
  pickup->filler = common.plantFill;
  pickup->bombIcon = common.bombIcon;
  Marker("Charge", volume->transform(), site + Vector3(0, 0.25f, 0), {0.6f, 0.5f, 0.4f},
         Color(0.3f, 0.35f, 0.2f));
  pickup->effect = Marker("Glow", volume->transform(), site + Vector3(0, 0.3f, 0), {1, 1, 1},
                          Color(1, 0.9f, 0.3f, 0.3f), PrimitiveType::Sphere);
  auto* bridge = volume->AddComponent<HoldButtonBridge>();
  bridge->button = kPlantButton;
  bridge->item = pickup;
  GameObject* taken = MakeObject("ChargeTaken", layout.t);
  taken->SetActive(false);
  pickup->objToPick = taken;
  GameObject* blast = MakeObject("PlantedBlast", layout.t);
  blast->SetActive(false);
  Marker("Fireball", blast->transform(), site + Vector3(0, 2, 0), {6, 6, 6}, Color(1, 0.5f, 0.1f),
         PrimitiveType::Sphere);
  common.handler->BombBlast = blast;
  Ref<StoryMode_handler> h(common.handler);
  taken->AddComponent<Panel>()->OnEnablecall.push_back([h] {
    if (h) h->BlastDaBomb();
  });
  return layout.root;
}

GameObject* BuildClearArea(const LevelLayout& data, const StoryCommon& common, Transform* parent,
                           bool boss) {
  StoryLayout layout = MakeStoryLayout(data, parent);
  // The clock of the level: a zone that nothing captures.
  TimeLimitZone("AreaClock", layout.t, data.At("AreaClock"));
  if (!boss) {
    layout.opening->OnEnablecall.push_back([] {
      if (auto* s = GameManagerScript::Instance.get()) s->StartEnemySpawning();
    });
    return layout.root;
  }
  // The boss's entrance: the HUD goes, the shot of him arriving, the banner; then he comes
  // with the first wave.
  GameObject* entrance = CutsceneRoot("BossEntrance", layout.t, data.At("BossCamera"));
  Marker("Boss", entrance->transform(), data.At("BossMarker"), {1, 2, 1}, Color(0.5f, 0.1f, 0.1f),
         PrimitiveType::Capsule);
  auto* handler = entrance->AddComponent<BossCutSceneHandler>();
  handler->UI = common.ui->HideScreenThingsForPanels;
  handler->rootObj = entrance;
  entrance->AddComponent<AudioSource>()->clip = Clip("vo_boss_coming", 2.0f);
  // The fade and the banner lie in the level's layout, under no screen: each is a canvas of
  // its own over the HUD, the fade filling the screen, the banner across its middle.
  GameObject* fade = MakeImage("FadeIn", entrance->transform(), Color::black)->gameObject();
  fade->AddComponent<Canvas>()->sortingOrder = 9;
  fade->SetActive(false);
  handler->fadeInEffect = fade;
  Text* bannerText = MakeText("BossIsComing", layout.t, "THE COMMANDER IS HERE", 56);
  bannerText->alignment = TextAnchor::MiddleCenter;
  bannerText->fontStyle = FontStyle::Bold;
  GameObject* banner = bannerText->gameObject();
  banner->AddComponent<Canvas>()->sortingOrder = 9;
  banner->SetActive(false);
  handler->bossIsComingTag = banner;
  auto* clip = entrance->AddComponent<Animation>();
  AnimationClip shot("BossEntrance", 4.0f);
  shot.AddEvent(0.2f, "PlayVO");
  shot.AddEvent(3.0f, "EnableFadeIn");
  clip->AddClip(shot);
  GameObject* bossPoint = MakeObject("BossSpawner", layout.t);
  bossPoint->transform()->SetPosition(data.At("BossSpawner"));
  bossPoint->SetActive(false);
  auto* spawner = bossPoint->AddComponent<EnemySpawner>();
  spawner->isBoss = true;
  spawner->spawnTime = 1.0f;
  Ref<GameObject> e(entrance), bp(bossPoint);
  layout.opening->OnEnablecall.push_back([e, bp] {
    if (e) e->SetActive(true);
  });
  // The HUD is back when the entrance ends: the boss and the first wave come then.
  banner->AddComponent<Panel>()->OnEnablecall.push_back([bp] {
    if (bp) bp->SetActive(true);
    if (auto* s = GameManagerScript::Instance.get()) s->StartEnemySpawning();
  });
  return layout.root;
}

// Wakes the story layout of the launched level instead of the episode placement. It runs
// before the session, which switches on whatever placement it finds first.
class StoryLevelGate : public Behaviour {
  ENGINE_COMPONENT(StoryLevelGate, Behaviour)

 public:
  static constexpr int kExecutionOrder = game::exec_order::kStoryLevelGate;
  Ref<GameManagerScript> session;
  Ref<GameObject> common;
  Ref<StoryMode_handler> handler;
  std::array<Ref<GameObject>, 7> layouts;  // by StoryModeType
  Ref<GameObject> bossLayout;

  void Awake() override {
    auto* holder = MMDataPersistenceHolderScript::Instance.get();
    if (!holder || !holder->isStoryMode || holder->selectedMode != game::kModeSolo) return;
    const int level = holder->selectedMission;
    const auto& table = holder->Levels.empty() ? StoryLevelTable() : holder->Levels;
    if (level < 0 || level >= static_cast<int>(table.size())) {
      Log::Warning("story: no level ", level, "; playing it as an episode mission");
      return;
    }
    const StoryModeType kind = table[static_cast<std::size_t>(level)].type;
    GameObject* layout = IsBossLevel(level) && kind == StoryModeType::ClearArea
                             ? bossLayout.get()
                             : layouts[static_cast<std::size_t>(kind)].get();
    GameManagerScript* s = session.get();
    if (!layout || !s || s->missionPlacementHolder.empty()) {
      Log::Warning("story: the scene has no layout for ", StoryModeName(kind));
      return;
    }
    handler->CurrentMode = kind;
    handler->_BlastAfter = StoryHoldOut(level);
    // The objectives' clocks tighten; clearing the area keeps its five minutes, the soldiers
    // to clear grow in number instead.
    if (kind != StoryModeType::ClearArea)
      for (mode_CaptureFlag* zone : layout->GetComponentsInChildren<mode_CaptureFlag>(true))
        zone->FlagStayTime = StoryTimeLimit(level);
    common->SetActive(true);
    s->missionPlacementHolder[0] = layout;
  }
};

}  // namespace

void BuildStoryLevels(const LevelData& level, GameManagerScript* session, GP_UIManagerScript* ui) {
  StoryCommon common = BuildCommon(ui);
  GameObject* root = MakeObject("StoryLevels");
  Transform* t = root->transform();
  auto* gate = root->AddComponent<StoryLevelGate>();
  gate->session = session;
  gate->common = common.root;
  gate->handler = common.handler;
  auto at = [gate](StoryModeType kind) -> Ref<GameObject>& {
    return gate->layouts[static_cast<std::size_t>(kind)];
  };
  // The layouts' places come from the level file, by name; a missing one leaves its kind
  // unplayable, which the gate says when that level is launched.
  auto data = [&level](const char* name) {
    const LevelLayout* l = level.Layout(name);
    if (!l) Log::Error("story: the level file has no layout ", name);
    return l;
  };
  if (const LevelLayout* l = data("Story_BombDiffuse"))
    at(StoryModeType::BombDiffuse) = BuildBombDefuse(*l, common, t);
  if (const LevelLayout* l = data("Story_CaptureFlag"))
    at(StoryModeType::CaptureFlag) = BuildCaptureFlag(*l, common, t);
  if (const LevelLayout* l = data("Story_RescueMission"))
    at(StoryModeType::RescueMission) = BuildRescue(*l, common, t);
  if (const LevelLayout* l = data("Story_BombPlant"))
    at(StoryModeType::BombPlant) = BuildBombPlant(*l, common, t);
  if (const LevelLayout* l = data("Story_ClearArea"))
    at(StoryModeType::ClearArea) = BuildClearArea(*l, common, t, false);
  if (const LevelLayout* l = data("Story_Boss"))
    gate->bossLayout = BuildClearArea(*l, common, t, true);
}

}  // namespace content
