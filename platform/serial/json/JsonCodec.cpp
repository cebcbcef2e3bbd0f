/*
 * Reads JSON into records and writes records as JSON by walking their type descriptions, in an
 * engine and a reflective dialect. ReadRecord and WriteRecord enter at the field list; from there
 * the field functions and the value functions call each other down the tree. Reading is lenient: a
 * value that does not fit is noted in the optional report and the rest is still read. Writing
 * throws on nesting that is too deep or on an unregistered class in an object field. Both
 * directions use the same filter to decide which fields exist in a dialect.
 */
#include "platform/serial/json/JsonCodec.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "platform/serial/core/ObjectRef.h"
#include "platform/serial/core/Registry.h"
#include "platform/serial/core/Scalars.h"
#include "platform/serial/core/SerializationException.h"

namespace serial {
namespace {

using Dialect = JsonCodec::Dialect;
namespace sc = scalars;

// Deepest record nesting written; deeper means a reference cycle. The engine
// dialect expands null class fields only down to Unity-like depth 10.
constexpr int kMaxDepth = 64;
constexpr int kEngineDefaultDepth = 10;

// A container is only as representable as its elements, so a list of DateTime is left out in both
// dialects. Records count as representable without a look inside; their own fields are tested when
// they are visited. Not descending also keeps self-referring records from recursing here.
bool Representable(const TypeDesc& type, Dialect dialect) {
  switch (type.kind) {
    case TypeKind::BigInteger:
    case TypeKind::DateTime:
    case TypeKind::TimeSpan:
      return false;
    case TypeKind::Dictionary:
      return dialect == Dialect::Reflective && Representable(*type.value, dialect);
    case TypeKind::Object:
    case TypeKind::Json:
      return dialect == Dialect::Reflective;
    case TypeKind::List:
    case TypeKind::Array:
      return Representable(*type.element, dialect);
    default:
      return true;
  }
}

// ---- reading ---------------------------------------------------------------

// Where a value sits in the record being read, for the report; the path text
// is made only when something is reported.
struct Where {
  // Null marks the root, which adds nothing to the path. The links point to callers' stack frames,
  // so a Where must not be kept after the read of its value returns.
  const Where* parent = nullptr;
  std::string_view name;  // a member name or dictionary key
  size_t index = 0;
  bool isIndex = false;
};

struct Reading {
  Dialect dialect;
  ReadReport* report;  // may be null

