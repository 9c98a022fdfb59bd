#pragma once
// A floor and the real player template, without a mission around it: the session, the UI
// controller and the menu holder are added only by the tests that need them.
#include "content/prefabs/PlayerPrefab.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "game/player/camerarotate.h"
#include "game/player/playercontroller.h"
#include "game/player/playerrotate.h"
#include "game/session/GP_UIManagerScript.h"
#include "tests/support/EngineTest.h"

namespace playertest {

using namespace engine;

class PlayerFixture : public enginetest::EngineTest {
 protected:
  // A wide floor with its top at y = 0, and the player with its feet at `feet`.
  void Spawn(Vector3 feet = {0, 0, 0}) {
    Box("Floor", {0, -0.5f, 0}, {100, 1, 100});
    GameObject* go = Instantiate(content::PlayerPrefab(), feet, Quat::identity);
    pc = go->GetComponent<playercontroller>();
    cc = go->GetComponent<CharacterController>();
    body = go->GetComponent<playerrotate>();
    camera = go->transform()->Find("PlayerHead/FPSCamera");
    look = camera->GetComponent<camerarotate>();
  }
  void SpawnGrounded() {
    Spawn();
    StepFrames(5);
    ASSERT_TRUE(cc->isGrounded);
  }
  BoxCollider* Box(const std::string& name, Vector3 center, Vector3 size) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(center);
    auto* box = go->AddComponent<BoxCollider>();
    box->size = size;
    return box;
  }
  GP_UIManagerScript* AddUi() {
    return GameObject::Create("GP_UIManager")->AddComponent<GP_UIManagerScript>();
  }
  Vector3 Feet() const { return pc->transform()->position(); }

  playercontroller* pc = nullptr;
  CharacterController* cc = nullptr;
  playerrotate* body = nullptr;
  Transform* camera = nullptr;
  camerarotate* look = nullptr;
};

}  // namespace playertest
