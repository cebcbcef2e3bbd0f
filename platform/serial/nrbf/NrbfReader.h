#pragma once
// Reads a graph written by the runtime's BinaryFormatter (or NrbfWriter) into
// records (Describe.h). The input is untrusted: the stream is decoded and
// checked first (NrbfDocument); then objects are made only of the expected
// classes and of registered classes (Registry.h), matched by full .NET name
// (generic arguments compared without their assemblies). Members are matched
// by name: members the record does not list are ignored, listed fields the
// file lacks keep their defaults. A class referenced twice is one object;
// lists, dictionaries and inline records are values. Every failure -
// malformed bytes, a class of the wrong type, an unknown class, a value that
// does not fit its field, too much work for the input's size - raises
// SerializationException with a message; nothing is half-applied to objects
// the caller holds.
#include <cstdint>
#include <memory>
#include <span>
#include <type_traits>

#include "platform/serial/core/Describe.h"
#include "platform/serial/core/ObjectRef.h"
#include "platform/serial/nrbf/NrbfDocument.h"

namespace serial {

class NrbfReader {
 public:
  // The root object as a T (or a registered subclass of T); null when the
  // stream's root is null.
  template <class T>
  static std::shared_ptr<T> Read(std::span<const uint8_t> bytes) {
    std::shared_ptr<T> root;
    ReadRoot(NrbfDocument::Parse(bytes), TypeOf<std::shared_ptr<T>>(), &root);
    return root;
  }

  // The root as an `object`: any registered class, a boxed container, or a
  // boxed primitive.
  static ObjectRef ReadObject(std::span<const uint8_t> bytes);

  // Fills `field` (a value of `type`, usually a std::shared_ptr<T>) from the
  // document's root object.
  static void ReadRoot(const NrbfDocument& document, const TypeDesc& type, void* field);
};

}  // namespace serial
