#pragma once
// The kill feed: three slides of "killer - victim" with a weapon picture. Each slide hides itself
// by its own display; a new kill takes the first free slide, or slide 0 again when all show.
#include <array>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/ui/Image.h"
#include "game/ai/KillReportPartners.h"

namespace engine {
class Text;
}

class KillGuiHandler : public engine::Behaviour, public KillFeedPartner {
  ENGINE_COMPONENT(KillGuiHandler, engine::Behaviour)

 public:
  std::array<engine::Ref<engine::GameObject>, 3> killHolder;
  std::array<engine::Ref<engine::Text>, 3> killBy;
  std::array<engine::Ref<engine::Text>, 3> killPerson;
  std::array<engine::Ref<engine::Image>, 3> gunsVectorImage;
  std::vector<engine::Sprite> gunsVector;

  // The scene's kill feed for the soldiers' kill report.
  void Awake() override { kill_partners::Register<KillFeedPartner>(this); }
  // The weapon argument is not used: the picture is any of the weapon sprites.
  void ShowKIllSlide(const std::string& killer, const std::string& victim, int gunID) override;
  // The slide a kill would take now.
  int NextSlot() const;
};
