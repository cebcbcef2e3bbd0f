/*
 * Keeps one process-wide log behind S(), which is built on first use and then registers a reset
 * hook that empties it and drops the listener.
 */
#include "platform/audio/AudioLog.h"

#include "platform/engine/loop/Engine.h"

namespace engine {
namespace {

struct LogState {
  std::deque<AudioLogEntry> entries;
  std::function<void(const AudioLogEntry&)> listener;
};

LogState& S() {
  static LogState state;
  static const bool hooked = [] {
    Engine::AddResetHook([] {
      state.entries.clear();
      state.listener = nullptr;
    });
    return true;
  }();
  (void)hooked;
  return state;
}

}  // namespace

void AudioLog::Record(AudioLogEntry entry) {
  LogState& s = S();
  s.entries.push_back(std::move(entry));
  while (s.entries.size() > Capacity) s.entries.pop_front();
  // Old entries leave from the front once there are more than 512, so the back is still the new
  // entry here.
  if (s.listener) s.listener(s.entries.back());
}

const std::deque<AudioLogEntry>& AudioLog::entries() { return S().entries; }

// Counts only the starts still held, so trimmed or cleared ones drop out.
int AudioLog::PlayCount(const std::string& clip) {
  int count = 0;
  for (const AudioLogEntry& e : S().entries)
    if (e.clip == clip && (e.kind == AudioLogEntry::Kind::Play || e.kind == AudioLogEntry::Kind::PlayOneShot)) ++count;
  return count;
}

void AudioLog::Clear() { S().entries.clear(); }

void AudioLog::SetListener(std::function<void(const AudioLogEntry&)> listener) { S().listener = std::move(listener); }

}  // namespace engine
