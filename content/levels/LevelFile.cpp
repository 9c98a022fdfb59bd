/*
 * Turns a level's JSON text into LevelData and builds scene objects from parts of it.
 * ReadLevelFile (from disk) and GameLevel (from the embedded files, cached) both go through
 * ParseLevel, which first loads the level named by "extends", then lets LevelParser add the file's
 * own entries to it. Reader checks each field and throws a Refusal at the first mistake;
 * ParseLevel catches it and returns it as an error text. The Build functions at the end expect
 * data that has passed these checks and do not repeat them.
 */
#include "content/levels/LevelFile.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "content/Builders.h"
#include "content/levels/EmbeddedLevels.h"
#include "content/levels/LevelPrefabs.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/player/LadderTrigger.h"

using namespace engine;
using nlohmann::json;

namespace content {
namespace {

// A refusal: where in the file, and what was expected there.
struct Refusal {
  // Where the mistake is, from the root "$", as in "$.points[2].kind".
  std::string path;
  // What was expected there, usually with what was found.
  std::string what;
};

// Writes a vector the way the file does, such as [1, 2.5, 0], so a refusal can be compared with
// the JSON.
std::string Describe(const Vector3& v) {
  std::ostringstream s;
  s << "[" << v.x << ", " << v.y << ", " << v.z << "]";
  return s.str();
}

// Names a value's type with its article, to fit after "got" in a refusal.
const char* TypeName(const json& j) {
  switch (j.type()) {
    case json::value_t::null:
      return "null";
    case json::value_t::boolean:
      return "a boolean";
    case json::value_t::string:
      return "a string";
    case json::value_t::array:
      return "an array";
    case json::value_t::object:
      return "an object";
    case json::value_t::discarded:
      return "nothing";
    // Integers, unsigned integers and floats are separate types in the library; a refusal calls
    // them all a number.
    default:
      return "a number";
  }
}

// Reads one file: every field by its JSON path, so that a refusal can say where.
class Reader {
 public:
  // Leaves the parse by throwing, so the readers need no error return, and [[noreturn]] lets code
  // after a failed check rely on the check. Refusal does not derive from std::exception: the
  // handler in ParseLevel catches it by its own type.
  [[noreturn]] static void Refuse(const std::string& path, const std::string& what) {
    throw Refusal{path, what};
  }

