#include "game/frontend/EnvSelectionScript.h"

#include "game/profile/CheckedPrefs.h"
#include "game/profile/MMDataPersistenceHolderScript.h"
#include "game/profile/PrefsKeys.h"

using namespace engine;
namespace k = prefs_keys;

void EnvSelectionScript::DeclareOperations(OperationBuilder<EnvSelectionScript>& ops) {
  ops.Add("BtnOnEnvClick", &EnvSelectionScript::BtnOnEnvClick);
  ops.Add("AmountTDMReduct", &EnvSelectionScript::AmountTDMReduct);
}

void EnvSelectionScript::BtnOnEnvClick(int envID) {
  if (envID < 0 || envID >= static_cast<int>(envAmount.size())) {
    Log::Warning("environments: no environment ", envID);
    return;
  }
  const int price = envAmount[static_cast<std::size_t>(envID)];
  if (checked_prefs::Coins() < price) {
    if (GameObject* notice = notEnoughCoins.get()) notice->SetActive(true);
    return;
  }
  if (auto* holder = MMDataPersistenceHolderScript::Instance.get()) holder->selectedEpisode = envID;
  for (int i = 0; i < static_cast<int>(btnBorder.size()); ++i)
    if (GameObject* b = btnBorder[static_cast<std::size_t>(i)].get()) b->SetActive(i == envID);
  playAmount = price;
}

void EnvSelectionScript::AmountTDMReduct() {
  // Checked again: the balance may have changed since the environment was chosen.
  const int coins = checked_prefs::Coins();
  if (coins < playAmount) {
    if (GameObject* notice = notEnoughCoins.get()) notice->SetActive(true);
    return;
  }
  PlayerPrefs::SetInt(k::haveCoins, coins - playAmount);
  if (auto* holder = MMDataPersistenceHolderScript::Instance.get())
    holder->ReductAmountM(playAmount, coinText);
  // Paid once: a second start of the same match (the lobby's start button during its
  // countdown) charges nothing more.
  playAmount = 0;
}
