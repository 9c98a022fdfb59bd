/*
 * Turns each frame's sweep into one engaged target: hits are filtered by group and id, the highest
 * TargetPriority wins, and the winner goes to TargetManager for aiming and to EnemyMovement for
 * keeping distance. Nothing happens until isEnabled is set, which Inventrory does once a weapon is
 * in hand.
 */
#include "game/ai/drovane/Alert.h"
#include "engine/physics/Collider.h"

#include "game/ai/drovane/BaseEnemy.h"
#include "game/ai/drovane/EnemyMovement.h"
#include "game/ai/drovane/Package.h"
#include "game/ai/drovane/TargetID.h"
#include "game/ai/drovane/TargetManager.h"

namespace DrovaneAI {

using namespace engine;

void Alert::Custom_Start() {
  hub_ = GetComponent<BaseEnemy>();
}

void Alert::Custom_Update() {
  if (!isEnabled || !hub_) return;
  TargetList.clear();
  Transform* self = transform();
  SweepTargets(self->position(), static_cast<float>(DetectionRadius), self->forward(),
               static_cast<float>(MaxDistance), detectLayers, sweep_);
  if (ShowLogs) ShowDebug("Targets:" + std::to_string(sweep_.size()));
  TargetID* own = hub_->_targetID.get();
  // A target with several shapes in the sweep is listed once: each sweep marks what it took.
  static unsigned sweepStamp = 0;
  // The counter is shared by all bots, so marks left by another bot's sweep do not match this one.
  ++sweepStamp;
  for (const SweepHit& hit : sweep_) {
    TargetID* t = hit.target;
    // Without an own id friend and foe cannot be told apart, so the list stays empty and Target is
    // cleared.
    if (!own) break;
    if (t->GroupID == own->GroupID || t->EnemyID == own->EnemyID) continue;
    if (t->sweepStamp == sweepStamp) continue;
    t->sweepStamp = sweepStamp;
    TargetList.emplace_back(t);
  }
  if (TargetList.empty()) {
    // The spine keeps its last target while that one lives.
    Target = nullptr;
    return;
  }
  TargetID* chosen = TargetList.front().get();
  // Strictly greater, so a tie keeps the earlier hit: priorities 1, 3, 3 choose the second entry.
  for (const Ref<TargetID>& t : TargetList)
    if (t->TargetPriority > chosen->TargetPriority) chosen = t.get();
  Target = chosen->transform();
  if (TargetManager* aim = hub_->_targetManager.get()) {
    aim->SetTargetTransform(Target.get());
    aim->Activate();
  }
  if (EnemyMovement* move = hub_->_enemyMovement.get()) move->FaceToTarget(Target.get());
  if (ShowLogs) ShowDebug("Target Name:" + chosen->gameObject()->name);
}

void Alert::ShowDebug(const std::string& text) const {
  ShowDebugIf(ShowLogs, "Alert", text);
}

}  // namespace DrovaneAI
