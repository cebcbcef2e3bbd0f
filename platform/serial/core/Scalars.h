/*
 * Moves numbers and strings between typed fields and the untyped addresses the codecs work with.
 * The TypeKind selects the width and signedness, and integers travel as int64_t, with UInt64
 * carried as the same bit pattern. StoreInteger does not check ranges, so a caller first asks
 * FitsSigned or FitsUnsigned. The addresses must point to a field of the stated kind, as nothing
 * here can verify it.
 */
#pragma once
// Loading and storing the integral and floating kinds of TypeKind through
// untyped addresses, with range checks. Shared by the codecs.
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <string>

#include "platform/serial/core/TypeDesc.h"

namespace serial::scalars {

// Relies on the integral kinds standing together in TypeKind, from Int8 to UInt64.
inline bool IsIntegral(TypeKind kind) { return kind >= TypeKind::Int8 && kind <= TypeKind::UInt64; }
inline bool IsSigned(TypeKind kind) {
  return kind == TypeKind::Int8 || kind == TypeKind::Int16 || kind == TypeKind::Int32 || kind == TypeKind::Int64;
}
// The integral kind of a scalar type: the underlying kind of an enum.
inline TypeKind IntegralOf(const TypeDesc& type) { return type.kind == TypeKind::Enum ? type.underlying : type.kind; }

inline size_t SizeOf(TypeKind kind) {
  switch (kind) {
    case TypeKind::Bool: case TypeKind::Int8: case TypeKind::UInt8: return 1;
    case TypeKind::Int16: case TypeKind::UInt16: return 2;
    case TypeKind::Int32: case TypeKind::UInt32: case TypeKind::Float: return 4;
    // Int64, UInt64 and Double; kinds that are not scalars land here too, so the result means
    // nothing for them.
    default: return 8;
  }
}

inline bool FitsSigned(TypeKind kind, int64_t value) {
  switch (kind) {
    case TypeKind::Int8: return value >= INT8_MIN && value <= INT8_MAX;
    case TypeKind::Int16: return value >= INT16_MIN && value <= INT16_MAX;
    case TypeKind::Int32: return value >= INT32_MIN && value <= INT32_MAX;
    case TypeKind::Int64: return true;
    case TypeKind::UInt8: return value >= 0 && value <= UINT8_MAX;
    case TypeKind::UInt16: return value >= 0 && value <= UINT16_MAX;
    case TypeKind::UInt32: return value >= 0 && value <= static_cast<int64_t>(UINT32_MAX);
    case TypeKind::UInt64: return value >= 0;
    default: return false;
  }
}

inline bool FitsUnsigned(TypeKind kind, uint64_t value) {
  if (kind == TypeKind::UInt64) return true;
  // Without this test the cast below would turn 18446744073709551615 into -1, which would then
  // pass as an Int8.
  if (value > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return false;
  return FitsSigned(kind, static_cast<int64_t>(value));
}

// Stores a value that fits the kind (two's complement for the unsigned kinds).
inline void StoreInteger(void* address, TypeKind kind, int64_t value) {
  // Only the width matters: the cast keeps the low bytes, so -1 stored as UInt64 becomes
  // 18446744073709551615.
  switch (SizeOf(kind)) {
    case 1: { uint8_t v = static_cast<uint8_t>(value); std::memcpy(address, &v, 1); break; }
    case 2: { uint16_t v = static_cast<uint16_t>(value); std::memcpy(address, &v, 2); break; }
    case 4: { uint32_t v = static_cast<uint32_t>(value); std::memcpy(address, &v, 4); break; }
    default: { uint64_t v = static_cast<uint64_t>(value); std::memcpy(address, &v, 8); break; }
  }
}

// Widens by the signedness of the kind: the byte 0xC8 gives -56 as Int8 and 200 as UInt8. A UInt64
// above the int64_t maximum comes out negative; LoadUnsigned is the one to use for it.
inline int64_t LoadSigned(const void* address, TypeKind kind) {
  switch (kind) {
    case TypeKind::Int8: { int8_t v; std::memcpy(&v, address, 1); return v; }
    case TypeKind::Int16: { int16_t v; std::memcpy(&v, address, 2); return v; }
    case TypeKind::Int32: { int32_t v; std::memcpy(&v, address, 4); return v; }
    case TypeKind::Int64: { int64_t v; std::memcpy(&v, address, 8); return v; }
    case TypeKind::UInt8: { uint8_t v; std::memcpy(&v, address, 1); return v; }
    case TypeKind::UInt16: { uint16_t v; std::memcpy(&v, address, 2); return v; }
    case TypeKind::UInt32: { uint32_t v; std::memcpy(&v, address, 4); return v; }
    default: { int64_t v; std::memcpy(&v, address, 8); return v; }
  }
}

inline uint64_t LoadUnsigned(const void* address, TypeKind kind) {
  if (kind == TypeKind::UInt64) {
    uint64_t v;
    std::memcpy(&v, address, 8);
    return v;
  }
  return static_cast<uint64_t>(LoadSigned(address, kind));
}

template <class T>
T Load(const void* address) {
  // Copying bytes avoids alignment and aliasing trouble, but T must be trivially copyable.
  T value;
  std::memcpy(&value, address, sizeof(T));
  return value;
}

template <class T>
void Store(void* address, T value) {
  std::memcpy(address, &value, sizeof(T));
}

// Strings, plain or nullable (TypeDesc::nullable).
inline const std::string* StringAt(const void* address, const TypeDesc& type) {
  // The flag decides which C++ type the address is cast to, so it must match the field. The result
  // points into the field and is valid only while that string lives.
  if (!type.nullable) return static_cast<const std::string*>(address);
  const auto& value = *static_cast<const std::optional<std::string>*>(address);
  return value ? &*value : nullptr;
}

inline void SetString(void* address, const TypeDesc& type, std::string value) {
  if (type.nullable) *static_cast<std::optional<std::string>*>(address) = std::move(value);
  else *static_cast<std::string*>(address) = std::move(value);
}

// Null for a nullable string, empty for a plain one.
inline void SetNullString(void* address, const TypeDesc& type) {
  if (type.nullable) static_cast<std::optional<std::string>*>(address)->reset();
  else static_cast<std::string*>(address)->clear();
}

}  // namespace serial::scalars
