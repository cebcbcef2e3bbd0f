/*
 * Shows one reel cell as two sprite renderers, a sharp icon and a blurred one, and fades between
 * them by a single blur value. The reel sets that value while it accelerates and clears it at the
 * stop. Icons travel between cells by copying sprites, so the cell objects keep their places on
 * the root. Either renderer may be unset: the setters then skip it and its sprite reads as null.
 */
#include "slots/reels/ReelCellView.h"

#include "platform/engine/objects/GameObject.h"

namespace Tavrin::MiniGames::Slots {

engine::Transform* ReelCellView::CachedTransform() {
  if (!m_cachedTransform) m_cachedTransform = transform();
  return m_cachedTransform;
}

engine::Sprite* ReelCellView::MainIcon() const {
  engine::SpriteRenderer* renderer = m_mainIcon.get();
  return renderer ? renderer->sprite() : nullptr;
}

engine::Sprite* ReelCellView::BlurIcon() const {
  engine::SpriteRenderer* renderer = m_blurIcon.get();
  return renderer ? renderer->sprite() : nullptr;
}

void ReelCellView::SetVisibleIcon(bool visible) {
  if (engine::SpriteRenderer* main = m_mainIcon.get()) main->SetEnabled(visible);
}

void ReelCellView::SetVisibleBlur(float value) {
  if (engine::SpriteRenderer* blur = m_blurIcon.get()) {
    blur->SetColor(blur->color().WithAlpha(value));
    blur->SetEnabled(value > LIMIT_FOR_HIDE);
  }
  // From just above 0.01 to just below 0.8 both icons show, as at 0.5; from 0.8 on the blurred one
  // stands alone.
  SetVisibleIcon(value < LIMIT_FOR_SHOW);
}

void ReelCellView::SetSprite(engine::Sprite* main, engine::Sprite* blur) {
  if (engine::SpriteRenderer* renderer = m_mainIcon.get()) renderer->SetSprite(main);
  if (engine::SpriteRenderer* renderer = m_blurIcon.get()) renderer->SetSprite(blur);
}

// Copies the sprites only; alpha and visibility stay as ApplyBlur set them.
void ReelCellView::SetCell(const ReelCellView& other) { SetSprite(other.MainIcon(), other.BlurIcon()); }

ReelCellView* ReelCellView::Create(engine::Transform* parent, const std::string& name,
                                   engine::Vector3 localPosition) {
  engine::GameObject* cell = engine::GameObject::Create(name, parent);
  cell->transform()->SetLocalPosition(localPosition);
  auto* view = cell->AddComponent<ReelCellView>();
  view->m_mainIcon = engine::GameObject::Create("Icon", cell->transform())->AddComponent<engine::SpriteRenderer>();
  view->m_mainIcon->SetSortingOrder(1);
  view->m_blurIcon = engine::GameObject::Create("Blur", cell->transform())->AddComponent<engine::SpriteRenderer>();
  view->m_blurIcon->SetColor(engine::Color::white().WithAlpha(0));
  view->m_blurIcon->SetEnabled(false);
  return view;
}

}  // namespace Tavrin::MiniGames::Slots
