#pragma once
// Names of the 32 layers and masks built from them. The name table is project-wide.
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

class LayerMask {
 public:
  // 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water", 5 "UI"; others empty.
  static int NameToLayer(std::string_view name);  // -1 when unknown
  static std::string LayerToName(int layer);
  static void SetLayerName(int layer, std::string name);
  static int GetMask(std::initializer_list<std::string_view> names);
  template <class... Names>
  static int GetMask(const Names&... names) {
    return GetMask({std::string_view(names)...});
  }
};

}  // namespace engine
