// Sources as a state model: how long a sound plays, loops and one-shots, pause, the listener,
// and the record of what played.
#include <string>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioService.h"
#include "engine/audio/AudioSource.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

// Sounds are tested as timed state: a source is started, simulated frames move the clock, and the
// tests read back whether it still plays and where its playhead stands. The fixture gives each
// test one source on "Player" with playOnAwake off, so that source is silent until the test starts
// it. What was played is read from the AudioService record, which is kept apart from the sources.
class AudioSourceTest : public enginetest::EngineTest {
 protected:
  AudioSourceTest() {
    go = GameObject::Create("Player");
    source = go->AddComponent<AudioSource>();
    source->playOnAwake = false;
  }
  AudioService& audio() { return rt().Service<AudioService>(); }
  // Game seconds from now until the source stops (-1 if it does not within a minute).
  double SecondsUntilSilent() {
    // Measured in game time and sampled once a frame, so the result can run past the true length
    // by up to a frame. The frame cap keeps a stuck source from hanging the test.
    const double start = rt().time().time;
    for (int i = 0; i < 3600; ++i) {
      StepFrames(1);
      if (!source->isPlaying()) return rt().time().time - start;
    }
    return -1;
  }
  GameObject* go;
  AudioSource* source;
};

TEST_F(AudioSourceTest, LoopingSourceKeepsPlayingAndOneShotEndsWithItsClip) {
  source->clip = AudioClip::Create("ambience", 1.0f);
  source->loop = true;
  source->Play();
  // Five whole passes of the 1 s clip and a quarter of the sixth.
  AdvanceGameSeconds(5.25f);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time, 0.25f, frameSeconds);  // wrapped round, not growing

  auto* gun = GameObject::Create("Rifle")->AddComponent<AudioSource>();
  gun->playOnAwake = false;
  gun->PlayOneShot(AudioClip::Create("shot", 0.5f), 0.8f);
  EXPECT_TRUE(gun->isPlaying());
  // Two frames before the end, then three frames on, brackets the end of the 0.5 s shot without
  // naming the exact frame.
  AdvanceGameSeconds(0.5f - 2 * frameSeconds);
  EXPECT_TRUE(gun->isPlaying());
  AdvanceGameSeconds(3 * frameSeconds);
  EXPECT_FALSE(gun->isPlaying());
  EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioSourceTest, AClipLastsItsLengthOverPitch) {
  struct Case {
    float length, pitch;
    bool oneShot;
  };
  // The sign of the pitch does not change the duration: 1.0 s at -2.0 lasts 0.5 s, and 0.6 s at
  // 0.5 lasts 1.2 s.
  for (Case c : {Case{1.0f, 1.0f, false}, Case{1.0f, 2.0f, false}, Case{0.6f, 0.5f, false},
                 Case{1.0f, -2.0f, false}, Case{0.5f, 1.0f, true}, Case{0.9f, 1.5f, true}}) {
    SCOPED_TRACE(testing::Message()
                 << c.length << " s at pitch " << c.pitch << (c.oneShot ? " one-shot" : ""));
    // One source serves all the cases, so each case begins from a stopped state.
    source->Stop();
    source->pitch = c.pitch;
    auto clip = AudioClip::Create("reload", c.length);
    if (c.oneShot) {
      source->PlayOneShot(clip);
    } else {
      source->clip = clip;
      source->Play();
    }
    const double expected = c.length / std::abs(c.pitch);
    const double took = SecondsUntilSilent();
    // Together the two bounds pin the stop to the first frame at or after the expected end. The
    // 1e-4 absorbs rounding in the summed frame times.
    EXPECT_GE(took, expected - 1e-4);
    EXPECT_LT(took - frameSeconds, expected - 1e-4);
    EXPECT_EQ(source->time, 0.0f);
  }
}

TEST_F(AudioSourceTest, EveryPlayIsRecordedWithClipSourceVolumeAndKind) {
  auto* child = GameObject::Create("Gun");
  child->transform()->SetParent(go->transform());
  auto* gun = child->AddComponent<AudioSource>();
  gun->playOnAwake = false;
  gun->volume = 0.5f;
  // Muting does not keep a play out of the record or zero its volume; it only sets the muted flag.
  gun->mute = true;
  gun->PlayOneShot(AudioClip::Create("shot", 0.2f), 0.5f);
  source->clip = AudioClip::Create("music", 30.0f);
  source->Play();
  // ASSERT, because the lines below index both entries and must not run on a shorter list.
  ASSERT_EQ(audio().plays().size(), 2u);
  const AudioPlayRecord& shot = audio().plays()[0];
  EXPECT_EQ(shot.clip, "shot");
  EXPECT_EQ(shot.source, "Player/Gun");
  // Source volume times shot volume: 0.5 * 0.5.
  EXPECT_FLOAT_EQ(shot.volume, 0.25f);
  EXPECT_TRUE(shot.oneShot);
  EXPECT_TRUE(shot.muted);
  EXPECT_FALSE(audio().plays()[1].oneShot);
  EXPECT_EQ(audio().CountPlays("music"), 1);
}

