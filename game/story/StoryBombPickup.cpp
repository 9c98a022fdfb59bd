/*
 * Adds up the time the player spends inside the trigger and, once it reaches holdSeconds, swaps
 * the model for the icon and calls the listeners.
 */
#include "game/story/StoryBombPickup.h"

#include "engine/physics/Collider.h"

using namespace engine;

void StoryBombPickup::OnTriggerStay(Collider* other) {
  if (isComplete || !other || !other->CompareTag("Player")) return;
  held += Time::fixedDeltaTime();
  if (held < holdSeconds) return;
  isComplete = true;
  if (item) item->SetActive(false);
  if (bombIcon) bombIcon->SetActive(true);
  // Loops over a copy, so a listener may change onCollected while it runs.
  auto calls = onCollected;
  for (auto& fn : calls)
    if (fn) fn();
}

void StoryBombPickup::OnTriggerExit(Collider* other) {
  // Walking away loses the progress.
  if (!isComplete && other && other->CompareTag("Player")) held = 0.0f;
}