  // Passes the value through once checked, so the check can sit inside another call, as in Parse
  // for "bounds".
  static const json& Object(const json& j, const std::string& path) {
    if (!j.is_object()) Refuse(path, std::string("expected an object, got ") + TypeName(j));
    return j;
  }
  static const json& Array(const json& j, const std::string& path) {
    if (!j.is_array()) Refuse(path, std::string("expected an array, got ") + TypeName(j));
    return j;
  }
  // The field, or null when it is optional and missing.
  static const json* Field(const json& obj, const std::string& path, const char* key,
                           bool required) {
    // A key that holds null counts as present: it gets past here and is refused by the type check
    // of whichever reader asked for it.
    auto it = obj.find(key);
    if (it == obj.end()) {
      if (required) Refuse(path + "." + key, "missing required field");
      return nullptr;
    }
    return &*it;
  }
  // The fallback stands in for a missing field only. An empty string is refused when the field is
  // required and kept as it is when it is optional.
  static std::string String(const json& obj, const std::string& path, const char* key,
                            bool required = true, const std::string& fallback = "") {
    const json* f = Field(obj, path, key, required);
    if (!f) return fallback;
    if (!f->is_string())
      Refuse(path + "." + key, std::string("expected a string, got ") + TypeName(*f));
    if (required && f->get<std::string>().empty())
      Refuse(path + "." + key, "expected a non-empty string");
    return f->get<std::string>();
  }
  // Reads as double and checks the range before narrowing to float. Both ends are allowed: 1000000
  // passes, 1000001 is refused.
  static float Number(const json& obj, const std::string& path, const char* key, bool required,
                      float fallback = 0.0f) {
    const json* f = Field(obj, path, key, required);
    if (!f) return fallback;
    if (!f->is_number())
      Refuse(path + "." + key, std::string("expected a number, got ") + TypeName(*f));
    const double v = f->get<double>();
    if (!std::isfinite(v) || std::abs(v) > 1e6)
      Refuse(path + "." + key, "expected a number within ±1000000");
    return static_cast<float>(v);
  }
  // Accepts only numbers written as integers: 3 passes, while 3.0 is parsed as a float and
  // refused.
  static int Int(const json& obj, const std::string& path, const char* key, bool required,
                 int fallback = 0) {
    const json* f = Field(obj, path, key, required);
    if (!f) return fallback;
    if (!f->is_number_integer())
      Refuse(path + "." + key, std::string("expected a whole number, got ") + TypeName(*f));
    const auto v = f->get<long long>();
    if (v < -1000000 || v > 1000000)
      Refuse(path + "." + key, "expected a whole number within ±1000000");
    return static_cast<int>(v);
  }
  // Takes only true and false; 0, 1 and "true" are refused.
  static bool Bool(const json& obj, const std::string& path, const char* key, bool fallback) {
    const json* f = Field(obj, path, key, false);
    if (!f) return fallback;
    if (!f->is_boolean())
      Refuse(path + "." + key, std::string("expected true or false, got ") + TypeName(*f));
    return f->get<bool>();
  }
  // Fills out with exactly n numbers. Returns false only when an optional field is missing, and
  // then leaves out untouched; a wrong length or element throws. The shape text serves the message
  // alone, as in "expected [x, y, z], got an array of 2".
  static bool Floats(const json& obj, const std::string& path, const char* key, bool required,
                     float* out, std::size_t n, const char* shape) {
    const json* f = Field(obj, path, key, required);
    if (!f) return false;
    const std::string at = path + "." + key;
    if (!f->is_array() || f->size() != n)
      Refuse(at, std::string("expected ") + shape + ", got " + TypeName(*f) +
                     (f->is_array() ? " of " + std::to_string(f->size()) : ""));
    for (std::size_t i = 0; i < n; ++i) {
      const json& e = (*f)[i];
      // The order matters: get<double>() on something that is not a number would throw the
      // library's own exception, not a Refusal.
      if (!e.is_number() || !std::isfinite(e.get<double>()) || std::abs(e.get<double>()) > 1e6)
        Refuse(at + "[" + std::to_string(i) + "]", std::string("expected a number in ") + shape);
      out[i] = e.get<float>();
    }
    return true;
  }
  // The fallback applies when the whole field is missing; a vector with two numbers is refused,
  // not filled up.
  static Vector3 Vec3(const json& obj, const std::string& path, const char* key, bool required,
                      const Vector3& fallback = {0, 0, 0}) {
    float v[3];
    if (!Floats(obj, path, key, required, v, 3, "[x, y, z]")) return fallback;
    return {v[0], v[1], v[2]};
  }
  // Gives no colour when the field is missing, so each caller picks its own default: white for a
  // light, gray for a volume's marker.
  static std::optional<Color> ColorOf(const json& obj, const std::string& path, const char* key) {
    const json* f = Field(obj, path, key, false);
    if (!f) return std::nullopt;
    // Alpha starts at 1 and keeps that value when the file gives three channels.
    float v[4] = {0, 0, 0, 1};
    // Four numbers are read as RGBA. Everything else, a wrong type or length included, is tried as
    // three, so that Floats refuses it with a message naming both forms.
    const std::size_t n = f->is_array() && f->size() == 4 ? 4 : 3;
    Floats(obj, path, key, true, v, n, n == 4 ? "[r, g, b, a]" : "[r, g, b] or [r, g, b, a]");
    for (std::size_t i = 0; i < n; ++i)
      if (v[i] < 0.0f || v[i] > 1.0f)
        Refuse(path + "." + key + "[" + std::to_string(i) + "]",
               "expected a colour channel from 0 to 1");
    return Color(v[0], v[1], v[2], v[3]);
  }
  // One name per scope: the builders find things by name.
  class Names {
   public:
    // Takes a name for this scope, or refuses it and says where it was first used. emplace leaves
    // the earlier entry alone, so the path in the message is the first holder's.
    void Claim(const std::string& name, const std::string& path) {
      auto [it, fresh] = seen_.emplace(name, path);
      if (!fresh) Refuse(path, "duplicate name '" + name + "' (first at " + it->second + ")");
    }

