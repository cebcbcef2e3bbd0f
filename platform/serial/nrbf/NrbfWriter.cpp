/*
 * Writes a graph of described C++ objects as a BinaryFormatter stream. A Writer gives the root an
 * id and queues it, then takes items from the queue until none are left; writing an item puts out
 * its class record and member values, and a reference to another object gives that object an id
 * and queues it. Value types are written inline by recursion, while reference classes and
 * containers wait in the queue. Libraries must be written before the records that name them, so
 * each path ensures its libraries first. Type layouts and the id table are kept per thread between
 * writes, while ids, libraries and written classes belong to one Writer.
 */
#include "platform/serial/nrbf/NrbfWriter.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstring>
#include <deque>
#include <unordered_map>

#include "platform/serial/core/ObjectRef.h"
#include "platform/serial/core/Registry.h"
#include "platform/serial/core/Scalars.h"
#include "platform/serial/core/SerializationException.h"
#include "platform/serial/nrbf/NrbfFormat.h"
#include "platform/serial/nrbf/PrimitiveCode.h"

namespace serial {
namespace {

using nrbf::BinaryArrayType;
using nrbf::PrimitiveCode;
using nrbf::BinaryType;
using nrbf::PrimitiveType;
using nrbf::RecordType;
namespace sc = scalars;

constexpr std::string_view kBigInteger = "System.Numerics.BigInteger";

// The runtime's primitive types (IsPrimitive): their arrays are PrimitiveArray.
bool IsClrPrimitive(TypeKind kind) { return kind >= TypeKind::Bool && kind <= TypeKind::Double; }
// Types with a primitive code: written raw, boxed as MemberPrimitiveTyped.
bool HasPrimitiveCode(TypeKind kind) { return IsClrPrimitive(kind) || kind == TypeKind::DateTime || kind == TypeKind::TimeSpan; }

// The kind goes into the top two bits and the ticks into the 62 below, so the ticks must be
// non-negative and below 2^62 or they would run into the kind. A Utc date is its ticks plus 1 <<
// 62, and any kind but Local and Utc leaves the top bits 0.
uint64_t DateBits(const engine::DateTime& date) {
  uint64_t kind = date.Kind() == engine::DateTimeKind::Local ? 2 : date.Kind() == engine::DateTimeKind::Utc ? 1 : 0;
  return static_cast<uint64_t>(date.Ticks()) | (kind << 62);
}

// The raw little-endian bits of a primitive-coded value at `data`.
uint64_t PrimitiveBits(const void* data, TypeKind kind) {
  switch (kind) {
    case TypeKind::DateTime: return DateBits(*static_cast<const engine::DateTime*>(data));
    case TypeKind::TimeSpan: return static_cast<uint64_t>(static_cast<const engine::TimeSpan*>(data)->Ticks());
    // A bool is written as exactly 0 or 1.
    case TypeKind::Bool: return sc::Load<bool>(data) ? 1 : 0;
    default: {
      // The bytes land in the low end of a zeroed word, without sign extension: an Int16 of -2
      // gives 0xFFFE. Callers pass the same SizeOf to Raw, so the zero bytes above are not
      // written.
      uint64_t bits = 0;
      std::memcpy(&bits, data, sc::SizeOf(kind));
      return bits;
    }
  }
}

// Bytes of the valid UTF-8 sequence at `text`, or 0; `prefix` is then the
// length of its longest valid beginning (at least 1), which is replaced as a
// whole - the "maximal subpart" rule the runtime's encoder follows.
size_t Utf8Sequence(const unsigned char* text, size_t left, size_t& prefix) {
  // The caller must have at least one byte left. For E2 82 41 the lead asks for three bytes, 82
  // fits and raises prefix to 2, and 41 does not, so the result is 0 with prefix 2: the first two
  // bytes become one replacement and 41 is read again as a letter.
  unsigned char lead = text[0];
  prefix = 1;
  if (lead < 0x80) return 1;
  size_t length;
  unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
  // C0 and C1 could only begin overlong forms and F5 to FF would pass U+10FFFF, so they fall to
  // the last branch. The narrowed second-byte ranges below shut out the other overlong forms, the
  // surrogates and values above U+10FFFF.
  if (lead >= 0xC2 && lead <= 0xDF) length = 2;
  else if (lead == 0xE0) { length = 3; low = 0xA0; }
  else if (lead == 0xED) { length = 3; high = 0x9F; }  // no surrogates
  else if (lead >= 0xE1 && lead <= 0xEF) length = 3;
  else if (lead == 0xF0) { length = 4; low = 0x90; }
  else if (lead == 0xF4) { length = 4; high = 0x8F; }
  else if (lead >= 0xF1 && lead <= 0xF3) length = 4;
  else return 0;
  // prefix moves forward only after a byte has passed, so on failure it covers the good beginning
  // alone, also when the text ends in the middle of a sequence.
  for (size_t i = 1; i < length; ++i) {
    if (i >= left) return 0;
    unsigned char byte = text[i];
    if (i == 1 ? (byte < low || byte > high) : (byte & 0xC0) != 0x80) return 0;
    prefix = i + 1;
  }
  return length;
}

// The text with every invalid UTF-8 sequence replaced by U+FFFD, so that
// what is written can always be read back.
std::string_view ValidUtf8(std::string_view text, std::string& repaired) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  size_t i = 0;
  size_t prefix = 0;
  // The first pass only looks for a bad sequence, so valid text is returned as the caller's own
  // view without a copy.
  while (i < text.size()) {
    size_t length = bytes[i] < 0x80 ? 1 : Utf8Sequence(bytes + i, text.size() - i, prefix);
    if (length == 0) break;
    i += length;
  }
  if (i == text.size()) return text;
  // From here the result lives in `repaired`, and the returned view points into it, so `repaired`
  // must outlive the view. The part already checked is copied whole.
  repaired.assign(text.substr(0, i));
  while (i < text.size()) {
    size_t length = Utf8Sequence(bytes + i, text.size() - i, prefix);
    if (length == 0) {
      repaired += "\xEF\xBF\xBD";
      // prefix is at least 1, so the loop moves on at every bad byte.
      i += prefix;
    } else {
      repaired.append(text.substr(i, length));
      i += length;
    }
  }
  return repaired;
}

// What a class record says of a member's declared type. `primitive` counts for Primitive and
// PrimitiveArray, `className` for SystemClass and Class. `library` is a view kept in the thread's
// cached layouts, so it must point at text that outlives the write.
struct MemberInfo {
  BinaryType type = BinaryType::Object;
  PrimitiveType primitive = PrimitiveType::None;
  std::string className;
  std::string_view library;  // Class only
};

// What a queued item becomes when its turn comes. A list takes two items, the object and its
// _items array; a dictionary refers to a Comparer and, when it has buckets, to a Pairs array; Bits
// is the word array of a big integer.
enum class ItemKind : uint8_t { Record, List, ListItems, Array, Dictionary, Comparer, Pairs, Bits };

// Points into the caller's graph without owning it, so the graph must neither move nor change
// until Run returns. Record items carry `record`, container items carry `type`, and Bits items use
// `first` and `count` instead of `data`.
struct Item {
  ItemKind kind = ItemKind::Record;
  // True when the holder has already written the library of this object's class, or when there is
  // none to write.
  bool ownLibraryDone = false;
  int32_t id = 0;
  const void* data = nullptr;
  const TypeDesc* type = nullptr;
  const RecordDesc* record = nullptr;
  // Bits: the words, in the writer's pool of words
  uint32_t first = 0;
  uint32_t count = 0;
};

// Items in order of discovery, first in first out, in one ring of room.
class ItemQueue {
 public:
  bool empty() const { return size_ == 0; }
  void push(const Item& item) {
    // Also true for the first push, when the ring has no room at all. Grow then makes 64 slots,
    // which keeps the size a power of two for the masks.
    if (size_ == items_.size()) Grow();
    items_[(head_ + size_) & (items_.size() - 1)] = item;
    ++size_;
  }
  Item pop() {
    // The queue must not be empty; Run tests that before each call.
    Item item = items_[head_];
    head_ = (head_ + 1) & (items_.size() - 1);
    --size_;
    return item;
  }

