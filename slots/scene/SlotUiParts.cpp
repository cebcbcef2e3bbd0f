/*
 * Creates the basic pieces of the slot scene's interface. CreateRect places an object, and the
 * image and gems button factories add their components on top of it. LabelOf depends on a naming
 * rule: a button's text sits in a child called "Label".
 */
#include "slots/scene/SlotUiParts.h"

#include "framework/ui/windows/WindowTemplate.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/resources/Resources.h"

namespace Gameplay::Slots {

using GameCore::UI::WindowSystem::WindowTemplate;

// Both anchors lie at the parent's centre, so the position is an offset from there and the size is
// absolute, whatever the parent's size.
engine::ui::RectTransform* SlotUiParts::CreateRect(const std::string& name, engine::Transform* parent,
                                                   engine::Vector2 position, engine::Vector2 size) {
  engine::ui::RectTransform* rect = engine::ui::RectTransform::Create(name, parent);
  rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rect->SetSizeDelta(size);
  rect->SetAnchoredPosition(position);
  return rect;
}

engine::ui::Image* SlotUiParts::CreateImage(const std::string& name, engine::Transform* parent,
                                            const std::string& spritePath, engine::Vector2 position,
                                            engine::Vector2 size) {
  auto* image = CreateRect(name, parent, position, size)->gameObject()->AddComponent<engine::ui::Image>();
  // An empty path leaves the image without a sprite, for callers that set one later, as
  // SlotsUI::Init does with the title.
  if (!spritePath.empty()) image->SetSprite(Sprite(spritePath));
  return image;
}

GameCore::UI::IAPRequestButton* SlotUiParts::CreateGemsButton(const std::string& name, engine::Transform* parent,
                                                              const std::string& text, engine::Vector2 position,
                                                              engine::Vector2 size) {
  engine::ui::RectTransform* rect = CreateRect(name, parent, position, size);
  auto* image = rect->gameObject()->AddComponent<engine::ui::Image>();
  image->SetColor(WindowTemplate::ButtonColor);
  auto* button = rect->gameObject()->AddComponent<GameCore::UI::IAPRequestButton>();
  button->SetTargetGraphic(image);
  // The font size is 40 percent of the button's height, cut to a whole number: a height of 64
  // gives 25.
  WindowTemplate::CreateLabel("Label", rect, text, {0, 0}, size, static_cast<int>(size.y * 0.4f));
  return button;
}

// Gives null for a null button, a missing "Label" child or a child without a Text, so callers have
// to check the result.
engine::ui::Text* SlotUiParts::LabelOf(const engine::ui::Selectable* button) {
  if (!button) return nullptr;
  engine::Transform* label = button->transform()->Find("Label");
  return label ? label->gameObject()->GetComponent<engine::ui::Text>() : nullptr;
}

engine::Sprite* SlotUiParts::Sprite(const std::string& path) { return engine::Resources::Load<engine::Sprite>(path); }

}  // namespace Gameplay::Slots