  // `key`: a dictionary key that is not of the key type.
  void Report(const Where& where, const char* problem, const std::string* key = nullptr) const {
    if (!report) return;
    std::vector<const Where*> chain;
    // The links lead from the value up to the root, so they are collected first and then walked
    // backwards. Item 2 of the field rooms, member name, gives "rooms[2].name"; a bad key x in the
    // dictionary levels gives "levels{x}".
    for (const Where* w = &where; w && w->parent; w = w->parent) chain.push_back(w);
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
      const Where& step = **it;
      if (step.isIndex) {
        path += "[" + std::to_string(step.index) + "]";
      } else {
        if (!path.empty()) path += ".";
        path += step.name;
      }
    }
    if (key) path += "{" + *key + "}";
    report->fields.push_back({std::move(path), problem});
  }
};

void ReadValue(const JsonValue& json, void* data, const TypeDesc& type, const Reading& reading, const Where& where);
void ReadFields(const JsonValue& object, void* record, const RecordDesc& desc, const Reading& reading,
                const Where& where);

// A JSON number as an integer of the kind; the problem when it is none, out
// of range or a fraction (a fraction is still stored, truncated toward zero).
const char* StoreIntegral(const JsonValue& json, void* data, TypeKind kind) {
  switch (json.type()) {
    case JsonValue::Type::Integer: {
      int64_t value = json.AsInt64();
      // On a range failure nothing is stored: 300 for a UInt8 field leaves the field as it was.
      if (!sc::FitsSigned(kind, value)) return "out of range";
      sc::StoreInteger(data, kind, value);
      return nullptr;
    }
    case JsonValue::Type::Unsigned: {
      uint64_t value = json.AsUInt64();
      if (!sc::FitsUnsigned(kind, value)) return "out of range";
      // Only a UInt64 can still hold more than the int64_t maximum here, and the cast keeps its
      // bits for StoreInteger.
      sc::StoreInteger(data, kind, static_cast<int64_t>(value));
      return nullptr;
    }
    case JsonValue::Type::Double: {
      const double exact = json.AsDouble();
      // Truncation comes before the range check, so 255.9 is stored in a UInt8 as 255 and reported
      // as a fraction, while 256.0 is out of range.
      double value = std::trunc(exact);
      if (!std::isfinite(value)) return "out of range";
      // Values from 2^63 up to just below 2^64 fit UInt64 alone. Converting such a double straight
      // to int64_t would be undefined, so it goes through uint64_t.
      if (kind == TypeKind::UInt64 && value >= 9223372036854775808.0 && value < 18446744073709551616.0) {
        sc::StoreInteger(data, kind, static_cast<int64_t>(static_cast<uint64_t>(value)));
        return value == exact ? nullptr : "not a whole number";
      }
      // The upper bound is exclusive because 2^63 is an exact double but one more than int64_t can
      // hold, while -2^63 itself fits. This must precede the cast, which is undefined outside the
      // range.
      if (value < -9223372036854775808.0 || value >= 9223372036854775808.0) return "out of range";
      int64_t whole = static_cast<int64_t>(value);
      if (!sc::FitsSigned(kind, whole)) return "out of range";
      sc::StoreInteger(data, kind, whole);
      return value == exact ? nullptr : "not a whole number";
    }
    case JsonValue::Type::Null:
      return "null";
    default:
      return "wrong type";
  }
}

bool KeyFromText(const std::string& text, const TypeDesc& keyType, DictionaryKey& key) {
  if (keyType.kind == TypeKind::String) {
    // The key only views the text, so the text must outlive it; ReadValue passes a member name of
    // the JSON being read.
    key.text = text;
    return true;
  }
  TypeKind kind = sc::IntegralOf(keyType);
  const char* begin = text.data();
  const char* end = begin + text.size();
  if (kind == TypeKind::UInt64) {
    uint64_t value = 0;
    auto result = std::from_chars(begin, end, value);
    // The whole text has to be a number: an empty key, "12a" or "+5" is refused.
    if (result.ec != std::errc() || result.ptr != end) return false;
    key.integer = static_cast<int64_t>(value);
    return true;
  }
  int64_t value = 0;
  auto result = std::from_chars(begin, end, value);
  // The number is parsed at full width and then tested against the key kind, so "300" is a bad key
  // for UInt8.
  if (result.ec != std::errc() || result.ptr != end || !sc::FitsSigned(kind, value)) return false;
  key.integer = value;
  return true;
}

// False for arrays and objects, which become null.
bool ReadObjectRef(const JsonValue& json, ObjectRef& value) {
  switch (json.type()) {
    case JsonValue::Type::Bool: value = json.AsBool(); return true;
    case JsonValue::Type::Integer: {
      int64_t number = json.AsInt64();
      // An ObjectRef has no 64-bit integer, so 3000000000 becomes a double, and values beyond 2^53
      // may lose their last digits.
      if (number >= INT32_MIN && number <= INT32_MAX) value = static_cast<int32_t>(number);
      else value = static_cast<double>(number);
      return true;
    }
    case JsonValue::Type::Unsigned:
    case JsonValue::Type::Double: value = json.AsDouble(); return true;
    // Text that looks like a date stays a string, as nothing in the JSON marks it as a date.
    case JsonValue::Type::String: value = json.AsString(); return true;
    case JsonValue::Type::Null: value = nullptr; return true;
    default: value = nullptr; return false;  // no class to make an object or array of
  }
}

// The problem of a value of another type where a plain value is needed.
const char* ValueProblem(const JsonValue& json) { return json.IsNull() ? "null" : "wrong type"; }

// Dispatches on the declared type. Numbers and bools that do not match are reported and leave the
// field untouched, and so does a null for them. For strings, lists and dictionaries null is a
// legal value that empties the field without a report.
void ReadValue(const JsonValue& json, void* data, const TypeDesc& type, const Reading& reading, const Where& where) {
  switch (type.kind) {
    case TypeKind::Bool:
      if (json.IsBool()) sc::Store<bool>(data, json.AsBool());
      else reading.Report(where, ValueProblem(json));
      break;
    case TypeKind::Int8: case TypeKind::UInt8: case TypeKind::Int16: case TypeKind::UInt16:
    case TypeKind::Int32: case TypeKind::UInt32: case TypeKind::Int64: case TypeKind::UInt64:
      if (const char* problem = StoreIntegral(json, data, type.kind)) reading.Report(where, problem);
      break;
    case TypeKind::Enum:
      if (const char* problem = StoreIntegral(json, data, type.underlying)) reading.Report(where, problem);
      break;
    case TypeKind::Float:
      if (!json.IsNumber()) {
        reading.Report(where, ValueProblem(json));
      } else if (const double value = json.AsDouble(); std::isfinite(value) && std::fabs(value) > FLT_MAX) {
        reading.Report(where, "out of range");  // left as it was: no float holds it
      } else {
        // NaN and infinities arrive here as well, since the range test above concerns finite
        // values only.
        sc::Store<float>(data, static_cast<float>(value));
      }
      break;
    case TypeKind::Double:
      if (json.IsNumber()) sc::Store<double>(data, json.AsDouble());
      else reading.Report(where, ValueProblem(json));
      break;
    case TypeKind::String:
      if (json.IsString()) sc::SetString(data, type, json.AsString());
      else if (json.IsNull()) sc::SetNullString(data, type);
      else reading.Report(where, "wrong type");
      break;
    case TypeKind::List:
    case TypeKind::Array:
      if (json.IsArray()) {
        // Emptying first drops the old elements; otherwise a record kept from the old list would
        // show its former values for members that the JSON leaves out.
        type.sequence.resize(data, 0);
        type.sequence.resize(data, json.size());
        for (size_t i = 0; i < json.size(); ++i) {
          const Where item{&where, {}, i, true};
          // An element that cannot be read keeps its place with its initial value, so later
          // elements do not shift.
          ReadValue(json.items()[i], type.sequence.at(data, i), *type.element, reading, item);
        }
      } else if (json.IsNull()) {
        type.sequence.resize(data, 0);
      } else {
        reading.Report(where, "wrong type");
      }
      break;
    case TypeKind::Dictionary:
      if (json.IsObject()) {
        type.dictionary.clear(data);
        for (const auto& [name, member] : json.members()) {
          DictionaryKey key;
          if (!KeyFromText(name, *type.key, key)) {
            // The pair is skipped and reading goes on with the next one.
            reading.Report(where, "bad key", &name);
            continue;
          }
          // The value is null when the key is already present, so the first pair wins. With
          // integer keys "1" and "01" are the same key, and the second is passed over without a
          // report.
          void* value = type.dictionary.add(data, key);
          const Where entry{&where, name, 0, false};
          if (value) ReadValue(member, value, *type.value, reading, entry);
        }
      } else if (json.IsNull()) {
        type.dictionary.clear(data);
      } else {
        reading.Report(where, "wrong type");
      }
      break;
    case TypeKind::Record:
      if (!type.shared) {
        // An inline record is filled in place, so members missing from the JSON keep their current
        // values.
        if (json.IsObject()) ReadFields(json, data, type.record(), reading, where);
        else reading.Report(where, ValueProblem(json));
      } else if (json.IsObject()) {
        // The engine dialect writes into the object the field already holds, so missing members
        // keep their values and other holders of that object see the change. The reflective
        // dialect always starts from a new object.
        void* target = reading.dialect == Dialect::Engine ? const_cast<void*>(type.pointer.get(data)) : nullptr;
        if (!target) target = type.pointer.emplace(data);
        // There is no target when the field is empty and its declared class is abstract; the JSON
        // object is then skipped.
        if (target) ReadFields(json, target, type.record(), reading, where);
      } else if (json.IsNull()) {
        // In the engine dialect a null leaves the field, and any object in it, as it is.
        if (reading.dialect == Dialect::Reflective) type.pointer.reset(data);
      } else {
        reading.Report(where, "wrong type");
      }
      break;
    case TypeKind::Object:
      // Unlike the other kinds, a mismatch here still changes the field: it is set to null.
      if (!ReadObjectRef(json, *static_cast<ObjectRef*>(data))) reading.Report(where, "wrong type");
      break;
    case TypeKind::Json:
      *static_cast<JsonValue*>(data) = json;
      break;
    // ReadFields filters these kinds out with Representable, also inside containers.
    case TypeKind::BigInteger:
    case TypeKind::DateTime:
    case TypeKind::TimeSpan:
      break;
  }
}

void ReadFields(const JsonValue& object, void* record, const RecordDesc& desc, const Reading& reading,
                const Where& where) {
  // The loop follows the description, not the JSON, so unknown members are ignored and fields
  // without a member are not touched.
  for (const FieldDesc& field : desc.fields) {
    if (!field.IsPublic() || !Representable(*field.type, reading.dialect)) continue;
    if (const JsonValue* member = object.Find(field.name)) {
      const Where at{&where, field.name, 0, false};
      ReadValue(*member, field.In(record), *field.type, reading, at);
    }
  }
}

// ---- writing ---------------------------------------------------------------

void WriteValue(JsonText& out, const void* data, const TypeDesc& type, Dialect dialect, int depth);

void WriteFields(JsonText& out, const void* record, const RecordDesc& desc, Dialect dialect, int depth) {
  // The root has depth 0, so the record at depth 65 is refused. By then the enclosing records are
  // partly written, and the text in out is not usable after the exception.
  if (depth > kMaxDepth) throw SerializationException("JSON nesting too deep: a reference cycle in " + std::string(desc.netName));
  out.BeginObject();
  for (const FieldDesc& field : desc.fields) {
    // Tested before the key is written, so that no key is left without a value.
    if (!field.IsPublic() || !Representable(*field.type, dialect)) continue;
    out.Key(field.name);
    WriteValue(out, field.In(record), *field.type, dialect, depth);
  }
  out.EndObject();
}

// The runtime class of an object, for the reflective dialect.
const RecordDesc* RecordOfObject(const std::type_info& type, const TypeDesc* declared) {
  // The declared class is tried first, so an object of exactly that class needs no registration.
  // The result is null for an unregistered subclass.
  if (declared && *declared->record().cppType == type) return &declared->record();
  return Registry::RecordOfType(type);
}

void WriteKey(JsonText& out, const void* key, const TypeDesc& keyType) {
  if (keyType.kind == TypeKind::String) {
    out.Key(*static_cast<const std::string*>(key));
    return;
  }
  TypeKind kind = sc::IntegralOf(keyType);
  // The longest number, -9223372036854775808, takes 20 characters, so the conversion cannot run
  // out of room.
  char buffer[24];
  std::to_chars_result result = kind == TypeKind::UInt64
                                    ? std::to_chars(buffer, buffer + sizeof buffer, sc::LoadUnsigned(key, kind))
                                    : std::to_chars(buffer, buffer + sizeof buffer, sc::LoadSigned(key, kind));
  out.Key(std::string_view(buffer, static_cast<size_t>(result.ptr - buffer)));
}

void WriteObjectRef(JsonText& out, const ObjectRef& value, Dialect dialect, int depth) {
  switch (value.kind()) {
    case ObjectRef::Kind::Null: out.Null(); break;
    case ObjectRef::Kind::Bool: out.Bool(value.Get<bool>()); break;
    case ObjectRef::Kind::Int32: out.Int(value.Get<int32_t>()); break;
    case ObjectRef::Kind::Float: out.Float(value.Get<float>()); break;
    case ObjectRef::Kind::Double: out.Double(value.Get<double>()); break;
    case ObjectRef::Kind::String: out.String(value.Get<std::string>()); break;
    case ObjectRef::Kind::DateTime: out.Null(); break;  // not representable
    case ObjectRef::Kind::Object: {
      const Object* object = value.object().get();
      // Object has a virtual destructor, so typeid of the dereferenced pointer names the runtime
      // class, not Object.
      const RegisteredClass* entry = Registry::FindByType(typeid(*object));
      if (!entry) throw SerializationException("the class " + std::string(typeid(*object).name()) + " is not registered");
      if (entry->record) {
        // The cast to void gives the most-derived address, from which the field offsets of the
        // runtime class are counted; the Object base may lie elsewhere in it.
        WriteFields(out, dynamic_cast<const void*>(object), *entry->record, dialect, depth + 1);
      } else {
        // The entry's function takes the box by non-const pointer and returns the address of the
        // container in it, which is only read here.
        WriteValue(out, entry->boxedValue(const_cast<Object*>(object)), *entry->boxed, dialect, depth + 1);
      }
      break;
    }
  }
}

// Carries the arguments of WriteValue through the untyped context of forEach, whose callback is a
// plain function pointer and cannot capture them.
struct KeyedWrite {
  JsonText* out;
  const TypeDesc* type;
  Dialect dialect;
  int depth;
};

void WriteValue(JsonText& out, const void* data, const TypeDesc& type, Dialect dialect, int depth) {
  switch (type.kind) {
    case TypeKind::Bool: out.Bool(sc::Load<bool>(data)); break;
    case TypeKind::Int8: case TypeKind::Int16: case TypeKind::Int32: case TypeKind::Int64:
    case TypeKind::UInt8: case TypeKind::UInt16: case TypeKind::UInt32:
      out.Int(sc::LoadSigned(data, type.kind));
      break;
    case TypeKind::UInt64: out.UInt(sc::LoadUnsigned(data, type.kind)); break;
    case TypeKind::Enum:
      if (type.underlying == TypeKind::UInt64) out.UInt(sc::LoadUnsigned(data, type.underlying));
      else out.Int(sc::LoadSigned(data, type.underlying));
      break;
    case TypeKind::Float: out.Float(sc::Load<float>(data)); break;
    case TypeKind::Double: out.Double(sc::Load<double>(data)); break;
    case TypeKind::String:
      if (const std::string* text = sc::StringAt(data, type)) out.String(*text);
      else if (dialect == Dialect::Engine) out.String("");  // the engine writes a null string as empty
      else out.Null();
      break;
    case TypeKind::List:
    case TypeKind::Array: {
      out.BeginArray();
      size_t count = type.sequence.size(data);
      // The depth stays the same, because containers do not count as record nesting; a record
      // element adds its own level.
      for (size_t i = 0; i < count; ++i) WriteValue(out, type.sequence.at(data, i), *type.element, dialect, depth);
      out.EndArray();
      break;
    }
    case TypeKind::Dictionary: {
      out.BeginObject();
      KeyedWrite context{&out, &type, dialect, depth};
      type.dictionary.forEach(data, &context, [](void* raw, const void* key, const void* value) {
        auto& c = *static_cast<KeyedWrite*>(raw);
        WriteKey(*c.out, key, *c.type->key);
        WriteValue(*c.out, value, *c.type->value, c.dialect, c.depth);
      });
      out.EndObject();
      break;
    }
    case TypeKind::Record: {
      if (!type.shared) {
        WriteFields(out, data, type.record(), dialect, depth + 1);
        break;
      }
      if (dialect == Dialect::Reflective) {
        // The address and the runtime type belong together: target gives the most-derived object,
        // which fits the offsets of the runtime class only.
        const std::type_info* runtime = nullptr;
        const void* target = type.pointer.target(data, &runtime);
        if (!target) {
          out.Null();
        } else if (const RecordDesc* desc = RecordOfObject(*runtime, &type)) {
          WriteFields(out, target, *desc, dialect, depth + 1);
        } else {
          // For an unregistered subclass only the fields of the declared class are written. This
          // takes the address from get, since the declared offsets count from that subobject and
          // not from the most-derived address.
          WriteFields(out, type.pointer.get(data), type.record(), dialect, depth + 1);
        }
        break;
      }
      // The engine utility writes the declared class, and a default object for null.
      if (const void* target = type.pointer.get(data)) {
        // Fields added by a subclass are dropped here: an OpenRoomStep held as a TutorialStep is
        // written with the TutorialStep fields alone.
        WriteFields(out, target, type.record(), dialect, depth + 1);
      } else if (type.record().create && depth < kEngineDefaultDepth) {
        // The temporary default object lives until its fields are written. A class with a null
        // field of its own type is expanded this way down to depth 10, where the next null becomes
        // an empty object; without the limit it would run into the nesting error.
        Instance fresh = type.record().create();
        WriteFields(out, fresh.data.get(), type.record(), dialect, depth + 1);
      } else {
        // Reached for an abstract class too, which has no default object to write.
        out.BeginObject();
        out.EndObject();
      }
      break;
    }
    case TypeKind::Object:
      WriteObjectRef(out, *static_cast<const ObjectRef*>(data), dialect, depth);
      break;
    case TypeKind::Json:
      static_cast<const JsonValue*>(data)->WriteTo(out);
      break;
    case TypeKind::BigInteger:
    case TypeKind::DateTime:
    case TypeKind::TimeSpan:
      out.Null();  // filtered out by Representable before a key is written
      break;
  }
}

}  // namespace

void JsonCodec::ReadRecord(const JsonValue& object, void* record, const RecordDesc& desc, Dialect dialect,
                           ReadReport* report) {
  // Only a root that is not an object fails the whole read; mismatches further down go to the
  // report, or are passed over when there is none.
  if (!object.IsObject()) throw SerializationException("JSON must represent an object type.");
  // The root Where has no parent, so reported paths begin with the field name.
  ReadFields(object, record, desc, Reading{dialect, report}, Where{});
}

void JsonCodec::WriteRecord(JsonText& out, const void* record, const RecordDesc& desc, Dialect dialect) {
  WriteFields(out, record, desc, dialect, 0);
}

const RecordDesc& JsonCodec::RuntimeRecord(const std::type_info& type) {
  // A registered box has no record description, so asking for its type throws as well.
  if (const RecordDesc* desc = Registry::RecordOfType(type)) return *desc;
  throw SerializationException("the class " + std::string(type.name()) + " is not registered");
}

}  // namespace serial
