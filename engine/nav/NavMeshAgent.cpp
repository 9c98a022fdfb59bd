/*
 * Ties the agent's life cycle to the NavigationService: enabling joins it, disabling leaves it.
 * Orders are forwarded only while service_ is set, which nothing here does itself; without it
 * SetDestination and Warp warn and return false, while ResetPath does nothing.
 */
#include "engine/nav/NavMeshAgent.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/nav/NavigationService.h"

namespace engine {

void NavMeshAgent::OnEnable() {
  Runtime::Current().Service<NavigationService>().Join(*this);
}

void NavMeshAgent::OnDisable() {
  if (service_) service_->Leave(*this);
}

bool NavMeshAgent::SetDestination(const Vector3& target) {
  if (!service_) {
    Log::Warning("NavMeshAgent on '", name(), "': SetDestination needs an active, enabled agent");
    return false;
  }
  return service_->SetDestination(*this, target);
}

bool NavMeshAgent::Warp(const Vector3& position) {
  if (!service_) {
    Log::Warning("NavMeshAgent on '", name(), "': Warp needs an active, enabled agent");
    return false;
  }
  return service_->Warp(*this, position);
}

void NavMeshAgent::ResetPath() {
  if (service_) service_->ResetPath(*this);
}

}  // namespace engine
