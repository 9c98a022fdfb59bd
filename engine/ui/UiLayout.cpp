/*
 * Turns the shown canvases into a flat list of screen rectangles and answers hit tests from it.
 * Build picks and sorts the root canvases, sets the scale, height and clip for each in turn, and
 * has Visit walk down from it. Visit records a node and then places the children, asking Preferred
 * for the size of those the parent arranges. Sizes are worked out in canvas units with y up and
 * stored in pixels with y down. Parents are stored before their children, and both the draw order
 * and HitTest rest on that.
 */
#include "engine/ui/UiLayout.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

// Canvas units between the items of a column that nobody placed.
constexpr float kColumnGap = 16.0f;
// Canvas units between two columns when one does not fit.
constexpr float kColumnSpacing = 48.0f;
// Average glyph advance and line height of the game's sans font, per unit of font size.
constexpr float kGlyphAdvance = 0.62f;
constexpr float kLineHeight = 1.25f;
// Also the sign that nobody sized a widget: code below compares sizeDelta with it exactly, so a
// RectTransform set to 100 by 100 counts as unsized.
const Vector2 kDefaultSize{100.0f, 100.0f};

// A widget's placement; an object under a canvas without a RectTransform of its own is laid
// out as if it had the default one (a grouping object, such as a list or a crosshair).
struct Placement {
  Vector2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f}, pivot{0.5f, 0.5f};
  Vector2 sizeDelta = kDefaultSize;
  Vector2 anchoredPosition{0.0f, 0.0f};
  bool ignoreLayout = false;
};

Placement PlacementOf(const GameObject* go) {
  Placement p;
  if (const auto* rt = go->GetComponent<RectTransform>()) {
    p.anchorMin = rt->anchorMin;
    p.anchorMax = rt->anchorMax;
    p.pivot = rt->pivot;
    p.sizeDelta = rt->sizeDelta;
    p.anchoredPosition = rt->anchoredPosition;
    p.ignoreLayout = rt->ignoreLayout;
  }
  return p;
}

// The size is left out of the test, so a widget with a size of its own still joins the column as
// long as its position was left alone.
bool Unplaced(const Placement& rt) {
  const Vector2 centre{0.5f, 0.5f};
  return !rt.ignoreLayout && rt.anchorMin == centre && rt.anchorMax == centre &&
         rt.pivot == centre && rt.anchoredPosition == Vector2(0.0f, 0.0f);
}

// Finds the three letters anywhere in the name and in any case, as in "PlayerHud". Writing the
// bound as i + 3 keeps the unsigned arithmetic from wrapping on shorter names, and toupper needs
// the cast because a negative char is not a valid argument.
bool IsHudName(const std::string& name) {
  for (std::size_t i = 0; i + 3 <= name.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(name[i])) == 'H' &&
        std::toupper(static_cast<unsigned char>(name[i + 1])) == 'U' &&
        std::toupper(static_cast<unsigned char>(name[i + 2])) == 'D')
      return true;
  return false;
}

bool Shown(const GameObject* go) {
  return go->activeInHierarchy() && !go->destroyPending();
}

// A child that takes part in its parent's layout.
bool Laid(const Transform* child) {
  const GameObject* go = child->gameObject();
  // A bare object with nothing under it (a handler, a spot for a model) is no widget.
  return Shown(go) && (child->childCount() > 0 || go->GetComponent<RectTransform>());
}

// Starts at the parent, so a canvas does not count itself. Build uses this to leave nested
// canvases to the walk of their root; otherwise they would be laid out twice.
bool HasCanvasAbove(const GameObject* go) {
  for (const Transform* t = go->transform()->parent(); t; t = t->parent())
    if (t->gameObject()->GetComponent<Canvas>()) return true;
  return false;
}

