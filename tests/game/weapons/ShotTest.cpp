// The hit-scan shot: damage up the hierarchy, headshots and their window, companions, the
// slow-motion hand-off, effects, and the per-frame auto-fire and crosshair rules.
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Image.h"
#include "game/profile/PrefsKeys.h"
#include "game/weapons/slowmobullet.h"
#include "tests/game/weapons/WeaponsFixture.h"

using namespace engine;
using namespace weapontest;

namespace {

class ShotTest : public WeaponsFixture {
 protected:
  void SetUp() override {
    Spawn();
    // The drawn weapon hands the shot its values every frame: make them the test's.
    genericShooter* gun = Gun(0);
    gun->spreadNormal = gun->spreadAim = gun->inaccuracy = 0.0f;
    gun->damage = 50.0f;
    session = AddSession();
    WaitUntilDrawn(0);
    shot->inaccuracy = 0.0f;
    shot->damage = 50.0f;
  }
  // Aims the shot at the dummy's head (dy > 0) or body.
  void AimAt(PracticeTarget* t, const char* part) {
    Transform* p = t->transform()->Find(part);
    shot->transform()->LookAt(p->position());
  }
  Image* AddCrosshair() {
    Image* img = GameObject::Create("Cross")->AddComponent<Image>();
    ui->crossHairImages.push_back(img);
    return img;
  }
  GameManagerScript* session = nullptr;
};

TEST_F(ShotTest, BodyShotDamagesUpTheHierarchyNamesTheAttackerAndLeavesBlood) {
  PracticeTarget* t = TargetAhead(5.0f);
  shot->playerID = 7;
  AimAt(t, "Body");
  shot->fire();
  EXPECT_EQ(t->hits, 1);
  EXPECT_FLOAT_EQ(t->lastDamage, 50.0f);
  EXPECT_EQ(t->hitBy, 7);
  Transform* body = t->transform()->Find("Body");
  ASSERT_EQ(body->childCount(), 1);
  EXPECT_EQ(body->GetChild(0)->name(), "Impact_blood");
  EXPECT_NE(GameObject::Find("Tracer"), nullptr);
  AdvanceGameSeconds(0.2f);
  EXPECT_EQ(GameObject::Find("Tracer"), nullptr);  // tracers flash and go
}

TEST_F(ShotTest, HeadshotWindowCountsOnePerOneAndAHalfSeconds) {
  PracticeTarget* t = TargetAhead(5.0f);
  struct Shot {
    float at;
    float damage;
    int headshots;
  };
  float now = 0.0f;
  for (const Shot& s : {Shot{0.0f, 1000.0f, 1}, Shot{1.0f, 50.0f, 1}, Shot{1.6f, 1000.0f, 2}}) {
    SCOPED_TRACE(s.at);
    AdvanceGameSeconds(s.at - now);
    now = s.at;
    AimAt(t, "Head");
    shot->damage = 50.0f;
    shot->fire();
    EXPECT_FLOAT_EQ(t->lastDamage, s.damage);
    EXPECT_EQ(PlayerPrefs::GetInt(prefs_keys::PlayerHeadshots), s.headshots);
    EXPECT_FLOAT_EQ(shot->damage, 50.0f);  // the headshot's 1000 was this shot's only
  }
  EXPECT_FLOAT_EQ(shot->force, raycastfire::kHeadshotForce);
  EXPECT_EQ(session->totalHeadshot, 2);
  EXPECT_EQ(t->hitBy, shot->playerID);  // a head names the attacker as a body part does
}

TEST_F(ShotTest, CompanionsTakeNothingAndTheCrosshairShowsTheirColour) {
  PracticeTarget* t = TargetAhead(5.0f, content::kLayerCompanions);
  Image* cross = AddCrosshair();
  AimAt(t, "Body");
  shot->fire();
  EXPECT_EQ(t->hits, 0);
  EXPECT_EQ(t->hitBy, -1);
  EXPECT_EQ(t->transform()->Find("Body")->childCount(), 0);  // no impact either
  EXPECT_EQ(GameObject::Find("Tracer"), nullptr);
  shot->isAutoFire = false;
  shot->Update();
  EXPECT_EQ(cross->color, ui->crosshairColorOnCompanion);
  EXPECT_FALSE(shot->startFire);
}

TEST_F(ShotTest, AutoFireKeepsFiringPastOpenSkyUntilTheRayMeetsSomethingElse) {
  shot->isAutoFire = true;
  PracticeTarget* t = TargetAhead(5.0f);
  auto look = [&](const Vector3& at) {
    shot->transform()->LookAt(at);
    shot->Update();
  };
  look(t->transform()->Find("Body")->position());
  EXPECT_TRUE(shot->startFire);
  look(shot->transform()->position() + Vector3(0, 50, 1));  // the sky
  EXPECT_TRUE(shot->startFire);
  look({5, 0, 10});  // the floor, beside the dummy
  EXPECT_FALSE(shot->startFire);
}

// Eight pellets of one blast start a single bullet: the one in flight carries the kill.
TEST_F(ShotTest, LastEnemyShotGoesToTheSlowMotionBulletWhenThereIsOne) {
  for (bool configured : {true, false}) {
    SCOPED_TRACE(configured);
    PracticeTarget* t = TargetAhead(5.0f);
    session->_LastBullet = true;
    shot->Position = shot->transform();
    shot->projectilecount = 8;
    shot->slomoBullet = configured ? Prefab("SlomoBullet",
                                            [] {
                                              GameObject* go = GameObject::Create("SlomoBullet");
                                              go->AddComponent<slowmobullet>();
                                              return go;
                                            })
                                   : Prefab();
    AimAt(t, "Body");
    shot->fire();
    slowmobullet* bullet = Object::FindObjectOfType<slowmobullet>();
    if (configured) {
      ASSERT_EQ(Object::FindObjectsOfType<slowmobullet>().size(), 1u);
      EXPECT_EQ(bullet->target.get(), t->transform()->Find("Body"));
      EXPECT_EQ(t->hits, 0);  // the bullet brings the damage
      Object::Destroy(bullet->gameObject());
    } else {
      EXPECT_EQ(bullet, nullptr);
      EXPECT_EQ(t->hits, 8);
    }
    Object::Destroy(t->gameObject());
    StepFrames(1);
  }
}

TEST_F(ShotTest, ImpactEffectFollowsTheSurfaceTag) {
  struct Case {
    const char* tag;
    const char* effect;  // "" for none
  };
  const Case cases[] = {
      {"Untagged", "Impact_normal"}, {"concrete", "Impact_concrete"}, {"wood", "Impact_wood"},
      {"metal", "Impact_metal"},     {"glass", "Impact_glass"},       {"water", "Impact_water"},
      {"nodecal", "Impact_nodecal"}, {"flesh", "Impact_blood"},       {"Player", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    GameObject* wall = GameObject::Create("Wall");
    wall->tag = c.tag;
    wall->transform()->SetPosition(shot->transform()->position() + Vector3(0, 0, 4));
    wall->AddComponent<BoxCollider>()->size = {2, 2, 0.2f};
    shot->transform()->SetRotation(Quat::identity);
    shot->fire();
    const Transform* w = wall->transform();
    if (*c.effect) {
      ASSERT_EQ(w->childCount(), 1);
      EXPECT_EQ(w->GetChild(0)->name(), c.effect);
      // Turned from world up to the surface it sits on (the wall faces the shooter).
      EXPECT_NEAR(w->GetChild(0)->up().z, -1.0f, 1e-3f);
    } else {
      EXPECT_EQ(w->childCount(), 0);
    }
    Object::DestroyImmediate(wall);
  }
}

}  // namespace
