/*
 * Turns a raw request target into the decoded path and query map, and offers lookups over the
 * parsed fields. SetTarget cuts the target at its delimiters first and then passes each piece
 * through PercentDecode. Query and Header read what is stored and change nothing.
 */
#include "server/api/HttpRequest.h"

#include <cctype>

namespace DevServer {

// Tells a missing parameter (nullopt) from one present without a value (empty string); Header
// below returns an empty string in both cases.
std::optional<std::string> HttpRequest::Query(const std::string& name) const {
  auto it = query.find(name);
  if (it == query.end()) return std::nullopt;
  return it->second;
}

std::string HttpRequest::Header(const std::string& lowercaseName) const {
  auto it = headers.find(lowercaseName);
  return it == headers.end() ? std::string() : it->second;
}

std::string HttpRequest::PercentDecode(const std::string& text, bool plusIsSpace) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // An escape needs two hex digits after the sign, so "%4" at the end or "%zz" is copied through
    // literally, and std::stoi never sees text it would throw on.
    if (c == '%' && i + 2 < text.size() && std::isxdigit(static_cast<unsigned char>(text[i + 1])) &&
        std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
      out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      out += (plusIsSpace && c == '+') ? ' ' : c;
    }
  }
  return out;
}

void HttpRequest::SetTarget(const std::string& target) {
  const size_t q = target.find('?');
  // Without a '?', q is npos and substr takes the whole target. A plus sign stays a plus in the
  // path.
  path = PercentDecode(target.substr(0, q), false);
  query.clear();
  if (q == std::string::npos) return;
  const std::string text = target.substr(q + 1);
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('&', start);
    if (end == std::string::npos) end = text.size();
    // Splitting comes before decoding, so an escaped "%26" or "%3D" ends up inside a name or value
    // instead of separating it.
    const std::string part = text.substr(start, end - start);
    if (!part.empty()) {
      // Only the first '=' splits: "a=b=c" gives a -> "b=c", and "unwrap" gives an empty value.
      const size_t eq = part.find('=');
      query.emplace(PercentDecode(part.substr(0, eq), true),
                    eq == std::string::npos ? std::string() : PercentDecode(part.substr(eq + 1), true));
    }
    start = end + 1;
  }
}

}  // namespace DevServer
