/*
 * Decides a zone's outcome with two countdowns: Update runs staytime down as the level's limit,
 * and the trigger callbacks run capturetime down while the player stands inside. Either outcome
 * sets fail_Compelet, which makes Update and the callbacks return at once, so the flag means
 * finished, whether won or lost; objectiveWon and timedOut tell the two apart. The objective kind
 * is read afresh from StoryMode_handler, and the widgets are reached through UI_fillbar.
 */
#include "game/story/mode_CaptureFlag.h"

#include <cmath>
#include <cstdio>

#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Text.h"
#include "game/profile/MMDataPersistenceHolderScript.h"
#include "game/session/EpisodeModeHandler.h"
#include "game/session/GP_UIManagerScript.h"
#include "game/story/CutsceneManager.h"
#include "game/story/StoryMode_handler.h"
#include "game/story/UI_fillbar.h"

using namespace engine;

namespace {

StoryModeType Mode() {
  // Without a handler the zone counts as OtherMode: the trigger switches do nothing, while the
  // time limit still runs.
  auto* handler = StoryMode_handler::Instance.get();
  return handler ? handler->CurrentMode : StoryModeType::OtherMode;
}

void PlayOnce(const Ref<AudioSource>& source, const AudioClipPtr& clip) {
  if (source && clip) source->PlayOneShot(clip);
}

// Toggles the widget without starting a fill, unlike SetBar. The countdown panel goes this way
// because Update writes its text.
void ShowTask(int index, bool show) {
  if (auto* bars = UI_fillbar::instance.get())
    if (GameObject* task = bars->Task(index)) task->SetActive(show);
}

void SetBar(int index, bool show) {
  if (auto* bars = UI_fillbar::instance.get()) bars->SetUI(index, 0.0f, show);
}

void Victory() {
  if (auto* episode = EpisodeModeHandler::Instance.get()) episode->ShowVictoryTag();
}

}  // namespace

void mode_CaptureFlag::DeclareOperations(OperationBuilder<mode_CaptureFlag>& ops) {
  ops.Add("ResetThings", &mode_CaptureFlag::ResetThings);
}

std::string mode_CaptureFlag::FormatCountdown(float seconds) {
  // Rounds down and clamps at zero: 125.9 gives 02:05 and -0.3 gives 00:00.
  const int whole = std::max(0, static_cast<int>(std::floor(seconds)));
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d:%02d", whole / 60, whole % 60);
  return buf;
}

void mode_CaptureFlag::Start() {
  staytime = FlagStayTime;
  capturetime = CaptureTime;
  GameObject* toastObject = GameObject::Create("toast");
  toastObject->transform()->SetParent(transform(), false);
  toastObject->transform()->SetAsFirstSibling();
  toast = toastObject;
  onecall = toastObject->AddComponent<AudioSource>();
  onecall->playOnAwake = false;
  toastsound = gameObject()->AddComponent<AudioSource>();
  toastsound->playOnAwake = false;
  GameObject* cut = GameObject::Create("wirecut diffuse sound");
  cut->transform()->SetParent(toastObject->transform(), false);
  wirecut = cut;
  // A source of its own, so OnTriggerExit can stop this sound without cutting off what plays on
  // onecall.
  wirecutsound = cut->AddComponent<AudioSource>();
  wirecutsound->playOnAwake = false;
  if (Mode() == StoryModeType::BombDiffuse) ShowTask(UI_fillbar::kCountdown, true);
}

