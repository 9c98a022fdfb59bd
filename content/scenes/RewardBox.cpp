// The reward box on the results of the missions that have one: the box drops and opens (its
// animation's events bring the dust, the god rays and the reward screen), and the reward screen
// grants at once or offers the video that grants. Also the scene's reward-case manager.
#include <memory>

#include "content/Builders.h"
#include "content/scenes/RewardScreens.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioSource.h"
#include "game/rewards/Add_Reward.h"
#include "game/rewards/RewardCaseManager.h"
#include "game/rewards/RewardsBox_Script.h"
#include "game/session/GP_UIManagerScript.h"

using namespace engine;

namespace content {
namespace {

std::shared_ptr<AnimatorController> BoxController() {
  using P = AnimatorControllerParameterType;
  auto c = std::make_shared<AnimatorController>("RewardBox");
  c->AddState("Idle", 1.0f);
  c->AddState("Drop", 1.0f, false)
      .Event(0.05f, "StartDropParticlesEvent")
      .Event(0.95f, "StopAndClearDropParticlesEvent");
  c->AddState("Open", 0.6f, false).Event(0.5f, "BoxIsOpenedEvent");
  c->AddParameter("start", P::Trigger);
  c->AddParameter("open", P::Trigger);
  c->AddTransition("Idle", "Drop").If("start");
  c->AddAnyStateTransition("Open").If("open");
  return c;
}

}  // namespace

void BuildRewardBox(Transform* boxScreen, GP_UIManagerScript* ui) {
  GameObject* cases = MakeObject("RewardCaseManager");
  auto* manager = cases->AddComponent<RewardCaseManager>();
  manager->inGameUi = ui;

  // Beside the results, to their right.
  GameObject* box = MakeObject("RewardBox", boxScreen);
  Anchor(box, {0.5f, 0.5f}, {420, 420}, {650, 60});
  MakeText("Caption", box->transform(), "REWARD BOX", 40);
  MakeImage("Box", box->transform(), Color(0.75f, 0.55f, 0.2f));
  auto* animator = box->AddComponent<Animator>();
  animator->runtimeAnimatorController = BoxController();
  // The results around the box stand still in game time.
  animator->updateMode = AnimatorUpdateMode::UnscaledTime;
  auto* audio = box->AddComponent<AudioSource>();
  audio->playOnAwake = false;
  auto* opening = box->AddComponent<RewardsBox_Script>();
  opening->BoxStartSound = AudioClip::Create("box_start", 0.7f);
  opening->OpenSound = AudioClip::Create("box_open", 1.2f);
  for (const char* name : {"Dust", "GodRays"}) {
    GameObject* effect = MakeObject(name, box->transform());
    effect->SetActive(false);
    (std::string(name) == "Dust" ? opening->Partical_Dust : opening->Partical_GodRays) = effect;
  }

  GameObject* screen = MakeScreen("RewardScreen", box->transform(), false);
  Backdrop(screen);
  opening->RewardScreen = screen;
  auto* reward = screen->AddComponent<Add_Reward>();
  manager->addRewardScript = reward;
  Transform* t = screen->transform();
  for (const char* name : {"Grenades", "Gun", "Medkit", "Gun2"}) {
    GameObject* model = MakeObject(name, t);
    model->SetActive(false);
    reward->Models.emplace_back(model);
  }
  Ref<RewardCaseManager> m(manager);
  reward->ClaimBtn = MakeButton("Claim", t, "WATCH VIDEO", [m] {
                       if (m) m->ShowReward_OnBoxRewards();
                     })->gameObject();
  Ref<GameObject> b(box);
  reward->ContinueBtn = MakeButton("Continue", t, "CONTINUE", [b] {
                          if (b) b->SetActive(false);
                        })->gameObject();
  // Declining the video closes the box too; its reward is forfeit.
  MakeButton("Close", t, "NO THANKS", [b] {
    if (b) b->SetActive(false);
  });
}

}  // namespace content
