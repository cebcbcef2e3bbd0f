/*
 * Decodes an MS-NRBF stream in one forward pass into flat tables: records, a shared pool of their
 * values, classes, array shapes and id lookups. Run checks the header and reads top-level records
 * until MessageEnd; class and array records read their contents through MemberValue, which comes
 * back to ObjectRecord for records written inline. References stay as object ids in the pool until
 * the last record is in, and are then turned into record indexes. Sizes claimed by the input are
 * held against limits derived from its length, and broken data ends the parse with a
 * SerializationException.
 */
#include "platform/serial/nrbf/NrbfDocument.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <limits>

#include "platform/serial/core/SerializationException.h"

namespace serial {

using nrbf::BinaryArrayType;
using nrbf::BinaryType;
using nrbf::PrimitiveType;
using nrbf::RecordType;

// Scans in declaration order, so the first of two equal names wins; -1 when there is none.
int NrbfDocument::ClassInfo::IndexOf(std::string_view member) const {
  for (size_t i = 0; i < memberNames.size(); ++i)
    if (memberNames[i] == member) return static_cast<int>(i);
  return -1;
}

const NrbfDocument::Record* NrbfDocument::Find(int32_t id) const {
  int32_t index = IndexOf(id);
  return index < 0 ? nullptr : &records_[static_cast<size_t>(index)];
}

// The dense table holds index + 1, so that 0 can mean an unused id: record 0 under id 7 is stored
// as 1 and comes back as 0, while an empty slot gives -1. NewRecord registers only positive ids,
// so a negative id or 0 is not found.
int32_t NrbfDocument::IndexOf(int32_t id) const {
  if (id > 0 && static_cast<size_t>(id) < denseIds_.size()) return denseIds_[static_cast<size_t>(id)] - 1;
  auto found = sparseIds_.find(id);
  return found == sparseIds_.end() ? -1 : found->second;
}

namespace {

std::string_view PrimitiveTypeName(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Boolean: return "System.Boolean";
    case PrimitiveType::Byte: return "System.Byte";
    case PrimitiveType::Char: return "System.Char";
    case PrimitiveType::Decimal: return "System.Decimal";
    case PrimitiveType::Double: return "System.Double";
    case PrimitiveType::Int16: return "System.Int16";
    case PrimitiveType::Int32: return "System.Int32";
    case PrimitiveType::Int64: return "System.Int64";
    case PrimitiveType::SByte: return "System.SByte";
    case PrimitiveType::Single: return "System.Single";
    case PrimitiveType::TimeSpan: return "System.TimeSpan";
    case PrimitiveType::DateTime: return "System.DateTime";
    case PrimitiveType::UInt16: return "System.UInt16";
    case PrimitiveType::UInt32: return "System.UInt32";
    case PrimitiveType::UInt64: return "System.UInt64";
    default: return "?";
  }
}

// Class names are views into the document's input, copied here into the result. The return after
// the switch catches a value outside the listed cases.
std::string ElementTypeName(const NrbfDocument::MemberType& type) {
  switch (type.binaryType) {
    case BinaryType::Primitive: return std::string(PrimitiveTypeName(type.primitive));
    case BinaryType::String: return "System.String";
    case BinaryType::Object: return "System.Object";
    case BinaryType::SystemClass:
    case BinaryType::Class: return std::string(type.className);
    case BinaryType::ObjectArray: return "System.Object[]";
    case BinaryType::StringArray: return "System.String[]";
    case BinaryType::PrimitiveArray: return std::string(PrimitiveTypeName(type.primitive)) + "[]";
  }
  return "?";
}

// Length of the UTF-8 sequence starting at `text`, or 0 when invalid.
size_t Utf8Sequence(const unsigned char* text, size_t left) {
  // Reads the first byte before looking at `left`, so callers must have at least one byte to
  // offer.
  unsigned char lead = text[0];
  size_t length;
  uint32_t code;
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) { length = 2; code = lead & 0x1F; }
  else if ((lead & 0xF0) == 0xE0) { length = 3; code = lead & 0x0F; }
  else if ((lead & 0xF8) == 0xF0) { length = 4; code = lead & 0x07; }
  else return 0;
  // Checked before the loop, which would otherwise read continuation bytes past the end.
  if (length > left) return 0;
  for (size_t i = 1; i < length; ++i) {
    if ((text[i] & 0xC0) != 0x80) return 0;
    code = (code << 6) | (text[i] & 0x3F);
  }
  // Smallest code point that needs each length, indexed by length, to refuse overlong forms: C0 80
  // decodes to 0, below 0x80, and fails. E2 82 AC decodes to 0x20AC, which is above 0x800 and
  // outside the surrogates D800 to DFFF, so 3 is returned.
  static constexpr uint32_t kMinimum[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < kMinimum[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return length;
}

// Alternates between skipping ASCII and checking one longer sequence, until the end or the first
// bad one. Empty text is valid.
bool ValidUtf8(std::string_view text) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  const size_t size = text.size();
  size_t i = 0;
  for (;;) {
    // Plain ASCII, sixteen bytes at a time, then byte by byte.
    while (size - i >= 16) {
      uint64_t low, high;
      std::memcpy(&low, bytes + i, 8);
      std::memcpy(&high, bytes + i + 8, 8);
      // An ASCII byte has its top bit clear, so one test of the combined words covers all sixteen
      // bytes. On a hit the byte loop below finds the exact place.
      if (((low | high) & 0x8080808080808080ull) != 0) break;
      i += 16;
    }
    while (i < size && bytes[i] < 0x80) ++i;
    if (i == size) return true;
    const size_t length = Utf8Sequence(bytes + i, size - i);
    if (length == 0) return false;
    i += length;
  }
}

}  // namespace

