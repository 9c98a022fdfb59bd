/*
 * Sets up a team match from the name lists in the data holder. Start takes the head counts from
 * them, switches the listed scene objects, places the player and then launches SpawnTeams, which
 * brings in the others over time. The lists therefore have to be filled before Start runs; with no
 * holder both counts are 0 and nobody but the player is placed.
 */
#include "game/tdm/TDMGamePlayHnadlerScript.h"

#include "game/player/PlayerCompanionHandlerScript.h"
#include "game/profile/MMDataPersistenceHolderScript.h"
#include "game/session/GameManagerScript.h"

using namespace engine;

namespace {
// Null for an empty list. Draws are independent, so two fighters can get the same point.
Transform* RandomOf(const std::vector<Ref<Transform>>& points) {
  if (points.empty()) return nullptr;
  return points[static_cast<std::size_t>(Random::Range(0, static_cast<int>(points.size())))].get();
}
}  // namespace

void TDMGamePlayHnadlerScript::Start() {
  // Start, not Awake: placing the player switches it off and on, which waits for the whole
  // scene to have woken.
  MMDataPersistenceHolderScript* holder = MMDataPersistenceHolderScript::Instance.get();
  companionTeamA = holder ? static_cast<int>(holder->TeamBlueNames.size()) : 0;
  teamBBots = holder ? static_cast<int>(holder->TeamRedNames.size()) : 0;
  for (auto& go : objDisableOnStart)
    if (go) go->SetActive(false);
  for (auto& go : objEnableOnStart)
    if (go) go->SetActive(true);
  GameManagerScript* session = GameManagerScript::Instance.get();
  Transform* point = RandomOf(teamAPlayerPos);
  if (session && point) {
    session->ResetPlayerFPSPosition(point);
    if (GameObject* player = session->player.get())
      player->transform()->SetRotation(point->rotation());
  } else {
    Log::Error("tdm: no session or no team A spawn point for the player");
  }
  StartCoroutine(SpawnTeams());
}

GameObject* TDMGamePlayHnadlerScript::SpawnAt(const Prefab& prefab,
                                              const std::vector<Ref<Transform>>& points) {
  Transform* point = RandomOf(points);
  if (!prefab || !point) return nullptr;
  return Instantiate(prefab, point->position(), point->rotation());
}

Routine TDMGamePlayHnadlerScript::SpawnTeams() {
  // Five names a side give four companions at 3.0 to 4.05 s and five bots at 4.4 to 5.8 s.
  co_await WaitForSeconds{kFirstSpawnDelay};
  // The player is the remaining blue name.
  for (int i = 0; i < companionTeamA - 1; ++i) {
    // A team longer than its prefab list gets an empty prefab here; SpawnAt then returns null and
    // the slot only costs its interval.
    const Prefab slot = i < static_cast<int>(playerCompanion.size())
                            ? playerCompanion[static_cast<std::size_t>(i)]
                            : Prefab{};
    if (GameObject* bot = SpawnAt(slot, teamAPlayerPos))
      if (auto* companion = bot->GetComponent<PlayerCompanionHandlerScript>()) {
        auto* holder = MMDataPersistenceHolderScript::Instance.get();
        // The name is picked by the companion's own companionID, not by spawn order, and an id
        // outside the list sets no name.
        const int id = companion->companionID;
        if (holder && id >= 0 && id < static_cast<int>(holder->TeamBlueNames.size()))
          companion->ToSetCompanionName(holder->TeamBlueNames[static_cast<std::size_t>(id)]);
      }
    co_await WaitForSeconds{kSpawnInterval};
  }
  for (int i = 0; i < teamBBots; ++i) {
    const Prefab slot = i < static_cast<int>(teamBCompanion.size())
                            ? teamBCompanion[static_cast<std::size_t>(i)]
                            : Prefab{};
    SpawnAt(slot, teamBPlayerPos);
    co_await WaitForSeconds{kSpawnInterval};
  }
}
