/*
 * Prepares the environment when the scene wakes and loads the controller scene from the first
 * Update, unless onStart holds both back.
 */
#include "game/session/EpisodeDataSpawner.h"

using namespace engine;

void EpisodeDataSpawner::Awake() {
  // The first spawner to wake stays the shared instance.
  if (!Instance) Instance = this;
  if (env && !onStart) env->SetActive(true);
  if (onStart)
    for (auto& go : envObj)
      if (go) go->SetActive(false);
}

void EpisodeDataSpawner::Update() {
  if (!StartLoadingController || onStart) return;
  // Cleared first, so the load is requested once.
  StartLoadingController = false;
  if (SceneManager::GetSceneByName(kControllerScene)) return;  // already beside us
  async = SceneManager::LoadSceneAsync(kControllerScene, LoadSceneMode::Additive);
  async->allowSceneActivation = true;
}

void EpisodeDataSpawner::EnvObj() {
  for (auto& go : envObj)
    if (go) go->SetActive(true);
}

void EpisodeDataSpawner::VehiclesOn() {
  if (Vehicles) Vehicles->SetActive(true);
}
