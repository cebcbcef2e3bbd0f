/*
 * Animates one toast through its life. SetStartPosition must come before Show, because Show moves
 * from the current position and Hide later needs the stored end point. Update counts the time down
 * and calls Hide, which destroys the object when its tweens finish.
 */
#include "hotel/widgets/NotificationItem.h"

#include "platform/engine/loop/Time.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/tween/UITweens.h"

namespace UI::Notification {

void NotificationItem::SetStartPosition(engine::Vector3 pos, engine::Vector3 endPos) {
  _pos = pos;
  _endPos = endPos;
  transform()->SetPosition(pos);
}

void NotificationItem::Show(const std::string& message, engine::Vector3 target) {
  if (engine::ui::Text* t = text.get()) t->SetText(message);
  engine::ui::CanvasGroup* g = group.get();
  if (g) g->SetAlpha(0);
  engine::Sequence sequence = engine::Tweens::NewSequence();
  sequence.SetTarget(this);
  sequence.Insert(0, engine::TransformTweens::Move(transform(), target, duration));
  if (g) sequence.Insert(0, engine::ui::UITweens::Fade(g, 1, duration));
  // The punch outlasts the slide a little: with a duration of 0.25 it takes 0.3 seconds.
  sequence.Insert(0, engine::TransformTweens::PunchScale(transform(), {punchScale, punchScale, punchScale},
                                                         1.2f * duration, 10, 1));
}

void NotificationItem::Update() {
  // The slide in counts too: of 3 seconds, about 2.75 are spent at rest.
  lifeTime -= engine::Time::deltaTime();
  if (lifeTime < 0) Hide();
}

void NotificationItem::Hide() {
  // Update calls this every frame once the time is up, so only the first call may start the exit.
  if (_isHiding) return;
  _isHiding = true;
  engine::Sequence sequence = engine::Tweens::NewSequence();
  sequence.SetTarget(this);
  sequence.Insert(0, engine::TransformTweens::Move(transform(), _endPos, duration));
  if (engine::ui::CanvasGroup* g = group.get()) sequence.Insert(0, engine::ui::UITweens::Fade(g, 0, duration));
  sequence.OnComplete(engine::Action<>::Owned(this, [this] { engine::Object::Destroy(gameObject()); }));
}

}  // namespace UI::Notification
