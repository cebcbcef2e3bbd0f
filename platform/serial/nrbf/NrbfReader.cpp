/*
 * Builds typed objects from a parsed NrbfDocument, guided by type descriptions. A Materializer
 * writes the root value into the caller's field. Values held by value are read by recursion, while
 * shared objects and boxes are made empty, registered by record index and put in a queue. Draining
 * that queue fills them one after another, which can queue more. Only then are references that
 * close a cycle cleared, since before that the members are not all in place. The steps share
 * budgets for work and memory derived from the input's size, and failures leave as exceptions.
 */
#include "platform/serial/nrbf/NrbfReader.h"

#include <array>
#include <cmath>
#include <cstring>
#include <map>
#include <mutex>
#include <optional>
#include <unordered_map>

#include "platform/serial/core/NetNames.h"
#include "platform/serial/core/Registry.h"
#include "platform/serial/core/Scalars.h"
#include "platform/serial/core/SerializationException.h"
#include "platform/engine/core/Log.h"
#include "platform/serial/nrbf/PrimitiveCode.h"

namespace serial {
namespace {

using nrbf::BinaryType;
using nrbf::PrimitiveType;
using Record = NrbfDocument::Record;
using Value = NrbfDocument::Value;
namespace sc = scalars;

// Counts nesting by value only: each queued object starts again at 0 in Drain, so a long chain of
// references does not add up. A list element costs one level and an inline record two, one in
// ReadInline and one in FillRecord. Depth 256 still passes, 257 fails.
constexpr int kMaxDepth = 256;
// What one object costs beyond its own size, even one built with its
// defaults from a class record without members (9 bytes of input): its
// shared block and the allocator's rounding, the reader's id table entry and
// queue entry, and the small allocations of a default-built object.
constexpr uint64_t kObjectOverhead = 192;
constexpr std::string_view kBigInteger = "System.Numerics.BigInteger";

// Being noreturn lets functions such as BoxedPrimitive end a branch here without returning a
// value.
[[noreturn]] void Fail(const std::string& message) { throw SerializationException(message); }

// Boolean, Char, Decimal and the date types are left out, so StorePrimitive refuses them for an
// integer field instead of taking their bits as a number.
bool IsIntegerPrimitive(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Byte: case PrimitiveType::SByte: case PrimitiveType::Int16: case PrimitiveType::UInt16:
    case PrimitiveType::Int32: case PrimitiveType::UInt32: case PrimitiveType::Int64: case PrimitiveType::UInt64:
      return true;
    default:
      return false;
  }
}

bool IsUnsignedPrimitive(PrimitiveType type) {
  return type == PrimitiveType::Byte || type == PrimitiveType::UInt16 || type == PrimitiveType::UInt32 ||
         type == PrimitiveType::UInt64;
}

// Narrows first so that the sign bit of the small type is extended: an SByte with bits 0xFF gives
// -1, not 255. A UInt64 above the int64 range would come out negative, so callers test
// IsUnsignedPrimitive beforehand.
int64_t SignedBits(const Value& value) {
  switch (value.primitive) {
    case PrimitiveType::SByte: return static_cast<int8_t>(value.bits);
    case PrimitiveType::Int16: return static_cast<int16_t>(value.bits);
    case PrimitiveType::Int32: return static_cast<int32_t>(value.bits);
    default: return static_cast<int64_t>(value.bits);
  }
}

// Only for Single and Double; any type other than Single has its 64 bits read as a double. A
// Single uses the low 32 bits alone.
double FloatingBits(const Value& value) {
  if (value.primitive == PrimitiveType::Single) {
    float f;
    uint32_t raw = static_cast<uint32_t>(value.bits);
    std::memcpy(&f, &raw, 4);
    return f;
  }
  double d;
  std::memcpy(&d, &value.bits, 8);
  return d;
}

engine::DateTime DateFromBits(uint64_t bits) {
  // The low 62 bits are the ticks and the top two the kind, so 0x4000000000000000 plus the ticks
  // is a UTC date. The mask keeps ticks from being negative, hence the single upper check below.
  // Kinds 2 and 3 both become Local.
  auto ticks = static_cast<int64_t>(bits & 0x3FFFFFFFFFFFFFFFull);
  unsigned kind = static_cast<unsigned>(bits >> 62);
  if (ticks > engine::DateTime::MaxTicks) Fail("date out of range");
  engine::DateTimeKind dateKind = kind == 0   ? engine::DateTimeKind::Unspecified
                                  : kind == 1 ? engine::DateTimeKind::Utc
                                              : engine::DateTimeKind::Local;  // 3: local, ambiguous hour
  return engine::DateTime(ticks, dateKind);
}

// The primitive whose bits a field of `kind` holds as they are (integers and
// IEEE numbers, little-endian), or None.
PrimitiveType SameType(TypeKind kind) {
  // These three need work that a plain copy of bits would skip: a bool is normalised to 0 or 1, a
  // date is split and range checked, a TimeSpan is constructed. None sends them to their own cases
  // in StorePrimitive.
  if (kind == TypeKind::Bool || kind == TypeKind::DateTime || kind == TypeKind::TimeSpan) return PrimitiveType::None;
  return nrbf::PrimitiveCode(kind);
}

// The low `size` bytes of `bits` (1, 2, 4 or 8), each size a single store.
void StoreBits(void* data, uint64_t bits, uint8_t size) {
  // Any size other than 1, 2 or 4 ends in the 8-byte store, so the caller must pass the exact size
  // of the field or its neighbour is overwritten.
  switch (size) {
    case 1: sc::Store(data, static_cast<uint8_t>(bits)); return;
    case 2: sc::Store(data, static_cast<uint16_t>(bits)); return;
    case 4: sc::Store(data, static_cast<uint32_t>(bits)); return;
    default: sc::Store(data, bits); return;
  }
}

// Used for error messages only. The last return serves a value outside the enumeration.
const char* KindName(TypeKind kind) {
  switch (kind) {
    case TypeKind::Bool: return "Boolean";
    case TypeKind::Int8: return "SByte";
    case TypeKind::UInt8: return "Byte";
    case TypeKind::Int16: return "Int16";
    case TypeKind::UInt16: return "UInt16";
    case TypeKind::Int32: return "Int32";
    case TypeKind::UInt32: return "UInt32";
    case TypeKind::Int64: return "Int64";
    case TypeKind::UInt64: return "UInt64";
    case TypeKind::Float: return "Single";
    case TypeKind::Double: return "Double";
    case TypeKind::String: return "String";
    case TypeKind::DateTime: return "DateTime";
    case TypeKind::TimeSpan: return "TimeSpan";
    case TypeKind::BigInteger: return "BigInteger";
    case TypeKind::Enum: return "enum";
    case TypeKind::List: return "List";
    case TypeKind::Array: return "array";
    case TypeKind::Dictionary: return "Dictionary";
    case TypeKind::Record: return "record";
    case TypeKind::Object: return "object";
    case TypeKind::Json: return "JSON";
  }
  return "?";
}

// The members of the runtime's own classes that the reader looks for.
enum class Known : uint8_t { EnumValue, Sign, Bits, Items, Size, Version, HashSize, Pairs, Key, Value, Boxed };
constexpr size_t kKnownCount = 11;
// Indexed by Known, so order and count must follow that enumeration: Known::Pairs has the value 7
// and finds "KeyValuePairs" at position 7. A new member needs an entry in the enumeration, here
// and in kKnownCount.
constexpr std::string_view kKnownNames[kKnownCount] = {"value__", "_sign",         "_bits", "_items", "_size", "Version",
                                                       "HashSize", "KeyValuePairs", "key",   "value",  "m_value"};
// Has to differ from the negative index that marks an absent member, so that absence is remembered
// too and not looked up again for each object.
constexpr int kNotLooked = -2;

// Holds the state of one read of one document: caches, queue, objects made and budgets. It keeps a
// reference to the document, which must outlive it.
class Materializer {
 public:
  // The work budget grows with the input: a stream of 1000 bytes allows 32000 + 65536 = 97536
  // units. Memory starts at what the document already holds, because both draw on the same budget.
  Materializer(const NrbfDocument& document)
      : doc_(document),
        budget_(static_cast<uint64_t>(document.end()) * 32 + 65536),
        memory_(document.memory()),
        memoryBudget_(document.Budget(document.end())) {
    // Counted before the resize, so a stream with too many class records fails before the room for
    // them is made.
    Charge(document.classCount() * sizeof(ClassCache));
    classes_.resize(document.classCount());
  }

