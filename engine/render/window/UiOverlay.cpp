#include "engine/render/window/UiOverlay.h"

#include <imgui.h>

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/window/DesktopInputDriver.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIAutomation.h"

namespace engine {

namespace {

constexpr const char* kFontDirs[] = {"/usr/share/fonts/truetype/dejavu/", "/usr/share/fonts/TTF/"};
// Baked sizes: small texts from the small one, the rest scaled down from the large ones.
constexpr float kSmallBake = 20.0f;
constexpr float kLargeBake = 48.0f;
constexpr float kPi = 3.14159265f;

ImU32 ToU32(const Color& c, float alpha) {
  return ImGui::ColorConvertFloat4ToU32({std::clamp(c.r, 0.0f, 1.0f), std::clamp(c.g, 0.0f, 1.0f),
                                         std::clamp(c.b, 0.0f, 1.0f),
                                         std::clamp(c.a * alpha, 0.0f, 1.0f)});
}

ImVec2 Min(const Rect& r) {
  return {r.xMin(), r.yMin()};
}
ImVec2 Max(const Rect& r) {
  return {r.xMax(), r.yMax()};
}

// Whether a person could operate the widget now: what UIAutomation checks, asked quietly.
bool Reachable(const Selectable* s) {
  return s && s->isActiveAndEnabled() && s->IsInteractable() &&
         ui::WhatBlocks(s->gameObject()).empty();
}

bool NameHas(const std::string& name, std::string_view part) {
  auto it = std::search(name.begin(), name.end(), part.begin(), part.end(), [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) ==
           std::tolower(static_cast<unsigned char>(b));
  });
  return it != name.end();
}

// Rich-text tags (<b>, <color=#f00>, <size=40>) are markup, not letters to draw.
std::string_view Plain(const std::string& text, std::string& scratch) {
  if (text.find('<') == std::string::npos) return text;
  scratch.clear();
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '<') {
      const std::size_t close = text.find('>', i);
      std::string_view tag =
          std::string_view(text).substr(i + 1, close == std::string::npos ? 0 : close - i - 1);
      if (!tag.empty() && tag[0] == '/') tag.remove_prefix(1);
      if (close != std::string::npos &&
          (tag == "b" || tag == "i" || tag.starts_with("color") || tag.starts_with("size"))) {
        i = close;
        continue;
      }
    }
    scratch += text[i];
  }
  return scratch;
}

// A pie from `start` sweeping `sweep` radians (screen angles, y down), as triangles: a path
// fill would need a convex shape.
void FillPie(ImDrawList* dl, ImVec2 c, float radius, float start, float sweep, ImU32 col) {
  const int steps = std::max(3, static_cast<int>(std::fabs(sweep) / (2.0f * kPi) * 48.0f));
  ImVec2 prev{c.x + std::cos(start) * radius, c.y + std::sin(start) * radius};
  for (int i = 1; i <= steps; ++i) {
    const float a = start + sweep * static_cast<float>(i) / static_cast<float>(steps);
    const ImVec2 next{c.x + std::cos(a) * radius, c.y + std::sin(a) * radius};
    dl->AddTriangleFilled(c, prev, next, col);
    prev = next;
  }
}

void DrawFilled(ImDrawList* dl, const Rect& r, const Image& image, ImU32 col) {
  const float f = image.GetFillAmount();
  if (f <= 0.0f) return;
  switch (image.fillMethod) {
    case FillMethod::Horizontal: {
      const float w = r.width * f;
      const float x = image.fillOrigin == 1 ? r.xMax() - w : r.xMin();
      dl->AddRectFilled({x, r.yMin()}, {x + w, r.yMax()}, col);
      return;
    }
    case FillMethod::Vertical: {
      const float h = r.height * f;
      const float y = image.fillOrigin == 1 ? r.yMin() : r.yMax() - h;
      dl->AddRectFilled({r.xMin(), y}, {r.xMax(), y + h}, col);
      return;
    }
    default: {
      // Origins bottom, right, top, left; the sweep is a share of the method's full turn.
      const float turn = image.fillMethod == FillMethod::Radial90    ? 0.5f * kPi
                         : image.fillMethod == FillMethod::Radial180 ? kPi
                                                                     : 2.0f * kPi;
      const float start = 0.5f * kPi - static_cast<float>(image.fillOrigin % 4) * 0.5f * kPi;
      const float sweep = turn * f * (image.fillClockwise ? 1.0f : -1.0f);
      const ImVec2 c{r.center().x, r.center().y};
      FillPie(dl, c, std::min(r.width, r.height) * 0.5f, start, sweep, col);
      return;
    }
  }
}

}  // namespace