 private:
  void Grow() {
    std::vector<Item> grown(std::max<size_t>(64, items_.size() * 2));
    // Unrolls the ring so that the oldest item is at 0. With 64 items and head_ 60, slots 60 to 63
    // move to 0 to 3 and slots 0 to 59 follow at 4 to 63, which keeps the order of discovery.
    for (size_t i = 0; i < size_; ++i) grown[i] = items_[(head_ + i) & (items_.size() - 1)];
    items_.swap(grown);
    head_ = 0;
  }
  std::vector<Item> items_;  // a power of two
  size_t head_ = 0;
  size_t size_ = 0;
};

// An address alone does not name an object: a record and its first field can share one, and a list
// and its _items array are both keyed by the list's address. The tag, a descriptor or one of the
// tag constants below, tells them apart.
struct Key {
  const void* address;
  const void* tag;
  bool operator==(const Key& other) const { return address == other.address && tag == other.tag; }
};

struct KeyHash {
  size_t operator()(const Key& key) const {
    // The tag is multiplied first so that swapping address and tag gives another value. The shifts
    // and products after it carry high bits down, which matters because the id table takes its
    // index from the low bits and aligned addresses differ little there.
    uint64_t x = reinterpret_cast<uintptr_t>(key.address) ^ (reinterpret_cast<uintptr_t>(key.tag) * 0x9E3779B97F4A7C15ull);
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return static_cast<size_t>(x ^ (x >> 31));
  }
};

// Object ids by identity: open addressing, since a large save has hundreds of
// thousands of objects. The table starts small and doubles as it fills, so
// that a write looks up in little (and freshly cleared, so cached) memory for
// as long as it can. One thread's writes reuse two rooms, the table's and the
// one it grows into, so that room is not made again at every write.
class IdTable {
 public:
  // Since every Writer on a thread shares this table and clears it at its start, one write must be
  // finished before the next begins on the same thread.
  static IdTable& OfThisThread() {
    thread_local IdTable table;
    return table;
  }

  // Starts a write: no id is known.
  void Begin() {
    // Room kept from a much larger write goes.
    if (rooms_[0].size() > kFirstSize * 64 && count_ * 2 * 64 < rooms_[0].size()) {
      // count_ still holds the number of ids of the previous write. A first room of 131072 slots
      // is dropped when that write stored fewer than 1024 ids, while rooms of up to 65536 slots
      // are kept in any case.
      rooms_[0] = {};
      rooms_[1] = {};
    }
    current_ = 0;
    // Slots past the first 1024 may still hold ids of an earlier write. They are out of reach
    // until Grow, which clears the range it is about to use.
    Clear(rooms_[0], kFirstSize);
    size_ = kFirstSize;
    count_ = 0;
  }

  // The id stored under `key`, or `fresh` stored under it now (`inserted`).
  int32_t FindOrAdd(const Key& key, int32_t fresh, bool& inserted) {
    // At most half the slots are filled, so the probe below is sure to meet an empty one and end.
    // With 1024 slots the call made when 512 ids are stored doubles the table first.
    if ((count_ + 1) * 2 > size_) Grow();
    Slot* slots = rooms_[current_].data();
    const size_t mask = size_ - 1;
    for (size_t i = KeyHash()(key) & mask;; i = (i + 1) & mask) {
      Slot& slot = slots[i];
      // Nothing is ever removed during a write, so the first empty slot on the path proves that
      // the key is new. An id of 0 marks the slot as empty, so `fresh` must not be 0.
      if (slot.id == 0) {
        slot = Slot{key, fresh};
        ++count_;
        inserted = true;
        return fresh;
      }
      if (slot.key == key) {
        inserted = false;
        return slot.id;
      }
    }
  }

 private:
  static constexpr size_t kFirstSize = 1024;

  IdTable() = default;

  struct Slot {
    Key key{nullptr, nullptr};
    int32_t id = 0;  // object ids are never 0
  };

  static void Clear(std::vector<Slot>& room, size_t size) {
    // Grows the room but never shrinks it, and clears just the part about to be used.
    if (room.size() < size) room.resize(size);
    std::fill(room.begin(), room.begin() + static_cast<std::ptrdiff_t>(size), Slot{});
  }

  void Grow() {
    // The two rooms take turns: the one left behind becomes the target of the next doubling.
    const int next = 1 - current_;
    const size_t grown = size_ * 2;
    Clear(rooms_[next], grown);
    Slot* to = rooms_[next].data();
    const size_t mask = grown - 1;
    for (size_t at = 0; at < size_; ++at) {
      const Slot& slot = rooms_[current_][at];
      if (slot.id == 0) continue;
      // The keys in the old room are all different, so finding an empty slot is enough and no keys
      // are compared.
      size_t i = KeyHash()(slot.key) & mask;
      while (to[i].id != 0) i = (i + 1) & mask;
      to[i] = slot;
    }
    // The switch comes last, because the loop above still reads the old room through current_ and
    // size_.
    current_ = next;
    size_ = grown;
  }

