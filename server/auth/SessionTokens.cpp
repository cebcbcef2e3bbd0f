/*
 * Issues and checks token pairs without storing them: a token is accepted on its signature, its
 * expiry and the form of its user id. Issue signs one set of claims twice, with different expiries
 * and keys, and the two public verify methods run the same check with the matching key. When the
 * keys differ, a refresh token therefore cannot pass as a session token, or the reverse.
 */
#include "server/auth/SessionTokens.h"

#include <stdexcept>

#include "server/core/Crypto.h"
#include "server/core/IdGenerator.h"
#include "server/core/ServerClock.h"
#include "server/core/ServerOptions.h"
#include "server/json/JsonFields.h"

namespace DevServer {

SessionTokens::Pair SessionTokens::Issue(const std::string& tokenId, const std::string& userId,
                                         const std::string& username,
                                         const std::map<std::string, std::string>& vars) const {
  // The clock is read once, so both lifetimes count from the same second: issued at 1000 with a
  // tokenExpirySec of 60, the session token expires at 1060. The 0 is a placeholder, set before
  // each signing.
  SessionClaims claims{tokenId, userId, username, vars, 0, clock_.NowSeconds()};
  Pair pair;
  claims.expiresAt = claims.issuedAt + options_.tokenExpirySec;
  pair.token = Sign(claims, options_.sessionKey);
  claims.expiresAt = claims.issuedAt + options_.refreshTokenExpirySec;
  pair.refreshToken = Sign(claims, options_.refreshKey);
  return pair;
}

std::string SessionTokens::Sign(const SessionClaims& claims, const std::string& key) const {
  // Never with a key anyone could guess.
  if (key.empty()) throw std::runtime_error("no session key to sign with");
  Json payload = Json::object();
  JsonFields::PutString(payload, "tid", claims.tokenId);
  JsonFields::PutString(payload, "uid", claims.userId);
  JsonFields::PutString(payload, "usn", claims.username);
  // Left out when empty; Verify treats a missing "vrs" as no variables.
  if (!claims.vars.empty()) payload["vrs"] = claims.vars;
  payload["exp"] = claims.expiresAt;
  payload["iat"] = claims.issuedAt;
  // The signature covers the encoded text, dot included, so Verify can check the received
  // characters without rebuilding the JSON.
  const std::string signingInput = Crypto::Base64Encode(R"({"alg":"HS256","typ":"JWT"})", true) + "." +
                                   Crypto::Base64Encode(payload.dump(), true);
  return signingInput + "." + Crypto::Base64Encode(Crypto::HmacSha256(key, signingInput), true);
}

std::optional<SessionClaims> SessionTokens::VerifyToken(const std::string& token) const {
  return Verify(token, options_.sessionKey);
}

std::optional<SessionClaims> SessionTokens::VerifyRefresh(const std::string& token) const {
  return Verify(token, options_.refreshKey);
}

std::optional<SessionClaims> SessionTokens::Verify(const std::string& token, const std::string& key) const {
  // Anyone can compute an HMAC under an empty key, so a missing key must reject every token.
  if (key.empty()) return std::nullopt;
  const size_t first = token.find('.');
  // A missing first dot is passed on as npos, so the next test covers both; it also rejects a
  // third dot.
  const size_t second = first == std::string::npos ? first : token.find('.', first + 1);
  if (second == std::string::npos || token.find('.', second + 1) != std::string::npos) return std::nullopt;
  const std::string signingInput = token.substr(0, second);
  auto signature = Crypto::Base64Decode(token.substr(second + 1));
  // Checked before the header and payload are decoded, so JSON from a token with a wrong signature
  // is never parsed.
  if (!signature || !Crypto::ConstantTimeEquals(*signature, Crypto::HmacSha256(key, signingInput)))
    return std::nullopt;
  auto header = Crypto::Base64Decode(token.substr(0, first));
  auto payloadText = Crypto::Base64Decode(token.substr(first + 1, second - first - 1));
  if (!header || !payloadText) return std::nullopt;
  auto head = JsonFields::Parse(*header);
  auto payload = JsonFields::Parse(*payloadText);
  if (!head || !payload || !head->is_object() || !payload->is_object() || head->value("alg", "") != "HS256")
    return std::nullopt;
  // An absent claim takes its default, but one of the wrong type throws; the catch turns that into
  // a plain refusal.
  try {
    SessionClaims claims;
    claims.tokenId = payload->value("tid", "");
    claims.userId = payload->value("uid", "");
    claims.username = payload->value("usn", "");
    claims.expiresAt = payload->value("exp", int64_t{0});
    claims.issuedAt = payload->value("iat", int64_t{0});
    if (payload->contains("vrs"))
      for (const auto& [k, v] : payload->at("vrs").items()) claims.vars[k] = v.get<std::string>();
    // Defaults fail here too: an empty uid is no UUID and an exp of 0 lies in the past. The expiry
    // second itself is already too late, so an exp of 1060 passes at 1059 and fails at 1060.
    if (!IdGenerator::IsUuid(claims.userId) || claims.expiresAt <= clock_.NowSeconds()) return std::nullopt;
    return claims;
  } catch (const nlohmann::json::exception&) {
    return std::nullopt;
  }
}

}  // namespace DevServer
