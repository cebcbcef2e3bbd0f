#pragma once
// Frame time as the game reads it. Scaled time follows the time scale and is
// capped per frame by maximumDeltaTime; unscaled time is the frame's real
// (or, in tests, virtual) duration.
namespace engine {

class Time {
 public:
  static float deltaTime();
  static float unscaledDeltaTime();
  static float time();
  static float unscaledTime();
  static double timeAsDouble();
  static double unscaledTimeAsDouble();
  static float realtimeSinceStartup();
  static double realtimeSinceStartupAsDouble();
  static int frameCount();
  static float timeScale();
  static void SetTimeScale(float scale);
  static float maximumDeltaTime();
  static void SetMaximumDeltaTime(float seconds);

 private:
  friend class Engine;
  static void BeginFrame(double unscaledSeconds);
  static void Reset();
};

}  // namespace engine
