#pragma once
// The profile screen: the player's name, avatar and country flag.
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/render/Material.h"
#include "game/GameConstants.h"

namespace engine {
class Text;
class Image;
class InputField;
}  // namespace engine

class PlayerProfileCustomizationScreen : public engine::Behaviour {
  ENGINE_COMPONENT(PlayerProfileCustomizationScreen, engine::Behaviour)

 public:
  // After the menu handler, whose flags and avatars it shows.
  static constexpr int kExecutionOrder = game::exec_order::kProfileScreen;
  static constexpr const char* kEmptyNameWarning = "Please Enter Your Name!";

  engine::Ref<engine::InputField> playerNameIF;
  engine::Ref<engine::Text> PlayerNameTag;
  engine::Ref<engine::Image> pPlayerIcon;
  std::vector<engine::Sprite> playerIcon;
  int selectedAvatarID = 0;
  std::vector<std::string> countryNames;
  // One per country: child 0 the selection mark, child 1 the flag, child 2 the name.
  std::vector<engine::Ref<engine::GameObject>> flagHolder;
  engine::Ref<engine::Image> pSelectedFlag;
  engine::Ref<engine::Text> warningTM;

  static void DeclareOperations(engine::OperationBuilder<PlayerProfileCustomizationScreen>& ops);
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  void SetPlayerAvatar(int type);
  void BtnOnSelectCountry(int id);
  void BtnOnDoneClick();
  void OnBtnPlayerIconSureClick();
  void UpdateTextLength();

 private:
  void ShowWarning(bool on, const std::string& text = "");
};
