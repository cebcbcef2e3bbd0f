#pragma once
// The walk of the record descriptions shared by the two JSON tools. The
// dialect says which types a tool represents and how it treats nulls and
// runtime classes (see JsonUtility.h and ReflectiveJson.h).
#include <string>
#include <typeinfo>

#include "platform/serial/core/TypeDesc.h"
#include "platform/serial/json/JsonText.h"
#include "platform/serial/json/JsonValue.h"
#include "platform/serial/json/ReadReport.h"

namespace serial {

class JsonCodec {
 public:
  enum class Dialect { Engine, Reflective };

  // Fills the record's public fields from the members of `object` (a JSON
  // object; SerializationException for any other JSON value); what it could
  // not take goes into `report` when one is given.
  static void ReadRecord(const JsonValue& object, void* record, const RecordDesc& desc, Dialect dialect,
                         ReadReport* report = nullptr);
  static void WriteRecord(JsonText& out, const void* record, const RecordDesc& desc, Dialect dialect);
  // The registered description of a runtime class; SerializationException
  // when the class is not registered.
  static const RecordDesc& RuntimeRecord(const std::type_info& type);
};

}  // namespace serial
