#pragma once
// Small helpers that content code builds scenes with: level geometry, spawn points, and UI
// screens with texts and buttons. Every helper parents under `parent` when given.
#include <functional>
#include <string>

#include "engine/Engine.h"
#include "engine/render/Color.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/GameConstants.h"

namespace content {

// The game's physics layers, under the names content has always built with.
using game::kLayerCompanions;
using game::kLayerDefault;
using game::kLayerEnemies;
using game::kLayerEnemySpawnPoints;
using game::kLayerIgnoreRaycast;
using game::kLayerPlayer;

engine::GameObject* MakeObject(const std::string& name, engine::Transform* parent = nullptr,
                               const engine::Vector3& localPosition = {0, 0, 0});

// A solid box seen by physics, navigation (as static geometry) and the presenter.
// A shape seen but not touched (a gun's barrel, a bot's limb): a mesh at a point of its parent.
engine::GameObject* MakePart(const std::string& name, engine::Transform* parent,
                             const engine::Vector3& at, const engine::Vector3& size,
                             const engine::Color& color,
                             engine::PrimitiveType shape = engine::PrimitiveType::Cube);
engine::GameObject* MakeBox(const std::string& name, const engine::Vector3& center,
                            const engine::Vector3& size, engine::Transform* parent = nullptr,
                            const engine::Color& color = engine::Color::gray);
// A floor slab whose top is at `center.y`.
engine::GameObject* MakeFloor(const std::string& name, const engine::Vector3& center, float sizeX,
                              float sizeZ, engine::Transform* parent = nullptr);
// A wall from `from` to `to` (on the ground), `height` tall.
engine::GameObject* MakeWall(const std::string& name, const engine::Vector3& from,
                             const engine::Vector3& to, float height, float thickness,
                             engine::Transform* parent = nullptr);
// A point on the enemy spawn-point layer, found by sphere overlaps.
engine::GameObject* MakeSpawnPoint(const std::string& name, const engine::Vector3& position,
                                   engine::Transform* parent = nullptr);

// A full-screen canvas.
engine::Canvas* MakeCanvas(const std::string& name, int sortingOrder = 0);
// A screen: a full-size panel with a canvas group, hidden unless `visible`.
engine::GameObject* MakeScreen(const std::string& name, engine::Transform* parent, bool visible);
engine::Text* MakeText(const std::string& name, engine::Transform* parent, const std::string& text,
                       int fontSize = 32);
engine::Image* MakeImage(const std::string& name, engine::Transform* parent,
                         const engine::Color& color = engine::Color::white);
// A button with a label child named "Text".
engine::Button* MakeButton(const std::string& name, engine::Transform* parent,
                           const std::string& label, std::function<void()> onClick = nullptr);

// Puts a widget at a fixed point of its parent (anchor fractions, size and offset in canvas
// units), out of any column its unplaced siblings stack in.
void Anchor(engine::GameObject* go, const engine::Vector2& anchor, const engine::Vector2& size,
            const engine::Vector2& offset = {0, 0});
inline void Anchor(engine::Component* c, const engine::Vector2& anchor, const engine::Vector2& size,
                   const engine::Vector2& offset = {0, 0}) {
  Anchor(c->gameObject(), anchor, size, offset);
}
// A screen's own panel behind its widgets; it also keeps touches from reaching what lies
// behind the screen.
engine::Image* Backdrop(engine::GameObject* screen,
                        const engine::Color& color = engine::Color(0.08f, 0.1f, 0.13f, 0.92f));

}  // namespace content
