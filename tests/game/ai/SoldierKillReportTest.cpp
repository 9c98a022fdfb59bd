// The game's layer on the tactical-AI soldiers in the first mission: health scaled by the
// mission, the death check and its ragdoll, the one report per death, the last enemy's smoke,
// team-deathmatch credit and the companions that never count.
#include <string>
#include <vector>

#include "content/prefabs/Enemies.h"
#include "engine/anim/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Color.h"
#include "engine/ui/Text.h"
#include "game/ai/AIWrapperScript.h"
#include "game/ai/KillReportPartners.h"
#include "game/ai/SoldierBullet.h"
#include "game/ai/SoldierHealth.h"
#include "game/ai/TDM_EnemyController.h"
#include "game/player/playercontroller.h"
#include "game/profile/MMDataPersistenceHolderScript.h"
#include "game/session/EpisodeModeHandler.h"
#include "game/session/GameManagerScript.h"
#include "game/session/KillGuiHandler.h"
#include "platform/tactical_ai/BodyFall.h"
#include "platform/tactical_ai/HitDirectionIndicator.h"
#include "platform/tactical_ai/Soldier.h"
#include "tests/support/GameTest.h"

using namespace engine;

namespace {

// The team match and its kill feed, as the kill report sees them.
class FakeMatch : public Behaviour, public TeamMatchPartner {
  ENGINE_COMPONENT(FakeMatch, Behaviour)

 public:
  // Each call appends its id, so a kill credited twice would read {3, 3} and fail a comparison
  // with {3}.
  std::vector<int> teamAKillers, teamBKillers, respawned;
  int teamAKills = 0, teamBKills = 0;
  // Registering here makes the match reachable as soon as it wakes, so a case has to create it
  // before the shot whose credit it checks.
  void Awake() override { kill_partners::Register<TeamMatchPartner>(this); }
  void IncreamntInTeamAKillsCounter(int id) override { teamAKillers.push_back(id); }
  void IncreamntInTeamBKillsCounter(int id) override { teamBKillers.push_back(id); }
  void DoIncrementInTeamAKills() override { ++teamAKills; }
  void DoIncrementInTeamBKills() override { ++teamBKills; }
  void SpawnTeamBCompanion(int id) override { respawned.push_back(id); }
  bool TeamPlayerName(int team, int index, std::string& name) const override {
    // Indexes 0 to 4 have names; for others the result is false and the name is left as it was.
    // Team 0 with index 3 gives "A3", and any other team gives a "B" name.
    if (index < 0 || index > 4) return false;
    name = std::string(team == 0 ? "A" : "B") + std::to_string(index);
    return true;
  }
};

// The player-companion marker of a team-A bot.
class FakeCompanionMarker : public Behaviour, public TeamACompanionPartner {
  ENGINE_COMPONENT(FakeCompanionMarker, Behaviour)

 public:
  int id = 1;
  int CompanionID() const override { return id; }
};

class SoldierKillReportTest : public gametest::GameTest {
 protected:
  void SetUp() override {
    EnterFirstMission();
    session = GameManagerScript::Instance.get();
    ASSERT_NE(session, nullptr);
    holder = MMDataPersistenceHolderScript::Instance.get();
    ASSERT_NE(holder, nullptr);
    episode = Object::FindObjectOfType<EpisodeModeHandler>();
    ASSERT_NE(episode, nullptr);
    // Only the soldiers a case places: the level's own waves would shoot into the cases.
    session->Enemies.clear();
    // A mission far from its end unless a case says otherwise.
    episode->enemiesInSelectedLevel = session->totalInLevelEnemy = 50;
    // The saved kill count is taken as a baseline, so the cases compare with kills or kills + 1
    // and do not rely on it starting at zero.
    kills = PlayerPrefs::GetInt("PlayerKills");
  }

