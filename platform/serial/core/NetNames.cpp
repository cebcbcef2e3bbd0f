/*
 * Turns type descriptions into .NET type names, and reduces written names to a form that can be
 * compared without their assemblies. FullName and QualifiedName call each other: the arguments of
 * a generic type are qualified with a library chosen by LibraryOf, while their own names come from
 * FullName again. Canonical works in the other direction, with ParseName recursing through the
 * same bracket syntax. Nothing is kept between calls.
 */
#include "platform/serial/core/NetNames.h"

#include <cstring>

#include "platform/serial/core/SerializationException.h"

namespace serial {
namespace {

std::string_view PrimitiveName(TypeKind kind) {
  switch (kind) {
    case TypeKind::Bool: return "System.Boolean";
    case TypeKind::Int8: return "System.SByte";
    case TypeKind::UInt8: return "System.Byte";
    case TypeKind::Int16: return "System.Int16";
    case TypeKind::UInt16: return "System.UInt16";
    case TypeKind::Int32: return "System.Int32";
    case TypeKind::UInt32: return "System.UInt32";
    case TypeKind::Int64: return "System.Int64";
    case TypeKind::UInt64: return "System.UInt64";
    case TypeKind::Float: return "System.Single";
    case TypeKind::Double: return "System.Double";
    case TypeKind::String: return "System.String";
    case TypeKind::DateTime: return "System.DateTime";
    case TypeKind::TimeSpan: return "System.TimeSpan";
    case TypeKind::BigInteger: return "System.Numerics.BigInteger";
    case TypeKind::Object: return "System.Object";
    // The empty name tells FullName that the kind is not a primitive and has to be composed or
    // looked up.
    default: return {};
  }
}

// The first '[', ',' or ']' at or after `pos`, or the end.
size_t NextMark(std::string_view name, size_t pos) {
  for (; pos < name.size(); ++pos) {
    const char c = name[pos];
    if (c == '[' || c == ',' || c == ']') break;
  }
  return pos;
}

// Canonical form of one type name starting at `pos`; stops before a ',' or
// ']' that ends it. False when the name is malformed.
bool ParseName(std::string_view name, size_t& pos, std::string& out, int depth) {
  // Limits the recursion that nested generic arguments cause, so a deeply bracketed name cannot
  // exhaust the stack; it counts as malformed instead.
  if (depth > 32) return false;
  size_t start = pos;
  pos = NextMark(name, pos);
  out.append(name.substr(start, pos - start));
  // Loops because suffixes can follow one another, as in List`1[[System.Int32]][] or
  // System.Int32[][].
  while (pos < name.size() && name[pos] == '[') {
    if (pos + 1 < name.size() && name[pos + 1] == '[') {
      // Generic arguments: [[Name, Assembly],[Name, Assembly]]
      ++pos;
      out += '[';
      for (;;) {
        if (pos >= name.size() || name[pos] != '[') return false;
        ++pos;
        out += '[';
        if (!ParseName(name, pos, out, depth + 1)) return false;
        if (pos < name.size() && name[pos] == ',') {
          // The assembly, up to the argument's end.
          const void* end = std::memchr(name.data() + pos, ']', name.size() - pos);
          // Jumps straight to the bracket because an assembly name may itself contain commas, as
          // in "Lib, Version=1.0". Without a closing bracket pos lands on the end, and the next
          // check rejects the name.
          pos = end ? static_cast<size_t>(static_cast<const char*>(end) - name.data()) : name.size();
        }
        if (pos >= name.size() || name[pos] != ']') return false;
        ++pos;
        out += ']';
        // A comma here announces another argument, so the loop expects '[' right after it; a space
        // in between makes the name malformed.
        if (pos < name.size() && name[pos] == ',') {
          ++pos;
          out += ',';
          continue;
        }
        if (pos < name.size() && name[pos] == ']') {
          ++pos;
          out += ']';
          break;
        }
        return false;
      }
    } else {
      // Array suffix: [] or [,,]
      size_t close = pos + 1;
      while (close < name.size() && name[close] == ',') ++close;
      if (close >= name.size() || name[close] != ']') return false;
      // The suffix is copied with its commas, so the rank stays part of the name and [,] remains
      // distinct from [].
      out.append(name.substr(pos, close + 1 - pos));
      pos = close + 1;
    }
  }
  return true;
}

}  // namespace

std::string NetNames::FullName(const RecordDesc& record) {
  // NetClassName is optional when a record is described, so its absence only surfaces here, when a
  // name is needed.
  if (record.netName.empty())
    throw SerializationException("the record " + std::string(record.cppType ? record.cppType->name() : "?") +
                                 " has no .NET class name");
  return std::string(record.netName);
}

std::string NetNames::FullName(const TypeDesc& type, std::string_view gameLibrary) {
  std::string_view primitive = PrimitiveName(type.kind);
  if (!primitive.empty()) return std::string(primitive);
  switch (type.kind) {
    case TypeKind::Enum:
      if (type.enumName.empty())
        throw SerializationException("the enum " + std::string(type.cppType->name()) + " has no .NET name");
      return std::string(type.enumName);
    case TypeKind::Record:
      // The type holds the function RecordOf rather than its result, so the record's description
      // is built on first call and a record can contain references to itself.
      return FullName(type.record());
    case TypeKind::List:
      // The outer brackets enclose the argument list and the inner ones a single argument, whose
      // library must stand inside them because its name contains a comma.
      return "System.Collections.Generic.List`1[[" + QualifiedName(*type.element, gameLibrary) + "]]";
    case TypeKind::Dictionary:
      return "System.Collections.Generic.Dictionary`2[[" + QualifiedName(*type.key, gameLibrary) + "],[" +
             QualifiedName(*type.value, gameLibrary) + "]]";
    case TypeKind::Array:
      // The element is named without its library; QualifiedName adds that once, after the
      // brackets. A nested array of Int32 gives System.Int32[][].
      return FullName(*type.element, gameLibrary) + "[]";
    default:
      throw SerializationException("untyped JSON values cannot be written in the binary format");
  }
}

std::string NetNames::QualifiedName(const TypeDesc& type, std::string_view gameLibrary) {
  std::string_view library = LibraryOf(type, gameLibrary);
  // An empty library stands for the core one, which covers the primitives as well as List and
  // Dictionary, whatever the library of their arguments.
  return FullName(type, gameLibrary) + ", " + std::string(library.empty() ? Mscorlib : library);
}

std::string_view NetNames::LibraryOf(const RecordDesc& record, std::string_view gameLibrary) {
  // A library declared by the record itself wins over the game's.
  return record.library.empty() ? gameLibrary : record.library;
}

std::string_view NetNames::LibraryOf(const TypeDesc& type, std::string_view gameLibrary) {
  switch (type.kind) {
    case TypeKind::BigInteger: return SystemNumerics;
    case TypeKind::Enum: return gameLibrary;
    case TypeKind::Record: return LibraryOf(type.record(), gameLibrary);
    // An array belongs to the library of its element, so an array of BigInteger resolves to
    // SystemNumerics.
    case TypeKind::Array: return LibraryOf(*type.element, gameLibrary);
    default: return {};
  }
}

std::string NetNames::Canonical(std::string_view name) {
  // A plain name (no generic arguments or array suffix) is itself, up to
  // its assembly.
  const size_t mark = NextMark(name, 0);
  // Shortcut for names without brackets: "Game.Item, Lib" becomes "Game.Item" with no parsing.
  if (mark == name.size() || name[mark] == ',') return std::string(name.substr(0, mark));
  std::string out;
  out.reserve(name.size());
  size_t pos = 0;
  // A malformed name comes back whole, assembly included, and the partly built output is dropped.
  // A well-formed List`1[[System.Int32, Lib]] becomes List`1[[System.Int32]].
  if (!ParseName(name, pos, out, 0)) return std::string(name);
  return out;  // anything after a top-level ',' is an assembly
}

// FullName puts libraries inside generic arguments; passing the result through Canonical removes
// them, so it matches names read from text in the same form.
std::string NetNames::CanonicalName(const TypeDesc& type) { return Canonical(FullName(type)); }

std::string_view NetNames::SimpleLibraryName(std::string_view library) {
  // Without a comma find returns npos, and substr then keeps the whole string. The result is a
  // view into the argument, so it must not outlive the caller's text.
  size_t comma = library.find(',');
  std::string_view simple = library.substr(0, comma);
  while (!simple.empty() && simple.back() == ' ') simple.remove_suffix(1);
  while (!simple.empty() && simple.front() == ' ') simple.remove_prefix(1);
  return simple;
}

}  // namespace serial
