// The team-deathmatch battlegrounds: each a walled ground with team A's base in the south and
// team B's in the north, cover on every route between them, the match's managers, its HUD and
// its two result screens. The battlegrounds differ in their level files only
// (content/levels/battleground_*.json: the yard, the depot and the courts).
#include <array>
#include <string>
#include <vector>

#include "content/Builders.h"
#include "content/Content.h"
#include "content/TimedDisplay.h"
#include "content/levels/LevelFile.h"
#include "content/prefabs/Enemies.h"
#include "content/prefabs/PlayerPrefab.h"
#include "content/prefabs/Weapons.h"
#include "engine/anim/Animator.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/player/camerarotate.h"
#include "game/player/playercontroller.h"
#include "game/player/playerrotate.h"
#include "game/session/EpisodeDataSpawner.h"
#include "game/session/GP_UIManagerScript.h"
#include "game/session/GameManagerScript.h"
#include "game/session/KillGuiHandler.h"
#include "game/tdm/DTMManagerScript.h"
#include "game/tdm/TDMGamePlayHnadlerScript.h"
#include "game/tdm/TDMKillCalcScipt.h"
#include "game/tdm/TDMPlayerInvincibleHandlerScript.h"
#include "game/tdm/TDMTimeHandlerScript.h"
#include "game/tdm/TDMVictoryDefeatScript.h"

using namespace engine;

