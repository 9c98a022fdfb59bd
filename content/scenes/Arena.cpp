// The bot arena: a walled yard with two bases and cover between them, where two groups of the
// game's own bots fight each other (some start unarmed beside weapon pickups).
#include <string>
#include <vector>

#include "content/Builders.h"
#include "content/Content.h"
#include "content/levels/LevelFile.h"
#include "content/prefabs/DrovaneBots.h"
#include "content/prefabs/PlayerPrefab.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "game/GameConstants.h"
#include "game/ai/BotPlayerBridge.h"
#include "game/ai/drovane/TargetID.h"
#include "game/player/camerarotate.h"
#include "game/player/playercontroller.h"
#include "game/player/playerrotate.h"
#include "game/session/EpisodeDataSpawner.h"
#include "game/session/GP_UIManagerScript.h"
#include "game/session/GameManagerScript.h"

using namespace engine;

namespace content {
namespace {

// The round as the player plays it: the bots still standing on the HUD, and the arena cleared
// when the last of them is down.
class ArenaRound : public Behaviour {
  ENGINE_COMPONENT(ArenaRound, Behaviour)

 public:
  std::vector<Ref<BotPlayerHits>> bots;
  Ref<Text> botsLeft, kills;
  bool cleared = false;

  void Update() override {
    int standing = 0, byPlayer = 0;
    for (const Ref<BotPlayerHits>& b : bots) {
      // A bot is gone 0.1 s after its death: gone counts as down.
      const BotPlayerHits* bot = b.get();
      standing += bot && !bot->dead();
      byPlayer += bot && bot->killedByPlayer;
    }
    // The kills stay counted after their bots have gone.
    playerKills_ = std::max(playerKills_, byPlayer);
    if (standing != shownStanding_ || playerKills_ != shownKills_) {
      shownStanding_ = standing;
      shownKills_ = playerKills_;
      if (Text* t = botsLeft.get())
        t->text = "BOTS " + std::to_string(standing) + "/" + std::to_string(bots.size());
      if (Text* t = kills.get()) t->text = "KILLS " + std::to_string(playerKills_);
    }
    if (cleared || standing > 0) return;
    cleared = true;
    if (auto* ui = GP_UIManagerScript::instance.get())
      ui->TriggerScreen(GP_UIManagerScript::kCompleteScreen, 2.0f);
  }