// One comma fewer than the rank stands between the brackets: rank 1 gives "System.Int32[]", rank 3
// "System.Int32[,,]".
std::string NrbfDocument::ArrayTypeName(const Record& record) const {
  const Array& shape = array(record);
  std::string suffix = "[";
  if (shape.rank > 1) suffix.append(static_cast<size_t>(shape.rank - 1), ',');
  suffix += ']';
  return ElementTypeName(shape.elementType) + suffix;
}

// The one-pass decoder behind NrbfDocument::Parse.
class NrbfParser {
 public:
  NrbfParser(std::span<const uint8_t> bytes, const NrbfDocument::Limits& limits, NrbfDocument& document)
      : bytes_(bytes), limits_(limits), doc_(document) {
    // Upper bound on the array elements the whole input may declare. Run applies a tighter one
    // once it knows where the message ends.
    slotLimit_ = static_cast<uint64_t>(bytes.size()) * limits.slotsPerByte + limits.extraSlots;
    doc_.limits_ = limits;
    // Allowed up front in proportion to the input: the id table (no record
    // with an id takes fewer than six bytes, so the ids a writer numbers
    // from 1 lie below a sixth of the size; larger ones go to a map), grown
    // to the ids met, and room for the records of a typical file.
    denseLimit_ = bytes.size() / 6 + 16;
    // For an input of 6000 bytes the dense limit is 1016, and the table starts at that full size
    // because it is below 1024; the record table gets room for 304 and the pool for 766 values.
    doc_.denseIds_.assign(std::min<size_t>(denseLimit_, 1024), 0);
    doc_.records_.reserve(bytes.size() / 20 + 4);
    GrowValues(bytes.size() / 8 + 16);
    // The document keeps the input; the records' strings, names and raw
    // arrays are read where they stand in its copy.
    doc_.bytes_.assign(bytes.begin(), bytes.end());
    // From here on the parser reads the copy, and the views and spans it hands to the document
    // point into that buffer. doc_.bytes_ must therefore not be resized afterwards.
    bytes_ = std::span<const uint8_t>(doc_.bytes_);
    stack_.reserve(256);
    // The id table counts at its largest: it grows to the ids met.
    doc_.memory_ = denseLimit_ * sizeof(int32_t) + doc_.records_.capacity() * sizeof(NrbfDocument::Record) +
                   (doc_.valueRoom_ + stack_.capacity()) * sizeof(Value) + doc_.bytes_.capacity();
    doc_.fixedMemory_ = doc_.memory_;
  }

  // The order matters: header, records, the check of declared elements, then references and root,
  // which need the complete id table.
  void Run() {
    if (bytes_.empty() || bytes_[0] != static_cast<uint8_t>(RecordType::SerializationHeader))
      Fail("not an MS-NRBF stream (no serialization header)");
    // Records keep their places in 32 bits.
    if (bytes_.size() > std::numeric_limits<uint32_t>::max()) Fail("a stream larger than 4 GiB", 0);
    ++pos_;
    doc_.rootId_ = I32();
    I32();  // header id
    int32_t major = I32();
    int32_t minor = I32();
    if (major != 1 || minor != 0) Fail("unsupported format version " + std::to_string(major) + "." + std::to_string(minor));
    for (;;) {
      size_t start = pos_;
      auto code = static_cast<RecordType>(U8());
      if (code == RecordType::MessageEnd) break;
      if (code == RecordType::BinaryLibrary) {
        Library();
        continue;
      }
      if (!IsObjectRecord(code)) Fail("unexpected record type " + std::to_string(static_cast<int>(code)), start);
      int32_t index = ObjectRecord(code, start, 0);
      // An inline record may have a negative id, since the value holding it stores its index. A
      // top-level one can be reached only through its id, and references and the root lookup
      // accept only positive ids.
      if (doc_.records_[static_cast<size_t>(index)].id <= 0) Fail("a top-level object without a positive id", start);
    }
    doc_.end_ = pos_;
    // Only the message counts: bytes after MessageEnd hold nothing.
    if (slots_ > static_cast<uint64_t>(pos_) * limits_.slotsPerByte + limits_.extraSlots)
      Fail("arrays declare more elements than the data can hold", 0);
    // Waits until now because a reference may name an object that comes later in the stream.
    ResolveReferences();
    // A root id of 0 is let through without a lookup.
    if (doc_.rootId_ != 0 && doc_.IndexOf(doc_.rootId_) < 0)
      Fail("the root object " + std::to_string(doc_.rootId_) + " is missing", 0);
    doc_.slots_ = slots_;
  }

 private:
  using MemberType = NrbfDocument::MemberType;
  using Value = NrbfDocument::Value;
  using Record = NrbfDocument::Record;

