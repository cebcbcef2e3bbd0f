/*
 * Routes the record reads and writes behind the public templates to JsonCodec, each in its
 * Reflective dialect.
 */
#include "platform/serial/json/ReflectiveJson.h"

#include "platform/serial/json/JsonCodec.h"

namespace serial {

void ReflectiveJson::ReadRecord(const JsonValue& object, void* record, const RecordDesc& desc, ReadReport* report) {
  JsonCodec::ReadRecord(object, record, desc, JsonCodec::Dialect::Reflective, report);
}

std::string ReflectiveJson::WriteRecord(const void* record, const RecordDesc& desc) {
  JsonText out(false);
  JsonCodec::WriteRecord(out, record, desc, JsonCodec::Dialect::Reflective);
  return out.Take();
}

// The descriptor comes from the runtime type, so the pointer must address the complete object, not
// a base.
std::string ReflectiveJson::WriteRuntime(const void* record, const std::type_info& type) {
  return WriteRecord(record, JsonCodec::RuntimeRecord(type));
}

}  // namespace serial