  std::vector<Slot> rooms_[2];
  int current_ = 0;
  size_t size_ = 0;  // slots in use in the current room, a power of two
  // Kept after a write ends, so that the next Begin can judge whether the room is too large.
  size_t count_ = 0;
};

// Tags of the objects that stand beside the described ones.
const char kItemsTag = 0;
// For these tags the address is what counts; the value is not read. This one, paired with a list
// type, stands for the one empty _items array that all empty lists of that type share.
const char kEmptyItemsTag = 0;
const char kComparerTag = 0;
const char kPairsTag = 0;
const char kBigIntegerTag = 0;
// A dictionary without buckets has no KeyValuePairs member, so one dictionary type needs two
// layouts.
const char kFullDictionaryTag = 0;
const char kEmptyDictionaryTag = 0;
const char kElementTag = 0;
const char kPairArrayTag = 0;

// The class part of a record (or, for an array, its element type), built
// once per type: the types are the program's, so what is learnt holds for
// every later write.
struct Layout {
  // `names` and `infos` run in parallel, one entry per member, in the order the values are
  // written. The names are views of field descriptors or literals, which must live as long as the
  // thread's cache.
  std::string name;
  std::vector<std::string_view> names;
  std::vector<MemberInfo> infos;
  std::string_view library;  // empty: a system class
  // The members as one string, compared by ClassHeader when two layouts share a class name.
  std::string signature;
  int32_t slot = 0;      // of this layout, for the state of one write
  int32_t nameSlot = 0;  // shared by the layouts of one class name
};

// The layouts of one thread's writes, for one name of the game's library.
struct LayoutCache {
  std::string game;
  // Keyed by the address of a descriptor plus a tag. Each layout has its own allocation, so the
  // pointers a Writer keeps stay good while more layouts are added.
  std::unordered_map<Key, std::unique_ptr<Layout>, KeyHash> layouts;
  std::unordered_map<std::string, int32_t> nameSlots;
  std::unordered_map<Key, std::string, KeyHash> texts;  // other names, made once
};

LayoutCache& Layouts(const std::string& game) {
  thread_local LayoutCache cache;
  // Names and libraries in the layouts contain the game's library, so another library name drops
  // them all and slot numbers start again from 0. A live Writer refers into this cache, which is a
  // second reason to finish one write before starting another on the thread.
  if (cache.game != game) cache = LayoutCache{game, {}, {}, {}};
  return cache;
}

// Room for about what the last graph took: saves of one game stay near one size.
std::atomic<size_t> lastSize{0};

// Holds the state of one write and is used for a single Run. Objects, libraries, strings and
// inline records all draw their ids from nextId_.
class Writer {
 public:
  explicit Writer(const NrbfWriter::Options& options)
      : cache_(Layouts(options.gameLibrary)), game_(cache_.game), memo_(IdTable::OfThisThread()) {
    // Ids of the thread's last write must go, since the same addresses may now hold other objects.
    memo_.Begin();
  }

  std::vector<uint8_t> Run(const void* root, const RecordDesc& desc) {
    Item item;
    item.kind = ItemKind::Record;
    item.data = root;
    item.record = &desc;
    // The first id taken, so the root gets 1, and its library is written by its own item because
    // no holder has done so.
    int32_t rootId = Schedule(Key{root, &desc}, std::move(item));
    // Starts with an eighth more than the last write took: 80000 bytes then give 90000 now, and
    // never less than 4096.
    out_.resize(std::max<size_t>(4096, lastSize.load(std::memory_order_relaxed) * 9 / 8));
    U8(static_cast<uint8_t>(RecordType::SerializationHeader));
    I32(rootId);
    // The header id, followed by the major and minor version of the format, 1 and 0.
    I32(-1);
    I32(1);
    I32(0);
    // Writing an item may queue more. Each identity is queued once, so shared objects and cycles
    // among queued objects end here, and long chains of them do not deepen the call stack.
    while (!queue_.empty()) {
      Item next = queue_.pop();
      WriteItem(next);
    }
    U8(static_cast<uint8_t>(RecordType::MessageEnd));
    // Cuts the unused room off the end.
    out_.resize(size_);
    // Just a hint for the next write: threads may overwrite one another's value, and Room grows
    // the buffer when the guess was too small.
    lastSize.store(size_, std::memory_order_relaxed);
    return std::move(out_);
  }

 private:
  // ---- bytes -------------------------------------------------------------
  // The bytes go to out_, whose size is its room; size_ is what is written.
  uint8_t* Room(size_t bytes) {
    // Growing may move the buffer, so the returned pointer holds only until the next call of Room.
    if (size_ + bytes > out_.size()) out_.resize(std::max(out_.size() * 2, size_ + bytes));
    uint8_t* at = out_.data() + size_;
    size_ += bytes;
    return at;
  }
  void U8(uint8_t value) { *Room(1) = value; }
  void I32(int32_t value) { Raw(static_cast<uint32_t>(value), 4); }
  void Raw(uint64_t bits, size_t size) {
    static_assert(std::endian::native == std::endian::little, "the format is little-endian, like this machine");
    // Writes the low `size` bytes, at most 8, whatever the bits above them hold.
    std::memcpy(Room(size), &bits, size);
  }
  void Lps(std::string_view text) {
    auto length = static_cast<uint32_t>(text.size());
    // The length goes out seven bits at a time, lowest first, with the top bit set while more
    // follow: 300 becomes AC 02. The test stands at the end so that an empty text still writes its
    // single 0 byte.
    do {
      uint8_t byte = length & 0x7F;
      length >>= 7;
      if (length) byte |= 0x80;
      U8(byte);
    } while (length);
    if (!text.empty()) std::memcpy(Room(text.size()), text.data(), text.size());
  }

  // ---- ids ---------------------------------------------------------------
  void Enqueue(const Item& item) { queue_.push(item); }

  int32_t Schedule(Key key, Item item) {
    // This path takes no number from nextId_, unlike the lookup below.
    if (hasPrevious_ && key == previousKey_) return previousId_;  // the runtime's "same as last" shortcut
    // The number is used up even when the key turns out to be known. If A has 1 and B has 2,
    // meeting A again returns 1 but spends 3, and the next new object gets 4. Ids must be unique,
    // not consecutive, but taking them only when needed would change the bytes written.
    int32_t fresh = nextId_++;
    bool inserted = false;
    int32_t id = memo_.FindOrAdd(key, fresh, inserted);
    previousKey_ = key;
    previousId_ = id;
    hasPrevious_ = true;
    if (inserted) {
      item.id = fresh;
      Enqueue(std::move(item));
    }
    return id;
  }
  // For records written inline, which no MemberReference names. The number comes from the same
  // counter, so its absolute value is unique too, and a later ClassWithId may still refer to it
  // for its members. The "same as last" state is left as it is.
  int32_t NegativeId() { return -(nextId_++); }

