#pragma once
// The runtime description of the serialisable types: what kind of value a
// field holds, how to reach the elements of its container, and, for records,
// the list of fields with their names and places. Describe.h builds these
// once per C++ type from the records' `Fields` lists; the codecs (JSON
// utilities, MS-NRBF) are ordinary code over them.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace serial {

class Object;
struct RecordDesc;

enum class TypeKind : uint8_t {
  Bool,
  Int8,
  UInt8,
  Int16,
  UInt16,
  Int32,
  UInt32,
  Int64,
  UInt64,
  Float,
  Double,
  String,      // std::string, or std::optional<std::string> (`nullable`)
  DateTime,    // engine::DateTime
  TimeSpan,    // engine::TimeSpan
  BigInteger,  // bignum::BigInteger
  Enum,        // a C++ enum, written as its .NET enum
  List,        // std::vector<T>: List`1
  Array,       // serial::Array<T>: T[]
  Dictionary,  // serial::Dictionary<K, V>: Dictionary`2
  Record,      // a record held inline, or through std::shared_ptr (`shared`)
  Object,      // serial::ObjectRef: a field typed `object`
  Json,        // serial::JsonValue: untyped JSON (reflective JSON only)
};

// Flags given as the optional third argument of a `Fields` entry.
enum FieldFlags : uint32_t {
  NoFlags = 0,
  // A private field: saved in the binary graph, invisible to both JSON tools.
  NonPublic = 1u << 0,
  // A dictionary of `object` values: a pair whose value is an object of a
  // class the registry does not know is left out (with a warning) instead of
  // failing the whole read.
  DropUnknownClasses = 1u << 1,
};

// A record object made by the reader, handed to the field that receives it.
struct Instance {
  std::shared_ptr<void> data;  // the object, at its most-derived address
  const RecordDesc* record = nullptr;
  std::shared_ptr<Object> object;  // the same object as an Object, when it is one
};

// std::vector<T> and serial::Array<T>.
struct SequenceOps {
  size_t (*size)(const void* sequence) = nullptr;
  void* (*at)(const void* sequence, size_t index) = nullptr;
  void (*resize)(void* sequence, size_t count) = nullptr;
};

// A dictionary key in the form the codecs carry it: integers and enums in
// `integer`, strings in `text`.
struct DictionaryKey {
  int64_t integer = 0;
  std::string_view text;
};

// serial::Dictionary<K, V>.
struct DictionaryOps {
  size_t (*size)(const void* dictionary) = nullptr;
  // Calls visit(context, key, value) for every entry, in enumeration order.
  void (*forEach)(const void* dictionary, void* context,
                  void (*visit)(void* context, const void* key, const void* value)) = nullptr;
  void (*clear)(void* dictionary) = nullptr;
  // Adds `key` with a default value and returns the value; null when the key is present.
  void* (*add)(void* dictionary, const DictionaryKey& key) = nullptr;
  int32_t (*version)(const void* dictionary) = nullptr;
  int32_t (*bucketCount)(const void* dictionary) = nullptr;
  void (*restore)(void* dictionary, int32_t version, int32_t bucketCount) = nullptr;
};

// std::shared_ptr<T> of a record class T.
struct SharedOps {
  // The pointee as the declared class (its T subobject); null when empty.
  const void* (*get)(const void* field) = nullptr;
  // The pointee at its most-derived address, and its runtime class; null when empty.
  const void* (*target)(const void* field, const std::type_info** runtimeType) = nullptr;
  // Stores the instance when it is a T; false (field unchanged) otherwise.
  bool (*assign)(void* field, const Instance& instance) = nullptr;
  void (*reset)(void* field) = nullptr;
  // Points the field at a new object of the declared class and returns that
  // object; null when the class is abstract.
  void* (*emplace)(void* field) = nullptr;
};

struct TypeDesc {
  TypeKind kind = TypeKind::Bool;
  const std::type_info* cppType = nullptr;
  size_t size = 0;  // sizeof the C++ type
  // Enum: the integral kind below it and the .NET full name (empty when the
  // enum has none: such an enum can be used in JSON only).
  TypeKind underlying = TypeKind::Int32;
  std::string_view enumName;
  // List and Array: the element; Dictionary: the key and the value.
  const TypeDesc* element = nullptr;
  const TypeDesc* key = nullptr;
  const TypeDesc* value = nullptr;
  // Record: the description of the (declared) record class, built on first
  // use so that records may refer to themselves.
  const RecordDesc& (*record)() = nullptr;
  bool shared = false;  // held through std::shared_ptr (nullable, shared identity)
  bool nullable = false;  // String: a std::optional<std::string>, which may be null
  SequenceOps sequence;
  DictionaryOps dictionary;
  SharedOps pointer;
};

struct FieldDesc {
  std::string name;
  const TypeDesc* type = nullptr;
  std::ptrdiff_t offset = 0;
  uint32_t flags = NoFlags;

  void* In(void* record) const { return static_cast<char*>(record) + offset; }
  const void* In(const void* record) const { return static_cast<const char*>(record) + offset; }
  bool IsPublic() const { return (flags & NonPublic) == 0; }
};

struct RecordDesc {
  std::string_view netName;  // "Managers.SaveSystem.SaveContainer", nested classes with '+'
  std::string_view library;  // empty: the game's own library
  bool valueType = false;    // a C# struct: written inline
  const std::type_info* cppType = nullptr;
  size_t size = 0;  // sizeof the C++ class
  std::vector<FieldDesc> fields;  // in declaration (wire) order
  Instance (*create)() = nullptr;  // a new object in its reading state; null when abstract
  Object* (*asObject)(void* data) = nullptr;  // null when the record is no Object

  const FieldDesc* Find(std::string_view name) const {
    for (const FieldDesc& field : fields)
      if (field.name == name) return &field;
    return nullptr;
  }
};

}  // namespace serial