  [[noreturn]] void Fail(const std::string& message) { Fail(message, pos_); }
  [[noreturn]] void Fail(const std::string& message, size_t offset) {
    throw SerializationException(message + " at offset " + std::to_string(offset));
  }

  size_t Left() const { return bytes_.size() - pos_; }

  // Counts `bytes` about to be allocated against the budget of the input
  // read so far.
  void Charge(uint64_t bytes) {
    // Added before the test and not taken back on failure, because Fail throws and ends the parse.
    doc_.memory_ += bytes;
    if (doc_.memory_ > doc_.Budget(pos_)) Fail("the data needs more memory than its size allows");
  }
  // Makes room for one more element, counting the growth first.
  template <class T>
  void Room(std::vector<T>& items) {
    if (items.size() < items.capacity()) return;
    // Doubling keeps the number of moves low. For a full vector of four 4-byte items, 32 bytes are
    // charged for the new room and 16 given back after the move, so the total rises by 16.
    size_t next = std::max<size_t>(4, items.capacity() * 2);
    // While the items move, the old room and the new one are both held.
    const uint64_t moving = items.capacity() * sizeof(T);
    Charge(next * sizeof(T));
    items.reserve(next);
    doc_.memory_ -= moving;
  }
  // The values of records being read go on a stack: a record nested in
  // another's values puts its own above them and takes them off again, so
  // that each record's values end up side by side in the pool.
  size_t Mark() const { return stack_.size(); }
  // Callers that need the values back as one block take Mark first and hand it to Commit.
  void Push(const Value& value) {
    if (stack_.size() == stack_.capacity()) Room(stack_);
    stack_.push_back(value);
  }
  // Moves everything above the mark into the pool and cuts the stack back. If an outer array has
  // pushed three values and an inner one two more, the inner commits with mark 3, and the outer
  // goes on with its own three on top. References are noted only here, because a value has no pool
  // position before.
  void Commit(Record& record, size_t mark) {
    const size_t count = stack_.size() - mark;
    Value* at = Allocate(count);
    // The place is stored as an index, since the pool's address changes when it grows.
    record.first = static_cast<uint32_t>(at - doc_.values_.get());
    record.count = static_cast<uint32_t>(count);
    for (size_t i = 0; i < count; ++i) {
      const Value& value = stack_[mark + i];
      ::new (static_cast<void*>(at + i)) Value(value);
      if (value.reference) Referenced(record.first + static_cast<uint32_t>(i));
    }
    stack_.resize(mark);
  }
  // Room for `count` new values at the end of the pool (a class record's
  // members go there directly: their number is known), each made as it is
  // read.
  Value* Allocate(size_t count) {
    // The pointer returned is good only until the next call, which may move the pool. With room
    // for 64, 60 in use and 10 wanted, the room becomes 128. A count of 0 is allowed and yields
    // the end of the pool.
    if (doc_.valueCount_ + count > doc_.valueRoom_) {
      size_t next = std::max<size_t>({64, doc_.valueRoom_ * 2, doc_.valueCount_ + count});
      const uint64_t moving = doc_.valueRoom_ * sizeof(Value);
      Charge(next * sizeof(Value));
      GrowValues(next);
      doc_.memory_ -= moving;
    }
    // Records keep `first` and `count` in 32 bits, so positions beyond that could not be stored.
    if (doc_.valueCount_ + count > std::numeric_limits<uint32_t>::max()) Fail("too many values");
    Value* at = doc_.values_.get() + doc_.valueCount_;
    doc_.valueCount_ += count;
    return at;
  }
  // Gives raw storage in which writers construct each value by placement new. The copy covers all
  // slots handed out, including those a class record has reserved but not yet filled; these are
  // written later at their index in the new block. It relies on values being movable byte by byte.
  void GrowValues(size_t room) {
    std::unique_ptr<Value, NrbfDocument::Release> grown(static_cast<Value*>(::operator new(room * sizeof(Value))));
    if (doc_.valueCount_ > 0) std::memcpy(static_cast<void*>(grown.get()), doc_.values_.get(), doc_.valueCount_ * sizeof(Value));
    doc_.values_ = std::move(grown);
    doc_.valueRoom_ = room;
  }
  // A value of the pool that refers to an object by id, resolved at the end.
  void Referenced(uint32_t at) {
    // Each position is noted once, when its value reaches the pool; ResolveReferences depends on
    // that.
    Room(references_);
    references_.push_back(at);
  }

