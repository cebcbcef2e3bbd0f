/*
 * Records sessions, events and payments in one in-memory state, which the accessors expose and a
 * reset hook replaces with a fresh one. Initialize opens the gate for all three; until then those
 * calls leave no trace. An event is stored whether or not a session is active.
 */
#include "platform/services/analytics/DevToDev.h"

#include "platform/engine/loop/Engine.h"

namespace engine {
namespace {

struct DevToDevState {
  bool initialized = false;
  std::string appKey;
  std::string secretKey;
  bool sessionActive = false;
  int sessionsStarted = 0;
  int sessionsEnded = 0;
  bool logEnabled = false;
  std::vector<DevToDev::Event> events;
  std::vector<DevToDev::Payment> payments;
};

DevToDevState& S() {
  static DevToDevState state;
  static const bool hooked = [] {
    Engine::AddResetHook([] { state = DevToDevState(); });
    return true;
  }();
  (void)hooked;
  return state;
}

}  // namespace

void DevToDev::Initialize(const std::string& appKey, const std::string& secretKey) {
  S().initialized = true;
  S().appKey = appKey;
  S().secretKey = secretKey;
}

// Starting again during an active session counts once more without counting an end: start, start,
// end gives 2 started and 1 ended.
void DevToDev::StartSession() {
  if (!S().initialized) return;
  S().sessionActive = true;
  ++S().sessionsStarted;
}

// Needs an active session, so ended never exceeds started and a second end in a row changes
// nothing.
void DevToDev::EndSession() {
  if (!S().initialized || !S().sessionActive) return;
  S().sessionActive = false;
  ++S().sessionsEnded;
}

// Takes effect even before Initialize, unlike the recording calls.
void DevToDev::SetLogEnabled(bool enabled) { S().logEnabled = enabled; }

void DevToDev::CustomEvent(const std::string& eventName, const CustomEventParams& params) {
  if (!S().initialized) return;
  S().events.push_back(Event{eventName, params});
}

void DevToDev::RealPayment(const std::string& transactionId, float price, const std::string& productId,
                           const std::string& currencyIsoCode) {
  if (!S().initialized) return;
  S().payments.push_back(Payment{transactionId, price, productId, currencyIsoCode});
}

bool DevToDev::isInitialized() { return S().initialized; }
const std::string& DevToDev::appKey() { return S().appKey; }
const std::string& DevToDev::secretKey() { return S().secretKey; }
bool DevToDev::isSessionActive() { return S().sessionActive; }
int DevToDev::sessionsStarted() { return S().sessionsStarted; }
int DevToDev::sessionsEnded() { return S().sessionsEnded; }
bool DevToDev::isLogEnabled() { return S().logEnabled; }
const std::vector<DevToDev::Event>& DevToDev::events() { return S().events; }
const std::vector<DevToDev::Payment>& DevToDev::payments() { return S().payments; }
// Empties the payments too, but keeps the session counters and keys.
void DevToDev::ClearEvents() {
  S().events.clear();
  S().payments.clear();
}

}  // namespace engine
