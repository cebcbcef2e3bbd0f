#pragma once
// A sound source, headless: it keeps what it plays and for how long. Its
// time advances with the frames in real (unscaled) time times its pitch; a
// clip that is not looping stops at its end, a looping one starts over.
// Play restarts the clip, or resumes it when paused; PlayOneShot plays a
// clip over the source's own without changing `clip`. A muted source plays
// silently. Disabling the source stops it; enabling it plays its clip when
// `playOnAwake` is set. Every start, pause, resume and stop goes to AudioLog.
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioLog.h"
#include "platform/audio/AudioMixerGroup.h"
#include "platform/engine/objects/Behaviour.h"

namespace engine {

class AudioSource : public Behaviour {
 public:
  AudioClip* clip() const { return clip_.get(); }
  // A new clip stops what played.
  void SetClip(AudioClip* clip);
  float volume() const { return volume_; }
  void SetVolume(float volume);
  float pitch() const { return pitch_; }
  void SetPitch(float pitch) { pitch_ = pitch; }
  bool loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }
  bool mute() const { return mute_; }
  void SetMute(bool mute) { mute_ = mute; }
  bool playOnAwake() const { return playOnAwake_; }
  void SetPlayOnAwake(bool play) { playOnAwake_ = play; }
  AudioMixerGroup* outputAudioMixerGroup() const { return group_.get(); }
  void SetOutputAudioMixerGroup(AudioMixerGroup* group) { group_ = group; }

  // Seconds into the clip.
  float time() const { return time_; }
  void SetTime(float seconds) { time_ = seconds < 0 ? 0 : seconds; }
  // The clip or a one-shot sounds (not paused).
  bool isPlaying() const { return (playing_ || !oneShots_.empty()) && !paused_; }
  bool isPaused() const { return paused_; }

  void Play();
  void Pause();
  void UnPause();
  void Stop();
  void PlayOneShot(AudioClip* clip, float volumeScale = 1);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  struct OneShot {
    Ref<AudioClip> clip;
    float elapsed = 0;
  };
  void Record(AudioLogEntry::Kind kind, const AudioClip* clip, float volume) const;
  void Halt();

  Ref<AudioClip> clip_;
  Ref<AudioMixerGroup> group_;
  float volume_ = 1;
  float pitch_ = 1;
  bool loop_ = false;
  bool mute_ = false;
  bool playOnAwake_ = true;
  bool playing_ = false;
  bool paused_ = false;
  float time_ = 0;
  std::vector<OneShot> oneShots_;
};

}  // namespace engine
