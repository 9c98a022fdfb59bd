/*
 * Plays a battle between bots at whatever speed the machine allows and reports how it went.
 * RunArena sets the scene options, steps the runtime frame by frame and after each step reads the
 * bots' counters into a Tally apiece, noting a death once and crediting the killer. The loop ends
 * when group 1 or group 2 has nobody standing, or when the game time runs out. The tallies, the
 * kill times and two clocks, simulated and wall, then feed one report, as JSON or as a table.
 */
#include "apps/drovane/Arena.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "content/Content.h"
#include "engine/Engine.h"
#include "game/ai/drovane/BaseEnemy.h"
#include "game/ai/drovane/GunManager.h"
#include "game/ai/drovane/HealthManager.h"
#include "game/ai/drovane/TargetID.h"

namespace drovane {
namespace {

struct Tally {
  std::string name;
  int group = 0;
  engine::Ref<DrovaneAI::BaseEnemy> bot;
  engine::Ref<DrovaneAI::HealthManager> health;
  engine::Ref<DrovaneAI::GunManager> gun;
  int kills = 0, deaths = 0, shots = 0, hits = 0;
  // Set in the first frame the bot is found dead, so the frames after it do not count the same
  // death again.
  bool counted = false;
};

// Nearest rank, without interpolation: p runs from 0 to 1 over the sorted indices, and 0.5 rounds
// to the closest. Four values at p = 0.5 give 0.5 * 3 + 0.5 = 2, the third smallest; five at p =
// 0.9 give 4.1, so index 4, the largest. The vector comes by value, so sorting leaves the caller's
// order alone. No values give 0.
float Percentile(std::vector<float> v, float p) {
  if (v.empty()) return 0.0f;
  std::sort(v.begin(), v.end());
  const auto i = static_cast<std::size_t>(p * static_cast<float>(v.size() - 1) + 0.5f);
  return v[std::min(i, v.size() - 1)];
}

}  // namespace

int RunArena(const ArenaRequest& request) {
  using namespace engine;
  // A request for 0 or 1 bots is raised to 2. These options are shared state that the scene is
  // built from, so they are set before it loads.
  content::arenaOptions.bots = std::max(2, request.bots);
  content::arenaOptions.player = false;
  RuntimeOptions options;
  options.seed = request.seed;
  Runtime rt(options);
  content::RegisterContent(rt);
  SceneManager::LoadScene(content::kArenaScene);
  rt.Step();

  std::vector<Tally> bots;
  for (DrovaneAI::BaseEnemy* b : Object::FindObjectsOfType<DrovaneAI::BaseEnemy>()) {
    Tally t;
    t.name = b->gameObject()->name;
    auto* id = b->GetComponent<DrovaneAI::TargetID>();
    // A bot without a TargetID lands in group 0, which has a row in the report but no say in who
    // wins.
    t.group = id ? id->GroupID : 0;
    t.bot = b;
    t.health = b->GetComponent<DrovaneAI::HealthManager>();
    t.gun = b->GetComponent<DrovaneAI::GunManager>();
    bots.push_back(std::move(t));
  }
  std::vector<float> timeToKill;
  const auto wallStart = std::chrono::steady_clock::now();
  int alive[3] = {0, 0, 0};
  long frames = 0;
  // Frames times the bots standing in them: what a frame costs a bot, whoever has fallen.
  long botFrames = 0;
  while (rt.time().time < request.maxSeconds) {
    rt.Step();
    ++frames;
    alive[1] = alive[2] = 0;
    for (Tally& t : bots) {
      // Copied, not added: the gun and the bot keep running totals. Once a reference is empty, the
      // last figure read stays.
      if (t.gun) t.shots = t.gun->shotsFired;
      if (t.bot) t.hits = t.bot->hitsLanded;
      DrovaneAI::HealthManager* h = t.health.get();
      // A bot whose health component is gone counts as dead too, but with no kill time and no
      // killer to credit.
      const bool dead = !h || h->dead;
      if (dead && !t.counted) {
        t.counted = true;
        t.deaths = 1;
        // A negative firstHitTime gives no start to measure from, so timeToKill can hold fewer
        // entries than there were deaths.
        if (h && h->firstHitTime >= 0.0f) timeToKill.push_back(Time::time() - h->firstHitTime);
        DrovaneAI::BaseEnemy* killer = h ? h->killedBy.get() : nullptr;
        for (Tally& k : bots)
          if (killer && k.bot.get() == killer) ++k.kills;
      }
      if (!dead && t.group >= 1 && t.group <= 2) ++alive[t.group];
    }
    botFrames += alive[1] + alive[2];
    if (alive[1] == 0 || alive[2] == 0) break;
  }
  const double wall =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  const double simulated = rt.time().time;
  // 0 when both groups still stand at the time limit, or when neither has anyone left after the
  // same frame.
  const int winner = alive[1] > 0 && alive[2] == 0 ? 1 : alive[2] > 0 && alive[1] == 0 ? 2 : 0;
  int kills = 0;
  // Summed from deaths, not from the bots' own kills, so a death with no known killer still
  // counts.
  for (const Tally& t : bots)
    kills += t.deaths;
  const double minutes = simulated / 60.0;
  // With 3 s of wall time for 120 s simulated, minutes is 2 and this is 1.5; 6 deaths in that time
  // make 3 kills per minute.
  const double wallPerMinute = minutes > 0 ? wall / minutes : 0.0;
  const double killsPerMinute = minutes > 0 ? kills / minutes : 0.0;

  if (request.json) {
    std::printf(
        "{\"bots\": %zu, \"seed\": %u, \"winner\": %d, \"seconds\": %.1f, "
        "\"wall_seconds\": %.3f, \"frames\": %ld, \"ms_per_frame\": %.4f, "
        "\"us_per_bot_frame\": %.3f, "
        "\"wall_per_sim_minute\": %.3f, \"kills_per_minute\": %.2f, \"deaths\": %d, "
        "\"ttk\": {\"min\": %.2f, \"median\": %.2f, \"p90\": %.2f, \"max\": %.2f}, "
        "\"per_bot\": [",
        bots.size(), request.seed, winner, simulated, wall, frames,
        frames > 0 ? 1000.0 * wall / static_cast<double>(frames) : 0.0,
        botFrames > 0 ? 1e6 * wall / static_cast<double>(botFrames) : 0.0, wallPerMinute,
        killsPerMinute, kills, Percentile(timeToKill, 0.0f), Percentile(timeToKill, 0.5f),
        Percentile(timeToKill, 0.9f), Percentile(timeToKill, 1.0f));
    for (std::size_t i = 0; i < bots.size(); ++i) {
      const Tally& t = bots[i];
      std::printf(
          "%s{\"name\": \"%s\", \"group\": %d, \"kills\": %d, \"deaths\": %d, "
          "\"shots\": %d, \"hits\": %d}",
          i ? ", " : "", t.name.c_str(), t.group, t.kills, t.deaths, t.shots, t.hits);
    }
    std::printf("]}\n");
    return 0;
  }
  std::printf("arena: %zu bots, seed %u\n", bots.size(), request.seed);
  std::printf("%-12s %5s %5s %6s %5s %5s\n", "bot", "group", "kills", "deaths", "shots", "hits");
  for (const Tally& t : bots)
    std::printf("%-12s %5d %5d %6d %5d %5d\n", t.name.c_str(), t.group, t.kills, t.deaths, t.shots,
                t.hits);
  std::printf("winner: %s after %.1f s of game time (%ld frames, %.3f s wall, %.3f ms a frame)\n",
              winner ? (winner == 1 ? "group 1 (west)" : "group 2 (east)") : "none (time up)",
              simulated, frames, wall,
              frames > 0 ? 1000.0 * wall / static_cast<double>(frames) : 0.0);
  std::printf("wall time per simulated minute %.3f s, kills per minute %.2f\n", wallPerMinute,
              killsPerMinute);
  std::printf("%.3f us a bot a frame\n",
              botFrames > 0 ? 1e6 * wall / static_cast<double>(botFrames) : 0.0);
  std::printf("time to kill (s): min %.2f, median %.2f, p90 %.2f, max %.2f over %zu kills\n",
              Percentile(timeToKill, 0.0f), Percentile(timeToKill, 0.5f),
              Percentile(timeToKill, 0.9f), Percentile(timeToKill, 1.0f), timeToKill.size());
  return 0;
}

}  // namespace drovane
