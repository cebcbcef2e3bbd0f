/*
 * Lends a skeleton to a cell and gives the cell its icon back afterwards. ActivateAnimation marks
 * the group busy and hooks the skeleton's Complete event; the animation then ends through
 * OnAnimationEnd or is cut short by InterruptAnimation, and both restore the cell in
 * ClearAnimation. A set m_skeleton marks an animation that still has to be cleared.
 */
#include "slots/presentation/anims/IconSpineAnimationGroup.h"

#include <algorithm>

#include "platform/engine/objects/GameObject.h"

namespace Tavrin::MiniGames::Slots::Anims {

bool IconSpineAnimationGroup::BackGroup::HasId(int id) const {
  return std::find(backId.begin(), backId.end(), id) != backId.end();
}

bool IconSpineAnimationGroup::ActivateAnimation(int iconId, ReelCellView* cell) {
  if (_isBusy) return false;
  engine::Sprite* back = nullptr;
  // The first group listing the id wins. With no match back stays null, and the background
  // renderer is disabled further down.
  for (const BackGroup& group : m_backs)
    if (group.HasId(iconId)) {
      back = group.backSprite.get();
      break;
    }
  m_skeleton = nullptr;
  for (const SpineGroup& group : m_animations)
    if (group.iconId == iconId) {
      m_skeleton = group.skeletone;
      break;
    }
  engine::SkeletonAnimation* skeleton = m_skeleton.get();
  // Everything that can fail is checked before the cell is touched, so a false return leaves the
  // cell's icon as it was.
  if (!skeleton || !skeleton->valid()) {
    m_skeleton = nullptr;
    return false;
  }
  _isBusy = true;
  if (cell) {
    m_cellView = cell;
    // The whole group moves onto the cell, and the children made by Create move with it. With a
    // null cell the animation plays wherever the group stands.
    transform()->SetPosition(cell->CachedTransform()->position());
    cell->SetVisibleIcon(false);
  }
  if (engine::SpriteRenderer* background = m_background.get()) {
    background->SetSprite(back);
    background->SetEnabled(back != nullptr);
  }
  skeleton->gameObject()->SetActive(true);
  skeleton->state().Complete += engine::Bind<&IconSpineAnimationGroup::OnAnimationEnd>(this);
  _endHooked = true;
  skeleton->state().SetAnimation(0, SPIN_ANIM, false);
  StartCoroutine(RaiseCompletedLater());
  return true;
}

engine::Routine IconSpineAnimationGroup::RaiseCompletedLater() {
  co_await engine::WaitForSeconds{CompletedNoticeDelay};
  AnimationCompleted.Invoke();
}

void IconSpineAnimationGroup::OnAnimationEnd(engine::TrackEntry*) {
  // The group is free and the cell restored before the event is raised, so a listener can already
  // activate this group again from its handler.
  _isBusy = false;
  ClearAnimation();
  AnimationCompleted.Invoke();
}

void IconSpineAnimationGroup::ClearAnimation() {
  engine::SkeletonAnimation* skeleton = m_skeleton.get();
  // m_skeleton is null once an animation has been cleared, so a repeated call stops here and does
  // not touch a cell that may by now belong to another animation.
  if (!skeleton) return;
  if (ReelCellView* cell = m_cellView.get()) cell->SetVisibleIcon(true);
  m_cellView = nullptr;
  if (_endHooked) {
    skeleton->state().Complete -= engine::Bind<&IconSpineAnimationGroup::OnAnimationEnd>(this);
    _endHooked = false;
  }
  skeleton->state().ClearTracks();
  skeleton->gameObject()->SetActive(false);
  m_skeleton = nullptr;
  if (engine::SpriteRenderer* background = m_background.get()) background->SetEnabled(false);
}

// Unlike the natural end, this path does not raise AnimationCompleted itself.
void IconSpineAnimationGroup::InterruptAnimation() {
  _isBusy = false;
  if (engine::SkeletonAnimation* skeleton = m_skeleton.get()) {
    if (_endHooked) {
      skeleton->state().Complete -= engine::Bind<&IconSpineAnimationGroup::OnAnimationEnd>(this);
      _endHooked = false;
    }
    skeleton->state().ClearTracks();
    ClearAnimation();
  }
}

IconSpineAnimationGroup* IconSpineAnimationGroup::Create(engine::Transform* parent, const std::vector<int>& iconIds,
                                                         const std::string& skeletonPrefix) {
  engine::GameObject* object = engine::GameObject::Create("IconSpineAnimationGroup", parent);
  auto* group = object->AddComponent<IconSpineAnimationGroup>();
  engine::GameObject* back = engine::GameObject::Create("Background", object->transform());
  auto* background = back->AddComponent<engine::SpriteRenderer>();
  background->SetEnabled(false);
  group->m_background = background;
  for (int id : iconIds) {
    engine::GameObject* spine = engine::GameObject::Create("Spine" + std::to_string(id), object->transform());
    auto* skeleton = spine->AddComponent<engine::SkeletonAnimation>();
    skeleton->SetSkeletonData(skeletonPrefix + std::to_string(id));
    // Skeletons rest inactive; ActivateAnimation switches on just the one it found for the icon
    // id.
    spine->SetActive(false);
    group->m_animations.push_back({id, skeleton});
  }
  // m_backs is still empty here, so the group plays without a background until someone fills it.
  return group;
}

}  // namespace Tavrin::MiniGames::Slots::Anims
