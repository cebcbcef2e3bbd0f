/*
 * Moves bytes between files, hex text and parsed documents, and lets tests look into a document
 * without any C++ class for its contents. Doc's accessors build on each other: Member finds a
 * value by name, Of follows it to its record, and Object and String combine the two. They throw
 * when a member is absent or a value is no record, so a wrong expectation ends the test with a
 * message. Dump walks a whole document from its root and marks visited records, which keeps shared
 * and circular graphs finite.
 */
#include "tests/platform/serial/NrbfTestSupport.h"

#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace nrbf_test {

using serial::NrbfDocument;
using Record = NrbfDocument::Record;
using Value = NrbfDocument::Value;

std::vector<uint8_t> ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open " + path.string());
  // The stream buffer iterators take the bytes as they are; stream iterators for char would skip
  // whitespace bytes.
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Drops whatever is not a hex digit, so the spaced text from ToHex is accepted. Digits are then
// taken in pairs, and a single one left over is ignored.
std::vector<uint8_t> FromHex(const std::string& hex) {
  std::vector<uint8_t> bytes;
  std::string digits;
  for (char c : hex)
    if (std::isxdigit(static_cast<unsigned char>(c))) digits += c;
  for (size_t i = 0; i + 1 < digits.size(); i += 2) bytes.push_back(static_cast<uint8_t>(std::stoi(digits.substr(i, 2), nullptr, 16)));
  return bytes;
}

std::string ToHex(const std::vector<uint8_t>& bytes) {
  static const char* digits = "0123456789ABCDEF";
  std::string out;
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (i) out += ' ';
    out += digits[bytes[i] >> 4];
    out += digits[bytes[i] & 15];
  }
  return out;
}

// The sign depends on the stored width: the bits 0xFF are -1 as a one-byte primitive but 255 in
// Unsigned, which returns them untouched.
int64_t Signed(const Value& value) {
  switch (serial::nrbf::PrimitiveSize(value.primitive)) {
    case 1: return static_cast<int8_t>(value.bits);
    case 2: return static_cast<int16_t>(value.bits);
    case 4: return static_cast<int32_t>(value.bits);
    default: return static_cast<int64_t>(value.bits);
  }
}

uint64_t Unsigned(const Value& value) { return value.bits; }

// A Single lies in the low 32 bits and is widened. Any other type is taken as the bits of a
// double, so the caller must know that the value is a floating one.
double Floating(const Value& value) {
  if (value.primitive == serial::nrbf::PrimitiveType::Single) {
    float f;
    uint32_t raw = static_cast<uint32_t>(value.bits);
    std::memcpy(&f, &raw, 4);
    return f;
  }
  double d;
  std::memcpy(&d, &value.bits, 8);
  return d;
}

// The root must be present, as the result of Find is dereferenced directly. Dump is the one that
// copes with an absent root.
const Record& Doc::Root() const { return *document.Find(document.rootId()); }

const Record& Doc::Of(const Value& value) const {
  if (value.kind != Value::Kind::Record) throw std::runtime_error("not a record value");
  return document.record(value.index);
}

// Names belong to the class and values to the object; both have the same order, so the index of
// the name picks the value.
const Value& Doc::Member(const Record& record, const std::string& name) const {
  int index = document.classInfo(record).IndexOf(name);
  if (index < 0) throw std::runtime_error("no member " + name);
  return document.values(record)[static_cast<size_t>(index)];
}

const Record& Doc::Object(const Record& record, const std::string& name) const { return Of(Member(record, name)); }

std::string Doc::ClassName(const Record& record) const { return std::string(document.classInfo(record).name); }

// Null becomes a marker text, which keeps it apart from an empty string.
std::string Doc::String(const Record& record, const std::string& name) const {
  const Value& value = Member(record, name);
  if (value.kind == Value::Kind::Null) return "<null>";
  return std::string(document.text(Of(value)));
}

