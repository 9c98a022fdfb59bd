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

// Assembles the boot canvas from a title, a start-up bar and a privacy panel, then hands the
// pieces to the scripts that drive them. LoadingScript receives the caption and fill image, and
// the plugins initializer receives the LoadingScript. The splash handler receives the panel, and
// both of the panel's buttons call back into that handler.
void BuildSplash(Scene&) {
  BuildMediationPackage();
  Canvas* canvas = MakeCanvas("SplashCanvas");
  Transform* root = canvas->transform();
  Text* title = MakeText("Title", root, "DROVANE", 96);
  Anchor(title, {0.5f, 0.62f}, {1000, 140});
  title->alignment = TextAnchor::MiddleCenter;
  title->fontStyle = FontStyle::Bold;
  // The start-up bar while the services start; the completion step waits a second for it.
  auto* loading = MakeObject("Loading", root)->AddComponent<LoadingScript>();
  Anchor(loading->gameObject(), {0.5f, 0.2f}, {900, 120});
  Text* caption = MakeText("LoadingText", loading->transform(), "", 28);
  // With centred pivots, the caption spans 76 to 120 of the box's 120 units and the bar below
  // spans 18 to 42, so they don't overlap.
  Anchor(caption, {0.5f, 1.0f}, {900, 44}, {0, -22});
  caption->alignment = TextAnchor::MiddleCenter;
  loading->LoadingText = caption;
  Image* bar = MakeImage("LoadingBar", loading->transform(), Color(0.9f, 0.75f, 0.2f));
  bar->type = ImageType::Filled;
  bar->fillMethod = FillMethod::Horizontal;
  Anchor(bar, {0.5f, 0.0f}, {900, 24}, {0, 30});
  loading->LoadingFillImage = bar;
  // Either link may be null; the bar is then still built, but no initializer is given it.
  if (SDKManager* sdk = SDKManager::Instance.get())
    if (PluginsInitializerScript* plugins = sdk->pluginsInitializerScript.get())
      plugins->loadingScript = loading;
  GameObject* privacy = MakeScreen("PrivacyPanel", root, false);
  Backdrop(privacy);
  MakeText("Notice", privacy->transform(),
           "We use your data to show ads and improve the game. Read our privacy policy.", 30);

  // The handler has its own object outside the panel, so switching the panel off doesn't switch
  // off the handler.
  auto* splash = MakeObject("Splash")->AddComponent<SplashScreenHandlerScript>();
  splash->PrivacyPanel = privacy;
  // The button callbacks capture this Ref and test it, so a click without a live handler does
  // nothing.
  Ref<SplashScreenHandlerScript> handler(splash);
  MakeButton("Accept", privacy->transform(), "ACCEPT", [handler] {
    if (handler) handler->AcceptPrivacyPanel();
  });
  MakeButton("PrivacyPolicy", privacy->transform(), "PRIVACY POLICY", [handler] {
    if (handler) handler->OpenPrivacylink();
  });
}

}  // namespace content
