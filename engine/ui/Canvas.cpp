/*
 * Converts a canvas's screen size to layout units, and works out whether canvas groups and modal
 * overlays let a widget be seen or used. The group queries walk from the object up through its
 * ancestors and read each group's flags at the time of the call. A GroupChain keeps the list of
 * groups between calls, so it has to be refreshed before it is used. Modal groups join a shared
 * list in OnEnable and leave it in OnDisable; WhatBlocks consults that list.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLayout.h"

namespace engine {

// pixelSize counts only when both sides are positive. Dividing by the scale turns real pixels into
// layout units: at a scale of 2, a 3840x2160 screen gives 1920x1080.
Vector2 Canvas::screenPixels() const {
  const Vector2 screen =
      (pixelSize.x > 0.0f && pixelSize.y > 0.0f) ? pixelSize : RectTransform::defaultScreenSize;
  return screen / UiLayout::ScaleFor(*this, screen);
}

void CanvasGroup::SetAlpha(float a) {
  // Comparisons with NaN are false, so clamp would let it through and it would spread into the
  // alpha product.
  if (std::isnan(a)) {
    Log::Warning("CanvasGroup on '", name(), "': alpha is not a number; keeping ", alpha_);
    return;
  }
  alpha_ = std::clamp(a, 0.0f, 1.0f);
}

namespace {
// The modal groups now shown: few (an overlay, a popup), so the check per widget stays cheap.
std::vector<Ref<CanvasGroup>>& ShownModals() {
  static std::vector<Ref<CanvasGroup>> shown;
  return shown;
}
}  // namespace

void CanvasGroup::OnEnable() {
  if (modal) ShownModals().emplace_back(this);
}

// Removes the group whatever `modal` says now, so clearing the flag while it is shown leaves no
// entry behind. Dead references go at the same time.
void CanvasGroup::OnDisable() {
  auto& shown = ShownModals();
  std::erase_if(shown, [this](const Ref<CanvasGroup>& g) { return !g || g.get() == this; });
}

namespace ui {

namespace {
// Visits each counting group from the object upwards; `visit` returns false to stop.
template <class F>
void ForEachGroup(const GameObject* go, F&& visit) {
  for (const Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) {
    bool stop = false;
    // Straight over the component list: this runs for every widget every frame.
    for (const auto& c : t->gameObject()->components()) {
      auto* g = ComponentAs<CanvasGroup>(c.get());
      if (!g || g->destroyPending() || !g->enabled) continue;
      if (!visit(g)) return;
      // Acted on only after the whole object is visited, so other groups on the same object still
      // count.
      stop |= g->ignoreParentGroups;
    }
    if (stop) return;
  }
}

// The same visit over a kept chain.
template <class F>
void ForEachGroup(const GroupChain& chain, F&& visit) {
  // A change of level marks the step to the next ancestor, the point where a pending stop applies.
  // This relies on entries being ordered nearest first.
  int level = -1;
  bool stop = false;
  for (const GroupChain::Entry& e : chain.entries) {
    if (e.level != level) {
      if (stop) return;
      level = e.level;
    }
    CanvasGroup* g = e.group;
    if (g->destroyPending() || !g->enabled) continue;
    if (!visit(g)) return;
    stop |= g->ignoreParentGroups;
  }
}

// The root canvas above the object (null when none).
const Canvas* RootCanvas(const GameObject* go) {
  const Canvas* root = nullptr;
  for (const Transform* t = go->transform(); t; t = t->parent())
    if (const Canvas* c = t->gameObject()->GetComponent<Canvas>()) root = c;
  return root;
}

bool IsUnder(const GameObject* go, const GameObject* ancestor) {
  for (const Transform* t = go->transform(); t; t = t->parent())
    if (t->gameObject() == ancestor) return true;
  return false;
}

// A shown modal group that lies over the object, if any.
const GameObject* CoveringModal(const GameObject* go) {
  // Canvases are compared by their topmost ancestor. A widget on order 0 is covered by a modal on
  // order 5, but not by one on a different root with equal order.
  const Canvas* mine = RootCanvas(go);
  for (const Ref<CanvasGroup>& ref : ShownModals()) {
    const CanvasGroup* g = ref.get();
    if (!g || !g->isActiveAndEnabled() || IsUnder(go, g->gameObject())) continue;
    const Canvas* theirs = RootCanvas(g->gameObject());
    if (theirs == mine || (mine && theirs && mine->sortingOrder < theirs->sortingOrder))
      return g->gameObject();
  }
  return nullptr;
}

}  // namespace

float EffectiveAlpha(const GameObject* go) {
  float a = 1.0f;
  ForEachGroup(go, [&](CanvasGroup* g) {
    a *= g->GetAlpha();
    return true;
  });
  return a;
}

bool GroupsAllowInteraction(const GameObject* go) {
  bool ok = true;
  ForEachGroup(go, [&](CanvasGroup* g) {
    ok = g->interactable;
    return ok;
  });
  return ok;
}

// Disabled groups are listed too: the visit tests `enabled` each time, so a group switched on
// later counts without a rebuild.
void GroupChain::Refresh(const GameObject* go) {
  if (revision == GameObject::structureRevision()) return;
  revision = GameObject::structureRevision();
  entries.clear();
  int level = 0;
  for (const Transform* t = go ? go->transform() : nullptr; t; t = t->parent(), ++level)
    for (const auto& c : t->gameObject()->components())
      if (auto* g = ComponentAs<CanvasGroup>(c.get())) entries.push_back({g, level});
}

bool GroupsAllowInteraction(const GroupChain& chain) {
  bool ok = true;
  ForEachGroup(chain, [&](CanvasGroup* g) {
    ok = g->interactable;
    return ok;
  });
  return ok;
}

bool GroupsBlockRaycasts(const GameObject* go) {
  bool blocks = true;
  ForEachGroup(go, [&](CanvasGroup* g) {
    blocks = g->blocksRaycasts;
    return blocks;
  });
  return blocks;
}

// Gives the first obstacle found: a disabled canvas, then a covering modal, then the nearest group
// that refuses.
std::string WhatBlocks(const GameObject* go) {
  if (!go) return "no object";
  for (const Transform* t = go->transform(); t; t = t->parent())
    for (Canvas* c : t->gameObject()->GetComponents<Canvas>())
      if (!c->enabled) return "the canvas on '" + t->gameObject()->path() + "' is disabled";
  std::string why;
  if (auto cover = CoveringModal(go))
    return std::string(1, '\'').append(cover->path()).append("' is shown over it");
  ForEachGroup(go, [&](CanvasGroup* g) {
    if (!g->interactable) {
      why = "the canvas group on '" + g->gameObject()->path() + "' is not interactable";
    } else if (!g->blocksRaycasts) {
      why = "the canvas group on '" + g->gameObject()->path() + "' does not block raycasts";
    }
    return why.empty();
  });
  return why;
}

}  // namespace ui
}  // namespace engine
