#pragma once
// A public member that reads like a plain field but runs its owner's setter on every write,
// so a clamp or a change listener can never be bypassed (`slider->value += 0.3f` still clamps).
#include <ostream>
#include <utility>

namespace engine {

template <class Owner, class T, T (Owner::*Get)() const, void (Owner::*Set)(T)>
class SetterField {
 public:
  explicit SetterField(Owner* owner) : owner_(owner) {}
  SetterField(const SetterField&) = delete;

  T get() const { return (owner_->*Get)(); }
  operator T() const { return get(); }

  SetterField& operator=(T v) {
    (owner_->*Set)(std::move(v));
    return *this;
  }
  SetterField& operator=(const SetterField& other) { return *this = other.get(); }
  template <class U>
  SetterField& operator+=(const U& d) {
    return *this = static_cast<T>(get() + d);
  }
  template <class U>
  SetterField& operator-=(const U& d) {
    return *this = static_cast<T>(get() - d);
  }

  friend bool operator==(const SetterField& f, const T& v) { return f.get() == v; }
  friend std::ostream& operator<<(std::ostream& out, const SetterField& f) {
    return out << f.get();
  }

 private:
  Owner* owner_;
};

}  // namespace engine
