#include "game/ai/FCompanionRespawnScript.h"

using namespace engine;

void FCompanionRespawnScript::DeclareOperations(OperationBuilder<FCompanionRespawnScript>& ops) {
  ops.Add("ShowRewardedVideo", &FCompanionRespawnScript::ShowRewardedVideo);
}

void FCompanionRespawnScript::ShowRewardedVideo() {
  if (Application::internetReachability() == NetworkReachability::NotReachable) {
    Log::Info("soldier: no connection; the companion respawn is not offered");
    return;
  }
  // Only a marker: the rewarded-video flow reads it when the video completes.
  PlayerPrefs::SetInt("SpawnFCompanion", 1);
}
