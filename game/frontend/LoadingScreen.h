#pragma once
// The loading overlay every menu scene change goes through: it silences the game, shows a tip
// and a progress animation of random length (in real time), runs the caller's action (usually
// a scene load) and fades out. One overlay for the whole run.
#include <functional>
#include <string>
#include <vector>

#include "engine/Engine.h"

namespace engine {
class Text;
class Image;
}  // namespace engine

class LoadingScreen : public engine::Behaviour {
  ENGINE_COMPONENT(LoadingScreen, engine::Behaviour)

 public:
  static inline engine::Ref<LoadingScreen> instance;

  engine::Ref<engine::GameObject> Loading_BG;
  engine::Ref<engine::Text> txt_Tips;
  std::vector<std::string> Tips;
  engine::Ref<engine::Text> txt_percent;
  engine::Ref<engine::Image> ShortFillbar;
  engine::Ref<engine::Image> LongFillbar;
  float loadingstatusTim = 0.02f;  // seconds per percent step
  float waitTim = 2.0f;

  void Awake() override;
  void ShowLoading(std::function<void()> action);
  bool loading() const { return running_; }

 private:
  engine::Routine Sequence(std::function<void()> action);
  bool running_ = false;
};
