/*
 * Shows one crate and its smoke at a given point and hides them again on a timer; a new drop moves
 * the same pair.
 */
#include "game/setpieces/CrateSpawner.h"

#include "engine/app/Application.h"

using namespace engine;

void CrateSpawner::Awake() {
  Screen::SetSleepTimeout(Screen::NeverSleep);
  instance = this;
  // Registering lets kill reports reach this object through the CrateSpawnerPartner interface.
  kill_partners::Register<CrateSpawnerPartner>(this);
}

void CrateSpawner::HideCrate() {
  if (GameObject* s = Smoke.get()) s->SetActive(false);
  if (GameObject* c = CrateBox.get()) c->SetActive(false);
}

void CrateSpawner::SetCratePosition(Vector3 at) {
  HideCrate();
  CancelInvoke("HideCrate");  // a new drop keeps its full 20 s
  transform()->SetPosition(at + Vector3(0, 0.25f, 0));
  if (GameObject* s = Smoke.get()) s->SetActive(true);
  if (GameObject* c = CrateBox.get()) c->SetActive(true);
  Invoke("HideCrate", showSeconds);
}
