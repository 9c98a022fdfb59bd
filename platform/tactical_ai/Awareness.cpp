#include "platform/tactical_ai/Awareness.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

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

// Counts the joins and leaves of Targets(), so a gathered list knows it is out of date.
std::uint64_t targetsVersion = 0;

struct TaggedList {
  std::vector<std::string> tags;
  long frame = -1;
  std::uint64_t version = 0;
  std::vector<GameObject*> list;
};

// One per set of enemy tags in play (the enemies' and the companions'): a handful, in places
// that never move, so a list being walked stays where it is while another one is gathered.
constexpr std::size_t kTaggedLists = 8;
struct TaggedSlots {
  std::array<TaggedList, kTaggedLists> slots;
  std::size_t used = 0;
};
TaggedSlots& TaggedLists() {
  static TaggedSlots lists;
  return lists;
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

const std::vector<GameObject*>& SightTarget::Tagged(const std::vector<std::string>& tags) {
  TaggedSlots& lists = TaggedLists();
  const auto begin = lists.slots.begin(), end = begin + static_cast<std::ptrdiff_t>(lists.used);
  auto it = std::find_if(begin, end, [&](const TaggedList& l) { return l.tags == tags; });
  if (it == end) {
    // A new set of tags takes the place of the one gathered longest ago.
    if (lists.used < kTaggedLists) {
      ++lists.used;
    } else {
      it = std::min_element(
          begin, end, [](const TaggedList& a, const TaggedList& b) { return a.frame < b.frame; });
    }
    it->tags = tags;
    it->frame = -1;
  }
  const long frame = Time::frameCount();
  if (it->frame != frame || it->version != targetsVersion) {
    it->frame = frame;
    it->version = targetsVersion;
    it->list.clear();
    for (GameObject* go : Targets())
      if (std::find(tags.begin(), tags.end(), go->tag) != tags.end()) it->list.push_back(go);
  }
  return it->list;
}

void SightTarget::Add(GameObject* go) {
  auto& list = Targets();
  if (std::find(list.begin(), list.end(), go) == list.end()) {
    list.push_back(go);
    ++targetsVersion;
  }
}

void SightTarget::Remove(GameObject* go) {
  if (std::erase(Targets(), go) > 0) ++targetsVersion;
}

}  // namespace tactical_ai
