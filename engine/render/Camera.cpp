/*
 * Converts points between world space, viewport shares and pixels, and finds cameras through the
 * list in RenderService. OnEnable and OnDisable keep that list, which main and AllCameras read.
 * WorldToScreenPoint builds on WorldToViewportPoint, and ScreenPointToDirection on
 * ScreenToWorldPoint. Both directions take the view's size from HalfExtents, so a change there
 * keeps them inverse to each other.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/RenderService.h"

namespace engine {

float Camera::aspect() const {
  // A square aspect stands in for an unusable size, because WorldToViewportPoint divides by a
  // width made from this value.
  if (pixelWidth <= 0 || pixelHeight <= 0) return 1.0f;
  return static_cast<float>(pixelWidth) / static_cast<float>(pixelHeight);
}

void Camera::OnEnable() {
  RenderService& service = Runtime::Current().Service<RenderService>();
  service.cameras.Add(this);
  // Before the first SetScreenSize the camera keeps its own pixel size; that call later updates
  // the cameras already listed.
  if (service.hasScreenSize()) {
    pixelWidth = service.screenWidth();
    pixelHeight = service.screenHeight();
  }
}

void Camera::OnDisable() {
  Runtime::Current().Service<RenderService>().cameras.Remove(this);
}

Camera* Camera::main() {
  Runtime* rt = Runtime::CurrentOrNull();
  if (!rt) return nullptr;
  RenderService* service = rt->FindService<RenderService>();
  if (!service) return nullptr;
  // List order decides between several tagged cameras, not depth. Those awaiting destruction are
  // passed over although they are still listed.
  for (Camera* c : service->cameras.items())
    if (c && !c->destroyPending() && !c->gameObject()->destroyPending() &&
        c->CompareTag("MainCamera"))
      return c;
  return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
  std::vector<Camera*> out;
  AllCameras(out);
  return out;
}

void Camera::AllCameras(std::vector<Camera*>& out) {
  // Emptied before the service lookup, so a caller's reused list holds no old pointers even when
  // there is no runtime.
  out.clear();
  Runtime* rt = Runtime::CurrentOrNull();
  RenderService* service = rt ? rt->FindService<RenderService>() : nullptr;
  if (!service) return;
  for (Camera* c : service->cameras.items())
    if (c && !c->destroyPending() && !c->gameObject()->destroyPending()) out.push_back(c);
  // Stable, so cameras of equal depth keep their list order and do not swap from frame to frame.
  std::stable_sort(out.begin(), out.end(),
                   [](Camera* a, Camera* b) { return a->depth < b->depth; });
}

namespace {
// Half extents of the view at one unit in front of the camera (perspective) or absolute
// (orthographic).
Vector2 HalfExtents(const Camera& cam) {
  if (cam.orthographic) return {cam.orthographicSize * cam.aspect(), cam.orthographicSize};
  // At 0 degrees the extents would be zero and later divided by; near 180 the tangent blows up.
  // With 60 degrees halfH is about 0.577, and at 16:9 the half width is about 1.026.
  float fov = std::clamp(cam.fieldOfView, 0.01f, 179.0f);
  float halfH = std::tan(fov * 0.5f * Mathf::Deg2Rad);
  return {halfH * cam.aspect(), halfH};
}
}  // namespace

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
  // Only position and rotation are undone; the transform's scale plays no part in the view.
  const Vector3 local = Quat::Inverse(transform()->rotation()) * (world - transform()->position());
  const Vector2 half = HalfExtents(*this);
  Vector2 ndc;
  if (orthographic) {
    ndc = {local.x / half.x, local.y / half.y};
  } else {
    // Behind the camera a point has no sensible projection; keep it finite.
    const float z = std::abs(local.z) < 1e-6f ? 1e-6f : local.z;
    ndc = {local.x / (z * half.x), local.y / (z * half.y)};
  }
  // Maps -1..1 to 0..1 and leaves z as the signed depth. In perspective a point behind the camera
  // comes out mirrored and may still land within 0..1, so callers must check z as well.
  return {(ndc.x + 1.0f) * 0.5f, (ndc.y + 1.0f) * 0.5f, local.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
  Vector3 v = WorldToViewportPoint(world);
  return {v.x * static_cast<float>(pixelWidth), v.y * static_cast<float>(pixelHeight), v.z};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
  const float w = pixelWidth > 0 ? static_cast<float>(pixelWidth) : 1.0f;
  const float h = pixelHeight > 0 ? static_cast<float>(pixelHeight) : 1.0f;
  // Pixels become -1..1: on a 1920 wide view, x = 1440 gives 0.5.
  const Vector2 ndc{screen.x / w * 2.0f - 1.0f, screen.y / h * 2.0f - 1.0f};
  const Vector2 half = HalfExtents(*this);
  Vector3 local = orthographic
                      ? Vector3{ndc.x * half.x, ndc.y * half.y, screen.z}
                      : Vector3{ndc.x * half.x * screen.z, ndc.y * half.y * screen.z, screen.z};
  return transform()->position() + transform()->rotation() * local;
}

Vector3 Camera::ScreenPointToDirection(const Vector2& screen) const {
  // Orthographic rays are parallel, so the pixel makes no difference.
  if (orthographic) return transform()->forward();
  // Any positive depth gives the same direction; at 0 the point would fall on the camera itself
  // and leave nothing to normalise.
  Vector3 far = ScreenToWorldPoint({screen.x, screen.y, 1.0f});
  return Vec3::Normalize(far - transform()->position());
}

}  // namespace engine
