#pragma once
// The answer of a server function: its id as sent and the result text (empty
// when the function returned nothing).
#include <string>

namespace engine::net {

struct RpcResult {
  std::string id;
  std::string payload;

  std::string ToString() const { return "Rpc(Id='" + id + "', Payload='" + payload + "')"; }
};

}  // namespace engine::net
