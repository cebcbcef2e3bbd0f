#pragma once
// A decoded MS-NRBF stream as plain records, before any C++ object is made:
// the class records with their member values, strings, arrays and library
// names, found by object id. Parsing checks the structure (record codes,
// lengths against the bytes left, ids, nesting depth, references to objects
// that exist) and stops at MessageEnd, ignoring what follows. Every failure
// is a SerializationException naming the byte offset. NrbfReader builds the
// typed objects from it; tests use it to look at foreign files.
//
// Memory stays in proportion to the input: the document counts what it
// allocates (memory()) and refuses to grow beyond Limits::bytesPerByte bytes
// per input byte read so far, plus Limits::extraBytes; array slots (null runs
// declare slots without bytes) are bounded by the bytes up to MessageEnd.
// The records' values, strings and raw arrays live in pools of the document
// that the records point into by position, so a document is moved, never
// copied.
#include <cstdint>
#include <deque>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/serial/nrbf/NrbfFormat.h"

namespace serial {

class NrbfDocument {
 public:
  struct MemberType {
    nrbf::BinaryType binaryType = nrbf::BinaryType::Object;
    nrbf::PrimitiveType primitive = nrbf::PrimitiveType::None;  // Primitive, PrimitiveArray
    std::string_view className;                                 // SystemClass, Class (in the document)
    int32_t libraryId = 0;                                      // Class
  };

  // Names and member lists are in the document.
  struct ClassInfo {
    std::string_view name;
    std::span<const std::string_view> memberNames;
    std::span<const MemberType> memberTypes;
    int32_t libraryId = 0;  // 0: a system class
    int IndexOf(std::string_view member) const;
  };

  struct Value {
    enum class Kind : uint8_t {
      Null,
      NullRun,    // `count` nulls in a row (arrays only)
      Primitive,  // `primitive` with its little-endian `bits` (Decimal and Char: Text(value))
      Record,     // a record of this document: `index` (a reference, a string, an inline object)
    };
    Kind kind = Kind::Null;
    nrbf::PrimitiveType primitive = nrbf::PrimitiveType::None;
    bool reference = false;  // Record reached through a MemberReference
    union {
      int32_t index = -1;  // Record
      uint32_t count;      // NullRun; the text's length of a Decimal or Char
    };
    uint64_t bits = 0;  // the text's offset of a Decimal or Char
  };

  // The values of one record: a view of the document's pool of values.
  class Values {
   public:
    Values(const Value* data, size_t size) : data_(data), size_(size) {}
    const Value* begin() const { return data_; }
    const Value* end() const { return data_ + size_; }
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    const Value& operator[](size_t index) const { return data_[index]; }

   private:
    const Value* data_;
    size_t size_;
  };

  // The shape of an array record, kept beside the records (few are arrays).
  struct Array {
    nrbf::BinaryArrayType arrayType = nrbf::BinaryArrayType::Single;
    int32_t rank = 1;
    std::vector<int32_t> lengths;  // of each dimension, when there are several
    std::vector<int32_t> lowerBounds;
    MemberType elementType;
    uint64_t length = 0;  // elements in all dimensions
    // PrimitiveArray: the raw elements (fixed-size types; in the document),
    // or the record's `values` for Char and Decimal
    std::span<const uint8_t> raw;
  };

  // A record is small and points into the document's pools by position:
  // its values (values()), its text (text()), its class or array shape.
  struct Record {
    enum class Kind : uint8_t { Class, String, PrimitiveArray, ValueArray };
    Kind kind = Kind::Class;
    int32_t id = 0;
    uint32_t offset = 0;  // where the record starts in the input
    int32_t index = -1;   // Class: of its ClassInfo; arrays: of their Array
    // Class members in order, array elements (null runs compressed): in the
    // pool of values; a String: its bytes, in the document's bytes
    uint32_t first = 0;
    uint32_t count = 0;
  };

  struct Limits {
    int maxDepth = 64;  // nested inline records
    // Array slots in the whole document, per input byte (null runs declare
    // slots without bytes) and in addition.
    uint64_t slotsPerByte = 16;
    uint64_t extraSlots = 1024;
    // Bytes the reader may allocate per input byte, and in addition: the
    // document and the objects made from it share this budget.
    uint64_t bytesPerByte = 64;
    uint64_t extraBytes = 1u << 20;
  };

