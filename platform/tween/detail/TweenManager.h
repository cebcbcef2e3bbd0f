#pragma once
// Runs the tweens that are not nested in a sequence, once per frame in the
// engine's Update phase (after the behaviours' Update), in creation order.
// It registers itself with the engine on first use; an engine reset kills
// every tween without callbacks.
#include <memory>
#include <vector>

#include "platform/tween/detail/SequenceCore.h"
#include "platform/tween/detail/TweenCore.h"

namespace engine::detail {

class TweenManager {
 public:
  // Starts running a new tween; it first advances in the next frame.
  static void Add(std::shared_ptr<TweenCore> tween);
  // The tweens run on their own, killed ones included until the next frame.
  static const std::vector<std::shared_ptr<TweenCore>>& Roots();
  // Calls `visit` for every live tween, roots and nested ones.
  template <class F>
  static void ForEachLive(F&& visit);

  static void Update();
  static void Clear();

 private:
  template <class F>
  static void VisitTree(TweenCore* tween, F& visit);
};

template <class F>
void TweenManager::VisitTree(TweenCore* tween, F& visit) {
  if (tween->killed) return;
  visit(tween);
  if (auto* sequence = dynamic_cast<SequenceCore*>(tween))
    for (const auto& item : sequence->items())
      if (item.tween) VisitTree(item.tween.get(), visit);
}

template <class F>
void TweenManager::ForEachLive(F&& visit) {
  // Index by index: a callback run by `visit` may start new tweens.
  for (size_t i = 0; i < Roots().size(); ++i) {
    const std::shared_ptr<TweenCore> root = Roots()[i];
    if (!root->parent) VisitTree(root.get(), visit);
  }
}

}  // namespace engine::detail
