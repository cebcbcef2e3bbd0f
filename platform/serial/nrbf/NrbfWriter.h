#pragma once
// Writes a graph of records (Describe.h) as the runtime's BinaryFormatter
// does, so that the runtime reads it back and, for plain graphs, the bytes
// are the runtime's own: one id counter for objects, strings and libraries,
// the root first and then the referenced objects breadth-first in order of
// discovery, value types (structs, enums, BigInteger, KeyValuePair) inline
// with negative ids, ClassWithId for repeated classes, a library record just
// before the first record that needs it, null runs compressed, List`1 with
// the spare capacity of a list grown by Add, Dictionary`2 with its version,
// comparer and bucket count. An object reached twice through std::shared_ptr
// is written once and referenced after; strings are written anew at each
// occurrence. SerializationException for what the format cannot hold (a
// record without a .NET name, an unregistered runtime class, untyped JSON).
#include <cstdint>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/serial/core/Describe.h"
#include "platform/serial/core/NetNames.h"

namespace serial {

class NrbfWriter {
 public:
  struct Options {
    // The library record of the game's own classes.
    std::string gameLibrary = std::string(NetNames::GameLibrary);
  };

  template <class T>
  static std::vector<uint8_t> Write(const T& root) {
    return Write(root, Options());
  }

  template <class T>
  static std::vector<uint8_t> Write(const T& root, const Options& options) {
    if constexpr (std::is_polymorphic_v<T>) {
      if (typeid(root) != typeid(T)) return WriteRuntime(dynamic_cast<const void*>(&root), typeid(root), options);
    }
    return WriteRecord(&root, RecordOf<T>(), options);
  }

  // `root` at its most-derived address, described by `record`.
  static std::vector<uint8_t> WriteRecord(const void* root, const RecordDesc& record, const Options& options);

 private:
  static std::vector<uint8_t> WriteRuntime(const void* root, const std::type_info& type, const Options& options);
};

}  // namespace serial
