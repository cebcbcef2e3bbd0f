#pragma once
// One cell of a reel: the icon and its blurred copy, which fades in while
// the reel turns fast.
#include <string>

#include "platform/anim/render/SpriteRenderer.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/objects/Object.h"
#include "platform/engine/resources/Sprite.h"

namespace Tavrin::MiniGames::Slots {

class ReelCellView : public engine::Behaviour {
 public:
  static constexpr float LIMIT_FOR_HIDE = 0.01f;
  static constexpr float LIMIT_FOR_SHOW = 0.8f;

  // Set in the template.
  engine::Ref<engine::SpriteRenderer> m_mainIcon;
  engine::Ref<engine::SpriteRenderer> m_blurIcon;

  // The cell's own transform, taken on first use.
  engine::Transform* CachedTransform();
  engine::Sprite* MainIcon() const;
  engine::SpriteRenderer* MainSpriteRenderer() const { return m_mainIcon.get(); }
  engine::Sprite* BlurIcon() const;
  engine::SpriteRenderer* BlurSpriteRenderer() const { return m_blurIcon.get(); }

  void SetVisibleIcon(bool visible);
  // Blurred alpha = value (colour kept); the blurred icon shows above 0.01,
  // the main icon below 0.8.
  void SetVisibleBlur(float value);
  void SetSprite(engine::Sprite* main, engine::Sprite* blur);
  void SetCell(const ReelCellView& other);

  // A cell object under `parent` with its two sprite renderers ("Icon" and
  // "Blur" children, the blurred one hidden).
  static ReelCellView* Create(engine::Transform* parent, const std::string& name, engine::Vector3 localPosition);

 private:
  engine::Transform* m_cachedTransform = nullptr;
};

}  // namespace Tavrin::MiniGames::Slots
