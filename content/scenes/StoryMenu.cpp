// The story mode's screens in the menu: the mode cards with their progress on the
// mode-selection screen, the row of fifty level buttons on the story screen, and the game
// intro that leads into the episode scene.
#include <cstdio>

#include "content/Builders.h"
#include "content/scenes/StoryLevels.h"
#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/frontend/LoadingScreen.h"
#include "game/frontend/MainMenuHandler.h"
#include "game/profile/MMDataPersistenceHolderScript.h"
#include "game/session/AnimationEventScripts.h"
#include "game/story/GameIntroHandlerScript.h"
#include "game/story/MM_LS.h"
#include "game/story/MM_ModeSelect.h"
#include "game/story/progressbarMode.h"

using namespace engine;

namespace content {
namespace {

// Entering the menu ends a run of story levels: whatever is launched next says what it is.
class StoryMenuEntry : public Behaviour {
  ENGINE_COMPONENT(StoryMenuEntry, Behaviour)

 public:
  void OnEnable() override {
    if (auto* holder = MMDataPersistenceHolderScript::Instance.get()) holder->isStoryMode = false;
  }
};

// A card: its label (child 0), its marker (child 1), then the progress bar and percentage.
Button* ModeCard(const std::string& name, Transform* parent, const std::string& label,
                 std::function<void()> onClick) {
  Button* card = MakeButton(name, parent, label, std::move(onClick));
  Transform* t = card->transform();
  GameObject* marker = MakeImage("Marker", t, Color(1, 0.85f, 0.1f))->gameObject();
  marker->SetActive(false);
  auto* bar = card->gameObject()->AddComponent<progressbarMode>();
  Image* fill = MakeImage("Fill", t, Color(0.2f, 0.8f, 0.3f));
  fill->type = ImageType::Filled;
  fill->fillMethod = FillMethod::Horizontal;
  bar->fillbar = fill;
  bar->txt_percent = MakeText("Percent", t, "0%", 26);
  return card;
}

void LoadThen(std::function<void()> action) {
  if (auto* loading = LoadingScreen::instance.get()) {
    loading->ShowLoading(std::move(action));
  } else {
    action();
  }
}

}  // namespace

void BuildStoryMenu(Transform* modeSelect, Transform* storyScreen, MainMenuHandler* handler) {
  MakeObject("StoryMenuEntry")->AddComponent<StoryMenuEntry>();
  Ref<MainMenuHandler> m(handler);

  // The mode cards.
  auto* select = modeSelect->gameObject()->AddComponent<MM_ModeSelect>();
  select->sprtLocked = Sprite{"card_locked", {320, 200}};
  select->sprtUnlocked = Sprite{"card_unlocked", {320, 200}};
  Button* campaign = ModeCard("CampaignCard", modeSelect, "CAMPAIGN", [m] {
    if (m) m->BtnOnMapClick();
  });
  Ref<MM_ModeSelect> s(select);
  Button* story = ModeCard("StoryCard", modeSelect, "STORY", [s] {
    if (s) s->Storymode(1);
  });
  story->GetComponent<progressbarMode>()->Upside_Tex =
      MakeText("Missions", story->transform(), "0 Missions", 22);
  select->Modes = {campaign->gameObject(), story->gameObject()};
  select->OnStoryModeSelection.push_back([m](int) {
    if (m) m->TriggerScreenByID(MainMenuHandler::kLaunchChild);
  });
  // The game's intro, which leads into the chosen episode's scene.
  MakeButton("WatchIntro", modeSelect, "INTRO", [] {
    if (auto* holder = MMDataPersistenceHolderScript::Instance.get())
      holder->selectedMode = game::kModeSolo;
    LoadThen([] { SceneManager::LoadScene(kGameIntroScene); });
  });

  // The level select.
  auto* levels = storyScreen->gameObject()->AddComponent<MM_LS>();
  levels->Levels = StoryLevelTable();
  levels->locked = Sprite{"icon_locked", {48, 48}};
  levels->cleared = Sprite{"icon_cleared", {48, 48}};
  levels->lvl_locked = Sprite{"level_locked", {160, 160}};
  levels->lvl_cleared = Sprite{"level_cleared", {160, 160}};
  levels->lvl_new = Sprite{"level_new", {160, 160}};
  // A strip of level buttons scrolling sideways through a window across the screen.
  GameObject* view = MakeObject("Levels", storyScreen);
  view->AddComponent<RectTransform>()->sizeDelta = {1600, 140};
  auto* scroll = view->AddComponent<ScrollRect>();
  scroll->vertical = false;
  GameObject* content = MakeObject("Content", view->transform());
  auto* contentRect = content->AddComponent<RectTransform>();
  contentRect->anchorMin = contentRect->anchorMax = contentRect->pivot = {0.0f, 0.5f};
  contentRect->sizeDelta = {200.0f * story::kStoryLevelCount, 120.0f};
  scroll->content = contentRect;
  scroll->viewport = view->GetComponent<RectTransform>();
  levels->levelscrollRect = scroll;
  for (int i = 0; i < story::kStoryLevelCount; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "Level%02d", i + 1);
    Button* button = MakeButton(name, content->transform(), "");
    auto* slot = button->GetComponent<RectTransform>();
    slot->anchorMin = slot->anchorMax = slot->pivot = {0.0f, 0.5f};
    slot->sizeDelta = {180.0f, 100.0f};
    slot->anchoredPosition = Vector2(200.0f * i, 0.0f);
    GameObject* current =
        MakeImage("Current", button->transform(), Color(1, 0.85f, 0.1f))->gameObject();
    current->SetActive(false);
    MakeImage("Icon", button->transform());
    levels->LevelContainer.push_back(button);
  }
  levels->LevelDescription = MakeText("Description", storyScreen, "", 28);
  Ref<MM_LS> l(levels);
  GameObject* play = MakeButton("Play", storyScreen, "PLAY", [l] {
                       if (l) l->SelectButton();
                     })->gameObject();
  play->SetActive(false);
  levels->SelectBTN = play;
}

