#pragma once
// The partners a soldier's death reaches besides the session: the team match, its kill feed
// and point counter, the crate spawner, the kill distortion effect, the boss drone's mine and
// the team-A companion marker. Each is an interface its component implements. A scene-wide
// partner registers itself once, in its Awake:
//     kill_partners::Register<KillFeedPartner>(this);
// and the soldiers find it there on every death without searching the scene; a scene without
// one simply skips that step. Partners on a soldier's own objects are found with On<I>.
#include <string>
#include <vector>

#include "engine/Engine.h"

// The team-deathmatch match manager (`DTMManagerScript`).
class TeamMatchPartner {
 public:
  virtual ~TeamMatchPartner() = default;
  virtual void IncreamntInTeamAKillsCounter(int id) = 0;
  virtual void IncreamntInTeamBKillsCounter(int id) = 0;
  virtual void DoIncrementInTeamAKills() = 0;
  virtual void DoIncrementInTeamBKills() = 0;
  virtual void SpawnTeamBCompanion(int id) = 0;
  // The roster name of team 0 (A) or 1 (B) at `index`; false when there is none.
  virtual bool TeamPlayerName(int team, int index, std::string& name) const = 0;
};

// The kill feed (`KillGuiHandler`).
class KillFeedPartner {
 public:
  virtual ~KillFeedPartner() = default;
  virtual void ShowKIllSlide(const std::string& killer, const std::string& victim, int kind) = 0;
};

// The team-deathmatch point counter under "PointAdderHolder" (`TDMKillCalcScipt`).
class DamagePointPartner {
 public:
  virtual ~DamagePointPartner() = default;
  virtual void InCreaseDamagepoint() = 0;
};

// The supply-crate spawner (`CrateSpawner`).
class CrateSpawnerPartner {
 public:
  virtual ~CrateSpawnerPartner() = default;
  virtual void SetCratePosition(engine::Vector3 position) = 0;
};

// The screen distortion played on a player's kill (`distortion_effect`).
class DistortionEffectPartner {
 public:
  virtual ~DistortionEffectPartner() = default;
  virtual bool IsPlaying() const = 0;
  virtual void PlayAt(engine::Vector3 position) = 0;
};

// A mine that takes damage (`LandMineHandler`); the boss's drone carries one.
class LandMinePartner {
 public:
  virtual ~LandMinePartner() = default;
  virtual void DoDamage(float amount) = 0;
};

// The player-companion component of a team-A bot (`PlayerCompanionHandlerScript`).
class TeamACompanionPartner {
 public:
  virtual ~TeamACompanionPartner() = default;
  virtual int CompanionID() const = 0;
};

namespace kill_partners {

namespace detail {
template <class I>
struct Registered {
  engine::Ref<engine::Behaviour> owner;
  I* partner;
};
template <class I>
std::vector<Registered<I>>& Slots() {
  static std::vector<Registered<I>> slots;
  return slots;
}
}  // namespace detail

// Makes `self` the scene's partner of kind I while it lives; a destroyed one drops out by itself.
template <class I, class T>
void Register(T* self) {
  auto& slots = detail::Slots<I>();
  std::erase_if(slots, [](const detail::Registered<I>& r) { return !r.owner; });
  slots.push_back({engine::Ref<engine::Behaviour>(self), static_cast<I*>(self)});
}

// The first registered partner of kind I whose object is active now.
template <class I>
I* Find() {
  for (const auto& r : detail::Slots<I>())
    if (engine::Behaviour* b = r.owner.get(); b && b->gameObject()->activeInHierarchy())
      return r.partner;
  return nullptr;
}

// The component of `go` that implements I.
template <class I>
I* On(const engine::GameObject* go) {
  if (!go) return nullptr;
  for (engine::Behaviour* b : go->GetComponents<engine::Behaviour>())
    if (I* i = dynamic_cast<I*>(b)) return i;
  return nullptr;
}

}  // namespace kill_partners
