/*
 * A plain value holder for a user's profile, with a one-line text form that Account nests inside
 * its own.
 */
#pragma once
// A user as the account shows it.
#include <string>

#include "platform/net/detail/Text.h"

namespace engine::net {

struct User {
  std::string id;
  std::string username;
  std::string displayName;
  std::string avatarUrl;
  std::string langTag;
  std::string location;
  std::string timezone;
  std::string metadata;  // JSON text
  // Stays false until set, so a default User reads as offline.
  bool online = false;
  std::string createTime;
  std::string updateTime;

  std::string ToString() const {
    using detail::Quoted;
    // Prints all the fields in declaration order; the flag goes through detail::Text, the strings
    // through Quoted.
    return "User(Id=" + Quoted(id) + ", Username=" + Quoted(username) + ", DisplayName=" + Quoted(displayName) +
           ", AvatarUrl=" + Quoted(avatarUrl) + ", LangTag=" + Quoted(langTag) + ", Location=" + Quoted(location) +
           ", Timezone=" + Quoted(timezone) + ", Metadata=" + Quoted(metadata) + ", Online=" + detail::Text(online) +
           ", CreateTime=" + Quoted(createTime) + ", UpdateTime=" + Quoted(updateTime) + ")";
  }
};

}  // namespace engine::net
