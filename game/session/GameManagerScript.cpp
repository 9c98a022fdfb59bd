/*
 * Keeps the running tallies of a gameplay scene and turns them into the win, the kill banners and
 * the mission's item reward. Awake picks up the menu selection and the episode spawner, then sets
 * up the solo mode screen. Each reported death goes through ReportEnemyDeath, which raises the
 * kill total before SetEnemyCounter compares it with the level's total and tells the spawner.
 * Victory runs once and either starts the item offer, which GiveMissionCompleteReward later
 * settles, or asks the spawner for the victory tag. Ownership of reward weapons lives in
 * PlayerPrefs, so the caption and the claim both read it there.
 */
#include "game/session/GameManagerScript.h"

#include "engine/anim/Animator.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "game/frontend/SoundManagerScript.h"
#include "game/mediation/CustomAdsScript.h"
#include "game/player/playercontroller.h"
#include "game/player/playerrotate.h"
#include "game/profile/MMDataPersistenceHolderScript.h"
#include "game/profile/PrefsKeys.h"
#include "game/profile/ProfileCounters.h"
#include "game/session/EpisodeModeHandler.h"
#include "game/session/GP_UIManagerScript.h"
#include "game/session/SlomoTimeManagerScript.h"
#include "game/weapons/slowmobullet.h"
#include "game/weapons/weaponselector.h"

using namespace engine;
namespace k = prefs_keys;

namespace {

// The weapon behind each weapon reward item: its ownership key and catalogue index.
struct WeaponItem {
  // Also the index into rewardLevelIDs and rewardedItemObj, so it has to stay within 0 to 7.
  int item;
  const char* key;
  // Stored as PrimaryWeaponID when the weapon is claimed.
  int catalogueIndex;
  const char* caption;
};
constexpr WeaponItem kWeaponItems[] = {
    {1, "CARBINO", 9, "Get CARBINO Rifle"},
    {3, "ITHACA", 2, "Get ITHACA Shortgun."},
    {5, "PDR", 7, "Get PDR Rifle."},
    {6, "AM-RIFLE", 17, "Get AM-Rifle."},
};

// Null means the item is not a weapon, as for 0, 2, 4 and 7; callers use that to pick the kit or
// grenade branch. The pointer leads into the constant table and stays valid.
const WeaponItem* WeaponFor(int item) {
  for (const auto& w : kWeaponItems)
    if (w.item == item) return &w;
  return nullptr;
}

// False for an unset reference too, so callers need no separate null test.
bool Showing(const Ref<GameObject>& go) {
  return go && go->activeInHierarchy();
}

}  // namespace

// Makes the methods reachable by name. SetEnemyCounter schedules "startSlomo" through Invoke with
// such a string, so a renamed method needs its string changed in both places.
void GameManagerScript::DeclareOperations(OperationBuilder<GameManagerScript>& ops) {
  ops.Add("SetEnemyCounter", &GameManagerScript::SetEnemyCounter);
  ops.Add("TriggerHeadshot", &GameManagerScript::TriggerHeadshot);
  ops.Add("SetDoubleKillCount", &GameManagerScript::SetDoubleKillCount);
  ops.Add("ShowVictory", &GameManagerScript::ShowVictory);
  ops.Add("StartEnemySpawning", &GameManagerScript::StartEnemySpawning);
  ops.Add("EnablingEnemies", &GameManagerScript::EnablingEnemies);
  ops.Add("ToSetFpsController", &GameManagerScript::ToSetFpsController);
  ops.Add("SwitchToFPSController", &GameManagerScript::SwitchToFPSController);
  ops.Add("SetPlayerCam", &GameManagerScript::SetPlayerCam);
  ops.Add("ToSetTouchSensitivity", &GameManagerScript::ToSetTouchSensitivity);
  ops.Add("DoPlayerDie", &GameManagerScript::DoPlayerDie);
  ops.Add("DoPlayerExplosionShake", &GameManagerScript::DoPlayerExplosionShake);
  ops.Add("giveReward", &GameManagerScript::giveReward);
  ops.Add("GiveMissionCompleteReward", &GameManagerScript::GiveMissionCompleteReward);
  ops.Add("startSlomo", &GameManagerScript::startSlomo);
  ops.Add("TriggerAds", &GameManagerScript::TriggerAds);
  ops.Add("StopCameraPath", &GameManagerScript::StopCameraPath);
  ops.Add("ResumeCameraPath", &GameManagerScript::ResumeCameraPath);
}

