#include "game/ai/drovane/pickablethings.h"
#include "engine/physics/Collider.h"

#include "game/ai/drovane/AI_Manager.h"
#include "game/ai/drovane/BaseEnemy.h"

namespace DrovaneAI {

using namespace engine;

void pickablethings::OnTriggerEnter(Collider* other) {
  if (destroyPending() || gameObject()->destroyPending()) return;
  BaseEnemy* bot = other ? other->gameObject()->GetComponent<BaseEnemy>() : nullptr;
  if (!bot) return;
  // Whoever touches it takes it, armed or not, assigned to it or not.
  if (auto* inventory = bot->GetComponent<Inventrory>()) inventory->GenricThingsPicker(itemType);
  if (AI_Manager* manager = AI_Manager::inst.get()) manager->RemoveFrmPickAbleList(this);
  Object::Destroy(gameObject());
}

}  // namespace DrovaneAI
