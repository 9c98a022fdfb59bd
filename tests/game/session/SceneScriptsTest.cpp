// The level and menu scripting components on small fixtures: what each switches when shown or
// hidden, the animation-event operations and their timing, the decorative behaviours' ranges,
// the progress bar's text and the panel's live balance.
#include <functional>
#include <set>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/frontend/SoundManagerScript.h"
#include "game/session/AmbientScripts.h"
#include "game/session/AnimationEventScripts.h"
#include "game/session/MissionCompleteHandlerScript.h"
#include "game/session/Panel.h"
#include "game/session/ShowHideScripts.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

// A component acts when its object is shown or hidden, so such a test makes the holder inactive,
// fills in the component's fields and only then activates it. Activating first would run the
// component with empty lists.
class SceneScriptsTest : public enginetest::EngineTest {
 protected:
  // The state is set before a component can be added, so one put on an object made with active
  // false is not shown until the test activates that object.
  GameObject* Make(const std::string& name, bool active = true) {
    GameObject* go = GameObject::Create(name);
    go->SetActive(active);
    return go;
  }
  // The scene's sound manager, with its sound switch.
  AudioSource* Sound(bool on) {
    // The source handed back is the one on which scripts play their one-shots, so a test can count
    // them there. The manager itself is reached through SoundManagerScript::Instance, where the
    // switch can be changed later.
    GameObject* go = Make("SoundManager");
    auto* sound = go->AddComponent<SoundManagerScript>();
    sound->isSound = on;
    sound->soundSource = go->AddComponent<AudioSource>();
    return sound->soundSource.get();
  }
};

TEST_F(SceneScriptsTest, GenericActionScriptSwitchesItsListsAndSoundsOnlyWithSoundOn) {
  // Four passes pair both states of the sound switch with both states of the enable-on-hide flag,
  // so an effect of one on the other would show.
  for (bool soundOn : {true, false}) {
    for (bool enableOnHide : {true, false}) {
      SCOPED_TRACE(std::string("sound ") + (soundOn ? "on" : "off") + ", enable on hide " +
                   (enableOnHide ? "yes" : "no"));
      Sound(soundOn);
      // The starting states are the opposite of what the lists bring about: A and D start on, B
      // and C start off. An entry the script passed over would keep its starting state and fail
      // its check.
      GameObject *offOnShow = Make("A"), *onOnShow = Make("B", false), *onOnHide = Make("C", false),
                 *offOnHide = Make("D");
      GameObject* holder = Make("Holder", false);
      auto* source = holder->AddComponent<AudioSource>();
      source->clip = AudioClip::Create("siren", 3.0f);
      // With playOnAwake off, showing the holder does not start the clip by itself, so isPlaying
      // reports what the script decided from the sound switch.
      source->playOnAwake = false;
      auto* script = holder->AddComponent<GenericActionScript>();
      // The empty entry comes last here and first in the next list. Stopping at an empty entry
      // instead of stepping over it would leave onOnShow off.
      script->objToDisable = {offOnShow, nullptr};
      script->objToEnableOnEnable = {nullptr, onOnShow};
      script->toEnableObjOnDisable = enableOnHide;
      // This list is filled in all four passes, so the flag alone decides whether C comes on at
      // hiding. D goes off at hiding whatever the flag says.
      script->objToEnableOnDisable = {onOnHide};
      script->objToDisableOnDisable = {offOnHide, nullptr};
      holder->SetActive(true);
      EXPECT_EQ(source->isPlaying(), soundOn);
      EXPECT_FALSE(offOnShow->activeSelf());
      EXPECT_TRUE(onOnShow->activeSelf());
      holder->SetActive(false);
      EXPECT_EQ(onOnHide->activeSelf(), enableOnHide);
      EXPECT_FALSE(offOnHide->activeSelf());
      // The next pass makes its own manager. Destroying this one and running a frame keeps
      // Instance from still pointing at a manager with the old switch.
      Object::Destroy(SoundManagerScript::Instance->gameObject());
      StepFrames(1);
    }
  }
}

