// Squads placed by the level file: the courtyard's first three soldiers come as one squad, and
// the episode waves from the fourth mission on come in squads of three; what one member hears
// sends the whole squad to look there, while a soldier of another squad stays put.
#include <algorithm>

#include "content/prefabs/Enemies.h"
#include "engine/ui/UIAutomation.h"
#include "game/session/EpisodeModeHandler.h"
#include "game/session/GameManagerScript.h"
#include "game/session/SpawnedSquad.h"
#include "platform/tactical_ai/Soldier.h"
#include "tests/support/Combat.h"
#include "tests/support/GameTest.h"

using namespace engine;

namespace {

class SquadScenarioTest : public gametest::GameTest {
 protected:
  static tactical_ai::Soldier* SoldierOf(GameObject* go) {
    return go ? go->GetComponent<tactical_ai::Soldier>() : nullptr;
  }

  // A faint shot right beside one member, heard by it alone: every member goes to look at it.
  // The one that hears is the last not already fighting (a fighter has no ear for shots).
  Vector3 ExpectTheSquadLooksWhereOneHeard(SpawnedSquad* squad) {
    const std::vector<GameObject*> members = squad->Members();
    EXPECT_GE(members.size(), 2u);
    if (members.size() < 2) return {};
    tactical_ai::Soldier* hearer = nullptr;
    for (GameObject* m : members)
      if (SoldierOf(m)->state() != tactical_ai::SoldierState::Engage) hearer = SoldierOf(m);
    EXPECT_TRUE(hearer) << "the whole squad is fighting already";
    if (!hearer) return {};
    const Vector3 origin = hearer->transform()->position() + Vector3(1.0f, 0, 0);
    float nearestOther = Mathf::Infinity;
    for (GameObject* m : members)
      if (m != hearer->gameObject())
        nearestOther = std::min(nearestOther, Vec3::Distance(m->transform()->position(), origin));
    // Heard within 1.5 m, and nobody else of the squad stands that close.
    EXPECT_GT(nearestOther, 1.5f);
    const float loudness = 1.5f / hearer->hearingRange;
    tactical_ai::Soldier::ReportShot(origin, loudness);
    for (GameObject* m : members) {
      tactical_ai::Soldier* s = SoldierOf(m);
      if (s->state() == tactical_ai::SoldierState::Engage) continue;  // already fighting
      EXPECT_EQ(s->state(), tactical_ai::SoldierState::Investigate) << m->name;
      EXPECT_LT(Vec3::Distance(s->investigatePoint(), origin), 0.01f) << m->name;
    }
    return origin;
  }
};

TEST_F(SquadScenarioTest, TheCourtyardSquadFormsAsItSpawnsAndLooksWhereOneOfItHeard) {
  EnterLaidOutMission(0);
  AdvanceGameSeconds(5.5f);  // the squad wakes at 3 s; its shotgunner comes 2 s later
  GameObject* holder = UIAutomation::FindAny("LaidOutMissions/Layout_1_Courtyard/Squad_Courtyard");
  ASSERT_TRUE(holder);
  auto* squad = holder->GetComponent<SpawnedSquad>();
  ASSERT_TRUE(squad);
  ASSERT_TRUE(squad->leader);
  EXPECT_EQ(squad->Members().size(), 3u);
  for (const auto& f : squad->followers)
    EXPECT_EQ(f->leader.get(), squad->leader.get());
  // The first to come leads: the pistol and the patrolling assault soldier wake together.
  EXPECT_EQ(gametest::LivingSoldiers().size(), 3u);
  ExpectTheSquadLooksWhereOneHeard(squad);
}

// A fallen leader hands the squad to the next soldier to come; the living keep following.
TEST_F(SquadScenarioTest, AFallenLeaderHandsTheSquadToTheNextToCome) {
  EnterLaidOutMission(0);
  AdvanceGameSeconds(5.5f);
  auto* squad = UIAutomation::FindAny("LaidOutMissions/Layout_1_Courtyard/Squad_Courtyard")
                    ->GetComponent<SpawnedSquad>();
  ASSERT_EQ(squad->Members().size(), 3u);
  GameObject* fallen = squad->leader->gameObject();
  fallen->transform()->Find("Body/Spine")->gameObject()->SendMessage("Damage", 5000.0f);
  StepFrames(2);
  ASSERT_EQ(SoldierOf(fallen)->state(), tactical_ai::SoldierState::Dead);

  GameObject* fresh =
      Instantiate(content::EnemyPrefab(game::kEnemyPistol), Vector3(-12, 0.5f, 12), Quat::identity);
  ASSERT_TRUE(squad->Join(fresh));
  StepFrames(1);
  GameObject* leader = squad->leader->gameObject();
  EXPECT_EQ(leader, fresh->GetComponentInChildren<tactical_ai::Soldier>(true)->gameObject());
  ASSERT_EQ(squad->followers.size(), 2u);  // the fallen one holds no slot
  for (const auto& f : squad->followers) {
    EXPECT_EQ(f->leader.get(), squad->leader.get());
    EXPECT_NE(f->gameObject(), fallen);
  }
  ExpectTheSquadLooksWhereOneHeard(squad);
}

TEST_F(SquadScenarioTest, EpisodeWavesComeInSquadsFromTheFourthMissionOnly) {
  EnterMission(0);
  AdvanceGameSeconds(6.0f);
  ASSERT_FALSE(gametest::LivingSoldiers().empty());
  EXPECT_TRUE(EpisodeModeHandler::Instance->squads.empty());

  Restart();
  EnterMission(3);
  AdvanceGameSeconds(6.0f);
  const auto living = gametest::LivingSoldiers();
  ASSERT_GE(living.size(), 3u);  // a wave is three at least
  const auto& squads = EpisodeModeHandler::Instance->squads;
  ASSERT_FALSE(squads.empty());
  std::size_t members = 0;
  for (const auto& s : squads) {
    EXPECT_LE(s->Members().size(), 3u);
    members += s->Members().size();
  }
  EXPECT_EQ(members, living.size());  // every soldier of the wave is in one squad
  // The first squad hears it; a soldier of another squad, out of earshot, does not look.
  SpawnedSquad* first = squads.front().get();
  ASSERT_GE(first->Members().size(), 2u);
  const Vector3 origin = ExpectTheSquadLooksWhereOneHeard(first);
  const auto inFirst = first->Members();
  for (tactical_ai::Soldier* s : living) {
    if (std::find(inFirst.begin(), inFirst.end(), s->gameObject()) != inFirst.end()) continue;
    if (Vec3::Distance(s->transform()->position(), origin) <= 1.5f) continue;
    EXPECT_GT(Vec3::Distance(s->investigatePoint(), origin), 0.01f) << s->name();
  }
}

}  // namespace
