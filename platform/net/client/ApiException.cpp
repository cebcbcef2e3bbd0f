/*
 * Carries a failed call's status, gRPC code and timeout flag beside the base class's message; the
 * text form shows both codes and the message, not the flag.
 */
#include "platform/net/client/ApiException.h"

namespace engine::net {

ApiException::ApiException(int statusCode, int grpcStatusCode, const std::string& message, bool timedOut)
    : SystemException(message), statusCode_(statusCode), grpcStatusCode_(grpcStatusCode), timedOut_(timedOut) {}

std::string ApiException::ToString() const {
  return "ApiException(StatusCode=" + std::to_string(statusCode_) + ", Message='" + what() +
         "', GrpcStatusCode=" + std::to_string(grpcStatusCode_) + ")";
}

}  // namespace engine::net
