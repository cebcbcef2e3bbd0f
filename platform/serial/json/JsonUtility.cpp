/*
 * Connects JSON text and records through JsonCodec in the Engine dialect, with a JsonValue in
 * between when reading and a JsonText when writing.
 */
#include "platform/serial/json/JsonUtility.h"

#include "platform/serial/json/JsonCodec.h"

namespace serial {

void JsonUtility::ReadRecord(std::string_view json, void* record, const RecordDesc& desc) {
  // The whole text is parsed first, so malformed JSON throws before the record is touched.
  JsonCodec::ReadRecord(JsonValue::Parse(json), record, desc, JsonCodec::Dialect::Engine);
}

std::string JsonUtility::WriteRecord(const void* record, const RecordDesc& desc, bool prettyPrint) {
  JsonText out(prettyPrint);
  JsonCodec::WriteRecord(out, record, desc, JsonCodec::Dialect::Engine);
  return out.Take();
}

std::string JsonUtility::WriteRuntime(const void* record, const std::type_info& type, bool prettyPrint) {
  return WriteRecord(record, JsonCodec::RuntimeRecord(type), prettyPrint);
}

}  // namespace serial