 private:
  int playerKills_ = 0, shownStanding_ = -1, shownKills_ = -1;
};

// What the bots aim at and shoot on the player: a body a little wider than the player's own
// capsule, so their rounds meet it first, on the player's layer, which the player's own shots
// and movement leave out.
void MakePlayerBotTarget(GameObject* player) {
  GameObject* box = MakeObject("BotHitBox", player->transform());
  box->tag = "HitBox";
  box->layer = game::kLayerPlayer;
  auto* body = box->AddComponent<CapsuleCollider>();
  if (auto* cc = player->GetComponent<CharacterController>()) {
    body->radius = cc->radius + 0.05f;
    body->height = cc->height + 0.1f;
    body->center = cc->center;
  }
  auto* id = box->AddComponent<DrovaneAI::TargetID>();
  id->GroupID = 0;  // a side of its own: both groups fight the player
  id->EnemyID = 0;
  // The first choice of any bot that sees the player; the bots' goals stay with each other.
  id->TargetPriority = 1000;
  box->AddComponent<PlayerBotTarget>();
}

// The player, the session and the in-game screens (pause, cleared, failed) of the arena.
ArenaRound* BuildPlayerSide(const Vector3& start) {
  MakeObject("EpisodeDataSpawner")->AddComponent<EpisodeDataSpawner>();
  auto* ui = MakeObject("GP_UIManager")->AddComponent<GP_UIManagerScript>();
  auto* session = MakeObject("GameManager")->AddComponent<GameManagerScript>();
  GameObject* player = InstantiatePlayerFor(session, start);
  MakePlayerBotTarget(player);
  ui->_playercontroller = player->GetComponent<playercontroller>();
  ui->rotCameraX = player->GetComponent<playerrotate>();
  ui->rotCameraY = player->GetComponentInChildren<camerarotate>(true);

  Canvas* canvas = MakeCanvas("InGameUI", 5);
  Transform* root = canvas->transform();
  Ref<GP_UIManagerScript> u(ui);
  GameObject* hud = MakeScreen("HUD", root, true);
  ui->HideScreenThingsForPanels.push_back(hud->GetComponent<CanvasGroup>());
  auto* round = hud->AddComponent<ArenaRound>();
  round->botsLeft = MakeText("BotsLeft", hud->transform(), "", 34);
  round->kills = MakeText("Kills", hud->transform(), "", 34);
  MakeButton("Pause", hud->transform(), "II", [u] {
    if (u) u->TriggerScreen(GP_UIManagerScript::kPauseScreen, 0.0f);
  });
  auto screen = [&](const char* name, const char* title, bool resume) {
    GameObject* go = MakeScreen(name, root, false);
    Transform* t = go->transform();
    MakeText("Title", t, title, 56);
    if (resume)
      MakeButton("Resume", t, "RESUME", [u] {
        if (u) u->BtnOnResumeClick();
      });
    MakeButton("Restart", t, resume ? "RESTART" : "AGAIN", [u] {
      if (u) u->btnOnRestartClick();
    });
    MakeButton("Menu", t, "MENU", [u] {
      if (u) u->btnOnMMClick();
    });
    ui->Screens.push_back(go);
  };
  screen("PauseScreen", "PAUSED", true);
  screen("MissionComplete", "ARENA CLEARED", false);
  screen("MissionFailed", "MISSION FAILED", false);
  return round;
}

}  // namespace

void BuildArena(Scene&) {
  const LevelData* arena = GameLevel("arena");
  if (!arena) return;  // refused, and said why: an empty scene rather than half of one
  // Three lanes between the bases: blocks that stop sight lines, crates to fight around.
  Transform* level = MakeObject("Level")->transform();
  BuildSolids(arena->solids, level);

  // The battle alone is watched from above; the player sees it through the player's eyes.
  ArenaRound* round = arenaOptions.player ? BuildPlayerSide(arena->At("PlayerStart")) : nullptr;
  if (!round) {
    GameObject* overview = MakeObject("ArenaCamera", nullptr, arena->At("ArenaCamera"));
    overview->tag = "MainCamera";
    overview->transform()->SetRotation(Quat::Euler(52, 0, 0));
    overview->AddComponent<Camera>();
  }
  BuildLights(arena->lights, nullptr);

  MakeBotManager();
  // A patrol route per base, for scenes that set their bots patrolling.
  Transform* routes[2];
  for (int g = 0; g < 2; ++g) {
    const std::string route = g == 0 ? "PatrolWest" : "PatrolEast";
    routes[g] = MakeObject(route, level)->transform();
    for (int p = 1; p <= 3; ++p)
      MakeObject("Point" + std::to_string(p), routes[g], arena->At(route + std::to_string(p)));
  }
  Transform* bots = MakeObject("Bots")->transform();
  const int perGroup = std::max(1, arenaOptions.bots / 2);
  int id = 1;
  // Which group's first bot is everyone's first goal: the other group then goes for it.
  const int hunted = Random::Range(0, 2);
  for (int g = 0; g < 2; ++g) {
    const float side = g == 0 ? -1.0f : 1.0f;
    const Vector3 base = arena->At(g == 0 ? "WestBase" : "EastBase");
    for (int i = 0; i < perGroup; ++i) {
      // A column of bots at each base; every fourth one starts unarmed beside a pickup.
      const int row = i % 8, column = i / 8;
      // A little jitter, so that every seed plays a battle of its own.
      const Vector3 at{base.x - side * 2.0f * column + Random::Range(-0.8f, 0.8f), base.y,
                       base.z + 4.0f * row + Random::Range(-0.8f, 0.8f)};
      BotSpec spec;
      spec.name = std::string(g == 0 ? "West" : "East") + "Bot" + std::to_string(i + 1);
      spec.group = g + 1;
      spec.id = id++;
      // Goals go to the lowest priority of all: the two groups' bots take turns, so each
      // group follows its first bot while the other group goes for it.
      spec.priority = 2 * i + (g == hunted ? 0 : 1);
      spec.armed = i % 4 != 3;
      spec.position = at;
      spec.yaw = g == 0 ? 90.0f : -90.0f;
      spec.patrolRoute = routes[g];
      GameObject* bot = MakeBot(spec, bots);
      if (round) round->bots.emplace_back(bot->AddComponent<BotPlayerHits>());
      if (!spec.armed) MakeWeaponPickup("Pickup_" + spec.name, at + Vector3(-side * 3, 0, 0));
    }
  }
}

}  // namespace content