  // Compares with what is left instead of adding to the position, so a huge count cannot wrap
  // around.
  void Need(size_t count) {
    if (count > Left()) Fail("unexpected end of data");
  }
  uint8_t U8() {
    Need(1);
    return bytes_[pos_++];
  }
  // Returns the bytes zero-extended, so signed and floating values are bare bit patterns here: FE
  // FF read as two bytes gives 65534, and whoever reads the value has to interpret it by its
  // primitive type. The size must not exceed 8.
  uint64_t Raw(int size) {
    static_assert(std::endian::native == std::endian::little, "the format is little-endian, like this machine");
    Need(static_cast<size_t>(size));
    const uint8_t* at = bytes_.data() + pos_;
    pos_ += static_cast<size_t>(size);
    // Fixed sizes, so that each copy is a single load.
    switch (size) {
      case 1: return *at;
      case 2: return Load<uint16_t>(at);
      case 4: return Load<uint32_t>(at);
      case 8: return Load<uint64_t>(at);
      default: {
        uint64_t value = 0;
        std::memcpy(&value, at, static_cast<size_t>(size));
        return value;
      }
    }
  }
  template <class T>
  static uint64_t Load(const uint8_t* at) {
    T value;
    // Copied instead of read through a cast pointer because values in the stream are not aligned.
    std::memcpy(&value, at, sizeof(T));
    return value;
  }
  int32_t I32() { return static_cast<int32_t>(static_cast<uint32_t>(Raw(4))); }
  // A count that must be covered by at least `bytesEach` bytes per item.
  int32_t Count(const char* what, size_t bytesEach) {
    size_t at = pos_;
    int32_t count = I32();
    if (count < 0) Fail(std::string("negative ") + what, at);
    // Stops a large count before anything is allocated for it: 50 members with 20 bytes left fail
    // here. Array lengths pass 0 to skip this, since a null run can cover many elements in a few
    // bytes; the element limit bounds them instead.
    if (bytesEach > 0 && static_cast<uint64_t>(count) * bytesEach > Left())
      Fail(std::string(what) + " larger than the data left", at);
    return count;
  }

  // A string of the input, checked; it stays in the input.
  std::string_view Text() {
    // Kept so that messages point to the length prefix and not to wherever reading stopped.
    size_t at = pos_;
    uint32_t length = 0;
    if (pos_ < bytes_.size() && bytes_[pos_] < 0x80) {
      length = bytes_[pos_++];  // the usual one-byte length
    } else {
      // Also taken at the end of the input, where U8 reports the missing byte.
      length = LongLength(at);
    }
    if (length > Left()) Fail("string longer than the data left", at);
    std::string_view text(reinterpret_cast<const char*>(bytes_.data() + pos_), length);
    pos_ += length;
    if (!ValidUtf8(text)) Fail("string is not valid UTF-8", at);
    return text;
  }
  // A length prefix of several bytes, seven bits in each.
  uint32_t LongLength(size_t at) {
    // The low seven bits come first: AC 02 gives 0x2C + (2 << 7) = 300.
    uint32_t length = 0;
    for (int shift = 0;; shift += 7) {
      if (shift > 28) Fail("string length prefix longer than 5 bytes", at);
      uint8_t byte = U8();
      // Four bytes have given 28 bits, so the fifth may add only three and the length stays below
      // 2^31. A continuation bit in the fifth byte is refused here too.
      if (shift == 28 && (byte & 0xF8) != 0) Fail("string length out of range", at);
      length |= static_cast<uint32_t>(byte & 0x7F) << shift;
      if ((byte & 0x80) == 0) break;
    }
    return length;
  }
  std::string String() { return std::string(Text()); }

  static bool IsObjectRecord(RecordType code) {
    switch (code) {
      case RecordType::ClassWithId:
      case RecordType::SystemClassWithMembersAndTypes:
      case RecordType::ClassWithMembersAndTypes:
      case RecordType::BinaryObjectString:
      case RecordType::BinaryArray:
      case RecordType::ArraySinglePrimitive:
      case RecordType::ArraySingleObject:
      case RecordType::ArraySingleString:
        return true;
      default:
        return false;
    }
  }

  // The record code has been consumed already, so the record starts one byte back. Run and
  // MemberValue both call this, as a library may stand between top-level records or just before a
  // member's value.
  void Library() {
    size_t at = pos_ - 1;
    int32_t id = I32();
    std::string name = String();
    if (!doc_.libraries_.emplace(id, std::move(name)).second) Fail("library id " + std::to_string(id) + " defined twice", at);
  }

  // Libraries must be defined before they are used; this runs as soon as an id is read, and no
  // later definition can satisfy it.
  void CheckLibrary(int32_t id, size_t at) {
    if (doc_.libraries_.count(id) == 0) Fail("unknown library id " + std::to_string(id), at);
  }

  PrimitiveType Primitive(bool forMember) {
    size_t at = pos_;
    uint8_t code = U8();
    if (!nrbf::IsValidPrimitive(code)) Fail("invalid primitive type " + std::to_string(code), at);
    (void)forMember;
    return static_cast<PrimitiveType>(code);
  }

  // Reads one primitive value of the given type.
  Value PrimitiveValue(PrimitiveType type) {
    Value value;
    PrimitiveInto(type, value);
    return value;
  }
  // Fills `value` in place (a slot of the pool or of the value stack).
  void PrimitiveInto(PrimitiveType type, Value& value) {
    // Nothing here touches the pool or the value stack, so a slot of either stays in place while
    // it is filled.
    value.kind = Value::Kind::Primitive;
    value.primitive = type;
    if (type == PrimitiveType::Decimal || type == PrimitiveType::Char) [[unlikely]] {
      TextPrimitiveInto(type, value);
    } else {
      value.bits = Raw(nrbf::PrimitiveSize(type));
    }
  }
  // A Decimal (its text) or a Char (one UTF-8 character), kept as text.
  void TextPrimitiveInto(PrimitiveType type, Value& value) {
    // The text goes to the end of a shared buffer; `bits` holds its start and `count` its length
    // in bytes. If the buffer holds the five bytes "12.50", a following Char "A" gets bits 5 and
    // count 1. Types other than Decimal are read as a Char, so callers must pass only these two.
    std::string text;
    if (type == PrimitiveType::Decimal) {
      text = String();
    } else {
      Need(1);
      size_t length = Utf8Sequence(bytes_.data() + pos_, Left());
      if (length == 0) Fail("invalid UTF-8 character");
      text.assign(reinterpret_cast<const char*>(bytes_.data() + pos_), length);
      pos_ += length;
    }
    Charge(text.size());
    value.bits = doc_.texts_.size();
    value.count = static_cast<uint32_t>(text.size());
    doc_.texts_ += text;
  }

