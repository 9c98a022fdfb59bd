#include "engine/render/window/UiOverlay.h"

#include <imgui.h>

#include <imgui_internal.h>
#include <algorithm>
#include <cctype>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/window/DesktopInputDriver.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIAutomation.h"

namespace engine {

namespace {

constexpr int kTitleFontSize = 44;

ImVec4 ToImGui(const Color& c) {
  return {c.r, c.g, c.b, c.a};
}

// Our texts default to a dark grey made for light panels; on the overlay's dark windows such a
// colour would vanish, so dark texts are drawn in the window's own text colour.
ImVec4 Readable(const Color& c) {
  const float luminance = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
  if (luminance >= 0.45f) return ToImGui(c);
  ImVec4 base = ImGui::GetStyleColorVec4(ImGuiCol_Text);
  base.w *= c.a;
  return base;
}

bool IsHudName(const std::string& name) {
  std::string upper = name;
  std::transform(upper.begin(), upper.end(), upper.begin(),
                 [](unsigned char ch) { return static_cast<char>(std::toupper(ch)); });
  return upper.find("HUD") != std::string::npos;
}

bool HasCanvasAbove(const GameObject* go) {
  for (const Transform* t = go->transform()->parent(); t; t = t->parent())
    if (t->gameObject()->GetComponent<Canvas>()) return true;
  return false;
}

// Whether a person could operate the widget now: what UIAutomation checks, asked quietly
// (the overlay asks every frame and must not fill the log with refusals).
bool Reachable(const Selectable* s) {
  return s->isActiveAndEnabled() && s->IsInteractable() && ui::WhatBlocks(s->gameObject()).empty();
}

// Every shown text under the object (a button's label and its state marks), joined.
std::string Label(const GameObject* go) {
  std::string label;
  for (Text* t : go->GetComponentsInChildren<Text>()) {
    if (!t->isVisible() || t->text.empty()) continue;
    if (!label.empty()) label += ' ';
    label += t->text;
  }
  return label.empty() ? go->name : label;
}

}  // namespace

struct UiOverlay::Flow {
  bool horizontal = false;  // the strip lays its pieces side by side
  float spacing = 14.0f;
  float wrapWidth = 0.0f;  // a row inside a window wraps here (0: at the window's edge)
  bool any = false;
  // Something here is for operating (a menu, even while a fade keeps it locked).
  bool interactive = false;