  std::string_view LibraryOfRecord(const RecordDesc& record) const {
    // A record that names no library belongs to the game's.
    return record.library.empty() ? std::string_view(game_) : record.library;
  }
  std::string_view LibraryOf(const TypeDesc& type) const {
    switch (type.kind) {
      case TypeKind::BigInteger: return NetNames::SystemNumerics;
      case TypeKind::Enum: return game_;
      case TypeKind::Record: return LibraryOfRecord(type.record());
      // An array belongs to the library of its innermost element; lists, dictionaries and
      // primitives fall to the default and have none.
      case TypeKind::Array: return LibraryOf(*type.element);
      default: return {};
    }
  }

  // The id of a library already written, or 0.
  int32_t KnownLibrary(std::string_view library) const {
    for (const auto& [name, id] : libraries_)
      if (name == library) return id;
    return 0;
  }

  // Writes the library record the first time a name is seen in this write. The bytes go straight
  // to the output, so it may be called only where a record can begin, not between the parts of a
  // class header.
  void EnsureLibrary(std::string_view library) {
    if (library.empty()) return;
    // Most values are of the game's own library, the same text every time.
    if (library.data() == gameWritten_.data() && library.size() == gameWritten_.size()) return;
    if (library == NetNames::Mscorlib) return;
    if (KnownLibrary(library)) {
      // Remembers the caller's own pointer, so the next call with the same view ends at the
      // pointer test above without comparing text. It is set when the library is met again, not
      // when it is first written.
      if (library == game_) gameWritten_ = library;
      return;
    }
    int32_t id = nextId_++;
    // An id was taken outside Schedule, so the next object goes through the table even if it is
    // the same as the last one.
    hasPrevious_ = false;
    libraries_.emplace_back(std::string(library), id);
    U8(static_cast<uint8_t>(RecordType::BinaryLibrary));
    I32(id);
    Lps(library);
  }

  int32_t LibraryId(std::string_view library) {
    EnsureLibrary(library);
    return KnownLibrary(library);
  }

  // ---- names and member types -------------------------------------------
  std::string FullName(const TypeDesc& type) const { return NetNames::FullName(type, game_); }
  std::string Qualified(const TypeDesc& type) const { return NetNames::QualifiedName(type, game_); }

  // The class name of a dictionary's default comparer, which depends on the key type alone; that
  // lets dictionaries with the same key descriptor share one comparer object.
  std::string ComparerName(const TypeDesc& key) const {
    std::string argument = "[[" + Qualified(key) + "]]";
    if (key.kind == TypeKind::Enum)
      return (key.underlying == TypeKind::Int32 ? "System.Collections.Generic.EnumEqualityComparer`1"
                                                : "System.Collections.Generic.ObjectEqualityComparer`1") +
             argument;
    return "System.Collections.Generic.GenericEqualityComparer`1" + argument;
  }

  std::string PairName(const TypeDesc& dictionary) const {
    return "System.Collections.Generic.KeyValuePair`2[[" + Qualified(*dictionary.key) + "],[" +
           Qualified(*dictionary.value) + "]]";
  }

  MemberInfo ClassInfo(std::string name, std::string_view library) {
    MemberInfo info;
    info.className = std::move(name);
    if (library.empty() || library == NetNames::Mscorlib) {
      info.type = BinaryType::SystemClass;
    } else {
      info.type = BinaryType::Class;
      info.library = library;  // written before the first record that uses the layout
    }
    return info;
  }

  // The member type of a declared field type.
  MemberInfo MemberInfoOf(const TypeDesc& type) {
    MemberInfo info;
    if (HasPrimitiveCode(type.kind)) {
      info.type = BinaryType::Primitive;
      info.primitive = PrimitiveCode(type.kind);
      return info;
    }
    switch (type.kind) {
      case TypeKind::String: info.type = BinaryType::String; return info;
      case TypeKind::Object: info.type = BinaryType::Object; return info;
      case TypeKind::Array: {
        const TypeDesc& element = *type.element;
        // DateTime and TimeSpan have a primitive code but are not runtime primitives. A member of
        // type int[] is thus declared PrimitiveArray, while DateTime[] falls through to ClassInfo
        // and is declared by its class name.
        if (IsClrPrimitive(element.kind)) {
          info.type = BinaryType::PrimitiveArray;
          info.primitive = PrimitiveCode(element.kind);
          return info;
        }
        if (element.kind == TypeKind::String) { info.type = BinaryType::StringArray; return info; }
        if (element.kind == TypeKind::Object) { info.type = BinaryType::ObjectArray; return info; }
        return ClassInfo(FullName(type), LibraryOf(type));
      }
      case TypeKind::Json:
        throw SerializationException("untyped JSON values cannot be written in the binary format");
      default:
        return ClassInfo(FullName(type), LibraryOf(type));
    }
  }

  // A List`1's _items: an array of the element type.
  MemberInfo ItemsInfo(const TypeDesc& list) {
    // A temporary descriptor, used just to work out the member type. Its address must not become a
    // layout or object key, as it is gone on return.
    TypeDesc array;
    array.kind = TypeKind::Array;
    array.element = list.element;
    return MemberInfoOf(array);
  }

  // The record description of a shared object's runtime class.
  const RecordDesc& RuntimeRecord(const TypeDesc& type, const std::type_info& runtime) {
    // The declared class is the cheap and common case; a subclass is looked up in the registry, so
    // its own fields are written rather than those of the declared class.
    if (*type.record().cppType == runtime) return type.record();
    if (const RecordDesc* desc = Registry::RecordOfType(runtime)) return *desc;
    throw SerializationException("the class " + std::string(runtime.name()) + " is not registered");
  }

  const RegisteredClass& RegisteredOf(const Object* object) {
    const RegisteredClass* entry = Registry::FindByType(typeid(*object));
    if (!entry) throw SerializationException("the class " + std::string(typeid(*object).name()) + " is not registered");
    // The entry describes either a class, through `record`, or a boxed container, through `boxed`;
    // callers test `record` first.
    return *entry;
  }

  // The library of a member's runtime type, as the runtime looks it up before
  // writing the class record that holds the member.
  std::string_view ValueLibrary(const void* data, const TypeDesc& type) {
    switch (type.kind) {
      case TypeKind::Record:
        if (type.shared) {
          const std::type_info* runtime = nullptr;
          if (type.pointer.target(data, &runtime)) return LibraryOfRecord(RuntimeRecord(type, *runtime));
        }
        // Reached for a null pointer as well, so the declared class's library is written even when
        // no object follows.
        return LibraryOfRecord(type.record());
      case TypeKind::Object: {
        const ObjectRef& value = *static_cast<const ObjectRef*>(data);
        // Nulls, strings and boxed primitives have no class record and so need no library.
        if (value.kind() != ObjectRef::Kind::Object) return {};
        const RegisteredClass& entry = RegisteredOf(value.object().get());
        return entry.record ? LibraryOfRecord(*entry.record) : LibraryOf(*entry.boxed);
      }
      default:
        return LibraryOf(type);
    }
  }

