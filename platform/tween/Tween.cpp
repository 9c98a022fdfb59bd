/*
 * Runs timed changes of an object's position, rotation or scale. The free functions find or add a
 * TweenPlayer on the object and store a tween in it. Each Update advances the tween's clock, eases
 * its progress and writes the transform.
 */
#include "platform/tween/Tween.h"

#include <tweeny/tweeny.h>
#include <algorithm>

using namespace engine;

namespace tween {
namespace {

// Tweeny's curves, each a 0..1 value over 1000 steps, built once: seeking by fraction keeps our
// own clock in charge of time and allocates nothing per frame.
using Curve = tweeny::tween<float>;

template <typename E>
Curve Make(E easing) {
  return tweeny::from(0.0f).to(1.0f).during(1000).via(easing);
}

// The enum value is the index, so the table must keep the order of Ease. The curves are shared by
// all tweens, which works because each use seeks to its own position first.
Curve& CurveOf(Ease ease) {
  using tweeny::easing;
  static Curve curves[] = {
      Make(easing::linear),          Make(easing::quadraticIn),  Make(easing::quadraticOut),
      Make(easing::quadraticInOut),  Make(easing::cubicIn),      Make(easing::cubicOut),
      Make(easing::cubicInOut),      Make(easing::sinusoidalIn), Make(easing::sinusoidalOut),
      Make(easing::sinusoidalInOut), Make(easing::backOut),      Make(easing::bounceOut),
  };
  return curves[static_cast<int>(ease)];
}

}  // namespace

float Evaluate(Ease ease, float progress) {
  const float p = std::clamp(progress, 0.0f, 1.0f);
  // Values past OutBounce are treated as linear, which keeps the index from running off the end of
  // the table. An ease added after it needs this limit moved as well.
  if (ease == Ease::Linear || static_cast<int>(ease) > static_cast<int>(Ease::OutBounce)) return p;
  return CurveOf(ease).seek(p, true);
}

// The start pose is read now, so a replacement carries on from wherever the old tween had brought
// the object. The replaced tween gets no completion call. Ids are counted per player and mean
// something only together with their object.
int TweenPlayer::Add(Kind kind, const Vector3& to, float seconds, Options options) {
  std::erase_if(tweens_, [kind](const Active& t) { return t.kind == kind; });
  Active t;
  t.id = nextId_++;
  t.kind = kind;
  t.to = to;
  t.duration = std::max(seconds, 0.0f);
  t.options = std::move(options);
  Transform* tr = transform();
  if (kind == Kind::Move) t.from = tr->position();
  if (kind == Kind::Scale) t.from = tr->localScale();
  if (kind == Kind::Rotate) {
    t.fromRot = tr->rotation();
    t.toRot = Quat::Euler(to);
  }
  tweens_.push_back(std::move(t));
  return tweens_.back().id;
}

void TweenPlayer::Cancel(int id) {
  std::erase_if(tweens_, [id](const Active& t) { return t.id == id; });
}

bool TweenPlayer::IsRunning(int id) const {
  return std::any_of(tweens_.begin(), tweens_.end(), [id](const Active& t) { return t.id == id; });
}

// `eased` can pass 1 on the way with OutBack, so a move or scale overshoots its target and then
// comes back.
void TweenPlayer::Apply(Active& t, float eased) {
  Transform* tr = transform();
  switch (t.kind) {
    case Kind::Move:
      tr->SetPosition(t.from + (t.to - t.from) * eased);
      break;
    case Kind::Scale:
      tr->SetLocalScale(t.from + (t.to - t.from) * eased);
      break;
    case Kind::Rotate:
      tr->SetRotation(Quat::Slerp(t.fromRot, t.toRot, eased));
      break;
  }
}

void TweenPlayer::Update() {
  // Index loop: a completion call may start or kill tweens of this object.
  for (std::size_t i = 0; i < tweens_.size();) {
    Active& t = tweens_[i];
    t.elapsed += t.options.realTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    // A zero duration finishes on its first update without a division. A 0.5 s tween at 0.6 s has
    // p 1.2, which Evaluate clamps, so the last step lands on the end of the curve.
    const float p = t.duration > 0.0f ? t.elapsed / t.duration : 1.0f;
    Apply(t, Evaluate(t.options.ease, p));
    if (p < 1.0f) {
      ++i;
      continue;
    }
    // The callback is moved out and the tween erased before the call, since the callback may
    // change the list and leave `t` dangling. `i` stays put because the next tween has slid into
    // its place.
    auto done = std::move(t.options.onComplete);
    tweens_.erase(tweens_.begin() + static_cast<std::ptrdiff_t>(i));
    if (done) done();
  }
}

namespace {
TweenPlayer* PlayerOf(GameObject* go) {
  if (!go) return nullptr;
  if (auto* p = go->GetComponent<TweenPlayer>()) return p;
  return go->AddComponent<TweenPlayer>();
}
}  // namespace

int Move(GameObject* go, const Vector3& to, float seconds, Options options) {
  TweenPlayer* p = PlayerOf(go);
  // Ids start at 1, so 0 means no tween was made.
  return p ? p->Add(Kind::Move, to, seconds, std::move(options)) : 0;
}
int Rotate(GameObject* go, const Vector3& eulerTo, float seconds, Options options) {
  TweenPlayer* p = PlayerOf(go);
  return p ? p->Add(Kind::Rotate, eulerTo, seconds, std::move(options)) : 0;
}
int Scale(GameObject* go, const Vector3& to, float seconds, Options options) {
  TweenPlayer* p = PlayerOf(go);
  return p ? p->Add(Kind::Scale, to, seconds, std::move(options)) : 0;
}

void Kill(GameObject* go) {
  if (auto* p = go ? go->GetComponent<TweenPlayer>() : nullptr) p->CancelAll();
}

bool IsTweening(GameObject* go) {
  auto* p = go ? go->GetComponent<TweenPlayer>() : nullptr;
  return p && !p->empty();
}

}  // namespace tween