  uint64_t memory() const { return memory_; }

  // The central dispatch: writes one value to `data`, which must be a live object of exactly the
  // C++ type that `type` describes, as it is cast unchecked. Shared records and objects may still
  // be empty on return and are filled by Drain. Each call costs one unit of work.
  void ReadInto(const Value& value, void* data, const TypeDesc& type, int depth) {
    if (++work_ > budget_) Fail("the graph needs more work than its size allows");
    if (depth > kMaxDepth) Fail("values nested too deeply");
    switch (type.kind) {
      case TypeKind::Bool: case TypeKind::Int8: case TypeKind::UInt8: case TypeKind::Int16: case TypeKind::UInt16:
      case TypeKind::Int32: case TypeKind::UInt32: case TypeKind::Int64: case TypeKind::UInt64:
      case TypeKind::Float: case TypeKind::Double: case TypeKind::DateTime: case TypeKind::TimeSpan:
        StorePrimitive(value, data, type.kind);
        return;
      case TypeKind::String:
        if (value.kind == Value::Kind::Null) {
          sc::SetNullString(data, type);
        } else {
          const std::string_view text = TextOf(value);
          // A text shorter than the string object itself is not counted. Where that object has 32
          // bytes, a text of 31 adds nothing and one of 40 adds 41, its terminator included.
          if (text.size() >= sizeof(std::string)) Charge(text.size() + 1);
          // The nullable flag decides the C++ type behind `data`: an optional string or a plain
          // one. The two casts must stay matched to it.
          if (type.nullable) static_cast<std::optional<std::string>*>(data)->emplace(text);
          else static_cast<std::string*>(data)->assign(text);
        }
        return;
      case TypeKind::Enum:
        ReadEnum(value, data, type);
        return;
      case TypeKind::BigInteger:
        *static_cast<bignum::BigInteger*>(data) = ReadBigInteger(value);
        return;
      case TypeKind::List:
        ReadList(value, data, type, depth);
        return;
      case TypeKind::Array:
        ReadArray(value, data, type, depth);
        return;
      case TypeKind::Dictionary:
        ReadDictionary(value, data, type, depth);
        return;
      case TypeKind::Record:
        if (type.shared) ReadShared(value, data, type);
        else ReadInline(value, data, type.record(), depth);
        return;
      case TypeKind::Object:
        *static_cast<ObjectRef*>(data) = ReadObject(value);
        return;
      case TypeKind::Json:
        Fail("untyped JSON fields are not part of the binary format");
    }
  }

  // Fills objects in the order they were made until none is waiting. Filling can add entries, so
  // the size is read again on each pass. Working from a queue keeps a long linked list from
  // becoming deep recursion.
  void Drain() {
    while (pendingNext_ < pending_.size()) {
      // A copy, not a reference: filling this object may push to pending_ and move its storage.
      Pending next = pending_[pendingNext_++];
      Value value;
      value.kind = Value::Kind::Record;
      value.index = next.index;
      if (next.record) {
        FillRecord(doc_.record(next.index), next.data, *next.record, 0);
      } else {
        // A box's contents are read by presenting its own record again as a value of the container
        // type. Going through ReadObject would only find the box already registered.
        ReadInto(value, next.data, *next.boxed, 0);
      }
    }
  }

 private:
  // Counts `bytes` about to be allocated: the document and the objects made
  // from it stay within the budget of the input's size.
  void Charge(uint64_t bytes) {
    // The total only grows. What TryReadWhole drops is not taken off again, so retried records are
    // counted once more.
    memory_ += bytes;
    if (memory_ > memoryBudget_) Fail("the graph needs more memory than its size allows");
  }

  struct Pending {
    // Exactly one of `record` and `boxed` is set, and Drain chooses by it.
    int32_t index;
    const RecordDesc* record;  // a record, or
    const TypeDesc* boxed;     // the container of a box
    // Does not own its target, which instances_ or boxes_ keeps alive. Forgetting an object there
    // therefore requires removing its queue entry as well.
    void* data;
  };

  const Record& RecordOf(const Value& value, const char* expected) {
    // The kind must be tested before `index` is used, since `index` shares its storage with the
    // count of a null run or text.
    if (value.kind != Value::Kind::Record)
      Fail(std::string("expected ") + expected + ", found " +
           (value.kind == Value::Kind::Null ? "null" : "a primitive value"));
    return doc_.record(value.index);
  }

  const Record& ClassOf(const Value& value, const char* expected) {
    const Record& record = RecordOf(value, expected);
    if (record.kind != Record::Kind::Class) Fail(std::string("expected ") + expected + ", found " + Describe(record));
    return record;
  }

  // The class's name as the file gives it (for messages).
  std::string ClassName(const Record& record) const { return std::string(doc_.classInfo(record).name); }

  std::string Describe(const Record& record) {
    switch (record.kind) {
      case Record::Kind::Class: return "an object of " + ClassName(record);
      case Record::Kind::String: return "a string";
      default: return "an array";
    }
  }

  // How a record's field is filled from a class's member.
  enum class Fill : uint8_t {
    Skip,  // the class has no such member: the field keeps its default
    Copy,  // a primitive of the field's own type: its bits as they stand
    Bool,  // a Boolean for a bool field
    Read,  // anything else, through ReadInto
  };
  // One step for each entry of RecordDesc::fields, in the same order, so plan[i] belongs to
  // desc.fields[i].
  struct FieldPlan {
    int32_t member = -1;
    Fill fill = Fill::Skip;
    uint8_t size = 0;  // Copy: bytes
  };