int GameManagerScript::selectedMode() const {
  return MMDataPersistenceHolderScript::SelectedModeOf(mmStatsHolder.get());
}

void GameManagerScript::Awake() {
  Instance = this;
  // This flag is not part of the session object, so a value left by an earlier scene would carry
  // over without the reset.
  slowmobullet::lstbult = false;
  // Has to be set before the first selectedMode() call, which reads the mode from this holder.
  mmStatsHolder = MMDataPersistenceHolderScript::Instance;
  emHandler = FindObjectOfType<EpisodeModeHandler>();
  if (!mmStatsHolder) Log::Warning("session: no menu selection holder; playing as an episode");

  if (selectedMode() == game::kModeSolo) {
    // The time scale is global and RewardScreenRoutine sets it to 0, so a solo scene starts from
    // normal speed whatever was set before.
    Time::SetTimeScale(1.0f);
    if (!missionPlacementHolder.empty() && missionPlacementHolder[0])
      missionPlacementHolder[0]->SetActive(true);
    for (auto& go : episodeModeUIData)
      if (go) go->SetActive(true);
    if (Text* t = missionCounter.get()) {
      // The selected indices start at 0 and are shown from 1: episode 0 with mission 4 reads
      // "1-5". Widening to long long before adding 1 avoids signed overflow at the int limit.
      int episode = mmStatsHolder ? mmStatsHolder->selectedEpisode : 0;
      int mission = mmStatsHolder ? mmStatsHolder->selectedMission : 0;
      // Numbers from the command line or a damaged store may sit at the limit.
      t->text = std::to_string(static_cast<long long>(episode) + 1) + "-" +
                std::to_string(static_cast<long long>(mission) + 1);
    }
  }
  if (auto* sound = SoundManagerScript::Instance.get()) sound->TriggerMusic(1);
  if (emHandler) {
    totalInLevelEnemy = emHandler->enemiesInSelectedLevel;
  } else {
    Log::Warning("session: the scene has no episode spawner; the enemy total stays 0");
  }
  if (auto* ads = CustomAdsScript::Instance.get()) {
    ads->SendLevel_Start(mmStatsHolder ? mmStatsHolder->selectedMission : 0, "normal");
    ads->Reset_RewardedVideoSeen();
  }
}

void GameManagerScript::Start() {
  if (auto* sound = SoundManagerScript::Instance.get()) {
    // A stored 0 switches the channel off; any other value leaves the manager's flag as it is.
    if (PlayerPrefs::GetInt(k::isMusic) == 0) sound->isMusic = false;
    if (PlayerPrefs::GetInt(k::isSound) == 0) sound->isSound = false;
  }
  // Read again so that a total the spawner changed after Awake replaces the earlier one.
  if (emHandler) totalInLevelEnemy = emHandler->enemiesInSelectedLevel;
}

// Player kills in solo mode feed the saved counter, the weapon drop and the streak; the mission
// total counts non-companion deaths whoever caused them. The total goes up before SetEnemyCounter,
// which compares it with the level's count. A boss wins at once, even with other enemies still
// standing.
void GameManagerScript::ReportEnemyDeath(const EnemyDeath& death) {
  if (death.killedByPlayer && selectedMode() == game::kModeSolo && !death.isCompanion) {
    PlayerPrefs::SetInt(k::PlayerKills,
                        profile_counters::SaturatingAdd(PlayerPrefs::GetInt(k::PlayerKills), 1));
    if (!death.isSquadCompanion && !death.isBoss) EnablingWeaponPickUp(death.position);
    SetDoubleKillCount();
  }
  if (!death.isCompanion) {
    ++totalKilledEnemies;
    SetEnemyCounter(0);
    if (death.isBoss) ShowVictory();
  }
}

