#pragma once
// A login to the game server: the session token (a JWT) and its refresh
// token, with the claims the client reads from it (user id, user name,
// variables, expiry). The signature is not checked; the server does that.
//
// The tokens are secrets: nothing in the library writes them to the log, and
// ToString leaves them out.
#include <cstdint>
#include <map>
#include <string>

#include "platform/engine/time/DateTime.h"

namespace engine::net {

class Session {
 public:
  // Reads the claims of the tokens; ArgumentException when a token is not a
  // JWT with a JSON payload (an empty refresh token is allowed).
  Session(std::string authToken, std::string refreshToken = "", bool created = false);

  // A session from tokens kept earlier (`Created()` false).
  static Session Restore(std::string authToken, std::string refreshToken = "");

  const std::string& AuthToken() const { return authToken_; }
  const std::string& RefreshToken() const { return refreshToken_; }
  // True when the login made the account.
  bool Created() const { return created_; }
  const std::string& UserId() const { return userId_; }
  const std::string& Username() const { return username_; }
  const std::map<std::string, std::string>& Vars() const { return vars_; }
  // Unix seconds; 0 when a token carries none (or there is no refresh token),
  // which counts as expired.
  int64_t ExpireTime() const { return expireTime_; }
  int64_t RefreshExpireTime() const { return refreshExpireTime_; }

  // Expired by the game's clock (engine::Clock::UtcNow()).
  bool IsExpired() const;
  bool IsRefreshExpired() const;
  // Expired at the given moment (UTC): the expiry lies before it.
  bool HasExpired(DateTime utc) const;
  bool HasRefreshExpired(DateTime utc) const;

  // The claims, without the tokens.
  std::string ToString() const;

 private:
  std::string authToken_;
  std::string refreshToken_;
  bool created_ = false;
  std::string userId_;
  std::string username_;
  std::map<std::string, std::string> vars_;
  int64_t expireTime_ = 0;
  int64_t refreshExpireTime_ = 0;
};

}  // namespace engine::net