  // ---- class records -----------------------------------------------------
  static std::string Signature(const std::vector<std::string_view>& names, const std::vector<MemberInfo>& infos) {
    std::string signature;
    for (size_t i = 0; i < names.size(); ++i) {
      signature.append(names[i]);
      // The zero bytes keep neighbouring texts apart: without them a name "ab" before "c" would
      // look like "a" before "bc". The two codes are one byte each and need none.
      signature += '\0';
      signature += static_cast<char>(infos[i].type);
      signature += static_cast<char>(infos[i].primitive);
      signature.append(infos[i].className);
      signature += '\0';
      signature.append(infos[i].library);
      signature += '\0';
    }
    return signature;
  }

  // `make` runs once per key and cache. The reference stays good while other texts are added,
  // since an unordered_map does not move its elements.
  template <class Make>
  const std::string& TextOf(Key key, Make make) {
    auto found = cache_.texts.find(key);
    if (found != cache_.texts.end()) return found->second;
    return cache_.texts.emplace(key, make()).first->second;
  }

  // The layout under `key`, made by `build` the first time; the libraries
  // of its members are written before the first record that uses it.
  template <class Build>
  const Layout& LayoutOf(Key key, Build build) {
    const Layout* layout;
    // Repeated elements of one type end here without a hash lookup. The initial key of two null
    // pointers matches no real key, as layout keys have a non-null address.
    if (key == lastLayoutKey_) {
      layout = lastLayout_;
    } else {
      auto found = cache_.layouts.find(key);
      if (found != cache_.layouts.end()) {
        layout = found->second.get();
      } else {
        auto made = std::make_unique<Layout>();
        // If this throws, as for a JSON member, nothing has been stored yet and the cache holds no
        // half-built layout.
        build(*made);
        made->signature = Signature(made->names, made->infos);
        // Layouts are never removed singly, so the count before the insertion is a free index.
        // emplace in the next line returns the existing slot when another layout already has this
        // class name.
        made->slot = static_cast<int32_t>(cache_.layouts.size());
        made->nameSlot = cache_.nameSlots.emplace(made->name, static_cast<int32_t>(cache_.nameSlots.size())).first->second;
        layout = cache_.layouts.emplace(key, std::move(made)).first->second.get();
      }
      lastLayoutKey_ = key;
      lastLayout_ = layout;
    }
    const auto slot = static_cast<size_t>(layout->slot);
    if (slot >= prepared_.size()) prepared_.resize(cache_.layouts.size());
    // A layout may come from an earlier write, but libraries belong to this one, so they are
    // ensured once per layout and write. ClassHeader and ArrayRecord then rely on KnownLibrary
    // finding them.
    if (!prepared_[slot]) {
      prepared_[slot] = true;
      for (const MemberInfo& info : layout->infos)
        if (info.type == BinaryType::Class) EnsureLibrary(info.library);
    }
    return *layout;
  }

  void ClassHeader(int32_t id, const Layout& layout) {
    // The class record last written under this name serves while its
    // members are the same.
    const auto nameSlot = static_cast<size_t>(layout.nameSlot);
    // The cache may have gained names since the last call; its size covers this slot.
    if (nameSlot >= classes_.size()) classes_.resize(cache_.nameSlots.size());
    ClassWritten& known = classes_[nameSlot];
    // Layouts of one name can differ: writing a full, an empty and again a full dictionary of one
    // type gives three complete class records, because each one replaces the last as the known
    // record.
    if (known.id != 0 && (known.layout == &layout || known.layout->signature == layout.signature)) {
      U8(static_cast<uint8_t>(RecordType::ClassWithId));
      I32(id);
      I32(known.id);
      return;
    }
    const std::string_view library = layout.library;
    bool system = library.empty() || library == NetNames::Mscorlib;
    // Must come before the record's first byte, since it may write a library record of its own.
    int32_t libraryId = system ? 0 : LibraryId(library);
    U8(static_cast<uint8_t>(system ? RecordType::SystemClassWithMembersAndTypes : RecordType::ClassWithMembersAndTypes));
    I32(id);
    Lps(layout.name);
    I32(static_cast<int32_t>(layout.names.size()));
    for (std::string_view member : layout.names) Lps(member);
    // All type codes come first, then the extra details in the same order, with nothing for
    // members that need none.
    for (const MemberInfo& info : layout.infos) U8(static_cast<uint8_t>(info.type));
    for (const MemberInfo& info : layout.infos) {
      switch (info.type) {
        case BinaryType::Primitive:
        case BinaryType::PrimitiveArray:
          U8(static_cast<uint8_t>(info.primitive));
          break;
        case BinaryType::SystemClass:
          Lps(info.className);
          break;
        case BinaryType::Class:
          Lps(info.className);
          I32(KnownLibrary(info.library));
          break;
        default:
          break;
      }
    }
    if (!system) I32(libraryId);
    // The id may be negative, when the first record of the class was an inline one.
    known = ClassWritten{id, &layout};
  }

  void RecordObject(const void* data, const RecordDesc& desc, int32_t id, bool ownLibrary) {
    // All libraries come before the class header: the object's own if its holder has not written
    // it, then those of the values it holds, then, in LayoutOf, those of the member types.
    if (ownLibrary) EnsureLibrary(LibraryOfRecord(desc));
    for (const FieldDesc& field : desc.fields) EnsureLibrary(ValueLibrary(field.In(data), *field.type));
    const Layout& layout = LayoutOf(Key{&desc, nullptr}, [&](Layout& l) {
      l.name = NetNames::FullName(desc);
      l.library = LibraryOfRecord(desc);
      for (const FieldDesc& field : desc.fields) {
        l.names.push_back(field.name);
        l.infos.push_back(MemberInfoOf(*field.type));
      }
    });
    ClassHeader(id, layout);
    // The values must follow the order in which the layout listed the fields, since the stream
    // does not name them again here.
    for (const FieldDesc& field : desc.fields) Member(field.In(data), *field.type, false);
  }

  // ---- values ------------------------------------------------------------
  void WriteString(std::string_view text) {
    // Every string is written in full under a new id; equal texts are not shared.
    int32_t id = nextId_++;
    hasPrevious_ = false;
    U8(static_cast<uint8_t>(RecordType::BinaryObjectString));
    I32(id);
    std::string repaired;
    Lps(ValidUtf8(text, repaired));
  }

