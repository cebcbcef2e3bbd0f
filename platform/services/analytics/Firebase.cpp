/*
 * Answers the dependency check with a configured status through a timer, and appends logged events
 * to an in-memory list. Both work on one state that a reset hook replaces with a fresh one.
 * LogEvent does not consult the check, so events are stored whatever the status is.
 */
#include "platform/services/analytics/Firebase.h"

#include "platform/engine/async/Timers.h"
#include "platform/engine/loop/Engine.h"

namespace engine {
namespace {

struct FirebaseState {
  Firebase::Settings settings;
  int checks = 0;
  std::vector<Firebase::Event> events;
};

FirebaseState& S() {
  static FirebaseState state;
  static const bool hooked = [] {
    Engine::AddResetHook([] { state = FirebaseState(); });
    return true;
  }();
  (void)hooked;
  return state;
}

}  // namespace

void Firebase::Configure(const Settings& settings) { S().settings = settings; }
const Firebase::Settings& Firebase::settings() { return S().settings; }

// The check is counted and its status read at the call, so a Configure made before the callback
// runs affects later checks only. An empty callback is accepted: the check still counts, and
// nothing is reported.
void Firebase::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
  ++S().checks;
  const DependencyStatus status = S().settings.status;
  Timers::After(0, [done = std::move(done), status] {
    if (done) done(status);
  });
}

void Firebase::LogEvent(const std::string& name, const std::vector<Parameter>& parameters) {
  S().events.push_back(Event{name, parameters});
}

int Firebase::dependencyChecks() { return S().checks; }
const std::vector<Firebase::Event>& Firebase::events() { return S().events; }
void Firebase::ClearEvents() { S().events.clear(); }

std::string_view ToString(Firebase::DependencyStatus status) {
  switch (status) {
    case Firebase::DependencyStatus::Available: return "Available";
    case Firebase::DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
    case Firebase::DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
    case Firebase::DependencyStatus::UnavailableMissing: return "UnavailableMissing";
    case Firebase::DependencyStatus::UnavailablePermission: return "UnavailablePermission";
    case Firebase::DependencyStatus::UnavailableUpdateRequired: return "UnavailableUpdateRequired";
    case Firebase::DependencyStatus::UnavailableUpdating: return "UnavailableUpdating";
    case Firebase::DependencyStatus::UnavailableOther: return "UnavailableOther";
  }
  // Reached only by a value outside the enumerators, such as one cast from 99; the switch covers
  // each named status.
  return "UnavailableOther";
}

}  // namespace engine
