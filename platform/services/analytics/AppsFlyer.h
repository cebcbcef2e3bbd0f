#pragma once
// The attribution SDK, headless: it records what it was asked (initialise
// with a developer key and app id, start, events with text values, the
// customer user id) for the tests and the terminal. Events sent before the
// SDK was initialised and started are dropped, as the SDK does.
#include <string>
#include <utility>
#include <vector>

namespace engine {

class AppsFlyer {
 public:
  using Values = std::vector<std::pair<std::string, std::string>>;
  struct Event {
    std::string name;
    Values values;
  };

  static void InitSDK(const std::string& devKey, const std::string& appId);
  static void StartSDK();
  static void SendEvent(const std::string& eventName, const Values& eventValues);
  static void SetCustomerUserId(const std::string& id);

  static bool isInitialized();
  static bool isStarted();
  static const std::string& devKey();
  static const std::string& appId();
  static const std::string& customerUserId();
  static const std::vector<Event>& events();
  static void ClearEvents();
};

}  // namespace engine
