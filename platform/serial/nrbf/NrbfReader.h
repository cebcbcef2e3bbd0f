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
//
// Bounds: the document and the objects made from it together hold at most
// NrbfDocument::Limits::bytesPerByte (64) bytes per input byte up to
// MessageEnd, plus about 7 bytes per input byte made up front (the id table
// and room for the records, their values and texts) and 1 MiB; the work
// is at most 32 steps per byte. Each allocation is counted before it is made
// (a List's _size against its array's length, every sequence, object, string
// and dictionary entry), so a file that would need more fails instead.
// Reference cycles in the file are cut after reading (see BreakCycles).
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
  // What a read held, by the reader's own count.
  struct Stats {
    uint64_t inputBytes = 0;     // up to MessageEnd
    uint64_t documentBytes = 0;  // the decoded records
    uint64_t peakBytes = 0;      // the records and the objects made from them
  };

  // The root object as a T (or a registered subclass of T); null when the
  // stream's root is null.
  template <class T>
  static std::shared_ptr<T> Read(std::span<const uint8_t> bytes, Stats* stats = nullptr) {
    std::shared_ptr<T> root;
    ReadRoot(NrbfDocument::Parse(bytes), TypeOf<std::shared_ptr<T>>(), &root, stats);
    return root;
  }

  // The root as an `object`: any registered class, a boxed container, or a
  // boxed primitive.
  static ObjectRef ReadObject(std::span<const uint8_t> bytes);

  // Fills `field` (a value of `type`, usually a std::shared_ptr<T>) from the
  // document's root object.
  static void ReadRoot(const NrbfDocument& document, const TypeDesc& type, void* field, Stats* stats = nullptr);
};

}  // namespace serial
