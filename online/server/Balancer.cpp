/*
 * Builds request addresses for the balancer, fetches them and parses the replies. Each public
 * query chains these three steps: a failed fetch yields an empty string, which the parsing step
 * turns into null, so callers have one failure value to check.
 */
#include "online/server/Balancer.h"

#include <cctype>

#include "framework/settings/GameSettings.h"
#include "platform/net/client/HttpGet.h"

namespace GameServer {
namespace {

// Encodes each byte outside the unreserved set, so a slash or question mark in an id cannot alter
// the path: "a b/c" becomes "a%20b%2Fc".
std::string Segment(const std::string& text) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  // The unsigned type matters: a negative char would be invalid for isalnum and would index
  // outside the hex table.
  for (unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

}  // namespace

std::string& Balancer::BaseAddress() {
  // Read from the settings on the first call only; later changes go through the returned
  // reference.
  static std::string address = GameCore::GameSettings::Current().balancerUrl;
  return address;
}

std::string Balancer::GetURLContent(const std::string& uri) {
  try {
    // The divisor is a double, so 3000 becomes 3.0 seconds and a value such as 2500 would keep its
    // fraction.
    return engine::net::HttpGet::Fetch(uri, TimeoutMilliseconds / 1000.0);
  } catch (const std::exception& e) {
    engine::Log::Warning(std::string("[Balancer] GetURLContent Exception. Message : ") + e.what());
    return {};
  }
}

std::string Balancer::ServerURLAddress(const std::string& gameId, bool useDevServer, bool https) {
  return BaseAddress() + "/get-server/" + (useDevServer ? "dev" : "prod") + "/" + Segment(gameId) +
         (https ? "?https=1" : "");
}

std::string Balancer::ServersURLAddress(const std::string& gameID, const std::string& target, bool https) {
  return BaseAddress() + "/get-servers/" + Segment(target) + "/" + Segment(gameID) + (https ? "?https=1" : "");
}

std::shared_ptr<Balancer::ServerURL> Balancer::GetServerURL(const std::string& gameId, bool useDevServer, bool https) {
  return GetURLContent<ServerURL>(GetURLContent(ServerURLAddress(gameId, useDevServer, https)));
}

std::shared_ptr<Balancer::ServersList> Balancer::GetServersURL(const std::string& gameID, const std::string& target,
                                                               bool https) {
  return GetURLContent<ServersList>(GetURLContent(ServersURLAddress(gameID, target, https)));
}

}  // namespace GameServer