   private:
    std::map<std::string, std::string> seen_;
  };
};

// Reads an optional array of objects. Each element goes to read together with its own path, such
// as "$.lights[2]", which read puts in front of its field names. A missing key gives an empty
// list; an element that is not an object is refused.
template <class T, class F>
std::vector<T> List(const json& obj, const std::string& path, const char* key, F read) {
  std::vector<T> out;
  const json* f = Reader::Field(obj, path, key, false);
  if (!f) return out;
  const std::string at = path + "." + key;
  Reader::Array(*f, at);
  for (std::size_t i = 0; i < f->size(); ++i) {
    const std::string p = at + "[" + std::to_string(i) + "]";
    out.push_back(read(Reader::Object((*f)[i], p), p));
  }
  return out;
}

// Adds the file's own entries after the inherited ones, which keep their places at the front.
template <class T>
void Append(std::vector<T>& to, std::vector<T> more) {
  for (T& t : more)
    to.push_back(std::move(t));
}

// Builds one LevelData in level_, which the methods share: Inside reads the bounds from it. Parse
// moves the result out at the end, so a parser serves for one level.
class LevelParser {
 public:
  // Reads the root in a fixed order: bounds first, then inherited entries, then the file's own
  // lists, and the start point last. base is null for a level that extends nothing.
  LevelData Parse(const json& root, const LevelData* base) {
    Reader::Object(root, "$");
    level_.name = Reader::String(root, "$", "name");
    level_.start = Reader::String(root, "$", "start");
    Reader::String(root, "$", "extends", false);  // read by ParseLevel, checked here for type
    // The bounds have to be in place before any list is read, because Inside tests each position
    // against them. They are required even in a level that extends another, as are name and start.
    const json& bounds = Reader::Object(*Reader::Field(root, "$", "bounds", true), "$.bounds");
    level_.boundsMin = Reader::Vec3(bounds, "$.bounds", "min", true);
    level_.boundsMax = Reader::Vec3(bounds, "$.bounds", "max", true);
    // Equal values are refused too, so a level has some extent on each axis.
    for (int i = 0; i < 3; ++i)
      if (level_.boundsMin[i] >= level_.boundsMax[i])
        Reader::Refuse("$.bounds", "expected min below max on every axis");

    // One scope for the whole level: a light and a point cannot share a name, nor can a new entry
    // take an inherited one.
    Reader::Names names;
    if (base) Inherit(*base, names);
    Append(level_.solids, Solids(root, "$", "geometry", names));
    Append(level_.lights,
           List<LevelLight>(root, "$", "lights", [&](const json& j, const std::string& p) {
             return Light(j, p, names);
           }));
    Append(level_.points, Points(root, "$", names));
    Append(level_.volumes, Volumes(root, "$", names));
    Append(level_.prefabs, Prefabs(root, "$", names));
    Append(level_.layouts,
           List<LevelLayout>(root, "$", "layouts", [&](const json& j, const std::string& p) {
             return Layout(j, p, names);
           }));
    // When present, this block replaces the inherited squad settings whole. If the base has size 5
    // and this file gives only from_mission, the size becomes 3, not 5.
    if (const json* squads = Reader::Field(root, "$", "episode_squads", false)) {
      Reader::Object(*squads, "$.episode_squads");
      level_.squadsFromMission = Reader::Int(*squads, "$.episode_squads", "from_mission", true);
      level_.squadSize = Reader::Int(*squads, "$.episode_squads", "size", false, 3);
      if (level_.squadsFromMission < 0 || level_.squadSize < 2)
        Reader::Refuse("$.episode_squads",
                       "expected from_mission of 0 or more and size of 2 or more");
    }
    // Can only be checked now that the points are read. A point inside a layout does not count, as
    // it lives in that layout's own list.
    const LevelPoint* start = level_.Point(level_.start);
    if (!start && base) start = base->Point(level_.start);
    if (!start)
      Reader::Refuse("$.start", "expected the name of a point, got '" + level_.start + "'");
    return std::move(level_);
  }

 private:
  // What the extended level holds comes first, and its names are taken.
  void Inherit(const LevelData& base, Reader::Names& names) {
    level_.squadsFromMission = base.squadsFromMission;
    level_.squadSize = base.squadSize;
    auto claim = [&](const auto& list, const char* what) {
      // The claimed path is the base's file and list, so a clash reads like "duplicate name 'Gate'
      // (first at content/levels/yard.json points)".
      for (const auto& item : list)
        names.Claim(item.name, base.file + " " + what);
    };
    claim(base.solids, "geometry");
    claim(base.lights, "lights");
    claim(base.points, "points");
    claim(base.volumes, "volumes");
    claim(base.prefabs, "prefabs");
    claim(base.layouts, "layouts");
    level_.solids = base.solids;
    level_.lights = base.lights;
    level_.points = base.points;
    level_.volumes = base.volumes;
    level_.prefabs = base.prefabs;
    level_.layouts = base.layouts;
  }

  // Reads a position and refuses one outside the bounds. The faces count as inside: with x from 0
  // to 10, 10 passes and 10.5 does not. Only the given point is tested, not the extent of the
  // thing placed there.
  Vector3 Inside(const json& j, const std::string& path, const char* key, bool required = true,
                 const Vector3& fallback = {0, 0, 0}) {
    const Vector3 v = Reader::Vec3(j, path, key, required, fallback);
    for (int i = 0; i < 3; ++i)
      if (v[i] < level_.boundsMin[i] || v[i] > level_.boundsMax[i])
        Reader::Refuse(path + "." + key, "expected a point inside the level " +
                                             Describe(level_.boundsMin) + " to " +
                                             Describe(level_.boundsMax) + ", got " + Describe(v));
    return v;
  }
  // Reads a size that must be given; a 0 on a single axis is enough to refuse it.
  static Vector3 Positive(const json& j, const std::string& path, const char* key) {
    const Vector3 v = Reader::Vec3(j, path, key, true);
    if (v.x <= 0 || v.y <= 0 || v.z <= 0)
      Reader::Refuse(path + "." + key, "expected a size above 0 on every axis, got " + Describe(v));
    return v;
  }