TEST_F(SceneScriptsTest, ShownScriptsSwitchTheirObjectsOnAndTheHiddenOneSwitchesItselfOff) {
  GameObject *a = Make("A", false), *b = Make("B", false), *c = Make("C", false);
  GameObject* enabler = Make("Enabler", false);
  enabler->AddComponent<Enabler>()->AllObjects = {a, b};
  GameObject* explode = Make("Explode", false);
  explode->AddComponent<ObjToExplodeScript>()->objToEnableOnStart = {c};
  enabler->SetActive(true);
  explode->SetActive(true);
  EXPECT_TRUE(a->activeSelf() && b->activeSelf() && c->activeSelf());
  explode->SendMessage("ExplodeObjMesh");  // a hook that does nothing
  EXPECT_TRUE(explode->activeSelf());

  // Hidden with its parent, it stays off when the parent comes back.
  GameObject* parent = Make("Panel");
  GameObject* hint = Make("Hint");
  hint->transform()->SetParent(parent->transform());
  hint->AddComponent<DisableObjOnDisableScript>();
  parent->SetActive(false);
  parent->SetActive(true);
  // Switching a parent off leaves the child's own activeSelf true, so false here means the script
  // switched its object off when it was hidden along with the parent.
  EXPECT_FALSE(hint->activeSelf());
}

TEST_F(SceneScriptsTest, TheInteractionLockFreezesItsObjectsAndComesBackWithoutTheFlags) {
  GameObject* hud = Make("Hud");
  auto* button = Make("Btn")->AddComponent<Button>();
  auto* flag = Make("Flag")->AddComponent<Image>();
  // The first sprite has to differ from flag_red, or the checks below could not tell that showing
  // the lock replaced it.
  flag->sprite = {"flag_none", {}};
  auto* agent = Make("Guard")->AddComponent<NavMeshAgent>();
  // Any speed but 7 serves here. Starting at 7, the check after hiding could not tell a restored
  // speed from a fixed one.
  agent->speed = 3.5f;
  GameObject* holder = Make("Lock", false);
  holder->AddComponent<Animator>();
  auto* lock = holder->AddComponent<ToEnableOrDisableInteractionScript>();
  lock->objToDisable = {hud, nullptr};
  lock->btnToDisable = {button, nullptr};
  lock->flagImages = {flag};
  lock->flagsSprites = {Sprite{"flag_red", {}}};
  lock->agent = agent;
  holder->SetActive(true);
  EXPECT_FALSE(hud->activeSelf());
  EXPECT_FALSE(button->interactable);
  EXPECT_EQ(flag->sprite.name, "flag_red");
  EXPECT_FLOAT_EQ(agent->speed, 0.0f);
  // The operation is reached by name, as an animation event would reach it, and switches off the
  // Animator on the same object.
  holder->SendMessage("ToSetAnimator");
  EXPECT_FALSE(holder->GetComponent<Animator>()->enabled);
  holder->SetActive(false);
  EXPECT_TRUE(hud->activeSelf());
  EXPECT_TRUE(button->interactable);
  EXPECT_FLOAT_EQ(agent->speed, 7.0f) << "back at the fixed speed, not the one it had";
  EXPECT_EQ(flag->sprite.name, "flag_red") << "the flags are not put back";
}

