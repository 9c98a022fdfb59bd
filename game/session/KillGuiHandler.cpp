/*
 * Puts a kill's names and a weapon sprite into one of three slides. A slide's own active flag
 * tells whether it is free, so no queue or timer is kept here.
 */
#include "game/session/KillGuiHandler.h"

#include "engine/ui/Text.h"

using namespace engine;

namespace {
// An unset slide counts as free.
bool Showing(const Ref<GameObject>& go) {
  return go && go->activeSelf();
}
}  // namespace

int KillGuiHandler::NextSlot() const {
  if (!Showing(killHolder[0])) return 0;
  if (!Showing(killHolder[1])) return 1;
  return Showing(killHolder[2]) ? 0 : 2;
}

void KillGuiHandler::ShowKIllSlide(const std::string& killer, const std::string& victim,
                                   int /*gunID*/) {
  // The slot is chosen once, and its contents are filled before the slide is switched on.
  const auto slot = static_cast<std::size_t>(NextSlot());
  if (Text* t = killBy[slot].get()) t->text = killer;
  if (Text* t = killPerson[slot].get()) t->text = victim;
  if (Image* img = gunsVectorImage[slot].get(); img && !gunsVector.empty())
    img->sprite =
        gunsVector[static_cast<std::size_t>(Random::Range(0, static_cast<int>(gunsVector.size())))];
  if (GameObject* slide = killHolder[slot].get()) {
    // A slide still showing starts its display over.
    slide->SetActive(false);
    slide->SetActive(true);
  }
}
