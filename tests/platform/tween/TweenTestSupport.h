#pragma once
// Small helpers shared by the tween tests.
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/tween/Tweens.h"

namespace tween_tests {

// A float that tweens write, with a count of the writes.
struct Probe {
  float value = 0;
  int writes = 0;
};

// A linear tween of the probe to `end`, with no target.
inline engine::Tween FloatTo(Probe& probe, float end, float duration) {
  return engine::Tweens::To(
             nullptr, [&probe] { return probe.value; },
             [&probe](float v) {
               probe.value = v;
               ++probe.writes;
             },
             end, duration)
      .SetEase(engine::Ease::Linear);
}

// Records named events with the frame they happened in.
struct Journal {
  std::vector<std::string> events;
  engine::Action<> Note(std::string name) {
    return [this, name] { events.push_back(name); };
  }
  engine::Action<> NoteFrame(std::string name) {
    return [this, name] { events.push_back(name + "@" + std::to_string(engine::Time::frameCount())); };
  }
};

}  // namespace tween_tests
