#pragma once
// .NET type names of the described types, as the binary format writes them:
// full names with assembly-qualified generic arguments
// ("System.Collections.Generic.List`1[[System.Int32, mscorlib, ...]]"), the
// library each type lives in, and the canonical form used to match names
// read from a file (generic arguments without their assemblies, so that
// version or culture differences do not matter).
#include <string>
#include <string_view>

#include "platform/serial/core/TypeDesc.h"

namespace serial {

class NetNames {
 public:
  static constexpr std::string_view Mscorlib =
      "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
  static constexpr std::string_view SystemNumerics =
      "System.Numerics, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
  // The library record of the game's own classes in "save.dat".
  static constexpr std::string_view GameLibrary =
      "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

  // The full name; SerializationException for types the format cannot name
  // (unnamed records and enums, untyped JSON).
  static std::string FullName(const TypeDesc& type, std::string_view gameLibrary = GameLibrary);
  static std::string FullName(const RecordDesc& record);
  // "Name, Library".
  static std::string QualifiedName(const TypeDesc& type, std::string_view gameLibrary = GameLibrary);
  // The library that holds the type; empty for the core library (mscorlib).
  static std::string_view LibraryOf(const TypeDesc& type, std::string_view gameLibrary = GameLibrary);
  static std::string_view LibraryOf(const RecordDesc& record, std::string_view gameLibrary = GameLibrary);

  // Drops the assembly parts of a (possibly generic) name:
  // "List`1[[System.Int32, mscorlib, ...]]" -> "List`1[[System.Int32]]".
  // A malformed name comes back unchanged.
  static std::string Canonical(std::string_view name);
  static std::string CanonicalName(const TypeDesc& type);
  // Library names match by their simple name ("System.Numerics, Version=..."
  // and "System.Numerics, Version=..., PublicKeyToken=..." are the same).
  static std::string_view SimpleLibraryName(std::string_view library);
};

}  // namespace serial
