#pragma once
// Escaping text for web and mail addresses.
#include <string>
#include <string_view>

namespace engine {

class WebUtility {
 public:
  // Form-style percent-encoding of the UTF-8 text: letters, digits and
  // "-_.*" stay, a blank becomes "+", every other byte "%XX" (upper case).
  static std::string EscapeURL(std::string_view text);
};

}  // namespace engine
