/*
 * Keeps the score of a team match and brings the fallen back. Start fills the rosters and spawn
 * points that later calls look up. Kill reports arrive through the TeamMatchPartner interface, and
 * CountKill updates the side's score and, from the limit on, schedules the result screen. The
 * player's respawn runs through Invoke, a bot's through a coroutine that creates it anew from its
 * template. A bot's ID serves both as its roster ID and as its template index, so the name lists
 * and template lists must keep the same order.
 */
#include "game/tdm/DTMManagerScript.h"

#include "engine/anim/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ai/SoldierHealth.h"
#include "game/ai/TDM_EnemyController.h"
#include "game/mediation/CustomAdsScript.h"
#include "game/player/PlayerCompanionHandlerScript.h"
#include "game/player/playercontroller.h"
#include "game/profile/MMDataPersistenceHolderScript.h"
#include "game/profile/PrefsKeys.h"
#include "game/session/GP_UIManagerScript.h"
#include "game/session/GameManagerScript.h"
#include "game/tdm/TDMGamePlayHnadlerScript.h"
#include "game/weapons/raycastfire.h"

using namespace engine;

namespace {
void SetShown(const Ref<GameObject>& go, bool on) {
  if (GameObject* g = go.get()) g->SetActive(on);
}
}  // namespace

void DTMManagerScript::DeclareOperations(OperationBuilder<DTMManagerScript>& ops) {
  ops.Add("EnableResultScreen", &DTMManagerScript::EnableResultScreen);
  ops.Add("RePosMainPlayer", &DTMManagerScript::RePosMainPlayer);
  ops.Add("ToSetWinningSideLogo", &DTMManagerScript::ToSetWinningSideLogo);
  ops.Add("RespawnPlayer", &DTMManagerScript::RespawnPlayer);
  ops.Add("SpawnTeamACompanion", &DTMManagerScript::SpawnTeamACompanion);
  ops.Add("SpawnTeamBCompanion", &DTMManagerScript::SpawnTeamBCompanion);
}

void DTMManagerScript::Awake() {
  Instance = this;
  // The soldiers' death reports reach the match through its registration.
  kill_partners::Register<TeamMatchPartner>(this);
  // The player's shots carry the player's roster index; companions never have it.
  if (GameObject* player = OwnPlayer.get())
    if (auto* shot = player->GetComponentInChildren<raycastfire>(true))
      shot->playerID = tdm::kPlayerRosterIndex;
}

void DTMManagerScript::Start() {
  PlayerPrefs::SetInt(prefs_keys::isTDMT, 1);
  msh = MMDataPersistenceHolderScript::Instance;
  Time::SetTimeScale(1.0f);
  teamAplayersData.clear();
  teamBplayersData.clear();
  if (MMDataPersistenceHolderScript* h = msh.get()) {
    // The list position becomes the playerID, so Find by ID and TeamPlayerName by index reach the
    // same entry.
    for (std::size_t i = 0; i < h->TeamBlueNames.size(); ++i)
      teamAplayersData.emplace_back(static_cast<int>(i), h->TeamBlueNames[i]);
    for (std::size_t i = 0; i < h->TeamRedNames.size(); ++i)
      teamBplayersData.emplace_back(static_cast<int>(i), h->TeamRedNames[i]);
  } else {
    Log::Warning("tdm: no menu selection holder; the rosters stay empty");
  }
  if (TDMGamePlayHnadlerScript* spawns = spawnHandler.get()) {
    teamAPos = spawns->teamAPlayerPos;
    teamBPos = spawns->teamBPlayerPos;
  } else {
    Log::Error("tdm: no spawn handler; nobody can be respawned");
  }
  for (auto& go : objToDisable)
    SetShown(go, false);
  for (auto& go : objToEnable)
    SetShown(go, true);
  ResetPlayerHealth();
  StartCoroutine(StatusRoutine());
}

void DTMManagerScript::OnDisable() {
  // The match is going with its scene: bodies removed now must not ask for respawns.
  closing_ = true;
}

void DTMManagerScript::ResetPlayerHealth() {
  GameObject* player = OwnPlayer.get();
  auto* pc = player ? player->GetComponent<playercontroller>() : nullptr;
  if (!pc) {
    Log::Error("tdm: no player controller on the match's player");
    return;
  }
  // Maximum and current health are set together, since this serves both the match start and the
  // player's respawns.
  pc->maxhitpoints = playerHealth;
  pc->hitpoints = playerHealth;
  pc->playerHealthDiveder = healthDivider;
}

