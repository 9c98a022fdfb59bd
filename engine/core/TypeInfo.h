#pragma once
// Per-component-type facts the engine needs: name, execution order, and the table of named
// operations that serves delayed calls, messages and animation events.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Name.h"
#include "engine/core/Routine.h"
#include "engine/core/Value.h"

namespace engine {

class Component;
class Behaviour;

struct Operation {
  std::string name;
  std::uint64_t hash = 0;
  const char* argKind = "nothing";
  // False when the argument could not be delivered (wrong kind).
  std::function<bool(Component*, const Value&)> call;

  bool takesArgument() const { return std::string_view(argKind) != "nothing"; }
};

class OperationTable {
 public:
  const Operation* Find(std::uint64_t hash) const {
    auto it = std::lower_bound(ops_.begin(), ops_.end(), hash,
                               [](const Operation& op, std::uint64_t h) { return op.hash < h; });
    return (it != ops_.end() && it->hash == hash) ? &*it : nullptr;
  }
  const Operation* Find(Name name) const { return Find(name.hash); }
  // A later declaration of the same name replaces the earlier one (a subclass overrides).
  void Put(Operation op);
  const std::vector<Operation>& all() const { return ops_; }

 private:
  std::vector<Operation> ops_;  // sorted by hash
};

namespace detail {
// Starts a routine returned by an operation called by name; defined with Behaviour.
void StartRoutineFromOperation(Component* target, Routine routine);

template <class P>
constexpr const char* ArgKindName() {
  if constexpr (std::is_same_v<P, int>) return "int";
  if constexpr (std::is_same_v<P, float>) return "float";
  if constexpr (std::is_same_v<P, bool>) return "bool";
  if constexpr (std::is_same_v<P, std::string>) return "string";
  return "struct";
}

template <class R, class F>
void CallAndKeepRoutine(Component* target, F&& f) {
  if constexpr (std::is_same_v<R, Routine>) {
    StartRoutineFromOperation(target, f());
  } else {
    f();
  }
}
}  // namespace detail

template <class T>
class OperationBuilder {
 public:
  explicit OperationBuilder(OperationTable& table) : table_(table) {}

  template <class C, class R>
  void Add(const char* name, R (C::*fn)()) {
    static_assert(std::is_base_of_v<C, T>);
    Operation op{name, HashName(name), "nothing", [fn](Component* c, const Value&) {
                   T* self = static_cast<T*>(c);
                   detail::CallAndKeepRoutine<R>(c, [&] { return (self->*fn)(); });
                   return true;
                 }};
    table_.Put(std::move(op));
  }

  template <class C, class R, class A>
  void Add(const char* name, R (C::*fn)(A)) {
    static_assert(std::is_base_of_v<C, T>);
    using P = std::remove_cvref_t<A>;
    static_assert(std::is_same_v<P, int> || std::is_same_v<P, float> || std::is_same_v<P, bool> ||
                      std::is_same_v<P, std::string> ||
                      (std::is_class_v<P> && std::is_copy_constructible_v<P>),
                  "an operation takes int, float, bool, std::string or a copyable struct");
    Operation op{name, HashName(name), detail::ArgKindName<P>(),
                 [fn](Component* c, const Value& v) {
                   P arg{};
                   if (!v.Get(arg)) return false;
                   T* self = static_cast<T*>(c);
                   detail::CallAndKeepRoutine<R>(c, [&] { return (self->*fn)(arg); });
                   return true;
                 }};
    table_.Put(std::move(op));
  }

