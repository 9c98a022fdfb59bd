/*
 * Assembles ready-made scene objects by stacking small steps: MakeObject creates and parents a
 * bare node, and most other helpers add meshes, colliders or widgets to it. Floors and walls are
 * both shaped by MakeBox, and a button is a MakeImage background with a MakeText child. MakePart
 * takes a position local to its parent, while boxes, floors, walls and spawn points take world
 * positions. The returned pointers let callers adjust the result further.
 */
#include "content/Builders.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayout.h"

using namespace engine;

namespace content {

GameObject* MakeObject(const std::string& name, Transform* parent, const Vector3& localPosition) {
  GameObject* go = GameObject::Create(name);
  if (parent) go->transform()->SetParent(parent, false);
  go->transform()->SetLocalPosition(localPosition);
  return go;
}

GameObject* MakePart(const std::string& name, Transform* parent, const Vector3& at,
                     const Vector3& size, const Color& color, PrimitiveType shape) {
  GameObject* go = MakeObject(name, parent, at);
  auto* r = go->AddComponent<MeshRenderer>();
  r->mesh = shape;
  // The size goes to the renderer, not to the transform's scale, so whatever is parented under a
  // part is not stretched by it.
  r->size = size;
  r->material.color = color;
  return go;
}

GameObject* MakeBox(const std::string& name, const Vector3& center, const Vector3& size,
                    Transform* parent, const Color& color) {
  GameObject* go = MakeObject(name, parent);
  // Set in world space after parenting, so the parent's own place does not shift the box: under an
  // unrotated, unscaled parent at x = 10, a center of x = 12 ends up at local x = 2.
  go->transform()->SetPosition(center);
  go->AddComponent<BoxCollider>()->size = size;
  auto* r = go->AddComponent<MeshRenderer>();
  r->mesh = PrimitiveType::Cube;
  r->size = size;
  r->material.color = color;
  return go;
}

GameObject* MakeFloor(const std::string& name, const Vector3& center, float sizeX, float sizeZ,
                      Transform* parent) {
  constexpr float kThickness = 0.5f;
  // Lowered by half the thickness: for a center.y of 0 the slab spans -0.5 to 0.
  return MakeBox(name, center - Vector3(0, kThickness * 0.5f, 0), {sizeX, kThickness, sizeZ},
                 parent, Color(0.45f, 0.42f, 0.36f));
}

GameObject* MakeWall(const std::string& name, const Vector3& from, const Vector3& to, float height,
                     float thickness, Transform* parent) {
  Vector3 d = to - from;
  // Only the ground distance counts: from (0, 0, 0) to (3, 0, 4) gives a length of 5.
  d.y = 0;
  float length = Vec3::Magnitude(d);
  GameObject* go = MakeBox(name, (from + to) * 0.5f + Vector3(0, height * 0.5f, 0),
                           {thickness, height, length}, parent, Color(0.6f, 0.58f, 0.52f));
  // The box's length lies along its z axis, which LookRotation turns towards `to`. Coinciding ends
  // give no direction, so the rotation is left alone.
  if (length > 0) go->transform()->SetRotation(Quat::LookRotation(d));
  return go;
}

GameObject* MakeSpawnPoint(const std::string& name, const Vector3& position, Transform* parent) {
  GameObject* go = MakeObject(name, parent);
  go->transform()->SetPosition(position);
  go->layer = kLayerEnemySpawnPoints;
  auto* sphere = go->AddComponent<SphereCollider>();
  sphere->radius = 0.5f;
  // A trigger does not block movement, yet gives overlap queries something to hit.
  sphere->isTrigger = true;
  return go;
}

Canvas* MakeCanvas(const std::string& name, int sortingOrder) {
  GameObject* go = GameObject::Create(name);
  go->AddComponent<RectTransform>();
  auto* canvas = go->AddComponent<Canvas>();
  canvas->sortingOrder = sortingOrder;
  return canvas;
}

GameObject* MakeScreen(const std::string& name, Transform* parent, bool visible) {
  GameObject* go = MakeObject(name, parent);
  go->AddComponent<RectTransform>()->StretchToParent();
  go->AddComponent<CanvasGroup>();
  go->SetActive(visible);
  return go;
}

Text* MakeText(const std::string& name, Transform* parent, const std::string& text, int fontSize) {
  GameObject* go = MakeObject(name, parent);
  // As big as its text, so a column of labels does not spread out.
  const Vector2 size = UiLayout::EstimateTextSize(text, fontSize);
  // The box is sized once, from the starting text. The floor of 40 keeps a label that starts
  // empty, such as the ad countdown, from having no width.
  go->AddComponent<RectTransform>()->sizeDelta = {std::max(size.x, 40.0f), size.y};
  auto* t = go->AddComponent<Text>();
  // Light on the dark panels and over the level.
  t->color = Color(0.95f, 0.95f, 0.95f, 1.0f);
  t->text = text;
  t->fontSize = fontSize;
  return t;
}

Image* MakeImage(const std::string& name, Transform* parent, const Color& color) {
  GameObject* go = MakeObject(name, parent);
  go->AddComponent<RectTransform>();
  auto* image = go->AddComponent<Image>();
  image->color = color;
  return image;
}

Button* MakeButton(const std::string& name, Transform* parent, const std::string& label,
                   std::function<void()> onClick) {
  Image* background = MakeImage(name, parent, Color(0.86f, 0.5f, 0.1f, 0.95f));
  auto* button = background->gameObject()->AddComponent<Button>();
  // A thumb-sized button that fits its label.
  const Vector2 text = UiLayout::EstimateTextSize(label, 28);
  // 40 units of padding on each side, but never under 240 wide: a 100-unit label gives 240, a
  // 200-unit one 280.
  background->GetComponent<RectTransform>()->sizeDelta = {std::max(240.0f, text.x + 80.0f), 84.0f};
  MakeText("Text", background->transform(), label, 28)->alignment = TextAnchor::MiddleCenter;
  // An empty std::function throws when called, so none is registered.
  if (onClick) button->onClick.AddListener(std::move(onClick));
  return button;
}

void Anchor(GameObject* go, const Vector2& anchor, const Vector2& size, const Vector2& offset) {
  auto* rt = go->GetComponent<RectTransform>();
  if (!rt) rt = go->AddComponent<RectTransform>();
  rt->PlaceAt(anchor, size, offset);
}

Image* Backdrop(GameObject* screen, const Color& color) {
  Image* image = screen->GetComponent<Image>();
  // Reuses an Image already on the screen, so a second call just recolours it.
  if (!image) image = screen->AddComponent<Image>();
  image->color = color;
  return image;
}

}  // namespace content