bool UiOverlay::LoadFonts() {
  ImGuiIO& io = ImGui::GetIO();
  for (const char* dir : kFontDirs) {
    const std::string regular = std::string(dir) + "DejaVuSans.ttf";
    if (!std::filesystem::exists(regular)) continue;
    // The first font is ImGui's default, for the developer overlays.
    regular_ = io.Fonts->AddFontFromFileTTF(regular.c_str(), kSmallBake);
    large_ = io.Fonts->AddFontFromFileTTF(regular.c_str(), kLargeBake);
    const std::string bold = std::string(dir) + "DejaVuSans-Bold.ttf";
    bold_ = std::filesystem::exists(bold) ? io.Fonts->AddFontFromFileTTF(bold.c_str(), kLargeBake)
                                          : large_;
    return true;
  }
  return false;
}

void UiOverlay::Build(Runtime& runtime, float width, float height) {
  if (layout_.hidden != hidden) layout_.hidden = hidden;  // a copy only when the host changes it
  layout_.Build(runtime, {width, height});
  Pointer();
  Draw();
}

// The press a touch makes, run at the start of the next frame where a scripted one would run:
// by the widget's path when that path leads to it, else (twin screens share paths) on the
// widget itself after the same checks.
void UiOverlay::QueuePress(Selectable* widget, float pointerX) {
  if (!input || !widget) return;
  const std::string path = widget->gameObject()->path();
  if (auto* slider = dynamic_cast<Slider*>(widget)) {
    const UiLayout::Node* n = layout_.Find(slider->gameObject());
    if (!n || n->rect.width <= 0.0f) return;
    const float t = std::clamp((pointerX - n->rect.xMin()) / n->rect.width, 0.0f, 1.0f);
    const float value = slider->minValue + (slider->maxValue - slider->minValue) * t;
    if (value == slider->GetValue()) return;
    input->QueueUiAction([path, value, target = Ref<Slider>(slider)] {
      if (!target) return;
      if (GameObject::Find(path) == target->gameObject()) {
        UIAutomation::SetSlider(path, value);
      } else if (Reachable(target.get())) {
        target->value = value;
      }
    });
    return;
  }
  if (!dynamic_cast<Button*>(widget) && !dynamic_cast<Toggle*>(widget)) return;
  input->QueueUiAction([path, target = Ref<Selectable>(widget)] {
    if (!target) return;
    if (GameObject::Find(path) == target->gameObject()) {
      UIAutomation::Click(path);
    } else if (Reachable(target.get())) {
      if (auto* b = dynamic_cast<Button*>(target.get())) {
        b->Press();
      } else if (auto* t = dynamic_cast<Toggle*>(target.get())) {
        t->FlashPressed();
        t->isOn = !t->GetIsOn();
      }
    }
  });
}

void UiOverlay::Pointer() {
  const ImGuiIO& io = ImGui::GetIO();
  // A developer window under the pointer keeps the click.
  const bool free = !(io.ConfigFlags & ImGuiConfigFlags_NoMouse) && !io.WantCaptureMouse &&
                    ImGui::IsMousePosValid(&io.MousePos);
  Selectable* over = nullptr;
  if (free) {
    const UiLayout::Hit hit = layout_.HitTest({io.MousePos.x, io.MousePos.y});
    // The full reachability check (modal covers and all) waits for a press; hovering only
    // needs the widget to be operable.
    if (hit.widget && hit.widget->isActiveAndEnabled() && hit.widget->IsInteractable())
      over = hit.widget;
  }
  if (over != hovered_.get() && input) {
    input->QueueUiAction([was = hovered_, now = Ref<Selectable>(over)] {
      if (was) was->SetHighlighted(false);
      if (now) now->SetHighlighted(true);
    });
    hovered_ = over;
  }
  if (!free) {
    pressed_.reset();
    return;
  }
  if (io.MouseClicked[0]) {
    pressed_ = over && Reachable(over) ? over : nullptr;
    if (pressed_ && dynamic_cast<Slider*>(pressed_.get()))
      QueuePress(pressed_.get(), io.MousePos.x);
  } else if (io.MouseDown[0] && pressed_ && dynamic_cast<Slider*>(pressed_.get())) {
    QueuePress(pressed_.get(), io.MousePos.x);  // dragging the handle
  }
  if (io.MouseReleased[0]) {
    // As a touch: the release must land on the widget the press went down on.
    if (pressed_ && pressed_.get() == over) QueuePress(over, io.MousePos.x);
    pressed_.reset();
  }
}

