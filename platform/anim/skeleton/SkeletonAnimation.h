#pragma once
// A skeleton in the scene, playing its animations with the frames: each
// Update advances its AnimationState by the frame's time (scaled, or
// unscaled when `unscaledTime` is set) times its own time scale. A disabled
// or inactive skeleton does not advance: it holds its pose.
//
// The initial animation (`SetInitialAnimation`) starts on track 0 when the
// component wakes, as the scene set it up. `SetAnimationName` is the
// inspector's animation name: it plays on track 0 with the component's
// `loop` flag, and restarts nothing when that animation already plays there.
#include <memory>
#include <string>

#include "platform/anim/skeleton/AnimationState.h"
#include "platform/anim/skeleton/SkeletonData.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/objects/Behaviour.h"

namespace engine {

class SkeletonAnimation : public Behaviour {
 public:
  // The skeleton's data, by its name in the animation table (loaded through
  // Resources) or directly. Rebuilds the animation state.
  void SetSkeletonData(const std::string& skeletonDataName);
  void SetSkeletonData(const SkeletonData* data);
  const SkeletonData* skeletonData() const { return data_.get(); }
  // False until the skeleton has data.
  bool valid() const { return data_.get() != nullptr; }

  // The animation state; a skeleton without data has an empty one.
  engine::AnimationState& state();

  const std::string& initialAnimation() const { return initialAnimation_; }
  void SetInitialAnimation(std::string name) { initialAnimation_ = std::move(name); }

  // Track 0's current animation name, or empty.
  std::string AnimationName() const;
  void SetAnimationName(const std::string& name);

  bool loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }
  float timeScale() const { return timeScale_; }
  void SetTimeScale(float scale) { timeScale_ = scale; }
  bool unscaledTime() const { return unscaledTime_; }
  void SetUnscaledTime(bool unscaled) { unscaledTime_ = unscaled; }

  // The skeleton's tint.
  Color color() const { return color_; }
  void SetColor(Color color) { color_ = color; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  void Initialize();

  bool awoken_ = false;
  Ref<const SkeletonData> data_;
  std::unique_ptr<engine::AnimationState> state_;
  std::string initialAnimation_;
  bool loop_ = false;
  float timeScale_ = 1;
  bool unscaledTime_ = false;
  Color color_ = Color::white();
};

}  // namespace engine
