#pragma once
// The classes the readers may create when a file names them: every record
// class that can stand in an `object` field or in a field of a base class,
// and the boxed containers kept in `object` fields. Filled by explicit calls,
// one per class, from the subsystems' start-up registration functions (static
// registrars in static libraries are dropped by the linker):
//
//   serial::Register<Managers::DataStorage>();
//   serial::Register<serial::Boxed<std::vector<int>>>();   // a List<int> in an object field
//
// A record without a .NET name can be registered too; it is then found by
// its C++ type only (the JSON tools writing an object of a derived class).
// Registering is idempotent and thread-safe; the table lives for the program
// and is not cleared by Engine::Reset (it describes types, not game state).
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/serial/core/Describe.h"

namespace serial {

// A container kept in an `object` field: List<int> as Boxed<std::vector<int>>.
template <class T>
class Boxed final : public Object {
 public:
  Boxed() = default;
  explicit Boxed(T initial) : value(std::move(initial)) {}
  T value;
};

struct RegisteredClass {
  std::string name;  // the canonical .NET name (generic arguments without assemblies)
  const std::type_info* cppType = nullptr;
  const RecordDesc* record = nullptr;  // a record class
  const TypeDesc* boxed = nullptr;     // or the container inside a Boxed<T>
  std::shared_ptr<Object> (*createBoxed)() = nullptr;
  void* (*boxedValue)(Object* box) = nullptr;
};

class Registry {
 public:
  static void AddRecord(const RecordDesc& record);
  static void AddBoxed(const std::type_info& boxType, const TypeDesc& value,
                       std::shared_ptr<Object> (*create)(), void* (*valueOf)(Object*));
  // Null when nothing is registered under that name or type.
  static const RegisteredClass* FindByName(std::string_view canonicalName);
  static const RegisteredClass* FindByType(const std::type_info& type);
  // The record description of a runtime class: the registered one, else null.
  static const RecordDesc* RecordOfType(const std::type_info& type);
};

namespace detail {
template <class T>
struct BoxedOf : std::false_type {};
template <class T>
struct BoxedOf<Boxed<T>> : std::true_type {
  using Value = T;
};
}  // namespace detail

template <class T>
void Register() {
  static const bool registered = [] {
    if constexpr (detail::BoxedOf<T>::value) {
      using V = typename detail::BoxedOf<T>::Value;
      const TypeDesc& value = TypeOf<V>();
      Registry::AddBoxed(
          typeid(T), value, []() -> std::shared_ptr<Object> { return std::make_shared<T>(); },
          [](Object* box) -> void* { return &static_cast<T*>(box)->value; });
    } else {
      static_assert(Record<T>, "only records and Boxed<container> can be registered");
      static_assert(!std::is_abstract_v<T>, "an abstract class is never created");
      Registry::AddRecord(RecordOf<T>());
    }
    return true;
  }();
  (void)registered;
}

}  // namespace serial
