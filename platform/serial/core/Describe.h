#pragma once
// Builds the runtime description (TypeDesc.h) of a C++ type, once per type.
//
// A record lists its fields once, by their exact .NET names, in one member
// template that every codec's describer walks:
//
//   struct SaveContainer {
//     static constexpr std::string_view NetClassName = "Managers.SaveSystem.SaveContainer";
//     engine::DateTime saveTime;
//     std::vector<serial::ObjectRef> containers;  // List<object>
//     template <class V> void Fields(V& v) { v("saveTime", saveTime); v("containers", containers); }
//   };
//
// Optional members of a record:
//   static constexpr std::string_view NetClassName  the .NET full name (nested
//       classes with '+'); needed by the binary format only.
//   static constexpr bool NetValueType = true       a C# struct: written inline.
//   static constexpr std::string_view NetLibrary    the library of a class that
//       is not the game's own (tests of foreign files).
//   T(serial::ForReading)                            the constructor the readers
//       use when the default constructor does work (registers itself
//       somewhere); it only has to leave the fields at their defaults.
// A field entry may take a third argument, serial::NonPublic, for a private
// field: the binary format writes it, the JSON tools do not see it; flags
// combine with | (serial::DropUnknownClasses, TypeDesc.h).
// A derived record calls its base's Fields where .NET puts the base's fields.
// Fields and constructors may be private when the class befriends
// serial::Access.
//
// Field types: bool, the integers of 8 to 64 bits, float, double, std::string,
// std::optional<std::string> (a string that may be null),
// engine::DateTime, engine::TimeSpan, bignum::BigInteger, enums, std::vector<T>
// (List`1), serial::Array<T> (T[]), serial::Dictionary<K, V> (Dictionary`2),
// records held inline, std::shared_ptr<Record> (class references: nullable,
// one object however often referenced), serial::ObjectRef (`object`) and
// serial::JsonValue (untyped JSON, for the reflective JSON reader only).
//
// An enum gets its .NET name from a function found beside it by lookup:
//   enum class CurrencyType : int { A, B, C };
//   constexpr std::string_view NetClassName(CurrencyType) { return "Currency.CurrencyType"; }
// Enums without that function can be used in JSON only.
#include <concepts>
#include <cstddef>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/bignum/BigInteger.h"
#include "platform/engine/time/DateTime.h"
#include "platform/engine/time/TimeSpan.h"
#include "platform/serial/core/Array.h"
#include "platform/serial/core/Dictionary.h"
#include "platform/serial/core/Object.h"
#include "platform/serial/core/TypeDesc.h"

namespace serial {

class ObjectRef;
class JsonValue;

// Tag of the constructor that the readers use, when a record has one.
struct ForReading {
  explicit ForReading() = default;
};

namespace detail {
struct FieldProbe {
  template <class F>
  void operator()(std::string_view, F&, uint32_t = NoFlags) {}
};
}  // namespace detail

// What the describers may call on a record; befriend it to keep `Fields` or
// the reading constructor private.
struct Access {
  template <class T>
  static constexpr bool HasFields = requires(T& record, detail::FieldProbe& probe) {
    record.Fields(probe);
  };

  template <class T, class V>
  static void VisitFields(T& record, V& visitor) {
    record.Fields(visitor);
  }

  // One allocation for the object and its count, even where the reading
  // constructor is private to Access.
  template <class T>
  static std::shared_ptr<T> Create() {
    return std::allocate_shared<T>(Allocator<T>());
  }

  template <class T>
  static void Construct(T* at) {
    if constexpr (requires { new T(ForReading{}); })
      ::new (static_cast<void*>(at)) T(ForReading{});
    else
      ::new (static_cast<void*>(at)) T();
  }

  template <class T>
  struct Allocator {
    using value_type = T;
    Allocator() = default;
    template <class U>
    Allocator(const Allocator<U>&) {}  // NOLINT: rebinding
    T* allocate(size_t count) { return std::allocator<T>().allocate(count); }
    void deallocate(T* at, size_t count) { std::allocator<T>().deallocate(at, count); }
    template <class U>
    void construct(U* at) {
      Access::Construct(at);
    }
    template <class U>
    void destroy(U* at) {
      at->~U();
    }
    template <class U>
    bool operator==(const Allocator<U>&) const {
      return true;
    }
  };

