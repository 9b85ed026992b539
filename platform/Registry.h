// What scene data and scripts may reach on a behaviour, by name.
//
// Each behaviour class describes its fields (read and written by name, arrays
// by index) and its operations (called by name with dynamic arguments, the
// way buttons and the scenario runner call them):
//
//   // StaticScript.h, inside the class:
//   SP_BEHAVIOUR(StaticScript)
//   // StaticScript.cpp:
//   SP_DESCRIBE(StaticScript, 0) {
//     c.field("totaltime", &StaticScript::totaltime);
//     c.op("Achieving", &StaticScript::Achieving);
//   }
//
// The number is the class's execution order: lower runs its Start and Update
// steps first.
#pragma once

#include <array>
#include <functional>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/Audio.h"
#include "platform/Behaviour.h"
#include "platform/Engine.h"
#include "platform/Render.h"
#include "platform/Value.h"

namespace sp {

struct FieldInfo {
  std::string name;
  ValueKind kind = ValueKind::None;
  bool isArray = false;
  std::function<size_t(Behaviour&)> size;  // element count of an array field
  std::function<Value(Behaviour&, size_t index)> get;
  // False when the value does not fit the field (wrong kind, index past the end,
  // an object without the referenced component).
  std::function<bool(Behaviour&, size_t index, const Value&)> set;
  // For a field that holds materials: the material itself (a Value carries
  // only its name), so checks can read its colour. Unset for other fields.
  std::function<MaterialRef(Behaviour&, size_t index)> material;
};

struct OpInfo {
  std::string name;
  std::vector<ValueKind> params;
  std::function<Value(Behaviour&, std::span<const Value> args)> call;
};

struct ClassInfo {
  std::string name;
  int order = 0;
  std::vector<FieldInfo> fields;
  std::vector<OpInfo> ops;
  const FieldInfo* field(std::string_view n) const;
  const OpInfo* op(std::string_view n) const;
};

namespace registry_detail {

template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {
  using Element = T;
};
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
  using Target = T;
};

// How one C++ type travels as a Value.
template <class T>
struct Convert;

template <>
struct Convert<bool> {
  static constexpr ValueKind kind = ValueKind::Bool;
  static Value to(bool v) { return v; }
  static bool from(const Value& v, bool& out) {
    if (auto* b = std::get_if<bool>(&v)) return out = *b, true;
    return false;
  }
};
template <>
struct Convert<int> {
  static constexpr ValueKind kind = ValueKind::Int;
  static Value to(int v) { return v; }
  static bool from(const Value& v, int& out) {
    if (auto* i = std::get_if<int>(&v)) return out = *i, true;
    return false;
  }
};
template <>
struct Convert<float> {
  static constexpr ValueKind kind = ValueKind::Float;
  static Value to(float v) { return v; }
  static bool from(const Value& v, float& out) {
    if (auto* f = std::get_if<float>(&v)) return out = *f, true;
    if (auto* i = std::get_if<int>(&v)) return out = static_cast<float>(*i), true;
    return false;
  }
};
template <>
struct Convert<std::string> {
  static constexpr ValueKind kind = ValueKind::String;
  static Value to(const std::string& v) { return v; }
  static bool from(const Value& v, std::string& out) {
    if (auto* s = std::get_if<std::string>(&v)) return out = *s, true;
    return false;
  }
};
template <>
struct Convert<Vec3> {
  static constexpr ValueKind kind = ValueKind::Vec3;
  static Value to(Vec3 v) { return v; }
  static bool from(const Value& v, Vec3& out) {
    if (auto* p = std::get_if<Vec3>(&v)) return out = *p, true;
    return false;
  }
};
// Clips and materials are read by name; scene data sets them in code.
template <>
struct Convert<AudioClip> {
  static constexpr ValueKind kind = ValueKind::String;
  static Value to(const AudioClip& v) { return v.name; }
  static bool from(const Value&, AudioClip&) { return false; }
};
template <>
struct Convert<MaterialRef> {
  static constexpr ValueKind kind = ValueKind::String;
  static Value to(const MaterialRef& v) { return v ? v->name : std::string(); }
  static bool from(const Value&, MaterialRef&) { return false; }
};
template <class T>
struct Convert<Ref<T>> {
  static constexpr ValueKind kind = ValueKind::Object;
  static Value to(const Ref<T>& v) {
    T* t = v.get();
    if (!t) return ObjectRef();
    if constexpr (std::is_same_v<T, GameObject>) {
      return ObjectRef(t);
    } else {
      return ObjectRef(&t->gameObject());
    }
  }
  static bool from(const Value& v, Ref<T>& out) {
    const ObjectRef* o = std::get_if<ObjectRef>(&v);
    if (!o) return false;
    GameObject* g = o->get();
    if (!g) return out = Ref<T>(), true;
    if constexpr (std::is_same_v<T, GameObject>) {
      out = Ref<T>(g);
    } else {
      T* c = g->get<T>();
      if (!c) return false;
      out = Ref<T>(c);
    }
    return true;
  }
};
// Operation parameters that take an object or one of its components directly.
template <class T>
struct Convert<T*> {
  static constexpr ValueKind kind = ValueKind::Object;
  static bool from(const Value& v, T*& out) {
    Ref<T> r;
    if (!Convert<Ref<T>>::from(v, r)) return false;
    out = r.get();
    return true;
  }
};

// A field reached through `access`, which returns a reference to it in a T.
template <class T, class M, class Access>
FieldInfo makeFieldWith(std::string name, Access access) {
  FieldInfo f;
  f.name = std::move(name);
  if constexpr (IsVector<M>::value) {
    using E = typename IsVector<M>::Element;
    f.kind = Convert<E>::kind;
    f.isArray = true;
    f.size = [access](Behaviour& b) { return access(static_cast<T&>(b)).size(); };
    f.get = [access](Behaviour& b, size_t i) -> Value {
      auto& v = access(static_cast<T&>(b));
      return i < v.size() ? Convert<E>::to(v[i]) : Value();
    };
    f.set = [access](Behaviour& b, size_t i, const Value& value) {
      auto& v = access(static_cast<T&>(b));
      return i < v.size() && Convert<E>::from(value, v[i]);
    };
    if constexpr (std::is_same_v<E, MaterialRef>) {
      f.material = [access](Behaviour& b, size_t i) -> MaterialRef {
        auto& v = access(static_cast<T&>(b));
        return i < v.size() ? v[i] : nullptr;
      };
    }
  } else {
    f.kind = Convert<M>::kind;
    f.get = [access](Behaviour& b, size_t) -> Value {
      return Convert<M>::to(access(static_cast<T&>(b)));
    };
    f.set = [access](Behaviour& b, size_t, const Value& value) {
      return Convert<M>::from(value, access(static_cast<T&>(b)));
    };
    if constexpr (std::is_same_v<M, MaterialRef>) {
      f.material = [access](Behaviour& b, size_t) -> MaterialRef {
        return access(static_cast<T&>(b));
      };
    }
  }
  return f;
}

// B is T or a base of T, so a class can describe the fields it inherits.
template <class T, class B, class M>
FieldInfo makeField(std::string name, M B::*member) {
  static_assert(std::is_base_of_v<B, T>);
  return makeFieldWith<T, M>(std::move(name), [member](T& t) -> M& { return t.*member; });
}

template <class T, class B, class R, class... A>
OpInfo makeOp(std::string name, R (B::*fn)(A...)) {
  static_assert(std::is_base_of_v<B, T>);
  OpInfo op;
  op.name = std::move(name);
  op.params = {Convert<std::remove_cvref_t<A>>::kind...};
  op.call = [fn](Behaviour& b, std::span<const Value> args) -> Value {
    return [&]<size_t... I>(std::index_sequence<I...>)->Value {
      std::tuple<std::remove_cvref_t<A>...> converted;
      bool ok = (Convert<std::remove_cvref_t<A>>::from(args[I], std::get<I>(converted)) && ...);
      if (!ok) throw std::invalid_argument("argument does not fit");
      if constexpr (std::is_void_v<R>) {
        (static_cast<T&>(b).*fn)(std::get<I>(converted)...);
        return Value();
      } else {
        return Convert<std::remove_cvref_t<R>>::to(
            (static_cast<T&>(b).*fn)(std::get<I>(converted)...));
      }
    }
    (std::index_sequence_for<A...>{});
  };
  return op;
}

}  // namespace registry_detail

