#include "game/frontend/MMTutorial.h"

#include "game/profile/PrefsKeys.h"

using namespace engine;

void MMTutorial::Awake() {
  // Once the tutorial is over the marker has nothing to carry.
  if (PlayerPrefs::GetInt(prefs_keys::MMTutorial) != 0) return;
  if (Instance && Instance.get() != this) {
    Destroy(gameObject());
    return;
  }
  Instance = this;
  DontDestroyOnLoad(gameObject());
}