  template <class T>
  static T Make() {
    if constexpr (requires { T(ForReading{}); })
      return T(ForReading{});
    else
      return T();
  }
};

template <class T>
concept Record = Access::HasFields<T>;

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E value) {
  { NetClassName(value) } -> std::convertible_to<std::string_view>;
};

template <class T>
const TypeDesc& TypeOf();
template <class T>
const RecordDesc& RecordOf();

namespace detail {

template <class>
inline constexpr bool kUnsupported = false;

template <class T>
struct VectorOf : std::false_type {};
template <class T, class A>
struct VectorOf<std::vector<T, A>> : std::true_type {
  using Element = T;
};
template <class T>
struct ArrayOf : std::false_type {};
template <class T>
struct ArrayOf<Array<T>> : std::true_type {
  using Element = T;
};
template <class T>
struct DictionaryOf : std::false_type {};
template <class K, class V>
struct DictionaryOf<Dictionary<K, V>> : std::true_type {};
template <class T>
struct SharedOf : std::false_type {};
template <class T>
struct SharedOf<std::shared_ptr<T>> : std::true_type {
  using Element = T;
};

template <class I>
constexpr TypeKind IntegralKind() {
  if constexpr (std::is_same_v<I, bool>) {
    return TypeKind::Bool;
  } else if constexpr (std::is_same_v<I, char> || std::is_same_v<I, wchar_t> ||
                       std::is_same_v<I, char8_t> || std::is_same_v<I, char16_t> ||
                       std::is_same_v<I, char32_t>) {
    static_assert(kUnsupported<I>, "character types cannot be serialised; use an integer");
    return TypeKind::Int8;
  } else if constexpr (std::is_signed_v<I>) {
    if constexpr (sizeof(I) == 1) return TypeKind::Int8;
    else if constexpr (sizeof(I) == 2) return TypeKind::Int16;
    else if constexpr (sizeof(I) == 4) return TypeKind::Int32;
    else return TypeKind::Int64;
  } else {
    if constexpr (sizeof(I) == 1) return TypeKind::UInt8;
    else if constexpr (sizeof(I) == 2) return TypeKind::UInt16;
    else if constexpr (sizeof(I) == 4) return TypeKind::UInt32;
    else return TypeKind::UInt64;
  }
}

template <class C>
SequenceOps MakeSequenceOps() {
  using E = typename C::value_type;
  SequenceOps ops;
  ops.size = [](const void* sequence) { return static_cast<const C*>(sequence)->size(); };
  ops.at = [](const void* sequence, size_t index) -> void* {
    return &(*const_cast<C*>(static_cast<const C*>(sequence)))[index];
  };
  ops.resize = [](void* sequence, size_t count) {
    C& items = *static_cast<C*>(sequence);
    if constexpr (std::is_default_constructible_v<E>) {
      items.resize(count);
    } else {
      if (count < items.size()) items.erase(items.begin() + count, items.end());
      while (items.size() < count) items.push_back(Access::Make<E>());
    }
  };
  return ops;
}

template <class K>
K KeyFrom(const DictionaryKey& key) {
  if constexpr (std::is_same_v<K, std::string>) return std::string(key.text);
  else return static_cast<K>(key.integer);
}

template <class D>
DictionaryOps MakeDictionaryOps() {
  using K = typename D::key_type;
  using V = typename D::mapped_type;
  DictionaryOps ops;
  ops.size = [](const void* dictionary) { return static_cast<const D*>(dictionary)->size(); };
  ops.forEach = [](const void* dictionary, void* context,
                   void (*visit)(void*, const void*, const void*)) {
    for (const auto& [key, value] : *static_cast<const D*>(dictionary)) visit(context, &key, &value);
  };
  ops.clear = [](void* dictionary) { static_cast<D*>(dictionary)->Clear(); };
  ops.add = [](void* dictionary, const DictionaryKey& key) -> void* {
    D& entries = *static_cast<D*>(dictionary);
    K k = KeyFrom<K>(key);
    if (!entries.TryAdd(k, Access::Make<V>())) return nullptr;
    return entries.Find(k);
  };
  ops.version = [](const void* dictionary) { return static_cast<const D*>(dictionary)->Version(); };
  ops.bucketCount = [](const void* dictionary) {
    return static_cast<const D*>(dictionary)->BucketCount();
  };
  ops.restore = [](void* dictionary, int32_t version, int32_t buckets) {
    static_cast<D*>(dictionary)->RestoreCounters(version, buckets);
  };
  return ops;
}

template <class R>
SharedOps MakeSharedOps() {
  using Pointer = std::shared_ptr<R>;
  SharedOps ops;
  ops.get = [](const void* field) -> const void* { return static_cast<const Pointer*>(field)->get(); };
  ops.target = [](const void* field, const std::type_info** runtimeType) -> const void* {
    const Pointer& pointer = *static_cast<const Pointer*>(field);
    if (!pointer) return nullptr;
    if constexpr (std::is_polymorphic_v<R>) {
      *runtimeType = &typeid(*pointer);
      return dynamic_cast<const void*>(pointer.get());
    } else {
      *runtimeType = &typeid(R);
      return pointer.get();
    }
  };
  ops.assign = [](void* field, const Instance& instance) -> bool {
    Pointer& pointer = *static_cast<Pointer*>(field);
    if constexpr (!std::is_abstract_v<R>) {
      if (instance.record == &RecordOf<R>()) {
        pointer = std::static_pointer_cast<R>(instance.data);
        return true;
      }
    }
    if constexpr (std::is_base_of_v<Object, R>) {
      if (instance.object) {
        if (auto cast = std::dynamic_pointer_cast<R>(instance.object)) {
          pointer = std::move(cast);
          return true;
        }
      }
    }
    return false;
  };
  ops.reset = [](void* field) { static_cast<Pointer*>(field)->reset(); };
  ops.emplace = [](void* field) -> void* {
    if constexpr (std::is_abstract_v<R>) {
      return nullptr;
    } else {
      Pointer created = Access::Create<R>();
      void* address = created.get();
      *static_cast<Pointer*>(field) = std::move(created);
      return address;
    }
  };
  return ops;
}

template <class T>
TypeDesc MakeType() {
  static_assert(!std::is_const_v<T> && !std::is_reference_v<T>, "fields must be plain members");
  TypeDesc desc;
  desc.cppType = &typeid(T);
  desc.size = sizeof(T);
  if constexpr (std::is_integral_v<T>) {
    desc.kind = IntegralKind<T>();
  } else if constexpr (std::is_same_v<T, float>) {
    desc.kind = TypeKind::Float;
  } else if constexpr (std::is_same_v<T, double>) {
    desc.kind = TypeKind::Double;
  } else if constexpr (std::is_same_v<T, std::string>) {
    desc.kind = TypeKind::String;
  } else if constexpr (std::is_same_v<T, std::optional<std::string>>) {
    desc.kind = TypeKind::String;
    desc.nullable = true;
  } else if constexpr (std::is_same_v<T, engine::DateTime>) {
    desc.kind = TypeKind::DateTime;
  } else if constexpr (std::is_same_v<T, engine::TimeSpan>) {
    desc.kind = TypeKind::TimeSpan;
  } else if constexpr (std::is_same_v<T, bignum::BigInteger>) {
    desc.kind = TypeKind::BigInteger;
  } else if constexpr (std::is_same_v<T, ObjectRef>) {
    desc.kind = TypeKind::Object;
  } else if constexpr (std::is_same_v<T, JsonValue>) {
    desc.kind = TypeKind::Json;
  } else if constexpr (std::is_enum_v<T>) {
    desc.kind = TypeKind::Enum;
    desc.underlying = IntegralKind<std::underlying_type_t<T>>();
    if constexpr (NamedEnum<T>) desc.enumName = NetClassName(T{});
  } else if constexpr (VectorOf<T>::value) {
    using E = typename VectorOf<T>::Element;
    static_assert(!std::is_same_v<E, bool>, "std::vector<bool> has no element addresses; use serial::Array<bool>");
    desc.kind = TypeKind::List;
    desc.element = &TypeOf<E>();
    desc.sequence = MakeSequenceOps<T>();
  } else if constexpr (ArrayOf<T>::value) {
    using E = typename ArrayOf<T>::Element;
    static_assert(!std::is_same_v<E, bool>, "serial::Array<bool> has no element addresses; use uint8_t");
    desc.kind = TypeKind::Array;
    desc.element = &TypeOf<E>();
    desc.sequence = MakeSequenceOps<T>();
  } else if constexpr (DictionaryOf<T>::value) {
    using K = typename T::key_type;
    static_assert(std::is_same_v<K, std::string> || std::is_enum_v<K> ||
                      (std::is_integral_v<K> && !std::is_same_v<K, bool>),
                  "dictionary keys are integers, enums or strings");
    desc.kind = TypeKind::Dictionary;
    desc.key = &TypeOf<K>();
    desc.value = &TypeOf<typename T::mapped_type>();
    desc.dictionary = MakeDictionaryOps<T>();
  } else if constexpr (SharedOf<T>::value) {
    using R = typename SharedOf<T>::Element;
    static_assert(Record<R>, "std::shared_ptr fields point to records");
    desc.kind = TypeKind::Record;
    desc.shared = true;
    desc.record = &RecordOf<R>;
    desc.pointer = MakeSharedOps<R>();
  } else if constexpr (Record<T>) {
    desc.kind = TypeKind::Record;
    desc.record = &RecordOf<T>;
  } else {
    static_assert(kUnsupported<T>, "this type cannot be serialised");
  }
  return desc;
}

// Collects the fields of a record from its prototype.
class FieldCollector {
 public:
  FieldCollector(const void* base, size_t size, std::vector<FieldDesc>& fields)
      : base_(static_cast<const char*>(base)), size_(size), fields_(fields) {}