  // Reads the solids under key, for the level's own geometry and for a layout's groups. The
  // caller's names decide the scope. Which fields are required depends on kind, and BuildSolid
  // relies on those having been filled in here.
  std::vector<LevelSolid> Solids(const json& obj, const std::string& path, const char* key,
                                 Reader::Names& names) {
    return List<LevelSolid>(obj, path, key, [&](const json& j, const std::string& p) {
      LevelSolid s;
      s.name = Reader::String(j, p, "name");
      names.Claim(s.name, p + ".name");
      const std::string kind = Reader::String(j, p, "kind");
      s.surface = Reader::String(j, p, "surface", false);
      s.color = Reader::ColorOf(j, p, "color");
      if (kind == "floor") {
        s.kind = LevelSolid::Kind::Floor;
        s.at = Inside(j, p, "at");
        // A floor's size has two numbers, x and z; the y size is set here. [20, 30] becomes {20,
        // 0.5, 30}.
        float xz[2];
        Reader::Floats(j, p, "size", true, xz, 2, "[x, z]");
        if (xz[0] <= 0 || xz[1] <= 0) Reader::Refuse(p + ".size", "expected a size above 0");
        s.size = {xz[0], 0.5f, xz[1]};
      } else if (kind == "wall") {
        s.kind = LevelSolid::Kind::Wall;
        s.from = Inside(j, p, "from");
        s.to = Inside(j, p, "to");
        s.height = Reader::Number(j, p, "height", true);
        s.thickness = Reader::Number(j, p, "thickness", true);
        if (s.height <= 0 || s.thickness <= 0)
          Reader::Refuse(p, "expected a wall's height and thickness above 0");
      } else if (kind == "box" || kind == "ramp") {
        s.kind = kind == "box" ? LevelSolid::Kind::Box : LevelSolid::Kind::Ramp;
        s.at = Inside(j, p, "at");
        s.size = Positive(j, p, "size");
        // A ramp must give its rotation; a box may leave it out and then gets zero on each axis.
        s.rotation = Reader::Vec3(j, p, "rotation", s.kind == LevelSolid::Kind::Ramp);
      } else if (kind == "ladder") {
        s.kind = LevelSolid::Kind::Ladder;
        s.at = Inside(j, p, "at");
        s.size = Positive(j, p, "size");
        s.bottom = Inside(j, p, "bottom");
        // Any length will do, as BuildSolid normalises it. A vector shorter than 0.001 is refused
        // because it gives no usable direction.
        s.forward = Reader::Vec3(j, p, "forward", false, {0, 0, 1});
        if (Vec3::Magnitude(s.forward) < 1e-3f)
          Reader::Refuse(p + ".forward", "expected a direction, got [0, 0, 0]");
      } else {
        Reader::Refuse(p + ".kind",
                       "expected floor, wall, box, ramp or ladder, got '" + kind + "'");
      }
      return s;
    });
  }

  // Name, type and position are required. Without the other fields a light is unrotated and white,
  // with intensity 1 and range 10.
  LevelLight Light(const json& j, const std::string& p, Reader::Names& names) {
    LevelLight l;
    l.name = Reader::String(j, p, "name");
    names.Claim(l.name, p + ".name");
    const std::string type = Reader::String(j, p, "type");
    if (type == "point")
      l.type = LightType::Point;
    else if (type == "directional")
      l.type = LightType::Directional;
    else if (type == "spot")
      l.type = LightType::Spot;
    else
      Reader::Refuse(p + ".type", "expected point, directional or spot, got '" + type + "'");
    l.at = Inside(j, p, "at");
    l.rotation = Reader::Vec3(j, p, "rotation", false);
    l.color = Reader::ColorOf(j, p, "color").value_or(Color::white);
    l.intensity = Reader::Number(j, p, "intensity", false, 1.0f);
    l.range = Reader::Number(j, p, "range", false, 10.0f);
    return l;
  }

  // Reads the points of the level or of a layout, depending on the caller's path and names.
  std::vector<LevelPoint> Points(const json& obj, const std::string& path, Reader::Names& names) {
    return List<LevelPoint>(obj, path, "points", [&](const json& j, const std::string& p) {
      LevelPoint pt;
      pt.name = Reader::String(j, p, "name");
      names.Claim(pt.name, p + ".name");
      pt.kind = Reader::String(j, p, "kind");
      const auto& kinds = LevelPointKinds();
      if (std::find(kinds.begin(), kinds.end(), pt.kind) == kinds.end()) {
        // The list of kinds in the message comes from LevelPointKinds, so it keeps up when a kind
        // is added there.
        std::string known;
        for (const std::string& k : kinds)
          known += (known.empty() ? "" : ", ") + k;
        Reader::Refuse(p + ".kind", "expected a point kind (" + known + "), got '" + pt.kind + "'");
      }
      pt.at = Inside(j, p, "at");
      pt.rotation = Reader::Vec3(j, p, "rotation", false);
      return pt;
    });
  }

