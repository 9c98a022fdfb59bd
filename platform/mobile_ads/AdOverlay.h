#pragma once
// What the ads SDK draws over the game: the full-screen ad as a panel with its close button
// (and the countdown of a rewarded video), and the banners where they are shown. It only reads
// the SDK's state; the close button's click reaches the SDK in the next frame like any click.
#include "engine/Engine.h"

class AdOverlay : public engine::Behaviour {
  ENGINE_COMPONENT(AdOverlay, engine::Behaviour)

 public:
  engine::Ref<engine::GameObject> fullScreenPanel, banner, squareBanner;
  engine::Ref<engine::Component> title, countdown;  // engine::Text

  void LateUpdate() override;
  // The panel's close button.
  void Close();
};
