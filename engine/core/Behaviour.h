#pragma once
// A component that can be enabled and receives the engine's lifecycle and per-frame calls.
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {

class Collider;
struct Collision;

class Behaviour : public Component {
  ENGINE_COMPONENT(Behaviour, Component)

 public:
  // Reads and writes like a plain bool; a write runs OnEnable / OnDisable as the engine does.
  class EnabledFlag {
   public:
    explicit EnabledFlag(Behaviour* owner) : owner_(owner) {}
    EnabledFlag(const EnabledFlag&) = delete;
    operator bool() const { return value_; }
    EnabledFlag& operator=(bool v) {
      owner_->SetEnabled(v);
      return *this;
    }
    EnabledFlag& operator=(const EnabledFlag& o) { return *this = static_cast<bool>(o); }

   private:
    friend class Behaviour;
    friend class Runtime;
    Behaviour* owner_;
    bool value_ = true;
  };

  Behaviour();
  ~Behaviour() override;

  EnabledFlag enabled{this};
  bool isActiveAndEnabled() const { return activeAndEnabled_; }

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void FixedUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider* /*other*/) {}
  virtual void OnTriggerStay(Collider* /*other*/) {}
  virtual void OnTriggerExit(Collider* /*other*/) {}
  virtual void OnCollisionEnter(const Collision& /*collision*/) {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}

  // Runs the routine at once up to its first wait; refused (empty result) while inactive.
  Coroutine StartCoroutine(Routine routine);
  void StopCoroutine(Coroutine routine);
  void StopAllCoroutines();

  // Delayed calls of this behaviour's named operations, in game time.
  void Invoke(Name op, float delay);
  void InvokeRepeating(Name op, float delay, float repeatRate);
  void CancelInvoke();
  void CancelInvoke(Name op);
  bool IsInvoking() const;
  bool IsInvoking(Name op) const;

  bool started() const { return started_; }

 private:
  friend class Runtime;
  friend class GameObject;
  void SetEnabled(bool value);
  bool started_ = false;
  bool activeAndEnabled_ = false;
  bool startQueued_ = false;
};

}  // namespace engine
