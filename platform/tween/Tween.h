#pragma once
// Moves, turns and scales objects over time with an easing curve: the tweening package the set
// pieces use. The curves and their progress come from Tweeny; the tweens of an object live in a
// TweenPlayer on that object, so they pause with it and go when it is destroyed.
#include <functional>
#include <vector>

#include "engine/Engine.h"

namespace tween {

enum class Ease {
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InSine,
  OutSine,
  InOutSine,
  OutBack,
  OutBounce,
};
// The curve a tween takes when none is named.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// The eased fraction of a tween `progress` (0..1, clamped) of the way through.
float Evaluate(Ease ease, float progress);

struct Options {
  Ease ease = kDefaultEase;
  // Unscaled time: the tween runs on through pause and slow motion.
  bool realTime = false;
  std::function<void()> onComplete;
};

enum class Kind { Move, Rotate, Scale };

class TweenPlayer : public engine::Behaviour {
  ENGINE_COMPONENT(TweenPlayer, engine::Behaviour)

 public:
  struct Active {
    int id = 0;
    Kind kind = Kind::Move;
    engine::Vector3 from{0, 0, 0}, to{0, 0, 0};
    engine::Quaternion fromRot{1, 0, 0, 0}, toRot{1, 0, 0, 0};
    float duration = 0.0f, elapsed = 0.0f;
    Options options;
  };

  int Add(Kind kind, const engine::Vector3& to, float seconds, Options options);
  void Cancel(int id);
  void CancelAll() { tweens_.clear(); }
  bool IsRunning(int id) const;
  bool empty() const { return tweens_.empty(); }

  void Update() override;

 private:
  void Apply(Active& t, float eased);
  std::vector<Active> tweens_;
  int nextId_ = 1;
};

// Each returns the tween's id; a second tween of the same kind on an object replaces the first.
int Move(engine::GameObject* go, const engine::Vector3& to, float seconds, Options options = {});
int Rotate(engine::GameObject* go, const engine::Vector3& eulerTo, float seconds,
           Options options = {});
int Scale(engine::GameObject* go, const engine::Vector3& to, float seconds, Options options = {});
// Stops every tween of the object where it stands (no completion call).
void Kill(engine::GameObject* go);
bool IsTweening(engine::GameObject* go);

}  // namespace tween