// Rectangles that do not meet give a zero size rather than a negative one: spans 0 to 100 and 150
// to 200 give x0 = 150, x1 = 100 and width 0.
Rect Intersect(const Rect& a, const Rect& b) {
  const float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
  const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Where the RectTransform puts a child inside the parent's rectangle (canvas units, y up).
Rect Anchored(const Placement& rt, const Rect& parent) {
  const Vector2 origin{parent.x, parent.y};
  const Vector2 lo = origin + parent.size() * rt.anchorMin;
  const Vector2 hi = origin + parent.size() * rt.anchorMax;
  // The size adds to the stretch between the anchors. With a parent 800 wide at 0, anchors 0 and
  // 1, pivot 0.5 and sizeDelta -40, the width is 760, the pivot lands at 400 and the left edge at
  // 20.
  const Vector2 size = glm::max(hi - lo + rt.sizeDelta, Vector2(0.0f, 0.0f));
  const Vector2 pivotAt = lo + (hi - lo) * rt.pivot + rt.anchoredPosition;
  return {pivotAt.x - rt.pivot.x * size.x, pivotAt.y - rt.pivot.y * size.y, size.x, size.y};
}

int UnplacedChildren(const GameObject* go) {
  int n = 0;
  for (const Transform* c : go->transform()->children())
    if (Laid(c) && Unplaced(PlacementOf(c->gameObject()))) ++n;
  return n;
}

}  // namespace

// A 1920x1080 reference on a 3840x1080 screen gives sqrt(2 * 1), about 1.41. A size that is zero
// or negative gives 1, which also keeps Build from dividing by zero.
float UiLayout::ScaleFor(const Canvas& canvas, const Vector2& screen) {
  const Vector2 ref = canvas.referenceResolution;
  if (ref.x <= 0.0f || ref.y <= 0.0f || screen.x <= 0.0f || screen.y <= 0.0f) return 1.0f;
  // Halfway (in log space) between fitting the width and fitting the height, so a wider or a
  // taller window neither crops nor shrinks the screens much.
  return std::sqrt((screen.x / ref.x) * (screen.y / ref.y));
}

Vector2 UiLayout::EstimateTextSize(const std::string& text, int fontSize, float lineSpacing) {
  int lines = 1, longest = 0, current = 0;
  for (unsigned char ch : text) {
    if (ch == '\n') {
      ++lines;
      current = 0;
      continue;
    }
    if ((ch & 0xC0) != 0x80) longest = std::max(longest, ++current);  // code points, not bytes
  }
  const float size = static_cast<float>(std::max(fontSize, 1));
  return {kGlyphAdvance * size * static_cast<float>(longest),
          kLineHeight * size * std::max(lineSpacing, 0.1f) * static_cast<float>(lines)};
}

// Visit returns at once on a skipped object, so everything under it is left out as well.
bool UiLayout::Skipped(const GameObject* go) const {
  if (!Shown(go)) return true;
  if (const Canvas* c = go->GetComponent<Canvas>(); c && !c->enabled) return true;
  if (!hidden.empty()) {
    for (const std::string& path : hidden) {
      // Names first: the whole path is built only for a likely match.
      const std::size_t slash = path.rfind('/');
      const std::string_view last = slash == std::string::npos
                                        ? std::string_view(path)
                                        : std::string_view(path).substr(slash + 1);
      if (last == go->name && go->path() == path) return true;
    }
  }
  return false;
}

