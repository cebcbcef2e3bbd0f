/*
 * Computes the curve of a flying icon and builds the tween sequence that shows, moves and destroys
 * a copy of the tile.
 */
#include "hotel/chest/FlyThrough.h"

#include <algorithm>

#include "platform/engine/objects/GameObject.h"
#include "platform/engine/resources/Resources.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"

namespace UI::Puzzles {

engine::Vector3 FlyThrough::MiddlePoint(engine::Vector3 start, engine::Vector3 end) const {
  // From (0, 0) to (100, 200) the straight middle is (50, 100) and the corner (100, 0); a
  // slopeLerp of 0.5 gives (75, 50). Clamping keeps the point between those two.
  const float t = std::clamp(slopeLerp, 0.0f, 1.0f);
  const engine::Vector3 m = (start + end) * 0.5f;
  const engine::Vector3 k{end.x, start.y, 0};
  return m + (k - m) * t;
}

engine::Sequence FlyThrough::FlyPuzzle(engine::Vector3 start, engine::Transform* endTransform, engine::Sprite* sprite) {
  engine::Sequence sequence = engine::Tweens::NewSequence();
  const engine::Prefab* prefab = engine::Resources::Load<engine::Prefab>(tile);
  if (!prefab || !endTransform) return sequence;
  engine::GameObject* copy = engine::Instantiate(prefab, transform());
  if (!copy) return sequence;
  copy->SetActive(false);
  if (auto* image = copy->GetComponent<engine::ui::Image>()) image->SetSprite(sprite);
  // The target's position is read once, so a target that moves later does not bend the flight.
  const engine::Vector3 end = endTransform->position();
  const engine::Vector3 middle = MiddlePoint(start, end);
  copy->transform()->SetPosition(start);
  // The callbacks run later, when the copy may already be gone with its parent, so they hold a Ref
  // and test it.
  engine::Ref<engine::GameObject> flying(copy);
  sequence.AppendCallback([flying] {
    if (flying) flying->SetActive(true);
  });
  sequence.AppendInterval(Delay);
  sequence.Append(engine::TransformTweens::Move(copy->transform(), start, 0));
  sequence.Append(engine::TransformTweens::Path(copy->transform(), {middle, end}, time, 10).SetEase(easeType));
  sequence.AppendCallback([flying] {
    if (flying) engine::Object::Destroy(flying.get());
  });
  return sequence;
}

}  // namespace UI::Puzzles
