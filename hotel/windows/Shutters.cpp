/*
 * Plays the shutters' opening or closing once and sets the button's pressable state at the same
 * moment, before the animation ends.
 */
#include "hotel/windows/Shutters.h"

#include "platform/engine/objects/Object.h"

namespace Gameplay {

void Shutters::Play(const engine::Object* owner, engine::SkeletonAnimation* shutters, engine::SkeletonAnimation* girl,
                    engine::ui::Button* button, bool open) {
  // The completion handler below disables the component to freeze its last pose, so it must be
  // enabled again before the next animation.
  if (shutters) shutters->SetEnabled(true);
  if (button) button->SetInteractable(open);
  if (shutters && shutters->valid()) {
    auto entry = shutters->state().SetAnimation(0, open ? "Open" : "Close", false);
    engine::Ref<engine::SkeletonAnimation> held(shutters);
    entry->Complete += engine::Action<engine::TrackEntry*>::Owned(owner, [held](engine::TrackEntry*) {
      if (engine::SkeletonAnimation* s = held.get()) s->SetEnabled(false);
    });
  }
  if (girl) girl->SetEnabled(true);
}

}  // namespace Gameplay