  // What is known of one class record of the document, found once.
  struct ClassCache {
    bool computed = false;
    std::string name;                    // canonical
    // The address of a TypeDesc or RecordDesc, compared by identity. Only the last match is kept:
    // a class expected under two descriptions in turn has its name compared at each change, which
    // costs time but gives the same result.
    const void* matched = nullptr;       // the expected type it was last found to be
    const RecordDesc* mapped = nullptr;  // the record its plan is for
    std::vector<FieldPlan> plan;         // how each field is filled
    // Kept apart from `registered` because null is a valid answer there: the name was looked up
    // and is not registered.
    bool looked = false;
    const RegisteredClass* registered = nullptr;  // by name, once looked up
    std::array<int, kKnownCount> known = MakeKnown();  // member index of each Known, once looked up
  };
  static std::array<int, kKnownCount> MakeKnown() {
    std::array<int, kKnownCount> known;
    // A zero would stand for the first member of the class, so each entry must start with the
    // marker.
    known.fill(kNotLooked);
    return known;
  }

  const RegisteredClass* RegisteredOf(const Record& record) {
    ClassCache& cache = CacheOf(record);
    if (!cache.looked) {
      cache.registered = Registry::FindByName(cache.name);
      cache.looked = true;
    }
    return cache.registered;
  }

  ClassCache& CacheOf(const Record& record) {
    // The record must be of kind Class, as an array's index counts in another table. classes_ gets
    // its size in the constructor and is not resized later, so the reference stays valid through
    // nested reads.
    ClassCache& cache = classes_[static_cast<size_t>(record.index)];
    if (!cache.computed) [[unlikely]] Learn(record, cache);
    return cache;
  }
  [[gnu::noinline]] void Learn(const Record& record, ClassCache& cache) {
    cache.name = NetNames::Canonical(doc_.classInfo(record).name);
    cache.computed = true;
  }

  const std::string& CanonicalClass(const Record& record) { return CacheOf(record).name; }

  // The canonical name expected for a type or record description: the same
  // for every read, so it is found once per process.
  template <class Make>
  const std::string& Expected(const void* key, Make make) {
    // The per-read table is tried first and needs no lock. The keys are addresses, so a
    // description must stay in place and keep its name while the process runs.
    auto found = expected_.find(key);
    if (found != expected_.end()) return *found->second;
    static std::mutex mutex;
    static std::unordered_map<const void*, std::unique_ptr<const std::string>> names;
    // Taken on the first use of a key in this read. `make` runs while the lock is held and so must
    // not call back into Expected. The names are held by pointer, which keeps their addresses
    // valid when the map grows.
    std::lock_guard lock(mutex);
    auto& name = names[key];
    if (!name) name = std::make_unique<const std::string>(make());
    return *expected_.emplace(key, name.get()).first->second;
  }
  const std::string& ExpectedName(const RecordDesc& record) {
    return Expected(&record, [&] { return NetNames::Canonical(NetNames::FullName(record)); });
  }

  // The record's class must be the one expected under `key` (a type or a
  // record description), whose name `make` gives.
  template <class Make>
  void CheckClass(const Record& record, const void* key, Make make) {
    ClassCache& cache = CacheOf(record);
    // Saves the string comparison for runs of the same class: 1000 inline records in one list
    // compare names once and pointers 999 times.
    if (cache.matched == key) return;
    const std::string& expected = Expected(key, make);
    // The comparison uses canonical names on both sides, while the message quotes the name as the
    // stream spells it.
    if (cache.name != expected) Fail("expected an object of " + expected + ", found " + ClassName(record));
    cache.matched = key;
  }
  void CheckClass(const Record& record, const TypeDesc& type) {
    CheckClass(record, &type, [&] { return NetNames::CanonicalName(type); });
  }
  void CheckClass(const Record& record, const RecordDesc& desc) {
    CheckClass(record, &desc, [&] { return NetNames::Canonical(NetNames::FullName(desc)); });
  }

  // The value of a named member, or null when the class has no such member.
  const Value* Member(const Record& record, std::string_view name) {
    int index = doc_.classInfo(record).IndexOf(name);
    return index < 0 ? nullptr : &doc_.values(record)[static_cast<size_t>(index)];
  }
  // The same for the members the reader itself looks for, found once per class.
  const Value* Member(const Record& record, Known member) {
    ClassCache& cache = CacheOf(record);
    int& index = cache.known[static_cast<size_t>(member)];
    // The index is stored for the class but the value is taken from this record: objects of one
    // class record have their members in the same order.
    if (index == kNotLooked) index = doc_.classInfo(record).IndexOf(kKnownNames[static_cast<size_t>(member)]);
    return index < 0 ? nullptr : &doc_.values(record)[static_cast<size_t>(index)];
  }

  std::string_view TextOf(const Value& value) {
    const Record& record = RecordOf(value, "a string");
    if (record.kind != Record::Kind::String) Fail("expected a string, found " + Describe(record));
    return doc_.text(record);
  }

  // Stores a primitive and converts only where stated: integers go into other integer types if
  // they fit, and integers or either float type into floating fields. A floating value is not
  // accepted for an integer field.
  void StorePrimitive(const Value& value, void* data, TypeKind kind) {
    if (value.kind != Value::Kind::Primitive)
      Fail(std::string("expected a ") + KindName(kind) + " value, found " +
           (value.kind == Value::Kind::Null ? std::string("null") : Describe(doc_.record(value.index))));
    PrimitiveType source = value.primitive;
    // The usual case: the field's own type, stored as it stands.
    if (source != PrimitiveType::None && source == SameType(kind)) {
      StoreBits(data, value.bits, static_cast<uint8_t>(sc::SizeOf(kind)));
      return;
    }
    switch (kind) {
      case TypeKind::Bool:
        // Leaving the switch with break, here and below, leads to the mismatch error at the end of
        // the function.
        if (source != PrimitiveType::Boolean) break;
        sc::Store<bool>(data, value.bits != 0);
        return;
      case TypeKind::Float:
      case TypeKind::Double: {
        double number;
        // Unsigned types are tested before the general integer case: a UInt64 of
        // 18446744073709551615 passed through SignedBits would become -1. Large integers are
        // rounded to what a double can hold, so 9007199254740993 becomes 9007199254740992.
        if (source == PrimitiveType::Single || source == PrimitiveType::Double) number = FloatingBits(value);
        else if (IsUnsignedPrimitive(source)) number = static_cast<double>(value.bits);
        else if (IsIntegerPrimitive(source)) number = static_cast<double>(SignedBits(value));
        else break;
        if (kind == TypeKind::Float) sc::Store<float>(data, static_cast<float>(number));
        else sc::Store<double>(data, number);
        return;
      }
      case TypeKind::DateTime:
        if (source != PrimitiveType::DateTime) break;
        *static_cast<engine::DateTime*>(data) = DateFromBits(value.bits);
        return;
      case TypeKind::TimeSpan:
        // An Int64 is accepted as well and taken as the same 64-bit count.
        if (source != PrimitiveType::TimeSpan && source != PrimitiveType::Int64) break;
        *static_cast<engine::TimeSpan*>(data) = engine::TimeSpan(static_cast<int64_t>(value.bits));
        return;
      default:
        if (!IsIntegerPrimitive(source)) break;
        StoreInteger(value, data, kind);
        return;
    }
    Fail(std::string("a primitive of type ") + std::to_string(static_cast<int>(source)) + " does not fit a " +
         KindName(kind) + " field");
  }

