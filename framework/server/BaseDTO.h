#pragma once
// Bodies of the messages to and from the game server. Request bodies are
// written with the engine's JSON utility: one object, the public fields in
// order, no blanks.
#include <string>

#include "platform/serial/core/Object.h"
#include "platform/serial/json/JsonUtility.h"

namespace GameServer {

class BaseDTO : public serial::Object {
 public:
  ~BaseDTO() override = default;
};

// The JSON text of a body.
template <class T>
std::string ToJson(const T& dto) {
  return serial::JsonUtility::ToJson(dto);
}

// The empty body "{}".
class NullDTO : public BaseDTO {
 public:
  static const NullDTO& Default() {
    static const NullDTO instance;
    return instance;
  }
  template <class V>
  void Fields(V&) {}
};

// A body of one value.
template <class T>
class SimpleType : public BaseDTO {
 public:
  SimpleType() = default;
  explicit SimpleType(T newValue) : value(std::move(newValue)) {}
  T value{};
  template <class V>
  void Fields(V& v) {
    v("value", value);
  }
};

class Int32DTO : public SimpleType<int> {};
class Int64DTO : public SimpleType<long long> {};
class BoolDTO : public SimpleType<bool> {};
class StringDTO : public SimpleType<std::string> {
 public:
  StringDTO() = default;
  explicit StringDTO(std::string newValue) : SimpleType<std::string>(std::move(newValue)) {}
};

class CollectionObjectKey : public BaseDTO {
 public:
  std::string collection;
  std::string elementKey;
  template <class V>
  void Fields(V& v) {
    v("collection", collection);
    v("elementKey", elementKey);
  }
};

// The reply envelope of both roads: a success when `error` is empty.
class ServerTransportProtocol : public BaseDTO {
 public:
  std::string jsonData;
  std::string error;
  template <class V>
  void Fields(V& v) {
    v("jsonData", jsonData);
    v("error", error);
  }
  // `jsonData` read into a new T by the engine's JSON utility.
  template <class T>
  T DTO() const {
    return serial::JsonUtility::FromJson<T>(jsonData);
  }
  bool IsSuccess() const { return error.empty(); }
};

struct RPCId {
  static constexpr const char* CollectionCount = "collectionCount";
  static constexpr const char* RemoveFromCollection = "removeFromCollection";
};

}  // namespace GameServer