namespace content {
namespace {

// The ground, its walls and cover come from the battleground's level file.
void BuildGround(const LevelData& level) {
  BuildSolids(level.solids, MakeObject("Level")->transform());
}

std::vector<Ref<Transform>> SpawnPoints(const LevelData& level, const char* team, const char* kind,
                                        float yaw) {
  Transform* root = MakeObject(std::string(team) + "Spawns")->transform();
  std::vector<Ref<Transform>> points;
  for (const LevelPoint* at : level.PointsOf(kind)) {
    Transform* p = MakeObject(at->name, root, at->at)->transform();
    p->SetRotation(Quat::Euler(0, yaw, 0));
    points.emplace_back(p);
  }
  return points;
}

GameObject* BuildPlayer(GameManagerScript* session, const Vector3& at) {
  GameObject* player = InstantiatePlayerFor(session, at);
  // A match's player has a tenth of a mission's health: it heals at a tenth of the rate too,
  // a tenth of full health a second as in a mission.
  if (auto* pc = player->GetComponent<playercontroller>()) pc->regen = 10.0f;
  return player;
}

Image* Bar(const std::string& name, Transform* parent, const Color& color) {
  Image* bar = MakeImage(name, parent, color);
  bar->type = ImageType::Filled;
  bar->fillMethod = FillMethod::Horizontal;
  return bar;
}

// The in-game HUD of a match: pause, the sides' counts and bars, the status and the clock.
void BuildHud(GP_UIManagerScript* ui, DTMManagerScript* match, TDMTimeHandlerScript* clock) {
  Canvas* canvas = MakeCanvas("InGameUI", 5);
  Transform* root = canvas->transform();
  Ref<GP_UIManagerScript> u(ui);
  GameObject* hud = MakeScreen("HUD", root, true);
  ui->HideScreenThingsForPanels.push_back(hud->GetComponent<CanvasGroup>());
  ui->TDMPlayerUI.push_back(hud);
  Transform* h = hud->transform();
  MakeButton("Pause", h, "II", [u] {
    if (u) u->TriggerScreen(GP_UIManagerScript::kPauseScreen, 0.0f);
  });
  match->teamAT = MakeText("TeamAKills", h, "0", 40);
  match->teamBT = MakeText("TeamBKills", h, "0", 40);
  match->teamAResultBar = Bar("TeamABar", h, Color(0.2f, 0.4f, 1.0f));
  match->teamBResultBar = Bar("TeamBBar", h, Color(1.0f, 0.25f, 0.2f));
  match->teamAResultBar->fillAmount = 0.0f;
  match->teamBResultBar->fillAmount = 0.0f;
  match->statusTag = MakeText("Status", h, "", 36);
  for (const char* logo : {"TeamALogo", "TeamBLogo"}) {
    GameObject* go = MakeImage(logo, h)->gameObject();
    go->SetActive(false);
    match->teamLogos.push_back(go);
  }
  clock->timerText = MakeText("Timer", h, "", 36);

  GameObject* pause = MakeScreen("PauseScreen", root, false);
  MakeText("Title", pause->transform(), "PAUSED", 56);
  ui->Screens.push_back(pause);
  MakeButton("Resume", pause->transform(), "RESUME", [u] {
    if (u) u->BtnOnResumeClick();
  });
  MakeButton("Menu", pause->transform(), "MENU", [u] {
    if (u) u->btnOnMMClick();
  });

  // The respawn shield and the kill points, shown by the match when their moment comes.
  GameObject* shield = MakeObject("Invincible", root);
  shield->SetActive(false);
  auto* invincible = shield->AddComponent<TDMPlayerInvincibleHandlerScript>();
  invincible->invincibleBar = Bar("Bar", shield->transform(), Color(1, 1, 1));
  match->invincibleObj = shield;
  // The kill feed: three slides of killer and victim, each shown for a few seconds.
  auto* feed = MakeObject("KillFeed", root)->AddComponent<KillGuiHandler>();
  for (std::size_t i = 0; i < feed->killHolder.size(); ++i) {
    GameObject* slide = MakeObject("Slide" + std::to_string(i), feed->transform());
    slide->SetActive(false);
    slide->AddComponent<TimedDisplay>()->seconds = 3.0f;
    feed->killHolder[i] = slide;
    feed->killBy[i] = MakeText("Killer", slide->transform(), "", 26);
    feed->gunsVectorImage[i] = MakeImage("Gun", slide->transform());
    feed->killPerson[i] = MakeText("Victim", slide->transform(), "", 26);
  }
  feed->gunsVector = {Sprite{"gun_rifle", {96, 32}}, Sprite{"gun_pistol", {96, 32}}};
  // The death reports find the feed through its registration.
  kill_partners::Register<KillFeedPartner>(feed);
  GameObject* points = MakeObject("PointAdderHolder", root);
  points->tag = "PointAdderHolder";
  Text* label = MakeText("KillPoints", points->transform(), "50+", 40);
  label->gameObject()->SetActive(false);
  label->gameObject()->AddComponent<TDMKillCalcScipt>()->damagePointTM = label;
}

// A result screen: the banner, both sides' rows (name, kills, score, then the best-player badge
// as the sixth child), the totals and the countdown.
TDMVictoryDefeatScript* BuildResult(const char* name, const char* title, Transform* root,
                                    DTMManagerScript* match) {
  GameObject* screen = MakeScreen(name, root, false);
  Transform* t = screen->transform();
  Text* heading = MakeText("Title", t, title, 60);
  auto* result = screen->AddComponent<TDMVictoryDefeatScript>();
  result->dtmManager = match;
  for (const char* banner : {"WinBanner", "LossBanner"}) {
    GameObject* go =
        MakeText(banner, t, banner == std::string("WinBanner") ? "WIN" : "LOSS", 40)->gameObject();
    go->SetActive(false);
    result->tags.push_back(go);
  }
  result->taG = MakeImage("Banner", t);
  result->tagsSprites = {Sprite{"tag_win", {256, 96}}, Sprite{"tag_loss", {256, 96}},
                         Sprite{"tag_draw", {256, 96}}};
  for (int team = 0; team < 2; ++team) {
    Transform* list = MakeObject(team == 0 ? "TeamA" : "TeamB", t)->transform();
    for (int i = 0; i < tdm::kTeamSize; ++i) {
      GameObject* row = MakeObject("Row" + std::to_string(i), list);
      row->SetActive(false);
      Transform* r = row->transform();
      (team == 0 ? result->teamAPlayersName : result->teamBPlayersName)
          .emplace_back(MakeText("Name", r, "", 28));
      (team == 0 ? result->teamAPlayerskill : result->teamBPlayerskill)
          .emplace_back(MakeText("Kills", r, "0", 28));
      (team == 0 ? result->teamAPlayersScore : result->teamBPlayersScore)
          .emplace_back(MakeText("Score", r, "0", 28));
      MakeImage("Flag", r);
      MakeImage("Frame", r);
      MakeText("Badge", r, "BEST", 24)->gameObject()->SetActive(false);
      (team == 0 ? result->TeamAListHolder : result->TeamBListHolder).emplace_back(row);
    }
    (team == 0 ? result->teamAtotalKills : result->teamBtotalKills) =
        MakeText("Total", list, "0", 36);
  }
  auto winnerData = [t](const char* n, const char* text) {
    GameObject* go = MakeText(n, t, text, 32)->gameObject();
    go->SetActive(false);
    return std::vector<Ref<GameObject>>{go};
  };
  result->TeamAWinData = winnerData("TeamAWins", "BLUE TEAM WINS");
  result->TeamBWinData = winnerData("TeamBWins", "RED TEAM WINS");
  result->DrawData = winnerData("DrawResult", "IT'S A DRAW");
  result->timer = MakeText("Timer", t, "10 Sec.", 32);
  Ref<TDMVictoryDefeatScript> r(result);
  result->tBtnNext = MakeButton("Next", t, "NEXT MATCH", [r] {
                       if (r) r->BtnNextTDMMatch();
                     })->gameObject();
  GameObject* loading = MakeText("Loading", t, "LOADING...", 32)->gameObject();
  loading->SetActive(false);
  result->Loading = loading;
  GameObject* totals = MakeObject("Totals", t);
  auto* shown = totals->AddComponent<MultiplayerResultDesplayer>();
  shown->teamATM = MakeText("TeamA", totals->transform(), "0", 32);
  shown->teamBTM = MakeText("TeamB", totals->transform(), "0", 32);
  if (std::string(name) == "Victory") match->victoryTag = heading;
  return result;
}

void BuildBattleground(const char* levelId) {
  const LevelData* level = GameLevel(levelId);
  if (!level) return;  // refused, and said why: an empty scene rather than half of one
  BuildGround(*level);
  MakeObject("EpisodeDataSpawner")->AddComponent<EpisodeDataSpawner>();
  auto* ui = MakeObject("GP_UIManager")->AddComponent<GP_UIManagerScript>();
  auto* session = MakeObject("GameManager")->AddComponent<GameManagerScript>();
  GameObject* player = BuildPlayer(session, level->At(level->start));

  GameObject* matchObject = MakeObject("TDMManager");
  auto* spawns = matchObject->AddComponent<TDMGamePlayHnadlerScript>();
  auto* match = matchObject->AddComponent<DTMManagerScript>();
  auto* clock = matchObject->AddComponent<TDMTimeHandlerScript>();
  spawns->teamAPlayerPos = SpawnPoints(*level, "TeamA", "team_a", 0.0f);
  spawns->teamBPlayerPos = SpawnPoints(*level, "TeamB", "team_b", 180.0f);
  // Four companions beside the player (who holds blue index 1), five bots against them.
  for (int id : {0, 2, 3, 4})
    spawns->playerCompanion.push_back(TeamSoldierPrefab(0, id));
  for (int id = 0; id < tdm::kTeamSize; ++id) {
    spawns->teamBCompanion.push_back(TeamSoldierPrefab(1, id));
    match->TDMEnemies.push_back(TeamSoldierPrefab(1, id));
    match->companionMembers.push_back(id == tdm::kPlayerRosterIndex ? Prefab{}
                                                                    : TeamSoldierPrefab(0, id));
  }
  match->OwnPlayer = player;
  match->spawnHandler = spawns;
  if (auto* pc = player->GetComponent<playercontroller>()) match->damageScreen = pc->damageScreen;

  BuildHud(ui, match, clock);
  Canvas* results = MakeCanvas("TDMResultCanvas", 20);
  results->enabled = false;
  match->mainCanvas = results;
  clock->mainCanvas = results;
  match->victoryTAG = BuildResult("Victory", "VICTORY", results->transform(), match)->gameObject();
  match->defeatTAG = BuildResult("Defeat", "DEFEAT", results->transform(), match)->gameObject();
  clock->TDMCompletaionScreen = match->victoryTAG;
  clock->TDMDefeatTag = match->defeatTAG;
  clock->victoryTag = match->victoryTag;

  ui->_playercontroller = player->GetComponent<playercontroller>();
  ui->rotCameraX = player->GetComponent<playerrotate>();
  ui->rotCameraY = player->GetComponentInChildren<camerarotate>(true);
}

}  // namespace

void BuildBattlegroundA(Scene&) {
  BuildBattleground("battleground_a");
}

void BuildBattlegroundB(Scene&) {
  BuildBattleground("battleground_b");
}

void BuildBattlegroundC(Scene&) {
  BuildBattleground("battleground_c");
}

}  // namespace content