// The size a parent should give this object when it does the arranging. Text is measured, a row or
// an unsized column adds up its children by recursion, and the rest keep their own size.
// `available` is the width at which rows wrap and text stops growing.
Vector2 UiLayout::Preferred(const GameObject* go, float available) const {
  const Placement rt = PlacementOf(go);
  const Vector2 own = glm::max(rt.sizeDelta, Vector2(0.0f, 0.0f));
  const bool defaultSize = rt.sizeDelta == kDefaultSize;
  if (const Text* t = go->GetComponent<Text>()) {
    const Vector2 est = EstimateTextSize(t->text, t->fontSize, t->lineSpacing);
    // Text may grow past its own width up to `available`, but is never cut below its own. With a
    // width of 100, an estimate of 260 and 200 available it gets 200; with a width of 300 it keeps
    // 300.
    return {std::min(std::max(own.x, est.x), std::max(available, own.x)),
            defaultSize ? est.y : std::max(own.y, est.y)};
  }
  if (const auto* row = go->GetComponent<HorizontalLayoutGroup>()) {
    float width = 0.0f, lineWidth = 0.0f, lineHeight = 0.0f, height = 0.0f;
    bool any = false;
    for (const Transform* c : go->transform()->children()) {
      if (!Laid(c)) continue;
      const Vector2 s = Preferred(c->gameObject(), available);
      // Wrapping must follow the same rule as the row loop in Visit, or the rows placed there
      // would not match the height they are centred by. With 300 available, spacing 10 and items
      // of 140, two fit in 290 and the third starts a new row. `any` lets the first item in even
      // when it is too wide.
      if (any && lineWidth + row->spacing + s.x > available) {
        width = std::max(width, lineWidth);
        height += lineHeight + row->spacing;
        lineWidth = lineHeight = 0.0f;
        any = false;
      }
      lineWidth += (any ? row->spacing : 0.0f) + s.x;
      lineHeight = std::max(lineHeight, s.y);
      any = true;
    }
    return {std::max(width, lineWidth), height + lineHeight};
  }
  // A group that was given a size keeps it; only an unsized one takes the size of the column its
  // children form.
  if (defaultSize && UnplacedChildren(go) >= 2) {
    Vector2 column{0.0f, 0.0f};
    bool any = false;
    for (const Transform* c : go->transform()->children()) {
      if (!Laid(c) || !Unplaced(PlacementOf(c->gameObject()))) continue;
      const Vector2 s = Preferred(c->gameObject(), available);
      column.x = std::max(column.x, s.x);
      column.y += (any ? kColumnGap : 0.0f) + s.y;
      any = true;
    }
    return column;
  }
  return own;
}

