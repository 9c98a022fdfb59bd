// The team-deathmatch battlegrounds: each a walled ground with team A's base in the south and
// team B's in the north, cover on every route between them, the match's managers, its HUD and
// its two result screens. The battlegrounds differ in their layouts only.
#include <array>
#include <string>
#include <vector>

#include "content/Builders.h"
#include "content/Content.h"
#include "content/TimedDisplay.h"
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

struct Block {
  Vector3 center;  // on the ground
  Vector3 size;
};

struct Layout {
  float halfX, halfZ;
  std::vector<Block> blocks;
  std::vector<Vector3> teamA, teamB;
};

constexpr float kWallHeight = 4.0f;
const Color kCrate(0.55f, 0.4f, 0.22f);

// A yard cut in two by a long wall with three gaps: left, middle and right routes, crates in
// each, sandbag rows in front of both bases.
Layout Yard() {
  Layout l{40, 34, {}, {}, {}};
  l.blocks = {{{-34, 0, 0}, {12, 3, 1}},         {{-14, 0, 0}, {16, 3, 1}},
              {{14, 0, 0}, {16, 3, 1}},          {{34, 0, 0}, {12, 3, 1}},
              {{-24, 0, 8}, {2.4f, 1.2f, 2.4f}}, {{-24, 0, -8}, {2.4f, 1.2f, 2.4f}},
              {{0, 0, 7}, {3, 1.2f, 2}},         {{0, 0, -7}, {3, 1.2f, 2}},
              {{24, 0, 8}, {2.4f, 1.2f, 2.4f}},  {{24, 0, -8}, {2.4f, 1.2f, 2.4f}},
              {{-12, 0, -18}, {6, 1.2f, 1}},     {{12, 0, -18}, {6, 1.2f, 1}},
              {{-12, 0, 18}, {6, 1.2f, 1}},      {{12, 0, 18}, {6, 1.2f, 1}},
              {{-32, 0, 18}, {3, 3, 6}},         {{32, 0, -18}, {3, 3, 6}}};
  l.teamA = {{-18, 0.1f, -28}, {-6, 0.1f, -29}, {6, 0.1f, -29}, {18, 0.1f, -28}};
  l.teamB = {{-18, 0.1f, 28}, {-6, 0.1f, 29}, {6, 0.1f, 29}, {18, 0.1f, 28}};
  return l;
}

// A depot: three long sheds in the middle leave four lanes between the bases; crates line them.
Layout Depot() {
  Layout l{36, 38, {}, {}, {}};
  l.blocks = {{{-18, 0, 0}, {6, 3.5f, 22}},       {{0, 0, 2}, {8, 3.5f, 14}},
              {{18, 0, 0}, {6, 3.5f, 22}},        {{-28, 0, 6}, {2.4f, 1.2f, 2.4f}},
              {{-28, 0, -6}, {2.4f, 1.2f, 2.4f}}, {{-9, 0, 10}, {2, 1.2f, 2}},
              {{9, 0, -8}, {2, 1.2f, 2}},         {{28, 0, 6}, {2.4f, 1.2f, 2.4f}},
              {{28, 0, -6}, {2.4f, 1.2f, 2.4f}},  {{0, 0, -14}, {10, 1.2f, 1}},
              {{0, 0, 18}, {10, 1.2f, 1}},        {{-20, 0, -22}, {4, 1.2f, 1}},
              {{20, 0, 22}, {4, 1.2f, 1}}};
  l.teamA = {{-20, 0.1f, -32}, {-7, 0.1f, -33}, {7, 0.1f, -33}, {20, 0.1f, -32}};
  l.teamB = {{-20, 0.1f, 32}, {-7, 0.1f, 33}, {7, 0.1f, 33}, {20, 0.1f, 32}};
  return l;
}

