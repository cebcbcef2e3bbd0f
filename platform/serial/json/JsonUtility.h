#pragma once
// The engine's JSON utility for plain records (configs, request bodies, HTTP
// replies, storage values), with the engine's rules:
// - the keys are the public fields' names (serial::NonPublic fields are not
//   seen), written in field order; compact ("no blanks") or pretty (four
//   blanks of indentation);
// - reading: a missing key keeps the field's value (its default for
//   FromJson), unknown keys are ignored, a value of the wrong JSON type
//   leaves the field as it was; enums are integers; nested records, lists
//   and arrays are JSON objects and arrays;
// - it cannot represent dictionaries, `object` fields, big integers, dates,
//   time spans and untyped JSON: such fields are skipped both ways;
// - a null class field is written as an object of the declared class with
//   its defaults, and the declared class is what a class field is read and
//   written as; the record handed to ToJson is written as its runtime class
//   (which then must be registered, Registry.h);
// - malformed text, or a text that is not an object, raises
//   SerializationException ("JSON parse error: ..."); callers log it.
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "platform/serial/core/Describe.h"
#include "platform/serial/core/TypeDesc.h"

namespace serial {

class JsonUtility {
 public:
  template <class T>
  static T FromJson(std::string_view json) {
    T record = Access::Make<T>();
    ReadRecord(json, &record, RecordOf<T>());
    return record;
  }

  template <class T>
  static void FromJsonOverwrite(std::string_view json, T& record) {
    ReadRecord(json, &record, RecordOf<T>());
  }

  template <class T>
  static std::string ToJson(const T& record, bool prettyPrint = false) {
    if constexpr (std::is_polymorphic_v<T>) {
      if (typeid(record) != typeid(T)) return WriteRuntime(dynamic_cast<const void*>(&record), typeid(record), prettyPrint);
    }
    return WriteRecord(&record, RecordOf<T>(), prettyPrint);
  }

  static void ReadRecord(std::string_view json, void* record, const RecordDesc& desc);
  static std::string WriteRecord(const void* record, const RecordDesc& desc, bool prettyPrint);

 private:
  static std::string WriteRuntime(const void* record, const std::type_info& type, bool prettyPrint);
};

}  // namespace serial
