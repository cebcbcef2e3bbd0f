#pragma once
// A tween of one value: a track read and written over a duration, eased.
// Nothing is read or written once the target is gone.
#include <memory>

#include "platform/tween/detail/TweenCore.h"
#include "platform/tween/detail/TweenTrack.h"

namespace engine::detail {

class TweenerCore final : public TweenCore {
 public:
  TweenerCore(std::unique_ptr<TweenTrack> track, double duration);

  double CycleDuration() const override { return duration_; }

 protected:
  void Startup() override;
  void ApplyLocal(double local, GotoMode mode) override;

 private:
  std::unique_ptr<TweenTrack> track_;
  double duration_;
  bool captured_ = false;
  bool broken_ = false;  // its getter or setter threw: it writes no more
};

}  // namespace engine::detail
