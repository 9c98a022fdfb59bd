// The session's enemy templates in the real gameplay scene follow the selected mission: the
// later the mission, the harder the soldiers' rounds hit.
#include "content/prefabs/Enemies.h"
#include "game/profile/MMDataPersistenceHolderScript.h"
#include "game/session/GameManagerScript.h"
#include "platform/tactical_ai/Soldier.h"
#include "tests/support/GameTest.h"

using namespace engine;

namespace {

class EnemyTemplatesTest : public gametest::GameTest {};

TEST_F(EnemyTemplatesTest, LaterMissionsSendSoldiersWhoseRoundsHitHarder) {
  LoadScene(content::kMainMenuScene);
  struct Case {
    int mission;
    float scale;
  };
  float firstMission = 0.0f;
  // Mission 0 must stay first, because its damage is the base the later cases are measured
  // against. The expected scales fit 1 + 0.04 per mission: 25 gives 2.0 and 49 gives 2.96. Mission
  // 60 expects 2.96 too, so the growth stops by 49.
  for (Case c : {Case{0, 1.0f}, Case{25, 2.0f}, Case{49, 2.96f}, Case{60, 2.96f}}) {
    SCOPED_TRACE(c.mission);
    EXPECT_FLOAT_EQ(content::MissionDamageScale(c.mission), c.scale);
    // The mission is set before the gameplay scene loads, so the session taken after the load, and
    // its templates, belong to this case.
    MMDataPersistenceHolderScript::Instance->selectedMission = c.mission;
    LoadScene(content::kGameplayScenes[0]);
    GameManagerScript* session = GameManagerScript::Instance.get();
    ASSERT_NE(session, nullptr);
    GameObject* soldier =
        Instantiate(session->GetEnemyWithID(content::kEnemyAssault), {0, 0.5f, 0}, Quat::identity);
    const float damage = soldier->GetComponent<tactical_ai::Soldier>()->bulletDamage;
    if (c.mission == 0) firstMission = damage;
    EXPECT_FLOAT_EQ(damage, firstMission * c.scale);
  }
}

}  // namespace
