/*
 * Runs the first-aid button: a click on a hurt player takes one kit from the store, then starts
 * two independent coroutines, the base class's cool-down and the heal. The cool-down ends in a
 * refresh that reads the stock again, while the heal raises the player's hitpoints in steps and
 * fills them up at the end. Both run on real time, so a changed time scale does not slow them.
 */
#include "game/player/HealthKitHandlerScript.h"

#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/player/playercontroller.h"
#include "game/profile/MMDataPersistenceHolderScript.h"
#include "game/profile/PrefsKeys.h"
#include "game/rewards/RewardCaseManager.h"
#include "game/session/GameManagerScript.h"

using namespace engine;

namespace {
// Health per step and the level at which a heal ends, by selected mode.
struct HealPace {
  float step;
  float target;
};
constexpr HealPace kEpisodePace{5.0f, 1000.0f};
constexpr HealPace kTeamMatchPace{50.0f, 250.0f};

void SetInvincible(bool on) {
  if (auto* session = GameManagerScript::Instance.get()) session->isInvincible = on;
}
}  // namespace

void HealthKitHandlerScript::DeclareOperations(OperationBuilder<HealthKitHandlerScript>& ops) {
  ops.Add("OnHealthKitClick", &HealthKitHandlerScript::OnHealthKitClick);
  ops.Add("RefreshInsulinStatus", &HealthKitHandlerScript::RefreshInsulinStatus);
  ops.Add("CheckMediKit", &HealthKitHandlerScript::CheckMediKit);
  ops.Add("OnBtnAdsAdd", &HealthKitHandlerScript::OnBtnAdsAdd);
  ops.Add("AfterReward", &HealthKitHandlerScript::AfterReward);
}

const char* HealthKitHandlerScript::StockKey() const {
  return prefs_keys::haveHealthKit;
}

void HealthKitHandlerScript::Awake() {
  Instance = this;
  statsHolder = MMDataPersistenceHolderScript::Instance;
  healthKitCounter = PlayerPrefs::GetInt(StockKey());
  if (healthKitCounter == 0) SetBlocked(true);
  DrawCount();
}

// The base Start hooks up the refill button, so it must still be called from here.
void HealthKitHandlerScript::Start() {
  Super::Start();
  Player();
}

playercontroller* HealthKitHandlerScript::Player() {
  // The controls are loaded beside the level, so the player is looked up, once, when needed.
  if (!playerHandler) {
    playerHandler = FindObjectOfType<playercontroller>();
    // Bars already assigned to this component win; the player's own are taken only when there are
    // none.
    if (playercontroller* pc = playerHandler.get(); pc && playerHealthBar.empty())
      playerHealthBar = pc->healthBar;
  }
  return playerHandler.get();
}

void HealthKitHandlerScript::DrawCount() {
  if (Text* t = healthKitCounterTM.get()) t->text = std::to_string(healthKitCounter);
}

void HealthKitHandlerScript::RefreshInsulinStatus() {
  healthKitCounter = PlayerPrefs::GetInt(StockKey());
  if (healthKitCounter != 0) {
    SetReady();
  } else {
    SetBlocked(true);
  }
  DrawCount();
}

void HealthKitHandlerScript::CheckMediKit() {
  playercontroller* pc = Player();
  if (pc && pc->hitpoints >= pc->maxhitpoints)
    if (GameObject* m = healthFullMessage.get()) m->SetActive(true);
}

void HealthKitHandlerScript::OnHealthKitClick() {
  playercontroller* pc = Player();
  // A full player is turned away before anything is charged, so no kit is lost.
  if (pc && pc->hitpoints >= pc->maxhitpoints) {
    if (GameObject* m = healthFullMessage.get()) m->SetActive(true);
    return;
  }
  healthKitCounter -= 1;
  SetBlocked(false);
  if (healthKitCounter >= 0) {
    StartCoolDown();
    StartCoroutine(Heal());
    PlayerPrefs::SetInt(StockKey(), PlayerPrefs::GetInt(StockKey()) - 1);
    // Unlike a grenade, the last kit still starts its cool-down; the refill is offered meanwhile,
    // and the closing refresh finds 0 and keeps the button blocked.
    if (healthKitCounter == 0) SetBlocked(true);
  }
  DrawCount();
}

void HealthKitHandlerScript::TintBars(const Color& c) {
  for (auto& bar : playerHealthBar)
    if (Image* b = bar.get()) b->color = c;
}

// Both ways out of the loop, healed or player gone, pass through the lines that restore the bar
// colour and end the invincibility.
Routine HealthKitHandlerScript::Heal() {
  healing_ = true;
  SetInvincible(true);
  TintBars(Color(0, 1, 0, 1));
  const int mode = statsHolder ? statsHolder->selectedMode : 0;
  // Modes other than the mission and the team match heal at the mission's pace.
  const HealPace pace = mode == 1 ? kTeamMatchPace : kEpisodePace;
  amountToAdd = pace.step;
  for (;;) {
    co_await WaitForSecondsRealtime{kHealInterval};
    playercontroller* pc = playerHandler.get();
    // The level is tested before each step, so a heal takes one wait more than it has steps. In
    // mode 1, from 100 hitpoints, three waits bring 150, 200 and 250, and the fourth sets the
    // maximum: about 0.2 s in all.
    if (!pc || pc->hitpoints >= pace.target) {
      if (pc) pc->hitpoints = pc->maxhitpoints;
      break;
    }
    pc->hitpoints += amountToAdd;
  }
  TintBars(Color(1, 1, 1, 1));
  SetInvincible(false);
  healing_ = false;
}

void HealthKitHandlerScript::RequestRefillVideo(RewardCaseManager& cases) {
  cases.healthKitHandlerScript = this;
  cases.ShowReward_Health();
}