bool GameManagerScript::OneEnemyLeft() const {
  // With 10 enemies in the level this holds at 9 kills. The test for -1 keeps a total of 0 from
  // matching, since -1 + 1 is 0.
  return totalKilledEnemies != -1 && totalInLevelEnemy == totalKilledEnemies + 1;
}

void GameManagerScript::SetEnemyCounter(int /*afterCutscene*/) {
  // Awake may have found no spawner; one that is active by now is adopted here.
  if (!emHandler)
    if (EpisodeModeHandler* e = EpisodeModeHandler::Instance.get();
        e && e->gameObject()->activeInHierarchy())
      emHandler = e;
  // Outside solo mode the counter text, cash, slow motion, victory and spawning below are all
  // skipped.
  if (selectedMode() != game::kModeSolo) return;
  if (Text* t = enemiesCounter.get())
    t->text = std::to_string(totalKilledEnemies) + "/" + std::to_string(totalInLevelEnemy);
  if (totalKilledEnemies > cashCountedKills_) {
    cashCountedKills_ = totalKilledEnemies;
    if (auto* ui = GP_UIManagerScript::instance.get()) ui->AddInGameCashCounter();
  }
  // With 10 enemies, the ninth kill schedules startSlomo one second later; once slomoOn is set,
  // further calls schedule nothing.
  if (OneEnemyLeft() && !slomoOn) Invoke("startSlomo", 1.0f);
  if (totalKilledEnemies == totalInLevelEnemy) Victory();
  if (EpisodeModeHandler* em = emHandler.get()) {
    em->killedEnemies = totalKilledEnemies;
    // The value before the decrement is tested: with 1 alive the count drops to 0 and the spawner
    // is called, while 3 drops to 2 and nothing follows.
    const int before = em->aliveEnemies--;
    if (before == 1) em->SpawnEnemy();
  }
}

void GameManagerScript::ShowVictory() {
  Victory();
}

void GameManagerScript::Victory() {
  // A boss that is also the last count wins once, not twice.
  if (victoryDeclared) return;
  // Set before the rest, so a second call from SetEnemyCounter or ShowVictory returns at the top.
  victoryDeclared = true;
  SlomoTimeManagerScript::DoSlowMotion();
  if (Text* t = enemiesCounter.get()) t->color = Color(0, 1, 0, 1);
  // A mission with an item offers it first; its claim button brings the victory tag.
  if (giveReward()) return;
  if (EpisodeModeHandler* em = emHandler.get()) em->ShowVictoryTag();
}

void GameManagerScript::TriggerHeadshot() {
  // A headshot made while the banner is still up is neither counted nor announced.
  if (Showing(headshot) || selectedMode() == game::kModeTeamDeathmatch) return;
  ++totalHeadshot;
  if (GameObject* banner = headshot.get()) banner->SetActive(true);
  if (auto* sound = SoundManagerScript::Instance.get()) sound->TriggerHeadshot();
}

// Works as a cycle of four kills with no time limit. The first clears the streak text and may show
// a random kill banner, the second shows the double text, the third the triple text, and the
// fourth shows nothing and resets the count to 0.
void GameManagerScript::SetDoubleKillCount() {
  const int k = killCount_++;
  Text* streak = doubleKillTM.get();
  if (k == 1 || k == 2) {
    if (streak) {
      streak->text = k == 1 ? "Double Kill" : "Tripple Kill";
      streak->gameObject()->SetActive(true);
    }
  } else if (k >= 3) {
    killCount_ = 0;
  } else {
    if (streak) streak->text = "";
    if (Random::Range(0, 3) == 1 && normalKillTM) normalKillTM->SetActive(true);
    // Rolled only if the normal banner is not showing, so the two are not put up together here.
    if (!Showing(normalKillTM) && Random::Range(0, 3) == 1 && criticalKill)
      criticalKill->SetActive(true);
  }
}

