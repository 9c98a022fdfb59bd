// The blast component: enemies in the radius are hurt once per collider and nothing else is,
// rigid bodies are thrown, the sound is never the same twice running, and it cleans up.
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/player/playercontroller.h"
#include "game/session/GameManagerScript.h"
#include "game/session/explosionForce.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

// Sets off explosionForce in a bare engine scene and reads back what reached the objects around
// it. The blast has no link to DamageProbe, so what the probe records has come in through the
// operation names it registers. Thing builds the targets and Blast the explosion; nothing is
// judged until frames have been stepped, except in the sound test, which calls Explode itself.
class DamageProbe : public Behaviour {
  ENGINE_COMPONENT(DamageProbe, Behaviour)

 public:
  float taken = 0.0f;
  int hitBy = -1;
  static void DeclareOperations(OperationBuilder<DamageProbe>& ops) {
    ops.Add("Damage", &DamageProbe::Damage);
    ops.Add("SetHitBy", &DamageProbe::SetHitBy);
  }
  // Adds up instead of overwriting, so a second hit on the same collider would show as 300 rather
  // than 150.
  void Damage(float d) { taken += d; }
  void SetHitBy(int id) { hitBy = id; }
};

class ExplosionTest : public enginetest::EngineTest {
 protected:
  // The probe goes on friend and enemy alike, so a reading of 0 means that no damage was sent, not
  // that nobody was there to receive it.
  GameObject* Thing(const char* name, Vector3 at, int layer, bool body) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(at);
    go->layer = layer;
    go->AddComponent<BoxCollider>()->size = {0.5f, 0.5f, 0.5f};
    if (body) go->AddComponent<Rigidbody>()->mass = 1.0f;
    go->AddComponent<DamageProbe>();
    return go;
  }
  explosionForce* Blast(Vector3 at, int attacker = -1) {
    GameObject* go = GameObject::Create("Explosion");
    go->transform()->SetPosition(at);
    auto* e = go->AddComponent<explosionForce>();
    e->attackerID = attacker;
    return e;
  }
};

TEST_F(ExplosionTest, HurtsEnemiesOnlyAndThrowsBodies) {
  GameObject* enemy = Thing("Enemy", {2, 0, 0}, explosionForce::kEnemyLayer, false);
  GameObject* friendBody = Thing("Crate", {0, 0, 2}, 0, true);
  // Same layer as the near enemy, so distance alone (9 against 2) has to spare it.
  GameObject* farEnemy = Thing("FarEnemy", {9, 0, 0}, explosionForce::kEnemyLayer, false);
  // The player stands beside the blast and is not hurt by it.
  GameObject* player = GameObject::Create("Player");
  player->tag = "Player";
  player->AddComponent<BoxCollider>()->size = {0.8f, 2, 0.8f};
  auto* pc = player->AddComponent<playercontroller>();
  player->transform()->SetPosition({-1, 0, 0});
  StepFrames(1);
  // Read after a frame has run, so that whatever the controller sets up in its first frame is
  // already part of the baseline.
  const float hp = pc->hitpoints;

  // Attacker 0 differs from the probe's initial -1, so the hitBy check below shows that the id was
  // delivered.
  explosionForce* e = Blast({0, 0, 0}, 0);
  StepFrames(1);
  EXPECT_FLOAT_EQ(enemy->GetComponent<DamageProbe>()->taken, 150.0f);
  EXPECT_EQ(enemy->GetComponent<DamageProbe>()->hitBy, 0);
  EXPECT_FLOAT_EQ(friendBody->GetComponent<DamageProbe>()->taken, 0.0f);
  EXPECT_FLOAT_EQ(farEnemy->GetComponent<DamageProbe>()->taken, 0.0f);
  EXPECT_FLOAT_EQ(pc->hitpoints, hp);
  StepFrames(5);
  // Pushed away from the centre (and lifted).
  const Vector3 v = friendBody->GetComponent<Rigidbody>()->velocity();
  // The crate stands at z = 2 and the blast at the origin, so away from it is positive z.
  EXPECT_GT(v.z, 0.1f);
  EXPECT_GT(v.y, 0.0f);
  // Once only, and gone after its wait.
  const Ref<GameObject> blast(e->gameObject());
  StepFrames(10);
  EXPECT_FLOAT_EQ(enemy->GetComponent<DamageProbe>()->taken, 150.0f);
  AdvanceGameSeconds(5.1f);
  // The Ref turns false once its object is destroyed; e dangles from here on.
  EXPECT_FALSE(blast);
}

TEST_F(ExplosionTest, ABlastNobodyOwnsNamesNoAttacker) {
  GameObject* enemy = Thing("Enemy", {1, 0, 0}, explosionForce::kEnemyLayer, false);
  Blast({0, 0, 0});
  StepFrames(1);
  EXPECT_EQ(enemy->GetComponent<DamageProbe>()->hitBy, -1);
  EXPECT_FLOAT_EQ(enemy->GetComponent<DamageProbe>()->taken, 150.0f);
}

TEST_F(ExplosionTest, TheSoundJustPlayedIsNotDrawnNext) {
  std::vector<AudioClipPtr> clips = {AudioClip::Create("a", 1), AudioClip::Create("b", 1),
                                     AudioClip::Create("c", 1)};
  for (int i = 0; i < 20; ++i) {
    explosionForce* e = Blast({100, 0, 0});
    e->explodeSounds = clips;
    e->myaudio = e->gameObject()->AddComponent<AudioSource>();
    const AudioClipPtr last = clips[0];
    e->Explode();
    EXPECT_NE(e->explodeSounds[0], last);
    EXPECT_GE(e->myaudio->pitch, 0.9f);
    EXPECT_LE(e->myaudio->pitch, 1.0f);
    // The next blast gets the reordered list, so its slot 0 holds the clip just played and the
    // rule is tested from one explosion to the next.
    clips = e->explodeSounds;
  }
}

}  // namespace