void UiOverlay::Draw() {
  for (const UiLayout::Node& node : layout_.nodes())
    DrawNode(node);
}

void UiOverlay::DrawText(const UiLayout::Node& node, const Text& text) {
  static std::string scratch;  // kept: a frame of texts allocates nothing once warmed up
  const std::string_view shown = Plain(text.text, scratch);
  if (shown.empty()) return;
  ImDrawList* dl = ImGui::GetBackgroundDrawList();
  const bool boldStyle =
      text.fontStyle == FontStyle::Bold || text.fontStyle == FontStyle::BoldAndItalic;
  const float px = std::max(6.0f, static_cast<float>(text.fontSize) * node.scale);
  ImFont* font =
      boldStyle && bold_ ? bold_ : (px <= kSmallBake * 1.2f && regular_ ? regular_ : large_);
  if (!font) font = ImGui::GetFont();
  const Rect& r = node.rect;
  const ImU32 col = ToU32(text.effectiveColor(), 1.0f);
  const float lineHeight = px * std::max(text.lineSpacing, 0.1f) * 1.15f;
  // A sentence wider than its rectangle wraps at spaces; a single word (a button's label) may
  // run over rather than break.
  const auto lineEnd = [&](const char* p, const char* end) {
    const float w = font->CalcTextSizeA(px, FLT_MAX, 0.0f, p, end).x;
    if (w <= r.width * 1.1f || r.width < px * 2.0f || !std::memchr(p, ' ', end - p)) return end;
    const char* brk = font->CalcWordWrapPositionA(px / font->FontSize, p, end, r.width);
    return brk > p ? brk : end;
  };
  // Every line of the text, wrapped, in order.
  const auto forEachLine = [&](auto&& visit) {
    const char* const stop = shown.data() + shown.size();
    for (const char* s = shown.data(); s < stop;) {
      const char* end = static_cast<const char*>(std::memchr(s, '\n', stop - s));
      if (!end) end = stop;
      const char* p = s;
      do {
        const char* brk = lineEnd(p, end);
        visit(p, brk);
        p = brk;
        while (p < end && *p == ' ')
          ++p;
      } while (p < end);
      s = end + 1;
    }
  };

  const int col3 = static_cast<int>(text.alignment) % 3;  // left, centre, right
  const int row3 = static_cast<int>(text.alignment) / 3;  // upper, middle, lower
  int lines = 0;
  forEachLine([&](const char*, const char*) { ++lines; });
  const float block = lineHeight * static_cast<float>(lines);
  float y = row3 == 0 ? r.yMin() : row3 == 1 ? r.center().y - block * 0.5f : r.yMax() - block;
  const ImU32 shadow = IM_COL32(0, 0, 0, ((col >> IM_COL32_A_SHIFT) & 0xFF) / 3);
  dl->PushClipRect(Min(node.clip), Max(node.clip), true);
  forEachLine([&](const char* p, const char* brk) {
    const float w = font->CalcTextSizeA(px, FLT_MAX, 0.0f, p, brk).x;
    const float x = col3 == 0 ? r.xMin() : col3 == 1 ? r.center().x - w * 0.5f : r.xMax() - w;
    // A thin shadow keeps light texts readable over the bright level.
    dl->AddText(font, px, {x + 1.0f, y + 1.0f}, shadow, p, brk);
    dl->AddText(font, px, {x, y}, col, p, brk);
    y += lineHeight;
  });
  dl->PopClipRect();
}

