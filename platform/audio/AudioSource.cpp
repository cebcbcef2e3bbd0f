/*
 * Tracks what a source is playing as state and elapsed time, and reports changes to AudioLog. The
 * clip and the one-shots run side by side, but they share one pause flag and one pitch. Play,
 * Pause, UnPause and Stop change the flags and record an entry, while Update moves the times on
 * and drops whatever has reached its end.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/core/Log.h"
#include "platform/engine/loop/Time.h"
#include "platform/engine/objects/GameObject.h"

namespace engine {

void AudioSource::SetClip(AudioClip* clip) {
  if (clip == clip_.get()) return;
  if (playing_ || paused_) {
    playing_ = false;
    // A pause outlasts the clip change only while one-shots are still waiting to be resumed.
    paused_ = !oneShots_.empty() && paused_;
    time_ = 0;
  }
  clip_ = clip;
}

void AudioSource::SetVolume(float volume) { volume_ = std::clamp(volume, 0.0f, 1.0f); }

void AudioSource::Record(AudioLogEntry::Kind kind, const AudioClip* clip, float volume) const {
  AudioLogEntry entry;
  entry.kind = kind;
  entry.source = gameObject() ? gameObject()->name() : std::string();
  entry.clip = clip ? clip->name() : std::string();
  entry.label = clip ? clip->label() : std::string();
  entry.volume = volume;
  entry.mute = mute_;
  // A one-shot ends after a single pass whatever the source's loop setting, so it is logged as not
  // looping.
  entry.loop = kind == AudioLogEntry::Kind::PlayOneShot ? false : loop_;
  entry.group = group_ ? group_->name() : std::string();
  entry.frame = Time::frameCount();
  entry.time = Time::unscaledTimeAsDouble();
  AudioLog::Record(std::move(entry));
}

void AudioSource::Play() {
  if (!isActiveAndEnabled()) {
    Log::Warning("Can not play a disabled audio source");
    return;
  }
  if (paused_) {
    UnPause();
    return;
  }
  if (!clip_) return;
  playing_ = true;
  time_ = 0;
  Record(AudioLogEntry::Kind::Play, clip_.get(), volume_);
}

void AudioSource::Pause() {
  if (!isPlaying()) return;
  paused_ = true;
  Record(AudioLogEntry::Kind::Pause, clip_.get(), volume_);
}

void AudioSource::UnPause() {
  if (!paused_) return;
  paused_ = false;
  Record(AudioLogEntry::Kind::UnPause, clip_.get(), volume_);
}

void AudioSource::Stop() {
  if (!playing_ && !paused_ && oneShots_.empty()) return;
  Halt();
  Record(AudioLogEntry::Kind::Stop, clip_.get(), volume_);
}

// Ends the clip and the one-shots without a log entry; Stop records one itself, OnDisable does
// not.
void AudioSource::Halt() {
  playing_ = false;
  paused_ = false;
  time_ = 0;
  oneShots_.clear();
}

void AudioSource::PlayOneShot(AudioClip* clip, float volumeScale) {
  if (!clip) return;
  if (!isActiveAndEnabled()) {
    Log::Warning("Can not play a disabled audio source");
    return;
  }
  // A one-shot added during a pause waits, because Update returns early while paused_ is set.
  oneShots_.push_back(OneShot{clip, 0});
  Record(AudioLogEntry::Kind::PlayOneShot, clip, volume_ * volumeScale);
}

void AudioSource::OnEnable() {
  if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() { Halt(); }

void AudioSource::Update() {
  if (paused_) return;
  const float delta = Time::unscaledDeltaTime() * pitch_;
  if (playing_) {
    const AudioClip* clip = clip_.get();
    const float length = clip ? clip->length() : 0;
    time_ += delta;
    if (!clip) {
      playing_ = false;
      time_ = 0;
    } else if (time_ >= length) {
      // The length test keeps fmod from dividing by zero, which would give NaN. The overshoot is
      // kept: with length 2, a time of 2.25 wraps to 0.25.
      if (loop_ && length > 0) {
        time_ = std::fmod(time_, length);
      } else {
        playing_ = false;
        time_ = 0;
      }
    }
  }
  for (OneShot& shot : oneShots_) shot.elapsed += delta;
  std::erase_if(oneShots_, [](const OneShot& shot) { return !shot.clip || shot.elapsed >= shot.clip->length(); });
}

}  // namespace engine
