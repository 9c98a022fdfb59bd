#pragma once
// The level as primitive shapes: every enabled MeshRenderer on an active object drawn as its
// primitive with its material colour, lit by the sun (the first directional light) and the
// sky's ambient, fogged with distance, large level geometry and crates patterned in the shader;
// soldiers (an animated body over the game's hit boxes) as jointed figures posed from their
// animator; particles and trails; lines for LineRenderers; from every enabled camera in depth
// order. One shader, one vertex buffer per primitive. Needs a current OpenGL 3.3 core context;
// the window owns that.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

class Camera;
class GameObject;
class Runtime;

class SceneRenderer {
 public:
  struct Settings {
    Vector3 skyColor{0.55f, 0.70f, 0.88f};
    bool drawBareBodies = true;
    float fogDensity = 0.004f;
    // One shadow map from the sun over the ground around the view.
    bool shadows = true;
    // The player's field-of-view choice over the camera's own (aiming still narrows it).
    float fieldOfViewScale = 1.0f;
  };

  SceneRenderer();
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  // Compiles the shader and builds the meshes; false (with a log line) when the context cannot.
  bool Init();
  void Render(Runtime& runtime, int width, int height, const Settings& settings);
  // The framebuffer as it is now (RGBA, bottom row first).
  static void ReadPixels(int width, int height, std::vector<std::uint8_t>& out);
  // The driver and version of the current context, for the log.
  static std::string Describe();

  int drawnObjects() const { return drawn_; }

  // Where a soldier's figure was drawn in the last frame (world space).
  struct FigureBounds {
    const GameObject* body;
    Vector3 min;
    Vector3 max;
  };
  // The figure of `go` (its animated body, or the object holding that body); false when no
  // figure of it was drawn.
  bool DrawnBounds(const GameObject* go, Vector3* min, Vector3* max) const;

 private:
  struct Gl;
  void Gather(Runtime& runtime, const std::vector<Camera*>& cameras, const Settings& settings);
  void DrawFrom(Camera* cam, float aspect, bool first, const Settings& settings);
  std::unique_ptr<Gl> gl_;
  int drawn_ = 0;
};

}  // namespace engine