  // Reads only what the type carries: a primitive code, a class name, or a class name with its
  // library id. The other types have no further bytes, and reading some would put the stream out
  // of step.
  MemberType AdditionalInfo(BinaryType type) {
    MemberType member;
    member.binaryType = type;
    switch (type) {
      case BinaryType::Primitive:
      case BinaryType::PrimitiveArray:
        member.primitive = Primitive(true);
        break;
      case BinaryType::SystemClass:
        member.className = Text();
        break;
      case BinaryType::Class: {
        member.className = Text();
        size_t at = pos_;
        member.libraryId = I32();
        CheckLibrary(member.libraryId, at);
        break;
      }
      default:
        break;
    }
    return member;
  }

  BinaryType ReadBinaryType() {
    size_t at = pos_;
    uint8_t code = U8();
    if (code > 7) Fail("invalid member type " + std::to_string(code), at);
    return static_cast<BinaryType>(code);
  }

  // Positive and negative ids side by side.
  static size_t Slot(int32_t id) {
    // Even slots for ids from 0 up, odd ones for negative ids: 3 goes to 6 and -3 to 7. Negating
    // as unsigned avoids overflow for the smallest int32.
    return id < 0 ? size_t{2} * (0u - static_cast<uint32_t>(id)) + 1 : size_t{2} * static_cast<uint32_t>(id);
  }
  int32_t ClassOfId(int32_t id) const {
    // Stores index + 1 like the record table, but also covers negative ids, since an inline class
    // record with such an id can lend its class to later ones.
    const size_t at = Slot(id);
    if (at < denseClasses_.size()) return denseClasses_[at] - 1;
    auto found = sparseClasses_.find(id);
    return found == sparseClasses_.end() ? -1 : found->second;
  }
  void SetClassOfId(int32_t id, int32_t classIndex) {
    const size_t at = Slot(id);
    if (at >= denseClasses_.size() && at < 2 * denseLimit_) {
      // The bound is doubled because each id takes two slots. With a dense limit of 1016 and an
      // empty table, id 100 needs slot 200 and the table grows to 201. Unlike the record id table,
      // this one is not in the up-front total, so its growth is charged.
      const size_t grown = std::min(2 * denseLimit_, std::max({size_t{64}, denseClasses_.size() * 2, at + 1}));
      Charge((grown - denseClasses_.size()) * sizeof(int32_t));
      denseClasses_.resize(grown);
    }
    // A class declared again under an id replaces the first.
    if (at < denseClasses_.size()) denseClasses_[at] = classIndex + 1;
    else sparseClasses_[id] = classIndex;
  }

  // `count` new elements of a block that never moves (a new block, counted,
  // when the last one is full).
  template <class T>
  std::span<T> Take(NrbfDocument::Blocks<T>& blocks, size_t count) {
    // Taken spans stay where they are, because only the list of block pointers grows. What a block
    // has left when a request does not fit stays unused: with 250 of 256 taken, asking for 10
    // starts a new block.
    if (count == 0) return {};
    if (blocks.room - blocks.used < count) {
      const size_t room = std::max<size_t>(256, count);
      Charge(room * sizeof(T) + sizeof(std::unique_ptr<T[]>));
      blocks.blocks.push_back(std::make_unique<T[]>(room));
      blocks.used = 0;
      blocks.room = room;
    }
    const std::span<T> taken(blocks.blocks.back().get() + blocks.used, count);
    blocks.used += count;
    return taken;
  }

  // A new record at the end of the document, its id taken.
  Record& NewRecord(int32_t id, size_t offset) {
    // The index returned to callers and kept in values is an int32.
    if (doc_.records_.size() >= static_cast<size_t>(std::numeric_limits<int32_t>::max()))
      Fail("too many records");
    auto index = static_cast<int32_t>(doc_.records_.size());
    if (id == 0) Fail("object id 0", offset);
    // Negative ids are not registered or checked for duplicates. Ids below the dense limit go to
    // the table and the rest to the map, so growing the table never hides an entry of the map.
    if (id > 0) {
      bool fresh;
      if (static_cast<size_t>(id) >= doc_.denseIds_.size() && static_cast<size_t>(id) < denseLimit_)
        doc_.denseIds_.resize(std::min(denseLimit_, std::max(doc_.denseIds_.size() * 2, static_cast<size_t>(id) + 1)));
      if (static_cast<size_t>(id) < doc_.denseIds_.size()) {
        int32_t& slot = doc_.denseIds_[static_cast<size_t>(id)];
        fresh = slot == 0;
        if (fresh) slot = index + 1;
      } else {
        fresh = doc_.sparseIds_.emplace(id, index).second;
      }
      if (!fresh) Fail("object id " + std::to_string(id) + " defined twice", offset);
    }
    Room(doc_.records_);
    Record& record = doc_.records_.emplace_back();
    record.id = id;
    record.offset = static_cast<uint32_t>(offset);
    // The reference holds only until the next record is added, so callers finish reading nested
    // records before they ask for one.
    return record;
  }

