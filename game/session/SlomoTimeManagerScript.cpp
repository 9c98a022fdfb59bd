#include "game/session/SlomoTimeManagerScript.h"

#include <algorithm>

#include "game/player/playercontroller.h"
#include "game/session/GP_UIManagerScript.h"
#include "game/weapons/slowmobullet.h"

using namespace engine;

void SlomoTimeManagerScript::Awake() {
  if (!Instance) Instance = this;
  if (GameObject* p = player.get()) playerController_ = p->GetComponent<playercontroller>();
  if (Time::timeScale() < 1.0f) Time::SetTimeScale(1.0f);
}

void SlomoTimeManagerScript::DoSlowMotion() {
  float factor = Instance ? Instance->slowDownFactor : 0.05f;
  Time::SetTimeScale(factor);
  // The physics step follows the slow time so that bodies keep moving smoothly; nothing here
  // puts it back.
  Time::SetFixedDeltaTime(Time::timeScale() * 0.2f);
}

void SlomoTimeManagerScript::Update() {
  GP_UIManagerScript* ui = GP_UIManagerScript::instance.get();
  GameObject* p = player.get();
  // A player switched off for a set piece holds the slow motion; a dead one does not, or a death
  // right after the winning kill would keep the game slow until the tag and hold off the
  // failed screen for good.
  const playercontroller* pc = playerController_.get();
  const bool dead = pc && pc->hitpoints <= 0.0f;
  if (!ui || ui->isGamePause || !p || !(p->activeInHierarchy() || dead) || !isTime) return;
  // The last enemy's bullet keeps its own pace; easing back here would end its crawl within
  // two seconds. The victory it brings is slowed and eased back as any other.
  if (slowmobullet::lstbult) return;
  float scale = Time::timeScale() + (1.0f / slowDownLength) * Time::unscaledDeltaTime();
  Time::SetTimeScale(std::clamp(scale, 0.0f, 1.0f));
}

void SlomoTimeManagerScript::StopTime() {
  isTime = false;
  Time::SetTimeScale(0.0f);
}

void SlomoTimeManagerScript::StartTime() {
  isTime = true;
  Time::SetTimeScale(1.0f);
}
