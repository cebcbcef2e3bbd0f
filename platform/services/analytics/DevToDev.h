#pragma once
// The devtodev analytics SDK, headless: it records what it was asked
// (initialise with the app key and secret, session start and end, the log
// switch, custom events with typed parameters, real payments) for the tests
// and the terminal. Calls before Initialize are dropped, as the SDK does.
#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

class DevToDev {
 public:
  // A custom event's parameter: an int, a long, a double or a text.
  using Value = std::variant<int32_t, int64_t, double, std::string>;
  class CustomEventParams {
   public:
    void AddParam(const std::string& key, int32_t value) { params_.emplace_back(key, value); }
    void AddParam(const std::string& key, int64_t value) { params_.emplace_back(key, value); }
    void AddParam(const std::string& key, double value) { params_.emplace_back(key, value); }
    void AddParam(const std::string& key, const std::string& value) { params_.emplace_back(key, value); }
    const std::vector<std::pair<std::string, Value>>& params() const { return params_; }
    size_t size() const { return params_.size(); }

   private:
    std::vector<std::pair<std::string, Value>> params_;
  };
  struct Event {
    std::string name;
    CustomEventParams params;
  };
  struct Payment {
    std::string transactionId;
    float price = 0;
    std::string productId;
    std::string currencyIsoCode;
  };

  static void Initialize(const std::string& appKey, const std::string& secretKey);
  static void StartSession();
  static void EndSession();
  static void SetLogEnabled(bool enabled);
  static void CustomEvent(const std::string& eventName, const CustomEventParams& params);
  static void RealPayment(const std::string& transactionId, float price, const std::string& productId,
                          const std::string& currencyIsoCode);

  static bool isInitialized();
  static const std::string& appKey();
  static const std::string& secretKey();
  static bool isSessionActive();
  static int sessionsStarted();
  static int sessionsEnded();
  static bool isLogEnabled();
  static const std::vector<Event>& events();
  static const std::vector<Payment>& payments();
  static void ClearEvents();
};

}  // namespace engine
