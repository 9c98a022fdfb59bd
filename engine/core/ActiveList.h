#pragma once
// The enabled components a service advances each frame. Components join in OnEnable and
// leave in OnDisable; either may happen from inside a pass (an animation event that disables
// another animator), so removal during a pass only blanks the slot, and a component that
// joins during a pass waits for the next one.
#include <algorithm>
#include <cstddef>
#include <vector>

namespace engine {

template <class T>
class ActiveList {
 public:
  void Add(T* item) {
    if (std::find(items_.begin(), items_.end(), item) == items_.end()) items_.push_back(item);
  }
  void Remove(T* item) {
    auto it = std::find(items_.begin(), items_.end(), item);
    if (it == items_.end()) return;
    if (passes_ > 0) {
      *it = nullptr;
      holes_ = true;
    } else {
      items_.erase(it);
    }
  }
  template <class F>
  void ForEach(F&& visit) {
    ++passes_;
    const std::size_t n = items_.size();
    for (std::size_t i = 0; i < n; ++i)
      if (T* item = items_[i]) visit(item);
    if (--passes_ == 0 && holes_) {
      std::erase(items_, nullptr);
      holes_ = false;
    }
  }
  // In joining order; may hold null slots while a pass runs.
  const std::vector<T*>& items() const { return items_; }
  std::size_t size() const { return items_.size(); }

 private:
  std::vector<T*> items_;
  int passes_ = 0;
  bool holes_ = false;
};

}  // namespace engine
