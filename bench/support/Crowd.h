#pragma once
// Many players on the development server at once: device logins of new
// accounts, and realtime sockets that stay open and silent.
#include <memory>
#include <string>
#include <vector>

#include "platform/net/client/Client.h"
#include "platform/net/client/Session.h"
#include "platform/net/realtime/Socket.h"

namespace bench_support {

// `total` logins of the devices `prefix`0 to `prefix`total-1, `concurrent`
// at a time; the sessions made. `failed` tells of a login that failed.
std::vector<engine::net::Session> Logins(engine::net::Client& client, const std::string& prefix, int total,
                                         int concurrent, bool& failed);

// `count` players with an open, idle socket each (no keep-alive pings of
// their own); empty when one could not log in or connect.
std::vector<std::shared_ptr<engine::net::Socket>> IdleSockets(engine::net::Client& client, int count);

}  // namespace bench_support
