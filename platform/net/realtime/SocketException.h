#pragma once
// The failure of a realtime socket operation, or an error the server pushed.
#include <map>
#include <string>
#include <string_view>

#include "platform/engine/core/Exceptions.h"

namespace engine::net {

enum class SocketErrorKind {
  ServerError,    // the server answered with an error envelope; Code() holds its code
  NotConnected,   // the socket was not open when the request was made
  ConnectFailed,  // the connection or its upgrade was refused
  Timeout,        // no answer (or no connection) within the time allowed
  Closed,         // the socket closed while the request waited
  ProtocolError,  // the server sent something that is not an envelope
};

// "ServerError", "NotConnected", ...
std::string_view SocketErrorKindName(SocketErrorKind kind);

class SocketException : public SystemException {
 public:
  // Codes of a server error envelope.
  enum Code {
    RuntimeException = 0,
    UnrecognizedPayload = 1,
    MissingPayload = 2,
    BadInput = 3,
    MatchNotFound = 4,
    MatchJoinRejected = 5,
    RuntimeFunctionNotFound = 6,
    RuntimeFunctionException = 7,
  };

  SocketException(SocketErrorKind kind, const std::string& message, int code = -1,
                  std::map<std::string, std::string> context = {});

  SocketErrorKind Kind() const { return kind_; }
  std::string_view KindName() const { return SocketErrorKindName(kind_); }
  // The server's error code; -1 unless Kind() is ServerError.
  int Code() const { return code_; }
  const std::map<std::string, std::string>& Context() const { return context_; }

  // "SocketException(Kind=ServerError, Code=6, Message='…')"
  std::string ToString() const;

 private:
  SocketErrorKind kind_;
  int code_;
  std::map<std::string, std::string> context_;
};

}  // namespace engine::net