Routine DTMManagerScript::StatusRoutine() {
  // The integer range excludes its upper bound, as RandomPoint also relies on, so a pause lasts 3
  // or 4 seconds.
  auto pause = [] { return WaitForSeconds{static_cast<float>(Random::Range(3, 5))}; };
  co_await pause();
  // Runs for as long as the coroutine lives, alternating the goal text with the current standing.
  // The score is read after the pause, so the standing is up to date when it appears.
  for (;;) {
    if (Text* t = statusTag.get()) {
      t->text = "50 KILLS TO WIN!";
      t->color = Color::white;
    }
    co_await pause();
    if (Text* t = statusTag.get()) {
      if (TeamAKills < TeamBKills) {
        t->text = "LOSING";
        t->color = kLosingColor;
        ToSetWinningSideLogo(1);
      } else if (TeamAKills > TeamBKills) {
        t->text = "WINNING";
        t->color = kWinningColor;
        ToSetWinningSideLogo(0);
      } else {
        t->text = "DRAW";
        t->color = kDrawColor;
      }
    }
    co_await pause();
  }
}

void DTMManagerScript::ToSetWinningSideLogo(int team) {
  // Everything is hidden first, so a team outside the list leaves no logo showing.
  for (auto& logo : teamLogos)
    SetShown(logo, false);
  if (team >= 0 && team < static_cast<int>(teamLogos.size()))
    SetShown(teamLogos[static_cast<std::size_t>(team)], true);
}

// Returns a pointer into the roster's own storage, valid only until the vector is next refilled,
// so callers use it at once and don't keep it. An unknown ID gives null, which the counters below
// ignore.
PlayerInfo* DTMManagerScript::Find(std::vector<PlayerInfo>& roster, int id) {
  for (PlayerInfo& p : roster)
    if (p.playerID == id) return &p;
  return nullptr;
}

void DTMManagerScript::IncreamntInTeamAKillsCounter(int id) {
  if (PlayerInfo* p = Find(teamAplayersData, id)) ++p->playerKills;
}

void DTMManagerScript::IncreamntInTeamBKillsCounter(int id) {
  if (PlayerInfo* p = Find(teamBplayersData, id)) ++p->playerKills;
}

void DTMManagerScript::IncreamntInTeamADeathsCounter(int id) {
  if (PlayerInfo* p = Find(teamAplayersData, id)) ++p->playerDeaths;
}

void DTMManagerScript::IncreamntInTeamBDeathsCounter(int id) {
  if (PlayerInfo* p = Find(teamBplayersData, id)) ++p->playerDeaths;
}

bool DTMManagerScript::TeamPlayerName(int team, int index, std::string& name) const {
  // Any team other than 0 reads team B's roster. On a bad index the function returns false and
  // leaves name untouched.
  const std::vector<PlayerInfo>& roster = team == 0 ? teamAplayersData : teamBplayersData;
  if (index < 0 || index >= static_cast<int>(roster.size())) return false;
  name = roster[static_cast<std::size_t>(index)].playerName;
  return true;
}

// The kills parameter refers to TeamAKills or TeamBKills itself, so the increment changes the
// match score. The label and the bar may be null.
void DTMManagerScript::CountKill(int& kills, Text* label, Image* bar) {
  ++kills;
  if (label) label->text = std::to_string(kills);
  // Every kill at or past the limit asks again; the screen that shows is decided then.
  if (kills >= tdm::kKillLimit) Invoke("EnableResultScreen", tdm::kResultScreenDelay);
  // The casts matter: integer division would hold the bar at 0 until the limit is reached.
  if (bar) bar->fillAmount = static_cast<float>(kills) / static_cast<float>(tdm::kKillLimit);
}

void DTMManagerScript::DoIncrementInTeamAKills() {
  CountKill(TeamAKills, teamAT.get(), teamAResultBar.get());
}

void DTMManagerScript::DoIncrementInTeamBKills() {
  CountKill(TeamBKills, teamBT.get(), teamBResultBar.get());
}

void DTMManagerScript::EnableResultScreen() {
  if (auto* ads = CustomAdsScript::Instance.get())
    ads->ShowBanner(BannerType::NONE, BannerPosition::BottomCenter, true);
  // The scores are compared when the screen opens, not when the limit was hit, so kills made
  // during the delay still count toward the result.
  if (TeamAKills < TeamBKills) {
    SetShown(defeatTAG, true);
  } else {
    // A draw shares the victory object, so its text and color are changed before it is shown.
    if (TeamAKills == TeamBKills)
      if (Text* t = victoryTag.get()) {
        t->text = "DRAW";
        t->color = kDrawColor;
      }
    SetShown(victoryTAG, true);
  }
  if (Canvas* c = mainCanvas.get()) c->enabled = true;
}