  void StoreInteger(const Value& value, void* data, TypeKind kind) {
    if (!IsIntegerPrimitive(value.primitive)) Fail(std::string("expected an integer for a ") + KindName(kind) + " value");
    // The check works on the value in the source's own signedness: a UInt16 of 300 is tested as
    // 300, an Int16 with bits 0xFFFF as -1. It has to precede the store, which takes a plain
    // int64_t.
    bool fits = IsUnsignedPrimitive(value.primitive) ? sc::FitsUnsigned(kind, value.bits)
                                                      : sc::FitsSigned(kind, SignedBits(value));
    if (!fits) Fail(std::string("integer out of range for a ") + KindName(kind) + " field");
    // A UInt64 above the int64 range passes as its bit pattern, which the range check has already
    // accepted for this kind.
    sc::StoreInteger(data, kind, IsUnsignedPrimitive(value.primitive) ? static_cast<int64_t>(value.bits) : SignedBits(value));
  }

  void ReadEnum(const Value& value, void* data, const TypeDesc& type) {
    // An enum comes in two forms: the bare number, or a class record whose value__ member holds
    // it. Both end in StoreInteger with the underlying type, so both are range checked.
    if (value.kind == Value::Kind::Primitive) {
      StoreInteger(value, data, type.underlying);
      return;
    }
    const Record& record = ClassOf(value, "an enum value");
    // Without a declared name the class is not compared. The name is used as it is against the
    // canonical class name, so enumName must already be in canonical form.
    if (!type.enumName.empty()) {
      CheckClass(record, &type, [&] { return std::string(type.enumName); });
    }
    const Value* raw = Member(record, Known::EnumValue);
    if (!raw || raw->kind != Value::Kind::Primitive) Fail("an enum value without value__");
    StoreInteger(*raw, data, type.underlying);
  }

  bignum::BigInteger ReadBigInteger(const Value& value) {
    const Record& record = ClassOf(value, "a BigInteger");
    if (CanonicalClass(record) != kBigInteger) Fail("expected a BigInteger, found " + ClassName(record));
    const Value* sign = Member(record, Known::Sign);
    const Value* bits = Member(record, Known::Bits);
    if (!sign) Fail("a BigInteger without _sign");
    int32_t signValue = 0;
    StorePrimitive(*sign, &signValue, TypeKind::Int32);
    std::vector<uint32_t> words;
    // In .NET a null _bits means that _sign is the number itself, so 5 is stored as _sign 5.
    // Otherwise _bits holds the magnitude, lowest word first, and _sign its sign: -1 with words 0
    // and 1 is -4294967296.
    if (bits && bits->kind != Value::Kind::Null) {
      const Record& record = RecordOf(*bits, "the words of a BigInteger");
      if (record.kind != Record::Kind::PrimitiveArray) Fail("the words of a BigInteger are not a UInt32 array");
      const NrbfDocument::Array& array = doc_.array(record);
      if (array.elementType.primitive != PrimitiveType::UInt32 || array.rank != 1)
        Fail("the words of a BigInteger are not a UInt32 array");
      words.resize(array.length);
      // Copies raw.size() bytes, which relies on the document giving four bytes for each of
      // `length` elements: three words are 12 bytes. The bytes are little-endian and are not
      // swapped, so the host must be little-endian too.
      if (!array.raw.empty()) std::memcpy(words.data(), array.raw.data(), array.raw.size());
    }
    // Once there are words, _sign carries only the sign, so a number such as 7 would contradict
    // them.
    if (!words.empty() && signValue != 1 && signValue != -1) Fail("a BigInteger with words and a sign other than 1 or -1");
    return bignum::BigInteger::FromRepresentation(signValue, words);
  }

  // Elements of an array record into a sequence of `count` items.
  void ReadElements(const Record& record, size_t count, void* data, const TypeDesc& type, int depth) {
    // Work and memory are counted before anything is made.
    work_ += count;
    // Counts the elements up front. Those that later pass through ReadInto cost a second unit
    // each; a block copied whole costs only this one.
    if (work_ > budget_) Fail("the graph needs more work than its size allows");
    Charge(static_cast<uint64_t>(count) * type.element->size);
    // Emptied first so that each element is newly made. Elements left from the field's default
    // would otherwise survive where a null leaves an inline class untouched.
    type.sequence.resize(data, 0);
    type.sequence.resize(data, count);
    const TypeDesc& element = *type.element;
    const NrbfDocument::Values values = doc_.values(record);
    // Raw bytes exist for element types of fixed size. Arrays of Char or Decimal carry `values`
    // and take the loop further down; an empty one comes in here, where count is 0 and nothing is
    // read.
    if (record.kind == Record::Kind::PrimitiveArray && values.empty()) {
      const NrbfDocument::Array& array = doc_.array(record);
      int size = nrbf::PrimitiveSize(array.elementType.primitive);
      // The elements' own type: the raw bytes are the sequence's contents
      // (std::vector and serial::Array hold their elements side by side).
      if (count > 0 && array.elementType.primitive == SameType(element.kind)) {
        // `count` can be smaller than the array: a List of three Int32 in an array of four slots
        // copies 12 bytes, not 16.
        std::memcpy(type.sequence.at(data, 0), array.raw.data(), count * static_cast<size_t>(size));
        return;
      }
      // When the types differ, each element is widened to a Value and converted singly. The bits
      // are cleared each time because fewer than eight bytes may be copied: an Int16 of FE FF
      // becomes 0xFFFE, which SignedBits turns into -2.
      Value item;
      item.kind = Value::Kind::Primitive;
      item.primitive = array.elementType.primitive;
      for (size_t i = 0; i < count; ++i) {
        item.bits = 0;
        std::memcpy(&item.bits, array.raw.data() + i * static_cast<size_t>(size), static_cast<size_t>(size));
        ReadInto(item, type.sequence.at(data, i), element, depth + 1);
      }
      return;
    }
    size_t i = 0;
    Value null;
    for (const Value& item : values) {
      if (i >= count) break;
      // One item can cover several slots, so `i` counts slots and not items. With count 4, a run
      // of five nulls starting at slot 2 fills slots 2 and 3 and stops there.
      if (item.kind == Value::Kind::NullRun) {
        for (uint32_t n = 0; n < item.count && i < count; ++n, ++i) ReadInto(null, type.sequence.at(data, i), element, depth + 1);
      } else {
        ReadInto(item, type.sequence.at(data, i++), element, depth + 1);
      }
    }
  }

  const Record& ArrayOf(const Value& value, const char* what) {
    const Record& array = RecordOf(value, what);
    if (array.kind != Record::Kind::PrimitiveArray && array.kind != Record::Kind::ValueArray)
      Fail(std::string("expected ") + what + ", found " + Describe(array));
    // The values of a record are one flat sequence, so an array of higher rank is refused instead
    // of being read as a longer list.
    if (doc_.array(array).rank != 1) Fail("multi-dimensional arrays are not supported");
    return array;
  }

