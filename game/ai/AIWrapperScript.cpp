/*
 * Runs a soldier's floating health bar and the visible effects around its death. Awake finds the
 * SoldierHealth beside it, scales its health in solo play and schedules the reading of the
 * full-bar value; Update then sets the bar to health divided by that value while the canvas shows.
 * SoldierHealth calls back into this class: it shows the canvas on a hit and, at death, picks
 * among the gun drop, layer change, smoke, drone damage and marker removal.
 */
#include "game/ai/AIWrapperScript.h"

#include <algorithm>

#include "engine/ui/Image.h"
#include "game/ai/KillReportPartners.h"
#include "game/ai/SoldierHealth.h"
#include "game/profile/MMDataPersistenceHolderScript.h"

using namespace engine;

// Invoke below refers to SetHealthStatus, AutoDisableCanvas and DestroyEnemyWeapon by these
// strings, so renaming an entry means changing its Invoke too.
void AIWrapperScript::DeclareOperations(OperationBuilder<AIWrapperScript>& ops) {
  ops.Add("EnablingPlayerHBCanvas", &AIWrapperScript::EnablingPlayerHBCanvas);
  ops.Add("AutoDisableCanvas", &AIWrapperScript::AutoDisableCanvas);
  ops.Add("SetHealthStatus", &AIWrapperScript::SetHealthStatus);
  ops.Add("CoinExplosionEffect", &AIWrapperScript::CoinExplosionEffect);
  ops.Add("DropEnemyGun", &AIWrapperScript::DropEnemyGun);
  ops.Add("DestroyEnemyWeapon", &AIWrapperScript::DestroyEnemyWeapon);
  ops.Add("ChangeEnemyLayer", &AIWrapperScript::ChangeEnemyLayer);
  ops.Add("DestroyBossDrone", &AIWrapperScript::DestroyBossDrone);
  ops.Add("EnableSmokeOnLastEnemy", &AIWrapperScript::EnableSmokeOnLastEnemy);
  ops.Add("MapMarkerDisabler", &AIWrapperScript::MapMarkerDisabler);
}

// Mission 3 gives 450..499 and mission 8 gives 950..999. From mission 9 the sum starts at 1050, so
// the cap replaces it with a fresh draw of 500..999.
float AIWrapperScript::MissionHealth(int mission) {
  // Past the tenth mission the draw below decides anyway; the clamp keeps the sum in range.
  int h = Random::Range(50, 100) + std::clamp(mission, 0, 100) * 100 + 100;
  if (h > 1000) h = Random::Range(500, 1000);
  return static_cast<float>(h);
}

void AIWrapperScript::Awake() {
  health_ = GetComponent<SoldierHealth>();
  if (!health_) Log::Warning("soldier: wrapper on ", name(), " has no health component");
  if (isSolo && health_) {
    auto* holder = MMDataPersistenceHolderScript::Instance.get();
    // Without a persistence holder this counts as mission 0, health 150..199.
    health_->health = MissionHealth(holder ? holder->selectedMission : 0);
  }
  // Spawners may still set the health after creation; the bar takes it a little later.
  Invoke("SetHealthStatus", 1.5f);
}

void AIWrapperScript::SetHealthStatus() {
  if (SoldierHealth* h = health_.get()) maxAmount = currentHealth = h->health;
}

void AIWrapperScript::Update() {
  // The bar is hidden most of the time: look at the canvas first, the bar only when it shows.
  GameObject* canvas = HBCanvas.get();
  if (!canvas || !canvas->activeSelf()) return;
  Image* bar = hBar.get();
  if (!bar) return;
  const float h = health_ ? health_->health : 0.0f;
  // Health 150 of 200 fills 0.75; a missing health component or a zero maximum gives 0, which
  // hides the canvas below.
  const float fill = maxAmount > 0.0f ? h / maxAmount : 0.0f;
  bar->fillAmount = fill;
  if (fill <= 0.0f) canvas->SetActive(false);
}

void AIWrapperScript::OnDisable() {
  if (GameObject* canvas = HBCanvas.get()) canvas->SetActive(false);
}

// SoldierHealth::Damage calls this only while the canvas is hidden, so hits during the two seconds
// do not prolong them.
void AIWrapperScript::EnablingPlayerHBCanvas() {
  if (GameObject* canvas = HBCanvas.get()) canvas->SetActive(true);
  Invoke("AutoDisableCanvas", 2.0f);
}

void AIWrapperScript::AutoDisableCanvas() {
  if (GameObject* canvas = HBCanvas.get()) canvas->SetActive(false);
}

void AIWrapperScript::CoinExplosionEffect() {
  if (coinExplosion && coinSpawnPoint)
    Instantiate(coinExplosion, coinSpawnPoint->position(), coinSpawnPoint->rotation());
}

void AIWrapperScript::DropEnemyGun() {
  Invoke("DestroyEnemyWeapon", 5.0f);
  ChangeLayers(Enemy.get(), 0);
  // The gun gets its own pass, so it changes layer even when it does not hang under Enemy.
  ChangeLayers(enemyWeapon.get(), 0);
  if (isSolo)
    if (GameObject* gun = enemyWeapon.get()) gun->SetActive(false);
}

void AIWrapperScript::DestroyEnemyWeapon() {
  if (GameObject* gun = enemyWeapon.get()) Object::Destroy(gun);
}

void AIWrapperScript::ChangeLayers(GameObject* object, int layer) {
  if (!object) return;
  object->layer = layer;
  for (Transform* child : object->transform()->children())
    ChangeLayers(child->gameObject(), layer);
}

void AIWrapperScript::ChangeEnemyLayer() {
  ChangeLayers(Enemy.get(), 0);
}

void AIWrapperScript::DestroyBossDrone() {
  if (auto* mine = kill_partners::On<LandMinePartner>(bossDrone.get())) mine->DoDamage(1000.0f);
}

void AIWrapperScript::EnableSmokeOnLastEnemy() {
  if (smokeHolder.empty()) return;
  // The upper bound is exclusive: three entries give 0..2, and the empty check above keeps the
  // index valid.
  const int pick = Random::Range(0, static_cast<int>(smokeHolder.size()));
  if (GameObject* smoke = smokeHolder[static_cast<std::size_t>(pick)].get()) smoke->SetActive(true);
}

void AIWrapperScript::MapMarkerDisabler() {
  if (GameObject* marker = mapMarker.get()) marker->SetActive(false);
}
