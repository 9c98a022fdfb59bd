/*
 * Turns a held button into a filling bar and takes the item when the bar is full. The button
 * handlers only set flags; Update does the filling, and also the emptying after a release. isTap
 * outlasts isPress until that next Update, which is how a release gets noticed. isComplete ends it
 * all, as every entry point checks it or the flags it clears.
 */
#include "game/player/PlayerPickUpItemScript.h"

#include <cmath>

#include "engine/physics/Collider.h"
#include "engine/ui/Image.h"
#include "game/session/LevelPlacemenetManager.h"

using namespace engine;

void PlayerPickUpItemScript::DeclareOperations(OperationBuilder<PlayerPickUpItemScript>& ops) {
  ops.Add("OnButtonDown", &PlayerPickUpItemScript::OnButtonDown);
  ops.Add("OnButtonUp", &PlayerPickUpItemScript::OnButtonUp);
}

void PlayerPickUpItemScript::Awake() {
  // Reserved up front, so the push in Update never has to allocate.
  joined_.reserve(kMaxJoined);
}

void PlayerPickUpItemScript::OnButtonDown() {
  if (isComplete) return;
  isPress = true;
  isTap = true;
}

void PlayerPickUpItemScript::OnButtonUp() {
  isPress = false;
}

void PlayerPickUpItemScript::SetFill(float amount) {
  if (Image* f = filler.get()) f->fillAmount = amount;
}

void PlayerPickUpItemScript::ShowHold(bool on) {
  if (GameObject* b = btnPressButton.get()) b->SetActive(on);
  if (Image* f = filler.get()) f->gameObject()->SetActive(on);
}

void PlayerPickUpItemScript::Update() {
  if (!isTap || isComplete) return;
  if (!isPress) {
    // Letting go ends every filling routine and empties the bar.
    isTap = false;
    joined_.clear();
    SetFill(0.0f);
    return;
  }
  const float now = Time::time();
  // At the cap no more start times join, but those already there keep adding to the bar.
  if (joined_.size() < kMaxJoined) joined_.push_back(now);
  float fill = 0.0f;
  for (float since : joined_)
    fill += kFillStep * std::floor((now - since) / kFillInterval);
  SetFill(std::min(fill, 1.0f));
  if (fill >= 1.0f) Complete();
}

void PlayerPickUpItemScript::Complete() {
  isComplete = true;
  isPress = false;
  isTap = false;
  joined_.clear();
  if (GameObject* o = objToPick.get()) {
    // Switched on before off, so an object that lay inactive still goes through both changes.
    o->SetActive(true);
    o->SetActive(false);
  }
  if (auto* placement = LevelPlacemenetManager::Instance.get())
    placement->SetKIllBAseInLevel(killBaseLevelID);
  ShowHold(false);
  if (GameObject* icon = bombIcon.get()) icon->SetActive(true);
  // Comes last, as disabling this object also takes it off the live list.
  gameObject()->SetActive(false);
}

void PlayerPickUpItemScript::OnTriggerEnter(Collider* other) {
  if (isComplete || !other || !other->CompareTag("Player")) return;
  ShowHold(true);
  if (GameObject* e = effect.get()) e->SetActive(false);
}

void PlayerPickUpItemScript::OnTriggerExit(Collider* other) {
  if (isComplete || !other || !other->CompareTag("Player")) return;
  // The hold button goes away with the player: a finger still on it holds nothing any more.
  isPress = false;
  // Emptied here at once, because with isTap cleared Update would no longer do it.
  isTap = false;
  joined_.clear();
  SetFill(0.0f);
  ShowHold(false);
  if (GameObject* e = effect.get()) e->SetActive(true);
}