void DTMManagerScript::RespawnPlayer() {
  // The player's death scores for team B, so it can be the kill that reaches the limit.
  DoIncrementInTeamBKills();
  Invoke("RePosMainPlayer", tdm::kPlayerRespawnDelay);
}

Transform* DTMManagerScript::RandomPoint(const std::vector<Ref<Transform>>& points) const {
  // An empty list has no valid index to draw, so it gives null, which the callers check for.
  if (points.empty()) return nullptr;
  return points[static_cast<std::size_t>(Random::Range(0, static_cast<int>(points.size())))].get();
}

void DTMManagerScript::RePosMainPlayer() {
  GameObject* player = OwnPlayer.get();
  auto* pc = player ? player->GetComponent<playercontroller>() : nullptr;
  if (pc)
    if (GameObject* body = pc->deadBody.get()) Destroy(body);
  if (Animator* overlay = damageScreen.get()) overlay->SetTrigger("isIdle");
  SetShown(invincibleObj, true);
  ResetPlayerHealth();
  if (auto* ui = GP_UIManagerScript::instance.get()) ui->ToSetTDMPlayerUI(true);
  GameManagerScript* session = GameManagerScript::Instance.get();
  Transform* point = RandomPoint(teamAPos);
  if (!session || !point) {
    Log::Error("tdm: no session or no team A spawn point; the player stays down");
    return;
  }
  // The player is moved before the controller is switched on, so control resumes at the spawn
  // point and not where the player fell.
  session->ResetPlayerFPSPosition(point);
  session->ToSetFpsController(true);
}

void DTMManagerScript::SpawnTeamACompanion(int id) {
  if (closing_) return;
  // The death is recorded before Respawn looks for a template, so it counts even for a bot that
  // does not come back.
  IncreamntInTeamADeathsCounter(id);
  Respawn(companionMembers, teamAPos, id, "A");
}

void DTMManagerScript::SpawnTeamBCompanion(int id) {
  if (closing_) return;
  IncreamntInTeamBDeathsCounter(id);
  Respawn(TDMEnemies, teamBPos, id, "B");
}

void DTMManagerScript::Respawn(const std::vector<Prefab>& templates,
                               const std::vector<Ref<Transform>>& points, int id,
                               const char* team) {
  if (id < 0 || id >= static_cast<int>(templates.size()) ||
      !templates[static_cast<std::size_t>(id)]) {
    Log::Warning("tdm: no team ", team, " template for ", id, "; it does not come back");
    return;
  }
  // The spawn point is picked now, but its position and rotation are read only after the wait.
  StartCoroutine(BotRespawn(templates[static_cast<std::size_t>(id)], RandomPoint(points), id));
}

float DTMManagerScript::HealthStep(int matchesPlayed) {
  // Only the exact counts raise the step: 3 gives 20 and 5 gives 30, while 4, 6 or 10 give the
  // default 10.
  switch (matchesPlayed) {
    case 3:
      return 20.0f;
    case 5:
      return 30.0f;
    case 7:
      return 40.0f;
    case 9:
      return 50.0f;
    default:
      return 10.0f;
  }
}

Routine DTMManagerScript::BotRespawn(Prefab prefab, Transform* point, int id) {
  ++pendingRespawns_;
  // Held as a Ref across the wait, so a point destroyed in the meantime can be detected below; the
  // raw pointer could not tell.
  const Ref<Transform> at(point);
  co_await WaitForSeconds{tdm::kBotRespawnDelay};
  // Lowered ahead of the early exits, so a bot that fails to spawn does not stay counted as
  // pending.
  --pendingRespawns_;
  if (!at) {
    Log::Error("tdm: no spawn point for bot ", id, "; it does not come back");
    co_return;
  }
  GameObject* bot = Instantiate(prefab, at->position(), at->rotation());
  if (!bot) co_return;
  if (auto* marker = bot->GetComponent<TDM_EnemyController>()) {
    // The bonus is applied first and raised afterwards, and it is shared by all bots with this
    // controller. Starting from 10 with a step of 20, the first respawn gets 10 extra health, the
    // second 30 and the third 50.
    if (auto* health = bot->GetComponent<SoldierHealth>()) health->health += healthIncrementAmount;
    marker->companionID = id;
    healthIncrementAmount += HealthStep(PlayerPrefs::GetInt(prefs_keys::isTDMPlayed));
  }
  if (auto* companion = bot->GetComponent<PlayerCompanionHandlerScript>()) {
    companion->companionID = id;
    // The name is looked up by ID in team A's roster; without an entry the companion gets its ID
    // but no name from here.
    if (PlayerInfo* p = Find(teamAplayersData, id)) companion->ToSetCompanionName(p->playerName);
  }
}
