#pragma once
// The real player template on a floor with its weapon roster, the UI controller (a firearm
// only runs while one exists) and, for the tests that want them, the session and a dummy.
#include "content/Builders.h"
#include "content/prefabs/PlayerPrefab.h"
#include "content/prefabs/PracticeTargets.h"
#include "content/prefabs/Weapons.h"
#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "game/frontend/SoundManagerScript.h"
#include "game/player/playercontroller.h"
#include "game/session/GP_UIManagerScript.h"
#include "game/session/GameManagerScript.h"
#include "game/weapons/PracticeTarget.h"
#include "game/weapons/genericShooter.h"
#include "game/weapons/raycastfire.h"
#include "game/weapons/weaponselector.h"
#include "tests/support/EngineTest.h"

namespace weapontest {

using namespace engine;

class WeaponsFixture : public enginetest::EngineTest {
 protected:
  void Spawn() {
    GameObject* floor = GameObject::Create("Floor");
    floor->transform()->SetPosition({0, -0.5f, 0});
    floor->AddComponent<BoxCollider>()->size = {100, 1, 100};
    ui = GameObject::Create("GP_UIManager")->AddComponent<GP_UIManagerScript>();
    player = Instantiate(content::PlayerPrefab(), {0, 0, 0}, Quat::identity);
    pc = player->GetComponent<playercontroller>();
    inventory = player->GetComponent<weaponselector>();
    shot = player->GetComponentInChildren<raycastfire>();
  }
  genericShooter* Gun(int id) const {
    GameObject* w = inventory->WeaponAt(id);
    return w ? w->GetComponent<genericShooter>() : nullptr;
  }
  // Frames until the weapon is drawn, its ready clip has ended and the refill that drawing
  // starts has finished (it locks switching while it runs).
  void WaitUntilDrawn(int id) {
    for (int i = 0; i < 300; ++i) {
      StepFrames(1);
      GameObject* w = inventory->WeaponAt(id);
      genericShooter* g = Gun(id);
      if (w && w->activeInHierarchy() && g->started() && !g->myanimation->isPlaying() &&
          inventory->canswitch)
        return;
    }
    ADD_FAILURE() << "weapon " << id << " was never drawn";
  }
  GameManagerScript* AddSession() {
    return GameObject::Create("GameManager")->AddComponent<GameManagerScript>();
  }
  // A sound manager whose reloading line can be heard on `voice`.
  SoundManagerScript* AddSound() {
    GameObject* go = GameObject::Create("SoundManager");
    auto* sound = go->AddComponent<SoundManagerScript>();
    voice = go->AddComponent<AudioSource>();
    voice->playOnAwake = false;
    sound->soundSource = voice;
    sound->atReloading = {AudioClip::Create("reloading_vo", 1.0f)};
    return sound;
  }
  // A dummy whose body centre is `distance` m straight ahead of the shot's origin.
  PracticeTarget* TargetAhead(float distance, int layer = content::kLayerEnemies) {
    const Vector3 eye = shot->transform()->position();
    GameObject* t = content::MakePracticeTarget("Dummy", {eye.x, eye.y - 0.8f, eye.z + distance});
    for (Transform* part : t->transform()->children())
      part->gameObject()->layer = layer;
    return t->GetComponent<PracticeTarget>();
  }

  GP_UIManagerScript* ui = nullptr;
  GameObject* player = nullptr;
  playercontroller* pc = nullptr;
  weaponselector* inventory = nullptr;
  raycastfire* shot = nullptr;
  AudioSource* voice = nullptr;
};

}  // namespace weapontest
