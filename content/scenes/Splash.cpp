// The boot scene: a splash title and the first-launch privacy notice.
#include "content/Builders.h"
#include "content/Content.h"
#include "engine/ui/Button.h"
#include "game/frontend/SplashScreenHandlerScript.h"
#include "game/mediation/LoadingScript.h"
#include "game/mediation/PluginsInitializerScript.h"
#include "game/mediation/SDKManager.h"

using namespace engine;

namespace content {

void BuildSplash(Scene&) {
  BuildMediationPackage();
  Canvas* canvas = MakeCanvas("SplashCanvas");
  Transform* root = canvas->transform();
  MakeText("Title", root, "DROVANE", 96);
  // The start-up bar while the services start; the completion step waits a second for it.
  auto* loading = MakeObject("Loading", root)->AddComponent<LoadingScript>();
  loading->LoadingText = MakeText("LoadingText", loading->transform(), "", 28);
  loading->LoadingFillImage = MakeImage("LoadingBar", loading->transform());
  if (SDKManager* sdk = SDKManager::Instance.get())
    if (PluginsInitializerScript* plugins = sdk->pluginsInitializerScript.get())
      plugins->loadingScript = loading;
  GameObject* privacy = MakeScreen("PrivacyPanel", root, false);
  MakeText("Notice", privacy->transform(),
           "We use your data to show ads and improve the game. Read our privacy policy.", 30);

  auto* splash = MakeObject("Splash")->AddComponent<SplashScreenHandlerScript>();
  splash->PrivacyPanel = privacy;
  Ref<SplashScreenHandlerScript> handler(splash);
  MakeButton("Accept", privacy->transform(), "ACCEPT", [handler] {
    if (handler) handler->AcceptPrivacyPanel();
  });
  MakeButton("PrivacyPolicy", privacy->transform(), "PRIVACY POLICY", [handler] {
    if (handler) handler->OpenPrivacylink();
  });
}

}  // namespace content
