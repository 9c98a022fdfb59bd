#pragma once
// A camera's view data, and the engine's notion of "the main camera".
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Math.h"
#include "engine/render/Color.h"

namespace engine {

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

class Camera : public Behaviour {
  ENGINE_COMPONENT(Camera, Behaviour)

 public:
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  float depth = 0.0f;  // lower draws first
  bool orthographic = false;
  float orthographicSize = 5.0f;  // half the view's height in world units
  int pixelWidth = 1920;
  int pixelHeight = 1080;
  CameraClearFlags clearFlags = CameraClearFlags::Skybox;
  Color backgroundColor{0.19f, 0.30f, 0.47f, 0.0f};
  int cullingMask = ~0;

  float aspect() const;

  // The first enabled camera (in the order they were enabled) on an active object tagged
  // "MainCamera"; null when there is none.
  static Camera* main();
  // Every enabled camera, lowest depth first.
  static std::vector<Camera*> allCameras();
  // The same into a list the caller keeps, so a frame's draw allocates nothing.
  static void AllCameras(std::vector<Camera*>& out);

  // Screen pixels (origin bottom left) and, in z, the distance in front of the camera.
  Vector3 WorldToScreenPoint(const Vector3& world) const;
  // The inverse: z is the distance in front of the camera to place the point at.
  Vector3 ScreenToWorldPoint(const Vector3& screen) const;
  // World direction of the ray from the camera through a screen pixel (normalised).
  Vector3 ScreenPointToDirection(const Vector2& screen) const;
  Vector3 WorldToViewportPoint(const Vector3& world) const;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
