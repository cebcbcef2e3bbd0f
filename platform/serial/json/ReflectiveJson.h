#pragma once
// The game-server client library's reflective JSON reader and writer: socket
// command replies and their envelope, locally made failures, storage objects
// in the log, match messages. Like the engine utility it maps JSON members
// onto public fields of the same name, skips members that match no field and
// leaves fields without a member as they are; unlike it:
// - it fills dictionaries (JSON objects; integer and enum keys as decimal
//   text), `object` fields (null, booleans, numbers, strings) and untyped
//   JSON fields (serial::JsonValue, member order kept), besides records,
//   lists and arrays;
// - a JSON null empties a class field (std::shared_ptr), and a class field
//   is read into a new object of its declared class;
// - it writes one compact object per record, public fields in declaration
//   order, null class fields as null, and every object (the root, class
//   fields, `object` values) as its runtime class;
// - big integers, dates and time spans are skipped both ways; enums are
//   numbers.
// Malformed text raises SerializationException. A value it cannot take (of
// the wrong type, out of range, null for a plain value) leaves the field as
// it was; a caller that must not half-trust the text asks for the report of
// such fields (ReadReport.h).
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "platform/serial/core/Describe.h"
#include "platform/serial/core/TypeDesc.h"
#include "platform/serial/json/JsonValue.h"
#include "platform/serial/json/ReadReport.h"

namespace serial {

class ReflectiveJson {
 public:
  template <class T>
  static T FromJson(std::string_view json, ReadReport* report = nullptr) {
    T record = Access::Make<T>();
    ReadRecord(JsonValue::Parse(json), &record, RecordOf<T>(), report);
    return record;
  }

  // Reads an already parsed value (an object) into a new record.
  template <class T>
  static T FromValue(const JsonValue& object, ReadReport* report = nullptr) {
    T record = Access::Make<T>();
    ReadRecord(object, &record, RecordOf<T>(), report);
    return record;
  }

  template <class T>
  static std::string ToJson(const T& record) {
    if constexpr (std::is_polymorphic_v<T>) {
      if (typeid(record) != typeid(T)) return WriteRuntime(dynamic_cast<const void*>(&record), typeid(record));
    }
    return WriteRecord(&record, RecordOf<T>());
  }

  // The untyped reading of a reply, member order kept.
  static JsonValue Parse(std::string_view json) { return JsonValue::Parse(json); }
  static std::string ToJson(const JsonValue& value) { return value.Dump(); }

  static void ReadRecord(const JsonValue& object, void* record, const RecordDesc& desc, ReadReport* report = nullptr);
  static std::string WriteRecord(const void* record, const RecordDesc& desc);

 private:
  static std::string WriteRuntime(const void* record, const std::type_info& type);
};

}  // namespace serial