  void Reference(int32_t id) {
    U8(static_cast<uint8_t>(RecordType::MemberReference));
    I32(id);
  }

  void Null() { U8(static_cast<uint8_t>(RecordType::ObjectNull)); }

  void FlushNulls() {
    // Puts out the run of nulls counted so far: one null is ObjectNull, 2 to 255 take a one-byte
    // count, more take four bytes. It must run before each non-null element, or the nulls would
    // end up behind it.
    if (nulls_ == 0) return;
    if (nulls_ == 1) {
      Null();
    } else if (nulls_ < 256) {
      U8(static_cast<uint8_t>(RecordType::ObjectNullMultiple256));
      U8(static_cast<uint8_t>(nulls_));
    } else {
      U8(static_cast<uint8_t>(RecordType::ObjectNullMultiple));
      I32(static_cast<int32_t>(nulls_));
    }
    nulls_ = 0;
  }

  void NullValue(bool inArray) {
    // In an array nulls are counted so that a run can share one record; a class member's null is
    // written at once.
    if (inArray) ++nulls_;
    else Null();
  }

  Item Scheduled(ItemKind kind, const void* data, const TypeDesc* type, const RecordDesc* record, bool inArray) {
    Item item;
    item.kind = kind;
    item.data = data;
    item.type = type;
    item.record = record;
    // For a member, the holder has called ValueLibrary before its header. For an array element,
    // only the library of the declared element type is known to be written, so the item must see
    // to its own.
    item.ownLibraryDone = !inArray;
    return item;
  }

  ItemKind ContainerKind(const TypeDesc& type) {
    switch (type.kind) {
      case TypeKind::List: return ItemKind::List;
      case TypeKind::Array: return ItemKind::Array;
      default: return ItemKind::Dictionary;
    }
  }

  // One member value (inArray: an element of an object, string or class array).
  void Member(const void* data, const TypeDesc& type, bool inArray) {
    // Raw bytes without a record. No pending nulls need flushing, because ArrayRecord writes
    // arrays of such types itself and calls Member for other elements.
    if (HasPrimitiveCode(type.kind)) {
      Raw(PrimitiveBits(data, type.kind), sc::SizeOf(type.kind));
      return;
    }
    switch (type.kind) {
      case TypeKind::String: {
        const std::string* text = sc::StringAt(data, type);
        if (!text) return NullValue(inArray);
        FlushNulls();
        WriteString(*text);
        return;
      }
      case TypeKind::Enum: {
        FlushNulls();
        // An enum is an inline class record with one member, value__, holding the number in the
        // underlying type.
        int32_t id = NegativeId();
        const Layout& layout = LayoutOf(Key{&type, nullptr}, [&](Layout& l) {
          l.name = FullName(type);
          l.library = game_;
          l.names = {"value__"};
          l.infos = {MemberInfo{BinaryType::Primitive, PrimitiveCode(type.underlying), {}, {}}};
        });
        ClassHeader(id, layout);
        Raw(PrimitiveBits(data, type.underlying), sc::SizeOf(type.underlying));
        return;
      }
      case TypeKind::BigInteger: {
        FlushNulls();
        int32_t id = NegativeId();
        bignum::BigInteger::Representation representation = static_cast<const bignum::BigInteger*>(data)->ToRepresentation();
        const Layout& layout = LayoutOf(Key{&kBigIntegerTag, nullptr}, [&](Layout& l) {
          l.name = std::string(kBigInteger);
          l.library = NetNames::SystemNumerics;
          l.names = {"_sign", "_bits"};
          l.infos = {MemberInfo{BinaryType::Primitive, PrimitiveType::Int32, {}, {}},
                     MemberInfo{BinaryType::PrimitiveArray, PrimitiveType::UInt32, {}, {}}};
        });
        ClassHeader(id, layout);
        I32(representation.sign);
        // Without words the whole value is in _sign and _bits is null.
        if (representation.bits.empty()) {
          Null();
        } else {
          Item item;
          item.kind = ItemKind::Bits;
          item.ownLibraryDone = true;
          // The words are copied because `representation` is gone before the queue reaches this
          // item. An index is kept rather than a pointer, since words_ may move as it grows.
          item.first = static_cast<uint32_t>(words_.size());
          item.count = static_cast<uint32_t>(representation.bits.size());
          words_.insert(words_.end(), representation.bits.begin(), representation.bits.end());
          // The id is taken directly, not through Schedule: no address stands for these words, so
          // each big integer has its own array.
          item.id = nextId_++;
          hasPrevious_ = false;
          Reference(item.id);
          Enqueue(std::move(item));
        }
        return;
      }
      case TypeKind::Record: {
        if (type.shared) {
          const std::type_info* runtime = nullptr;
          const void* target = type.pointer.target(data, &runtime);
          if (!target) return NullValue(inArray);
          const RecordDesc& desc = RuntimeRecord(type, *runtime);
          // A value type has no identity in the stream, so one reached through a shared pointer is
          // written inline at every place that refers to it.
          if (desc.valueType) return Nested(target, desc);
          FlushNulls();
          // Keyed by the object's address and its runtime class, so several pointers to one object
          // yield the same id and a single record.
          Reference(Schedule(Key{target, &desc}, Scheduled(ItemKind::Record, target, nullptr, &desc, inArray)));
          return;
        }
        const RecordDesc& desc = type.record();
        if (desc.valueType) return Nested(data, desc);
        FlushNulls();
        // A reference class held by value is a separate object in the stream, known by the address
        // of the field it sits in.
        Reference(Schedule(Key{data, &desc}, Scheduled(ItemKind::Record, data, nullptr, &desc, inArray)));
        return;
      }
      case TypeKind::List:
      case TypeKind::Array:
      case TypeKind::Dictionary:
        FlushNulls();
        // Containers are values here, so each one becomes an object of its own under its address
        // and type.
        Reference(Schedule(Key{data, &type}, Scheduled(ContainerKind(type), data, &type, nullptr, inArray)));
        return;
      case TypeKind::Object:
        return ObjectValue(*static_cast<const ObjectRef*>(data), inArray);
      default:
        throw SerializationException("untyped JSON values cannot be written in the binary format");
    }
  }

  void Boxed(PrimitiveType type, uint64_t bits, size_t size) {
    U8(static_cast<uint8_t>(RecordType::MemberPrimitiveTyped));
    U8(static_cast<uint8_t>(type));
    Raw(bits, size);
  }

