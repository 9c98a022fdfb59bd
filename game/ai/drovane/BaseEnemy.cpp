/*
 * Finds the bot's sibling components and passes control to them each frame. The parts reach one
 * another through the references stored here, so all are looked up before the first is started.
 * GetTargetToReach picks the movement goal by whether the bot is armed, and OnEnemyDeath clears
 * the flags that let the parts act.
 */
#include "game/ai/drovane/BaseEnemy.h"

#include "game/ai/drovane/AIAnimator.h"
#include "game/ai/drovane/AI_Manager.h"
#include "game/ai/drovane/Alert.h"
#include "game/ai/drovane/EnemyMovement.h"
#include "game/ai/drovane/GunManager.h"
#include "game/ai/drovane/Inventrory.h"
#include "game/ai/drovane/TargetID.h"
#include "game/ai/drovane/TargetManager.h"

namespace DrovaneAI {

using namespace engine;

void BaseEnemy::Start() {
  _aiAnimator = GetComponent<AIAnimator>();
  _enemyMovement = GetComponent<EnemyMovement>();
  _gunManager = GetComponent<GunManager>();
  _alertManager = GetComponent<Alert>();
  _targetManager = GetComponent<TargetManager>();
  _targetID = GetComponent<TargetID>();
  _inventory = GetComponent<Inventrory>();
  if (!_aiAnimator || !_enemyMovement || !_gunManager || !_alertManager || !_targetManager ||
      !_targetID || !_inventory) {
    Log::Error("bot '", gameObject()->name, "' lacks one of its nine parts; it stays still");
    // Update and LateUpdate dereference the parts unchecked, so they must not run with one absent.
    enabled = false;
    return;
  }
  // The gun's start already plays an animation through _aiAnimator, so the animator is started
  // before it.
  _aiAnimator->Custom_Start();
  _enemyMovement->Custom_Start();
  _alertManager->Custom_Start();
  _gunManager->Custom_Start();
  _targetManager->Custom_Start();
  _inventory->Custom_Start();
}

void BaseEnemy::Update() {
  if (!AI_Manager::inst) {
    Log::Error(
        "<color=red>AI Manager</color> is not Configured! <color=blue>for more info Read "
        "Documentation.</color>");
    return;
  }
  // Detection runs last, so a firing flag it sets through movement reaches the gun in the next
  // frame.
  _enemyMovement->Custom_Update();
  _gunManager->Custom_Update();
  _alertManager->Custom_Update();
}

void BaseEnemy::LateUpdate() {
  _targetManager->CustomLateUpdate();
}

void BaseEnemy::GetTargetToReach() {
  AI_Manager* manager = AI_Manager::inst.get();
  if (!manager || !_enemyMovement) return;
  Transform* goal = _gunManager && _gunManager->HaveWeapon
                        ? manager->GetTargetlowPriority(_targetID.get())
                        : manager->GetAllPickables();
  // A null goal is allowed: movement then stands and asks again at its next tick.
  _enemyMovement->_Movetarget = goal;
}

void BaseEnemy::OnEnemyDeath() {
  if (_gunManager) _gunManager->CanFire = false;
  if (_enemyMovement) _enemyMovement->InitializedAI = false;
  if (_targetManager) _targetManager->isEnabled = false;
  if (_alertManager) _alertManager->isEnabled = false;
}

}  // namespace DrovaneAI