  // Starts the next item: beside the previous one in a strip while it fits, else below.
  void Next(float estimatedWidth) {
    if (horizontal && any) {
      ImGui::SameLine(0.0f, spacing);
      // A window sizes itself to its content, so its own edge cannot bound a row inside it.
      const float right = ImGui::GetWindowPos().x +
                          (wrapWidth > 0.0f ? wrapWidth : ImGui::GetWindowContentRegionMax().x);
      if (ImGui::GetCursorScreenPos().x + estimatedWidth > right) ImGui::NewLine();
    }
    any = true;
  }
};

// The press runs where a scripted click would: through UIAutomation by the widget's path when
// the path leads to this very widget; two widgets may share a path (twin screens), and then the
// drawn one is operated directly, after the same checks. Without a driver (no window input)
// nothing is pressed.
void UiOverlay::Queue(std::function<void()> press) {
  if (input) input->QueueUiAction(std::move(press));
}

bool UiOverlay::Hidden(const GameObject* go) const {
  if (hidden.empty()) return false;
  const std::string path = go->path();
  return std::find(hidden.begin(), hidden.end(), path) != hidden.end();
}

void UiOverlay::Record(const GameObject* go) {
  const ImVec2 a = ImGui::GetItemRectMin(), b = ImGui::GetItemRectMax();
  rects_[go] = Rect{a.x, a.y, b.x - a.x, b.y - a.y};
}

void UiOverlay::Build(Runtime& runtime, float width, float height) {
  menuShown_ = false;
  rects_.clear();

  std::vector<Canvas*> canvases;
  for (GameObject* go : runtime.objects()) {
    if (go->destroyPending() || !go->activeInHierarchy()) continue;
    for (Canvas* c : go->GetComponents<Canvas>()) {
      if (HasCanvasAbove(go)) continue;
      if (c->isActiveAndEnabled() && !Hidden(go)) canvases.push_back(c);
    }
  }
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });

  float stripY = 0.0f;
  int screens = 0;
  for (Canvas* canvas : canvases) {
    GameObject* root = canvas->gameObject();
    std::vector<GameObject*> strip, windows;
    for (Transform* child : root->transform()->children()) {
      GameObject* go = child->gameObject();
      if (!go->activeInHierarchy() || go->destroyPending() || Hidden(go)) continue;
      if (ui::EffectiveAlpha(go) <= 0.0f) continue;
      const bool panel = go->GetComponent<CanvasGroup>() != nullptr;
      (panel && !IsHudName(go->name) ? windows : strip).push_back(go);
    }

    if (!strip.empty()) {
      ImGui::SetNextWindowPos({0.0f, stripY}, ImGuiCond_Always);
      ImGui::SetNextWindowSize({width, 0.0f}, ImGuiCond_Always);
      ImGui::SetNextWindowBgAlpha(0.35f);
      const std::string id = "##strip" + root->path() + std::to_string(canvas->GetInstanceID());
      const ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                                     ImGuiWindowFlags_NoSavedSettings |
                                     ImGuiWindowFlags_NoFocusOnAppearing |
                                     ImGuiWindowFlags_NoBringToFrontOnFocus;
      if (ImGui::Begin(id.c_str(), nullptr, flags)) {
        Flow flow;
        flow.horizontal = true;
        for (GameObject* go : strip) {
          ImGui::PushStyleVar(ImGuiStyleVar_Alpha, std::max(ui::EffectiveAlpha(go), 0.05f));
          DrawPiece(flow, go);
          ImGui::PopStyleVar();
        }
        stripY += ImGui::GetWindowHeight();
      }
      ImGui::End();
    }

    for (GameObject* go : windows) {
      const float shift = 28.0f * static_cast<float>(screens++);
      ImGui::SetNextWindowPos({width * 0.5f + shift, height * 0.5f + shift}, ImGuiCond_Always,
                              {0.5f, 0.5f});
      ImGui::SetNextWindowBgAlpha(0.85f);
      ImGui::PushStyleVar(ImGuiStyleVar_Alpha, std::max(ui::EffectiveAlpha(go), 0.05f));
      const std::string id = go->name + "##" + go->path() + std::to_string(go->GetInstanceID());
      const ImGuiWindowFlags flags = ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoMove |
                                     ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoSavedSettings |
                                     ImGuiWindowFlags_AlwaysAutoResize;
      if (ImGui::Begin(id.c_str(), nullptr, flags)) {
        // Later canvases (higher sorting order) and later screens lie on top.
        ImGui::BringWindowToDisplayFront(ImGui::GetCurrentWindow());
        Flow flow;
        DrawPiece(flow, go);
        menuShown_ |= flow.interactive;
      }
      ImGui::End();
      ImGui::PopStyleVar();
    }
  }
}

void UiOverlay::DrawPiece(Flow& flow, GameObject* go) {
  if (DrawWidget(flow, go)) return;
  Flow row;
  Flow* inner = &flow;
  if (auto* layout = go->GetComponent<HorizontalLayoutGroup>(); layout && !flow.horizontal) {
    row.horizontal = true;
    row.spacing = layout->spacing;
    row.wrapWidth = ImGui::GetIO().DisplaySize.x * 0.7f;
    inner = &row;
  }
  struct Merge {
    Flow& outer;
    Flow& row;
    ~Merge() {
      if (&outer != &row) outer.interactive |= row.interactive;
    }
  } merge{flow, *inner};
  for (Transform* child : go->transform()->children()) {
    GameObject* c = child->gameObject();
    if (!c->activeInHierarchy() || c->destroyPending() || Hidden(c)) continue;
    if (ui::EffectiveAlpha(c) <= 0.0f) continue;
    DrawPiece(*inner, c);
  }
}

