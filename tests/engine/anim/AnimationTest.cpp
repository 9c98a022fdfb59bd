// The legacy clip player: how long a clip counts as playing, events per pass, wrap modes and
// cross-fades.
#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

// Records the animation events it receives.
class ClipListener : public Behaviour {
  ENGINE_COMPONENT(ClipListener, Behaviour)

 public:
  // Each handler appends one entry to both vectors, so calls[i] happened at game time times[i]. A
  // test that clears one has to clear the other if it reads times.
  std::vector<std::string> calls;
  std::vector<double> times;
  // Clips name their event handler by string. The names registered here must match the ones the
  // tests pass to AddEvent, or the event finds no receiver and is only logged.
  static void DeclareOperations(OperationBuilder<ClipListener>& ops) {
    ops.Add("OnHalf", &ClipListener::OnHalf);
    ops.Add("OnMark", &ClipListener::OnMark);
  }
  // The argument is the third value given to AddEvent, so an event declared with 7 is recorded as
  // "half 7".
  void OnHalf(int round) {
    calls.push_back("half " + std::to_string(round));
    times.push_back(Time::timeAsDouble());
  }
  void OnMark() {
    calls.push_back("mark");
    times.push_back(Time::timeAsDouble());
  }
};

// Stops and removes the clip whose event it receives.
class Stopper : public Behaviour {
  ENGINE_COMPONENT(Stopper, Behaviour)

 public:
  static void DeclareOperations(OperationBuilder<Stopper>& ops) {
    ops.Add("OnMark", &Stopper::OnMark);
  }
  // Runs while the Animation is still handling the event of this very clip, so both the playback
  // and the clip disappear under the player in the middle of its update.
  void OnMark() {
    GetComponent<Animation>()->Stop();
    GetComponent<Animation>()->RemoveClip("Idle");
  }
};

// Puts the player and a recording listener on one object, because a clip's events are delivered to
// the components beside the Animation. No clip is added here; each test brings its own.
class AnimationTest : public enginetest::EngineTest {
 protected:
  AnimationTest() {
    go = GameObject::Create("Rifle");
    anim = go->AddComponent<Animation>();
    // The first clip added becomes the default clip, which would otherwise start by itself on the
    // first frame and disturb the measured times.
    anim->playAutomatically = false;
    listener = go->AddComponent<ClipListener>();
  }
  // Frames until the clip stops, and the game time of that frame (-1 if it never stops).
  double TimeWhenStopped(const std::string& clip, double started, int limit = 2000) {
    // The answer is only as fine as one frame, because the clip is looked at once after each step.
    // The limit keeps a clip that never ends from hanging the test.
    for (int i = 0; i < limit; ++i) {
      StepFrames(1);
      if (!anim->IsPlaying(clip)) return rt().time().time - started;
    }
    return -1;
  }
  GameObject* go;
  Animation* anim;
  ClipListener* listener;
};

TEST_F(AnimationTest, OnceClipPlaysForLengthOverSpeedAndFiresItsMiddleEventOnce) {
  struct Case {
    float length, speed;
  };
  // The expected play times are 0.5, 1, 1, about 0.333 and about 0.538 s; the last two do not fall
  // on tidy values.
  for (Case c :
       {Case{1.0f, 2.0f}, Case{1.0f, 1.0f}, Case{0.5f, 0.5f}, Case{1.0f, 3.0f}, Case{0.7f, 1.3f}}) {
    SCOPED_TRACE(testing::Message() << "length " << c.length << " speed " << c.speed);
    listener->calls.clear();
    listener->times.clear();
    // Every round adds a clip under the same name, so the checks also need the new length and
    // event to take the place of the old ones.
    AnimationClip reload("Reload", c.length, WrapMode::Once);
    // The event lies in clip time, so speed moves it: in the first case it is at 0.5 s of the clip
    // and fires about 0.25 s after Play.
    reload.AddEvent(c.length / 2, "OnHalf", 7);
    anim->AddClip(reload);
    (*anim)["Reload"].speed = c.speed;
    ASSERT_TRUE(anim->Play("Reload"));
    const double start = rt().time().time;
    const double expected = c.length / c.speed;
    const double stopped = TimeWhenStopped("Reload", start);
    // It stops on the first frame at or past length / speed, not a frame later.
    EXPECT_GE(stopped, expected - 1e-4);
    // One frame earlier the clip must still have been short of its end. The 1e-4 absorbs rounding
    // in the summed frame times.
    EXPECT_LT(stopped - frameSeconds, expected - 1e-4);
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_FLOAT_EQ((*anim)["Reload"].time, 0.0f);  // a finished Once clip rewinds
    ASSERT_EQ(listener->calls, std::vector<std::string>{"half 7"});
    // Events are noticed only when a frame runs, so the recorded time may be off by up to one
    // frame.
    EXPECT_NEAR(listener->times[0] - start, expected / 2, frameSeconds + 1e-6);
    // Frames after the end must not fire the event again.
    StepFrames(30);
    EXPECT_EQ(listener->calls.size(), 1u);
  }
}