std::vector<Value> Doc::Elements(const Record& record) const {
  std::vector<Value> out;
  // A primitive array may keep its elements as raw bytes and have no values. An empty array also
  // takes this branch, and its loop runs zero times.
  if (record.kind == Record::Kind::PrimitiveArray && document.values(record).empty()) {
    const serial::NrbfDocument::Array& array = document.array(record);
    int size = serial::nrbf::PrimitiveSize(array.elementType.primitive);
    for (uint64_t i = 0; i < array.length; ++i) {
      Value value;
      value.kind = Value::Kind::Primitive;
      value.primitive = array.elementType.primitive;
      // With four-byte elements, element 2 is copied from bytes 8 to 11 into the low end of bits.
      std::memcpy(&value.bits, array.raw.data() + i * static_cast<uint64_t>(size), static_cast<size_t>(size));
      out.push_back(value);
    }
    return out;
  }
  for (const Value& value : document.values(record)) {
    // A run of three nulls becomes three default values, so positions in the result match the
    // indexes of the array.
    if (value.kind == Value::Kind::NullRun) out.insert(out.end(), value.count, Value());
    else out.push_back(value);
  }
  return out;
}

namespace {

// Declared ahead because records and values print each other recursively.
void DumpValue(const NrbfDocument& doc, const Value& value, std::ostringstream& out, int indent, std::vector<bool>& seen);

void DumpRecord(const NrbfDocument& doc, int32_t index, std::ostringstream& out, int indent, std::vector<bool>& seen) {
  const Record& record = doc.record(index);
  std::string pad(static_cast<size_t>(indent) * 2, ' ');
  // Strings are handled before the visited check, so they are printed in full at each place they
  // are used.
  if (record.kind == Record::Kind::String) {
    out << "#" << record.id << " \"" << doc.text(record) << "\"";
    return;
  }
  if (seen[static_cast<size_t>(index)]) {
    out << "-> #" << record.id;
    return;
  }
  // Set before the members are visited: a record that leads back to itself then prints as an arrow
  // with its id instead of recursing forever.
  seen[static_cast<size_t>(index)] = true;
  if (record.kind == Record::Kind::Class) {
    const auto& info = doc.classInfo(record);
    out << "#" << record.id << " " << info.name << " {";
    for (size_t i = 0; i < info.memberNames.size(); ++i) {
      out << "\n" << pad << "  " << info.memberNames[i] << " = ";
      DumpValue(doc, doc.values(record)[i], out, indent + 1, seen);
    }
    out << "\n" << pad << "}";
    return;
  }
  out << "#" << record.id << " " << doc.ArrayTypeName(record) << " length " << doc.array(record).length << " [";
  Doc access{doc};
  auto elements = access.Elements(record);
  for (const Value& element : elements) {
    out << "\n" << pad << "  ";
    DumpValue(doc, element, out, indent + 1, seen);
  }
  out << "\n" << pad << "]";
}

void DumpValue(const NrbfDocument& doc, const Value& value, std::ostringstream& out, int indent, std::vector<bool>& seen) {
  switch (value.kind) {
    case Value::Kind::Null: out << "null"; break;
    case Value::Kind::NullRun: out << "null x" << value.count; break;
    case Value::Kind::Primitive:
      // Integers carry their primitive type number, so an Int32 5 prints as 5:8 and differs from a
      // 5 of another width.
      if (value.primitive == serial::nrbf::PrimitiveType::Decimal || value.primitive == serial::nrbf::PrimitiveType::Char) out << doc.Text(value);
      else if (value.primitive == serial::nrbf::PrimitiveType::Single || value.primitive == serial::nrbf::PrimitiveType::Double)
        out << Floating(value);
      else out << Signed(value) << ":" << static_cast<int>(value.primitive);
      break;
    case Value::Kind::Record: DumpRecord(doc, value.index, out, indent, seen); break;
  }
}

}  // namespace

std::string Dump(const NrbfDocument& document) {
  std::ostringstream out;
  // One flag per record, by position in the document and not by id, since ids can be negative or
  // very large.
  std::vector<bool> seen(document.records().size());
  Value root;
  root.kind = Value::Kind::Record;
  root.index = document.IndexOf(document.rootId());
  if (root.index < 0) return "null";
  DumpValue(document, root, out, 0, seen);
  return out.str();
}

}  // namespace nrbf_test
