/*
 * Implements small scene components that share no state with one another and reach the ad package
 * through the Instance references of SDKManager and CustomAdsScript. Those are looked up at each
 * use and tested for null, so a scene without the package still runs. Callbacks given to the
 * engine or the package hold a Ref and check it before use, because the component may be destroyed
 * before they run.
 */
#include "game/mediation/ConnectivityHelpers.h"

#include <cstdio>

#include "engine/ui/Text.h"
#include "game/mediation/Print.h"
#include "game/mediation/SDKManager.h"
#include "game/profile/PrefsKeys.h"

using namespace engine;

namespace {
bool Offline() {
  return Application::internetReachability() == NetworkReachability::NotReachable;
}
}  // namespace

void InternetChecker::Start() {
  // Switches the watcher off until something sets this flag again, and Update does nothing
  // meanwhile.
  if (SDKManager* sdk = SDKManager::Instance.get()) sdk->StartCheckingInternetConnection = false;
  LastCheckedTime = Time::time();
  DialogueIsOpened = false;
}

void InternetChecker::Update() {
  SDKManager* sdk = SDKManager::Instance.get();
  if (!sdk || !sdk->StartCheckingInternetConnection || !sdk->InternetDialogue || !Offline()) return;
  // Started at 3 s with the wait of 10 s, an offline device gets its first check at 13 s. A
  // LastCheckedTime of 0 skips the wait.
  if (LastCheckedTime != 0.0f && Time::time() - LastCheckedTime < TimeCheckAterTime) return;
  Check();
  LastCheckedTime = Time::time();
}

void InternetChecker::Check() {
  // One dialog at a time: the flag stays set until the OK button is handled.
  if (!Offline() || DialogueIsOpened) return;
  SDKManager* sdk = SDKManager::Instance.get();
  if (!sdk) return;
  Ref<InternetChecker> self(this);
  sdk->ShowDialog([self] {
    if (InternetChecker* c = self.get()) c->OnInternetOkButtonClicked();
  });
  DialogueIsOpened = true;
  ++dialogsShown;
}

void InternetChecker::OnInternetOkButtonClicked() {
  if (SDKManager* sdk = SDKManager::Instance.get()) sdk->OpenInternetSettings();
  DialogueIsOpened = false;
}

void LowMemoryScript::Start() {
  Ref<LowMemoryScript> self(this);
  listener_ = Application::AddLowMemoryListener([self] {
    if (LowMemoryScript* s = self.get()) s->OptimizeOnLowMemory();
  });
}

void LowMemoryScript::OnDestroy() {
  // Ids from 0 up are registered listeners. Resetting to -1 keeps a second call from removing the
  // id again.
  if (listener_ >= 0) Application::RemoveLowMemoryListener(listener_);
  listener_ = -1;
}

void LowMemoryScript::OptimizeOnLowMemory() {
  // Everything here is owned by objects, so there is nothing unreferenced to release: the
  // reaction is the notice in the log.
  ++optimizations;
  Print::Message({"SDK Initialization", "Optimizing Game On Low Memory"});
}

void GameLinks::Awake() {
  // The first live object keeps the role; later ones leave it alone.
  if (!Instance) Instance = this;
}

void RateUSHandler::OnBtnRateUsClick() {
  // Stored before the link opens, so the game counts as rated even when there is no façade to open
  // it.
  PlayerPrefs::SetInt(prefs_keys::GameIsRated, 1);
  if (CustomAdsScript* ads = CustomAdsScript::Instance.get()) ads->OpenLink_RateUs();
}

void GameStatsScript::Start() {
  lastInterval = Time::realtimeSinceStartup();
  frames = 0.0f;
}

std::string GameStatsScript::text() const {
  auto* t = dynamic_cast<Text*>(gui.get());
  return t ? t->text : "";
}

void GameStatsScript::Update() {
  frames += 1.0f;
  const float now = Time::realtimeSinceStartup();
  // Frames pile up until the interval has passed, so the figures are averages: 120 frames in 2.5 s
  // give 48 FPS and 20.8 ms.
  if (now <= lastInterval + updateInterval) return;
  if (!gui) {
    GameObject* go = GameObject::Create("FPS Display");
    display_ = go;
    gui = go->AddComponent<Text>();
  }
  const float fps = frames / (now - lastInterval);
  const float ms = 1000.0f / std::max(fps, 0.00001f);
  char buf[128];
  std::snprintf(buf, sizeof buf, "CPU:%.1fms\nFPS:%.2f\nUsedMemory:%dmb\nReservedMemory:%dmb\n",
                static_cast<double>(ms), static_cast<double>(fps), 0, 0);
  std::string body = buf;
  // Shows the new figures at once with the previous ping; the reply below rewrites the text when
  // it arrives.
  if (auto* t = dynamic_cast<Text*>(gui.get())) t->text = body + lastPing;
  if (SDKManager* sdk = SDKManager::Instance.get()) {
    Ref<GameStatsScript> self(this);
    sdk->CheckInternetPing("Ping", [self, body](bool, std::int64_t pingMs) {
      GameStatsScript* s = self.get();
      if (!s) return;
      s->lastPing = "Ping:" + std::to_string(pingMs);
      if (auto* t = dynamic_cast<Text*>(s->gui.get())) t->text = body + s->lastPing;
    });
  }
  frames = 0.0f;
  lastInterval = now;
}

void GameStatsScript::OnDisable() {
  if (GameObject* go = display_.get()) Object::Destroy(go);
  // With gui cleared, Update builds a new display if the component is enabled again.
  gui = {};
}