void mode_CaptureFlag::Update() {
  // A limit that starts at zero or below never expires, so a FlagStayTime of 0 gives a zone
  // without a time limit.
  if (staytime <= 0.0f || fail_Compelet) return;
  staytime -= Time::deltaTime();
  const StoryModeType mode = Mode();
  if (mode == StoryModeType::BombDiffuse)
    if (auto* bars = UI_fillbar::instance.get())
      if (GameObject* panel = bars->Task(UI_fillbar::kCountdown);
          panel && panel->transform()->childCount() > 1)
        if (auto* text = panel->transform()->GetChild(1)->GetComponent<Text>())
          text->text = FormatCountdown(staytime);
  // The limit runs out two seconds early.
  if (staytime > 2.0f) return;
  // With the default of 300 this point is reached after about 298 seconds.
  const int selected = MMDataPersistenceHolderScript::SelectedModeOf();
  fail_Compelet = true;
  timedOut = true;
  // In other modes the zone still closes with timedOut set, but neither the cutscene nor the
  // failed screen follows.
  if (selected != game::kModeSolo && selected != game::kModeEnvironmentGrid) return;
  if (mode == StoryModeType::BombDiffuse) {
    if (auto* cutscenes = CutsceneManager::Instance.get()) cutscenes->BlastCutsceneplay();
    // Deactivating the object also takes the zone out of Live(), through OnDisable.
    gameObject()->SetActive(false);
  } else if (auto* ui = GP_UIManagerScript::instance.get()) {
    ui->TriggerScreen(GP_UIManagerScript::kFailedScreen, 0.0f);
  }
}

bool mode_CaptureFlag::IsPlayer(Collider* other) const {
  return other && other->CompareTag("Player");
}

void mode_CaptureFlag::OnTriggerEnter(Collider* other) {
  if (!IsPlayer(other) || fail_Compelet) return;
  // The step of entry counts toward the stay too, but completion is tested only in OnTriggerStay.
  capturetime -= Time::fixedDeltaTime();
  switch (Mode()) {
    case StoryModeType::BombDiffuse:
      PlayOnce(onecall, diffusing);
      PlayOnce(wirecutsound, bombwirecut);
      SetBar(UI_fillbar::kDefuseBar, true);
      break;
    case StoryModeType::RescueMission:
      PlayOnce(onecall, arecleared);
      break;
    case StoryModeType::CaptureFlag:
      PlayOnce(onecall, flagcapture);
      SetBar(UI_fillbar::kCaptureBar, true);
      break;
    default:
      break;
  }
}

void mode_CaptureFlag::OnTriggerStay(Collider* other) {
  if (!IsPlayer(other) || fail_Compelet) return;
  capturetime -= Time::fixedDeltaTime();
  if (capturetime > 0.0f) return;
  switch (Mode()) {
    case StoryModeType::BombDiffuse:
      // The zone is closed before Victory() runs, so later steps and the time limit return early
      // and the win is reported once.
      fail_Compelet = objectiveWon = true;
      Victory();
      PlayOnce(toastsound, bombdiffused);
      SetBar(UI_fillbar::kDefuseBar, false);
      ShowTask(UI_fillbar::kCountdown, false);
      break;
    case StoryModeType::RescueMission:
      fail_Compelet = objectiveWon = true;
      Victory();
      break;
    case StoryModeType::CaptureFlag:
      fail_Compelet = objectiveWon = true;
      Victory();
      PlayOnce(toastsound, flagcapture);
      SetBar(UI_fillbar::kCaptureBar, false);
      break;
    default:
      break;  // the stay keeps falling below zero without effect
  }
}

void mode_CaptureFlag::OnTriggerExit(Collider* other) {
  if (!IsPlayer(other) || fail_Compelet) return;
  // Leaving early forfeits the whole stay: after 1.5 of 2 seconds inside, the next entry starts
  // from 2 again.
  capturetime = CaptureTime;
  switch (Mode()) {
    case StoryModeType::BombDiffuse:
      SetBar(UI_fillbar::kDefuseBar, false);
      if (auto* s = wirecutsound.get()) s->Stop();
      break;
    case StoryModeType::CaptureFlag:
      SetBar(UI_fillbar::kCaptureBar, false);
      break;
    default:
      break;
  }
}

void mode_CaptureFlag::ResetThings() {
  // Refills the two timers only; the outcome flags keep their values.
  staytime = FlagStayTime;
  capturetime = CaptureTime;
}
