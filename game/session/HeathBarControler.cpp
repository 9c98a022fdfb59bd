/*
 * Reads the full health and finds the player once in Start; Update then sets the bar's fill and
 * turns its canvas, skipping both while the canvas is hidden.
 */
#include "game/session/HeathBarControler.h"

#include "engine/ui/Image.h"
#include "game/session/GameManagerScript.h"
#include "platform/tactical_ai/Health.h"

using namespace engine;

void HeathBarControler::Start() {
  health_ = GetComponent<tactical_ai::Health>();
  if (tactical_ai::Health* h = health_.get()) maxHealth = h->health;
  // The player is held from here on: no search for it every frame.
  if (auto* session = GameManagerScript::Instance.get()) player_ = session->player;
  if (!player_) player_ = GameObject::FindGameObjectWithTag("Player");
}

void HeathBarControler::Update() {
  GameObject* canvas = healthCanvas.get();
  if (!canvas || !canvas->activeInHierarchy()) return;
  // With maxHealth 200 and 50 health left the fill is 0.25; the maxHealth test prevents a division
  // by zero.
  if (Image* bar = healthBar.get(); bar && health_ && maxHealth > 0.0f)
    bar->fillAmount = health_->health / maxHealth;
  if (GameObject* p = player_.get()) {
    Vector3 to = p->transform()->position() - canvas->transform()->position();
    to.y = 0.0f;
    // With the player straight above or below, clearing y leaves no heading to look along, so the
    // last rotation stays.
    if (Vec3::SqrMagnitude(to) > 1e-6f) canvas->transform()->SetRotation(Quat::LookRotation(to));
  }
}