// One pickup serves the whole scene: while it is showing, later deaths leave it where it is. The
// holder is moved first, so the pickup appears at the place of death.
void GameManagerScript::EnablingWeaponPickUp(Vector3 position) {
  if (Showing(weaponPickUp)) return;
  if (GameObject* holder = weaponPickHolder.get()) holder->transform()->SetPosition(position);
  if (GameObject* pickup = weaponPickUp.get()) pickup->SetActive(true);
}

// Only a valid id counts as a spawn. A bad id, or any id while the template list is empty, logs an
// error and returns an empty prefab that the caller must expect.
Prefab GameManagerScript::GetEnemyWithID(int id) {
  if (id < 0 || id >= static_cast<int>(Enemies.size())) {
    Log::Error("session: no enemy template ", id, " (", Enemies.size(), " configured)");
    return {};
  }
  ++spawnedEnemies;
  return Enemies[static_cast<std::size_t>(id)];
}

Prefab GameManagerScript::GetRandomEnemy() {
  return GetEnemyWithID(Random::Range(0, static_cast<int>(Enemies.size())));
}

void GameManagerScript::StartEnemySpawning() {
  StartCoroutine(StartEnemySpawningRoutine());
}

Routine GameManagerScript::StartEnemySpawningRoutine() {
  co_await WaitForSeconds{3.0f};
  // The handler is looked at after the wait, so one adopted by SetEnemyCounter in the meantime is
  // used.
  if (EpisodeModeHandler* em = emHandler.get()) em->SpawnEnemy();
}

void GameManagerScript::EnablingEnemies() {
  StartCoroutine(EnablingEnemiesRoutine());
}

Routine GameManagerScript::EnablingEnemiesRoutine() {
  co_await WaitForSeconds{0.5f};
  GameObject* container = GameObject::FindGameObjectWithTag("EnemyContainer");
  // Only the container's first child is switched on; a missing or empty container is passed over.
  if (container && container->transform()->childCount() > 0)
    container->transform()->GetChild(0)->gameObject()->SetActive(true);
}

void GameManagerScript::ToSetFpsController(bool on) {
  for (auto& go : FPSPlayerData)
    if (go) go->SetActive(on);
}

void GameManagerScript::ResetPlayerFPSPosition(Transform* target) {
  GameObject* p = player.get();
  if (!p) {
    Log::Error("session: no player to re-place");
    return;
  }
  // The player is off while it is moved and the rig parts are switched on, then comes back at the
  // new place. With a null target the position stays, but the remaining steps still run.
  p->SetActive(false);
  ResetPlayerModelPosition(p, target);
  ToSetFpsController(true);
  p->SetActive(true);
  SetEnemyCounter(0);
  if (auto* inventory = FindObjectOfType<weaponselector>()) inventory->EquipPrimaryWeapon();
  if (auto* sound = SoundManagerScript::Instance.get()) sound->TriggerATStartVO();
}

void GameManagerScript::ResetPlayerModelPosition(GameObject* object, Transform* target) {
  if (!object || !target) return;
  // A character controller refuses teleports while it runs: switch the player off around it.
  auto* controller = object->GetComponent<playercontroller>();
  if (controller) controller->enabled = false;
  object->transform()->SetPosition(target->position());
  if (controller) controller->enabled = true;
}

void GameManagerScript::SetPlayerCam(bool far) {
  // Anything beyond the far plane is not drawn: 100 units for the long view, 5 for the short one.
  if (Camera* cam = PlayerFpsCam.get()) cam->farClipPlane = far ? 100.0f : 5.0f;
}

void GameManagerScript::ToSetTouchSensitivity(float value) {
  if (playerrotate* r = playerRotator.get()) r->normalSens = value;
}

void GameManagerScript::DoPlayerDie() {
  // Only drops the hit points below zero; acting on that is left to playercontroller.
  if (GameObject* p = player.get())
    if (auto* pc = p->GetComponent<playercontroller>()) pc->hitpoints = -1.0f;
}