template <class T>
class ClassBuilder {
 public:
  explicit ClassBuilder(ClassInfo& info) : info_(info) {}
  template <class B, class M>
  ClassBuilder& field(std::string name, M B::*member) {
    info_.fields.push_back(registry_detail::makeField<T>(std::move(name), member));
    return *this;
  }
  // Entry `index` of an array member, described as a field of its own name
  // (the per-level lists "level1CheckpointLocations", "level2...").
  template <class B, class M, size_t N>
  ClassBuilder& element(std::string name, std::array<M, N> B::*member, size_t index) {
    info_.fields.push_back(registry_detail::makeFieldWith<T, M>(
        std::move(name), [member, index](T& t) -> M& { return (t.*member)[index]; }));
    return *this;
  }
  template <class B, class R, class... A>
  ClassBuilder& op(std::string name, R (B::*fn)(A...)) {
    info_.ops.push_back(registry_detail::makeOp<T>(std::move(name), fn));
    return *this;
  }

 private:
  ClassInfo& info_;
};

// Runs an operation with arguments from a binding or a script.
// Throws std::invalid_argument when the arguments do not fit its parameters.
Value callOperation(Behaviour& target, const OpInfo& op, std::span<const Value> args);

}  // namespace sp

#define SP_BEHAVIOUR(Class)                                            \
 public:                                                               \
  static const ::sp::ClassInfo& info();                                \
  const ::sp::ClassInfo& classInfo() const override { return info(); } \
                                                                       \
 private:                                                              \
  static void describe(::sp::ClassBuilder<Class>& c);

#define SP_DESCRIBE(Class, executionOrder)    \
  const ::sp::ClassInfo& Class::info() {      \
    static const ::sp::ClassInfo built = [] { \
      ::sp::ClassInfo i;                      \
      i.name = #Class;                        \
      i.order = executionOrder;               \
      ::sp::ClassBuilder<Class> builder(i);   \
      describe(builder);                      \
      return i;                               \
    }();                                      \
    return built;                             \
  }                                           \
  void Class::describe([[maybe_unused]] ::sp::ClassBuilder<Class>& c)