  // Reads volumes with their optional tags and visible marker.
  std::vector<LevelVolume> Volumes(const json& obj, const std::string& path, Reader::Names& names) {
    return List<LevelVolume>(obj, path, "volumes", [&](const json& j, const std::string& p) {
      LevelVolume v;
      v.name = Reader::String(j, p, "name");
      names.Claim(v.name, p + ".name");
      v.at = Inside(j, p, "at");
      v.size = Positive(j, p, "size");
      if (const json* tags = Reader::Field(j, p, "tags", false)) {
        Reader::Array(*tags, p + ".tags");
        for (std::size_t i = 0; i < tags->size(); ++i) {
          if (!(*tags)[i].is_string())
            Reader::Refuse(p + ".tags[" + std::to_string(i) + "]", "expected a string");
          v.tags.push_back((*tags)[i].get<std::string>());
        }
      }
      if (const json* m = Reader::Field(j, p, "marker", false)) {
        const std::string mp = p + ".marker";
        Reader::Object(*m, mp);
        LevelVolume::Marker marker;
        // A marker may go without a name and then keeps the struct's default. The name is not
        // claimed, so several markers may share it.
        marker.name = Reader::String(*m, mp, "name", false, marker.name);
        marker.at = Inside(*m, mp, "at");
        marker.size = Positive(*m, mp, "size");
        marker.color = Reader::ColorOf(*m, mp, "color").value_or(Color::gray);
        v.marker = marker;
      }
      return v;
    });
  }

  // Reads prefab placements and checks their settings against what the prefab's kind declares.
  std::vector<LevelPrefab> Prefabs(const json& obj, const std::string& path, Reader::Names& names) {
    return List<LevelPrefab>(obj, path, "prefabs", [&](const json& j, const std::string& p) {
      LevelPrefab pf;
      pf.prefab = Reader::String(j, p, "prefab");
      const LevelPrefabKind* kind = FindLevelPrefab(pf.prefab);
      if (!kind) {
        std::string known;
        for (const std::string& k : LevelPrefabNames())
          known += (known.empty() ? "" : ", ") + k;
        Reader::Refuse(p + ".prefab", "unknown prefab '" + pf.prefab + "' (known: " + known + ")");
      }
      pf.name = Reader::String(j, p, "name");
      names.Claim(pf.name, p + ".name");
      pf.at = Inside(j, p, "at");
      pf.rotation = Reader::Vec3(j, p, "rotation", false);
      const json* settings = Reader::Field(j, p, "settings", false);
      const std::string sp = p + ".settings";
      if (settings) Reader::Object(*settings, sp);
      // Walks the declared settings, not the file's, so the result has one entry for each of them,
      // in declared order, whether the file mentions it or not. Flag and Number on LevelPrefab
      // rely on finding it.
      for (const LevelPrefabKind::Setting& decl : kind->settings) {
        // Starts from the declared fallback; the file's value then replaces only the member that
        // fits the declared type.
        LevelSetting s = decl.fallback;
        s.name = decl.name;
        if (settings && settings->contains(decl.name)) {
          if (decl.type == LevelPrefabKind::Setting::Flag)
            s.flag = Reader::Bool(*settings, sp, decl.name.c_str(), s.flag);
          else if (decl.type == LevelPrefabKind::Setting::Number)
            s.number = Reader::Number(*settings, sp, decl.name.c_str(), true);
          else
            s.text = Reader::String(*settings, sp, decl.name.c_str(), false);
        }
        pf.settings.push_back(s);
      }
      // The loop above looks up declared names only and would pass over a misspelt key, leaving
      // the fallback in force without a word. This second pass refuses such a key.
      if (settings)
        for (auto it = settings->begin(); it != settings->end(); ++it) {
          const bool declared =
              std::any_of(kind->settings.begin(), kind->settings.end(),
                          [&](const LevelPrefabKind::Setting& d) { return d.name == it.key(); });
          if (!declared)
            Reader::Refuse(sp + "." + it.key(),
                           "prefab '" + pf.prefab + "' declares no setting '" + it.key() + "'");
        }
      return pf;
    });
  }

  // Reads one layout. Its own name is claimed among the level's names, its contents in a separate
  // scope.
  LevelLayout Layout(const json& j, const std::string& p, Reader::Names& levelNames) {
    LevelLayout l;
    l.name = Reader::String(j, p, "name");
    levelNames.Claim(l.name, p + ".name");
    l.kind = Reader::String(j, p, "kind", false, "grid");
    if (l.kind != "grid" && l.kind != "story")
      Reader::Refuse(p + ".kind", "expected grid or story, got '" + l.kind + "'");
    l.playerStart = Inside(j, p, "player_start");
    l.enemiesDelay = Reader::Number(j, p, "enemies_delay", false);
    l.killBase = Reader::Bool(j, p, "kill_base", false);
    // Names inside a layout are its own: every layout has its "PlayerStart" and "Flare".
    Reader::Names names;
    // A group, the solids in it and the layout's other entries all claim from the same layout
    // scope, so a solid cannot share a name with a spawner.
    l.groups = List<LevelGroup>(j, p, "groups", [&](const json& g, const std::string& gp) {
      LevelGroup group;
      group.name = Reader::String(g, gp, "name");
      names.Claim(group.name, gp + ".name");
      group.solids = Solids(g, gp, "geometry", names);
      return group;
    });
    l.spawners = List<LevelSpawner>(j, p, "spawners", [&](const json& s, const std::string& sp) {
      LevelSpawner sw;
      sw.name = Reader::String(s, sp, "name");
      names.Claim(sw.name, sp + ".name");
      sw.kind = Reader::String(s, sp, "kind");
      static const std::vector<std::string> kinds = {"pistol", "shotgun", "assault", "rifle",
                                                     "random"};
      if (std::find(kinds.begin(), kinds.end(), sw.kind) == kinds.end())
        Reader::Refuse(sp + ".kind",
                       "expected pistol, shotgun, assault, rifle or random, got '" + sw.kind + "'");
      sw.at = Inside(s, sp, "at");
      // An empty holder means the spawner belongs to none; SpawnersIn("") returns those.
      sw.holder = Reader::String(s, sp, "holder", false);
      sw.squad = Reader::String(s, sp, "squad", false);
      sw.spawnTime = Reader::Number(s, sp, "spawn_time", false);
      // -1 stands for a field not given, which keeps it apart from an explicit 0.
      sw.afterKills = Reader::Int(s, sp, "after_kills", false, -1);
      sw.health = Reader::Number(s, sp, "health", false, 50.0f);
      if (sw.health <= 0) Reader::Refuse(sp + ".health", "expected a health above 0");
      sw.patrol = Reader::Bool(s, sp, "patrol", false);
      return sw;
    });
    // Has to follow the spawners: without the field, the count is the number of spawners just
    // read, so six spawners give 6.
    l.enemies = Reader::Int(j, p, "enemies", false, static_cast<int>(l.spawners.size()));
    if (l.enemies < 0) Reader::Refuse(p + ".enemies", "expected a count of 0 or more");
    l.volumes = Volumes(j, p, names);
    l.prefabs = Prefabs(j, p, names);
    l.points = Points(j, p, names);
    return l;
  }

  LevelData level_;
};

// The first refusal: a shipped file is fixed one mistake at a time, and the first is the one
// that may explain the rest.
LevelLoad Refused(const std::string& file, const std::string& path, const std::string& what) {
  LevelLoad out;
  out.error = file + ": " + path + ": " + what;
  return out;
}

}  // namespace

bool LevelVolume::HasTag(const std::string& tag) const {
  return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

// A name the prefab does not declare reads as false, without a log line.
bool LevelPrefab::Flag(const std::string& setting) const {
  for (const LevelSetting& s : settings)
    if (s.name == setting) return s.flag;
  return false;
}

// A name the prefab does not declare reads as 0, without a log line.
float LevelPrefab::Number(const std::string& setting) const {
  for (const LevelSetting& s : settings)
    if (s.name == setting) return s.number;
  return 0.0f;
}

// Returns the first match or null. The pointer leads into the list itself, so it lasts only as
// long as the list is neither changed nor destroyed.
template <class T>
static const T* ByName(const std::vector<T>& list, const std::string& name) {
  for (const T& t : list)
    if (t.name == name) return &t;
  return nullptr;
}

const LevelGroup* LevelLayout::Group(const std::string& n) const {
  return ByName(groups, n);
}
const LevelVolume* LevelLayout::Volume(const std::string& n) const {
  return ByName(volumes, n);
}
const LevelPrefab* LevelLayout::Prefab(const std::string& n) const {
  return ByName(prefabs, n);
}

// For callers that need some position in any case: a missing point is logged and the layout's
// player start is used instead.
Vector3 LevelLayout::At(const std::string& n) const {
  if (const LevelPoint* p = ByName(points, n)) return p->at;
  Log::Error("level: layout ", name, " has no point named '", n, "'");
  return playerStart;
}

// Keeps the file's order. The pointers lead into this layout's points and must not outlive it.
std::vector<const LevelPoint*> LevelLayout::PointsOf(const std::string& k) const {
  std::vector<const LevelPoint*> out;
  for (const LevelPoint& p : points)
    if (p.kind == k) out.push_back(&p);
  return out;
}

std::vector<const LevelSpawner*> LevelLayout::SpawnersIn(const std::string& holder) const {
  std::vector<const LevelSpawner*> out;
  for (const LevelSpawner& s : spawners)
    if (s.holder == holder) out.push_back(&s);
  return out;
}

// Lists each squad once, in order of first appearance; spawners without a squad are skipped.
// Squads B, none, A, B give B, A.
std::vector<std::string> LevelLayout::Squads() const {
  std::vector<std::string> out;
  for (const LevelSpawner& s : spawners)
    if (!s.squad.empty() && std::find(out.begin(), out.end(), s.squad) == out.end())
      out.push_back(s.squad);
  return out;
}

const LevelPoint* LevelData::Point(const std::string& n) const {
  return ByName(points, n);
}
const LevelLayout* LevelData::Layout(const std::string& n) const {
  return ByName(layouts, n);
}
const LevelPrefab* LevelData::Prefab(const std::string& n) const {
  return ByName(prefabs, n);
}

// A missing point is logged and answered with the origin, so a wrong name shows up as something
// placed at [0, 0, 0].
Vector3 LevelData::At(const std::string& n) const {
  if (const LevelPoint* p = Point(n)) return p->at;
  Log::Error("level ", file, ": no point named '", n, "'");
  return {0, 0, 0};
}

// Inherited points come before the level's own, as Parse appended them.
std::vector<const LevelPoint*> LevelData::PointsOf(const std::string& kind) const {
  std::vector<const LevelPoint*> out;
  for (const LevelPoint& p : points)
    if (p.kind == kind) out.push_back(&p);
  return out;
}

// The kinds a point may have; Points refuses any other. A new kind has to be added here before a
// level file can use it.
const std::vector<std::string>& LevelPointKinds() {
  // player: the episode start; enemy: the episode waves' spawn points; laid_out: a layout's own
  // marks; effect: set dressing nobody walks to (shelling beyond the walls).
  static const std::vector<std::string> kinds = {"player",  "enemy",        "laid_out",  "team_a",
                                                 "team_b",  "vehicle_exit", "objective", "pickup",
                                                 "vehicle", "effect"};
  return kinds;
}

// Parses one level, and first the level it extends. base says how to find that one; without it,
// the embedded levels are used. Refusals come back in the LevelLoad and do not leave as
// exceptions.
LevelLoad ParseLevel(const std::string& file, const std::string& text, const LevelBase& base) {
  json root;
  try {
    root = json::parse(text);
  } catch (const json::parse_error& e) {
    // Broken JSON has no field path yet, so the refusal points at the root and the library's
    // message tells the position.
    return Refused(file, "$", std::string("expected JSON: ") + e.what());
  }
  try {
    std::optional<LevelData> extended;
    std::string id;
    // A root that is not an object is let through here, and Parse refuses it with a proper
    // message.
    if (root.is_object() && root.contains("extends")) {
      id = Reader::String(root, "$", "extends");
      // A chain that comes back to itself would never end.
      static thread_local int depth = 0;
      // The count runs through nested ParseLevel calls on this thread. With a extending b, b
      // extending c and so on, a to d raise it to 4; e may still be loaded, but is refused if it
      // extends a further level.
      if (depth >= 4)
        Reader::Refuse("$.extends", "expected at most four levels built on each other");
      ++depth;
      LevelLoad loaded;
      if (base) {
        loaded = base(id);
      } else if (const LevelData* own = GameLevel(id)) {
        // A copy, because GameLevel keeps its level for other callers.
        loaded.level = *own;
      } else {
        loaded.error = "no level '" + id + "' in this build";
      }
      // A refused base comes back from ParseLevel as a value, not as an exception, so the count is
      // taken down on that path too.
      --depth;
      // The base's own error is carried along, so the message leads on to the mistake in the other
      // file.
      if (!loaded.level)
        Reader::Refuse("$.extends", "expected a level to build on: " + loaded.error);
      extended = std::move(loaded.level);
    }
    LevelParser parser;
    LevelLoad out;
    out.level = parser.Parse(root, extended ? &*extended : nullptr);
    // Set after Parse, which does not fill them in. extends stays empty for a level that stands
    // alone; file is what Inherit and At put in their messages.
    out.level->extends = id;
    out.level->file = file;
    return out;
  } catch (const Refusal& r) {
    return Refused(file, r.path, r.what);
  }
}

// Reads a level from disk. The levels it extends are looked up in the same folder:
// levels/night.json extending "yard" reads levels/yard.json.
LevelLoad ReadLevelFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return Refused(path.string(), "$", "expected a readable file");
  std::ostringstream text;
  text << in.rdbuf();
  return ParseLevel(path.string(), text.str(), [dir = path.parent_path()](const std::string& id) {
    return ReadLevelFile(dir / (id + ".json"));
  });
}

// Gives an embedded level by its id, parsed at the first request and kept. Failures are kept as
// well, as empty entries, so a bad or unknown id is logged when first tried and afterwards just
// gives null.
const LevelData* GameLevel(const std::string& id) {
  static std::map<std::string, std::optional<LevelData>> parsed;
  auto it = parsed.find(id);
  if (it == parsed.end()) {
    std::optional<LevelData> level;
    const std::string wanted = "content/levels/" + id + ".json";
    bool found = false;
    for (std::size_t i = 0; i < kEmbeddedLevelCount && !found; ++i) {
      if (wanted != kEmbeddedLevels[i].file) continue;
      found = true;
      // May call GameLevel again for an extended level and so add entries to the same map. Map
      // entries stay where they are, so pointers handed out earlier remain valid.
      LevelLoad load = ParseLevel(kEmbeddedLevels[i].file, kEmbeddedLevels[i].text);
      if (!load.level) Log::Error("level refused: ", load.error);
      level = std::move(load.level);
    }
    if (!found) Log::Error("level: no level file ", wanted, " in this build");
    it = parsed.emplace(id, std::move(level)).first;
  }
  return it->second ? &*it->second : nullptr;
}

// Sorted, so the result does not depend on the order in which the files were embedded.
std::vector<std::string> GameLevelFiles() {
  std::vector<std::string> files;
  for (std::size_t i = 0; i < kEmbeddedLevelCount; ++i)
    files.push_back(kEmbeddedLevels[i].file);
  std::sort(files.begin(), files.end());
  return files;
}

// Makes the object for one solid. Each kind uses the fields that Solids filled in for it: from and
// to for a wall, at and size for most others. Returns the new object.
GameObject* BuildSolid(const LevelSolid& s, Transform* parent) {
  GameObject* go = nullptr;
  switch (s.kind) {
    case LevelSolid::Kind::Floor:
      go = MakeFloor(s.name, s.at, s.size.x, s.size.z, parent);
      break;
    case LevelSolid::Kind::Wall:
      go = MakeWall(s.name, s.from, s.to, s.height, s.thickness, parent);
      break;
    case LevelSolid::Kind::Box:
    // A ramp is a box that is turned; the two differ only in what the parser demands.
    case LevelSolid::Kind::Ramp:
      go = MakeBox(s.name, s.at, s.size, parent, s.color.value_or(Color::gray));
      if (s.rotation != Vector3(0, 0, 0)) go->transform()->SetRotation(Quat::Euler(s.rotation));
      break;
    case LevelSolid::Kind::Ladder: {
      go = MakeObject(s.name, parent);
      go->transform()->SetPosition(s.at);
      auto* volume = go->AddComponent<BoxCollider>();
      volume->size = s.size;
      // The ladder is a trigger, so it reports who is inside without blocking them. No mesh is
      // added here.
      volume->isTrigger = true;
      auto* rungs = go->AddComponent<LadderTrigger>();
      rungs->bottom = s.bottom;
      rungs->ladderforward = Vec3::Normalize(s.forward);
      rungs->climbdirection = {0, 1, 0};
      break;
    }
  }
  // Boxes and ramps got their colour when they were made. Floors and walls are coloured
  // afterwards, and only if the file gives one. A ladder's colour is not used.
  if (s.color && (s.kind == LevelSolid::Kind::Floor || s.kind == LevelSolid::Kind::Wall))
    go->GetComponent<MeshRenderer>()->material.color = *s.color;
  // The surface name becomes the object's tag; without one, the tag stays as the builder left it.
  if (!s.surface.empty()) go->tag = s.surface;
  return go;
}

void BuildSolids(const std::vector<LevelSolid>& solids, Transform* parent) {
  for (const LevelSolid& s : solids)
    BuildSolid(s, parent);
}

// Makes one object per light and copies the parsed values over. Rotation is only set when it is
// not zero.
void BuildLights(const std::vector<LevelLight>& lights, Transform* parent) {
  for (const LevelLight& l : lights) {
    GameObject* go = MakeObject(l.name, parent, l.at);
    if (l.rotation != Vector3(0, 0, 0)) go->transform()->SetRotation(Quat::Euler(l.rotation));
    auto* light = go->AddComponent<engine::Light>();
    light->type = l.type;
    light->color = l.color;
    light->intensity = l.intensity;
    light->range = l.range;
  }
}

// Makes an unseen trigger box and, if the volume has a marker, a visible box as its child, which
// then moves and goes away with it.
GameObject* BuildVolume(const LevelVolume& v, Transform* parent) {
  GameObject* go = MakeObject(v.name, parent);
  go->transform()->SetPosition(v.at);
  auto* volume = go->AddComponent<BoxCollider>();
  volume->isTrigger = true;
  volume->size = v.size;
  if (v.marker) {
    // Seen, not in the way.
    GameObject* marker =
        MakeBox(v.marker->name, v.marker->at, v.marker->size, go->transform(), v.marker->color);
    // MakeBox gives the marker a collider of its own, which would block the way into the volume if
    // it stayed solid.
    marker->GetComponent<BoxCollider>()->isTrigger = true;
  }
  return go;
}

}  // namespace content