  void ObjectValue(const ObjectRef& value, bool inArray) {
    if (value.IsNull()) return NullValue(inArray);
    FlushNulls();
    switch (value.kind()) {
      case ObjectRef::Kind::Bool: return Boxed(PrimitiveType::Boolean, value.Get<bool>() ? 1 : 0, 1);
      case ObjectRef::Kind::Int32: return Boxed(PrimitiveType::Int32, static_cast<uint32_t>(value.Get<int32_t>()), 4);
      case ObjectRef::Kind::Float: {
        uint32_t bits;
        float f = value.Get<float>();
        std::memcpy(&bits, &f, 4);
        return Boxed(PrimitiveType::Single, bits, 4);
      }
      case ObjectRef::Kind::Double: {
        uint64_t bits;
        double d = value.Get<double>();
        std::memcpy(&bits, &d, 8);
        return Boxed(PrimitiveType::Double, bits, 8);
      }
      case ObjectRef::Kind::DateTime: return Boxed(PrimitiveType::DateTime, DateBits(value.Get<engine::DateTime>()), 8);
      case ObjectRef::Kind::String: return WriteString(value.Get<std::string>());
      default: break;
    }
    const Object* object = value.object().get();
    const RegisteredClass& entry = RegisteredOf(object);
    if (entry.record) {
      // The cast gives the address of the whole object whichever base `object` points to, which
      // fits the record found by its runtime type.
      const void* target = dynamic_cast<const void*>(object);
      Reference(Schedule(Key{target, entry.record}, Scheduled(ItemKind::Record, target, nullptr, entry.record, inArray)));
    } else {
      // The container inside the box, not the box, is what is scheduled and written.
      const void* target = entry.boxedValue(const_cast<Object*>(object));
      Reference(Schedule(Key{target, entry.boxed}, Scheduled(ContainerKind(*entry.boxed), target, entry.boxed, nullptr, inArray)));
    }
  }

  // A value type written inside its holder.
  void Nested(const void* data, const RecordDesc& desc) {
    // Nulls counted before this element must come out ahead of its header; its members then start
    // with none pending.
    FlushNulls();
    int32_t id = NegativeId();
    RecordObject(data, desc, id, false);
  }

  // ---- arrays ------------------------------------------------------------
  // An array of `count` elements of `element` taken from a sequence, then
  // `padding` empty slots (zeros or nulls).
  void ArrayRecord(int32_t id, const TypeDesc& element, const void* sequence, const SequenceOps& ops, size_t count,
                   size_t padding) {
    if (!IsClrPrimitive(element.kind)) EnsureLibrary(LibraryOf(element));
    auto length = static_cast<int32_t>(count + padding);
    // DateTime and TimeSpan arrays take this path too, as their elements can be written raw.
    if (HasPrimitiveCode(element.kind)) {
      U8(static_cast<uint8_t>(RecordType::ArraySinglePrimitive));
      I32(id);
      I32(length);
      U8(static_cast<uint8_t>(PrimitiveCode(element.kind)));
      size_t size = sc::SizeOf(element.kind);
      for (size_t i = 0; i < count; ++i) Raw(PrimitiveBits(ops.at(sequence, i), element.kind), size);
      // The room may hold anything, so empty slots are zeroed explicitly.
      if (padding) std::memset(Room(padding * size), 0, padding * size);
      return;
    }
    if (element.kind == TypeKind::String || element.kind == TypeKind::Object) {
      U8(static_cast<uint8_t>(element.kind == TypeKind::String ? RecordType::ArraySingleString : RecordType::ArraySingleObject));
      I32(id);
      I32(length);
    } else {
      bool jagged = element.kind == TypeKind::Array;
      // The layout serves here as a cache for the element's type, and fetching it writes the
      // element's library before the array record starts. It has no class name and must not be
      // passed to ClassHeader.
      const MemberInfo& info =
          LayoutOf(Key{&element, &kElementTag}, [&](Layout& l) { l.infos = {MemberInfoOf(element)}; }).infos[0];
      U8(static_cast<uint8_t>(RecordType::BinaryArray));
      I32(id);
      U8(static_cast<uint8_t>(jagged ? BinaryArrayType::Jagged : BinaryArrayType::Single));
      // The rank: arrays are written with one dimension, and an array of arrays is marked jagged.
      I32(1);
      I32(length);
      U8(static_cast<uint8_t>(info.type));
      switch (info.type) {
        case BinaryType::Primitive:
        case BinaryType::PrimitiveArray: U8(static_cast<uint8_t>(info.primitive)); break;
        case BinaryType::SystemClass: Lps(info.className); break;
        case BinaryType::Class: Lps(info.className); I32(KnownLibrary(info.library)); break;
        default: break;
      }
    }
    for (size_t i = 0; i < count; ++i) Member(ops.at(sequence, i), element, true);
    // Padding joins the nulls at the end of the elements: five elements of which the last is null,
    // with a padding of 3, end in a single record for 4 nulls.
    nulls_ += padding;
    FlushNulls();
  }

  void ListObject(const Item& item) {
    const TypeDesc& type = *item.type;
    size_t size = type.sequence.size(item.data);
    EnsureLibrary(LibraryOf(*type.element));
    const Layout& layout = LayoutOf(Key{&type, nullptr}, [&](Layout& l) {
      l.name = FullName(type);
      l.names = {"_items", "_size", "_version"};
      l.infos = {ItemsInfo(type), MemberInfo{BinaryType::Primitive, PrimitiveType::Int32, {}, {}},
                 MemberInfo{BinaryType::Primitive, PrimitiveType::Int32, {}, {}}};
    });
    ClassHeader(item.id, layout);
    // Lists with elements have an array of their own, while empty lists of one type refer to a
    // common one.
    Key key = size == 0 ? Key{&type, &kEmptyItemsTag} : Key{item.data, &kItemsTag};
    Reference(Schedule(key, Scheduled(ItemKind::ListItems, item.data, &type, nullptr, false)));
    // First _size, then _version, which is given the same number.
    I32(static_cast<int32_t>(size));
    I32(static_cast<int32_t>(size));
  }

