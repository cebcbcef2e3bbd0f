#pragma once
// The platform's text-share sheet, headless: every shared text is recorded
// and handed to the front end's listener.
#include <functional>
#include <string>
#include <vector>

namespace engine {

class NativeShare {
 public:
  static void Share(const std::string& text);
  static const std::vector<std::string>& sharedTexts();
  static void SetListener(std::function<void(const std::string&)> listener);
};

}  // namespace engine
