#pragma once
// engine::Ref<T>: a weak handle to an engine object that reads as null once the object is
// destroyed. Every reference that outlives a frame (fields, static Instance) is a Ref.
#include <cassert>
#include <cstddef>
#include <memory>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) : ptr_(p), handle_(p ? static_cast<const Object*>(p)->handle() : nullptr) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : ptr_(other.ptr_), handle_(other.handle_) {}

  T* get() const { return (handle_ && handle_->object) ? ptr_ : nullptr; }
  T* operator->() const {
    T* p = get();
    assert(p && "dereferencing a null or destroyed engine::Ref");
    return p;
  }
  T& operator*() const { return *operator->(); }
  explicit operator bool() const { return get() != nullptr; }
  operator T*() const { return get(); }

  void reset() {
    ptr_ = nullptr;
    handle_.reset();
  }

  friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
  template <class U>
  friend bool operator==(const Ref& a, const Ref<U>& b) {
    return a.get() == b.get();
  }
  // A template so a plain pointer matches exactly: otherwise the built-in pointer comparison
  // through `operator T*` is an equally good candidate and C++20 calls the pair ambiguous.
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, const T*>>>
  friend bool operator==(const Ref& a, U* b) {
    return a.get() == b;
  }

 private:
  template <class U>
  friend class Ref;
  T* ptr_ = nullptr;
  std::shared_ptr<detail::Handle> handle_;
};

}  // namespace engine
