#pragma once
// A list of listeners a widget calls (onClick, onValueChanged...). Content code wires them with
// typed callables. A listener may add or remove listeners while it runs; those changes apply
// from the next Invoke. A listener that throws is logged and the rest still run, so one broken
// handler cannot leave a menu dead.
#include <exception>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

template <class... Args>
class UIEvent {
 public:
  using Listener = std::function<void(Args...)>;

  // Returns an id for RemoveListener.
  int AddListener(Listener listener) {
    if (!listener) return 0;
    const int id = nextId_++;
    listeners_.emplace_back(id, std::move(listener));
    return id;
  }
  void RemoveListener(int id) {
    std::erase_if(listeners_, [id](const auto& p) { return p.first == id; });
  }
  void RemoveAllListeners() { listeners_.clear(); }
  int listenerCount() const { return static_cast<int>(listeners_.size()); }

  void Invoke(Args... args) const {
    const auto snapshot = listeners_;
    for (const auto& [id, fn] : snapshot) {
      try {
        fn(args...);
      } catch (const std::exception& e) {
        Log::Error("a UI listener threw: ", e.what());
      } catch (...) {
        Log::Error("a UI listener threw an unknown exception");
      }
    }
  }

 private:
  std::vector<std::pair<int, Listener>> listeners_;
  int nextId_ = 1;
};

}  // namespace engine
