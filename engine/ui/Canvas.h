#pragma once
// The root of a UI tree (a screen, the HUD), and the group that fades or locks a part of it.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/SetterField.h"
#include "engine/math/Math.h"

namespace engine {

class GameObject;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas : public Behaviour {
  ENGINE_COMPONENT(Canvas, Behaviour)

 public:
  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  int sortingOrder = 0;  // higher draws on top
  // Pixels of the screen it fills; zero, the default, follows the screen the game runs on
  // (RectTransform::defaultScreenSize, which the window's input driver keeps to its size).
  Vector2 pixelSize{0.0f, 0.0f};
  // The screen its widgets were laid out for: sizes and offsets are in these units and scale
  // with the real screen (UiLayout::ScaleFor).
  Vector2 referenceResolution{1920.0f, 1080.0f};
  // The canvas's own size in those units.
  Vector2 screenPixels() const;
  float scaleFactor = 1.0f;
};

// Alpha multiplies down the tree; a widget under a group that is not interactable cannot be
// used; a group that does not block raycasts lets clicks pass through its widgets. A group with
// ignoreParentGroups stops the groups above it from counting. Disabled groups do not count.
class CanvasGroup : public Behaviour {
  ENGINE_COMPONENT(CanvasGroup, Behaviour)

 public:
  float GetAlpha() const { return alpha_; }
  void SetAlpha(float a);  // clamped to 0..1
  SetterField<CanvasGroup, float, &CanvasGroup::GetAlpha, &CanvasGroup::SetAlpha> alpha{this};
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;
  // While shown, a modal group (a loading overlay, a popup) takes every tap: no widget outside
  // it on its own canvas or on a canvas of lower sorting order can be reached. Set it before
  // the group is first shown.
  bool modal = false;

  void OnEnable() override;
  void OnDisable() override;

 private:
  float alpha_ = 1.0f;
};

namespace ui {
// The canvas groups on an object and its ancestors, nearest first, each with how many levels up
// it sits: what a widget keeps from frame to frame instead of walking its ancestors. Whether a
// group counts (enabled, its flags) is read at each use; the list itself holds while
// GameObject::structureRevision() stays where it was when it was made.
struct GroupChain {
  struct Entry {
    CanvasGroup* group = nullptr;
    int level = 0;
  };
  std::vector<Entry> entries;
  std::uint64_t revision = ~std::uint64_t{0};
  // Remade only when the hierarchy or any object's components changed since.
  void Refresh(const GameObject* go);
};
bool GroupsAllowInteraction(const GroupChain& chain);

// Product of the alphas of every group that counts for the object.
float EffectiveAlpha(const GameObject* go);
// True when no counting group is non-interactable.
bool GroupsAllowInteraction(const GameObject* go);
// False when a counting group lets touches pass through the object.
bool GroupsBlockRaycasts(const GameObject* go);
// Why a person could not reach the object through its canvases and groups (a disabled canvas,
// a group that is not interactable or lets clicks through, a modal group shown above it); empty
// when nothing is in the way.
std::string WhatBlocks(const GameObject* go);
}  // namespace ui

}  // namespace engine
