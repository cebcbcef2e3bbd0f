/*
 * Plays the curtain and ribbon animations of a room and hides or disables the skeletons when they
 * are not needed. Open and Close either set the end state at once or hand over to DoOpen and
 * DoClose, which build a timed sequence in _curtainsSeq. The state flags change when a request is
 * accepted, not when its animation ends. Steps are timed by AnimInterval, not by the length of the
 * animations.
 */
#include "hotel/locations/CurtainsController.h"

#include "platform/engine/objects/Show.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/tween/Tweens.h"

namespace UI {
namespace {

bool Has(const engine::SkeletonAnimation* skeleton, const std::string& animation) {
  return skeleton && skeleton->skeletonData() && skeleton->skeletonData()->FindAnimation(animation);
}

using engine::Show;

void Enable(engine::SkeletonAnimation* skeleton, bool enabled) {
  if (skeleton) skeleton->SetEnabled(enabled);
}

void PlayNamed(engine::SkeletonAnimation* skeleton, const std::string& animation) {
  if (skeleton) skeleton->SetAnimationName(animation);
}

}  // namespace

std::string CurtainsController::Name(const char* suffix) const { return std::to_string(roomId) + suffix; }

// Both skeletons stay enabled for the first two seconds, then stop updating until a later call
// enables them.
void CurtainsController::Start() {
  Invoke("DisableAnimations", [this] {
    Enable(curtainsAnim.get(), false);
    Enable(ribbonAnim.get(), false);
  }, AnimInterval);
}

void CurtainsController::PlaySound() {
  if (GameCore::Audio::IAudioManager* audio = _audioManager.Value())
    audio->PlayOneShot(audioClip.get(), GameCore::Audio::ClipType::Fx);
}

void CurtainsController::SetGirlsEnabled(bool enabled) {
  for (const auto& girl : girlsAnims) Enable(girl.get(), enabled);
}

void CurtainsController::Open(bool instant, engine::Action<> callback) {
  // Comes before the state check, so the characters are switched even when the curtains are
  // already open.
  SetGirlsEnabled(true);
  if (_isOpened) return;
  PlaySound();
  if (instant) {
    Show(curtainsAnim.get(), false);
    callback.InvokeIfAlive();
  } else if (_curtainsSeq.IsActive() && _curtainsSeq.IsPlaying()) {
    // A running sequence finishes first: an opening requested 0.5 s into a closing starts at 2 s
    // and ends at 4 s.
    _curtainsSeq.OnComplete(engine::Action<>::Owned(this, [this, callback] { DoOpen(callback); }));
  } else {
    DoOpen(callback);
  }
  // Set at once, so a Close during the opening passes its own check and can queue behind it.
  _isOpened = true;
}

void CurtainsController::Close(bool instant, engine::Action<> callback) {
  SetGirlsEnabled(false);
  if (!_isOpened) return;
  // On an inactive object the closed pose is set directly instead of being animated.
  if (instant || !gameObject()->activeInHierarchy()) {
    PlayNamed(curtainsAnim.get(), Name(CurtainsIdleSuffix));
    Show(curtainsAnim.get(), true);
    Enable(curtainsAnim.get(), true);
    callback.InvokeIfAlive();
  } else if (_curtainsSeq.IsActive() && _curtainsSeq.IsPlaying()) {
    _curtainsSeq.OnComplete(engine::Action<>::Owned(this, [this, callback] { DoClose(callback); }));
  } else {
    DoClose(callback);
  }
  _isOpened = false;
}

void CurtainsController::DoOpen(engine::Action<> callback) {
  Enable(curtainsAnim.get(), true);
  const std::string open = Name(CurtainsOpenSuffix);
  _curtainsSeq = engine::Tweens::NewSequence();
  _curtainsSeq.SetTarget(this)
      .AppendCallback([this, open] { PlayNamed(curtainsAnim.get(), open); })
      .AppendInterval(AnimInterval)
      .AppendCallback([this, open, callback] {
        callback.InvokeIfAlive();
        // The callback or an instant Close may have changed the animation meanwhile. Hiding only
        // while the opening one is still set keeps newly closed curtains visible.
        if (engine::SkeletonAnimation* curtains = curtainsAnim.get(); curtains && curtains->AnimationName() == open)
          Show(curtains, false);
      });
}

void CurtainsController::DoClose(engine::Action<> callback) {
  Enable(curtainsAnim.get(), true);
  const std::string close = Name(CurtainsCloseSuffix);
  _curtainsSeq = engine::Tweens::NewSequence();
  _curtainsSeq.SetTarget(this)
      .AppendCallback([this, close] {
        PlayNamed(curtainsAnim.get(), close);
        Show(curtainsAnim.get(), true);
      })
      .AppendInterval(AnimInterval)
      .AppendCallback([this, callback] {
        // Only stops the animation; the closed curtains stay shown.
        Enable(curtainsAnim.get(), false);
        callback.InvokeIfAlive();
      });
}

// The ribbon counts as hanging from the start, so the first call that has an effect is a drop. The
// callback runs only at the end of an animated drop.
void CurtainsController::Ribbon(bool hang, bool instant, engine::Action<> callback) {
  engine::SkeletonAnimation* ribbon = ribbonAnim.get();
  if (hang) {
    if (_isRibbon) return;
    Enable(ribbon, true);
    Show(ribbon, true);
    const std::string animation = instant ? std::string(RibbonIdleSuffix) : Name(RibbonAppearSuffix);
    // The track entry is used right away, so the animation must exist. Without it the ribbon is
    // still shown and counted as hanging.
    if (Has(ribbon, animation)) {
      auto entry = ribbon->state().SetAnimation(0, animation, false);
      engine::Ref<engine::SkeletonAnimation> held = ribbon;
      entry->Complete += engine::Action<engine::TrackEntry*>::Owned(this, [held](engine::TrackEntry*) {
        Enable(held.get(), false);
      });
    }
    _isRibbon = true;
    return;
  }

  if (!_isRibbon) return;
  if (instant) {
    Show(ribbon, false);
  } else {
    Show(ribbon, true);
    Enable(ribbon, true);
    const std::string fall = Name(RibbonFallSuffix);
    _ribbonSeq = engine::Tweens::NewSequence();
    _ribbonSeq.SetTarget(this)
        .AppendCallback([this, fall] { PlayNamed(ribbonAnim.get(), fall); })
        .AppendInterval(AnimInterval)
        .AppendCallback([this, callback] {
          // Reads the flag when the fall ends, not when it began: normally false, which hides the
          // ribbon, but true if it was hung again within the two seconds, which keeps it visible.
          Show(ribbonAnim.get(), _isRibbon);
          Enable(ribbonAnim.get(), false);
          callback.InvokeIfAlive();
        });
    PlayNamed(ribbon, Name(RibbonAppearSuffix));
  }
  _isRibbon = false;
}

}  // namespace UI
