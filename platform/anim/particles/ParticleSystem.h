#pragma once
// A particle effect, headless: no particles, only whether it plays. Play
// starts it (a playing system goes on), a non-looping system stops by itself
// after `duration` seconds of its own time (scaled, or unscaled when set),
// Stop ends it. `playOnAwake` systems start whenever they are enabled and
// stop when disabled. Play and Stop reach the systems of the child objects
// too unless told otherwise.
#include "platform/engine/objects/Behaviour.h"

namespace engine {

class ParticleSystem : public Behaviour {
 public:
  void Play(bool withChildren = true);
  void Stop(bool withChildren = true);
  // Removes the emitted particles; whether it plays is unchanged.
  void Clear(bool withChildren = true);

  bool isPlaying() const { return playing_; }
  bool isStopped() const { return !playing_; }
  // Seconds since the system started (within the current loop when looping).
  float time() const { return time_; }
  // Number of times Play started it (for the front end and tests).
  int playCount() const { return playCount_; }

  float duration() const { return duration_; }
  void SetDuration(float seconds) { duration_ = seconds; }
  bool loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }
  bool playOnAwake() const { return playOnAwake_; }
  void SetPlayOnAwake(bool play) { playOnAwake_ = play; }
  bool useUnscaledTime() const { return unscaledTime_; }
  void SetUseUnscaledTime(bool unscaled) { unscaledTime_ = unscaled; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void PlaySelf();
  void StopSelf();

  float duration_ = 5;
  bool loop_ = true;
  bool playOnAwake_ = true;
  bool unscaledTime_ = false;
  bool playing_ = false;
  float time_ = 0;
  int playCount_ = 0;
};

}  // namespace engine