  // An array record being read: its header, its shape, and where its
  // values begin on the stack.
  struct ArrayRecord : NrbfDocument::Array {
    Record::Kind kind = Record::Kind::ValueArray;
    int32_t id = 0;
    size_t offset = 0;
    // Stays at this value for arrays kept as raw bytes, which tells AddArray that there is nothing
    // to commit.
    size_t mark = std::numeric_limits<size_t>::max();  // no values
  };

  int32_t AddArray(ArrayRecord&& made) {
    Charge((made.lengths.capacity() + made.lowerBounds.capacity()) * sizeof(int32_t));
    Room(doc_.arrays_);
    // The record is added after its elements, so inline elements have lower indexes than the
    // array. Commit does not add records, so the reference stays valid across it.
    Record& record = NewRecord(made.id, made.offset);
    record.kind = made.kind;
    if (made.mark != std::numeric_limits<size_t>::max()) Commit(record, made.mark);
    record.index = static_cast<int32_t>(doc_.arrays_.size());
    // Only the shape moves into the document; the parser's own fields are dropped.
    doc_.arrays_.push_back(std::move(static_cast<NrbfDocument::Array&>(made)));
    return static_cast<int32_t>(doc_.records_.size() - 1);
  }

  void AddSlots(uint64_t count, size_t at) {
    // Runs before the elements are read, so an excessive length fails without reading any.
    slots_ += count;
    if (slots_ > slotLimit_) Fail("arrays declare more elements than the data can hold", at);
  }

  // Reads the rest of a record whose code byte is already consumed and returns its index. The
  // depth is 0 at top level and grows by one for each inline record, which bounds the recursion.
  int32_t ObjectRecord(RecordType code, size_t start, int depth) {
    if (depth > limits_.maxDepth) Fail("objects nested deeper than " + std::to_string(limits_.maxDepth), start);
    switch (code) {
      case RecordType::ClassWithId:
      case RecordType::SystemClassWithMembersAndTypes:
      case RecordType::ClassWithMembersAndTypes:
        return ClassRecord(code, start, depth);
      case RecordType::BinaryObjectString: {
        const int32_t id = I32();
        std::string_view text = Text();
        Record& record = NewRecord(id, start);
        record.kind = Record::Kind::String;
        // A string is kept as its byte position and length in the input, so `first` and `count` do
        // not refer to the pool for this kind. The subtraction works because Text returns views
        // into doc_.bytes_.
        record.first = static_cast<uint32_t>(reinterpret_cast<const uint8_t*>(text.data()) - doc_.bytes_.data());
        record.count = static_cast<uint32_t>(text.size());
        return static_cast<int32_t>(doc_.records_.size() - 1);
      }
      case RecordType::ArraySinglePrimitive: {
        ArrayRecord record;
        record.kind = Record::Kind::PrimitiveArray;
        record.offset = start;
        record.id = I32();
        // The element type comes after the length, so PrimitiveElements does the check against the
        // data left.
        int32_t length = Count("array length", 0);
        record.length = static_cast<uint64_t>(length);
        record.elementType.binaryType = BinaryType::Primitive;
        record.elementType.primitive = Primitive(false);
        AddSlots(record.length, start);
        PrimitiveElements(record);
        return AddArray(std::move(record));
      }
      case RecordType::ArraySingleObject:
      case RecordType::ArraySingleString: {
        ArrayRecord record;
        record.kind = Record::Kind::ValueArray;
        record.offset = start;
        record.id = I32();
        // A length far above the bytes left can be valid: a run record of five bytes may stand for
        // a million nulls.
        int32_t length = Count("array length", 0);
        record.length = static_cast<uint64_t>(length);
        record.elementType.binaryType =
            code == RecordType::ArraySingleObject ? BinaryType::Object : BinaryType::String;
        AddSlots(record.length, start);
        record.mark = Mark();
        Elements(record.elementType, record.length, depth);
        return AddArray(std::move(record));
      }
      case RecordType::BinaryArray:
        return BinaryArrayRecord(start, depth);
      default:
        Fail("unexpected record type " + std::to_string(static_cast<int>(code)), start);
    }
  }

