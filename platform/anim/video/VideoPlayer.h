#pragma once
// Plays a video clip, headless: its time runs with the frames in real
// (unscaled) time times the playback speed. At the clip's end
// loopPointReached is raised; a looping player starts over, another stops
// there. A player with `playOnAwake` starts its clip before its first frame
// (its Start). The picture goes to `targetTexture`, a named value.
#include <string>

#include "platform/anim/video/VideoClip.h"
#include "platform/engine/core/Event.h"
#include "platform/engine/objects/Behaviour.h"

namespace engine {

class VideoPlayer : public Behaviour {
 public:
  VideoClip* clip() const { return clip_.get(); }
  // A new clip stops what played.
  void SetClip(VideoClip* clip);
  bool isLooping() const { return loop_; }
  void SetLooping(bool loop) { loop_ = loop; }
  bool playOnAwake() const { return playOnAwake_; }
  void SetPlayOnAwake(bool play) { playOnAwake_ = play; }
  float playbackSpeed() const { return speed_; }
  void SetPlaybackSpeed(float speed) { speed_ = speed; }
  const std::string& targetTexture() const { return targetTexture_; }
  void SetTargetTexture(std::string texture) { targetTexture_ = std::move(texture); }

  void Play();
  void Pause();
  void Stop();
  bool isPlaying() const { return playing_; }
  bool isPaused() const { return paused_; }
  double time() const { return time_; }
  void SetTime(double seconds) { time_ = seconds < 0 ? 0 : seconds; }

  Event<VideoPlayer*> started;
  Event<VideoPlayer*> loopPointReached;

 protected:
  void Start() override;
  void OnDisable() override;
  void Update() override;

 private:
  Ref<VideoClip> clip_;
  bool loop_ = false;
  bool playOnAwake_ = true;
  float speed_ = 1;
  std::string targetTexture_;
  bool playing_ = false;
  bool paused_ = false;
  double time_ = 0;
};

}  // namespace engine