void UiOverlay::DrawNode(const UiLayout::Node& node) {
  GameObject* go = node.go;
  ImDrawList* dl = ImGui::GetBackgroundDrawList();
  const Rect& r = node.rect;
  dl->PushClipRect(Min(node.clip), Max(node.clip), true);
  struct Pop {
    ImDrawList* dl;
    ~Pop() { dl->PopClipRect(); }
  } pop{dl};

  if (auto* image = go->GetComponent<Image>(); image && image->isActiveAndEnabled()) {
    const ImU32 col = ToU32(image->effectiveColor(), 1.0f);
    const bool round = NameHas(image->sprite.name, "circle") ||
                       NameHas(image->sprite.name, "knob") || NameHas(go->name, "joystick") ||
                       NameHas(go->name, "knob");
    if (image->type == ImageType::Filled) {
      // The unfilled part shows faintly, so a bar reads as a bar even when nearly empty.
      if (image->fillMethod == FillMethod::Horizontal || image->fillMethod == FillMethod::Vertical)
        dl->AddRectFilled(Min(r), Max(r), ToU32(Color(0, 0, 0, 0.35f), node.alpha));
      DrawFilled(dl, r, *image, col);
    } else if (NameHas(image->sprite.name, "ring")) {
      dl->AddCircle({r.center().x, r.center().y}, std::min(r.width, r.height) * 0.5f, col, 40,
                    std::max(1.5f, 3.0f * node.scale));
    } else if (round) {
      dl->AddCircleFilled({r.center().x, r.center().y}, std::min(r.width, r.height) * 0.5f, col,
                          40);
    } else {
      const bool button = go->GetComponent<Button>() != nullptr;
      dl->AddRectFilled(Min(r), Max(r), col, button ? std::min(r.height * 0.2f, 10.0f) : 0.0f);
    }
  }
  if (auto* slider = go->GetComponent<Slider>(); slider && slider->isActiveAndEnabled()) {
    const bool live = slider->IsInteractable();
    const float mid = r.center().y, h = std::max(4.0f, r.height * 0.18f);
    const float t = slider->normalizedValue();
    dl->AddRectFilled({r.xMin(), mid - h}, {r.xMax(), mid + h},
                      IM_COL32(30, 34, 40, 200 * node.alpha), h);
    dl->AddRectFilled(
        {r.xMin(), mid - h}, {r.xMin() + r.width * t, mid + h},
        live ? IM_COL32(240, 170, 40, 255 * node.alpha) : IM_COL32(120, 120, 120, 200 * node.alpha),
        h);
    dl->AddCircleFilled({r.xMin() + r.width * t, mid}, std::max(8.0f, r.height * 0.35f),
                        IM_COL32(250, 250, 250, 255 * node.alpha), 24);
  }
  if (auto* toggle = go->GetComponent<Toggle>();
      toggle && toggle->isActiveAndEnabled() && !toggle->graphic) {
    // A toggle without a checkmark of its own gets a box at its left.
    const float s = std::min(r.height, 40.0f * node.scale);
    const ImVec2 a{r.xMin(), r.center().y - s * 0.5f};
    dl->AddRect(a, {a.x + s, a.y + s}, IM_COL32(250, 250, 250, 255 * node.alpha), 3.0f, 0, 2.0f);
    if (toggle->GetIsOn())
      dl->AddRectFilled({a.x + s * 0.2f, a.y + s * 0.2f}, {a.x + s * 0.8f, a.y + s * 0.8f},
                        IM_COL32(240, 170, 40, 255 * node.alpha), 2.0f);
  }
  if (auto* field = go->GetComponent<InputField>(); field && field->isActiveAndEnabled()) {
    dl->AddRectFilled(Min(r), Max(r), IM_COL32(245, 245, 245, 230 * node.alpha), 4.0f);
    dl->AddRect(Min(r), Max(r), IM_COL32(90, 90, 90, 255 * node.alpha), 4.0f, 0, 1.5f);
  }
  if (auto* text = go->GetComponent<Text>(); text && text->isActiveAndEnabled())
    DrawText(node, *text);
}

}  // namespace engine