  void ReadList(const Value& value, void* data, const TypeDesc& type, int depth) {
    if (value.kind == Value::Kind::Null) {
      // The sequence has no null state here: a null List becomes an empty one, and so does a null
      // array below.
      type.sequence.resize(data, 0);
      return;
    }
    const Record& list = ClassOf(value, "a List");
    CheckClass(list, type);
    const Value* items = Member(list, Known::Items);
    const Value* size = Member(list, Known::Size);
    if (!items || !size) Fail("a List without _items or _size");
    int32_t count = 0;
    StorePrimitive(*size, &count, TypeKind::Int32);
    if (items->kind == Value::Kind::Null) {
      if (count != 0) Fail("a List with items but no array");
      type.sequence.resize(data, 0);
      return;
    }
    const Record& array = ArrayOf(*items, "the items of a List");
    // The array may be longer than _size, as a .NET List keeps spare capacity: size 3 over four
    // slots reads the first three. The reverse would read past the elements.
    if (count < 0 || static_cast<uint64_t>(count) > doc_.array(array).length) Fail("a List whose size exceeds its array");
    ReadElements(array, static_cast<size_t>(count), data, type, depth);
  }

  void ReadArray(const Value& value, void* data, const TypeDesc& type, int depth) {
    if (value.kind == Value::Kind::Null) {
      type.sequence.resize(data, 0);
      return;
    }
    const Record& array = ArrayOf(value, "an array");
    ReadElements(array, static_cast<size_t>(doc_.array(array).length), data, type, depth);
  }

  // A string key is a view of the document's text.
  DictionaryKey ReadKey(const Value& value, const TypeDesc& keyType) {
    // Integer and enum keys are carried as int64_t, strings as text. The string view depends on
    // the document staying alive.
    DictionaryKey key;
    if (keyType.kind == TypeKind::String) {
      if (value.kind == Value::Kind::Null) Fail("a null dictionary key");
      key.text = TextOf(value);
      return key;
    }
    TypeKind kind = sc::IntegralOf(keyType);
    // Eight zeroed, aligned bytes hold the widest integer kind, whichever one is written below.
    alignas(8) unsigned char buffer[8] = {};
    if (keyType.kind == TypeKind::Enum) ReadEnum(value, buffer, keyType);
    else StorePrimitive(value, buffer, kind);
    // Only UInt64 can exceed the int64 range. It is kept by bit pattern, so 18446744073709551615
    // becomes -1 and different keys remain different.
    key.integer = kind == TypeKind::UInt64 ? static_cast<int64_t>(sc::LoadUnsigned(buffer, kind)) : sc::LoadSigned(buffer, kind);
    return key;
  }

  void ReadDictionary(const Value& value, void* data, const TypeDesc& type, int depth, bool dropUnknown = false) {
    // Cleared before anything else, so a null dictionary or one without pairs ends up empty
    // instead of keeping default entries.
    type.dictionary.clear(data);
    if (value.kind == Value::Kind::Null) return;
    const Record& dictionary = ClassOf(value, "a Dictionary");
    CheckClass(dictionary, type);
    int32_t version = 0;
    int32_t hashSize = 0;
    if (const Value* v = Member(dictionary, Known::Version)) StorePrimitive(*v, &version, TypeKind::Int32);
    if (const Value* h = Member(dictionary, Known::HashSize)) StorePrimitive(*h, &hashSize, TypeKind::Int32);
    const Value* pairs = Member(dictionary, Known::Pairs);
    if (pairs && pairs->kind != Value::Kind::Null) {
      const Record& array = ArrayOf(*pairs, "the pairs of a Dictionary");
      for (const Value& item : doc_.values(array)) {
        // A run of nulls is rejected here too, as it is not of kind Record.
        if (item.kind != Value::Kind::Record) Fail("a null pair in a Dictionary");
        const Record& pair = ClassOf(item, "a KeyValuePair");
        const Value* key = Member(pair, Known::Key);
        const Value* entry = Member(pair, Known::Value);
        if (!key || !entry) Fail("a KeyValuePair without key or value");
        // The key is read before the value, so TryReadWhole can name it in its warning.
        DictionaryKey read = ReadKey(*key, *type.key);
        Charge(type.key->size + type.value->size + 48);
        if (dropUnknown && type.value->kind == TypeKind::Object) {
          // Read whole (with the objects it reaches) before it is kept.
          std::optional<ObjectRef> kept = TryReadWhole(*entry, read.text);
          // The key is left out altogether and the other pairs are still read. Because add comes
          // after the trial, a dropped pair leaves no empty entry behind.
          if (!kept) continue;
          void* slot = type.dictionary.add(data, read);
          if (!slot) Fail("a Dictionary with a duplicate key");
          *static_cast<ObjectRef*>(slot) = std::move(*kept);
          continue;
        }
        void* slot = type.dictionary.add(data, read);
        if (!slot) Fail("a Dictionary with a duplicate key");
        ReadInto(*entry, slot, *type.value, depth + 1);
      }
    }
    // Comes after the last pair so that adding entries cannot disturb the restored state. A
    // negative HashSize is passed on as 0.
    type.dictionary.restore(data, version, hashSize > 0 ? hashSize : 0);
  }

  // The objects a value being tried has made so far, to be forgotten if it
  // is dropped.
  struct Trial {
    // Both lists hold record indexes, the keys needed to undo the entries in created_ and boxes_.
    std::vector<int32_t> created;
    std::vector<int32_t> boxes;
  };

  // Reads an `object` value with every object it reaches. A class this
  // build does not know somewhere inside drops the value (with a warning and
  // the objects it alone made) and gives nullopt; other failures fail the read.
  std::optional<ObjectRef> TryReadWhole(const Value& value, std::string_view key) {
    // The outer queue is set aside so that Drain below fills only what this value reaches.
    // Otherwise an unknown class in an unrelated waiting object would drop this value.
    std::vector<Pending> outer;
    outer.swap(pending_);
    const size_t outerNext = pendingNext_;
    pendingNext_ = 0;
    Trial trial;
    Trial* enclosing = trial_;
    trial_ = &trial;
    std::optional<ObjectRef> result;
    try {
      result = ReadObject(value);
      // Must run inside the try: ReadObject only makes the first object, and an unknown class
      // deeper in the graph shows up when the members are filled.
      Drain();
    } catch (const UnknownClassException& error) {
      engine::Log::Warning("Dropped the saved key \"" + std::string(key) + "\": " + error.what());
      // The entry in instances_ is emptied, not erased, because created_ refers to the others by
      // position. With slot 5, instances_[4] is cleared and the slot returns to 0, so another
      // value that reaches this record makes it afresh.
      for (int32_t index : trial.created) {
        int32_t& slot = created_[static_cast<size_t>(index)];
        instances_[static_cast<size_t>(slot - 1)] = Instance{};
        slot = 0;
      }
      for (int32_t index : trial.boxes) {
        if (auto found = boxes_.find(index); found != boxes_.end()) {
          // The key comes from the box pointer, so this entry goes before the one in boxes_ that
          // holds the box.
          boxTypes_.erase(found->second.get());
          boxes_.erase(found);
        }
      }
      // The queue may still point into the objects just forgotten.
      pending_.clear();
      result.reset();
    } catch (...) {
      // Other failures end the whole read, so the objects are not undone. trial_ still has to be
      // reset, as it points to a local of this call.
      trial_ = enclosing;
      pending_.swap(outer);
      pendingNext_ = outerNext;
      throw;
    }
    trial_ = enclosing;
    // What this value made belongs to the enclosing value too.
    if (enclosing && result) {
      // If the enclosing value is dropped later, these objects must be forgotten with it, although
      // their own trial succeeded.
      enclosing->created.insert(enclosing->created.end(), trial.created.begin(), trial.created.end());
      enclosing->boxes.insert(enclosing->boxes.end(), trial.boxes.begin(), trial.boxes.end());
    }
    pending_.swap(outer);
    pendingNext_ = outerNext;
    return result;
  }

