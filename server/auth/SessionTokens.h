#pragma once
// Session and refresh tokens: HS256 JWTs signed with the server's two keys,
// carrying the claims tid, uid, usn, vrs, exp and iat.
#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace DevServer {

class ServerClock;
struct ServerOptions;

struct SessionClaims {
  std::string tokenId, userId, username;
  std::map<std::string, std::string> vars;
  int64_t expiresAt = 0, issuedAt = 0;
};

class SessionTokens {
 public:
  SessionTokens(const ServerOptions& options, const ServerClock& clock) : options_(options), clock_(clock) {}

  struct Pair {
    std::string token, refreshToken;
  };
  Pair Issue(const std::string& tokenId, const std::string& userId, const std::string& username,
             const std::map<std::string, std::string>& vars) const;

  // The claims of a well-signed, unexpired token; nothing otherwise.
  std::optional<SessionClaims> VerifyToken(const std::string& token) const;
  std::optional<SessionClaims> VerifyRefresh(const std::string& token) const;

 private:
  std::string Sign(const SessionClaims& claims, const std::string& key) const;
  std::optional<SessionClaims> Verify(const std::string& token, const std::string& key) const;

  const ServerOptions& options_;
  const ServerClock& clock_;
};

}  // namespace DevServer
