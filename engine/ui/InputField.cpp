/*
 * Keeps the stored text within its content type and length limit, and mirrors it to the label and
 * placeholder. Both setters run Filter, store the result and call Show; only SetText raises
 * onValueChanged.
 */
#include "engine/ui/InputField.h"

#include <cctype>

namespace engine {

namespace {
// Byte offset just past the first `count` UTF-8 characters.
std::size_t Utf8Prefix(const std::string& s, int count) {
  // Bytes of the form 10xxxxxx continue a character, so they are skipped with their lead byte and
  // a cut never splits one.
  std::size_t i = 0;
  for (int n = 0; i < s.size() && n < count; ++n) {
    ++i;
    while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80)
      ++i;
  }
  return i;
}

std::size_t Utf8Length(const std::string& s) {
  std::size_t n = 0;
  for (unsigned char c : s)
    n += (c & 0xC0) != 0x80;
  return n;
}
}  // namespace

std::string InputField::Filter(std::string t) const {
  std::string out;
  switch (contentType) {
    case InputContentType::IntegerNumber:
      // The minus is kept only as the first character of the output: "a-5" becomes "-5", while
      // "5-3" becomes "53".
      for (char c : t)
        if (std::isdigit(static_cast<unsigned char>(c)) || (c == '-' && out.empty()))
          out.push_back(c);
      break;
    case InputContentType::DecimalNumber: {
      bool dot = false;
      for (char c : t) {
        if (std::isdigit(static_cast<unsigned char>(c)) || (c == '-' && out.empty())) {
          out.push_back(c);
        } else if (c == '.' && !dot) {
          dot = true;
          out.push_back(c);
        }
      }
      break;
    }
    case InputContentType::Alphanumeric:
      for (char c : t)
        if (std::isalnum(static_cast<unsigned char>(c))) out.push_back(c);
      break;
    default:
      out = std::move(t);
      break;
  }
  // Applied after filtering, so rejected characters do not use up the limit.
  if (characterLimit > 0 && static_cast<int>(Utf8Length(out)) > characterLimit)
    out.resize(Utf8Prefix(out, characterLimit));
  return out;
}

void InputField::Show() {
  if (Text* t = textComponent.get())
    t->text =
        contentType == InputContentType::Password ? std::string(Utf8Length(text_), '*') : text_;
  if (Graphic* p = placeholder.get()) p->enabled = text_.empty();
}

void InputField::OnEnable() {
  Selectable::OnEnable();
  Show();
}

void InputField::SetText(std::string t) {
  std::string f = Filter(std::move(t));
  // Compares the filtered text, so typing a rejected character raises no event.
  if (f == text_) return;
  text_ = std::move(f);
  Show();
  onValueChanged.Invoke(text_);
}

void InputField::SetTextWithoutNotify(std::string t) {
  text_ = Filter(std::move(t));
  Show();
}

void InputField::EndEdit() {
  onEndEdit.Invoke(text_);
}

}  // namespace engine