// The rule is non-zero rather than positive: -4 hides the object just as 1 does, while 0 leaves it
// shown.
TEST_F(SceneScriptsTest, TheProfileCheckHidesItsObjectsOnlyForANonZeroKey) {
  const struct {
    const char* name;
    std::function<void()> set;
    bool hidden;
  } cases[] = {{"missing", [] {}, false},
               {"zero", [] { PlayerPrefs::SetInt("PlayerKills", 0); }, false},
               {"one", [] { PlayerPrefs::SetInt("PlayerKills", 1); }, true},
               {"negative", [] { PlayerPrefs::SetInt("PlayerKills", -4); }, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerPrefs::SetInt("PlayerKills", 0);
    c.set();
    GameObject* tip = Make("Tip");
    // The holder stays inactive until the key's name and the list are set, because the key is
    // looked up when the holder is shown.
    GameObject* holder = Make("Check", false);
    auto* check = holder->AddComponent<GenericCheckPlayfabStatus>();
    check->tag = "PlayerKills";
    check->objToDisable = {nullptr, tip};
    holder->SetActive(true);
    EXPECT_EQ(tip->activeSelf(), !c.hidden);
  }
}

TEST_F(SceneScriptsTest, TriggetSFXIsSilentBesideAMissionCompleteScreen) {
  AudioSource* sfx = Sound(true);
  auto* events = Make("PanelAnim")->AddComponent<GenericAnimatorEventActionScript>();
  // With a single clip, 0 is the only valid index. The case that sends 3 points past the end of
  // the list and must play nothing.
  events->clips = {AudioClip::Create("whoosh", 0.5f)};
  // The rows after the first change one thing from it: a results screen, the sound switch or the
  // clip number. A count of 0 is therefore down to that one cause.
  const struct {
    const char* name;
    int clip;
    bool screen, soundOn;
    int played;
  } cases[] = {{"plays", 0, false, true, 1},
               {"beside the results", 0, true, true, 0},
               {"sound off", 0, false, false, 0},
               {"no such clip", 3, false, true, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* screen = nullptr;
    if (c.screen) {
      screen = Make("MissionComplete");
      screen->AddComponent<MissionCompleteHandlerScript>();
    }
    // The switch changes on the same manager after the component was made, so the script has to
    // read it at the event and not keep an earlier value.
    SoundManagerScript::Instance->isSound = c.soundOn;
    // The source's count runs on from case to case, so what one event played is the difference
    // from the count just before it.
    const int before = sfx->oneShotCount();
    events->gameObject()->SendMessage("TriggetSFX", c.clip);
    EXPECT_EQ(sfx->oneShotCount() - before, c.played);
    // The screen is destroyed and a frame run before the next case. Left in the scene, it would
    // silence that case too and hide whether the sound switch works.
    if (screen) Object::Destroy(screen);
    StepFrames(1);
  }
}

TEST_F(SceneScriptsTest, AnimationEventOperations) {
  GameObject *a = Make("A", false), *b = Make("B");
  GameObject* holder = Make("Events");
  auto* events = holder->AddComponent<GenericAnimatorEventActionScript>();
  events->objToEnable = {nullptr, a};
  events->objToDisable = {b, nullptr};
  // A slowed time scale makes the reset visible: EnableGameobject puts it back to 1 as well as
  // switching its list on.
  Time::SetTimeScale(0.2f);
  holder->SendMessage("EnableGameobject");
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
  EXPECT_TRUE(a->activeSelf());
  holder->SendMessage("DisableGameobject");
  EXPECT_FALSE(b->activeSelf());
  // This one is sent last because it switches off the very object that receives the events.
  holder->SendMessage("DoDisable");
  EXPECT_FALSE(holder->activeSelf());

  // The menu's explosion: on at the event, off 2.5 s of game time later.
  GameObject* blast = Make("Explosion", false);
  GameObject* menu = Make("MenuAnim");
  menu->AddComponent<MainMenuAnimatorEvents>()->explosion = blast;
  menu->SendMessage("enable_explosion");
  EXPECT_TRUE(blast->activeSelf());
  // 2.4 s stops short of the 2.5 s delay, and 0.15 s more makes 2.55 s, so the two checks pin the
  // switch-off between those times.
  AdvanceGameSeconds(2.4f);
  EXPECT_TRUE(blast->activeSelf());
  AdvanceGameSeconds(0.15f);
  EXPECT_FALSE(blast->activeSelf());
}

TEST_F(SceneScriptsTest, DroneFireVariesPitchAndVolumeWithinItsRanges) {
  GameObject* drone = Make("Drone", false);
  auto* source = drone->AddComponent<AudioSource>();
  source->playOnAwake = false;
  auto* fire = drone->AddComponent<DroneFireSFX>();
  fire->audioFireSFX = {AudioClip::Create("gunshot a", 0.3f), AudioClip::Create("gunshot b", 0.3f)};
  // The extremes start beyond the opposite ends of the ranges, so the first shot replaces all four
  // of them.
  float lowPitch = 2, highPitch = 0, lowVol = 1, highVol = 0;
  // One showing fires one shot, so the drone is shown and hidden again for each sample. Pitch and
  // volume are read after the shot, while it is still shown.
  for (int i = 0; i < 200; ++i) {
    const int before = source->oneShotCount();
    drone->SetActive(true);
    EXPECT_EQ(source->oneShotCount(), before + 1);
    lowPitch = std::min(lowPitch, source->pitch);
    highPitch = std::max(highPitch, source->pitch);
    lowVol = std::min(lowVol, source->volume);
    highVol = std::max(highVol, source->volume);
    drone->SetActive(false);
  }
  EXPECT_GE(lowPitch, 0.7f);
  EXPECT_LE(highPitch, 1.0f);
  EXPECT_GE(lowVol, 0.03f);
  EXPECT_LE(highVol, 0.09f);
  // The allowed pitch range is 0.3 wide, from 0.7 to 1.0. A spread above 0.2 rules out a constant
  // pitch, which the bounds alone would let through.
  EXPECT_GT(highPitch - lowPitch, 0.2f) << "the pitch hardly varies";
  // No clips: nothing to play, and no fault.
  fire->audioFireSFX.clear();
  drone->SetActive(true);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(SceneScriptsTest, RandomLooksPickFromTheirListsAndLeaveTheRestAlone) {
  GameObject* body = Make("Body", false);
  auto* r = body->AddComponent<MeshRenderer>();
  auto* paint = body->AddComponent<AssignRandomMaterial>();
  paint->meshRenderer = r;
  for (const char* n : {"sand", "olive", "grey"}) {
    // Only the name is filled in, as it is what the set below uses to tell which material the
    // renderer was given.
    Material m;
    m.name = n;
    paint->materials.push_back(m);
  }
  GameObject* figure = Make("Figure", false);
  GameObject* faces[3];
  auto* decider = figure->AddComponent<FaceDeciderMMPlayer>();
  for (int i = 0; i < 3; ++i) {
    faces[i] = Make("Face" + std::to_string(i), false);
    decider->faces.push_back(faces[i]);
  }
  std::set<std::string> painted;
  // If the three materials are drawn evenly, 60 showings miss one of them with a chance of about 3
  // * (2/3)^60, less than one in a billion, so asking for the full set does not make the test
  // flaky.
  for (int i = 0; i < 60; ++i) {
    body->SetActive(true);
    painted.insert(r->material.name);
    body->SetActive(false);
  }
  EXPECT_EQ(painted, (std::set<std::string>{"sand", "olive", "grey"}));
  figure->SetActive(true);
  int shown = 0;
  for (GameObject* f : faces)
    shown += f->activeSelf();
  EXPECT_EQ(shown, 1);
  // Shown again, another face may come on; the one already on is left as it is.
  figure->SetActive(false);
  // Faces stay on once shown, so the number on can only grow. With even draws, twenty repeats of
  // the first face have a chance of (1/3)^20. Asking for all three faces instead of two would fail
  // about once in 1,700 runs.
  for (int i = 0; i < 20; ++i) {
    figure->SetActive(true);
    figure->SetActive(false);
  }
  shown = 0;
  for (GameObject* f : faces)
    shown += f->activeSelf();
  EXPECT_GE(shown, 2);
}

TEST_F(SceneScriptsTest, TheFlickeringLightStaysBetweenItsBoundsAndMoves) {
  GameObject* lamp = Make("Lamp");
  auto* light = lamp->AddComponent<Light>();
  lamp->AddComponent<Lightflicker>();
  // Both start outside the light's range on the far side, so the first frame's intensity replaces
  // them.
  float low = 10, high = -10;
  for (int i = 0; i < 600; ++i) {
    StepFrames(1);
    low = std::min(low, light->intensity);
    high = std::max(high, light->intensity);
  }
  EXPECT_GE(low, 0.5f);
  EXPECT_LE(high, 2.5f);
  // The bounds alone would accept a steady light. The range from 0.5 to 2.5 is 2 wide, and the
  // samples must cover more than 0.3 of it.
  EXPECT_GT(high - low, 0.3f) << "it does not flicker";
}

// The text drops the fraction: 2 of 3 is 66.67 percent and reads 66%, where rounding would give
// 67%. A total of 0 has to give an empty bar and 0%, although 0 / 0 has no usable value.
TEST_F(SceneScriptsTest, TheFillBarShowsTheTruncatedPercentage) {
  auto* bar = Make("Bar")->AddComponent<fillbar>();
  bar->fillImg = Make("Fill")->AddComponent<Image>();
  bar->PercentageText = Make("Percent")->AddComponent<Text>();
  const struct {
    float levels, total, fill;
    const char* text;
  } cases[] = {{3, 4, 0.75f, "75%"},
               {2, 3, 2.0f / 3.0f, "66%"},
               {0, 7, 0, "0%"},
               {7, 7, 1, "100%"},
               {0, 0, 0, "0%"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    bar->SetFillBars(c.levels, c.total);
    EXPECT_FLOAT_EQ(bar->fillImg->fillAmount, c.fill);
    EXPECT_EQ(bar->PercentageText->text, c.text);
  }
}

TEST_F(SceneScriptsTest, APanelFollowsTheBalanceEveryFrameAndRunsItsCallbacksInOrder) {
  PlayerPrefs::SetInt("haveCoins", 300);
  GameObject* holder = Make("Shop", false);
  auto* panel = holder->AddComponent<Panel>();
  panel->TXT_Cash = Make("Cash")->AddComponent<Text>();
  panel->TXT_ScreenName = Make("Title")->AddComponent<Text>();
  panel->ScreenName = "SHOP";
  GameObject *on = Make("On", false), *off = Make("Off");
  panel->OnEnablesOn = {on, nullptr};
  panel->OnEnablesOff = {off};
  // The callbacks append to this local by reference, so its text records their order as well as
  // their number. They must not run after the test's body ends, and the holder is already hidden
  // by then.
  std::string calls;
  panel->OnEnablecall = {[&] { calls += "a"; }, [&] { calls += "b"; }};
  panel->OnDisablecall = {[&] { calls += "x"; }};
  holder->SetActive(true);
  EXPECT_EQ(calls, "ab");
  EXPECT_EQ(panel->TXT_ScreenName->text, "SHOP");
  EXPECT_EQ(panel->TXT_Cash->text, "300");
  EXPECT_TRUE(on->activeSelf());
  EXPECT_FALSE(off->activeSelf());
  // The balance is written to the store and the panel is not told. The new text after one frame
  // shows that the panel reads the store again while it is shown, not only on showing.
  PlayerPrefs::SetInt("haveCoins", 1250);
  StepFrames(1);
  EXPECT_EQ(panel->TXT_Cash->text, "1250");
  holder->SetActive(false);
  // The x comes after ab, so the hide callback had not run earlier, and hiding did not run the
  // show callbacks again.
  EXPECT_EQ(calls, "abx");
}

}  // namespace
