#include "platform/consent/ConsentFormOverlay.h"

void ConsentFormOverlay::LateUpdate() {
  const bool open = consent::ConsentInformation::Get().formOpen();
  if (engine::GameObject* p = panel.get(); p && p->activeSelf() != open) p->SetActive(open);
}