  NrbfDocument() = default;
  // Records point into the document's own pool of values: moved, not copied.
  NrbfDocument(NrbfDocument&&) = default;
  NrbfDocument& operator=(NrbfDocument&&) = default;
  NrbfDocument(const NrbfDocument&) = delete;
  NrbfDocument& operator=(const NrbfDocument&) = delete;

  static NrbfDocument Parse(std::span<const uint8_t> bytes);
  static NrbfDocument Parse(std::span<const uint8_t> bytes, const Limits& limits);

  int32_t rootId() const { return rootId_; }
  // Offset just after MessageEnd.
  size_t end() const { return end_; }
  const std::vector<Record>& records() const { return records_; }
  const Record& record(int32_t index) const { return records_[static_cast<size_t>(index)]; }
  // The members of a class record in order, the elements of an array record
  // (null runs compressed; none for a PrimitiveArray of fixed-size type).
  Values values(const Record& record) const {
    return record.kind == Record::Kind::String ? Values(nullptr, 0) : Values(values_.get() + record.first, record.count);
  }
  // The text of a String record.
  std::string_view text(const Record& record) const {
    if (record.kind != Record::Kind::String) return {};
    return std::string_view(reinterpret_cast<const char*>(bytes_.data()) + record.first, record.count);
  }
  const ClassInfo& classInfo(const Record& record) const { return classes_[static_cast<size_t>(record.index)]; }
  size_t classCount() const { return classes_.size(); }
  // The shape of an array record (PrimitiveArray or ValueArray).
  const Array& array(const Record& record) const { return arrays_[static_cast<size_t>(record.index)]; }
  // The record of an object id, or null.
  const Record* Find(int32_t id) const;
  int32_t IndexOf(int32_t id) const;  // -1 when absent
  // The library names by id.
  const std::unordered_map<int32_t, std::string>& libraries() const { return libraries_; }
  // The .NET name of an array record's type ("System.Int32[]", "Room[]").
  std::string ArrayTypeName(const Record& array) const;
  // Count of array slots declared (for tests of the limits).
  uint64_t slots() const { return slots_; }
  // The text of a Decimal or Char value.
  std::string_view Text(const Value& value) const { return std::string_view(texts_).substr(value.bits, value.count); }
  // Bytes the document holds, as counted against its limits.
  uint64_t memory() const { return memory_; }
  // What the reader may hold in all once `consumed` input bytes are read:
  // the id table and the first records' room (about 7 bytes per input
  // byte), then Limits::bytesPerByte per byte and Limits::extraBytes.
  uint64_t Budget(size_t consumed) const {
    return fixedMemory_ + static_cast<uint64_t>(consumed) * limits_.bytesPerByte + limits_.extraBytes;
  }
  const Limits& limits() const { return limits_; }

 private:
  friend class NrbfParser;
  int32_t rootId_ = 0;
  size_t end_ = 0;
  std::vector<Record> records_;
  // The values of every record, one record's after another: room made in
  // doubling steps and filled as the records are read.
  struct Release {
    void operator()(Value* values) const { ::operator delete(values); }
  };
  std::unique_ptr<Value, Release> values_;
  size_t valueCount_ = 0;
  size_t valueRoom_ = 0;
  std::vector<Array> arrays_;
  std::deque<ClassInfo> classes_;  // stable: records refer to them while more are added
  // Room that never moves, made in blocks: the classes' member lists.
  template <class T>
  struct Blocks {
    std::vector<std::unique_ptr<T[]>> blocks;
    size_t used = 0;  // of the last block
    size_t room = 0;
  };
  Blocks<std::string_view> memberNames_;
  Blocks<MemberType> memberTypes_;
  // Positive ids -> record index + 1: dense below a sixth of the input's
  // size (where every id the runtime writes lies), a map above.
  std::vector<int32_t> denseIds_;
  std::unordered_map<int32_t, int32_t> sparseIds_;
  std::unordered_map<int32_t, std::string> libraries_;
  std::string texts_;  // the texts of Decimal and Char values, one after another
  // A copy of the input: the strings, names and raw arrays are views of it.
  std::vector<uint8_t> bytes_;
  uint64_t slots_ = 0;
  uint64_t memory_ = 0;
  uint64_t fixedMemory_ = 0;
  Limits limits_;
};

}  // namespace serial
