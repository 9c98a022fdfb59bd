/*
 * Runs a loop of flights: a delayed StartMove draws a route and shows the plane, and Update moves
 * it until it is close to the end, hides it and schedules the next StartMove. If the plane or a
 * drawn point is missing, StartMove returns without scheduling another try.
 */
#include "game/setpieces/DummyPlaneMove.h"

using namespace engine;

void DummyPlaneMove::Start() {
  IniStartMove();
}

void DummyPlaneMove::IniStartMove() {
  Invoke("StartMove", IniDelay);
}

void DummyPlaneMove::StartMove() {
  GameObject* plane = PlaneObj.get();
  if (!plane || StartPoints.empty() || EndPoints.empty()) {
    Log::Warning("DummyPlaneMove on '", name(), "': no plane or no route points");
    return;
  }
  Transform* from =
      StartPoints[static_cast<std::size_t>(Random::Range(0, static_cast<int>(StartPoints.size())))]
          .get();
  Transform* to =
      EndPoints[static_cast<std::size_t>(Random::Range(0, static_cast<int>(EndPoints.size())))]
          .get();
  if (!from || !to) return;
  startPos = from->position();
  endPos = to->position();
  totalDistance = Vec3::Distance(startPos, endPos);
  distanceRemaining = totalDistance;
  // A route of 1000 units in 20 s gives 50 units per second. Without a positive time the whole
  // route takes one second.
  planeSpeed = TimeToReach > 0.0f ? totalDistance / TimeToReach : totalDistance;
  plane->transform()->SetPosition(startPos);
  // Matching start and end points leave no direction to face.
  if (totalDistance > 0.0f) plane->transform()->LookAt(endPos);
  plane->SetActive(true);
  isMoving = true;
  endReached = false;
}

void DummyPlaneMove::Update() {
  GameObject* plane = PlaneObj.get();
  if (!isMoving || !plane) return;
  Transform* t = plane->transform();
  t->SetPosition(Vec3::MoveTowards(t->position(), endPos, planeSpeed * Time::deltaTime()));
  distanceRemaining = Vec3::Distance(t->position(), endPos);
  if (distanceRemaining <= EndReachedCheckDistance) {
    isMoving = false;
    endReached = true;
    plane->SetActive(false);
    IniStartMove();
  }
}
