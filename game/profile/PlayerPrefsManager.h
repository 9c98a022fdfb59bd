#pragma once
// Writes the first-run defaults of the profile store, once per install ("v1.0" guards it).
#include "engine/Engine.h"

class PlayerPrefsManager : public engine::Behaviour {
  ENGINE_COMPONENT(PlayerPrefsManager, engine::Behaviour)

 public:
  // The range of the number in the first player name: [45454, 84646).
  static constexpr int kNameNumberMin = 45454;
  static constexpr int kNameNumberMax = 84646;

  void OnEnable() override;
  static void WriteFirstRunDefaults();
};