  void DictionaryObject(const Item& item) {
    const TypeDesc& type = *item.type;
    const DictionaryOps& ops = type.dictionary;
    auto count = static_cast<int32_t>(ops.size(item.data));
    // The bucket count is raised until it is no less than the entry count, so a dictionary with
    // entries always has buckets and its pairs are written. An empty one keeps its count: with 0
    // the KeyValuePairs member is left out, otherwise the array has length 0.
    int32_t buckets = ops.bucketCount(item.data);
    while (count > 0 && buckets < count) buckets = detail::NextBucketCount(buckets);
    const Layout& layout =
        LayoutOf(Key{&type, buckets > 0 ? &kFullDictionaryTag : &kEmptyDictionaryTag}, [&](Layout& l) {
          MemberInfo int32{BinaryType::Primitive, PrimitiveType::Int32, {}, {}};
          l.name = FullName(type);
          l.names = {"Version", "Comparer", "HashSize"};
          l.infos = {int32, MemberInfo{BinaryType::SystemClass, PrimitiveType::None, ComparerName(*type.key), {}}, int32};
          if (buckets > 0) {
            l.names.push_back("KeyValuePairs");
            l.infos.push_back(MemberInfo{BinaryType::SystemClass, PrimitiveType::None, PairName(type) + "[]", {}});
          }
        });
    ClassHeader(item.id, layout);
    I32(ops.version(item.data));
    Item comparer;
    comparer.kind = ItemKind::Comparer;
    comparer.type = &type;
    comparer.ownLibraryDone = true;
    // Keyed by the key's descriptor, so the comparer is written once for all dictionaries that
    // share it. The item carries the dictionary type, of which only the key is used.
    Reference(Schedule(Key{type.key, &kComparerTag}, std::move(comparer)));
    I32(buckets);
    if (buckets > 0) Reference(Schedule(Key{item.data, &kPairsTag}, Scheduled(ItemKind::Pairs, item.data, &type, nullptr, false)));
  }

  // Carries the writer through forEach, whose callback takes an untyped context and captures
  // nothing.
  struct PairContext {
    Writer* writer;
    const TypeDesc* type;
  };

  void Pairs(const Item& item) {
    const TypeDesc& type = *item.type;
    const std::string& name = TextOf(Key{&type, &kPairArrayTag}, [&] { return PairName(type); });
    auto count = static_cast<int32_t>(type.dictionary.size(item.data));
    U8(static_cast<uint8_t>(RecordType::BinaryArray));
    I32(item.id);
    U8(static_cast<uint8_t>(BinaryArrayType::Single));
    I32(1);
    I32(count);
    U8(static_cast<uint8_t>(BinaryType::SystemClass));
    Lps(name);
    PairContext context{this, &type};
    // Pairs are written in the order forEach visits them and must number exactly `count`, since
    // the array's length is already out.
    type.dictionary.forEach(item.data, &context, [](void* raw, const void* key, const void* value) {
      auto& c = *static_cast<PairContext*>(raw);
      c.writer->Pair(*c.type, key, value);
    });
  }

  void Pair(const TypeDesc& type, const void* key, const void* value) {
    int32_t id = NegativeId();
    // As in RecordObject, the libraries of both values go before the pair's inline class record.
    EnsureLibrary(ValueLibrary(key, *type.key));
    EnsureLibrary(ValueLibrary(value, *type.value));
    const Layout& layout = LayoutOf(Key{&type, &kPairsTag}, [&](Layout& l) {
      l.name = PairName(type);
      l.names = {"key", "value"};
      l.infos = {MemberInfoOf(*type.key), MemberInfoOf(*type.value)};
    });
    ClassHeader(id, layout);
    Member(key, *type.key, false);
    Member(value, *type.value, false);
  }

  void WriteItem(Item& item) {
    switch (item.kind) {
      case ItemKind::Record:
        RecordObject(item.data, *item.record, item.id, !item.ownLibraryDone);
        break;
      case ItemKind::List:
        ListObject(item);
        break;
      case ItemKind::ListItems: {
        const TypeDesc& type = *item.type;
        size_t size = type.sequence.size(item.data);
        // The length of _items is a power of two of at least 4: 1 element gives 4, 5 give 8 with 3
        // empty slots, and an empty list gives 0.
        size_t capacity = size == 0 ? 0 : std::max<size_t>(4, std::bit_ceil(size));
        ArrayRecord(item.id, *type.element, item.data, type.sequence, size, capacity - size);
        break;
      }
      case ItemKind::Array: {
        if (!item.ownLibraryDone) EnsureLibrary(LibraryOf(*item.type));
        const TypeDesc& type = *item.type;
        ArrayRecord(item.id, *type.element, item.data, type.sequence, type.sequence.size(item.data), 0);
        break;
      }
      case ItemKind::Dictionary:
        DictionaryObject(item);
        break;
      case ItemKind::Comparer:
        // The comparer has no members, so its class header is the whole object.
        ClassHeader(item.id, LayoutOf(Key{item.type->key, &kComparerTag},
                                      [&](Layout& l) { l.name = ComparerName(*item.type->key); }));
        break;
      case ItemKind::Pairs:
        Pairs(item);
        break;
      case ItemKind::Bits:
        U8(static_cast<uint8_t>(RecordType::ArraySinglePrimitive));
        I32(item.id);
        I32(static_cast<int32_t>(item.count));
        U8(static_cast<uint8_t>(PrimitiveType::UInt32));
        for (uint32_t i = 0; i < item.count; ++i) Raw(words_[item.first + i], 4);
        break;
    }
  }

  LayoutCache& cache_;
  const std::string& game_;  // in the cache: what refers to it outlives this write
  std::string_view gameWritten_;  // the game's library once written, as most callers pass it
  std::vector<uint8_t> out_;
  size_t size_ = 0;
  // Starts at 1, because 0 means "none" in the id table, among the written classes and in
  // KnownLibrary.
  int32_t nextId_ = 1;
  bool hasPrevious_ = false;
  Key previousKey_{nullptr, nullptr};
  int32_t previousId_ = 0;
  // Nulls of the current array not yet written; 0 whenever a class header is begun.
  size_t nulls_ = 0;
  IdTable& memo_;
  std::vector<std::pair<std::string, int32_t>> libraries_;
  // The class records of this write, by the cache's name slot.
  struct ClassWritten {
    int32_t id = 0;
    const Layout* layout = nullptr;
  };
  std::vector<ClassWritten> classes_;
  std::vector<bool> prepared_;  // by layout slot: its members' libraries are written
  Key lastLayoutKey_{nullptr, nullptr};
  const Layout* lastLayout_ = nullptr;
  ItemQueue queue_;
  std::vector<uint32_t> words_;  // of the big integers waiting in the queue
};

}  // namespace

// `root` must point at an object that `record` describes, as its fields are read through that
// description.
std::vector<uint8_t> NrbfWriter::WriteRecord(const void* root, const RecordDesc& record, const Options& options) {
  Writer writer(options);
  return writer.Run(root, record);
}

std::vector<uint8_t> NrbfWriter::WriteRuntime(const void* root, const std::type_info& type, const Options& options) {
  // `type` must be the runtime type of `root`, since the description it finds decides how the
  // memory is read. An unregistered class fails before anything is written.
  const RecordDesc* desc = Registry::RecordOfType(type);
  if (!desc) throw SerializationException("the class " + std::string(type.name()) + " is not registered");
  return WriteRecord(root, *desc, options);
}

}  // namespace serial
