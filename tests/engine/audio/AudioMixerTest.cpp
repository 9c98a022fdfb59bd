// What a player hears: the scene's sources mixed into the headless buffer (the listener's
// pause and volume, distance and side, mute), and the mixer's own playback (pitch, loops, the
// synthesised clips).
#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioService.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSynth.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

// Sets up one listener and one source and captures the mix in a buffer, so levels can be measured
// without a sound device. The tests compare levels as ratios to a reference shot and not as
// absolute values.
class AudioMixTest : public enginetest::EngineTest {
 protected:
  AudioMixTest() {
    GameObject::Create("Ears")->AddComponent<AudioListener>();
    gun = GameObject::Create("Gun")->AddComponent<AudioSource>();
    gun->playOnAwake = false;
    audio().CaptureToBuffer(5.0f);
  }
  AudioService& audio() { return rt().Service<AudioService>(); }
  // The level of one rifle shot, heard for half a second.
  float ShotRms() {
    // Stopping the source and starting a fresh capture keep the tail of an earlier shot out of the
    // measurement.
    gun->Stop();
    audio().CaptureToBuffer(5.0f);
    gun->PlayOneShot(shot);
    AdvanceRealSeconds(0.5f);
    // The window is the half second just played, so it includes the quiet after the 0.3 s shot.
    // That is the same for each call, so ratios stay valid.
    return audio().CapturedRms(0.5f);
  }
  AudioSource* gun;
  AudioClipPtr shot = [] {
    auto c = AudioClip::Create("m4_fire", 0.3f);
    // The hint picks the kind of sound to synthesise.
    c->sound = "gunshot rifle";
    return c;
  }();
};

TEST_F(AudioMixTest, ShotIsHeardSilentWithSoundOffAndScaledByTheListenerVolume) {
  const float full = ShotRms();
  // Proves first that there is something to hear; otherwise the silent checks below would pass for
  // nothing.
  EXPECT_GT(full, 0.02f);
  EXPECT_GT(audio().CapturedPeak(0.5f), 0.2f);

  AudioListener::pause = true;  // the settings' sound switch
  EXPECT_EQ(ShotRms(), 0.0f);
  EXPECT_EQ(audio().CapturedPeak(0.5f), 0.0f);
  AudioListener::pause = false;

  AudioListener::volume = 0.5f;
  // Volume acts as a linear factor on the samples, so half the volume gives half the level.
  EXPECT_NEAR(ShotRms() / full, 0.5f, 0.02f);
  AudioListener::volume = 0.0f;
  EXPECT_EQ(ShotRms(), 0.0f);
  // Pause and volume are static and shared by every source, so they are put back before the
  // source's own settings are measured.
  AudioListener::volume = 1.0f;

  gun->mute = true;
  EXPECT_EQ(ShotRms(), 0.0f);
  gun->mute = false;
  gun->volume = 0.25f;
  EXPECT_NEAR(ShotRms() / full, 0.25f, 0.02f);
}

TEST_F(AudioMixTest, ASoundPausedByTheListenerGoesOnWhereItStopped) {
  auto music = AudioClip::Create("music_menu", 96.0f);
  gun->clip = music;
  gun->loop = true;
  gun->Play();
  AdvanceRealSeconds(1.0f);
  // The window covers only the last second, so each check sees just the stretch since the previous
  // change.
  EXPECT_GT(audio().CapturedRms(1.0f), 0.01f);
  AudioListener::pause = true;
  AdvanceRealSeconds(1.0f);
  EXPECT_EQ(audio().CapturedPeak(1.0f), 0.0f);
  AudioListener::pause = false;
  // Music loops past the end of its synthesised pattern for as long as the track plays.
  AdvanceRealSeconds(12.0f);
  EXPECT_GT(audio().CapturedRms(1.0f), 0.01f);
  gun->Stop();
  AdvanceRealSeconds(0.2f);
  EXPECT_EQ(audio().CapturedPeak(0.1f), 0.0f);
}

TEST_F(AudioMixTest, DistantSoundsAreQuieterAndComeFromTheirSide) {
  // Fully positional, so distance counts. Beyond the minimum distance of 1 the level falls as one
  // over the distance: 1/2 at 2 and 1/20 at 20, a ratio of 0.1.
  gun->spatialBlend = 1.0f;
  gun->minDistance = 1.0f;
  gun->transform()->SetPosition({0, 0, 2});
  const float near = ShotRms();
  gun->transform()->SetPosition({0, 0, 20});
  EXPECT_NEAR(ShotRms() / near, 0.1f, 0.01f);

  // Heard from the right: the mixer's right channel only.
  AudioMixer mixer;
  ClipSamples tone;
  tone.mono.assign(1000, 0.5f);
  MixVoice v;
  v.id = 1;
  // The voice holds only a pointer, so the samples must outlive the rendering.
  v.samples = &tone;
  v.gainLeft = 0.0f;
  v.gainRight = 1.0f;
  mixer.Publish(&v, 1);
  // Output is interleaved stereo: 100 frames need 200 floats, with left at even and right at odd
  // indices. Items 100 and 101 are the two sides of frame 50.
  std::vector<float> out(200);
  mixer.Render(out.data(), 100);
  EXPECT_FLOAT_EQ(out[100], 0.0f);
  EXPECT_FLOAT_EQ(out[101], 0.5f);
}