  // Reads a record that lives inside its owner. It has no identity of its own: it enters neither
  // created_ nor the queue, and is filled at once.
  void ReadInline(const Value& value, void* data, const RecordDesc& desc, int depth) {
    if (value.kind == Value::Kind::Null) {
      if (desc.valueType) Fail("null for a value of " + std::string(desc.netName));
      return;  // a class held by value keeps its defaults
    }
    // Passed on as a C string, so netName must be zero-terminated, as a string literal is.
    const Record& record = ClassOf(value, desc.netName.empty() ? "an object" : desc.netName.data());
    CheckClass(record, desc);
    FillRecord(record, data, desc, depth + 1);
  }

  // The object of a record index, made on first use; valid until the next Create.
  const Instance& Create(int32_t index, const RecordDesc* expected) {
    // Room for one slot per record is made on first use, so reading a graph without class objects
    // does not pay for it.
    if (created_.empty()) {
      Charge(doc_.records().size() * (sizeof(int32_t) + sizeof(Instance)));
      created_.resize(doc_.records().size());
      instances_.reserve(doc_.records().size());
    }
    // A second arrival returns the same instance, which keeps shared identity. It also ends loops,
    // since an object is registered before its members are read. The expected type is not compared
    // here; ReadShared does that when it assigns.
    if (int32_t slot = created_[static_cast<size_t>(index)]; slot > 0) {
      revisited_ = true;
      return instances_[static_cast<size_t>(slot - 1)];
    }
    const Record& record = doc_.record(index);
    if (record.kind != Record::Kind::Class) Fail("expected an object, found " + Describe(record));
    ClassCache& cache = CacheOf(record);
    const std::string& name = cache.name;
    const RecordDesc* desc = nullptr;
    // The expected class is tried first and needs no registration. Any other name, such as that of
    // a derived class, must be found in the registry as a record.
    if (expected && !expected->netName.empty() && (cache.matched == expected || ExpectedName(*expected) == name)) {
      desc = expected;
      cache.matched = expected;
    } else if (const RegisteredClass* entry = RegisteredOf(record); entry && entry->record) {
      desc = entry->record;
    } else {
      // Has its own exception type because TryReadWhole catches it to drop a single value, while a
      // plain SerializationException fails the read.
      throw UnknownClassException("unknown class " + ClassName(record));
    }
    if (!desc->create) Fail("the class " + name + " is abstract");
    Charge(desc->size + kObjectOverhead);
    const Instance& instance = instances_.emplace_back(desc->create());
    // The size after the insertion is the position plus one: the first object gets 1, and 0 keeps
    // the meaning of not made.
    created_[static_cast<size_t>(index)] = static_cast<int32_t>(instances_.size());
    if (trial_) trial_->created.push_back(index);
    // The object is handed out with default members and filled when Drain reaches it. Code that
    // runs before then must not depend on its contents.
    pending_.push_back(Pending{index, desc, nullptr, instance.data.get()});
    return instance;
  }

  void ReadShared(const Value& value, void* data, const TypeDesc& type) {
    if (value.kind == Value::Kind::Null) {
      type.pointer.reset(data);
      return;
    }
    // Called for its check alone: a primitive has no record index, so it must be refused before
    // value.index is used.
    const Record& record = RecordOf(value, "an object");
    (void)record;
    const Instance& instance = Create(value.index, &type.record());
    // Create may have chosen a registered class unrelated to the field's type; the pointer's own
    // assign decides whether it fits.
    if (!type.pointer.assign(data, instance))
      Fail("an object of " + std::string(instance.record->netName) + " where " +
           std::string(type.record().netName) + " is expected");
  }

  ObjectRef BoxedPrimitive(const Value& value) {
    // Only these five types are accepted. An Int64, for instance, is refused even if its value is
    // small, and with a plain failure, so TryReadWhole does not drop it.
    switch (value.primitive) {
      case PrimitiveType::Boolean: return ObjectRef(value.bits != 0);
      case PrimitiveType::Int32: return ObjectRef(static_cast<int32_t>(value.bits));
      case PrimitiveType::Single: return ObjectRef(static_cast<float>(FloatingBits(value)));
      case PrimitiveType::Double: return ObjectRef(FloatingBits(value));
      case PrimitiveType::DateTime: return ObjectRef(DateFromBits(value.bits));
      default:
        Fail("a boxed primitive of type " + std::to_string(static_cast<int>(value.primitive)) +
             " cannot be held in an object field");
    }
  }

  ObjectRef ReadObject(const Value& value) {
    if (value.kind == Value::Kind::Null) return ObjectRef();
    if (value.kind == Value::Kind::Primitive) return BoxedPrimitive(value);
    const Record& record = doc_.record(value.index);
    if (record.kind == Record::Kind::String) return ObjectRef(std::string(doc_.text(record)));
    const RegisteredClass* entry = nullptr;
    if (record.kind == Record::Kind::Class) {
      const std::string& name = CanonicalClass(record);
      // A boxed primitive written as its own class record ({m_value}).
      if (name.rfind("System.", 0) == 0 && doc_.classInfo(record).memberNames.size() == 1) {
        if (const Value* raw = Member(record, Known::Boxed); raw && raw->kind == Value::Kind::Primitive)
          return BoxedPrimitive(*raw);
      }
      entry = RegisteredOf(record);
      if (!entry) throw UnknownClassException("unknown class " + name);
    } else {
      // An array record has no class entry, so its name is built from its shape, such as
      // "System.Int32[]", and looked up in the registry.
      std::string name = NetNames::Canonical(doc_.ArrayTypeName(record));
      entry = Registry::FindByName(name);
      if (!entry) throw UnknownClassException("unknown class " + name);
    }
    if (entry->record) {
      const Instance& instance = Create(value.index, nullptr);
      // An instance without an Object part can still serve a typed shared field, but there is
      // nothing here for an ObjectRef to hold.
      if (!instance.object) Fail("the class " + CanonicalClass(record) + " cannot be held in an object field");
      return ObjectRef(instance.object);
    }
    // Two references to one container record share one box, as two references to a class record
    // share one instance.
    if (auto found = boxes_.find(value.index); found != boxes_.end()) {
      revisited_ = true;
      return ObjectRef(found->second);
    }
    Charge(entry->boxed->size + kObjectOverhead);
    std::shared_ptr<Object> box = entry->createBoxed();
    // Registered before the contents are read, so a container that holds itself finds this box
    // again instead of making another.
    boxes_.emplace(value.index, box);
    boxTypes_.emplace(box.get(), entry);
    if (trial_) trial_->boxes.push_back(value.index);
    pending_.push_back(Pending{value.index, nullptr, entry->boxed, entry->boxedValue(box.get())});
    return ObjectRef(box);
  }