// `units` is the rectangle the caller chose for this object. `depth` is 0 for the root canvas, and
// scale_, height_, canvas_ and clip_ must already be set for that canvas.
void UiLayout::Visit(GameObject* go, const Rect& units, const Frame& parent, int depth) {
  if (Skipped(go)) return;
  const float alpha = ui::EffectiveAlpha(go);
  if (alpha <= 0.0f) return;

  Frame me;
  me.units = units;
  me.node = static_cast<int>(nodes_.size());
  // Decided once, at the direct children of the root canvas, and inherited by everything below
  // them.
  me.menu = depth == 1 ? (go->GetComponent<CanvasGroup>() && !IsHudName(go->name)) : parent.menu;
  Node node;
  node.go = go;
  // Flips y, since units count up from the bottom. With height_ 600 and a scale of 1.5, a box from
  // 100 to 150 has its top 450 units down, which is pixel 675.
  node.rect = {units.x * scale_, (height_ - units.yMax()) * scale_, units.width * scale_,
               units.height * scale_};
  node.clip = clip_;
  node.alpha = alpha;
  node.scale = scale_;
  node.parent = parent.node;
  node.canvas = canvas_;
  node.menu = me.menu;
  nodes_.push_back(node);
  if (me.menu)
    if (const auto* s = go->GetComponent<Selectable>(); s && s->enabled) menuShown_ = true;

  // The node above took the clip before it is narrowed here, so a scroll view limits its children
  // but not itself. The old clip is put back at the end for the siblings that follow.
  const Rect savedClip = clip_;
  if (go->GetComponent<ScrollRect>()) clip_ = Intersect(clip_, node.rect);

  const auto& children = go->transform()->children();
  if (const auto* row = go->GetComponent<HorizontalLayoutGroup>()) {
    // Rows centred in the rectangle, wrapping where the next child would not fit.
    const float available = units.width;
    const Vector2 total = Preferred(go, available);
    float top = units.y + units.height * 0.5f + total.y * 0.5f;
    std::size_t i = 0;
    while (i < children.size()) {
      // Measure the row that starts here, then place it.
      float rowWidth = 0.0f, rowHeight = 0.0f;
      std::size_t end = i;
      bool any = false;
      for (; end < children.size(); ++end) {
        if (!Laid(children[end])) continue;
        const Vector2 s = Preferred(children[end]->gameObject(), available);
        // The first laid child of a row is accepted whatever its width, so `end` moves past `i`
        // each time and the outer loop finishes.
        if (any && rowWidth + row->spacing + s.x > available) break;
        rowWidth += (any ? row->spacing : 0.0f) + s.x;
        rowHeight = std::max(rowHeight, s.y);
        any = true;
      }
      float x = units.x + (units.width - rowWidth) * 0.5f;
      for (; i < end; ++i) {
        if (!Laid(children[i])) continue;
        GameObject* c = children[i]->gameObject();
        const Vector2 s = Preferred(c, available);
        // Centres the child vertically in its row: in a row 100 high, a child 60 high starts 80
        // below the top, leaving 20 on either side.
        Visit(c, {x, top - (rowHeight + s.y) * 0.5f, s.x, s.y}, me, depth + 1);
        x += s.x + row->spacing;
      }
      top -= rowHeight + row->spacing;
    }
  } else {
    // A column too tall for the rectangle continues in another beside it; the columns are
    // centred together. Few ever wrap, so a fixed handful is enough (the last takes the rest).
    struct Column {
      float width = 0.0f, height = 0.0f;
      int count = 0;
    };
    std::array<Column, 6> columns{};
    std::size_t used = 0;
    // First pass: share the unplaced children out among columns and count them. The loop further
    // down goes through them in the same order with the same tests, and relies on these counts to
    // know when to move to the next column.
    const bool column = UnplacedChildren(go) >= 2;
    if (column) {
      used = 1;
      for (const Transform* c : children) {
        if (!Laid(c) || !Unplaced(PlacementOf(c->gameObject()))) continue;
        const Vector2 s = Preferred(c->gameObject(), units.width);
        Column* col = &columns[used - 1];
        // With a height of 300 and items of 100, two take 216 and a third would need 332, so it
        // opens the next column. An item taller than the rectangle still goes into an empty
        // column.
        if (col->count > 0 && col->height + kColumnGap + s.y > units.height &&
            used < columns.size())
          col = &columns[used++];
        col->width = std::max(col->width, s.x);
        col->height += (col->count > 0 ? kColumnGap : 0.0f) + s.y;
        ++col->count;
      }
    }
    float total = 0.0f;
    for (std::size_t i = 0; i < used; ++i)
      total += columns[i].width + (i > 0 ? kColumnSpacing : 0.0f);
    std::size_t current = 0;
    int placed = 0;
    // Two columns of 200 take 448 with the spacing, so in a width of 800 the first one starts at
    // 176.
    float left = units.x + (units.width - total) * 0.5f;
    // Centred, but never starting above the rectangle's top.
    const auto topOf = [&](const Column& c) {
      // A column 400 high in a rectangle from 0 to 300 would start at 350; it is held at 300 and
      // runs out at the bottom instead.
      return std::min(units.yMax(), units.y + units.height * 0.5f + c.height * 0.5f);
    };
    float top = used > 0 ? topOf(columns[0]) : 0.0f;
    // One loop places both the stacked and the anchored children, so their nodes keep the order of
    // the hierarchy and are drawn in it.
    for (Transform* c : children) {
      if (!Laid(c)) continue;
      GameObject* child = c->gameObject();
      const Placement rt = PlacementOf(child);
      if (column && Unplaced(rt)) {
        if (placed == columns[current].count && current + 1 < used) {
          left += columns[current].width + kColumnSpacing;
          top = topOf(columns[++current]);
          placed = 0;
        }
        const Vector2 s = Preferred(child, units.width);
        const float w = columns[current].width;
        Visit(child, {left + (w - s.x) * 0.5f, top - s.y, s.x, s.y}, me, depth + 1);
        top -= s.y + kColumnGap;
        ++placed;
      } else if (child->GetComponent<Text>() && rt.sizeDelta == kDefaultSize && Unplaced(rt)) {
        // A lone label nobody sized is as big as its text.
        const Vector2 s = Preferred(child, units.width);
        Visit(child, {units.center().x - s.x * 0.5f, units.center().y - s.y * 0.5f, s.x, s.y}, me,
              depth + 1);
      } else {
        // Children with a placement of their own, and those marked ignoreLayout, are anchored as
        // usual even beside a column.
        Visit(child, Anchored(rt, units), me, depth + 1);
      }
    }
  }
  clip_ = savedClip;
}

