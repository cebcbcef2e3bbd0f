#pragma once
// The primitive of the format that a field of a C++ kind is written as.
#include "platform/serial/core/TypeDesc.h"
#include "platform/serial/nrbf/NrbfFormat.h"

namespace serial::nrbf {

// None for kinds written otherwise (strings, records, containers).
inline PrimitiveType PrimitiveCode(TypeKind kind) {
  switch (kind) {
    case TypeKind::Bool: return PrimitiveType::Boolean;
    case TypeKind::Int8: return PrimitiveType::SByte;
    case TypeKind::UInt8: return PrimitiveType::Byte;
    case TypeKind::Int16: return PrimitiveType::Int16;
    case TypeKind::UInt16: return PrimitiveType::UInt16;
    case TypeKind::Int32: return PrimitiveType::Int32;
    case TypeKind::UInt32: return PrimitiveType::UInt32;
    case TypeKind::Int64: return PrimitiveType::Int64;
    case TypeKind::UInt64: return PrimitiveType::UInt64;
    case TypeKind::Float: return PrimitiveType::Single;
    case TypeKind::Double: return PrimitiveType::Double;
    case TypeKind::DateTime: return PrimitiveType::DateTime;
    case TypeKind::TimeSpan: return PrimitiveType::TimeSpan;
    default: return PrimitiveType::None;
  }
}

}  // namespace serial::nrbf
