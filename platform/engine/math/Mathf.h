#pragma once
// Float helpers in the engine's conventions.
#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/loop/Time.h"

namespace engine {

struct Mathf {
  static constexpr float PI = 3.14159265358979f;
  static constexpr float Deg2Rad = PI / 180.0f;
  static constexpr float Rad2Deg = 180.0f / PI;
  static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();

  static float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
  static int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
  static float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
  static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
  static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
  static float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.0f; }
  static float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }
  static float PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    return length - std::fabs(t - length);
  }
  // Shortest signed difference between two angles in degrees, in (-180, 180].
  static float DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
  }
  static float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
  }
  // Equal within the engine's tolerance: the larger of 1e-6 times the larger
  // magnitude and eight times the smallest positive float.
  static bool Approximately(float a, float b) {
    return std::fabs(b - a) < std::max(0.000001f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
  }
  static int RoundToInt(float f) { return static_cast<int>(std::nearbyint(f)); }  // halves to even
  static int FloorToInt(float f) { return static_cast<int>(std::floor(f)); }
  static int CeilToInt(float f) { return static_cast<int>(std::ceil(f)); }
  static float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }

  // Moves `current` toward `target` as a critically damped spring that
  // settles in about `smoothTime` seconds, stepped exactly over `deltaTime`.
  // `currentVelocity` carries the rate from call to call; `maxSpeed` caps how
  // far from the target the spring pulls from. It never passes the target.
  static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                          float deltaTime) {
    if (deltaTime <= 0.0f) return current;
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float maxChange = maxSpeed * smoothTime;
    const float change = Clamp(current - target, -maxChange, maxChange);
    const float goal = current - change;
    const float decay = std::exp(-omega * deltaTime);
    const float drift = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * drift) * decay;
    float output = goal + (change + drift) * decay;
    if ((target - current > 0.0f) == (output > target)) {
      output = target;
      currentVelocity = 0.0f;
    }
    return output;
  }
  static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                          float maxSpeed = std::numeric_limits<float>::infinity()) {
    return SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, Time::deltaTime());
  }
};

}  // namespace engine
