#pragma once
// Percent-encoding of path segments and query values, so that outside text
// (ids, collection names, tokens) cannot change the request's shape.
#include <string>
#include <string_view>

namespace engine::net::detail {

// Every byte but the unreserved ones (A-Z a-z 0-9 - . _ ~) as %XX.
std::string UrlEncode(std::string_view text);

}  // namespace engine::net::detail
