#pragma once
// Plays a skeletal animation in place of one cell's icon. The machine keeps
// fifteen copies (one per cell); the presentation tasks borrow them by
// position. ActivateAnimation finds the animation of the icon id, hides the
// cell's icon, shows the icon's background and plays "action" once on the
// first track; AnimationCompleted is raised one second after the start and
// again when the animation ends (or was interrupted meanwhile: the
// one-second routine is not stopped by InterruptAnimation).
#include <vector>

#include "platform/anim/render/SpriteRenderer.h"
#include "platform/anim/skeleton/SkeletonAnimation.h"
#include "platform/engine/async/Routine.h"
#include "platform/engine/core/Event.h"
#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/resources/Sprite.h"
#include "slots/reels/ReelCellView.h"

namespace Tavrin::MiniGames::Slots::Anims {

class IconSpineAnimationGroup : public engine::Behaviour {
 public:
  static constexpr const char* SPIN_ANIM = "action";
  static constexpr float CompletedNoticeDelay = 1.0f;

  struct SpineGroup {
    int iconId = 0;
    engine::Ref<engine::SkeletonAnimation> skeletone;  // inactive at rest
  };
  struct BackGroup {
    std::vector<int> backId;
    engine::Ref<engine::Sprite> backSprite;
    bool HasId(int id) const;
  };

  // Set in the template.
  engine::Ref<engine::SpriteRenderer> m_background;
  std::vector<SpineGroup> m_animations;
  std::vector<BackGroup> m_backs;

  engine::Event<> AnimationCompleted;

  bool IsBusy() const { return _isBusy; }
  engine::Transform* CachedTr() { return transform(); }
  // True when an animation was started; `cell` may be null.
  bool ActivateAnimation(int iconId, ReelCellView* cell);
  void InterruptAnimation();
  void ClearAnimation();
  // Drops every AnimationCompleted listener.
  void ResetEvent() { AnimationCompleted.Clear(); }
  engine::SkeletonAnimation* Skeleton() const { return m_skeleton.get(); }
  ReelCellView* CellView() const { return m_cellView.get(); }

  // A group under `parent` with a skeleton per icon id of `iconIds` (the
  // animation table's skeleton "<prefix><id>", with its "action"), inactive,
  // and a disabled background renderer.
  static IconSpineAnimationGroup* Create(engine::Transform* parent, const std::vector<int>& iconIds,
                                         const std::string& skeletonPrefix);

 private:
  void OnAnimationEnd(engine::TrackEntry* entry);
  engine::Routine RaiseCompletedLater();

  bool _isBusy = false;
  engine::Ref<ReelCellView> m_cellView;
  engine::Ref<engine::SkeletonAnimation> m_skeleton;
  bool _endHooked = false;
};

}  // namespace Tavrin::MiniGames::Slots::Anims
