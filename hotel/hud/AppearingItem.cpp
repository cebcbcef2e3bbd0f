/*
 * Moves a list of objects out and back with tweens, taking the positions recorded in Start as the
 * reference for both directions. Appear and Disappear stop the current move, put the objects they
 * handle at their starting points at once, then build a stagger whose callbacks call MoveItem.
 * Objects and recorded positions are matched by index.
 */
#include "hotel/hud/AppearingItem.h"

#include <algorithm>

#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"

namespace UI {

void AppearingItem::Start() {
  _defaultPositions.clear();
  // An empty reference still gets a zero entry, so index i means the same object in both lists.
  for (const auto& item : appearingItems)
    _defaultPositions.push_back(item ? item->transform()->localPosition() : engine::Vector3());
}

bool AppearingItem::Ignored(const engine::GameObject* item, const ObjectList* ignoreList) {
  return ignoreList && std::any_of(ignoreList->begin(), ignoreList->end(),
                                   [item](const engine::Ref<engine::GameObject>& o) { return o.get() == item; });
}

void AppearingItem::Kill() {
  _sequence.Kill();
  _sequence = {};
}

void AppearingItem::Appear(const ObjectList* ignoreList) {
  Kill();
  engine::Sequence stagger = engine::Tweens::NewSequence().SetTarget(this);
  // The second bound leaves out objects without a recorded place, such as those added after Start.
  for (size_t i = 0; i < appearingItems.size() && i < _defaultPositions.size(); ++i) {
    engine::GameObject* item = appearingItems[i].get();
    if (!item || Ignored(item, ignoreList)) continue;
    const engine::Vector3 place = _defaultPositions[i];
    item->transform()->SetLocalPosition(place + offset);
    // The callback runs later, so it holds a reference and checks it again in case the object is
    // gone by then.
    const engine::Ref<engine::GameObject> ref = item;
    stagger.AppendCallback([this, ref, place] {
      if (engine::GameObject* go = ref.get()) MoveItem(go->transform(), place - overMove, place);
    });
    // Skipped objects add no interval: with a delay of 0.2 the third object handled starts at 0.4
    // s, however many were ignored before it.
    stagger.AppendInterval(delay);
  }
}

void AppearingItem::Disappear(const ObjectList* ignoreList) {
  Kill();
  engine::Sequence stagger = engine::Tweens::NewSequence().SetTarget(this);
  for (size_t i = 0; i < appearingItems.size() && i < _defaultPositions.size(); ++i) {
    engine::GameObject* item = appearingItems[i].get();
    if (!item || Ignored(item, ignoreList)) continue;
    item->transform()->SetLocalPosition(_defaultPositions[i]);
    const engine::Ref<engine::GameObject> ref = item;
    stagger.AppendCallback([this, ref] {
      engine::GameObject* go = ref.get();
      if (!go) return;
      const engine::Vector3 away = go->transform()->localPosition() + offset;
      // Both legs get the same target, so the object arrives after moveTime and the second leg
      // holds it there.
      MoveItem(go->transform(), away, away);
    });
    stagger.AppendInterval(delay);
  }
}

void AppearingItem::MoveItem(engine::Transform* item, engine::Vector3 middlePosition, engine::Vector3 finalPosition) {
  _sequence = engine::Tweens::NewSequence()
                  .Append(engine::TransformTweens::LocalMove(item, middlePosition, moveTime))
                  .Append(engine::TransformTweens::LocalMove(item, finalPosition, moveBackTime))
                  .SetEase(engine::Ease::InOutSine);
}

}  // namespace UI
