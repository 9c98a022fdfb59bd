/*
 * Switches crosshair, knife picture and gun objects together between two opposite states, passing
 * over any link that is unset.
 */
#include "game/weapons/KnifeHandler.h"

#include "engine/ui/CanvasGroup.h"

using namespace engine;

void KnifeHandler::Show(bool knifeView) {
  if (CanvasGroup* cg = crossHairCG.get()) cg->alpha = knifeView ? 0.0f : 1.0f;
  for (auto& go : objToDisable)
    if (go) go->SetActive(!knifeView);
  if (GameObject* k = knifObj.get()) k->SetActive(knifeView);
}
