// The first gameplay scene: a walled compound with cover, the mission placements with their
// player and enemy spawn points, the session manager and the mission HUD.
#include <algorithm>
#include <array>
#include <cstring>

#include "content/Builders.h"
#include "content/Content.h"
#include "content/TimedDisplay.h"
#include "content/levels/LevelFile.h"
#include "content/prefabs/Enemies.h"
#include "content/prefabs/PlayerPrefab.h"
#include "content/prefabs/Weapons.h"
#include "content/scenes/Armory.h"
#include "content/scenes/Env1Kit.h"
#include "content/scenes/Env1Layouts.h"
#include "content/scenes/RewardScreens.h"
#include "content/scenes/StoryLevels.h"
#include "engine/anim/Animator.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/mediation/NoActivityAdScript.h"
#include "game/mediation/RandomAdsScript.h"
#include "game/mediation/SquareBannerHandler.h"
#include "game/player/camerarotate.h"
#include "game/player/playercontroller.h"
#include "game/player/playerrotate.h"
#include "game/profile/MMDataPersistenceHolderScript.h"
#include "game/profile/PrefsKeys.h"
#include "game/session/DoubleKillTMHandler.h"
#include "game/session/EnemySpawningPointDetector.h"
#include "game/session/EpisodeDataSpawner.h"
#include "game/session/EpisodeModeHandler.h"
#include "game/session/GP_UIManagerScript.h"
#include "game/session/GameManagerScript.h"
#include "game/session/LevelHandlerScript.h"
#include "game/session/MissionCompleteHandlerScript.h"
#include "game/session/MissionFailedHandlerScript.h"
#include "game/session/Panel.h"
#include "game/session/SlomoTimeManagerScript.h"
#include "game/session/SoloMissionCompleteAnimatorEventHandler.h"
#include "game/session/VictorySoloTagHandlerScript.h"
#include "game/weapons/weaponselector.h"

using namespace engine;

