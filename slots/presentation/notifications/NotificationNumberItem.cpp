/*
 * Implements the pooled image that stands for one character of a number. NotificationNumberLabel
 * sets the parent and then calls Initialize, which resets what an earlier use may have left
 * behind; OnPush takes the item out of the label's row when it goes back to the pool.
 */
#include "slots/presentation/notifications/NotificationNumberItem.h"

#include "framework/pool/ScenePoolManager.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/resources/Resources.h"

namespace Tavrin::MiniGames::Slots::Notifications {

// The parent must already be set, because the move to last sibling counts only within the current
// parent.
void NotificationNumberItem::Initialize(float prefWidth, engine::Sprite* sprite) {
  CheckRectTransform();
  transform()->SetLocalScale(engine::Vector3::one());
  SetAsLastSibling();
  SetPrefeWidth(prefWidth);
  SetIcon(sprite);
}

void NotificationNumberItem::SetVisible(bool state) { gameObject()->SetActive(state); }

void NotificationNumberItem::SetIcon(engine::Sprite* sprite) {
  if (engine::ui::Image* icon = m_icon.get()) {
    icon->SetSprite(sprite);
    // The image is switched off without a sprite, so a reused item that now stands for punctuation
    // draws nothing.
    icon->SetEnabled(sprite != nullptr);
  }
}

void NotificationNumberItem::SetPrefeWidth(float width) {
  if (engine::ui::LayoutElement* layout = m_layout.get()) layout->SetPreferredWidth(width);
}

void NotificationNumberItem::SetAsLastSibling() { transform()->SetAsLastSibling(); }

engine::ui::RectTransform* NotificationNumberItem::CheckRectTransform() {
  // Looked up once and kept; the cast gives null if the object has a plain transform.
  if (!m_rectTransform) m_rectTransform = dynamic_cast<engine::ui::RectTransform*>(transform());
  return m_rectTransform.get();
}

void NotificationNumberItem::OnPush() {
  if (GameCore::Pool::ScenePoolManager* pool = _poolManager.Value()) transform()->SetParent(pool->transform());
  ScenePoolObject::OnPush();
}

float NotificationNumberItem::Width() const {
  engine::ui::LayoutElement* layout = m_layout.get();
  return layout ? layout->preferredWidth() : 0.0f;
}

engine::Sprite* NotificationNumberItem::Icon() const {
  engine::ui::Image* icon = m_icon.get();
  return icon ? icon->sprite() : nullptr;
}

void NotificationNumberItem::RegisterTemplate() {
  // Repeated calls are harmless: the template is registered only if its path is still free.
  if (engine::Resources::HasPrefab(TemplatePath)) return;
  engine::Resources::RegisterPrefab(TemplatePath, [] {
    engine::GameObject* object = engine::GameObject::CreateWith<engine::ui::RectTransform>(GroupName);
    auto* item = object->AddComponent<NotificationNumberItem>();
    // SetIcon and SetPrefeWidth do nothing while these references are empty, so the factory has to
    // fill both.
    item->m_icon = object->AddComponent<engine::ui::Image>();
    item->m_layout = object->AddComponent<engine::ui::LayoutElement>();
    return object;
  });
}

}  // namespace Tavrin::MiniGames::Slots::Notifications
