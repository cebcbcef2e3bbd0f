#pragma once
// A group of HUD objects that slide off screen by `offset` and back, one
// after another, `delay` apart. Appearing, each object starts from its place
// plus `offset`, overshoots to its place minus `overMove` in moveTime and
// settles in moveBackTime (the move eased in-out-sine); disappearing, each
// moves from its place to `offset` away. Objects of the ignore list stay
// where they are. Default places are recorded when the group starts.
//
// Only the move started last is kept (and stopped by the next Appear,
// Disappear or Kill); the steps of an earlier stagger still run.
#include <vector>

#include "platform/engine/math/Vector3.h"
#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Object.h"
#include "platform/tween/Sequence.h"

namespace UI {

class AppearingItem : public engine::Behaviour {
 public:
  using ObjectList = std::vector<engine::Ref<engine::GameObject>>;

  ObjectList appearingItems;
  float moveTime = 0.8f;
  float moveBackTime = 0.2f;
  float delay = 0.2f;
  ObjectList ignoreUpgradeMode;
  engine::Vector3 offset;
  engine::Vector3 overMove;
  bool ignoreZoom = false;
  bool ignoreInspection = false;

  // An absent list ignores nothing.
  virtual void Appear(const ObjectList* ignoreList);
  virtual void Disappear(const ObjectList* ignoreList);
  virtual void MoveItem(engine::Transform* item, engine::Vector3 middlePosition, engine::Vector3 finalPosition);
  // Stops the last move where it is.
  void Kill();

  const std::vector<engine::Vector3>& DefaultPositions() const { return _defaultPositions; }

 protected:
  // Records the default places.
  void Start() override;

  std::vector<engine::Vector3> _defaultPositions;
  engine::Sequence _sequence;

 private:
  static bool Ignored(const engine::GameObject* item, const ObjectList* ignoreList);
};

}  // namespace UI