TEST_F(AudioSourceTest, PauseHoldsThePlayheadAndStopRewinds) {
  source->clip = AudioClip::Create("speech", 2.0f);
  source->Play();
  AdvanceGameSeconds(0.5f);
  source->Pause();
  EXPECT_FALSE(source->isPlaying());
  const float held = source->time;
  AdvanceGameSeconds(1.0f);
  EXPECT_EQ(source->time, held);
  source->UnPause();
  EXPECT_TRUE(source->isPlaying());
  AdvanceGameSeconds(0.5f);
  // 0.5 s before the pause plus 0.5 s after it; the second spent paused adds nothing.
  EXPECT_NEAR(source->time, 1.0f, 2 * frameSeconds);
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(source->time, 0.0f);
}

TEST_F(AudioSourceTest, ListenerPauseFreezesSourcesExceptThoseThatIgnoreIt) {
  source->clip = AudioClip::Create("gunfight", 1.0f);
  source->Play();
  auto* menu = GameObject::Create("MenuMusic")->AddComponent<AudioSource>();
  menu->playOnAwake = false;
  menu->ignoreListenerPause = true;
  menu->clip = AudioClip::Create("menu", 1.0f);
  menu->Play();
  AudioListener::pause = true;
  EXPECT_TRUE(AudioListener::pause);
  AdvanceGameSeconds(2.0f);
  // Unlike the source's own Pause(), a listener pause leaves isPlaying true while the playhead
  // stands still. The menu source ignores it and has run out its 1 s clip.
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(source->time, 0.0f);
  EXPECT_FALSE(menu->isPlaying());
  AudioListener::pause = false;
  AdvanceGameSeconds(1.0f);
  EXPECT_FALSE(source->isPlaying());

  LogCapture log;
  // A volume above 1 is clamped to 1 and logged; one inside the range is stored as given.
  AudioListener::volume = 1.5f;
  EXPECT_FLOAT_EQ(AudioListener::volume, 1.0f);
  AudioListener::volume = 0.25f;
  EXPECT_FLOAT_EQ(AudioListener::volume, 0.25f);
  EXPECT_TRUE(log.Contains("outside 0..1"));
}

TEST_F(AudioSourceTest, TimeScaleZeroFreezesSoundTiming) {
  source->clip = AudioClip::Create("alarm", 1.0f);
  source->Play();
  // The one-shot runs beside the main clip on the same source and is counted separately.
  source->PlayOneShot(AudioClip::Create("beep", 0.3f));
  AdvanceGameSeconds(0.2f);
  const float t = source->time;
  Time::SetTimeScale(0.0f);
  AdvanceRealSeconds(3.0f);
  EXPECT_EQ(source->time, t);
  EXPECT_EQ(source->oneShotCount(), 1);
  Time::SetTimeScale(1.0f);
  // 0.2 s before the freeze plus 0.2 s after it is past the 0.3 s beep but well short of the 1 s
  // alarm.
  AdvanceGameSeconds(0.2f);
  EXPECT_EQ(source->oneShotCount(), 0);
  EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioSourceTest, EnablingPlaysOnAwakeAndDisablingStops) {
  auto* door = GameObject::Create("Door");
  // Inactive before the source is added, so the explicit Play() below is refused.
  door->SetActive(false);
  auto* creak = door->AddComponent<AudioSource>();
  creak->clip = AudioClip::Create("creak", 1.0f);
  LogCapture log;
  creak->Play();
  EXPECT_FALSE(creak->isPlaying());
  EXPECT_TRUE(log.Contains("cannot play 'creak'"));
  // playOnAwake is left at its default here, and activation starts the clip.
  door->SetActive(true);
  EXPECT_TRUE(creak->isPlaying());
  creak->enabled = false;
  EXPECT_FALSE(creak->isPlaying());

  source->clip = nullptr;
  // A null clip starts nothing by either route.
  source->Play();
  source->PlayOneShot(nullptr);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_TRUE(log.Contains("Play() without a clip"));
  // A negative length becomes zero.
  EXPECT_FLOAT_EQ(AudioClip::Create("bad", -3.0f)->length, 0.0f);
}

TEST_F(AudioSourceTest, PlayClipAtPointCleansUpAfterTheSound) {
  AudioSource* s = AudioSource::PlayClipAtPoint(AudioClip::Create("explosion", 0.5f), {3, 0, 4});
  ASSERT_NE(s, nullptr);
  // A Ref, since the raw pointer would dangle once the temporary object is destroyed.
  Ref<GameObject> temp = s->gameObject();
  EXPECT_EQ(temp->transform()->position(), Vector3(3, 0, 4));
  EXPECT_TRUE(s->isPlaying());
  AdvanceGameSeconds(0.6f);
  EXPECT_FALSE(temp);
  EXPECT_EQ(audio().CountPlays("explosion"), 1);
}

}  // namespace
