#pragma once
// A text entry (player name, promo code). characterLimit (in characters, not bytes; 0 for
// none) and the content type are enforced on every write; the shown Text follows.
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/SetterField.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEvent.h"

namespace engine {

enum class InputContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric, Password };

class InputField : public Selectable {
  ENGINE_COMPONENT(InputField, Selectable)

 public:
  int characterLimit = 0;
  InputContentType contentType = InputContentType::Standard;
  Ref<Text> textComponent;
  Ref<Graphic> placeholder;  // shown while the text is empty
  UIEvent<std::string> onValueChanged;
  UIEvent<std::string> onEndEdit;

  std::string GetText() const { return text_; }
  void SetText(std::string t);
  SetterField<InputField, std::string, &InputField::GetText, &InputField::SetText> text{this};
  void SetTextWithoutNotify(std::string t);

  // Finishes an edit as pressing Enter does: onEndEdit with the current text.
  void EndEdit();

  void OnEnable() override;

 private:
  std::string Filter(std::string t) const;
  void Show();
  std::string text_;
};

}  // namespace engine