// The compound's ground, opened up: a cross of walls splits it into four courts joined at the
// middle and along the sides.
Layout Courts() {
  Layout l{40, 40, {}, {}, {}};
  l.blocks = {{{-26, 0, 0}, {20, 3, 1}},          {{26, 0, 0}, {20, 3, 1}},
              {{0, 0, -26}, {1, 3, 20}},          {{0, 0, 26}, {1, 3, 20}},
              {{-12, 0, 12}, {2.4f, 1.2f, 2.4f}}, {{12, 0, -12}, {2.4f, 1.2f, 2.4f}},
              {{12, 0, 12}, {2.4f, 1.2f, 2.4f}},  {{-12, 0, -12}, {2.4f, 1.2f, 2.4f}},
              {{-26, 0, 20}, {4, 1.2f, 1}},       {{26, 0, -20}, {4, 1.2f, 1}},
              {{-26, 0, -20}, {4, 1.2f, 1}},      {{26, 0, 20}, {4, 1.2f, 1}}};
  l.teamA = {{-20, 0.1f, -34}, {-8, 0.1f, -34}, {8, 0.1f, -34}, {20, 0.1f, -34}};
  l.teamB = {{-20, 0.1f, 34}, {-8, 0.1f, 34}, {8, 0.1f, 34}, {20, 0.1f, 34}};
  return l;
}

void BuildGround(const Layout& l) {
  Transform* level = MakeObject("Level")->transform();
  MakeFloor("Ground", {0, 0, 0}, l.halfX * 2, l.halfZ * 2, level);
  const float x = l.halfX, z = l.halfZ;
  MakeWall("WallNorth", {-x, 0, z}, {x, 0, z}, kWallHeight, 1.0f, level);
  MakeWall("WallSouth", {-x, 0, -z}, {x, 0, -z}, kWallHeight, 1.0f, level);
  MakeWall("WallEast", {x, 0, -z}, {x, 0, z}, kWallHeight, 1.0f, level);
  MakeWall("WallWest", {-x, 0, -z}, {-x, 0, z}, kWallHeight, 1.0f, level);
  int n = 0;
  for (const Block& b : l.blocks)
    MakeBox("Cover" + std::to_string(++n), b.center + Vector3(0, b.size.y * 0.5f, 0), b.size, level,
            b.size.y < 2.0f ? kCrate : Color::gray);
  TagLevelSurfaces(level);
}

std::vector<Ref<Transform>> SpawnPoints(const char* team, const std::vector<Vector3>& at,
                                        float yaw) {
  Transform* root = MakeObject(std::string(team) + "Spawns")->transform();
  std::vector<Ref<Transform>> points;
  for (std::size_t i = 0; i < at.size(); ++i) {
    Transform* p =
        MakeObject(std::string(team) + "Spawn" + std::to_string(i + 1), root, at[i])->transform();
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

void BuildBattleground(const Layout& layout) {
  BuildGround(layout);
  MakeObject("EpisodeDataSpawner")->AddComponent<EpisodeDataSpawner>();
  auto* ui = MakeObject("GP_UIManager")->AddComponent<GP_UIManagerScript>();
  auto* session = MakeObject("GameManager")->AddComponent<GameManagerScript>();
  GameObject* player = BuildPlayer(session, layout.teamA.front());

  GameObject* matchObject = MakeObject("TDMManager");
  auto* spawns = matchObject->AddComponent<TDMGamePlayHnadlerScript>();
  auto* match = matchObject->AddComponent<DTMManagerScript>();
  auto* clock = matchObject->AddComponent<TDMTimeHandlerScript>();
  spawns->teamAPlayerPos = SpawnPoints("TeamA", layout.teamA, 0.0f);
  spawns->teamBPlayerPos = SpawnPoints("TeamB", layout.teamB, 180.0f);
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
  BuildBattleground(Yard());
}

void BuildBattlegroundB(Scene&) {
  BuildBattleground(Depot());
}

void BuildBattlegroundC(Scene&) {
  BuildBattleground(Courts());
}

}  // namespace content
