/*
 * Plain data for one presence, whose Fields template pairs the members with their snake_case keys.
 * It passes them by mutable reference, so a visitor can fill a presence as well as read one.
 */
#pragma once
// A user connected to the realtime server: one per socket session.
#include <string>

#include "platform/net/detail/Text.h"

namespace engine::net {

struct UserPresence {
  std::string userId;
  std::string sessionId;
  std::string username;
  bool persistence = false;
  std::string status;

  template <class V>
  void Fields(V& v) {
    v("user_id", userId);
    v("session_id", sessionId);
    v("username", username);
    v("persistence", persistence);
    v("status", status);
  }

  // Identity is the user and session pair: presences that differ only in username, persistence or
  // status compare equal.
  friend bool operator==(const UserPresence& a, const UserPresence& b) {
    return a.userId == b.userId && a.sessionId == b.sessionId;
  }

  std::string ToString() const {
    using detail::Quoted;
    return "UserPresence(UserId=" + Quoted(userId) + ", SessionId=" + Quoted(sessionId) +
           ", Username=" + Quoted(username) + ", Persistence=" + detail::Text(persistence) +
           ", Status=" + Quoted(status) + ")";
  }
};

}  // namespace engine::net
