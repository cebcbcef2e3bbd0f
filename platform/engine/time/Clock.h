#pragma once
// The source of the local date and time. The running game reads the system
// clock; tests and scripted runs use a virtual clock that moves with the
// engine's virtual time and can be set or advanced by hand.
#include "platform/engine/time/DateTime.h"

namespace engine {

class Clock {
 public:
  static DateTime Now();     // local kind
  static DateTime UtcNow();  // UTC kind

  // Virtual clock starting at the given local time; frames advance it.
  static void UseVirtual(DateTime localStart);
  static void UseSystem();
  static bool IsVirtual();

  // Moves the clock by a span (negative spans set it back): "time passes while away".
  static void Advance(TimeSpan span);
  // Sets the local time now (virtual clock) or the offset to reach it (system clock).
  static void SetNow(DateTime local);

  // Called by the frame loop with the unscaled frame time.
  static void OnFrame(double unscaledSeconds);

 private:
  Clock() = delete;
};

}  // namespace engine