  // Reads a class description, or finds an earlier one by id, then the member values in
  // declaration order.
  int32_t ClassRecord(RecordType code, size_t start, int depth) {
    const int32_t id = I32();
    int32_t classIndex = -1;
    if (code == RecordType::ClassWithId) {
      size_t at = pos_;
      int32_t metadataId = I32();
      classIndex = ClassOfId(metadataId);
      if (classIndex < 0) Fail("unknown class metadata id " + std::to_string(metadataId), at);
    } else {
      NrbfDocument::ClassInfo info;
      info.name = Text();
      // Each member name takes at least its length byte, hence one byte per member.
      const auto count = static_cast<size_t>(Count("member count", 1));
      Charge(sizeof(NrbfDocument::ClassInfo));
      const std::span<std::string_view> names = Take(doc_.memberNames_, count);
      for (std::string_view& name : names) name = Text();
      const std::span<MemberType> types = Take(doc_.memberTypes_, count);
      // The stream lists the type codes of all members first and their further details after that,
      // so two loops are needed.
      for (MemberType& type : types) type.binaryType = ReadBinaryType();
      for (MemberType& type : types) type = AdditionalInfo(type.binaryType);
      info.memberNames = names;
      info.memberTypes = types;
      if (code == RecordType::ClassWithMembersAndTypes) {
        size_t at = pos_;
        info.libraryId = I32();
        CheckLibrary(info.libraryId, at);
      }
      classIndex = static_cast<int32_t>(doc_.classes_.size());
      doc_.classes_.push_back(std::move(info));
      // Registered before the members are read, so that an inline member of the same class can
      // already refer to this description.
      SetClassOfId(id, classIndex);
    }
    // The members go to the pool in place; inline records among them put
    // their own values after these, and are added as records first.
    const NrbfDocument::ClassInfo& info = doc_.classes_[static_cast<size_t>(classIndex)];
    const size_t count = info.memberTypes.size();
    // Reserving the slots first keeps the members side by side. An outer class with two members
    // and an inline one with three get pool positions 0 to 1 and 2 to 4, while the inner record
    // gets index 0 and the outer index 1.
    const auto first = static_cast<uint32_t>(Allocate(count) - doc_.values_.get());
    for (size_t i = 0; i < count; ++i) {
      const MemberType& type = info.memberTypes[i];
      // The pool may move while an inline record is read: by position.
      if (type.binaryType == BinaryType::Primitive) {
        PrimitiveInto(type.primitive, *::new (static_cast<void*>(doc_.values_.get() + first + i)) Value);
      } else {
        // Read into a local first: the call may move the pool, so the slot's address must be
        // worked out after it returns.
        const Value value = MemberValue(type, depth, false);
        ::new (static_cast<void*>(doc_.values_.get() + first + i)) Value(value);
        if (value.reference) Referenced(first + static_cast<uint32_t>(i));
      }
    }
    Record& record = NewRecord(id, start);
    record.kind = Record::Kind::Class;
    record.index = classIndex;
    record.first = first;
    record.count = static_cast<uint32_t>(count);
    return static_cast<int32_t>(doc_.records_.size() - 1);
  }

  // The general array form, with any rank from 1 to 32 and optional lower bounds. The fields are
  // read in stream order, and the element type comes only after the lengths and bounds.
  int32_t BinaryArrayRecord(size_t start, int depth) {
    ArrayRecord record;
    record.offset = start;
    record.id = I32();
    size_t at = pos_;
    uint8_t arrayType = U8();
    if (arrayType > 5) Fail("invalid array type " + std::to_string(arrayType), at);
    record.arrayType = static_cast<BinaryArrayType>(arrayType);
    at = pos_;
    int32_t rank = I32();
    if (rank < 1 || rank > 32) Fail("invalid array rank " + std::to_string(rank), at);
    uint64_t total = 1;
    record.rank = rank;
    // Only arrays of several dimensions keep separate lengths; for rank 1 the total says the same.
    if (rank > 1) record.lengths.reserve(static_cast<size_t>(rank));
    for (int32_t i = 0; i < rank; ++i) {
      int32_t length = Count("array length", 0);
      if (rank > 1) record.lengths.push_back(length);
      // Lengths 3 and 4 give a total of 12. The limit is tested after every dimension, so the
      // product does not go on growing past it, and a dimension of 0 makes the array empty.
      total *= static_cast<uint64_t>(length);
      if (total > slotLimit_) Fail("arrays declare more elements than the data can hold", start);
    }
    bool offsets = arrayType >= 3;
    // Array types 3 to 5 carry one lower bound per dimension, which may be negative; for the
    // others the list stays empty.
    for (int32_t i = 0; offsets && i < rank; ++i) record.lowerBounds.push_back(I32());
    record.length = total;
    record.elementType = AdditionalInfo(ReadBinaryType());
    AddSlots(total, start);
    if (record.elementType.binaryType == BinaryType::Primitive) {
      record.kind = Record::Kind::PrimitiveArray;
      PrimitiveElements(record);
    } else {
      record.kind = Record::Kind::ValueArray;
      record.mark = Mark();
      Elements(record.elementType, total, depth);
    }
    return AddArray(std::move(record));
  }

  // Fixed-size elements are not decoded, only covered by a span of the input. Types without a
  // fixed size become single values on the stack, for AddArray to commit.
  void PrimitiveElements(ArrayRecord& record) {
    PrimitiveType type = record.elementType.primitive;
    int size = nrbf::PrimitiveSize(type);
    if (size > 0) {
      uint64_t bytes = record.length * static_cast<uint64_t>(size);
      if (bytes > Left()) Fail("array larger than the data left", record.offset);
      record.raw = bytes_.subspan(pos_, static_cast<size_t>(bytes));
      pos_ += bytes;
    } else {
      // Such an element takes at least one byte, so a length above the bytes left cannot be met.
      if (record.length > Left()) Fail("array larger than the data left", record.offset);
      record.mark = Mark();
      for (uint64_t i = 0; i < record.length; ++i) {
        if (stack_.size() == stack_.capacity()) Room(stack_);
        PrimitiveInto(type, stack_.emplace_back());
      }
    }
  }