TEST_F(AnimationTest, LoopingModesFireTheirEventOnEveryPass) {
  struct Case {
    WrapMode wrap;
    float eventTime;
    // Loop passes 0.25 four times, at 0.25, 0.75, 1.25 and 1.75 s. ClampForever reaches its end
    // once and holds there, still counted as playing. Once shows that an event at time zero is not
    // skipped.
    int passesIn2s;  // clip of 0.5 s, two seconds of play
    bool playingAfter;
  };
  // PingPong passes 0.1 going out and coming back: at 0.1, 0.9, 1.1, 1.9 s.
  for (Case c :
       {Case{WrapMode::Loop, 0.25f, 4, true}, Case{WrapMode::PingPong, 0.1f, 4, true},
        Case{WrapMode::ClampForever, 0.5f, 1, true}, Case{WrapMode::Once, 0.0f, 1, false}}) {
    SCOPED_TRACE(static_cast<int>(c.wrap));
    listener->calls.clear();
    // The clip of the previous round may still be playing, and Play does not rewind a playing
    // clip, so it is stopped before the next one takes its name.
    anim->Stop();
    AnimationClip idle("Idle", 0.5f, c.wrap);
    idle.AddEvent(c.eventTime, "OnMark");
    anim->AddClip(idle);
    anim->Play("Idle");
    // Stopping half a frame short of 2 s changes no count: the last events due are at 1.75 s for
    // Loop and 1.9 s for PingPong.
    AdvanceGameSeconds(2.0f - frameSeconds / 2);
    EXPECT_EQ(static_cast<int>(listener->calls.size()), c.passesIn2s);
    EXPECT_EQ(anim->IsPlaying("Idle"), c.playingAfter);
  }
}

TEST_F(AnimationTest, LoopingTimeRunsOnAndNormalizedTimeCountsLoops) {
  anim->AddClip(AnimationClip("Walk", 0.8f, WrapMode::Loop));
  anim->Play("Walk");
  AdvanceGameSeconds(2.0f);
  EXPECT_NEAR(anim->GetState("Walk")->time, 2.0f, frameSeconds);
  // The time is not wrapped at the clip's length, so 2.0 s of a 0.8 s clip reads as 2.5 loops.
  EXPECT_NEAR(anim->GetState("Walk")->normalizedTime(), 2.5f, frameSeconds / 0.8f);
  anim->Stop("Walk");
  EXPECT_FALSE(anim->isPlaying());
  EXPECT_EQ(anim->GetState("Walk")->time, 0.0f);
}

