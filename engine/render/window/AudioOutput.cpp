#include "engine/render/window/AudioOutput.h"

#include <SDL.h>

#include "engine/audio/AudioService.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

namespace {

// SDL's thread asks for the next stretch of sound; the mixer neither waits nor allocates.
void Fill(void* user, Uint8* stream, int bytes) {
  auto* mixer = static_cast<AudioMixer*>(user);
  mixer->Render(reinterpret_cast<float*>(stream), bytes / static_cast<int>(2 * sizeof(float)));
}

}  // namespace

AudioOutput::~AudioOutput() {
  Close();
}

bool AudioOutput::Open(Runtime& runtime, std::string* whyNot) {
  if (device_) return true;
  const auto fail = [&](std::string reason) {
    Log::Info("sound: ", reason, "; the game plays silent");
    if (whyNot) *whyNot = reason;
    Close();
    return false;
  };
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
    return fail(std::string("no sound device (") + SDL_GetError() + ")");
  subsystem_ = true;
  AudioMixer& mixer = runtime.Service<AudioService>().StartMixing(44100);
  SDL_AudioSpec want{};
  want.freq = mixer.outputRate();
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  // About 23 ms: short enough that a shot is heard with its muzzle flash.
  want.samples = 1024;
  want.callback = Fill;
  want.userdata = &mixer;
  SDL_AudioSpec have{};
  // No changes allowed: SDL converts to whatever the card wants, so Fill's layout holds.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (!device_) return fail(std::string("the sound device does not open (") + SDL_GetError() + ")");
  const char* name = SDL_GetCurrentAudioDriver();
  driver_ = name ? name : "";
  SDL_PauseAudioDevice(device_, 0);
  Log::Info("sound: ", driver_, " at ", have.freq, " Hz");
  return true;
}

void AudioOutput::Close() {
  if (device_) SDL_CloseAudioDevice(device_);
  device_ = 0;
  if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  subsystem_ = false;
  driver_.clear();
}

}  // namespace engine