  // The elements of an array, onto the value stack.
  void Elements(const MemberType& type, uint64_t length, int depth) {
    // Counts elements and not values, since a null run is one value for many elements: an array of
    // 10 made of one string and a run of nine nulls puts two values in the pool. The runs have to
    // end exactly at the length.
    uint64_t filled = 0;
    while (filled < length) {
      Value value = MemberValue(type, depth, true);
      filled += value.kind == Value::Kind::NullRun ? value.count : 1;
      if (filled > length) Fail("null run past the end of the array");
      Push(value);
    }
  }

  Value MemberValue(const MemberType& type, int depth, bool inArray) {
    // A member declared primitive has no record code in front; its bytes follow directly.
    if (type.binaryType == BinaryType::Primitive) return PrimitiveValue(type.primitive);
    for (;;) {
      size_t start = pos_;
      auto code = static_cast<RecordType>(U8());
      Value value;
      switch (code) {
        case RecordType::BinaryLibrary:
          Library();
          // A library record is not a value, so the loop goes on to the next code.
          continue;
        case RecordType::ObjectNull:
          return value;
        case RecordType::ObjectNullMultiple256:
        case RecordType::ObjectNullMultiple: {
          // A class member fills exactly one slot, which a run could not do.
          if (!inArray) Fail("a run of nulls outside an array", start);
          int64_t count = code == RecordType::ObjectNullMultiple256 ? U8() : I32();
          // An empty run would add a value without advancing the element count.
          if (count < 1) Fail("an empty run of nulls", start);
          value.kind = Value::Kind::NullRun;
          value.count = static_cast<uint32_t>(count);
          return value;
        }
        case RecordType::MemberReference: {
          int32_t id = I32();
          if (id <= 0) Fail("reference to object id " + std::to_string(id), start);
          value.kind = Value::Kind::Record;
          value.reference = true;
          value.index = id;  // resolved after the last record
          return value;
        }
        case RecordType::MemberPrimitiveTyped: {
          // The value brings its own type code because the declared type does not give one.
          PrimitiveType primitive = Primitive(true);
          return PrimitiveValue(primitive);
        }
        default:
          if (!IsObjectRecord(code)) Fail("unexpected record type " + std::to_string(static_cast<int>(code)), start);
          value.kind = Value::Kind::Record;
          // The nested record is complete on return, so this is already its final index and needs
          // no resolving.
          value.index = ObjectRecord(code, start, depth + 1);
          return value;
      }
    }
  }

  // Replaces the id in each noted value with the record's index: a value naming id 5 becomes 2 if
  // that object is record 2. It must run once only, as a second pass would take indexes for ids.
  void ResolveReferences() {
    Value* pool = doc_.values_.get();
    for (uint32_t at : references_) {
      Value& value = pool[at];
      const int32_t index = doc_.IndexOf(value.index);
      if (index < 0) Fail("reference to object " + std::to_string(value.index) + " that never comes", HolderOffset(at));
      value.index = index;
    }
  }
  // Where the record holding the pool's value `at` starts (for messages).
  size_t HolderOffset(uint32_t at) const {
    // Strings are left out because their `first` and `count` are positions in the input, not the
    // pool. A scan of all records is acceptable as it runs only for a failure message.
    for (const Record& record : doc_.records_)
      if (record.kind != Record::Kind::String && at >= record.first && at - record.first < record.count) return record.offset;
    return 0;
  }

  std::span<const uint8_t> bytes_;
  // Held by reference, so the caller's limits must outlive the parser; the document has its own
  // copy.
  const NrbfDocument::Limits& limits_;
  NrbfDocument& doc_;
  // Next unread byte; it only moves forward.
  size_t pos_ = 0;
  uint64_t slots_ = 0;
  uint64_t slotLimit_ = 0;
  // The class of each record that declared one, by its id: class index + 1
  // in a table up to the dense bound, a map beyond.
  std::vector<int32_t> denseClasses_;
  std::unordered_map<int32_t, int32_t> sparseClasses_;
  std::vector<Value> stack_;  // the values of the records being read
  std::vector<uint32_t> references_;  // the pool's values that name an object id
  size_t denseLimit_ = 0;  // ids below it go to the dense table
};

// The temporary limits live until the inner call has returned, which covers the whole parse.
NrbfDocument NrbfDocument::Parse(std::span<const uint8_t> bytes) { return Parse(bytes, Limits{}); }

// The document owns a copy of the input, so the caller may release its bytes afterwards. If Run
// throws, the partly filled document is destroyed and nothing is returned.
NrbfDocument NrbfDocument::Parse(std::span<const uint8_t> bytes, const Limits& limits) {
  NrbfDocument document;
  NrbfParser parser(bytes, limits, document);
  parser.Run();
  return document;
}

}  // namespace serial
