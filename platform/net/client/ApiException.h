#pragma once
// The failure of an HTTP call to the game server: the HTTP status (0 when no
// answer came: no connection, a timeout, a disposed client), the gRPC status
// code of the error body (-1 when there was none) and the server's message.
#include <string>

#include "platform/engine/core/Exceptions.h"

namespace engine::net {

class ApiException : public SystemException {
 public:
  ApiException(int statusCode, int grpcStatusCode, const std::string& message, bool timedOut = false);

  int StatusCode() const { return statusCode_; }
  int GrpcStatusCode() const { return grpcStatusCode_; }
  // True when the call did not complete within the client's timeout.
  bool TimedOut() const { return timedOut_; }

  // "ApiException(StatusCode=404, Message='…', GrpcStatusCode=5)"
  std::string ToString() const;

 private:
  int statusCode_;
  int grpcStatusCode_;
  bool timedOut_;
};

}  // namespace engine::net
