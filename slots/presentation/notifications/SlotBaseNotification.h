#pragma once
// Base of the slot notices: each view has its type, plays its timeline from
// the bundle's numbers and image when activated, raises
// NotificationCompletedEvent at its end and hides. Views hide themselves
// when they are created. The timeline helpers are shared by the views.
#include <vector>

#include "framework/registry/GameManagerReference.h"
#include "framework/signals/ISignalSystem.h"
#include "platform/anim/particles/ParticleSystem.h"
#include "platform/engine/core/Event.h"
#include "platform/engine/objects/Behaviour.h"
#include "platform/tween/Sequence.h"
#include "platform/ui/core/CanvasGroup.h"
#include "platform/ui/core/RectTransform.h"
#include "platform/ui/graphics/Graphic.h"
#include "slots/model/SlotNotificationBundle.h"
#include "slots/model/SlotNotificationType.h"

namespace Tavrin::MiniGames::Slots::Notifications {

class SlotBaseNotification : public engine::Behaviour {
 public:
  using SlotNotificationType = Data::SlotNotificationType;

  explicit SlotBaseNotification(SlotNotificationType type) : _type(type) {}

  SlotNotificationType Type() const { return _type; }
  engine::Event<> NotificationCompletedEvent;
  engine::GameObject* CachedGo() { return gameObject(); }

  virtual void ActivateNotification(const Data::SlotNotificationBundle& bundle) = 0;
  void SetVisible(bool visible) { CachedGo()->SetActive(visible); }
  void SendNoficationCompleted();
  // The running timeline, for tests and a scene that leaves.
  const engine::Sequence& Timeline() const { return _timeline; }

 protected:
  void Awake() override;
  void OnDestroy() override;

  // Raises the completion and hides: every timeline's end.
  void Finish();
  void Play(engine::Sequence timeline);
  GameCore::ISignalSystem* Signals() { return _signalSystem.Value(); }

  static engine::Tween Fade(engine::ui::CanvasGroup* group, float to, float duration);
  static engine::Tween Fade(engine::ui::Graphic* graphic, float to, float duration);
  static engine::Tween ScaleTo(engine::Transform* transform, float to, float duration);
  static engine::Tween AnchorY(engine::ui::RectTransform* rect, float to, float duration);
  static engine::Tween Call(engine::Action<> action);
  static void PlayAll(const std::vector<engine::Ref<engine::ParticleSystem>>& systems);
  static void StopAll(const std::vector<engine::Ref<engine::ParticleSystem>>& systems);
  static void Play(const engine::Ref<engine::ParticleSystem>& system);
  static void SetAlpha(engine::ui::CanvasGroup* group, float alpha);
  static void SetAlpha(engine::ui::Graphic* graphic, float alpha);

 private:
  SlotNotificationType _type;
  engine::Sequence _timeline;
  GameCore::GameManagerReference<GameCore::ISignalSystem> _signalSystem;
};

}  // namespace Tavrin::MiniGames::Slots::Notifications