  // The members are typed by the class record, so a member declared as a
  // primitive holds a primitive value in every object of the class.
  std::vector<FieldPlan> MakePlan(const NrbfDocument::ClassInfo& info, const RecordDesc& desc) {
    std::vector<FieldPlan> plan;
    plan.reserve(desc.fields.size());
    for (const FieldDesc& field : desc.fields) {
      FieldPlan& step = plan.emplace_back();
      step.member = info.IndexOf(field.name);
      // The step keeps Fill::Skip. Members of the stream that no field asks for do not appear in
      // the plan at all.
      if (step.member < 0) continue;
      const NrbfDocument::MemberType& member = info.memberTypes[static_cast<size_t>(step.member)];
      step.fill = Fill::Read;
      if (member.binaryType != BinaryType::Primitive) continue;
      // Only an exact match of types is copied. An Int32 member for an Int64 field stays with
      // Fill::Read and gets its range check in StorePrimitive.
      if (member.primitive == SameType(field.type->kind) && member.primitive != PrimitiveType::None) {
        step.fill = Fill::Copy;
        step.size = static_cast<uint8_t>(nrbf::PrimitiveSize(member.primitive));
      } else if (member.primitive == PrimitiveType::Boolean && field.type->kind == TypeKind::Bool) {
        step.fill = Fill::Bool;
      }
    }
    return plan;
  }

  // Matching names to fields happens once per class and description, not per object. The returned
  // reference survives nested reads: cache.plan is set only once, and entries of plans_ do not
  // move when others are added.
  const std::vector<FieldPlan>& PlanOf(const Record& record, const RecordDesc& desc) {
    ClassCache& cache = CacheOf(record);
    if (cache.mapped == &desc) return cache.plan;
    if (!cache.mapped) {
      cache.plan = MakePlan(doc_.classInfo(record), desc);
      cache.mapped = &desc;
      return cache.plan;
    }
    // The same class read as another record (rare): kept aside.
    auto key = std::make_pair(record.index, &desc);
    auto found = plans_.find(key);
    if (found != plans_.end()) return found->second;
    return plans_.emplace(key, MakePlan(doc_.classInfo(record), desc)).first->second;
  }

  void FillRecord(const Record& record, void* data, const RecordDesc& desc, int depth) {
    const std::vector<FieldPlan>& plan = PlanOf(record, desc);
    const NrbfDocument::Values values = doc_.values(record);
    // Skipped fields count as well, so a record with many fields and few members in the stream
    // still uses up work.
    work_ += plan.size();
    if (work_ > budget_) Fail("the graph needs more work than its size allows");
    for (size_t i = 0; i < plan.size(); ++i) {
      const FieldPlan& step = plan[i];
      const FieldDesc& field = desc.fields[i];
      switch (step.fill) {
        case Fill::Skip:
          continue;
        case Fill::Copy:
          // Goes past ReadInto and its checks of kind and type. MakePlan has settled these for the
          // whole class, so its conditions must stay as strict as this store needs.
          StoreBits(field.In(data), values[static_cast<size_t>(step.member)].bits, step.size);
          continue;
        case Fill::Bool:
          sc::Store<bool>(field.In(data), values[static_cast<size_t>(step.member)].bits != 0);
          continue;
        case Fill::Read:
          break;
      }
      // Each level puts its class and field in front, so a failure in nested inline records reads
      // as a path from the outermost to the innermost.
      try {
        const Value& value = values[static_cast<size_t>(step.member)];
        if ((field.flags & DropUnknownClasses) && field.type->kind == TypeKind::Dictionary) {
          // This branch does not go through ReadInto, so it counts its own unit of work.
          if (++work_ > budget_) Fail("the graph needs more work than its size allows");
          ReadDictionary(value, field.In(data), *field.type, depth + 1, true);
        } else {
          ReadInto(value, field.In(data), *field.type, depth + 1);
        }
      } catch (const UnknownClassException& error) {
        // Thrown again under its own type and caught ahead of the general case. Turned into a
        // plain SerializationException, it would pass TryReadWhole and fail the whole read.
        throw UnknownClassException(ClassName(record) + "." + field.name + ": " + error.what());
      } catch (const SerializationException& error) {
        Fail(ClassName(record) + "." + field.name + ": " + error.what());
      }
    }
  }

 public:
  // A file may close a reference cycle (an object that reaches itself), which
  // shared ownership would never free: every reference that leads back to an
  // object still being walked from the root is cleared. Objects reached
  // several times without a cycle keep their shared identity.
  void BreakCycles(void* root, const TypeDesc& type) {
    // A cycle needs some object to be reached twice, so without that there is nothing to walk. The
    // flag can also be set by harmless sharing; the walk then tells them apart.
    if (!revisited_) return;
    // Entries emptied by a dropped value have no data and get no node.
    for (const Instance& instance : instances_)
      if (instance.data) nodes_.emplace(instance.data.get(), Node{instance.data.get(), instance.record, nullptr});
    // Boxes are keyed by the address of their Object, records by the address of their data; Walk
    // looks for both.
    for (auto& [box, entry] : boxTypes_) {
      void* value = entry->boxedValue(const_cast<Object*>(box));
      nodes_.emplace(box, Node{value, nullptr, entry->boxed});
    }
    std::vector<Edge> start;
    Walk(root, type, start);
    // The root field's own references are only starting points and are not cleared.
    for (const Edge& edge : start) Visit(edge.target);
  }

 private:
  struct Node {
    void* data;
    const RecordDesc* record;  // a record, or
    const TypeDesc* boxed;     // the container of a box
    uint8_t colour = 0;        // 0 not seen, 1 being walked, 2 done
  };
  struct Edge {
    // The address of the reference itself, so that Clear can reset it in place. The containers
    // must not change size while edges are held.
    void* slot;
    const TypeDesc* type;
    Node* target;
  };

  // Whether a value of `type` can hold a reference to an object.
  bool MayReference(const TypeDesc& type) {
    switch (type.kind) {
      case TypeKind::Object: return true;
      case TypeKind::List: case TypeKind::Array: return MayReference(*type.element);
      case TypeKind::Dictionary: return MayReference(*type.value);
      case TypeKind::Record: {
        if (type.shared) return true;
        const RecordDesc& desc = type.record();
        auto [found, fresh] = mayReference_.emplace(&desc, false);  // false while being decided
        if (!fresh) return found->second;
        bool result = false;
        for (const FieldDesc& field : desc.fields) result = result || MayReference(*field.type);
        // Looked up again because the recursion may have inserted other records, and a rehash
        // invalidates the iterator `found`.
        mayReference_[&desc] = result;
        return result;
      }
      default: return false;
    }
  }

