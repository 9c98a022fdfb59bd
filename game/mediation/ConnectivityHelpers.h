/*
 * Declares independent components driven by engine callbacks or button clicks. Their public fields
 * double as settings and as counters that can be read from outside, while listener ids and owned
 * objects stay private.
 */
#pragma once
// The package's small helpers of the boot and menu scenes: the no-internet watcher, the
// low-memory reaction, the store and policy links, the rate button and the testing-mode
// statistics overlay.
#include <string>

#include "engine/Engine.h"
#include "game/mediation/CustomAdsScript.h"

class InternetChecker : public engine::Behaviour {
  ENGINE_COMPONENT(InternetChecker, engine::Behaviour)

 public:
  // Seconds between two checks while offline.
  float TimeCheckAterTime = 10.0f;
  // On the Time::time() clock; 0 makes the next check due at once.
  float LastCheckedTime = 0.0f;
  bool DialogueIsOpened = false;
  // Counts dialogs requested, not checks made.
  int dialogsShown = 0;

  void Start() override;
  void Update() override;
  void OnInternetOkButtonClicked();

 private:
  void Check();
};

class LowMemoryScript : public engine::Behaviour {
  ENGINE_COMPONENT(LowMemoryScript, engine::Behaviour)

 public:
  void Start() override;
  void OnDestroy() override;
  void OptimizeOnLowMemory();
  int optimizations = 0;

 private:
  // -1 while no listener is registered.
  int listener_ = -1;
};

class GameLinks : public engine::Behaviour {
  ENGINE_COMPONENT(GameLinks, engine::Behaviour)

 public:
  static inline engine::Ref<GameLinks> Instance;
  std::string RateUs = links::kRateUs;
  std::string MoreGames = links::kMoreGames;
  std::string PrivacyPolicy = links::kPrivacyPolicy;

  void Awake() override;
  void OpenLink_RateUs() { engine::Application::OpenURL(RateUs); }
  void OpenLink_MoreGames() { engine::Application::OpenURL(MoreGames); }
  void OpenLink_PrivacyPolicy() { engine::Application::OpenURL(PrivacyPolicy); }
};

class RateUSHandler : public engine::Behaviour {
  ENGINE_COMPONENT(RateUSHandler, engine::Behaviour)

 public:
  void OnBtnRateUsClick();
};

class GameStatsScript : public engine::Behaviour {
  ENGINE_COMPONENT(GameStatsScript, engine::Behaviour)

 public:
  engine::Ref<engine::Component> gui;  // engine::Text, made on the first update
  float updateInterval = 2.0f;
  float lastInterval = 0.0f;
  // A float so that the division by elapsed seconds needs no cast.
  float frames = 0.0f;
  // Kept between refreshes and empty until the first reply.
  std::string lastPing;

  void Start() override;
  void Update() override;
  void OnDisable() override;
  std::string text() const;

 private:
  // The object that carries gui, held so that OnDisable can destroy it.
  engine::Ref<engine::GameObject> display_;
};
