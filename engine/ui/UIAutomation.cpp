/*
 * Finds objects by path and works the widgets on them, refusing with a reason when a check fails.
 * The actions first go through Locate, which wants an active object, and then Reachable, which
 * wants an enabled, interactable and unblocked widget; ReadText needs only Locate. FindAny, IsAt
 * and FindAll skip those checks and share AtPath, which compares a path with an object's chain of
 * parents. Nothing is remembered between calls, so each one searches the current Runtime's objects
 * afresh.
 */
#include "engine/ui/UIAutomation.h"

#include <cstdlib>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine {

namespace {

// Logs the reason before moving it into `whyNot`, and returns false so a check can refuse in a
// single return statement.
bool Refuse(std::string* whyNot, std::string reason) {
  Log::Info("UI: ", reason);
  if (whyNot) *whyNot = std::move(reason);
  return false;
}

// Only digits may follow the last '#', and at least one: "Soldier#3" passes, "Soldier#" and
// "Soldier#3a" do not and are taken as plain names.
bool Indexed(std::string_view path) {
  const std::size_t hash = path.rfind('#');
  return hash != std::string_view::npos && hash + 1 < path.size() &&
         path.find_first_not_of("0123456789", hash + 1) == std::string_view::npos;
}

// The object at the path, or null with the reason a person could not get at it.
GameObject* Locate(const std::string& path, std::string* whyNot) {
  if (!Indexed(path))
    if (GameObject* go = GameObject::Find(path)) return go;
  if (GameObject* go = UIAutomation::FindAny(path); go && go->activeInHierarchy()) return go;
  // The second search ignores activity, which is how an inactive object gets a different reason
  // from a missing one.
  if (UIAutomation::FindAny(path))
    Refuse(whyNot, "'" + path + "' is not active in the hierarchy");
  else
    Refuse(whyNot, "there is no object at '" + path + "'");
  return nullptr;
}

// Whether a person could operate the widget on this object.
bool Reachable(const std::string& path, Selectable* s, std::string* whyNot) {
  // Tested before isActiveAndEnabled, so a widget that is itself switched off is not reported as
  // an inactive object.
  if (!s->enabled)
    return Refuse(whyNot, "the " + s->Type().name + " of '" + path + "' is disabled");
  if (!s->isActiveAndEnabled())
    return Refuse(whyNot, "'" + path + "' is not active in the hierarchy");
  if (!s->interactable)
    return Refuse(whyNot, "the " + s->Type().name + " of '" + path + "' is not interactable");
  std::string blocked = ui::WhatBlocks(s->gameObject());
  if (!blocked.empty()) return Refuse(whyNot, "'" + path + "' cannot be reached: " + blocked);
  return true;
}

// W has to derive from Selectable, because Reachable takes one. Null comes with the reason of the
// first check that failed.
template <class W>
W* Widget(const std::string& path, const char* kind, std::string* whyNot) {
  GameObject* go = Locate(path, whyNot);
  if (!go) return nullptr;
  W* w = go->GetComponent<W>();
  if (!w) {
    Refuse(whyNot, "'" + path + "' has no " + kind);
    return nullptr;
  }
  return Reachable(path, w, whyNot) ? w : nullptr;
}

}  // namespace

namespace {

// A name against one segment of a path, where `*` stands for any run of characters and `?` for
// one.
bool SegmentMatches(std::string_view name, std::string_view segment) {
  if (segment.find_first_of("*?") == std::string_view::npos) return name == segment;
  // `star` remembers the last '*' and `resume` where the text after it was last tried; on a
  // mismatch the star swallows one more character and matching restarts there. For "abab" against
  // "*ab", the first "ab" uses up the segment with two characters left, so the star grows to one
  // and then two characters, and the second "ab" fits.
  std::size_t n = 0, s = 0, star = std::string_view::npos, resume = 0;
  while (n < name.size()) {
    if (s < segment.size() && (segment[s] == '?' || segment[s] == name[n])) {
      ++n, ++s;
    } else if (s < segment.size() && segment[s] == '*') {
      star = s++;
      resume = n;
    } else if (star != std::string_view::npos) {
      s = star + 1;
      n = ++resume;
    } else {
      return false;
    }
  }
  while (s < segment.size() && segment[s] == '*')
    ++s;
  return s == segment.size();
}

// Whether the object sits at the path: its name is the last segment and its parents carry the
// ones before, from the nearest up; a leading '/' also asks that the first segment be a root.
// Compared in place, segment by segment: screens are looked up several times a frame.
bool AtPath(const GameObject* go, std::string_view path) {
  // Callers must rule out an empty path, since front() needs a character.
  const bool fromRoot = path.front() == '/';
  if (fromRoot) path.remove_prefix(1);
  const Transform* t = go->transform();
  while (true) {
    const std::size_t slash = path.rfind('/');
    const std::string_view segment =
        slash == std::string_view::npos ? path : path.substr(slash + 1);
    if (!t || !SegmentMatches(t->name(), segment)) return false;
    if (slash == std::string_view::npos) break;
    path.remove_suffix(path.size() - slash);
    t = t->parent();
  }
  // Here `t` is the object that matched the first segment, so "/Canvas/Pause" fails if that Canvas
  // has a parent.
  return !fromRoot || !t->parent();
}

}  // namespace