bool UiOverlay::DrawWidget(Flow& flow, GameObject* go) {
  ImGui::PushID(go);
  struct PopId {
    ~PopId() { ImGui::PopID(); }
  } popId;
  const std::string path = go->path();

  if (auto* button = go->GetComponent<Button>(); button && button->enabled) {
    const std::string label = Label(go);
    flow.Next(ImGui::CalcTextSize(label.c_str()).x + 24.0f);
    const bool reachable = Reachable(button);
    flow.interactive = true;
    ImGui::BeginDisabled(!reachable);
    if (ImGui::Button(label.c_str()) && Reachable(button)) {
      Queue([path, target = Ref<Button>(button)] {
        if (!target) return;
        if (GameObject::Find(path) == target->gameObject()) {
          UIAutomation::Click(path);
        } else if (Reachable(target.get())) {
          target->Press();
        }
      });
    }
    ImGui::EndDisabled();
    Record(go);
    return true;
  }
  if (auto* toggle = go->GetComponent<Toggle>(); toggle && toggle->enabled) {
    const std::string label = Label(go);
    flow.Next(ImGui::CalcTextSize(label.c_str()).x + 40.0f);
    const bool reachable = Reachable(toggle);
    flow.interactive = true;
    bool on = toggle->GetIsOn();
    ImGui::BeginDisabled(!reachable);
    if (ImGui::Checkbox(label.c_str(), &on) && on != toggle->GetIsOn() && Reachable(toggle)) {
      Queue([path, on, target = Ref<Toggle>(toggle)] {
        if (!target || target->GetIsOn() == on) return;
        if (GameObject::Find(path) == target->gameObject()) {
          UIAutomation::Click(path);
        } else if (Reachable(target.get())) {
          target->FlashPressed();
          target->isOn = on;
        }
      });
    }
    ImGui::EndDisabled();
    Record(go);
    return true;
  }
  if (auto* slider = go->GetComponent<Slider>(); slider && slider->enabled) {
    flow.Next(260.0f);
    const bool reachable = Reachable(slider);
    flow.interactive = true;
    float value = slider->GetValue();
    ImGui::BeginDisabled(!reachable);
    ImGui::SetNextItemWidth(180.0f);
    const float lo = std::min(slider->minValue, slider->maxValue);
    const float hi = std::max(slider->minValue, slider->maxValue);
    if (ImGui::SliderFloat(go->name.c_str(), &value, lo, hi,
                           slider->wholeNumbers ? "%.0f" : "%.2f") &&
        value != slider->GetValue() && Reachable(slider)) {
      Queue([path, value, target = Ref<Slider>(slider)] {
        if (!target) return;
        if (GameObject::Find(path) == target->gameObject()) {
          UIAutomation::SetSlider(path, value);
        } else if (Reachable(target.get())) {
          target->value = value;
        }
      });
    }
    ImGui::EndDisabled();
    Record(go);
    return true;
  }
  if (auto* field = go->GetComponent<InputField>(); field && field->enabled) {
    const std::string shown = go->name + ": " + field->GetText();
    flow.Next(ImGui::CalcTextSize(shown.c_str()).x);
    ImGui::TextUnformatted(shown.c_str());
    Record(go);
    return true;
  }

  bool drew = false;
  if (auto* text = go->GetComponent<Text>(); text && text->isVisible() && !text->text.empty()) {
    const bool title = titleFont && text->fontSize >= kTitleFontSize && !flow.horizontal;
    if (title) ImGui::PushFont(titleFont);
    flow.Next(ImGui::CalcTextSize(text->text.c_str()).x);
    ImGui::PushStyleColor(ImGuiCol_Text, Readable(text->effectiveColor()));
    if (flow.horizontal) {
      ImGui::TextUnformatted(text->text.c_str());
    } else {
      ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + 520.0f);
      ImGui::TextWrapped("%s", text->text.c_str());
      ImGui::PopTextWrapPos();
    }
    ImGui::PopStyleColor();
    if (title) ImGui::PopFont();
    Record(go);
    drew = true;
  }
  if (auto* image = go->GetComponent<Image>(); image && !drew && image->isVisible()) {
    const Color c = image->effectiveColor();
    if (image->type == ImageType::Filled) {
      flow.Next(140.0f);
      ImGui::PushStyleColor(ImGuiCol_PlotHistogram, ToImGui(c.WithAlpha(std::max(c.a, 0.6f))));
      ImGui::ProgressBar(image->GetFillAmount(), {140.0f, 12.0f}, "");
      ImGui::PopStyleColor();
    } else {
      // Pictures we have no pixels for show as a bar of their colour, named by their sprite.
      const std::string& name = image->sprite.valid() ? image->sprite.name : std::string();
      flow.Next(40.0f + ImGui::CalcTextSize(name.c_str()).x);
      const ImVec2 at = ImGui::GetCursorScreenPos();
      const float h = ImGui::GetTextLineHeight();
      ImGui::Dummy({36.0f, h});
      ImGui::GetWindowDrawList()->AddRectFilled({at.x, at.y + h * 0.3f},
                                                {at.x + 36.0f, at.y + h * 0.7f},
                                                ImGui::ColorConvertFloat4ToU32(ToImGui(c)));
      if (!name.empty()) {
        ImGui::SameLine(0.0f, 4.0f);
        ImGui::TextDisabled("%s", name.c_str());
      }
    }
    Record(go);
  }
  return false;
}

}  // namespace engine
