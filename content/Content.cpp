#include "content/Content.h"

#include "content/scenes/StoryLevels.h"
#include "engine/nav/NavigationService.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/GameConstants.h"
#include "game/frontend/MainMenuHandler.h"
#include "game/mediation/MediationSeams.h"
#include "platform/analytics/EventLog.h"
#include "platform/android_services/AndroidServices.h"
#include "platform/consent/Consent.h"
#include "platform/consent/DevicePreferences.h"
#include "platform/mobile_ads/MobileAds.h"
#include "platform/remote_config/RemoteConfig.h"

namespace content {

void RegisterContent(engine::Runtime& runtime) {
  runtime.RegisterScene(kBootScene, BuildSplash);
  runtime.RegisterScene(kMainMenuScene, BuildMainMenu);
  runtime.RegisterScene(kControllerScene, BuildController);
  runtime.RegisterScene(kGameplayScenes[0], BuildEnv1);
  runtime.RegisterScene(kBattlegroundScenes[0], BuildBattlegroundA);
  runtime.RegisterScene(kBattlegroundScenes[1], BuildBattlegroundB);
  runtime.RegisterScene(kBattlegroundScenes[2], BuildBattlegroundC);
  runtime.RegisterScene(kGameplayScenes[1], BuildEnv2);
  runtime.RegisterScene(MainMenuHandler::kWeaponSelectionScene, BuildWeaponSelection);
  runtime.RegisterScene(MainMenuHandler::kWarhouseEnvironmentScene, BuildWarhouseEnvironment);
  runtime.RegisterScene(kArenaScene, BuildArena);
  // The game intro, and the episode scenes it leads to (the compound under each episode's name).
  runtime.RegisterScene(kGameIntroScene, BuildGameIntro);
  for (int e = 1; e <= 4; ++e)
    runtime.RegisterScene("Episode_" + std::to_string(e), BuildEnv1);
  // Levels bake their navigation mesh as they load: the service must be there before the
  // first gameplay scene arrives.
  runtime.Service<engine::NavigationService>();
  engine::PhysicsWorld& physics = runtime.Service<engine::PhysicsWorld>();
  for (const int layer : game::kQueryOnlyLayers)
    for (int other = 0; other < 32; ++other)
      physics.IgnoreLayerCollision(layer, other, true);
  // The ad package's services, before any scene reaches for them.
  runtime.Service<mobile_ads::MobileAds>();
  runtime.Service<android_services::AndroidServices>();
  runtime.Service<remote_config::RemoteConfig>();
  runtime.Service<consent::DevicePreferences>();
  runtime.Service<consent::ConsentInformation>();
  runtime.Service<analytics::EventLog>();
  runtime.Service<MediationEvents>();
}

}  // namespace content
