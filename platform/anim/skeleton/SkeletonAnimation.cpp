/*
 * Owns one AnimationState and feeds it the frame time. The state is created by waking or by the
 * first call to state(), whichever comes first, and later data changes rebuild it. Initialize is
 * the one place that creates it and starts the initial animation.
 */
#include "platform/anim/skeleton/SkeletonAnimation.h"

#include "platform/engine/core/Log.h"
#include "platform/engine/loop/Time.h"
#include "platform/engine/resources/Resources.h"

namespace engine {

void SkeletonAnimation::SetSkeletonData(const std::string& skeletonDataName) {
  const SkeletonData* data = Resources::Load<SkeletonData>(skeletonDataName);
  if (!data) Log::Error("Skeleton data not found: " + skeletonDataName);
  // A failed load still passes null on, so the previous skeleton does not stay in use.
  SetSkeletonData(data);
}

void SkeletonAnimation::SetSkeletonData(const SkeletonData* data) {
  data_ = data;
  // Before waking, the state is made on first use or when the skeleton wakes.
  if (awoken_ || state_) Initialize();
}

void SkeletonAnimation::Awake() {
  awoken_ = true;
  // A state made earlier through state() is kept, along with the animations already set on it.
  if (!state_) Initialize();
}

void SkeletonAnimation::Initialize() {
  // Ends the old entries while their state still exists, so their End can be reported.
  if (state_) state_->ClearTracks();
  state_ = std::make_unique<engine::AnimationState>(data_.get());
  if (!data_) return;
  if (!initialAnimation_.empty()) {
    if (data_->FindAnimation(initialAnimation_)) state_->SetAnimation(0, initialAnimation_, loop_);
    else Log::Warning("Animation not found: " + initialAnimation_);
  }
}

engine::AnimationState& SkeletonAnimation::state() {
  if (!state_) Initialize();
  return *state_;
}

std::string SkeletonAnimation::AnimationName() const {
  if (!state_) return {};
  auto entry = state_->GetCurrent(0);
  return entry ? entry->animationName() : std::string();
}

void SkeletonAnimation::SetAnimationName(const std::string& name) {
  engine::AnimationState& animationState = state();
  // The loop flag is compared too, so setting the same name after changing the flag restarts the
  // animation.
  if (auto entry = animationState.GetCurrent(0); entry && entry->animationName() == name && entry->loop() == loop_)
    return;
  if (name.empty()) {
    animationState.ClearTrack(0);
    return;
  }
  // Checked here so that an unknown name gives a warning instead of the exception SetAnimation
  // would throw.
  if (!data_ || !data_->FindAnimation(name)) {
    Log::Warning("Animation not found: " + name);
    return;
  }
  animationState.SetAnimation(0, name, loop_);
}

void SkeletonAnimation::Update() {
  if (!state_ || !data_) return;
  const float delta = unscaledTime_ ? Time::unscaledDeltaTime() : Time::deltaTime();
  state_->Update(delta * timeScale_);
}

}  // namespace engine
