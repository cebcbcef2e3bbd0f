/*
 * Joins the user's profile with the fields kept on the account itself, and prints both as one line
 * with the user's own text nested inside.
 */
#pragma once
// The session user's account.
#include <string>
#include <vector>

#include "platform/net/api/User.h"
#include "platform/net/detail/Text.h"

namespace engine::net {

struct Account {
  User user;
  std::string wallet;  // JSON text
  std::string email;
  std::string customId;
  std::vector<std::string> deviceIds;

  std::string ToString() const {
    std::string devices = "[";
    // The text starts as "[", so a length above 1 means an id is already there and needs a comma.
    for (const auto& id : deviceIds) devices += (devices.size() > 1 ? ", " : "") + detail::Quoted(id);
    return "Account(User=" + user.ToString() + ", Wallet=" + detail::Quoted(wallet) + ", Email=" +
           detail::Quoted(email) + ", CustomId=" + detail::Quoted(customId) + ", Devices=" + devices + "])";
  }
};

}  // namespace engine::net