// Starts from nothing each time, so node pointers handed out by Find or HitTest must not be kept
// across a call.
void UiLayout::Build(const Runtime& runtime, const Vector2& screen) {
  nodes_.clear();
  canvases_.clear();
  menuShown_ = false;
  for (GameObject* go : runtime.objects()) {
    if (!Shown(go)) continue;
    const Canvas* c = go->GetComponent<Canvas>();
    if (c && c->isActiveAndEnabled() && !HasCanvasAbove(go) && !Skipped(go)) canvases_.push_back(c);
  }
  // The sort has to be stable: canvases with an equal sortingOrder keep the order in which the
  // runtime lists them.
  std::stable_sort(canvases_.begin(), canvases_.end(), [](const Canvas* a, const Canvas* b) {
    return a->sortingOrder < b->sortingOrder;
  });
  for (std::size_t i = 0; i < canvases_.size(); ++i) {
    const Canvas* c = canvases_[i];
    // A canvas with a pixel size of its own is laid out for that instead of the screen.
    const Vector2 size = c->pixelSize.x > 0.0f && c->pixelSize.y > 0.0f ? c->pixelSize : screen;
    scale_ = ScaleFor(*c, size);
    const Vector2 units = size / scale_;
    height_ = units.y;
    canvas_ = static_cast<int>(i);
    // The clip is in pixels like Node::rect, while the rectangle handed to Visit is in canvas
    // units.
    clip_ = {0.0f, 0.0f, size.x, size.y};
    Visit(c->gameObject(), {0.0f, 0.0f, units.x, units.y}, Frame{}, 0);
  }
}

const UiLayout::Node* UiLayout::Find(const GameObject* go) const {
  for (const Node& n : nodes_)
    if (n.go == go) return &n;
  return nullptr;
}

std::string UiLayout::Describe() const {
  std::string out;
  for (const Node& n : nodes_) {
    char line[160];
    // Only the numbers go through the fixed buffer; the path is added separately, so its length
    // does not matter.
    std::snprintf(line, sizeof line, " [%.0f %.0f %.0fx%.0f]%s\n", n.rect.x, n.rect.y, n.rect.width,
                  n.rect.height, n.menu ? " menu" : "");
    out += n.go->path() + line;
  }
  return out;
}

// Goes through the nodes from the last drawn to the first, so the topmost match wins. A node that
// takes no touches, or whose groups let them through, is passed over and the search goes on behind
// it.
UiLayout::Hit UiLayout::HitTest(const Vector2& point) const {
  for (std::size_t i = nodes_.size(); i-- > 0;) {
    const Node& n = nodes_[i];
    if (!n.rect.Contains(point) || !n.clip.Contains(point)) continue;
    const Graphic* g = n.go->GetComponent<Graphic>();
    const Selectable* own = n.go->GetComponent<Selectable>();
    const bool takes = (g && g->enabled && g->raycastTarget) || (own && own->enabled);
    if (!takes || !ui::GroupsBlockRaycasts(n.go)) continue;
    Hit hit;
    hit.node = &n;
    // Climbs the parent indexes to the nearest enabled Selectable, starting with the node itself:
    // a touch on a button's label yields the button. The root's parent is -1, which ends the climb
    // with a null widget.
    for (int j = static_cast<int>(i); j >= 0 && !hit.widget;
         j = nodes_[static_cast<std::size_t>(j)].parent)
      if (auto* s = nodes_[static_cast<std::size_t>(j)].go->GetComponent<Selectable>();
          s && s->enabled)
        hit.widget = s;
    return hit;
  }
  return {};
}

}  // namespace engine