TEST_F(AnimationTest, PlayStopsOthersAndDoesNotRewindAPlayingClip) {
  anim->AddClip(AnimationClip("Idle", 1.0f, WrapMode::Loop));
  anim->AddClip(AnimationClip("Fire", 1.0f, WrapMode::Once));
  EXPECT_EQ(anim->clip.name, "Idle");  // the first clip added becomes the default
  anim->Play();
  AdvanceGameSeconds(0.3f);
  anim->Play("Fire");
  // Checked with no frame in between: Play stops the other clips at once.
  EXPECT_FALSE(anim->IsPlaying("Idle"));
  AdvanceGameSeconds(0.3f);
  const float t = (*anim)["Fire"].time;
  anim->Play("Fire");
  // No frame runs between the two reads, so the times must be exactly equal; only Rewind sets the
  // clip back.
  EXPECT_EQ((*anim)["Fire"].time, t);
  anim->Rewind("Fire");
  EXPECT_EQ((*anim)["Fire"].time, 0.0f);
}

TEST_F(AnimationTest, CrossFadeKeepsBothPlayingUntilTheFadeEnds) {
  anim->AddClip(AnimationClip("Idle", 1.0f, WrapMode::Loop));
  anim->AddClip(AnimationClip("Run", 1.0f, WrapMode::Loop));
  anim->Play("Idle");
  // Gives Idle a frame of ordinary play, so the fade starts from a clip that is really running.
  StepFrames(1);
  anim->CrossFade("Run", 0.25f);
  AdvanceGameSeconds(0.1f);
  EXPECT_TRUE(anim->IsPlaying("Idle"));
  EXPECT_TRUE(anim->IsPlaying("Run"));
  // About 0.1 s of the 0.25 s fade has passed, roughly 40 percent, so the bounds leave room for
  // frame rounding.
  EXPECT_GT((*anim)["Run"].weight, 0.2f);
  EXPECT_LT((*anim)["Idle"].weight, 0.8f);
  // Brings the total to about 0.3 s, past the end of the fade, where the faded-out clip has to
  // stop.
  AdvanceGameSeconds(0.2f);
  EXPECT_FALSE(anim->IsPlaying("Idle"));
  EXPECT_FLOAT_EQ((*anim)["Run"].weight, 1.0f);
}

TEST_F(AnimationTest, DefaultClipPlaysAutomaticallyOnStart) {
  auto* other = GameObject::Create("Door")->AddComponent<Animation>();
  // The clip is assigned straight to the field, without AddClip, and playAutomatically keeps its
  // default, so the first frame alone has to start it.
  other->clip = AnimationClip("Open", 1.0f, WrapMode::ClampForever);
  StepFrames(1);
  EXPECT_TRUE(other->IsPlaying("Open"));
}

TEST_F(AnimationTest, BadNamesAndMissingReceiversAreLoggedNotFatal) {
  LogCapture log;
  EXPECT_FALSE(anim->Play("Nope"));
  EXPECT_FALSE(anim->Play());    // no default clip
  (*anim)["Nope"].speed = 3.0f;  // a scratch state: harmless
  // Writing through the index operator with an unknown name must not create a clip.
  EXPECT_EQ(anim->GetClipCount(), 0);
  AnimationClip shot("Shot", 0.2f);
  // The listener on this object registers only OnHalf and OnMark, so this event has nowhere to go.
  shot.AddEvent(0.1f, "NobodyListens");
  anim->AddClip(shot);
  anim->Play("Shot");
  AdvanceGameSeconds(0.3f);
  EXPECT_TRUE(log.Contains("no clip named 'Nope'"));
  EXPECT_TRUE(log.Contains("'NobodyListens'"));
  EXPECT_TRUE(log.Contains("has no receiver"));
}

TEST_F(AnimationTest, EventReceiverMayStopTheAnimationItCameFrom) {
  go->AddComponent<Stopper>();
  AnimationClip idle("Idle", 0.5f, WrapMode::Loop);
  idle.AddEvent(0.2f, "OnMark");
  anim->AddClip(idle);
  anim->Play("Idle");
  // A loop that went on would fire at 0.2 and 0.7 s. A single recorded call therefore proves that
  // the first event ended it.
  AdvanceGameSeconds(1.0f);
  EXPECT_FALSE(anim->isPlaying());
  EXPECT_EQ(listener->calls.size(), 1u);
}

}  // namespace
