#pragma once
// Starts the remote-config client (dependency check, defaults, a fetch that always goes to the
// server, activation) and answers every remote lookup of the package.
#include <string>

#include "engine/Engine.h"
#include "game/mediation/MediationSeams.h"

class FirebaseManager : public engine::Behaviour {
  ENGINE_COMPONENT(FirebaseManager, engine::Behaviour)

 public:
  bool app = false;  // the dependency check succeeded

  void ConfigFireBase();
  // The value of the key; before any default is registered the package's own defaults are,
  // so a lookup never sees the client's empty value for one of the package's keys.
  static RemoteValue GetKey(const std::string& key);
  void SendFirebaseConsentDetail(bool granted);

 private:
  void OnDependencies(bool available, const std::string& status);
  void OnFetched(const remote_config::FetchTask& task);
  void OnValuesReady();
};