void BuildGameIntro(Scene&) {
  GameObject* rig = MakeObject("IntroRig");
  GameObject* cam = MakeObject("IntroCamera", rig->transform(), {0, 30, -60});
  cam->AddComponent<Camera>();
  auto* animator = cam->AddComponent<Animator>();
  auto* intro = rig->AddComponent<GameIntroHandlerScript>();
  intro->camAnimator = animator;
  intro->isSwitchScene = true;
  intro->jumpSFX = AudioClip::Create("intro_jump", 1.0f);
  rig->AddComponent<AudioSource>()->playOnAwake = false;
  auto* music = MakeObject("IntroMusic", rig->transform())->AddComponent<AudioSource>();
  music->clip = AudioClip::Create("intro_music", 8.0f);
  intro->toDisableaudioSource = music;
  // The flight in: the door opens, the jump, then the episode.
  auto* timeline = rig->AddComponent<Animation>();
  AnimationClip flight("IntroFlight", 8.0f);
  flight.AddEvent(5.0f, "TriggerJumpSFX");
  flight.AddEvent(6.0f, "DoDisableAudioSource");
  // The music stops as the jumper leaves; the episode follows two seconds on.
  flight.AddEvent(6.0f, "Enable");
  timeline->AddClip(flight);
  rig->AddComponent<enablesceneobj>()->GameIntroHandlerScript_ = intro;

  Canvas* canvas = MakeCanvas("IntroCanvas");
  MakeText("Title", canvas->transform(), "OPERATION DROVANE", 56);
  Ref<GameIntroHandlerScript> i(intro);
  MakeButton("Skip", canvas->transform(), "SKIP", [i] {
    if (i) i->TriggerGamePlayScene();
  });
}

}  // namespace content