// Output frames until the voice falls silent (capped at 10000).
int FramesSounding(AudioMixer& mixer) {
  std::vector<float> out(2);
  for (int n = 0; n < 10000; ++n) {
    // Renders one frame at a time, so each call moves the playback on. Only the left sample is
    // tested, which works because the callers' tone is constant and never zero by itself.
    mixer.Render(out.data(), 1);
    if (out[0] == 0.0f) return n;
  }
  return 10000;
}

TEST(AudioMixer, PitchLoopAndPauseShapePlayback) {
  ClipSamples tone;
  tone.mono.assign(1000, 0.5f);
  struct Case {
    float rate;
    bool loop;
    bool paused;
    int frames;
  } cases[] = {{1.0f, false, false, 1000},
               {2.0f, false, false, 500},
               {0.5f, false, false, 2000},
               {1.0f, true, false, 10000},
               {1.0f, false, true, 0}};
  // A rate of 2 uses up the 1000 samples in 500 frames and 0.5 stretches them to 2000. The loop
  // runs into the cap of 10000, and the paused voice is silent from the first frame.
  for (const Case& c : cases) {
    // A new mixer for each case, so no playback position is carried over.
    AudioMixer mixer;
    MixVoice v;
    v.id = 7;
    v.samples = &tone;
    v.gainLeft = v.gainRight = 1.0f;
    v.rate = c.rate;
    v.loop = c.loop;
    v.paused = c.paused;
    mixer.Publish(&v, 1);
    EXPECT_NEAR(FramesSounding(mixer), c.frames, 2) << "rate " << c.rate << " loop " << c.loop;
  }
}

TEST(AudioMixer, AVoiceTheGameLetsGoOfStopsAndANewIdStartsAgain) {
  ClipSamples tone;
  // Far more samples than the 512 frames rendered, so silence can only come from withdrawing the
  // voice and not from reaching its end.
  tone.mono.assign(100000, 0.5f);
  AudioMixer mixer;
  MixVoice v;
  v.id = 1;
  v.samples = &tone;
  v.gainLeft = v.gainRight = 1.0f;
  mixer.Publish(&v, 1);
  std::vector<float> out(512);
  mixer.Render(out.data(), 256);
  EXPECT_EQ(mixer.soundingVoices(), 1);
  // Publish gives the full set of voices, so an empty one lets go of the voice.
  mixer.Publish(nullptr, 0);
  mixer.Render(out.data(), 256);
  EXPECT_EQ(mixer.soundingVoices(), 0);
  // This is the left sample of the last frame (255 * 2), so the voice has to be silent by the end
  // of the block, not necessarily at its start.
  EXPECT_EQ(out[510], 0.0f);
}

TEST(AudioSynth, ClipsSoundLikeTheirNames) {
  // The recipe follows from the hint and the name. In the first case the name says rifle and the
  // hint says shotgun, and the hint wins; with an empty hint the name decides.
  struct Case {
    const char* name;
    const char* hint;
    float length;
    const char* recipe;
  } cases[] = {
      {"tommyrifle_fire", "gunshot shotgun", 0.3f, "gunshot-shotgun"},
      {"pistol_fire", "", 0.3f, "gunshot-pistol"},
      {"vo_grenade_1", "", 0.9f, "voice"},
      {"bomb_explosion", "", 2.5f, "explosion"},
      {"walk_loop", "", 0.9f, "footsteps"},
      {"ak_reload", "", 2.0f, "reload"},
      {"button_2", "", 0.15f, "button"},
      {"coin", "", 0.2f, "coin"},
      {"music_menu", "", 96.0f, "music-menu"},
      {"music_completed", "", 6.0f, "music-win"},
  };
  for (const Case& c : cases) {
    auto clip = AudioClip::Create(c.name, c.length);
    clip->sound = c.hint;
    const ClipSamples& s = audio_synth::SamplesFor(*clip);
    EXPECT_EQ(s.recipe, c.recipe) << c.name;
    float peak = 0.0f;
    for (float v : s.mono)
      peak = std::max(peak, std::abs(v));
    // The peak must lie above audible silence and not exceed 1, the full scale of a sample.
    EXPECT_GT(peak, 0.05f) << c.name << " is silent";
    EXPECT_LE(peak, 1.0f) << c.name;
  }
  // A long track is a pattern played round; the clip keeps its own length.
  auto music = AudioClip::Create("music_gameplay", 120.0f);
  EXPECT_TRUE(audio_synth::SamplesFor(*music).repeats);
  // At 44100 samples a second the full track would take 5,292,000 of them; the stored pattern must
  // be shorter.
  EXPECT_LT(audio_synth::SamplesFor(*music).mono.size(), 120u * 44100u);
}

}  // namespace
