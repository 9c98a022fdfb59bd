/*
 * Drives a Bullet raycast vehicle built on the object's rigid body. Each fixed step first checks
 * that the vehicle still belongs to the current body, rebuilding it if not, and then turns the
 * input axes into engine force, brake and steering per wheel. The vehicle is registered with the
 * physics world as an action, so the world's own step applies them. Detach undoes the setup on
 * disable, on destruction and before a rebuild.
 */
#include "platform/vehicle/CarController.h"

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

using namespace engine;

namespace vehicle {
namespace {

// Wheels stand on the level's static ground only: the stock raycaster skips whatever is not a
// rigid body (our static colliders are plain collision objects) and would let the car fall
// through, and the car must not stand on the soldiers it runs into.
class GroundRaycaster : public btVehicleRaycaster {
 public:
  GroundRaycaster(btDynamicsWorld* world, const btCollisionObject* self)
      : world_(world), self_(self) {}

  void* castRay(const btVector3& from, const btVector3& to,
                btVehicleRaycasterResult& result) override {
    struct Closest : btCollisionWorld::ClosestRayResultCallback {
      const btCollisionObject* self;
      Closest(const btVector3& a, const btVector3& b, const btCollisionObject* s)
          : ClosestRayResultCallback(a, b), self(s) {}
      bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        // Rejected here, the car's own body, objects without contact response and moving bodies
        // never become the closest hit, so the ray goes on to the ground behind them.
        if (o == self || !o->hasContactResponse() || !o->isStaticObject()) return false;
        return ClosestRayResultCallback::needsCollision(proxy);
      }
    } cb(from, to, self_);
    world_->rayTest(from, to, cb);
    // Null tells the vehicle that this wheel hangs in the air.
    if (!cb.hasHit()) return nullptr;
    result.m_hitPointInWorld = cb.m_hitPointWorld;
    result.m_hitNormalInWorld = cb.m_hitNormalWorld.normalized();
    result.m_distFraction = cb.m_closestHitFraction;
    return const_cast<btCollisionObject*>(cb.m_collisionObject);
  }

 private:
  btDynamicsWorld* world_;
  const btCollisionObject* self_;
};

}  // namespace

CarController::CarController() = default;
CarController::~CarController() {
  Detach();
}

void CarController::OnEnable() {
  Attach();
}
void CarController::OnDisable() {
  Detach();
}
void CarController::OnDestroy() {
  Detach();
}

bool CarController::Attach() {
  auto* rb = GetComponent<Rigidbody>();
  if (!rb) {
    Log::Error("CarController on '", name(), "' needs a Rigidbody");
    return false;
  }
  PhysicsWorld& physics = PhysicsWorld::Current();
  physics.SyncIfNeeded();
  btRigidBody* body = physics.bulletBody(rb);
  // The usual path on each fixed step. A different body means the vehicle points at the old one
  // and has to be rebuilt.
  if (body && body == chassis_ && vehicle_) return true;
  Detach();
  if (!body) return false;  // the world builds it at its next sync
  world_ = physics.bulletWorld();
  chassis_ = body;
  // Bullet puts resting bodies to sleep, and a sleeping chassis would not answer the throttle.
  chassis_->setActivationState(DISABLE_DEACTIVATION);
  raycaster_ = std::make_unique<GroundRaycaster>(world_, chassis_);
  btRaycastVehicle::btVehicleTuning tuning;
  // The tuning and wheel fields are read into the vehicle here, so later changes to them take
  // effect at the next rebuild.
  tuning.m_suspensionStiffness = suspensionStiffness;
  tuning.m_frictionSlip = wheelFriction;
  vehicle_ = std::make_unique<btRaycastVehicle>(tuning, chassis_, raycaster_.get());
  vehicle_->setCoordinateSystem(0, 1, 2);  // X right, Y up, Z forward
  const btVector3 down(0, -1, 0), axle(-1, 0, 0);
  for (int i = 0; i < 4; ++i) {
    const bool front = i < 2;
    // Wheels 0 and 1 are the front pair, 2 and 3 the rear; FixedUpdate relies on this order. With
    // the default mount, wheel 2 sits at (-0.95, -0.2, -1.4).
    const float side = (i % 2 == 0) ? -1.0f : 1.0f;
    btVector3 mount(side * wheelMount.x, wheelMount.y, front ? wheelMount.z : -wheelMount.z);
    btWheelInfo& w =
        vehicle_->addWheel(mount, down, axle, suspensionRest, wheelRadius, tuning, front);
    w.m_wheelsDampingRelaxation = 2.3f;
    w.m_wheelsDampingCompression = 4.4f;
    w.m_rollInfluence = 0.1f;
  }
  world_->addAction(vehicle_.get());
  return true;
}

// The order matters: the world lets go of the action before the vehicle is freed, and the vehicle
// goes before the raycaster it points to. A repeated call finds null pointers and does nothing.
void CarController::Detach() {
  if (vehicle_ && world_) world_->removeAction(vehicle_.get());
  vehicle_.reset();
  raycaster_.reset();
  chassis_ = nullptr;
  world_ = nullptr;
}

void CarController::Stop() {
  if (auto* rb = GetComponent<Rigidbody>()) {
    rb->SetVelocity(Vec3::zero);
    rb->SetAngularVelocity(Vec3::zero);
  }
  speed = 0.0f;
}

void CarController::FixedUpdate() {
  if (!Attach()) return;
  const bool driving = canControl && engineRunning;
  const float throttle = driving ? std::clamp(Input::GetAxis("Vertical"), -1.0f, 1.0f) : 0.0f;
  const float steer = driving ? std::clamp(Input::GetAxis("Horizontal"), -1.0f, 1.0f) : 0.0f;
  // Bullet works this out during its step, so it is the speed after the previous one, negative in
  // reverse.
  const float forwardSpeed = static_cast<float>(vehicle_->getCurrentSpeedKmHour());
  // The throttle against the motion brakes first, then reverses.
  const bool braking =
      (throttle < -0.05f && forwardSpeed > 1.0f) || (throttle > 0.05f && forwardSpeed < -1.0f);
  // At 30 km/h forward with throttle -1, force is 0 and brake 120. Once the speed is down to 1 or
  // less, force becomes -3500 with no brake, and the car reverses. Without a driver the throttle
  // is 0, so idleBrake slows it.
  const float force = braking ? 0.0f : throttle * engineForce;
  const float brake = braking ? brakeForce : (std::fabs(throttle) < 0.05f ? idleBrake : 0.0f);
  // Bullet takes radians: full lock at 32 degrees is about 0.56.
  const float angle = steer * maxSteerAngle * 3.14159265f / 180.0f;
  for (int i = 0; i < 4; ++i) {
    const bool front = i < 2;
    vehicle_->setSteeringValue(front ? angle : 0.0f, i);
    vehicle_->applyEngineForce(front ? 0.0f : force, i);
    vehicle_->setBrake(brake, i);
  }
  speed = std::fabs(forwardSpeed);
}

}  // namespace vehicle
