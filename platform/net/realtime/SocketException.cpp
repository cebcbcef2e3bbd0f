/*
 * Gives a socket failure its text form: the kind maps to a fixed literal, which ToString joins
 * with the stored code and message.
 */
#include "platform/net/realtime/SocketException.h"

namespace engine::net {

std::string_view SocketErrorKindName(SocketErrorKind kind) {
  switch (kind) {
    case SocketErrorKind::ServerError: return "ServerError";
    case SocketErrorKind::NotConnected: return "NotConnected";
    case SocketErrorKind::ConnectFailed: return "ConnectFailed";
    case SocketErrorKind::Timeout: return "Timeout";
    case SocketErrorKind::Closed: return "Closed";
    case SocketErrorKind::ProtocolError: return "ProtocolError";
  }
  // Reached only by a value outside the enumerators, such as a cast integer; without a default,
  // compilers can warn about an unnamed new kind.
  return "Unknown";
}

SocketException::SocketException(SocketErrorKind kind, const std::string& message, int code,
                                 std::map<std::string, std::string> context)
    : SystemException(message), kind_(kind), code_(code), context_(std::move(context)) {}

std::string SocketException::ToString() const {
  // The name is a string_view, so it is copied into a string before joining; the context is left
  // out.
  return "SocketException(Kind=" + std::string(KindName()) + ", Code=" + std::to_string(code_) + ", Message='" +
         what() + "')";
}

}  // namespace engine::net
