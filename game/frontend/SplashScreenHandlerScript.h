#pragma once
// The boot screen: display policy, the launch count, waiting for the services, the privacy
// notice on first launch, then the main menu.
#include <string>

#include "engine/Engine.h"
#include "game/mediation/CustomAdsScript.h"

class SplashScreenHandlerScript : public engine::Behaviour {
  ENGINE_COMPONENT(SplashScreenHandlerScript, engine::Behaviour)

 public:
  engine::Ref<engine::GameObject> PrivacyPanel;
  // Where the privacy-policy button leads (a setting of the scene).
  std::string privacyPolicyUrl = links::kPrivacyPolicy;
  static constexpr const char* kMenuScene = "_MainMenu";

  static void DeclareOperations(engine::OperationBuilder<SplashScreenHandlerScript>& ops) {
    ops.Add("AcceptPrivacyPanel", &SplashScreenHandlerScript::AcceptPrivacyPanel);
    ops.Add("OpenPrivacylink", &SplashScreenHandlerScript::OpenPrivacylink);
  }

  void Start() override;
  void AcceptPrivacyPanel();
  void OpenPrivacylink();

 private:
  engine::Routine Boot();
};
