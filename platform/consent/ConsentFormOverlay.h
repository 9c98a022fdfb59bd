#pragma once
// The consent form as the tool draws it over the game: a panel shown while the form is open,
// whose buttons give the player's answer (read in LateUpdate; clicks arrive next frame).
#include "engine/Engine.h"
#include "platform/consent/Consent.h"

class ConsentFormOverlay : public engine::Behaviour {
  ENGINE_COMPONENT(ConsentFormOverlay, engine::Behaviour)

 public:
  engine::Ref<engine::GameObject> panel;
  void LateUpdate() override;
  void Answer(consent::Choice choice) { consent::ConsentInformation::Get().Choose(choice); }
};
