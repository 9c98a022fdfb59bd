#pragma once
// Operates widgets the way a person would, for tests and scenario scripts: find a widget by
// object path ("Canvas/Pause/Resume") and use it only if a person could, that is, the object
// is active, the widget enabled and interactable, and no disabled canvas or blocking canvas
// group is in the way. Each call says why it refused through `whyNot`.
//
// A path may end in `#N`: the N-th object (from 1, in creation order) at that path, for
// objects that share a name ("Soldier#3"). A segment may hold `*` (any run of characters) and
// `?` (one character).
//
// Not modelled: one widget covering another (there is no layout pass headless).
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

class UIAutomation {
 public:
  // A Button runs its onClick; a Toggle flips.
  static bool Click(const std::string& path, std::string* whyNot = nullptr);
  static bool CanClick(const std::string& path, std::string* whyNot = nullptr);
  static bool SetSlider(const std::string& path, float value, std::string* whyNot = nullptr);
  static bool SetToggle(const std::string& path, bool on, std::string* whyNot = nullptr);
  // Types the text (limits apply) and ends the edit, as pressing Enter does.
  static bool SetInputText(const std::string& path, const std::string& text,
                           std::string* whyNot = nullptr);
  // The Text on the object (or an InputField's text, or the first Text below it, such as a
  // button's label); empty when there is none.
  static std::string ReadText(const std::string& path, std::string* whyNot = nullptr);

  // The object at the path, active or not (nullptr when there is none).
  static GameObject* FindAny(std::string_view path);
  // Whether the object (not on its way out) is at the path: a check of a remembered find.
  static bool IsAt(const GameObject* go, std::string_view path);
  // Every object at the path (a `#N` ending is not taken here), in creation order.
  static std::vector<GameObject*> FindAll(std::string_view path, bool includeInactive);
};

}  // namespace engine
