#pragma once
// Data on a realtime stream; `state` is plain text (not base64).
#include <string>

#include "platform/net/detail/Text.h"
#include "platform/net/realtime/Stream.h"
#include "platform/net/realtime/UserPresence.h"

namespace engine::net {

struct StreamState {
  Stream stream;
  bool hasSender = false;
  UserPresence sender;
  std::string state;
  bool reliable = false;

  std::string ToString() const {
    return "StreamState(Stream=" + stream.ToString() +
           ", Sender=" + (hasSender ? sender.ToString() : std::string("null")) +
           ", State=" + detail::Quoted(state) + ")";
  }
};

}  // namespace engine::net
