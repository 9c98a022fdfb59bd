#pragma once
// Relays of the reward scenes' animations: the card reveal shows the chosen item and hides
// another; the generic relay runs configured lists on two animation events.
#include <functional>
#include <vector>

#include "engine/Engine.h"

class RewardCycler_Scrupt : public engine::Behaviour {
  ENGINE_COMPONENT(RewardCycler_Scrupt, engine::Behaviour)

 public:
  engine::Ref<engine::GameObject> ChosenItem, ItemtoHIde;

  static void DeclareOperations(engine::OperationBuilder<RewardCycler_Scrupt>& ops) {
    ops.Add("OpenCard", &RewardCycler_Scrupt::OpenCard);
  }
  void OpenCard() {
    if (ChosenItem) ChosenItem->SetActive(true);
    if (ItemtoHIde) ItemtoHIde->SetActive(false);
  }
};

class AnimatorGeneric : public engine::Behaviour {
  ENGINE_COMPONENT(AnimatorGeneric, engine::Behaviour)

 public:
  std::vector<std::function<void()>> FunCall, AudioCall;

  static void DeclareOperations(engine::OperationBuilder<AnimatorGeneric>& ops) {
    ops.Add("OpenCard", &AnimatorGeneric::OpenCard);
    ops.Add("CardScroll", &AnimatorGeneric::CardScroll);
  }
  void OpenCard() { Run(FunCall); }
  void CardScroll() { Run(AudioCall); }

 private:
  static void Run(const std::vector<std::function<void()>>& calls) {
    for (const auto& call : calls)
      if (call) call();
  }
};
