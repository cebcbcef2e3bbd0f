#pragma once
// The Firebase mobile analytics SDK, headless. The dependency check reports
// the status set by the tests or the terminal (available by default) on the
// next frame, on the main thread; logged events with their typed parameters
// are recorded.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

class Firebase {
 public:
  enum class DependencyStatus {
    Available = 0,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdateRequired,
    UnavailableUpdating,
    UnavailableOther,
  };
  struct Parameter {
    Parameter(std::string key, int64_t v) : name(std::move(key)), value(v) {}
    Parameter(std::string key, double v) : name(std::move(key)), value(v) {}
    Parameter(std::string key, std::string v) : name(std::move(key)), value(std::move(v)) {}
    std::string name;
    std::variant<int64_t, double, std::string> value;
  };
  struct Event {
    std::string name;
    std::vector<Parameter> parameters;
  };
  struct Settings {
    DependencyStatus status = DependencyStatus::Available;
  };

  static void Configure(const Settings& settings);
  static const Settings& settings();

  static void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done);
  static void LogEvent(const std::string& name, const std::vector<Parameter>& parameters);

  static int dependencyChecks();
  static const std::vector<Event>& events();
  static void ClearEvents();
};

std::string_view ToString(Firebase::DependencyStatus status);

}  // namespace engine
