#pragma once
// The story level's four cutscenes (bomb defuse, capture flag and rescue intros, and the bomb
// blast): the controls hidden and a caption typed while the cutscene's root plays, then the
// level's enemies released, or, after the blast, the mission-failed screen.
#include <string>

#include "engine/Engine.h"

namespace engine {
class Text;
}

struct CutsceneData {
  engine::Ref<engine::GameObject> Cutscene;
  float Play_Time = 0.0f;
  std::string TextOnScreen;
};

class CutsceneManager : public engine::Behaviour {
  ENGINE_COMPONENT(CutsceneManager, engine::Behaviour)

 public:
  static inline engine::Ref<CutsceneManager> Instance;

  CutsceneData BombDiffuseScene, CaptureFlagScene, RescueScene, BombBlastScene;
  engine::Ref<engine::GameObject> CutsceneCanvas;
  engine::Ref<engine::Text> CutsceneText;

  // How many times an intro's end steps have run, and whether a cutscene is on screen (for
  // the HUD's readers and tests).
  int introEndsRun = 0;
  bool playing = false;

  static void DeclareOperations(engine::OperationBuilder<CutsceneManager>& ops);

  void Awake() override { Instance = this; }

  void BombCutsceneplay() { PlayIntro(BombDiffuseScene); }
  void FlagCutsceneplay() { PlayIntro(CaptureFlagScene); }
  void RescueCutsceneplay() { PlayIntro(RescueScene); }
  void BlastCutsceneplay();
  void OnCutsceneCanvas(bool on);
  void ShowTextbyTyping(const std::string& text);
  void SkipCutscene();

 private:
  void PlayIntro(CutsceneData& data);
  void Begin(CutsceneData& data);
  engine::Routine IntroEnd(CutsceneData* data);
  engine::Routine BlastEnd();
  engine::Routine Typing(std::string text);
};
