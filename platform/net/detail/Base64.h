#pragma once
// Base64 as the game server writes and reads it.
#include <optional>
#include <string>
#include <string_view>

namespace engine::net::detail {

// Standard alphabet with padding.
std::string Base64Encode(std::string_view bytes);
// Standard or URL-safe alphabet, with or without padding; none for anything else.
std::optional<std::string> Base64Decode(std::string_view text);

}  // namespace engine::net::detail