namespace content {
namespace {

// Walls, cover and the radio mast with its ladder come from the level file.
void BuildGeometry(const LevelData& level) {
  BuildSolids(level.solids, MakeObject("Level")->transform());
}

void BuildPlacements(const LevelData& level, GameManagerScript* session,
                     EpisodeModeHandler* episode) {
  // One placement per mission layout; the session switches on the first in episode mode.
  GameObject* placement = MakeObject("MissionPlacement_1");
  placement->SetActive(false);
  session->missionPlacementHolder.push_back(placement);
  GameObject* playerSpawns = MakeObject("PlayerSpawns", placement->transform());
  Transform* spawn =
      MakeObject(level.start, playerSpawns->transform(), level.At(level.start))->transform();
  episode->PSpawnHolder = playerSpawns;
  GameObject* spawns = MakeObject("EnemySpawnPoints", placement->transform());
  for (const LevelPoint* p : level.PointsOf("enemy"))
    MakeSpawnPoint(p->name, p->at, spawns->transform());
  episode->SSpawnHolder = spawns;

  // The layout places the player, then wakes the first wave, which starts the spawning.
  auto* layout = placement->AddComponent<LevelHandlerScript>();
  layout->fpsPlayerPos = spawn;
  layout->enemiesDelay = 2.0f;
  GameObject* container = MakeObject("EnemyContainer", placement->transform());
  container->tag = "EnemyContainer";
  GameObject* wave = MakeObject("Wave_1", container->transform());
  wave->SetActive(false);
  Ref<GameManagerScript> s(session);
  wave->AddComponent<Panel>()->OnEnablecall.push_back([s] {
    if (s) s->StartEnemySpawning();
  });
}

void BuildHud(GameManagerScript* session, GP_UIManagerScript* ui, EpisodeModeHandler* episode) {
  Canvas* canvas = MakeCanvas("GameplayCanvas");
  Transform* root = canvas->transform();
  GameObject* episodeHud = MakeObject("EpisodeHUD", root);
  episodeHud->AddComponent<RectTransform>()->StretchToParent();
  episodeHud->SetActive(false);
  session->episodeModeUIData.push_back(episodeHud);
  // The mission and the kill count at the top centre, clear of the buttons in the corners.
  session->missionCounter = MakeText("MissionCounter", episodeHud->transform(), "1-1");
  Anchor(session->missionCounter.get(), {0.5f, 1.0f}, {300, 48}, {0, -40});
  session->enemiesCounter = MakeText("EnemiesCounter", episodeHud->transform(), "0/0");
  Anchor(session->enemiesCounter.get(), {0.5f, 1.0f}, {300, 48}, {0, -90});
  for (Text* t : {session->missionCounter.get(), session->enemiesCounter.get()})
    t->alignment = TextAnchor::MiddleCenter;

  // The flourishes show for a moment each; a kill inside the streak message's time continues
  // the streak.
  auto flourish = [root](const char* name, const char* text, int size, float seconds) {
    Text* t = MakeText(name, root, text, size);
    // Above the crosshair, where the eye already is.
    Anchor(t, {0.5f, 0.68f}, {1200, static_cast<float>(size) * 1.4f});
    t->alignment = TextAnchor::MiddleCenter;
    t->fontStyle = FontStyle::Bold;
    GameObject* go = t->gameObject();
    go->SetActive(false);
    go->AddComponent<TimedDisplay>()->seconds = seconds;
    return go;
  };
  session->headshot = flourish("Headshot", "HEADSHOT", 48, 0.8f);
  GameObject* streak = flourish("DoubleKill", "", 44, 3.0f);
  streak->AddComponent<DoubleKillTMHandler>();
  session->doubleKillTM = streak->GetComponent<Text>();
  session->normalKillTM = flourish("NiceShot", "NICE SHOT", 36, 1.2f);
  session->criticalKill = flourish("CriticalKill", "CRITICAL", 36, 1.2f);
  episode->bossAnnouncement = flourish("BossAlert", "BOSS INCOMING", 52, 3.0f);

  GameObject* panel = MakeScreen("RewardPanel", root, false);
  Backdrop(panel);
  session->rewardPanel = panel;
  session->rewardItemText = MakeText("Caption", panel->transform(), "");
  for (int i = 0; i < 8; ++i) {
    GameObject* picture = MakeImage("Item" + std::to_string(i), panel->transform())->gameObject();
    picture->SetActive(false);
    session->rewardedItemObj[static_cast<std::size_t>(i)] = picture;
  }
  Ref<GameManagerScript> s(session);
  MakeButton("Claim", panel->transform(), "CLAIM", [s] {
    if (s) s->GiveMissionCompleteReward();
  });

  Text* victoryText = MakeText("VictoryTag", root, "MISSION COMPLETE", 64);
  Anchor(victoryText, {0.5f, 0.6f}, {1400, 100});
  victoryText->alignment = TextAnchor::MiddleCenter;
  victoryText->fontStyle = FontStyle::Bold;
  GameObject* victory = victoryText->gameObject();
  victory->SetActive(false);
  ui->soloVictoryTag = victory;
}

// The weapon the victory screen offers to lend for the next mission: a stand with the models,
// its own camera, and the popup with the watch and close buttons. All hidden until offered.
struct WeaponOffer {
  std::vector<RewardCaseDataSet> weapons;
  GameObject *stand = nullptr, *camera = nullptr, *popup = nullptr;
  Button *watch = nullptr, *cancel = nullptr;
};

WeaponOffer BuildWeaponOffer(Transform* uiRoot) {
  WeaponOffer offer;
  // Below the compound, out of every sight line of the level.
  offer.stand = MakeObject("RewardStand", nullptr, {0, -20, 0});
  offer.stand->SetActive(false);
  for (const char* name : {"CARBINO", "ITHACA", "PDR", "AM-RIFLE"}) {
    const auto& catalogue = WeaponCatalogue();
    auto entry = std::find_if(catalogue.begin(), catalogue.end(), [name](const WeaponEntry& w) {
      return std::strcmp(w.name, name) == 0;
    });
    if (entry == catalogue.end()) continue;
    GameObject* model = MakeObject(std::string("Model_") + name, offer.stand->transform());
    model->SetActive(false);
    offer.weapons.push_back({name, entry->index, model});
  }
  offer.camera = MakeObject("RewardCamera", nullptr, {0, -19.5f, -2});
  offer.camera->AddComponent<Camera>()->depth = 10.0f;
  offer.camera->SetActive(false);
  offer.popup = MakeScreen("WeaponOffer", uiRoot, false);
  Backdrop(offer.popup);
  MakeText("Caption", offer.popup->transform(),
           "Watch a video and take this weapon into the next mission", 32);
  offer.watch = MakeButton("Watch", offer.popup->transform(), "WATCH VIDEO");
  offer.cancel = MakeButton("Close", offer.popup->transform(), "NO THANKS");
  // The offer is a pick-up: both banners while it is up, the simple one after.
  offer.popup->AddComponent<SquareBannerHandler>()->OnPickUp = true;
  return offer;
}

void PlaceTitle(Text* title) {
  Anchor(title, {0.5f, 0.88f}, {1400, 90});
  title->alignment = TextAnchor::MiddleCenter;
  title->fontStyle = FontStyle::Bold;
}

// Buttons side by side, centred, `bottom` units above the lower edge.
void PlaceRow(const std::vector<Button*>& row, float bottom) {
  constexpr float kStep = 300.0f;
  float x = -kStep * static_cast<float>(row.size() - 1) * 0.5f;
  for (Button* b : row) {
    Anchor(b, {0.5f, 0.0f}, {280, 84}, {x, bottom});
    x += kStep;
  }
}

// The in-game UI controller's HUD pieces and its three screens (pause, complete, failed).
void BuildInGameUi(GameManagerScript* session, GP_UIManagerScript* ui) {
  Canvas* canvas = MakeCanvas("InGameUI", 5);
  Transform* root = canvas->transform();
  Ref<GP_UIManagerScript> u(ui);
  auto bind = [u](void (GP_UIManagerScript::*op)()) {
    return [u, op] {
      if (u) (u.get()->*op)();
    };
  };

  GameObject* hud = MakeScreen("HUD", root, true);
  ui->HideScreenThingsForPanels.push_back(hud->GetComponent<CanvasGroup>());
  Transform* h = hud->transform();
  // The coins in the top right corner, left of the pause button; the gain shows under them.
  ui->inGameCashCount = MakeText("Cash", h, "0", 30);
  Anchor(ui->inGameCashCount.get(), {1.0f, 1.0f}, {220, 48}, {-250, -50});
  ui->inGameCashCount->alignment = TextAnchor::MiddleRight;
  ui->inGameCashCount->color = Color(1.0f, 0.84f, 0.2f);
  Text* gain = MakeText("CashGain", h, "+500", 30);
  Anchor(gain, {1.0f, 1.0f}, {220, 48}, {-250, -100});
  gain->alignment = TextAnchor::MiddleRight;
  gain->color = Color(1.0f, 0.84f, 0.2f);
  GameObject* cashAnim = gain->gameObject();
  cashAnim->SetActive(false);
  cashAnim->AddComponent<TimedDisplay>()->seconds = 1.0f;
  ui->cashAnimText = cashAnim;
  // Four ticks around the centre of the screen, tinted by what they rest on.
  GameObject* crosshair = MakeObject("Crosshair", h);
  Anchor(crosshair, {0.5f, 0.5f}, {64, 64});
  const struct {
    const char* name;
    Vector2 size, offset;
  } ticks[] = {{"Up", {4, 16}, {0, 18}},
               {"Down", {4, 16}, {0, -18}},
               {"Left", {16, 4}, {-18, 0}},
               {"Right", {16, 4}, {18, 0}}};
  for (const auto& tick : ticks) {
    Image* part = MakeImage(tick.name, crosshair->transform(), Color::white);
    Anchor(part, {0.5f, 0.5f}, tick.size, tick.offset);
    part->raycastTarget = false;
    ui->crossHairImages.push_back(part);
  }
  Image* hitMarker = MakeImage("HitMarker", h, Color::red);
  Anchor(hitMarker, {0.5f, 0.5f}, {22, 22});
  hitMarker->sprite = Sprite{"hit_ring", {22, 22}};
  hitMarker->raycastTarget = false;
  GameObject* hit = hitMarker->gameObject();
  hit->SetActive(false);
  ui->onEnemyShootCrosshair = hit;
  Button* pauseButton = MakeButton("Pause", h, "II", [u] {
    if (!u) return;
    u->TriggerOnPauseAd();
    u->TriggerScreen(GP_UIManagerScript::kPauseScreen, 0.0f);
  });
  Anchor(pauseButton, {1.0f, 1.0f}, {96, 96}, {-70, -62});
  Button* autoFire = MakeButton("AutoFire", h, "AUTO", bind(&GP_UIManagerScript::OnAutoFireClick));
  Anchor(autoFire, {1.0f, 1.0f}, {150, 96}, {-420, -62});
  for (int i = 0; i < 2; ++i) {
    Text* mark = MakeText(i == 0 ? "On" : "Off", autoFire->transform(), i == 0 ? "ON" : "OFF", 22);
    // Under the button's own label.
    Anchor(mark, {0.5f, 0.0f}, {150, 30}, {0, -18});
    mark->alignment = TextAnchor::MiddleCenter;
    ui->btnAutoFireGP[static_cast<std::size_t>(i)] = mark->gameObject();
  }
  Button* run = MakeButton("Run", h, "RUN", bind(&GP_UIManagerScript::StartSprint));
  // White while walking, yellow while running: the label stays dark on both.
  run->GetComponent<Image>()->color = Color::white;
  run->GetComponentInChildren<Text>()->color = Color(0.12f, 0.12f, 0.12f);
  Anchor(run, {0.0f, 0.0f}, {150, 80}, {330, 420});
  ui->btnRun = run->GetComponent<Image>();
  Image* crouch = MakeImage("CrouchState", h);
  // Standing or crouching, beside the health.
  Anchor(crouch, {0.03f, 0.08f}, {48, 48});
  crouch->color = Color(1, 1, 1, 0.6f);
  crouch->raycastTarget = false;
  ui->btnCrouchAnimator = crouch;
  ui->btnCrouchSprites = {Sprite{"crouch_down", {96, 96}}, Sprite{"crouch_up", {96, 96}}};

  auto screen = [&](const char* name, const char* title) {
    GameObject* go = MakeScreen(name, root, false);
    Backdrop(go);
    PlaceTitle(MakeText("Title", go->transform(), title, 56));
    ui->Screens.push_back(go);
    return go->transform();
  };
  Transform* pause = screen("PauseScreen", "PAUSED");
  pause->gameObject()->AddComponent<SquareBannerHandler>();
  MakeButton("Resume", pause, "RESUME", bind(&GP_UIManagerScript::BtnOnResumeClick));
  MakeButton("Restart", pause, "RESTART", bind(&GP_UIManagerScript::btnOnRestartClick));
  MakeButton("Menu", pause, "MENU", bind(&GP_UIManagerScript::btnOnMMClick));
  GameObject* slider = MakeObject("Sensitivity", pause);
  slider->AddComponent<RectTransform>()->sizeDelta = {520, 48};
  auto* sens = slider->AddComponent<Slider>();
  sens->minValue = prefs_keys::ControllerSensitivityMin;
  sens->maxValue = prefs_keys::ControllerSensitivityMax;
  ui->controllerSensitivitySlider = sens;
  MakeButton("SensitivityUp", pause, "+", bind(&GP_UIManagerScript::IncreaseSensitivity));
  MakeButton("SensitivityDown", pause, "-", bind(&GP_UIManagerScript::DecreaseSensitivity));
  // The way on in one row along the bottom.
  auto leave = [&](Transform* t, bool won) {
    std::vector<Button*> row;
    if (won)
      row.push_back(MakeButton("Next", t, "NEXT", bind(&GP_UIManagerScript::OnBtnNextLevelCkick)));
    row.push_back(MakeButton("Restart", t, won ? "RESTART" : "RETRY",
                             bind(&GP_UIManagerScript::btnOnRestartClick)));
    row.push_back(MakeButton("Menu", t, "MENU", bind(&GP_UIManagerScript::btnOnMMClick)));
    row.push_back(
        MakeButton("WeaponStore", t, "WEAPONS", bind(&GP_UIManagerScript::btnOnWeaponStoreClick)));
    PlaceRow(row, 110.0f);
  };
  // The results on every screen: kills, headshots and coins counted up, the double-cash video.
  // Each count to the right of its label, the three lines in the middle of the screen.
  auto results = [&](Transform* t, SoloResultsScreen* r) {
    const struct {
      const char* name;
      const char* label;
      Ref<Text> SoloResultsScreen::*field;
    } lines[] = {{"Kills", "Kills", &SoloResultsScreen::totalKillTM},
                 {"Headshots", "Headshots", &SoloResultsScreen::headshotTM},
                 {"Coins", "Coins", &SoloResultsScreen::achievedCoinsTM}};
    float y = 150.0f;
    for (const auto& line : lines) {
      Text* label = MakeText(std::string(line.name) + "Label", t, line.label, 40);
      Anchor(label, {0.5f, 0.5f}, {360, 60}, {-200, y});
      label->alignment = TextAnchor::MiddleRight;
      Text* count = MakeText(line.name, t, "0", 40);
      Anchor(count, {0.5f, 0.5f}, {360, 60}, {200, y});
      count->alignment = TextAnchor::MiddleLeft;
      count->fontStyle = FontStyle::Bold;
      count->color = Color(1.0f, 0.84f, 0.2f);
      r->*line.field = count;
      y -= 75.0f;
    }
    r->btnRewarded =
        MakeButton("DoubleCash", t, "x3 CASH", bind(&GP_UIManagerScript::WatchVideo_2xReward))
            ->gameObject();
    Anchor(r->btnRewarded.get(), {0.5f, 0.0f}, {300, 84}, {-495, 240});
    t->gameObject()->AddComponent<SoloMissionCompleteAnimatorEventHandler>();
  };
  const WeaponOffer offer = BuildWeaponOffer(root);
  auto victoryResults = [&](Transform* t) {
    leave(t, true);
    auto* victory = t->gameObject()->AddComponent<MissionCompleteHandlerScript>();
    results(t, victory);
    GameObject* nextEpisode = MakeButton("NextEpisode", t, "NEXT EPISODE")->gameObject();
    Anchor(nextEpisode, {0.5f, 0.0f}, {300, 84}, {495, 240});
    nextEpisode->SetActive(false);
    victory->btnNext = nextEpisode;
    victory->RewardWeapons = offer.weapons;
    victory->RewardsWeaponBase = offer.stand;
    victory->RewardCameraHolder = offer.camera;
    victory->RewardUiPopUp = offer.popup;
    victory->BtnVideoShow = offer.watch;
    victory->BtnCancel = offer.cancel;
    Ref<MissionCompleteHandlerScript> v(victory);
    Button* tryWeapon = MakeButton("TryWeapon", t, "TRY A WEAPON", [v] {
      if (v) v->Start_VideoRewardCase();
    });
    Anchor(tryWeapon, {0.5f, 0.0f}, {300, 84}, {-165, 240});
  };
  Transform* complete = screen("MissionComplete", "MISSION COMPLETE");
  victoryResults(complete);
  // The variant for the missions whose reward box has not been opened yet: the same results,
  // with the box on top.
  GameObject* boxScreen = MakeScreen("MissionCompleteBox", root, false);
  Backdrop(boxScreen);
  PlaceTitle(MakeText("Title", boxScreen->transform(), "MISSION COMPLETE", 56));
  victoryResults(boxScreen->transform());
  BuildRewardBox(boxScreen->transform(), ui);

  Transform* failed = screen("MissionFailed", "MISSION FAILED");
  leave(failed, false);
  results(failed, failed->gameObject()->AddComponent<MissionFailedHandlerScript>());

  auto* tag = ui->soloVictoryTag->AddComponent<VictorySoloTagHandlerScript>();
  tag->missionCompleteScreen = boxScreen;
  tag->missionCompleteScreen1 = complete->gameObject();
  tag->canvases = ui->HideScreenThingsForPanels;
  // The defeat tag, for objectives that fail a mission; it leads to the failed screen.
  Text* defeatText = MakeText("DefeatTag", root, "MISSION FAILED", 64);
  Anchor(defeatText, {0.5f, 0.6f}, {1400, 100});
  defeatText->alignment = TextAnchor::MiddleCenter;
  defeatText->fontStyle = FontStyle::Bold;
  GameObject* defeat = defeatText->gameObject();
  defeat->SetActive(false);
  auto* defeatTag = defeat->AddComponent<VictorySoloTagHandlerScript>();
  defeatTag->isMissionFailed = true;
  defeatTag->missionCompleteScreen1 = failed->gameObject();
  defeatTag->canvases = ui->HideScreenThingsForPanels;

  if (GameObject* player = session->player.get()) {
    ui->_playercontroller = player->GetComponent<playercontroller>();
    ui->rotCameraX = player->GetComponent<playerrotate>();
    ui->rotCameraY = player->GetComponentInChildren<camerarotate>(true);
  }
}

}  // namespace

void BuildEnv1(Scene&) {
  const LevelData* level = GameLevel("env1");
  if (!level) return;  // refused, and said why: an empty scene rather than half of one
  BuildGeometry(*level);

  auto* episode = MakeObject("EpisodeModeHandler")->AddComponent<EpisodeModeHandler>();
  // Every fifth mission (1-5, 1-10, ...) ends with a boss, brought last and alone.
  episode->finaleBoss = EnemyPrefab(
      kEnemyBoss, MissionDamageScale(MMDataPersistenceHolderScript::Instance
                                         ? MMDataPersistenceHolderScript::Instance->selectedMission
                                         : 0));
  episode->bossEveryNthMission = 5;
  episode->squadsFromMission = level->squadsFromMission;
  episode->squadSize = level->squadSize;
  MakeObject("EpisodeDataSpawner")->AddComponent<EpisodeDataSpawner>();

  auto* ui = MakeObject("GP_UIManager")->AddComponent<GP_UIManagerScript>();
  // The idle and the periodic interstitials, with the short card before a periodic one.
  GameObject* adTriggers = MakeObject("AdTriggers");
  adTriggers->AddComponent<NoActivityAdScript>();
  Canvas* adCard = MakeCanvas("AdLoadingCanvas", 50);
  GameObject* card = MakeScreen("AdLoading", adCard->transform(), false);
  MakeText("Text", card->transform(), "Loading ad...", 36);
  adTriggers->AddComponent<RandomAdsScript>()->LoadingImage = card;
  auto* slomo = MakeObject("SlomoTimeManager")->AddComponent<SlomoTimeManagerScript>();

  auto* session = MakeObject("GameManager")->AddComponent<GameManagerScript>();
  RegisterEnemyTemplates(session);
  // Missions that end with an item: position i grants item i.
  session->rewardLevelIDs = {1, 2, 4, 6, 8, 10, 12, 14};
  BuildPlacements(*level, session, episode);
  InstantiatePlayerFor(session, level->At(level->start));
  // Waves come in at the spawn points near the player.
  episode->detector = session->player->AddComponent<EnemySpawningPointDetector>();
  BuildHud(session, ui, episode);
  BuildInGameUi(session, ui);
  BuildInGameShop(GameObject::Find("InGameUI")->transform(), session->player.get());
  BuildTrialOffer(GameObject::Find("InGameUI")->transform());
  BuildEnv1Layouts(*level);
  BuildStoryLevels(*level, session, ui);
  // Slow motion at the last kill eases back to normal speed by itself.
  slomo->player = session->player;
  slomo->StartTime();

  GameObject* pickHolder = MakeObject("WeaponPickHolder");
  GameObject* pickup = MakeObject("WeaponPickUp", pickHolder->transform());
  pickup->SetActive(false);
  session->weaponPickHolder = pickHolder;
  session->weaponPickUp = pickup;
  BuildEnv1Kit(*level, session);
}

}  // namespace content
