/*
 * Builds tweens and sequences, and finds live ones by target or id. A builder other than
 * NewSequence and DelayedCall makes a track for its kind of value; Start puts the track in a core,
 * registers the core with TweenManager and returns it for the handle. Kills and queries by target
 * or id look at nested tweens too, while KillAll and PlayingCount go through roots only.
 */
#include "platform/tween/Tweens.h"

#include <algorithm>
#include <memory>

#include "platform/tween/detail/PathTrack.h"
#include "platform/tween/detail/PunchTrack.h"
#include "platform/tween/detail/RotationTrack.h"
#include "platform/tween/detail/SequenceCore.h"
#include "platform/tween/detail/TweenManager.h"
#include "platform/tween/detail/TweenerCore.h"
#include "platform/tween/detail/ValueTrack.h"

namespace engine {
namespace {

using detail::TweenCore;
using detail::TweenManager;

std::shared_ptr<TweenCore> Start(std::unique_ptr<detail::TweenTrack> track, float duration, const Object* target) {
  auto core = std::make_shared<detail::TweenerCore>(std::move(track), duration);
  // The default goes in before the handle is returned, so a chained SetEase replaces it.
  core->ease = Tweens::DefaultEase;
  core->SetTarget(target);
  TweenManager::Add(core);
  return core;
}

template <class T>
std::shared_ptr<TweenCore> StartValue(const Object* target, std::function<T()> getter,
                                      std::function<void(T)> setter, T end, float duration) {
  return Start(std::make_unique<detail::ValueTrack<T>>(std::move(getter), std::move(setter), end), duration, target);
}

// Kills the tweens `match` picks, roots and nested ones.
template <class F>
int KillWhere(F match, bool complete) {
  // Matches are gathered before the first kill, because a kill can run callbacks, and those may
  // start or kill tweens while the manager is still being walked.
  std::vector<TweenCore*> found;
  TweenManager::ForEachLive([&](TweenCore* t) {
    if (match(*t)) found.push_back(t);
  });
  int killed = 0;
  for (TweenCore* t : found) {
    // Such a tween isn't counted either: when a sequence is killed first and its two tweens
    // matched as well, the result is 1, not 3.
    if (t->killed) continue;  // went with its sequence
    t->Kill(complete);
    ++killed;
  }
  return killed;
}

template <class F>
bool AnyTweening(F match) {
  bool any = false;
  TweenManager::ForEachLive([&](TweenCore* t) {
    // The lambda can't stop the walk, so after the first hit it passes over the rest.
    if (any || t->complete || !match(*t)) return;
    // A nested tween moves only while its root plays, so a match in a paused sequence doesn't
    // count.
    const TweenCore* root = t->Root();
    any = root->playing && !root->complete;
  });
  return any;
}

}  // namespace

Sequence Tweens::NewSequence() {
  // No ease is set here, unlike in Start, so a sequence doesn't take Tweens::DefaultEase.
  auto core = std::make_shared<detail::SequenceCore>();
  TweenManager::Add(core);
  return Sequence(std::move(core));
}

Tween Tweens::To(const Object* target, std::function<float()> getter, std::function<void(float)> setter,
                 float endValue, float duration) {
  return Tween(StartValue(target, std::move(getter), std::move(setter), endValue, duration));
}

Tween Tweens::To(const Object* target, std::function<Vector2()> getter, std::function<void(Vector2)> setter,
                 Vector2 endValue, float duration) {
  return Tween(StartValue(target, std::move(getter), std::move(setter), endValue, duration));
}

Tween Tweens::To(const Object* target, std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                 Vector3 endValue, float duration) {
  return Tween(StartValue(target, std::move(getter), std::move(setter), endValue, duration));
}

Tween Tweens::To(const Object* target, std::function<Color()> getter, std::function<void(Color)> setter,
                 Color endValue, float duration) {
  return Tween(StartValue(target, std::move(getter), std::move(setter), endValue, duration));
}

Tween Tweens::Rotate(const Object* target, std::function<Quaternion()> getter,
                     std::function<void(Quaternion)> setter, Vector3 endEuler, float duration, RotateMode mode) {
  return Tween(Start(std::make_unique<detail::RotationTrack>(std::move(getter), std::move(setter), endEuler, mode),
                     duration, target));
}

Tween Tweens::Punch(const Object* target, std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                    Vector3 punch, float duration, int vibrato, float elasticity) {
  return Tween(Start(std::make_unique<detail::PunchTrack>(std::move(getter), std::move(setter), punch, duration,
                                                          vibrato, elasticity),
                     duration, target));
}

Tween Tweens::Path(const Object* target, std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                   std::vector<Vector3> points, float duration, int resolution) {
  return Tween(Start(
      std::make_unique<detail::PathTrack>(std::move(getter), std::move(setter), std::move(points), resolution),
      duration, target));
}

Tween Tweens::Float(float from, float to, float duration, std::function<void(float)> onValue) {
  // The start value is given, not read through a getter. With no target, Tweens::Kill(target)
  // can't find the tween and no object's end stops it; keep the handle or set an id to kill it
  // alone.
  return Tween(Start(std::make_unique<detail::ValueTrack<float>>(from, std::move(onValue), to), duration, nullptr));
}

Tween Tweens::DelayedCall(float delay, Action<> callback, bool unscaled) {
  // The sequence holds nothing but the wait. The callback is its OnComplete and not a callback on
  // the timeline, so a kill with `complete` set still runs it, while a plain kill drops it.
  Sequence call = NewSequence();
  call.AppendInterval(delay).SetUnscaled(unscaled).OnComplete(std::move(callback));
  return call;
}

int Tweens::KillAll(bool complete) {
  // Copies of the shared pointers keep each core alive while callbacks run, and tweens started by
  // those callbacks stay out of the kill. A sequence counts as one, whatever it holds.
  std::vector<std::shared_ptr<TweenCore>> roots;
  for (const auto& t : TweenManager::Roots())
    if (!t->killed && !t->parent) roots.push_back(t);
  int killed = 0;
  for (const auto& t : roots) {
    if (t->killed) continue;
    t->Kill(complete);
    ++killed;
  }
  return killed;
}

int Tweens::Kill(const Object* target, bool complete) {
  // Without this test null would match tweens that have no target, such as those made by Float.
  if (!target) return 0;
  return KillWhere([target](const TweenCore& t) { return t.target == target; }, complete);
}

int Tweens::KillId(int id, bool complete) {
  return KillWhere([id](const TweenCore& t) { return t.id == TweenCore::Id(id); }, complete);
}

int Tweens::KillId(const std::string& id, bool complete) {
  return KillWhere([&id](const TweenCore& t) { return t.id == TweenCore::Id(id); }, complete);
}

bool Tweens::IsTweening(const Object* target) {
  if (!target) return false;
  return AnyTweening([target](const TweenCore& t) { return t.target == target; });
}

bool Tweens::IsTweeningId(int id) {
  return AnyTweening([id](const TweenCore& t) { return t.id == TweenCore::Id(id); });
}

bool Tweens::IsTweeningId(const std::string& id) {
  return AnyTweening([&id](const TweenCore& t) { return t.id == TweenCore::Id(id); });
}

int Tweens::PlayingCount() {
  int count = 0;
  for (const auto& t : TweenManager::Roots())
    if (!t->killed && !t->parent && t->playing && !t->complete) ++count;
  return count;
}

std::vector<const Object*> Tweens::EndingTargets() {
  std::vector<const Object*> targets;
  TweenManager::ForEachLive([&](TweenCore* t) {
    if (t->complete || !t->target || !t->TargetAlive()) return;
    const TweenCore* root = t->Root();
    // The root's loops decide: a part of an endless sequence is repeated for as long as that runs,
    // so its target isn't listed.
    if (!root->playing || root->complete || root->loops < 0) return;
    // An object that is both moved and scaled is listed once, at the place where it was first met.
    if (std::find(targets.begin(), targets.end(), t->target) == targets.end()) targets.push_back(t->target);
  });
  return targets;
}

}  // namespace engine
