#pragma once
// Screens whose scene data names a widget by its place among a button's children ("child 2 is
// the name text") reach it through this: null when the button has fewer children.
#include "engine/Engine.h"

namespace frontend {

inline engine::GameObject* ChildAt(engine::GameObject* go, int i) {
  engine::Transform* t = go ? go->transform() : nullptr;
  return t && i >= 0 && i < t->childCount() ? t->GetChild(i)->gameObject() : nullptr;
}

}  // namespace frontend