  // One frame runs before the soldier is handed over, so a case works on one that has already been
  // through a frame. The null check is an EXPECT because a gtest ASSERT cannot be used in a
  // function that returns a value.
  GameObject* Spawn(const Prefab& prefab, Vector3 at = {20, 0, 20}) {
    GameObject* go = Instantiate(prefab, at, Quat::identity);
    EXPECT_NE(go, nullptr);
    StepFrames(1);
    return go;
  }
  // The path is relative to the soldier's own transform. A wrong one fails the test and gives
  // nullptr, which the callers here use without a check of their own.
  static GameObject* Part(GameObject* soldier, const char* path) {
    Transform* t = soldier->transform()->Find(path);
    EXPECT_NE(t, nullptr) << path;
    return t ? t->gameObject() : nullptr;
  }
  // The player's firearm: it names the player on the hit box, then sends the damage up.
  static void PlayerShot(GameObject* soldier, float damage, const char* part = "Body/Spine") {
    GameObject* bone = Part(soldier, part);
    // The shooter has to be named before the damage goes up: a deadly hit is reported inside the
    // damage call itself, which is why the cases can read the kill counters with no frame in
    // between.
    bone->SendMessage("SetHitBy", SoldierHealth::PlayerID());
    bone->SendMessageUpwards("Damage", damage);
  }

  static FakeMatch* MakeMatch() { return GameObject::Create("Match")->AddComponent<FakeMatch>(); }