void GameManagerScript::DoPlayerExplosionShake() {
  if (GameObject* head = playerHead.get())
    if (auto* anim = head->GetComponent<Animator>()) anim->SetTrigger("ExplosionShake");
}

// Depends on the saved ownership at the moment of the call, so the same weapon item gives its own
// caption before the claim and the grenade caption after it.
std::string GameManagerScript::RewardCaption(int item) {
  if (const WeaponItem* w = WeaponFor(item))
    return PlayerPrefs::GetInt(w->key) != 0 ? kGrenadeCaption : w->caption;
  if (item == 2) return "Get 1 First-Aid Kit.";
  return kGrenadeCaption;
}

// Returns true once an offer has been started, which tells Victory to hold back the tag. The first
// slot whose level equals the mission wins; slots left at -1 match no mission numbered from 0.
bool GameManagerScript::giveReward() {
  // The item rewards belong to the campaign's missions; a story level's number is not one.
  if (mmStatsHolder && mmStatsHolder->isStoryMode) return false;
  const int mission = mmStatsHolder ? mmStatsHolder->selectedMission : 0;
  for (int i = 0; i < 8; ++i) {
    if (rewardLevelIDs[static_cast<std::size_t>(i)] != mission) continue;
    rewardeditemID = i;
    StartCoroutine(RewardScreenRoutine());
    return true;
  }
  return false;
}

Routine GameManagerScript::RewardScreenRoutine() {
  // Waits in real time, so the delay stays one second whatever the time scale is.
  co_await WaitForSecondsRealtime{1.0f};
  Time::SetTimeScale(0.0f);
  if (auto* ui = GP_UIManagerScript::instance.get()) ui->isGamePause = true;
  const std::string caption = RewardCaption(rewardeditemID);
  // An owned weapon shows (and gives) the grenades of item 0 instead.
  const bool owned = WeaponFor(rewardeditemID) && caption == kGrenadeCaption;
  const int picture = owned ? 0 : rewardeditemID;
  if (auto& obj = rewardedItemObj[static_cast<std::size_t>(picture)]) obj->SetActive(true);
  if (Text* t = rewardItemText.get()) t->text = caption;
  if (GameObject* panel = rewardPanel.get()) panel->SetActive(true);
}

void GameManagerScript::GiveMissionCompleteReward() {
  auto addGrenades = [] {
    PlayerPrefs::SetInt(k::haveGrenades,
                        profile_counters::SaturatingAdd(PlayerPrefs::GetInt(k::haveGrenades), 2));
  };
  // Mirrors the choice in RewardCaption, so what is given matches what was shown: a new weapon is
  // unlocked and made primary, an owned one becomes two grenades. Change both together.
  if (const WeaponItem* w = WeaponFor(rewardeditemID)) {
    if (PlayerPrefs::GetInt(w->key) == 0) {
      PlayerPrefs::SetInt(w->key, 1);
      PlayerPrefs::SetInt(k::PrimaryWeaponID, w->catalogueIndex);
    } else {
      addGrenades();
    }
  } else if (rewardeditemID == 2) {
    PlayerPrefs::SetInt(k::haveHealthKit,
                        profile_counters::SaturatingAdd(PlayerPrefs::GetInt(k::haveHealthKit), 1));
  } else {
    addGrenades();
  }
  if (GameObject* panel = rewardPanel.get()) panel->SetActive(false);
  // Brings up the victory tag that Victory skipped when it started the offer.
  if (auto* ui = GP_UIManagerScript::instance.get())
    if (GameObject* tag = ui->soloVictoryTag.get()) tag->SetActive(true);
  if (auto* sound = SoundManagerScript::Instance.get()) sound->TriggerBtnSFX(4);
}

void GameManagerScript::startSlomo() {
  _LastBullet = true;
  // Stops SetEnemyCounter from scheduling this again.
  slomoOn = true;
}