 private:
  OperationTable& table_;
};

// The per-frame calls a behaviour type has code for. The frame's loops visit only the behaviours
// whose type has the call: most behaviours (colliders, renderers, hit boxes) have none.
enum PhaseBits : std::uint8_t { kUpdatePhase = 1, kLateUpdatePhase = 2, kFixedUpdatePhase = 4 };

namespace detail {
template <class M>
struct MemberOf;
template <class C, class F>
struct MemberOf<F C::*> {
  using type = C;
};

}  // namespace detail

// Whether U declares Call_ itself (not only inherits it); used inside ENGINE_COMPONENT, in the
// class's own scope, so that a private override counts too. A Call_ that cannot be named (two
// overloads) would drop out of the frame unnoticed, so it does not compile.
#define ENGINE_OWN_PHASE_(U_, Call_, Bit_)                                                        \
  if constexpr (requires { &U_::Call_; }) {                                                       \
    if constexpr (std::is_same_v<typename ::engine::detail::MemberOf<decltype(&U_::Call_)>::type, \
                                 U_>)                                                             \
      bits |= Bit_;                                                                               \
  } else {                                                                                        \
    static_assert(                                                                                \
        !requires(U_ & u) { u.Call_(); },                                                         \
        #Call_ " must be declared once, as `void " #Call_ "() override`");                        \
  }

struct TypeInfo {
  std::string name;
  int executionOrder = 0;
  const TypeInfo* base = nullptr;
  OperationTable operations;
  std::uint8_t phases = 0;  // PhaseBits

  bool IsA(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t; t = t->base)
      if (t == &other) return true;
    return false;
  }

  template <class T, class Base>
  static TypeInfo Make(const char* name, std::uint8_t ownPhases) {
    static_assert(DeclaresComponent<Base>,
                  "the base of an ENGINE_COMPONENT must itself start with ENGINE_COMPONENT");
    TypeInfo info;
    info.name = name;
    info.base = &Base::StaticType();
    info.operations = info.base->operations;
    // The root's direct kinds (Behaviour itself, Transform) declare the empty calls, not code.
    info.phases = info.base->phases | (info.base->base ? ownPhases : std::uint8_t{0});
    if constexpr (requires { T::kExecutionOrder; }) {
      info.executionOrder = T::kExecutionOrder;
    } else {
      info.executionOrder = info.base->executionOrder;
    }
    // Only a type's own declaration runs here; inherited ones came with the base table. Any
    // other shape is a mistake that would silently drop the type's operations.
    if constexpr (requires { &T::DeclareOperations; }) {
      using Declared = decltype(&T::DeclareOperations);
      if constexpr (std::is_same_v<Declared, void (*)(OperationBuilder<T>&)>) {
        OperationBuilder<T> builder(info.operations);
        T::DeclareOperations(builder);
      } else if constexpr (requires { &Base::DeclareOperations; }) {
        // Inherited is fine; a declaration of its own with another builder or shape is not. The
        // base's builder type cannot be told from the base's own at compile time on every build
        // (sanitizers make function addresses non-constant), so that one is refused out loud.
        if constexpr (std::is_same_v<Declared, decltype(&Base::DeclareOperations)>) {
          if (&T::DeclareOperations != &Base::DeclareOperations)
            Log::Error(name, ": DeclareOperations must take engine::OperationBuilder<", name,
                       ">&; its operations are ignored");
        } else {
          static_assert(sizeof(T) == 0,
                        "DeclareOperations must be `static void DeclareOperations("
                        "engine::OperationBuilder<ThisType>&)`");
        }
      } else {
        static_assert(sizeof(T) == 0,
                      "DeclareOperations must be `static void DeclareOperations("
                      "engine::OperationBuilder<ThisType>&)`");
      }
    }
    return info;
  }

  // True when T starts with ENGINE_COMPONENT(T, ...) itself (not only its base).
  template <class T>
  static constexpr bool DeclaresComponent = requires {
    typename T::EngineSelf;
  }
  &&std::is_same_v<typename T::EngineSelf, T>;
};

}  // namespace engine

// Placed first in the body of every component class: gives it its TypeInfo.
#define ENGINE_COMPONENT(T_, Base_)                                         \
 public:                                                                    \
  using Super = Base_;                                                      \
  using EngineSelf = T_;                                                    \
  static const ::engine::TypeInfo& StaticType() {                           \
    static const ::engine::TypeInfo info =                                  \
        ::engine::TypeInfo::Make<T_, Base_>(#T_, [](auto* self) {           \
          using U = std::remove_pointer_t<decltype(self)>;                  \
          std::uint8_t bits = 0;                                            \
          ENGINE_OWN_PHASE_(U, Update, ::engine::kUpdatePhase)              \
          ENGINE_OWN_PHASE_(U, LateUpdate, ::engine::kLateUpdatePhase)      \
          ENGINE_OWN_PHASE_(U, FixedUpdate, ::engine::kFixedUpdatePhase)    \
          return bits;                                                      \
        }(static_cast<T_*>(nullptr)));                                      \
    return info;                                                            \
  }                                                                         \
  const ::engine::TypeInfo& Type() const override {                         \
    static_assert(std::is_same_v<T_, std::remove_cvref_t<decltype(*this)>>, \
                  "ENGINE_COMPONENT names a class other than its own");     \
    return StaticType();                                                    \
  }                                                                         \
                                                                            \
 private:
