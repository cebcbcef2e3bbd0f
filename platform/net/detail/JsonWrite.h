#pragma once
// Writing the library's small requests straight into their text, without a
// JSON tree: the string literals they hold. Invalid UTF-8 in a string is
// written as U+FFFD, as the tree's writer does.
#include <string>
#include <string_view>

namespace engine::net::detail::json {

// `text` as a JSON string literal, quotes included, appended to `out`.
void AppendString(std::string& out, std::string_view text);

}  // namespace engine::net::detail::json
