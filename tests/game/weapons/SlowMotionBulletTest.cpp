// The last enemy's bullet on its own: the pace of its flight, the 1000 it brings whatever the
// weapon, and what it puts back (time, the far clip, the controls) when it arrives, when its
// target goes on the way and when the controls' owner has gone first.
#include <vector>

#include "content/prefabs/WeaponVariants.h"
#include "engine/render/Camera.h"
#include "game/ai/SoldierHitBox.h"
#include "game/session/GP_UIManagerScript.h"
#include "game/session/GameManagerScript.h"
#include "game/weapons/slowmobullet.h"
#include "platform/tactical_ai/Health.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

class SlowMotionBulletTest : public enginetest::EngineTest {
 protected:
  void SetUp() override {
    session = GameObject::Create("GameManager")->AddComponent<GameManagerScript>();
    session->PlayerFpsCam = GameObject::Create("FPSCam")->AddComponent<Camera>();
    session->PlayerFpsCam->farClipPlane = 100.0f;
    ui = GameObject::Create("GP_UIManager")->AddComponent<GP_UIManagerScript>();
    control = GameObject::Create("FireButton");
    ui->controllerUI = {control};
    GameObject* soldier = GameObject::Create("Soldier");
    soldier->transform()->SetPosition({0, 1, kDistance});
    health = soldier->AddComponent<tactical_ai::Health>();
    health->health = 5000.0f;
    GameObject* box = GameObject::Create("Spine");
    box->transform()->SetParent(soldier->transform(), false);
    box->AddComponent<SoldierHitBox>();
    hitBox = box->transform();
    StepFrames(1);
  }
  slowmobullet* Launch() {
    GameObject* go = Instantiate(content::SlowMotionBulletPrefab(), {0, 1, 0}, Quat::identity);
    auto* b = go->GetComponent<slowmobullet>();
    b->target = hitBox;
    bullet = b;
    return b;
  }
  // Frames while the bullet flies (at most two real minutes), noting each new time scale.
  std::vector<float> Follow() {
    std::vector<float> paces{Time::timeScale()};
    for (int i = 0; i < 60 * 120 && bullet; ++i) {
      StepFrames(1);
      if (Time::timeScale() != paces.back()) paces.push_back(Time::timeScale());
    }
    return paces;
  }
  float FarClip() const { return session->PlayerFpsCam->farClipPlane; }

  static constexpr float kDistance = 20.0f;
  GameManagerScript* session = nullptr;
  GP_UIManagerScript* ui = nullptr;
  GameObject* control = nullptr;
  tactical_ai::Health* health = nullptr;
  Transform* hitBox = nullptr;
  Ref<slowmobullet> bullet;
};

TEST_F(SlowMotionBulletTest, TheFlightCrawlsThenBringsExactlyAThousandAndPutsEverythingBack) {
  Launch();
  EXPECT_TRUE(slowmobullet::lstbult);
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.001f);
  EXPECT_FALSE(control->activeSelf());
  EXPECT_FLOAT_EQ(FarClip(), 5.0f);
  // Two real seconds at a crawl, then the flight's own pace until the approach.
  AdvanceRealSeconds(1.9f);
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.001f);
  AdvanceRealSeconds(0.2f);
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.025f);
  EXPECT_FLOAT_EQ(health->health, 5000.0f);

  const std::vector<float> paces = Follow();
  ASSERT_FALSE(bullet) << "the bullet never arrived";
  EXPECT_EQ(paces, (std::vector<float>{0.025f, 0.001f, 0.01f, 1.0f}));
  EXPECT_FLOAT_EQ(health->health, 4000.0f);
  EXPECT_FALSE(slowmobullet::lstbult);
  EXPECT_TRUE(control->activeSelf());
  EXPECT_FLOAT_EQ(FarClip(), 100.0f);
}

TEST_F(SlowMotionBulletTest, ATargetGoneOnTheWayEndsTheSequenceWithoutDamage) {
  Launch();
  AdvanceRealSeconds(3.0f);
  ASSERT_TRUE(bullet);
  Object::Destroy(hitBox->gameObject());
  StepFrames(2);
  EXPECT_FALSE(bullet);
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
  EXPECT_FALSE(slowmobullet::lstbult);
  EXPECT_FLOAT_EQ(health->health, 5000.0f);
  EXPECT_TRUE(control->activeSelf());
  EXPECT_FLOAT_EQ(FarClip(), 100.0f);
}

TEST_F(SlowMotionBulletTest, TheFarClipComesBackEvenWithTheControlsOwnerGone) {
  Launch();
  AdvanceRealSeconds(1.0f);
  Object::Destroy(ui->gameObject());
  StepFrames(1);
  Follow();
  ASSERT_FALSE(bullet);
  EXPECT_FLOAT_EQ(FarClip(), 100.0f);
  EXPECT_FLOAT_EQ(health->health, 4000.0f);
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
}

}  // namespace
