#pragma once
// The value of a field typed `object` (the values of DataStorage, the
// containers of the save file): null, a boxed bool, int, float, double,
// string or date, or a record object (a class derived from serial::Object,
// or a container in a serial::Boxed<T>). Copies share the object, as
// references do.
//
//   ObjectRef flag = true;                                  // boxed bool
//   ObjectRef role = std::make_shared<UserRole>();          // a record
//   ObjectRef rooms = ObjectRef::Box(std::vector<int>{1});  // a List<int>
//   rooms.As<serial::Boxed<std::vector<int>>>()->value.push_back(2);
//
// Putting a record or a box in an ObjectRef registers its class (Registry.h),
// so that it can be written; reading a file needs the registration to have
// happened at start-up.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

#include "platform/engine/core/Exceptions.h"
#include "platform/engine/time/DateTime.h"
#include "platform/serial/core/Registry.h"

namespace serial {

class ObjectRef {
 public:
  enum class Kind : uint8_t { Null, Bool, Int32, Float, Double, String, DateTime, Object };

  ObjectRef() = default;
  ObjectRef(std::nullptr_t) {}  // NOLINT: implicit like a null reference
  ObjectRef(bool value) : value_(value) {}  // NOLINT: implicit like boxing
  ObjectRef(int32_t value) : value_(value) {}  // NOLINT
  ObjectRef(float value) : value_(value) {}  // NOLINT
  ObjectRef(double value) : value_(value) {}  // NOLINT
  ObjectRef(std::string value) : value_(std::move(value)) {}  // NOLINT
  ObjectRef(std::string_view value) : value_(std::string(value)) {}  // NOLINT
  ObjectRef(const char* value) : value_(std::string(value)) {}  // NOLINT
  ObjectRef(engine::DateTime value) : value_(value) {}  // NOLINT
  template <class T>
    requires std::is_base_of_v<Object, T>
  ObjectRef(std::shared_ptr<T> object) {  // NOLINT
    if (!object) return;
    if constexpr (!std::is_abstract_v<T> && (Record<T> || detail::BoxedOf<T>::value)) {
      if (typeid(*object) == typeid(T)) Register<T>();
    }
    value_ = std::shared_ptr<Object>(std::move(object));
  }

  // A container in a new box.
  template <class T>
  static ObjectRef Box(T value) {
    return ObjectRef(std::make_shared<Boxed<T>>(std::move(value)));
  }

  Kind kind() const { return static_cast<Kind>(value_.index()); }
  bool IsNull() const { return kind() == Kind::Null; }
  explicit operator bool() const { return !IsNull(); }

  // True when the value is exactly a T (bool, int32_t, float, double,
  // std::string, engine::DateTime), or an object that is a T.
  template <class T>
  bool Is() const {
    if constexpr (std::is_base_of_v<Object, T>) {
      return As<T>() != nullptr;
    } else {
      return std::holds_alternative<T>(value_);
    }
  }

  // The boxed value; InvalidCastException when it is not exactly a T.
  template <class T>
  const T& Get() const {
    if (const T* value = std::get_if<T>(&value_)) return *value;
    throw engine::InvalidCastException("Specified cast is not valid.");
  }

  // The object when it is a T; null otherwise (also for null and boxed values).
  template <class T>
  std::shared_ptr<T> As() const {
    if (const auto* object = std::get_if<std::shared_ptr<serial::Object>>(&value_))
      return std::dynamic_pointer_cast<T>(*object);
    return nullptr;
  }

  // The record object or box; null for null and the boxed primitives.
  const std::shared_ptr<serial::Object>& object() const;

  // Same boxed value, or the same object.
  friend bool operator==(const ObjectRef& a, const ObjectRef& b) { return a.value_ == b.value_; }

 private:
  std::variant<std::monostate, bool, int32_t, float, double, std::string, engine::DateTime,
               std::shared_ptr<serial::Object>>
      value_;
};

}  // namespace serial
