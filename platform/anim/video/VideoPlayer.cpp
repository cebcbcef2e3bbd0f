/*
 * Runs a clock over a clip, steered by two flags that are never both true; with both false the
 * player is stopped or finished.
 */
#include "platform/anim/video/VideoPlayer.h"

#include <cmath>

#include "platform/engine/loop/Time.h"

namespace engine {

void VideoPlayer::SetClip(VideoClip* clip) {
  if (clip == clip_.get()) return;
  playing_ = paused_ = false;
  time_ = 0;
  clip_ = clip;
}

void VideoPlayer::Play() {
  if (!clip_ || !isActiveAndEnabled()) return;
  if (playing_) return;
  const bool resumed = paused_;
  if (!resumed && time_ >= clip_->length()) time_ = 0;  // a finished clip plays again from the start
  playing_ = true;
  paused_ = false;
  // Resuming from a pause does not raise started again.
  if (!resumed) started.Invoke(this);
}

void VideoPlayer::Pause() {
  if (!playing_) return;
  playing_ = false;
  paused_ = true;
}

void VideoPlayer::Stop() {
  playing_ = paused_ = false;
  time_ = 0;
}

void VideoPlayer::Start() {
  if (playOnAwake_) Play();
}

void VideoPlayer::OnDisable() { Stop(); }

void VideoPlayer::Update() {
  const VideoClip* clip = clip_.get();
  if (!playing_ || !clip) return;
  time_ += Time::unscaledDeltaTime() * speed_;
  if (time_ < clip->length()) return;
  if (loop_ && clip->length() > 0) {
    // Keeps the overshoot: 15.25 in a clip of 15 continues at 0.25.
    time_ = std::fmod(time_, clip->length());
  } else {
    playing_ = false;
    time_ = clip->length();
  }
  // Raised last, so a handler sees the settled time and may call Play or Stop.
  loopPointReached.Invoke(this);
}

}  // namespace engine
