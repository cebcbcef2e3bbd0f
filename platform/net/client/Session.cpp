/*
 * Decodes the session token's payload once, at construction, and keeps the claims for later
 * queries. ReadClaims splits the token, decodes its middle part and reads the JSON; the
 * constructor takes the user's claims from the session token and only the expiry from the refresh
 * token. The expiry checks compare those stored Unix seconds with a DateTime converted by
 * UnixSeconds.
 */
#include "platform/net/client/Session.h"

#include <nlohmann/json.hpp>

#include "platform/engine/core/Exceptions.h"
#include "platform/engine/time/Clock.h"
#include "platform/engine/time/TimeSpan.h"
#include "platform/net/detail/Base64.h"

namespace engine::net {
namespace {

// The Ticks() value that UnixSeconds maps to second 0.
constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000LL;

struct Claims {
  std::string userId;
  std::string username;
  std::map<std::string, std::string> vars;
  int64_t expireTime = 0;
};

// Accepts an integer, a fraction (cut to whole seconds) or a numeric string; other types give 0,
// which counts as expired. Text that is no number, or one too large, makes stoll throw, and
// ReadClaims reports that as a malformed expiry.
int64_t ReadSeconds(const nlohmann::json& value) {
  if (value.is_number_integer()) return value.get<int64_t>();
  if (value.is_number()) return static_cast<int64_t>(value.get<double>());
  if (value.is_string()) return std::stoll(value.get<std::string>());
  return 0;
}

// The claims of a JWT's payload; the message never quotes the token.
Claims ReadClaims(const std::string& token, const char* what) {
  // Exactly two dots are required. In aa.bb.cc they lie at 2 and 5, so the payload is the 2
  // characters from position 3.
  const size_t first = token.find('.');
  const size_t second = first == std::string::npos ? first : token.find('.', first + 1);
  if (second == std::string::npos || token.find('.', second + 1) != std::string::npos)
    throw ArgumentException(std::string("The ") + what + " is not a JWT.");
  const auto payload = detail::Base64Decode(std::string_view(token).substr(first + 1, second - first - 1));
  if (!payload) throw ArgumentException(std::string("The ") + what + " is not a JWT.");
  Claims claims;
  try {
    const auto json = nlohmann::json::parse(*payload);
    if (!json.is_object()) throw ArgumentException(std::string("The ") + what + " has no claims.");
    // A missing user claim, or one that is not a string, leaves its field empty instead of
    // failing.
    if (auto it = json.find("uid"); it != json.end() && it->is_string()) claims.userId = it->get<std::string>();
    if (auto it = json.find("usn"); it != json.end() && it->is_string()) claims.username = it->get<std::string>();
    if (auto it = json.find("exp"); it != json.end()) claims.expireTime = ReadSeconds(*it);
    // Values that are not strings are kept as their JSON text, so the number 5 becomes "5".
    if (auto it = json.find("vrs"); it != json.end() && it->is_object())
      for (const auto& [key, value] : it->items())
        claims.vars[key] = value.is_string() ? value.get<std::string>() : value.dump();
  } catch (const nlohmann::json::exception&) {
    throw ArgumentException(std::string("The ") + what + " has malformed claims.");
  } catch (const std::logic_error&) {
    // The exceptions of stoll derive from logic_error and not from the JSON library's base, so
    // they need this handler of their own.
    throw ArgumentException(std::string("The ") + what + " has a malformed expiry.");
  }
  return claims;
}

int64_t UnixSeconds(DateTime utc) { return (utc.Ticks() - kUnixEpochTicks) / TimeSpan::TicksPerSecond; }

}  // namespace

Session::Session(std::string authToken, std::string refreshToken, bool created)
    : authToken_(std::move(authToken)), refreshToken_(std::move(refreshToken)), created_(created) {
  // Reads the member, since the parameter has already been moved from.
  Claims claims = ReadClaims(authToken_, "session token");
  userId_ = std::move(claims.userId);
  username_ = std::move(claims.username);
  vars_ = std::move(claims.vars);
  expireTime_ = claims.expireTime;
  // Without a refresh token the expiry stays 0, and the parse, which would reject an empty string,
  // is skipped.
  if (!refreshToken_.empty()) refreshExpireTime_ = ReadClaims(refreshToken_, "refresh token").expireTime;
}

Session Session::Restore(std::string authToken, std::string refreshToken) {
  return Session(std::move(authToken), std::move(refreshToken), false);
}

// The token still counts as valid during its expiry second: with expiry 100, a time of 100.9 is
// cut to 100 and passes, while 101 has expired.
bool Session::HasExpired(DateTime utc) const { return expireTime_ < UnixSeconds(utc); }

bool Session::HasRefreshExpired(DateTime utc) const { return refreshExpireTime_ < UnixSeconds(utc); }

bool Session::IsExpired() const { return HasExpired(Clock::UtcNow()); }

bool Session::IsRefreshExpired() const { return HasRefreshExpired(Clock::UtcNow()); }

std::string Session::ToString() const {
  std::string vars = "{";
  // A length of 1 means that only the brace is there, so the first entry gets no comma: {a: '1',
  // b: '2'}.
  for (const auto& [key, value] : vars_) vars += (vars.size() > 1 ? ", " : "") + key + ": '" + value + "'";
  return "Session(UserId='" + userId_ + "', Username='" + username_ + "', Created=" + (created_ ? "True" : "False") +
         ", ExpireTime=" + std::to_string(expireTime_) + ", RefreshExpireTime=" + std::to_string(refreshExpireTime_) +
         ", Vars=" + vars + "})";
}

}  // namespace engine::net