GameObject* UIAutomation::FindAny(std::string_view path) {
  Runtime* rt = Runtime::CurrentOrNull();
  if (!rt || path.empty() || path == "/") return nullptr;
  long index = 1;
  if (Indexed(path)) {
    const std::size_t hash = path.rfind('#');
    index = std::strtol(std::string(path.substr(hash + 1)).c_str(), nullptr, 10);
    path = path.substr(0, hash);
    if (index < 1 || path.empty()) return nullptr;
  }
  // Most objects already differ in their own name, the path's last segment: a plain compare
  // turns them away before the walk up the parents (a segment with wildcards has to walk).
  const std::size_t slash = path.rfind('/');
  const std::string_view last = slash == std::string_view::npos ? path : path.substr(slash + 1);
  const bool plain = last.find_first_of("*?") == std::string_view::npos;
  // The index drops only on a full match, as the last test in the chain: for "Soldier#3" it goes
  // from 3 to 0 at the third match. Inactive objects are counted too, so switching one off does
  // not renumber the others.
  for (GameObject* go : rt->objects())
    if ((!plain || go->name == last) && !go->destroyPending() && AtPath(go, path) && --index == 0)
      return go;
  return nullptr;
}

// Puts one object through the tests FindAny uses, without a search. A `#N` ending is not split off
// here, and a pointer that is not null must still refer to a live object.
bool UIAutomation::IsAt(const GameObject* go, std::string_view path) {
  return go && !path.empty() && path != "/" && !go->destroyPending() && AtPath(go, path);
}

std::vector<GameObject*> UIAutomation::FindAll(std::string_view path, bool includeInactive) {
  std::vector<GameObject*> found;
  Runtime* rt = Runtime::CurrentOrNull();
  if (!rt || path.empty() || path == "/") return found;
  for (GameObject* go : rt->objects())
    if (!go->destroyPending() && (includeInactive || go->activeInHierarchy()) && AtPath(go, path))
      found.push_back(go);
  return found;
}

bool UIAutomation::CanClick(const std::string& path, std::string* whyNot) {
  GameObject* go = Locate(path, whyNot);
  if (!go) return false;
  // Button is preferred over Toggle when an object has both; Click must look in the same order, or
  // it would operate a widget that was not the one checked.
  Selectable* s = go->GetComponent<Button>();
  if (!s) s = go->GetComponent<Toggle>();
  if (!s) return Refuse(whyNot, "'" + path + "' has no Button or Toggle to click");
  return Reachable(path, s, whyNot);
}

bool UIAutomation::Click(const std::string& path, std::string* whyNot) {
  if (!CanClick(path, whyNot)) return false;
  // CanClick has just succeeded on this path, so the object exists and, if it has no Button, it
  // has a Toggle.
  GameObject* go = Locate(path, whyNot);
  if (auto* button = go->GetComponent<Button>()) {
    Log::Info("UI: click '", path, "'");
    button->FlashPressed();
    button->onClick.Invoke();
    return true;
  }
  auto* toggle = go->GetComponent<Toggle>();
  Log::Info("UI: toggle '", path, "' ", toggle->GetIsOn() ? "off" : "on");
  toggle->FlashPressed();
  // Assigning through `isOn` runs SetIsOn, so the group's rule and the listeners apply as for any
  // other change.
  toggle->isOn = !toggle->GetIsOn();
  return true;
}

bool UIAutomation::SetSlider(const std::string& path, float value, std::string* whyNot) {
  Slider* s = Widget<Slider>(path, "Slider", whyNot);
  if (!s) return false;
  s->value = value;
  return true;
}

bool UIAutomation::SetToggle(const std::string& path, bool on, std::string* whyNot) {
  Toggle* t = Widget<Toggle>(path, "Toggle", whyNot);
  if (!t) return false;
  t->isOn = on;
  return true;
}

bool UIAutomation::SetInputText(const std::string& path, const std::string& text,
                                std::string* whyNot) {
  InputField* f = Widget<InputField>(path, "InputField", whyNot);
  if (!f) return false;
  f->text = text;
  f->EndEdit();
  return true;
}

std::string UIAutomation::ReadText(const std::string& path, std::string* whyNot) {
  GameObject* go = Locate(path, whyNot);
  if (!go) return {};
  // Reading skips Reachable, so the label of a disabled button can still be read. The InputField
  // is asked before the children so that its own value wins over a Text below it. An empty result
  // may be a real empty text; `whyNot` is written only on failure.
  if (auto* t = go->GetComponent<Text>()) return t->text;
  if (auto* f = go->GetComponent<InputField>()) return f->GetText();
  if (auto* t = go->GetComponentInChildren<Text>()) return t->text;
  Refuse(whyNot, "'" + path + "' has no Text");
  return {};
}

}  // namespace engine
