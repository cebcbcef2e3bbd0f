#pragma once
// A notification pushed by the server. `content` is JSON text.
#include <string>

#include "platform/net/detail/Text.h"

namespace engine::net {

struct Notification {
  std::string id;
  std::string subject;
  std::string content;
  int code = 0;
  std::string senderId;
  std::string createTime;  // RFC 3339
  bool persistent = false;

  std::string ToString() const {
    using detail::Quoted;
    return "Notification(Id=" + Quoted(id) + ", Subject=" + Quoted(subject) + ", Content=" + Quoted(content) +
           ", Code=" + std::to_string(code) + ", SenderId=" + Quoted(senderId) +
           ", CreateTime=" + Quoted(createTime) + ", Persistent=" + detail::Text(persistent) + ")";
  }
};

}  // namespace engine::net
