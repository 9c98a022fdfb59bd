#pragma once
// The single optional argument of a named operation: int, float, bool, string or a small struct.
#include <any>
#include <string>
#include <type_traits>
#include <variant>

namespace engine {

class Value {
 public:
  Value() = default;
  Value(int v) : v_(v) {}
  Value(float v) : v_(v) {}
  Value(double v) : v_(static_cast<float>(v)) {}
  Value(bool v) : v_(v) {}
  Value(const char* v) : v_(std::string(v)) {}
  Value(std::string v) : v_(std::move(v)) {}
  template <class T, class D = std::decay_t<T>,
            class = std::enable_if_t<!std::is_arithmetic_v<D> && !std::is_same_v<D, Value> &&
                                     !std::is_same_v<D, std::string> &&
                                     !std::is_convertible_v<D, const char*>>>
  Value(T&& v) : v_(std::any(std::forward<T>(v))) {}

  bool empty() const { return std::holds_alternative<std::monostate>(v_); }

  // The argument as a parameter of type P, or nullptr when it cannot be one.
  // An int reaches a float parameter; nothing else converts.
  template <class P>
  bool Get(P& out) const {
    if constexpr (std::is_same_v<P, float>) {
      if (auto* f = std::get_if<float>(&v_)) return out = *f, true;
      if (auto* i = std::get_if<int>(&v_)) return out = static_cast<float>(*i), true;
      return false;
    } else if constexpr (std::is_same_v<P, int> || std::is_same_v<P, bool> ||
                         std::is_same_v<P, std::string>) {
      if (auto* p = std::get_if<P>(&v_)) return out = *p, true;
      return false;
    } else {
      auto* a = std::get_if<std::any>(&v_);
      if (!a) return false;
      if (auto* p = std::any_cast<P>(a)) return out = *p, true;
      return false;
    }
  }

  const char* KindName() const;

 private:
  std::variant<std::monostate, int, float, bool, std::string, std::any> v_;
};

inline const char* Value::KindName() const {
  switch (v_.index()) {
    case 0:
      return "nothing";
    case 1:
      return "int";
    case 2:
      return "float";
    case 3:
      return "bool";
    case 4:
      return "string";
    default:
      return "struct";
  }
}

}  // namespace engine