  Node* NodeOf(const void* address) {
    // Null means that this read did not make the object, for example one that a constructor put
    // into a default field. Such an object is not followed.
    auto found = nodes_.find(address);
    return found == nodes_.end() ? nullptr : &found->second;
  }

  // The references held in a value of `type` at `data`.
  void Walk(void* data, const TypeDesc& type, std::vector<Edge>& edges) {
    // Leaves out whole values at once: a list of a million integers is not visited element by
    // element. The recursion below goes through values held in place and stops at each reference.
    if (!MayReference(type)) return;
    switch (type.kind) {
      case TypeKind::Object: {
        const ObjectRef& ref = *static_cast<const ObjectRef*>(data);
        if (ref.kind() != ObjectRef::Kind::Object || !ref.object()) return;
        const Object* object = ref.object().get();
        Node* node = NodeOf(object);  // a box
        // The Object base need not lie at the start of the instance. The dynamic cast to void
        // yields the address of the complete object, which is what a record's node is keyed by.
        if (!node) node = NodeOf(dynamic_cast<const void*>(object));
        if (node) edges.push_back(Edge{data, &type, node});
        return;
      }
      case TypeKind::List:
      case TypeKind::Array: {
        size_t count = type.sequence.size(data);
        for (size_t i = 0; i < count; ++i) Walk(type.sequence.at(data, i), *type.element, edges);
        return;
      }
      case TypeKind::Dictionary: {
        struct Context {
          Materializer* self;
          const TypeDesc* type;
          std::vector<Edge>* edges;
        } context{this, &type, &edges};
        // Takes a plain function, so the lambda captures nothing and gets its state through the
        // context. Keys are ignored, as they are strings or integers.
        type.dictionary.forEach(data, &context, [](void* raw, const void*, const void* value) {
          auto& c = *static_cast<Context*>(raw);
          // The value arrives as const, but its address is kept as a slot that Clear may write to.
          c.self->Walk(const_cast<void*>(value), *c.type->value, *c.edges);
        });
        return;
      }
      case TypeKind::Record: {
        if (type.shared) {
          const std::type_info* runtime = nullptr;
          if (const void* target = type.pointer.target(data, &runtime))
            if (Node* node = NodeOf(target)) edges.push_back(Edge{data, &type, node});
          return;
        }
        // References inside an inline record count as edges of the object or field that contains
        // it.
        for (const FieldDesc& field : type.record().fields) Walk(field.In(data), *field.type, edges);
        return;
      }
      default:
        return;
    }
  }

  void Contents(Node& node, std::vector<Edge>& edges) {
    if (node.record) {
      for (const FieldDesc& field : node.record->fields) Walk(field.In(node.data), *field.type, edges);
    } else {
      Walk(node.data, *node.boxed, edges);
    }
  }

  static void Clear(const Edge& edge) {
    // Walk makes edges only for object fields and shared records, so these two ways of resetting
    // are enough.
    if (edge.type->kind == TypeKind::Object) *static_cast<ObjectRef*>(edge.slot) = ObjectRef();
    else edge.type->pointer.reset(edge.slot);
  }

  // Depth first without recursion: a hostile graph may be deep.
  void Visit(Node* start) {
    // With A to B and B back to A, B's reference finds A in colour 1 and is cleared. With A to B
    // and C, and both of these to D, the second arrival finds D in colour 2 and leaves the
    // reference alone.
    if (start->colour != 0) return;
    struct Frame {
      Node* node;
      std::vector<Edge> edges;
      size_t next = 0;
    };
    std::vector<Frame> stack;
    start->colour = 1;
    stack.push_back(Frame{start, {}, 0});
    Contents(*start, stack.back().edges);
    while (!stack.empty()) {
      Frame& frame = stack.back();
      if (frame.next == frame.edges.size()) {
        frame.node->colour = 2;
        stack.pop_back();
        continue;
      }
      // Copied, as the push below may move the stack's storage and with it `frame`, which must not
      // be used afterwards.
      Edge edge = frame.edges[frame.next++];
      if (edge.target->colour == 1) {
        // The object remains held by the path being walked and by instances_ or boxes_, so the
        // reset does not destroy it in the middle of the walk.
        Clear(edge);
      } else if (edge.target->colour == 0) {
        edge.target->colour = 1;
        stack.push_back(Frame{edge.target, {}, 0});
        Contents(*edge.target, stack.back().edges);
      }
    }
  }

  std::unordered_map<const void*, Node> nodes_;
  std::unordered_map<const RecordDesc*, bool> mayReference_;

  const NrbfDocument& doc_;
  // Units spent so far: one per call of ReadInto, plus the elements of sequences and the fields of
  // records.
  uint64_t work_ = 0;
  uint64_t budget_;
  uint64_t memory_;
  uint64_t memoryBudget_;
  std::vector<Pending> pending_;  // objects made and not yet filled, first in first out
  size_t pendingNext_ = 0;
  std::vector<int32_t> created_;    // by record index: 1 + the index in instances_, or 0
  std::vector<Instance> instances_;  // the objects made, in order
  std::unordered_map<int32_t, std::shared_ptr<Object>> boxes_;
  std::unordered_map<const Object*, const RegisteredClass*> boxTypes_;
  bool revisited_ = false;  // an object was reached twice: there may be a cycle
  Trial* trial_ = nullptr;  // the droppable value being read, if any
  std::vector<ClassCache> classes_;  // by class index
  std::unordered_map<const void*, const std::string*> expected_;
  std::map<std::pair<int32_t, const RecordDesc*>, std::vector<FieldPlan>> plans_;
};

}  // namespace

// The order is fixed: read the root, drain the queue, then break cycles on the complete graph. The
// field is written directly, so after an exception it may be partly filled and should be
// discarded.
void NrbfReader::ReadRoot(const NrbfDocument& document, const TypeDesc& type, void* field, Stats* stats) {
  Materializer materializer(document);
  Value root;
  // An id of 0 leaves the root as a null value, and the field's type then decides what null means,
  // as for any member.
  if (document.rootId() != 0) {
    root.kind = Value::Kind::Record;
    root.index = document.IndexOf(document.rootId());
  }
  materializer.ReadInto(root, field, type, 0);
  materializer.Drain();
  materializer.BreakCycles(field, type);
  // Set only on success. The peak includes the document's own bytes, since the materializer
  // started its count from them.
  if (stats) {
    stats->inputBytes = document.end();
    stats->documentBytes = document.memory();
    stats->peakBytes = materializer.memory();
  }
}

ObjectRef NrbfReader::ReadObject(std::span<const uint8_t> bytes) {
  ObjectRef root;
  // The document is a temporary that lasts until ReadRoot returns, which covers the whole life of
  // the materializer that refers to it.
  ReadRoot(NrbfDocument::Parse(bytes), TypeOf<ObjectRef>(), &root);
  return root;
}

}  // namespace serial