  template <class F>
  void operator()(std::string_view name, F& field, uint32_t flags = NoFlags) {
    Add(name, &TypeOf<std::remove_cv_t<F>>(), reinterpret_cast<const char*>(&field), sizeof(F), flags);
  }

 private:
  void Add(std::string_view name, const TypeDesc* type, const char* address, size_t size, uint32_t flags) {
    std::ptrdiff_t offset = address - base_;
    if (offset < 0 || static_cast<size_t>(offset) + size > size_)
      throw std::logic_error("serial: field \"" + std::string(name) + "\" is not a member of its record");
    for (const FieldDesc& field : fields_)
      if (field.name == name)
        throw std::logic_error("serial: field \"" + std::string(name) + "\" is listed twice");
    fields_.push_back(FieldDesc{std::string(name), type, offset, flags});
  }

  const char* base_;
  size_t size_;
  std::vector<FieldDesc>& fields_;
};

template <class T>
Instance CreateInstance() {
  std::shared_ptr<T> created = Access::Create<T>();
  Instance instance;
  instance.record = &RecordOf<T>();
  if constexpr (std::is_base_of_v<Object, T>) instance.object = created;
  instance.data = std::move(created);
  return instance;
}

template <class T>
RecordDesc MakeRecord() {
  RecordDesc desc;
  if constexpr (requires { T::NetClassName; }) desc.netName = T::NetClassName;
  if constexpr (requires { T::NetLibrary; }) desc.library = T::NetLibrary;
  if constexpr (requires { T::NetValueType; }) desc.valueType = T::NetValueType;
  desc.cppType = &typeid(T);
  desc.size = sizeof(T);
  if constexpr (std::is_base_of_v<Object, T>)
    desc.asObject = [](void* data) -> Object* { return static_cast<T*>(data); };
  if constexpr (!std::is_abstract_v<T>) {
    desc.create = &CreateInstance<T>;
    std::shared_ptr<T> prototype = Access::Create<T>();
    FieldCollector collector(prototype.get(), sizeof(T), desc.fields);
    Access::VisitFields(*prototype, collector);
  }
  return desc;
}

}  // namespace detail

// The description of any serialisable type.
template <class T>
const TypeDesc& TypeOf() {
  static const TypeDesc desc = detail::MakeType<T>();
  return desc;
}

// The description of a record class.
template <class T>
const RecordDesc& RecordOf() {
  static_assert(Record<T>, "not a record: it has no Fields list");
  static const RecordDesc desc = detail::MakeRecord<T>();
  return desc;
}

}  // namespace serial
