#include "platform/engine/async/Timers.h"

#include <exception>
#include <map>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/engine/async/Resumption.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/loop/Time.h"

namespace engine {
namespace {

struct TimerState {
  std::map<std::pair<double, uint64_t>, std::function<void()>> due;
  std::map<uint64_t, double> moments;
  uint64_t next = 1;
};

TimerState& S() {
  static TimerState state;
  return state;
}

}  // namespace

uint64_t Timers::After(double seconds, std::function<void()> call) {
  auto& s = S();
  const uint64_t id = s.next++;
  const double at = Time::unscaledTimeAsDouble() + (seconds > 0 ? seconds : 0);
  s.due.emplace(std::make_pair(at, id), std::move(call));
  s.moments.emplace(id, at);
  return id;
}

void Timers::Cancel(uint64_t id) {
  auto& s = S();
  auto it = s.moments.find(id);
  if (it == s.moments.end()) return;
  s.due.erase({it->second, id});
  s.moments.erase(it);
}

void Timers::Tick() {
  auto& s = S();
  const double now = Time::unscaledTimeAsDouble();
  // What is due now, in order; calls added while these run wait for the next frame.
  std::vector<std::pair<double, uint64_t>> ready;
  for (auto it = s.due.begin(); it != s.due.end() && it->first.first <= now; ++it) ready.push_back(it->first);
  for (const auto& key : ready) {
    auto it = s.due.find(key);
    if (it == s.due.end()) continue;  // cancelled by an earlier call
    auto call = std::move(it->second);
    s.due.erase(it);
    s.moments.erase(key.second);
    try {
      call();
    } catch (const std::exception& e) {
      Log::Exception(e);
    }
  }
}

void Timers::Clear() {
  auto& s = S();
  // Waiting coroutines are run on (their owners are gone by now, so most
  // unwind at once), a few rounds at most; everything else is dropped.
  for (int round = 0; round < 16 && !s.due.empty(); ++round) {
    std::vector<std::function<void()>> calls;
    for (auto& [key, call] : s.due)
      if (call.target_type() == typeid(detail::Resumption) || call.target_type() == typeid(detail::Completion))
        calls.push_back(std::move(call));
    s.due.clear();
    s.moments.clear();
    for (auto& call : calls) {
      try {
        call();
      } catch (const std::exception& e) {
        Log::Exception(e);
      }
    }
  }
  s.due.clear();
  s.moments.clear();
}

size_t Timers::PendingCount() { return S().due.size(); }

}  // namespace engine
