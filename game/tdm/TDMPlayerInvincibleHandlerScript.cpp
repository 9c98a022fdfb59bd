/*
 * Keeps the session's isInvincible flag in step with this object being enabled; Drain ends the
 * spell by switching the object off, which runs OnDisable.
 */
#include "game/tdm/TDMPlayerInvincibleHandlerScript.h"

#include "engine/ui/Image.h"
#include "game/session/GameManagerScript.h"

using namespace engine;

void TDMPlayerInvincibleHandlerScript::OnEnable() {
  if (auto* session = GameManagerScript::Instance.get()) session->isInvincible = true;
  StartCoroutine(Drain());
}

void TDMPlayerInvincibleHandlerScript::OnDisable() {
  if (Image* bar = invincibleBar.get()) bar->fillAmount = 1.0f;
  if (auto* session = GameManagerScript::Instance.get()) session->isInvincible = false;
}

Routine TDMPlayerInvincibleHandlerScript::Drain() {
  for (;;) {
    co_await WaitForSeconds{kStepSeconds};
    Image* bar = invincibleBar.get();
    // From a full bar, 100 steps of 0.01 at 0.05 s each make 5 s; with no bar the fill counts as 0
    // and the first step ends it.
    const float fill = Mathf::Clamp01((bar ? bar->GetFillAmount() : 0.0f) - kStep);
    if (bar) bar->fillAmount = fill;
    if (fill <= 0.0f) {
      gameObject()->SetActive(false);
      co_return;
    }
  }
}