  GameManagerScript* session = nullptr;
  MMDataPersistenceHolderScript* holder = nullptr;
  EpisodeModeHandler* episode = nullptr;
  int kills = 0;
};

TEST_F(SoldierKillReportTest, MissionEnemiesGetHealthScaledByTheSelectedMission) {
  struct Case {
    int mission;
    float lo, hi;
  };
  // The last two numbers are the lowest and highest health a mission may draw, both included.
  // Mission 3 must stay within 450 to 499.
  for (const Case c : {Case{0, 150, 199}, Case{3, 450, 499}, Case{9, 500, 999}}) {
    holder->selectedMission = c.mission;
    // The limits start the wrong way round so that the first draw replaces both.
    float lo = 1e9f, hi = -1e9f;
    for (int i = 0; i < 300; ++i) {
      const float h = AIWrapperScript::MissionHealth(c.mission);
      lo = std::min(lo, h), hi = std::max(hi, h);
    }
    EXPECT_GE(lo, c.lo) << "mission " << c.mission;
    EXPECT_LE(hi, c.hi) << "mission " << c.mission;
    // A constant would pass both range checks, so the draws must also spread over 80% of the
    // range. For mission 0 that is more than 0.8 * 49 = 39.2 points between the lowest and highest
    // of the 300.
    EXPECT_GT(hi - lo, (c.hi - c.lo) * 0.8f) << "mission " << c.mission << " draws too narrow";

    GameObject* soldier = Spawn(content::EnemyPrefab(content::kEnemyAssault));
    auto* health = soldier->GetComponent<SoldierHealth>();
    auto* wrapper = soldier->GetComponent<AIWrapperScript>();
    EXPECT_GE(health->health, c.lo);
    EXPECT_LE(health->health, c.hi);
    // The bar takes its reference 1.5 s after creation.
    AdvanceGameSeconds(1.6f);
    EXPECT_FLOAT_EQ(wrapper->maxAmount, health->health);
    // Removed at once, so the next mission's soldier does not share the scene with this one.
    Object::DestroyImmediate(soldier);
  }
  // The boss keeps its own health whatever the mission.
  GameObject* boss = Spawn(content::EnemyPrefab(content::kEnemyBoss));
  EXPECT_FLOAT_EQ(boss->GetComponent<SoldierHealth>()->health, 1500.0f);
}

TEST_F(SoldierKillReportTest, DeathByAnimationUnlessTheHitIsHeavyThenRagdoll) {
  struct Case {
    float damage;
    bool ragdoll;
  };
  // Both hits kill; only the heavier one must turn the death into a ragdoll, so the limit lies
  // somewhere between 1500 and 2500.
  for (const Case c : {Case{2500, true}, Case{1500, false}}) {
    GameObject* soldier = Spawn(content::EnemyPrefab(content::kEnemyPistol));
    auto* health = soldier->GetComponent<SoldierHealth>();
    auto* animator = Part(soldier, "Body")->GetComponent<Animator>();
    // Death by animation is asked for here, so a false value after the shot can only come from the
    // heavy hit overriding it.
    health->isAnimDie = true;
    // Standing, the parts ride on the one body their "Body" carries; their own stay off.
    ASSERT_TRUE(health->livingBody);
    EXPECT_EQ(Part(soldier, "Body/Spine")->GetComponent<Collider>()->attachedRigidbody(),
              health->livingBody.get());
    PlayerShot(soldier, c.damage);
    StepFrames(2);
    EXPECT_EQ(health->isAnimDie, !c.ragdoll) << c.damage;
    // The parts' bodies and the living body must swap roles. An animated death leaves the parts
    // kinematic and disabled with the living body on; a ragdoll frees and enables the parts and
    // switches the living body and the animator off, so the two never drive the pose together.
    for (auto& rb : health->rigidbodies) {
      EXPECT_EQ(rb->isKinematic, !c.ragdoll) << c.damage;
      EXPECT_EQ(rb->enabled, c.ragdoll) << c.damage;
    }
    EXPECT_EQ(health->livingBody->enabled, !c.ragdoll) << c.damage;
    EXPECT_EQ(animator->enabled, !c.ragdoll) << c.damage;
    if (!c.ragdoll) {
      const auto state = animator->GetCurrentAnimatorStateInfo(0);
      // Either death animation will do, as the case does not fix which one is played.
      EXPECT_TRUE(state.IsName("Die0") || state.IsName("Die1"));
    }
    // The AI and the health stop; the body moves to layer 0 with its gun, which goes later.
    auto* soldierAI = soldier->GetComponent<tactical_ai::Soldier>();
    EXPECT_EQ(soldierAI->state(), tactical_ai::SoldierState::Dead);
    EXPECT_FALSE(soldierAI->enabled);
    EXPECT_FALSE(health->enabled);
    EXPECT_EQ(Part(soldier, "Body/Spine")->layer, 0);
    EXPECT_FALSE(Part(soldier, "Body/Weapon")->activeSelf());
    Object::DestroyImmediate(soldier);
  }
}

// Headless, as in the window: a killed soldier goes down, whether its death plays an animation or
// throws it as a ragdoll, lies where it fell (head near the ground, on its back away from the
// one it fought), sinks out of sight in the last second and only then is removed.
TEST_F(SoldierKillReportTest, AKilledSoldierFallsAndLiesWhereItFellUntilTheBodyIsRemoved) {
  for (const float damage : {1500.0f, 2500.0f}) {
    GameObject* soldier = Spawn(content::EnemyPrefab(content::kEnemyPistol));
    // The reference turns false once the object is destroyed, which the raw pointer cannot show;
    // the last check depends on it.
    const Ref<GameObject> body = soldier;
    auto* health = soldier->GetComponent<SoldierHealth>();
    health->isAnimDie = true;
    Transform* head = Part(soldier, "Body/Head")->transform();
    const Vector3 feet = soldier->transform()->position();
    // The head has to start high, or the later check that it is below 0.45 would prove nothing
    // about a fall.
    ASSERT_GT(head->position().y - feet.y, 1.5f);
    PlayerShot(soldier, damage);
    AdvanceGameSeconds(2.0f);
    const Vector3 lying = head->position();
    EXPECT_LT(lying.y - feet.y, 0.45f) << damage << ": the head did not come down";
    EXPECT_GT(lying.y - feet.y, 0.0f) << damage << ": the head went into the ground";
    // No enemy in sight: it goes down backwards, its whole length away from its feet.
    const Vector3 away = lying - feet;
    // The dot product measures how far the head lies along the soldier's facing, negative meaning
    // behind the feet. With forward (0, 0, 1) and the head at (0, 0.2, -1.6) from the feet it
    // gives -1.6, which passes; a body crumpled on the spot would give about 0.
    EXPECT_LT(Vec3::Dot(away, soldier->transform()->forward()), -1.0f)
        << damage << ": the body did not fall backwards its length";
    // Two seconds have already passed, so this stops 1.5 s before removal, ahead of the sinking.
    // The next steps reach 0.3 s before removal and then 0.2 s after it. With a delay of 10 s the
    // checks would fall at 8.5, 9.7 and 10.2 s.
    AdvanceGameSeconds(health->bodyRemoveDelay - 3.5f);
    ASSERT_TRUE(body) << damage << ": removed while it should lie";
    EXPECT_NEAR(head->position().y, lying.y, 0.01f) << damage << ": the body did not stay put";
    AdvanceGameSeconds(1.2f);
    EXPECT_LT(head->position().y, lying.y - 0.2f) << damage << ": the body vanished unsunk";
    AdvanceGameSeconds(0.5f);
    EXPECT_FALSE(body) << damage << ": the body was never removed";
  }
}

TEST_F(SoldierKillReportTest, HitsAfterDeathRunTheDeathCheckButCountOnce) {
  GameObject* soldier = Spawn(content::EnemyPrefab(content::kEnemyRifle));
  auto* health = soldier->GetComponent<SoldierHealth>();
  auto* wrapper = soldier->GetComponent<AIWrapperScript>();
  const int before = session->totalKilledEnemies;

  // 120 is under 150, the lowest health mission 0 may draw, so the soldier survives this hit.
  PlayerShot(soldier, 120.0f);  // wounded: the bar shows, nothing is reported
  EXPECT_GT(health->health, 0.0f);
  EXPECT_TRUE(wrapper->HBCanvas->activeSelf());
  EXPECT_EQ(session->totalKilledEnemies, before);
  AdvanceGameSeconds(2.1f);
  EXPECT_FALSE(wrapper->HBCanvas->activeSelf());

  // 500 is more than the highest draw of 199, so this one kills whatever health the soldier was
  // given.
  PlayerShot(soldier, 500.0f);
  EXPECT_TRUE(health->isOnceKill);
  EXPECT_TRUE(health->once);
  EXPECT_EQ(session->totalKilledEnemies, before + 1);
  EXPECT_EQ(PlayerPrefs::GetInt("PlayerKills"), kills + 1);
  EXPECT_TRUE(session->weaponPickUp->activeSelf());
  EXPECT_FALSE(wrapper->HBCanvas->activeSelf());
  EXPECT_FALSE(wrapper->mapMarker->activeSelf());

  // The effects of the kill are undone by hand to tell the two kinds apart: the pickup must stay
  // off, because it belongs to the single report, while the marker must be hidden again by each
  // death check.
  session->weaponPickUp->SetActive(false);
  wrapper->mapMarker->SetActive(true);
  PlayerShot(soldier, 500.0f, "Body/Head");
  PlayerShot(soldier, 500.0f, "Body/LeftLeg");
  EXPECT_EQ(session->totalKilledEnemies, before + 1);
  EXPECT_EQ(PlayerPrefs::GetInt("PlayerKills"), kills + 1);
  EXPECT_FALSE(session->weaponPickUp->activeSelf());
  EXPECT_FALSE(wrapper->mapMarker->activeSelf()) << "later hits hide the marker again";
  // Starting from 150 to 199 with hits counted in full, 620 damage leaves -470 to -421. Going
  // below -900 therefore needs the hits that came after death.
  EXPECT_LT(health->health, -900.0f) << "the dead body still takes the hits";

  // The body stays in place until the package removes it.
  AdvanceGameSeconds(health->bodyRemoveDelay - 1.0f);
  EXPECT_TRUE(Ref<GameObject>(soldier));
  // Taken while the body still exists, since the raw pointer cannot be tested after removal. The
  // steps end 0.5 s past the delay.
  Ref<GameObject> body(soldier);
  AdvanceGameSeconds(1.5f);
  EXPECT_FALSE(body);
}

TEST_F(SoldierKillReportTest, LastEnemyShowsSmokeAndTheSessionCountsItToVictory) {
  GameObject* soldier = Spawn(content::EnemyPrefab(content::kEnemyShotgun));
  auto* wrapper = soldier->GetComponent<AIWrapperScript>();
  // Four of five are already dead, so this kill makes 4 + 1 = 5 and is the last.
  session->totalKilledEnemies = 4;
  // The episode and the session each hold a total, and both are set so that they agree on which
  // enemy is the last.
  episode->enemiesInSelectedLevel = session->totalInLevelEnemy = 5;
  FakeMatch* match = MakeMatch();

  PlayerShot(soldier, 1000.0f);
  int smoking = 0;
  for (auto& s : wrapper->smokeHolder)
    smoking += s->activeSelf() ? 1 : 0;
  // Exactly one of the smoke objects may be on, whichever it is.
  EXPECT_EQ(smoking, 1);
  EXPECT_TRUE(match->teamAKillers.empty()) << "the last enemy skips the team credit";
  EXPECT_EQ(session->totalKilledEnemies, 5);
  EXPECT_EQ(session->enemiesCounter->text, "5/5");
  EXPECT_TRUE(session->enemiesCounter->color == Color(0, 1, 0, 1));
  EXPECT_EQ(PlayerPrefs::GetInt("PlayerKills"), kills + 1);
}

TEST_F(SoldierKillReportTest, CompanionBulletWithItsTeamIdentityCreditsTheKillInTeamDeathmatch) {
  // The mode is chosen before the bot spawns and dies, so its whole life and its report run under
  // team rules.
  holder->selectedMode = game::kModeTeamDeathmatch;
  FakeMatch* match = MakeMatch();
  // The level's own kill feed.
  auto* feed = Object::FindObjectOfType<KillGuiHandler>();
  ASSERT_NE(feed, nullptr);
  GameObject* bot = Spawn(content::EnemyPrefab(content::kEnemyPistol), {10, 0, 10});
  // This id is how the bot is known later: as the victim 2, as "B2" in the feed, and in the
  // respawn request.
  bot->AddComponent<TDM_EnemyController>()->companionID = 2;
  const int before = session->totalKilledEnemies;

  // A companion's round, three metres in front of the bot's chest.
  const Vector3 chest = Part(bot, "Body/Spine")->transform()->position();
  GameObject* round = GameObject::Create("CompanionRound");
  // The round starts 3 m along +Z from the chest and is turned to face -Z, back at it. It has to
  // cover that within the 0.2 s below, so a round slower than about 15 m/s would miss the checks.
  round->transform()->SetPositionAndRotation(chest + Vector3(0, 0, 3),
                                             Quat::LookRotation(Vector3(0, 0, -1)));
  auto* bullet = round->AddComponent<SoldierBullet>();
  bullet->isTDM = true;
  // The shooter's id travels with the round: it becomes hitBy on the bot, then the one entry in
  // teamAKillers, and "A3" in the feed.
  bullet->enemyID = 3;
  bullet->damage = 5000.0f;
  bullet->friendlyTag = "Player";
  AdvanceGameSeconds(0.2f);

  auto* health = bot->GetComponent<SoldierHealth>();
  EXPECT_EQ(health->hitBy, 3);
  EXPECT_EQ(health->killByTeamID, 0);
  EXPECT_EQ(health->killPerson, 2);
  EXPECT_EQ(match->teamAKillers, std::vector<int>{3});
  EXPECT_EQ(match->teamAKills, 1);
  EXPECT_EQ(match->teamBKills, 0);
  EXPECT_TRUE(feed->killHolder[0]->activeSelf());
  EXPECT_EQ(feed->killBy[0]->text, "A3");
  EXPECT_EQ(feed->killPerson[0]->text, "B2");
  EXPECT_EQ(PlayerPrefs::GetInt("PlayerKills"), kills) << "not the player's kill";
  // The session counts this death as an enemy killed although the player's own saved total stays
  // the same.
  EXPECT_EQ(session->totalKilledEnemies, before + 1);

  // The removed bot asks the match for its respawn.
  AdvanceGameSeconds(health->bodyRemoveDelay + 0.5f);
  EXPECT_EQ(match->respawned, std::vector<int>{2});
}

TEST_F(SoldierKillReportTest, CompanionDeathsNeverCountAsEnemyKills) {
  struct Case {
    const char* what;
    bool markerOnly;
  };
  // The first case uses the companion prefab. The second is an ordinary enemy prefab, so only the
  // added marker can keep its death out of the count.
  for (const Case c : {Case{"the player's companion", false}, Case{"a team-A bot", true}}) {
    GameObject* soldier = Spawn(c.markerOnly ? content::EnemyPrefab(content::kEnemyPistol)
                                             : content::CompanionPrefab());
    // Added after the soldier's first frame but before the shot, so the marker must count even on
    // a soldier that started without it.
    if (c.markerOnly) soldier->AddComponent<FakeCompanionMarker>();
    const int before = session->totalKilledEnemies;
    // Switched off first, so a pickup found on after the shot could only come from this death.
    session->weaponPickUp->SetActive(false);
    PlayerShot(soldier, 5000.0f);
    // The death is checked first; without it, unchanged counters might only mean that the soldier
    // survived.
    EXPECT_EQ(soldier->GetComponent<tactical_ai::Soldier>()->state(),
              tactical_ai::SoldierState::Dead)
        << c.what;
    EXPECT_EQ(session->totalKilledEnemies, before) << c.what;
    EXPECT_EQ(PlayerPrefs::GetInt("PlayerKills"), kills) << c.what;
    EXPECT_FALSE(session->weaponPickUp->activeSelf()) << c.what;
    Object::DestroyImmediate(soldier);
  }
}

TEST_F(SoldierKillReportTest, BotBulletsHurtThePlayerAndShowWhereTheyCameFrom) {
  GameObject* playerObj = session->player.get();
  auto* pc = playerObj->GetComponent<playercontroller>();
  // The player carries its own, which the HUD's hit-direction mark reads.
  auto* indicator = playerObj->GetComponent<tactical_ai::HitDirectionIndicator>();
  ASSERT_NE(indicator, nullptr);
  struct Case {
    const char* what;
    bool invincible;
    const char* friendlyTag;
    bool hurts, shown;
  };
  const Case cases[] = {{"plain hit", false, "Enemy", true, true},
                        {"invincible player", true, "Enemy", false, false},
                        {"friendly round", false, "Player", false, false}};
  for (const Case& c : cases) {
    session->isInvincible = c.invincible;
    // Zeroed so that healing during the flight does not hide the damage when the hit points are
    // compared.
    pc->regen = 0.0f;
    const float hp = pc->hitpoints;
    // The indicator's count carries over from case to case, so each one compares with the value
    // before its own round.
    const int shown = indicator->registeredShots();
    // From the player's right, at chest height.
    const Vector3 chest = playerObj->transform()->position() + Vector3(0, 1.2f, 0);
    // The builder runs inside Instantiate and reads the current case by reference, so the round
    // has its damage, tag and model set before the first step and starts at the given place and
    // heading.
    GameObject* round =
        Instantiate(Prefab("Round",
                           [&] {
                             GameObject* go = GameObject::Create("Round");
                             auto* b = go->AddComponent<SoldierBullet>();
                             b->damage = 25.0f;
                             // The tag names the side the round spares: "Enemy" lets it hurt the
                             // player, "Player" makes it harmless and leaves no mark.
                             b->friendlyTag = c.friendlyTag;
                             b->model = GameObject::Create("Model");
                             b->model->transform()->SetParent(go->transform(), false);
                             return go;
                           }),
                    chest + Vector3(4, 0, 0), Quat::LookRotation(Vector3(-1, 0, 0)));
    ASSERT_NE(round, nullptr);
    // The round starts 4 m away, so it needs roughly 20 m/s to arrive in this time.
    AdvanceGameSeconds(0.2f);
    EXPECT_EQ(pc->hitpoints < hp, c.hurts) << c.what;
    EXPECT_EQ(indicator->registeredShots() > shown, c.shown) << c.what;
    if (c.shown) {
      // The round flew in from +X, the player's right, which reads as a bearing of 90 degrees; 5
      // degrees either way are allowed.
      EXPECT_NEAR(indicator->lastBearing(), 90.0f, 5.0f);
    }
  }
}

}  // namespace
