/*
 * Holds the two caption lists, the clocks that choose between them and the references to bar and
 * label; Start and Update change them, while fill() and text() read back what is shown.
 */
#pragma once
// The start-up loading bar and its rotating texts while the services start.
#include <string>
#include <vector>

#include "engine/Engine.h"

class LoadingScript : public engine::Behaviour {
  ENGINE_COMPONENT(LoadingScript, engine::Behaviour)

 public:
  engine::Ref<engine::Component> LoadingText;       // engine::Text
  engine::Ref<engine::Component> LoadingFillImage;  // engine::Image
  // When false, Update does nothing and PluginsInitializerScript skips its one-second pause before
  // releasing the game.
  bool IsUsingLoading = true;
  std::vector<std::string> normalloadinginfo = {
      "Getting Things Ready...", "Gathering Configurations...", "Generating World...",
      "Almost There...",         "Finishing It Up...",          "Going Through..."};
  std::vector<std::string> lateloadinginfo = {
      "Taking More Time Than Usual...", "Sorry For The Delay...", "Hang On...",
      "Almost There... We Swear!...", "Thank You For Your Patience..."};
  float LateThershold = 20.0f;
  float Timer = 0.0f;
  float ChangeTextTimer = 5.0f;
  float TempChangeTextTimer = 0.0f;
  // -1 means no line shown yet, because Update raises the index before it reads the list.
  int normalloadingtextIndex = -1, lateloadingtextIndex = -1;

  void Start() override;
  void Update() override;
  float fill() const;
  std::string text() const;
};
