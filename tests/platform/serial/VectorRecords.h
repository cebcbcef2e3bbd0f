/*
 * Describes records to a serializer by visiting them: a record carries its type name as a
 * constant, and its Fields template hands each member to a visitor together with the name that
 * member has in the data. Members are passed as non-const lvalues, so one Fields can serve a
 * visitor that fills them and one that reads them out. The visitor meets the members in the order
 * of the calls, so reordering calls changes what it sees even when the struct stays the same. All
 * records but GraphicsUnitBox and Font also name their library. The records hold data only and
 * check nothing.
 */
#pragma once
// Records shaped like the classes of the captured test vectors, for typed
// reading and byte-exact writing.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/serial/core/Describe.h"
#include "platform/serial/core/NetNames.h"
#include "platform/serial/core/ObjectRef.h"

namespace vectors {

// These are full assembly display names. Output that must match byte for byte depends on each
// character, the version and token included.
inline constexpr std::string_view kTests =
    "System.Runtime.Serialization.Formatters.Tests, Version=4.0.3.0, Culture=neutral, PublicKeyToken=9d77cc7ad39b68eb";
inline constexpr std::string_view kDrawing = "System.Drawing, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b03f5f7f11d50a3a";
inline constexpr std::string_view kProgram = "Program, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
// Macros, because adjacent string literals are joined by the language while a string_view cannot
// be pasted into the middle of one. "Collection`1[[" VECTORS_INT32 "]]" becomes a single literal
// that a constexpr string_view can refer to.
#define VECTORS_INT32 "System.Int32, mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089"
#define VECTORS_STRING "System.String, mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089"

// An integer held as an object with one field, for places where the value stands as a record of
// its own and not inline in another record.
struct BoxedInt32 {
  static constexpr std::string_view NetClassName = "System.Int32";
  static constexpr std::string_view NetLibrary = serial::NetNames::Mscorlib;
  int32_t m_value = 0;
  template <class V>
  void Fields(V& v) {
    v("m_value", m_value);
  }
};

struct SealedObjectWithIntStringFields {
  static constexpr std::string_view NetClassName =
      "System.Runtime.Serialization.Formatters.Tests.SealedObjectWithIntStringFields";
  static constexpr std::string_view NetLibrary = kTests;
  int32_t Member1 = 0;
  // An optional keeps "no string" apart from an empty string; a plain std::string would merge the
  // two.
  std::optional<std::string> Member2;
  std::optional<std::string> Member3;
  template <class V>
  void Fields(V& v) {
    v("Member1", Member1);
    v("Member2", Member2);
    v("Member3", Member3);
  }
};

struct KeyValuePairIntString {
  // The number after the backtick is the count of type arguments. Each argument has its own inner
  // brackets because its assembly-qualified name contains commas, which would otherwise read as
  // separators between arguments.
  static constexpr std::string_view NetClassName =
      "System.Collections.Generic.KeyValuePair`2[[" VECTORS_INT32 "],[" VECTORS_STRING "]]";
  static constexpr std::string_view NetLibrary = serial::NetNames::Mscorlib;
  int32_t key = 0;
  // Unlike the optional members above, this one has no state for a missing string.
  std::string value;
  template <class V>
  void Fields(V& v) {
    v("key", key);
    v("value", value);
  }
};

struct CollectionOfInt {
  static constexpr std::string_view NetClassName = "System.Collections.ObjectModel.Collection`1[[" VECTORS_INT32 "]]";
  static constexpr std::string_view NetLibrary = serial::NetNames::Mscorlib;
  std::vector<int32_t> items;
  template <class V>
  void Fields(V& v) {
    v("items", items);
  }
};

struct ReadOnlyDictionaryIntString {
  static constexpr std::string_view NetClassName =
      "System.Collections.ObjectModel.ReadOnlyDictionary`2[[" VECTORS_INT32 "],[" VECTORS_STRING "]]";
  static constexpr std::string_view NetLibrary = serial::NetNames::Mscorlib;
  serial::Dictionary<int32_t, std::string> m_dictionary;
  template <class V>
  void Fields(V& v) {
    v("m_dictionary", m_dictionary);
  }
};

struct DictionaryEntry {
  static constexpr std::string_view NetClassName = "System.Collections.DictionaryEntry";
  static constexpr std::string_view NetLibrary = serial::NetNames::Mscorlib;
  // .NET declares both fields as object, so no single C++ type fits and each is held as a general
  // reference.
  serial::ObjectRef _key;
  serial::ObjectRef _value;
  template <class V>
  void Fields(V& v) {
    v("_key", _key);
    v("_value", _value);
  }
};

struct ArrayList {
  static constexpr std::string_view NetClassName = "System.Collections.ArrayList";
  static constexpr std::string_view NetLibrary = serial::NetNames::Mscorlib;
  // In .NET this is the backing array, which can be longer than the list: three items added to a
  // new list give an array of 4 with _size 3, and the last slot is spare. Nothing here ties the
  // two together, so code that fills the record has to set _size itself.
  serial::Array<serial::ObjectRef> _items;
  int32_t _size = 0;
  int32_t _version = 0;
  template <class V>
  void Fields(V& v) {
    v("_items", _items);
    v("_size", _size);
    v("_version", _version);
  }
};

// With a fixed underlying type the enum can hold any int32_t, so a value without an enumerator
// here, such as 3, is still kept unchanged.
enum class GraphicsUnit : int32_t { World = 0, Display = 1, Pixel = 2 };
// An enum cannot have a static member, so its name comes from an overload chosen by the argument's
// type; the value passed is ignored.
constexpr std::string_view NetClassName(GraphicsUnit) { return "System.Drawing.GraphicsUnit"; }
enum class FontStyle : int32_t { Regular = 0, Strikeout = 8 };
constexpr std::string_view NetClassName(FontStyle) { return "System.Drawing.FontStyle"; }

// The enum as an object of its own. value__ is the name .NET gives to the field that holds an
// enum's number, and it stays a raw integer here, whereas Font keeps its unit as the enum type.
struct GraphicsUnitBox {
  static constexpr std::string_view NetClassName = "System.Drawing.GraphicsUnit";
  int32_t value__ = 0;
  template <class V>
  void Fields(V& v) {
    v("value__", value__);
  }
};

struct Font {
  static constexpr std::string_view NetClassName = "System.Drawing.Font";
  std::string Name;
  float Size = 0;
  FontStyle Style = FontStyle::Regular;
  GraphicsUnit Unit = GraphicsUnit::World;
  template <class V>
  void Fields(V& v) {
    v("Name", Name);
    v("Size", Size);
    v("Style", Style);
    v("Unit", Unit);
  }
};

struct Tree {
  static constexpr std::string_view NetClassName =
      "System.Runtime.Serialization.Formatters.Tests.Tree`1[[" VECTORS_INT32 "]]";
  static constexpr std::string_view NetLibrary = kTests;
  int32_t value = 0;
  // The children have to be pointers, since a Tree cannot contain itself by value. Null ends a
  // branch, and two parents may share one node; a cycle would keep its nodes alive for good,
  // because shared_ptr only counts references.
  std::shared_ptr<Tree> left;
  std::shared_ptr<Tree> right;
  template <class V>
  void Fields(V& v) {
    // These are the names the C# compiler gives to the fields behind auto-properties, so they
    // differ from the C++ member names. Renaming a member is harmless, while changing one of these
    // strings is not.
    v("<Value>k__BackingField", value, serial::NonPublic);
    v("<Left>k__BackingField", left, serial::NonPublic);
    v("<Right>k__BackingField", right, serial::NonPublic);
  }
};

struct Entity {
  static constexpr std::string_view NetClassName = "TestData.Entity";
  static constexpr std::string_view NetLibrary = kProgram;
  std::string entityName;
  int32_t level = 0;
  uint64_t xp = 0;
  template <class V>
  void Fields(V& v) {
    v("entityName", entityName);
    v("level", level);
    v("xp", xp);
  }
};

struct Map {
  static constexpr std::string_view NetClassName = "TestData.Map";
  static constexpr std::string_view NetLibrary = kProgram;
  uint32_t width = 0;
  uint32_t height = 0;
  template <class V>
  void Fields(V& v) {
    v("width", width);
    v("height", height);
  }
};

struct GameData {
  static constexpr std::string_view NetClassName = "TestData.GameData";
  static constexpr std::string_view NetLibrary = kProgram;
  std::shared_ptr<Map> map;
  // Holding pointers lets an element be null, and lets the same Entity appear more than once as
  // one object.
  std::vector<std::shared_ptr<Entity>> entities;
  template <class V>
  void Fields(V& v) {
    v("map", map);
    v("entities", entities);
  }
};

// Covers each integer width from 1 to 8 bytes in signed and unsigned form. The names follow C#,
// where byte is unsigned and sbyte is signed, hence uint8_t for byte_v and int8_t for sbyte_v.
struct Primitives {
  static constexpr std::string_view NetClassName = "TestData.Primitives";
  static constexpr std::string_view NetLibrary = kProgram;
  bool bool_v = false;
  uint8_t byte_v = 0;
  int8_t sbyte_v = 0;
  int16_t short_v = 0;
  uint16_t ushort_v = 0;
  int32_t int_v = 0;
  uint32_t uint_v = 0;
  int64_t long_v = 0;
  uint64_t ulong_v = 0;
  float float_v = 0;
  double double_v = 0;
  engine::DateTime datetime_v;
  engine::TimeSpan timespan_v;
  template <class V>
  void Fields(V& v) {
    v("bool_v", bool_v);
    v("byte_v", byte_v);
    v("sbyte_v", sbyte_v);
    v("short_v", short_v);
    v("ushort_v", ushort_v);
    v("int_v", int_v);
    v("uint_v", uint_v);
    v("long_v", long_v);
    v("ulong_v", ulong_v);
    v("float_v", float_v);
    v("double_v", double_v);
    v("datetime_v", datetime_v);
    v("timespan_v", timespan_v);
  }
};

// The array counterpart of Primitives, with element widths of 1, 2, 4 and 8 bytes.
struct PrimitiveArrays {
  static constexpr std::string_view NetClassName = "TestData.PrimitiveArrays";
  static constexpr std::string_view NetLibrary = kProgram;
  serial::Array<uint8_t> bytes;
  serial::Array<int16_t> shorts;
  serial::Array<int32_t> ints;
  serial::Array<uint64_t> ulongs;
  serial::Array<double> doubles;
  serial::Array<engine::DateTime> datetimes;
  serial::Array<engine::TimeSpan> timespans;
  template <class V>
  void Fields(V& v) {
    v("bytes", bytes);
    v("shorts", shorts);
    v("ints", ints);
    v("ulongs", ulongs);
    v("doubles", doubles);
    v("datetimes", datetimes);
    v("timespans", timespans);
  }
};

}  // namespace vectors
