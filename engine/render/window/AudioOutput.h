#pragma once
// The runtime's mixer played through the desktop's sound device (SDL2). A machine without a
// sound card (or SDL_AUDIODRIVER=dummy) still plays: the game then runs silent, with one line
// in the log saying why.
#include <string>

namespace engine {

class Runtime;

class AudioOutput {
 public:
  AudioOutput() = default;
  ~AudioOutput();
  AudioOutput(const AudioOutput&) = delete;
  AudioOutput& operator=(const AudioOutput&) = delete;

  // Starts the runtime's mixing and opens the device; false (with the reason) when there is no
  // device to play on. Close it (or let it go) before the runtime goes.
  bool Open(Runtime& runtime, std::string* whyNot = nullptr);
  void Close();
  bool isOpen() const { return device_ != 0; }
  // The device's driver ("pulseaudio", "alsa", "dummy", ...), empty when closed.
  const std::string& driver() const { return driver_; }

 private:
  unsigned device_ = 0;
  bool subsystem_ = false;
  std::string driver_;
};

}  // namespace engine
