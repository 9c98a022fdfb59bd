/*
 * Shows or hides one objective widget and runs a coroutine that raises its fill image frame by
 * frame until the amount reaches 1.
 */
#include "game/story/UI_fillbar.h"

#include "engine/ui/Image.h"

using namespace engine;

GameObject* UI_fillbar::Task(int index) const {
  if (index < 0 || index >= static_cast<int>(tasks.size()) ||
      !tasks[static_cast<std::size_t>(index)]) {
    Log::Error("story: the objective widget ", index, " is missing from the scene");
    return nullptr;
  }
  return tasks[static_cast<std::size_t>(index)].get();
}

void UI_fillbar::SetUI(int type, float /*time*/, bool show) {
  // An index without a widget leaves CurrentThing null; the fill then still counts up but draws
  // nothing.
  CurrentThing = Task(type);
  if (GameObject* thing = CurrentThing.get()) thing->SetActive(show);
  fillamount = 0.0f;
  StartCoroutine(Fill());
}

void UI_fillbar::ShowUI() {
  fillamount = 0.0f;
  StartCoroutine(Fill());
}

Routine UI_fillbar::Fill() {
  // Every running fill adds to the same amount: a bar shown again while an earlier fill still
  // runs fills faster.
  for (;;) {
    // At the default speed of 0.5 a lone fill takes about two seconds.
    fillamount += Time::deltaTime() * fillspeed;
    if (GameObject* thing = CurrentThing.get(); thing && thing->transform()->childCount() > 0)
      if (auto* image = thing->transform()->GetChild(0)->GetComponent<Image>())
        image->fillAmount = fillamount;
    if (fillamount >= 1.0f) co_return;
    co_await NextFrame{};
  }
}
