#pragma once
// Where plain http (and ws) may go: only where nothing leaves the machine.
// That is an IP literal in 127.0.0.0/8, the IPv6 literal ::1 (bracketed or
// not), or the name "localhost". Every other host, a name that merely begins
// with "127." included (a resolver may send it anywhere), is reached over TLS.
// The client and the realtime socket apply it to the scheme they are given.
#include <string>
#include <string_view>

namespace engine::net {

bool IsLoopbackHost(std::string_view host);

// `scheme` ("http"/"https", "ws"/"wss") as it may be used for `host`: a plain
// one becomes its TLS form unless the host is loopback.
std::string SchemeFor(std::string_view scheme, std::string_view host);

}  // namespace engine::net
