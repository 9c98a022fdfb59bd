#include "platform/tactical_ai/Awareness.h"

#include <algorithm>

using namespace engine;

namespace tactical_ai {
namespace {

// Raw pointers are safe here: every entry leaves in OnDisable, which the engine runs before an
// object goes (teardown included).
std::vector<ShotListener*>& Listeners() {
  static std::vector<ShotListener*> list;
  return list;
}

std::vector<GameObject*>& Targets() {
  static std::vector<GameObject*> list;
  return list;
}

}  // namespace

void ShotListener::Report(const Vector3& origin, float loudness) {
  // By index: a listener may stop listening while it reacts.
  auto& list = Listeners();
  for (std::size_t i = 0; i < list.size(); ++i)
    list[i]->HearShot(origin, loudness);
}

int ShotListener::liveCount() {
  return static_cast<int>(Listeners().size());
}

void ShotListener::StartListening() {
  auto& list = Listeners();
  if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void ShotListener::StopListening() {
  std::erase(Listeners(), this);
}

void SightTarget::OnEnable() {
  Add(gameObject());
}

void SightTarget::OnDisable() {
  Remove(gameObject());
}

const std::vector<GameObject*>& SightTarget::All() {
  return Targets();
}

void SightTarget::Add(GameObject* go) {
  auto& list = Targets();
  if (std::find(list.begin(), list.end(), go) == list.end()) list.push_back(go);
}

void SightTarget::Remove(GameObject* go) {
  std::erase(Targets(), go);
}

}  // namespace tactical_ai
