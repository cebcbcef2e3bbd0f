/*
 * Keeps the root tweens in one static list, which Add appends to, Update walks once per frame and
 * Clear empties. Advancing a tween can run callbacks that come back into Add or Clear, so the walk
 * goes by index and raw pointer. Killed and nested tweens are therefore skipped during the walk
 * and erased after it.
 */
#include "platform/tween/detail/TweenManager.h"

#include <algorithm>

#include "platform/engine/loop/Engine.h"
#include "platform/engine/loop/Time.h"

namespace engine::detail {
namespace {

struct ManagerState {
  std::vector<std::shared_ptr<TweenCore>> tweens;
  // Tweens dropped by a reset during an update, kept until it ends.
  std::vector<std::shared_ptr<TweenCore>> dropped;
  // Kept through Clear, so the engine gets the system and the reset hook once.
  bool registered = false;
  bool updating = false;
};

ManagerState& S() {
  static ManagerState state;
  return state;
}

}  // namespace

void TweenManager::Add(std::shared_ptr<TweenCore> tween) {
  auto& s = S();
  if (!s.registered) {
    s.registered = true;
    Engine::AddSystem(FramePhase::Update, &TweenManager::Update);
    Engine::AddResetHook(&TweenManager::Clear);
  }
  tween->holdFrame = Time::frameCount();
  s.tweens.push_back(std::move(tween));
}

const std::vector<std::shared_ptr<TweenCore>>& TweenManager::Roots() { return S().tweens; }

void TweenManager::Update() {
  auto& s = S();
  if (s.tweens.empty()) return;
  const int frame = Time::frameCount();
  const double scaled = Time::deltaTime();
  const double unscaled = Time::unscaledDeltaTime();
  s.updating = true;
  // Tweens made during the update are appended and wait for the next frame.
  const size_t count = s.tweens.size();
  // The second bound ends the walk when a callback clears the list: with 5 counted and the list
  // emptied at index 2, index 3 is not read.
  for (size_t i = 0; i < count && i < s.tweens.size(); ++i) {
    TweenCore* t = s.tweens[i].get();
    if (t->killed || t->parent) continue;
    if (!t->TargetAlive()) {
      t->MarkKilled();
      continue;
    }
    if (!t->playing || t->complete || t->holdFrame == frame) continue;
    t->Advance((t->unscaled ? unscaled : scaled) * t->timeScale);
  }
  s.updating = false;
  s.dropped.clear();
  // A tween that has gained a parent leaves the list too, as its sequence advances it.
  std::erase_if(s.tweens, [](const std::shared_ptr<TweenCore>& t) { return t->killed || t->parent; });
}

void TweenManager::Clear() {
  auto& s = S();
  auto tweens = std::move(s.tweens);
  s.tweens.clear();
  for (auto& t : tweens) t->MarkKilled();
  // Update may still be inside one of these tweens through a raw pointer, so they must outlive
  // this call.
  if (s.updating) s.dropped.insert(s.dropped.end(), tweens.begin(), tweens.end());
}

}  // namespace engine::detail
