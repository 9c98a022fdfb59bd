// Objects of the scenes: their components' fields, widgets, colours and sizes, how many there
// are, and the named messages and operations the game's components exchange.
#include <cmath>
#include <functional>
#include <variant>

#include "apps/drovane/script/Command.h"
#include "engine/Engine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIAutomation.h"
#include "game/player/playercontroller.h"
#include "game/profile/MMDataPersistenceHolderScript.h"
#include "game/session/EpisodeModeHandler.h"
#include "game/session/GameManagerScript.h"
#include "game/weapons/genericShooter.h"
#include "platform/tactical_ai/Soldier.h"

namespace drovane::script {
namespace {

// A field as a script reads it: whole numbers, numbers, yes/no, texts (enums by name).
using FieldValue = std::variant<long long, double, bool, std::string>;

// The fields scripts read by name, COMPONENT.FIELD. The engine's type records name operations,
// not fields: this table names what the scenario scripts need.
struct FieldEntry {
  // Compared whole and case-sensitively with the script's word; the part before the dot is what
  // the error gives as the component the object lacks.
  const char* name;
  // Returns false when the object lacks the component, and then leaves the output untouched, so a
  // caller must not look at the value after a failure.
  std::function<bool(engine::GameObject*, FieldValue&)> read;
};

// Builds a table entry from a component type and a getter. The component is looked up on the
// object at read time, so the static table holds no pointers into a scene and outlives scene
// changes. A new field needs just one more row in Fields().
template <class C, class F>
FieldEntry Field(const char* name, F get) {
  return {name, [get](engine::GameObject* go, FieldValue& out) {
            C* c = go->GetComponent<C>();
            if (!c) return false;
            // The getter's return type decides which alternative of the variant is stored, and
            // through it how Same compares: long long exactly, double with a tolerance, bool as a
            // flag, std::string letter by letter. That is why the table's getters cast.
            out = get(*c);
            return true;
          }};
}

// The names are what scripts write after `Soldier.state`, compared exactly, so renaming one breaks
// the scripts that expect it.
const char* SoldierStateName(tactical_ai::SoldierState s) {
  switch (s) {
    case tactical_ai::SoldierState::Idle:
      return "Idle";
    case tactical_ai::SoldierState::Investigate:
      return "Investigate";
    case tactical_ai::SoldierState::Engage:
      return "Engage";
    case tactical_ai::SoldierState::Dead:
      return "Dead";
  }
  // Reached by a value outside the listed states; the switch has no default, so a compiler can
  // still warn when a new state is added without a name.
  return "?";
}

// The table is built on the first call and kept for the rest of the program, so the returned
// reference stays valid. Its order is also the order in which FieldNames lists the fields.
const std::vector<FieldEntry>& Fields() {
  using LL = long long;
  static const std::vector<FieldEntry> kFields = {
      Field<playercontroller>("playercontroller.hitpoints",
                              [](auto& c) { return double(c.hitpoints); }),
      Field<playercontroller>("playercontroller.maxhitpoints",
                              [](auto& c) { return double(c.maxhitpoints); }),
      Field<GameManagerScript>("GameManagerScript.totalKilledEnemies",
                               [](auto& c) { return LL(c.totalKilledEnemies); }),
      Field<GameManagerScript>("GameManagerScript.totalInLevelEnemy",
                               [](auto& c) { return LL(c.totalInLevelEnemy); }),
      Field<GameManagerScript>("GameManagerScript.totalHeadshot",
                               [](auto& c) { return LL(c.totalHeadshot); }),
      Field<GameManagerScript>("GameManagerScript.isInvincible",
                               [](auto& c) { return bool(c.isInvincible); }),
      Field<EpisodeModeHandler>("EpisodeModeHandler.enemiesInSelectedLevel",
                                [](auto& c) { return LL(c.enemiesInSelectedLevel); }),
      Field<EpisodeModeHandler>("EpisodeModeHandler.aliveEnemies",
                                [](auto& c) { return LL(c.aliveEnemies); }),
      Field<EpisodeModeHandler>("EpisodeModeHandler.killedEnemies",
                                [](auto& c) { return LL(c.killedEnemies); }),
      Field<genericShooter>("genericShooter.currentammo",
                            [](auto& c) { return LL(c.currentammo); }),
      Field<genericShooter>("genericShooter.ammo", [](auto& c) { return LL(c.ammo); }),
      Field<genericShooter>("genericShooter.clipSize", [](auto& c) { return LL(c.clipSize); }),
      Field<tactical_ai::Soldier>("Soldier.state",
                                  [](auto& c) { return std::string(SoldierStateName(c.state())); }),
      Field<engine::Slider>("Slider.value", [](auto& c) { return double(c.GetValue()); }),
      Field<engine::Toggle>("Toggle.isOn", [](auto& c) { return bool(c.GetIsOn()); }),
      Field<engine::Text>("Text.text", [](auto& c) { return c.text; }),
      Field<engine::Image>("Image.fillAmount", [](auto& c) { return double(c.GetFillAmount()); }),
      Field<engine::Image>("Image.sprite", [](auto& c) { return c.sprite.name; }),
      Field<engine::Graphic>("Graphic.enabled", [](auto& c) { return bool(c.enabled); }),
  };
  return kFields;
}

// Joins the names with commas for the error of `expect-field`, so a row added to the table shows
// up there without further work.
std::string FieldNames() {
  std::string names;
  for (const FieldEntry& f : Fields())
    names += (names.empty() ? "" : ", ") + std::string(f.name);
  return names;
}

std::string Show(const FieldValue& v) {
  if (auto* i = std::get_if<long long>(&v)) return std::to_string(*i);
  if (auto* d = std::get_if<double>(&v)) return std::to_string(*d);
  if (auto* b = std::get_if<bool>(&v)) return *b ? "true" : "false";
  return "'" + std::get<std::string>(v) + "'";
}

// Whether the field holds what the script wrote: numbers to a thousandth, yes/no for flags.
bool Same(const FieldValue& got, const std::string& want, std::string& error) {
  // The type of the value read decides how the script's word is parsed, so the same word 1 is an
  // integer for an ammo count, a number for a slider and a yes for a flag.
  if (auto* i = std::get_if<long long>(&got)) {
    int w = 0;
    // The comma operator sets the message and makes the whole expression false, a form the
    // handlers below use throughout. Error is written here only for an unreadable word; a plain
    // mismatch leaves it empty, and the caller then reports the value it found.
    if (!ToInt(want, w)) return error = "'" + want + "' is not an integer", false;
    return *i == w;
  }
  if (auto* d = std::get_if<double>(&got)) {
    float w = 0;
    if (!ToFloat(want, w)) return error = "'" + want + "' is not a number", false;
    // The tolerance is a thousandth up to a size of 1 and grows with the wanted value beyond it:
    // wanting 0.5 allows 0.001 either way, wanting 250 allows 0.25, which leaves room for float
    // rounding in large numbers.
    return std::fabs(*d - w) <= 1e-3 * std::max(1.0, std::fabs(double(w)));
  }
  // No parse error arises here: a word that is neither a yes nor 1 stands for false, so a mismatch
  // is reported with the flag's value.
  if (auto* b = std::get_if<bool>(&got)) return *b == (Yes(want) || want == "1");
  return std::get<std::string>(got) == want;
}

// An argument for a message or an operation: an integer, a number, true/false, else a text.
engine::Value Argument(const std::string& text) {
  int i = 0;
  float f = 0;
  // The integer is tried first because a word such as 3 also reads as a number and would otherwise
  // reach the receiver as a float. Text comes last, so a word that parses as a number can't be
  // passed as text.
  if (ToInt(text, i)) return engine::Value(i);
  if (ToFloat(text, f)) return engine::Value(f);
  if (text == "true" || text == "false") return engine::Value(text == "true");
  return engine::Value(text);
}

// The menu holder's fields scripts set and read.
int* HolderField(MMDataPersistenceHolderScript& h, const std::string& name) {
  // Returns a pointer into the holder itself, so `expect-holder` reads and `holder` writes through
  // the same lookup and accept the same names. An unknown name gives null, which both must check
  // before use.
  if (name == "selectedMode") return &h.selectedMode;
  if (name == "selectedEpisode") return &h.selectedEpisode;
  if (name == "selectedMission") return &h.selectedMission;
  if (name == "selectedScene") return &h.selectedScene;
  return nullptr;
}

// Shared by the slider and alpha checks. The caller has already found the object and read the
// value, so a missing object is reported before an unreadable number; `what` opens the mismatch
// message, as in "the alpha is 0.500000".
bool ExpectNumber(float got, const std::string& want, const std::string& what, std::string& error) {
  float w = 0;
  if (!ToFloat(want, w)) return error = "'" + want + "' is not a number", false;
  if (Near(got, w, 1e-3f)) return true;
  return error = what + " is " + std::to_string(got), false;
}

// Each row holds the command's word, its arguments, its help text and its handler. Arguments start
// at w[1]. Handlers index the required ones without looking at w.size(), so those must be present
// before the call; optional ones are guarded by a size check. A handler that returns false leaves
// the reason in error.
const Command kCommands[] = {
    {"expect-field", "PATH COMPONENT.FIELD V",
     "a component's field on the object at PATH holds V (numbers to a thousandth, true/false, "
     "texts, enums by name); `expect-field X no.such 0` lists the fields scripts can read",
     [](Context&, const Words& w, std::string& error) {
       // The object is looked up before the field name, so listing the fields with `no.such` still
       // needs a PATH that exists.
       engine::GameObject* go = AnyObject(w[1], error);
       if (!go) return false;
       for (const FieldEntry& f : Fields()) {
         if (w[2] != f.name) continue;
         FieldValue got;
         if (!f.read(go, got))
           return error = "'" + w[1] + "' has no " + w[2].substr(0, w[2].find('.')), false;
         if (Same(got, w[3], error)) return true;
         // Same has already filled error if the script's word could not be parsed; only a true
         // mismatch gets the message with the current value. This relies on error being empty when
         // the handler starts.
         if (error.empty()) error = w[2] + " is " + Show(got);
         return false;
       }
       // Reached only when no table name matched, since a match returns from inside the loop.
       return error = "no field '" + w[2] + "' (scripts read " + FieldNames() + ")", false;
     }},
    {"expect-holder", "FIELD V",
     "the menu holder's `selectedMode`, `selectedEpisode`, `selectedMission` or `selectedScene` "
     "is V",
     [](Context&, const Words& w, std::string& error) {
       auto* h = MMDataPersistenceHolderScript::Instance.get();
       // The holder is reached through its static Instance, which is null until one exists; both
       // holder commands check it before they touch a field.
       if (!h) return error = "no menu holder (load the menu first)", false;
       int* field = HolderField(*h, w[1]);
       int want = 0;
       if (!field) return error = "unknown holder field '" + w[1] + "'", false;
       if (!ToInt(w[2], want)) return error = "expect-holder takes a field and an integer", false;
       if (*field != want) return error = w[1] + " is " + std::to_string(*field), false;
       return true;
     }},
    {"holder", "FIELD V",
     "set `selectedMode`, `selectedEpisode`, `selectedMission` or `selectedScene` (the gameplay "
     "scene Play loads, by its place in the holder's scene list) of the menu holder",
     [](Context&, const Words& w, std::string& error) {
       auto* h = MMDataPersistenceHolderScript::Instance.get();
       if (!h) return error = "no menu holder (load the menu first)", false;
       int i = 0;
       // The number is parsed and the field found before the assignment, so a failed command
       // leaves the holder as it was.
       if (!ToInt(w[2], i)) return error = "holder takes a field and an integer", false;
       int* field = HolderField(*h, w[1]);
       if (!field) return error = "unknown holder field '" + w[1] + "'", false;
       *field = i;
       return true;
     }},
    {"slide", "PATH V", "move the slider at PATH to V, only as a person could",
     [](Context&, const Words& w, std::string& error) {
       float f = 0;
       if (!ToFloat(w[2], f)) return error = "slide takes a path and a number", false;
       // SetSlider applies the rules for what a person could do and writes its own reason into
       // error, so nothing is added here.
       return engine::UIAutomation::SetSlider(w[1], f, &error);
     }},
    {"expect-slider", "PATH V", "the slider at PATH stands at V (to a thousandth)",
     [](Context&, const Words& w, std::string& error) {
       engine::GameObject* go = AnyObject(w[1], error);
       if (!go) return false;
       auto* slider = go->GetComponent<engine::Slider>();
       if (!slider) return error = "'" + w[1] + "' has no Slider", false;
       return ExpectNumber(slider->GetValue(), w[2], "the slider", error);
     }},
    {"expect-color", "PATH R G B A",
     "the colour the game gave the graphic at PATH (0 to 1 each, to a hundredth)",
     [](Context&, const Words& w, std::string& error) {
       engine::GameObject* go = AnyObject(w[1], error);
       if (!go) return false;
       auto* g = go->GetComponent<engine::Graphic>();
       if (!g) return error = "'" + w[1] + "' has no graphic", false;
       // All four numbers are parsed before the first comparison, so a mistyped one is reported as
       // such even if an earlier channel already differs.
       float want[4];
       for (int k = 0; k < 4; ++k)
         if (!ToFloat(w[2 + k], want[k]))
           return error = "expect-color takes four numbers from 0 to 1", false;
       // This is the graphic's own colour, before any canvas group fades it; `expect-alpha` reads
       // the effective one. A graphic of alpha 1 in a half-faded group can thus pass here with 1
       // and there with 0.5.
       const engine::Color got = g->color;
       const float have[4] = {got.r, got.g, got.b, got.a};
       // Stops at the first channel that is off, but the message gives all four, so one run shows
       // the whole colour.
       for (int k = 0; k < 4; ++k)
         if (!Near(have[k], want[k], 0.01f))
           return error = "the colour is " + std::to_string(got.r) + " " + std::to_string(got.g) +
                          " " + std::to_string(got.b) + " " + std::to_string(got.a),
                  false;
       return true;
     }},
    {"expect-alpha", "PATH V",
     "the alpha the object at PATH is drawn with: its graphic's, times its canvas groups' (or its "
     "canvas group's own)",
     [](Context&, const Words& w, std::string& error) {
       engine::GameObject* go = AnyObject(w[1], error);
       if (!go) return false;
       // The graphic takes precedence: an object with both a graphic and a canvas group is judged
       // by its graphic's effective alpha. The group's own alpha counts only where there is no
       // graphic.
       if (auto* g = go->GetComponent<engine::Graphic>())
         return ExpectNumber(g->effectiveColor().a, w[2], "the alpha", error);
       if (auto* group = go->GetComponent<engine::CanvasGroup>())
         return ExpectNumber(group->GetAlpha(), w[2], "the alpha", error);
       return error = "'" + w[1] + "' has no graphic or canvas group", false;
     }},
    {"expect-scale", "PATH V", "the object at PATH has the local scale V on each axis",
     [](Context&, const Words& w, std::string& error) {
       engine::GameObject* go = AnyObject(w[1], error);
       if (!go) return false;
       float want = 0;
       if (!ToFloat(w[2], want)) return error = "expect-scale takes a number", false;
       // The local scale leaves the parents' scales out, so an object of scale 1 under a parent of
       // scale 2 passes with 1.
       const engine::Vector3 s = go->transform()->localScale();
       if (Near(s.x, want, 1e-3f) && Near(s.y, want, 1e-3f) && Near(s.z, want, 1e-3f)) return true;
       return error = "the scale is " + std::to_string(s.x) + " " + std::to_string(s.y) + " " +
                      std::to_string(s.z),
              false;
     }},
    {"expect-sprite", "PATH NAME", "the image at PATH shows the sprite NAME (\"\" for none)",
     [](Context&, const Words& w, std::string& error) {
       engine::GameObject* go = AnyObject(w[1], error);
       if (!go) return false;
       auto* image = go->GetComponent<engine::Image>();
       if (!image) return error = "'" + w[1] + "' has no Image", false;
       if (image->sprite.name == w[2]) return true;
       return error = "the sprite is '" + image->sprite.name + "'", false;
     }},
    {"expect-text-match", "PATH REGEX",
     "the text at PATH (shown or hidden) holds a match of REGEX (ECMAScript)",
     [](Context&, const Words& w, std::string& error) {
       engine::GameObject* go = AnyObject(w[1], error);
       if (!go) return false;
       const std::string got = AnyText(go);
       // Matches reports two things: its result says whether the search could be made, with error
       // set if not, and `found` whether the text matched. Keeping them apart stops an unusable
       // pattern from being reported as a text that differs.
       bool found = false;
       if (!Matches(got, w[2], found, error)) return false;
       if (!found) return error = "shows '" + got + "'", false;
       return true;
     }},
    {"wait-text", "PATH TEXT [S]",
     "run frames until the text at PATH is TEXT, at most S real seconds (10)",
     [](Context& c, const Words& w, std::string& error) {
       float limit = 10.0f;
       // The default stands unless a third argument is given. ToFloat runs first in the condition,
       // so the range is tested on the parsed value.
       if (w.size() > 3 && (!ToFloat(w[3], limit) || limit < 0 || limit > kLongestWaitSeconds))
         return error = "wait-text waits from 0 to 3600 seconds", false;
       // Looks the object up anew at each call, because the frames run in between may create,
       // replace or destroy it and a kept pointer could dangle. While there is no object the text
       // counts as empty.
       auto shown = [&] {
         engine::GameObject* go = engine::UIAutomation::FindAny(w[1]);
         return go ? AnyText(go) : std::string();
       };
       if (RunUntil(c, limit, [&] { return shown() == w[2]; })) return true;
       // After the time has run out, a missing object is told apart from one with another text,
       // which `shown` alone can't do.
       if (!engine::UIAutomation::FindAny(w[1]))
         return error = "no object at '" + w[1] + "'", false;
       return error = "still shows '" + shown() + "'", false;
     }},
    {"expect-count", "PATH-PATTERN N",
     "N active objects at the path (a segment may hold `*` and `?`: `Enemies/Soldier*`)",
     [](Context&, const Words& w, std::string& error) {
       int want = 0;
       if (!ToInt(w[2], want)) return error = "expect-count takes a pattern and a count", false;
       // The false leaves hidden objects out of the count, where `list` passes true to include
       // them.
       const int got = static_cast<int>(engine::UIAutomation::FindAll(w[1], false).size());
       if (got == want) return true;
       return error = std::to_string(got) + " active objects match", false;
     }},
    {"list", "PATH-PATTERN",
     "print the path of every object at the pattern, shown or hidden, with its place (`#N`)",
     [](Context& c, const Words& w, std::string&) {
       // Places count from 1 in the order FindAll returns. Finding nothing is no failure: the
       // command then prints just the total of 0.
       int n = 0;
       for (engine::GameObject* go : engine::UIAutomation::FindAll(w[1], true))
         c.log << "#" << ++n << " " << go->path() << (go->activeInHierarchy() ? "" : " (hidden)")
               << "\n";
       c.log << n << " object(s) at '" << w[1] << "'\n";
       return true;
     }},
    {"expect-absent", "PATH", "no active object is at PATH (none there, hidden or destroyed)",
     [](Context&, const Words& w, std::string& error) {
       const auto found = engine::UIAutomation::FindAll(w[1], false);
       // Uses the same active-only search as `expect-count`, so an object that is there but hidden
       // counts as absent.
       if (found.empty()) return true;
       return error = std::to_string(found.size()) + " active object(s) at '" + w[1] + "'", false;
     }},
    {"message", "PATH NAME [ARG]",
     "send the named message NAME (with ARG: an integer, a number, true/false or a text) to the "
     "components of the object at PATH, as scenes send them; fails when none takes it",
     [](Context&, const Words& w, std::string& error) {
       // A message needs an active object, while `invoke` below also looks up its object with
       // AnyObject.
       engine::GameObject* go = ActiveObject(w[1], error);
       if (!go) return false;
       // Without ARG an empty Value is passed, which is distinct from passing 0 or false.
       const engine::Value arg = w.size() > 3 ? Argument(w[3]) : engine::Value();
       if (!go->SendMessage(w[2], arg))
         return error = "nothing on '" + w[1] + "' takes " + w[2], false;
       return true;
     }},
    {"invoke", "PATH OPERATION [ARG]",
     "run the operation OPERATION of the first component on the object at PATH that has one, as "
     "a button's bound call or an animation event does",
     [](Context&, const Words& w, std::string& error) {
       engine::GameObject* go = AnyObject(w[1], error);
       if (!go) return false;
       const engine::Value arg = w.size() > 3 ? Argument(w[3]) : engine::Value();
       // Components are asked in the object's order and the first with the operation settles the
       // matter: if it refuses the argument, later ones are not tried. Returning right after the
       // call also means the loop never goes on over a component list that the operation may have
       // changed.
       for (const auto& component : go->components()) {
         const engine::Operation* op = component->Type().operations.Find(engine::Name(w[2]));
         if (!op) continue;
         // A false result is taken to mean an argument of the wrong kind, so the message names the
         // kind the operation declares.
         if (!op->call(component.get(), arg))
           return error = w[2] + " of " + component->Type().name + " takes " + op->argKind, false;
         return true;
       }
       return error = "no component on '" + w[1] + "' has an operation " + w[2], false;
     }},
};

}  // namespace

std::span<const Command> ObjectCommands() {
  // The span points at the static table and takes its length from the array, so it stays valid for
  // the whole program and a new row needs no count to be updated.
  return kCommands;
}

}  // namespace drovane::script
