/*
 * Creates rectangles, images and crystal-price buttons for templates, and wraps the registration,
 * loading and instantiation of prefabs by path. CreateImage and CreateGemsButton start from
 * CreateRect and so are anchored to the parent's centre, while AddImage works on a rectangle the
 * caller already has. A nested template goes through RegisterTemplate first, then Template to look
 * it up, and Create to make an instance.
 */
#include "framework/ui/windows/TemplateParts.h"

#include "framework/ui/windows/WindowTemplate.h"

namespace GameCore::UI::WindowSystem {


engine::ui::RectTransform* TemplateParts::CreateRect(const std::string& name, engine::Transform* parent,
                                               engine::Vector2 position, engine::Vector2 size) {
  engine::ui::RectTransform* rect = engine::ui::RectTransform::Create(name, parent);
  // With both anchors on one point the size delta is the whole size, and the rectangle does not
  // grow with its parent.
  rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rect->SetSizeDelta(size);
  rect->SetAnchoredPosition(position);
  return rect;
}

engine::ui::Image* TemplateParts::CreateImage(const std::string& name, engine::Transform* parent,
                                        const std::string& spritePath, engine::Vector2 position,
                                        engine::Vector2 size) {
  auto* image = CreateRect(name, parent, position, size)->gameObject()->AddComponent<engine::ui::Image>();
  // An empty path skips the lookup and leaves the image without a sprite.
  if (!spritePath.empty()) image->SetSprite(Sprite(spritePath));
  return image;
}

engine::ui::Image* TemplateParts::AddImage(engine::ui::RectTransform* rect, engine::Color color, bool raycast) {
  auto* image = rect->gameObject()->AddComponent<engine::ui::Image>();
  image->SetColor(color);
  image->SetRaycastTarget(raycast);
  return image;
}

GameCore::UI::IAPRequestButton* TemplateParts::CreateGemsButton(const std::string& name, engine::Transform* parent,
                                                          const std::string& text, engine::Vector2 position,
                                                          engine::Vector2 size, engine::Action<> onClick) {
  engine::ui::RectTransform* rect = CreateRect(name, parent, position, size);
  auto* image = rect->gameObject()->AddComponent<engine::ui::Image>();
  image->SetColor(WindowTemplate::ButtonColor);
  auto* button = rect->gameObject()->AddComponent<GameCore::UI::IAPRequestButton>();
  button->SetTargetGraphic(image);
  // An empty action is not added, so a button made with the default argument has no listener from
  // here.
  if (onClick) button->onClick().AddListener(std::move(onClick));
  // The font is 40% of the button's height, cut to a whole number: 100 gives 40, 64 gives 25. The
  // child's name must stay "Label", since LabelOf searches for it.
  WindowTemplate::CreateLabel("Label", rect, text, {0, 0}, size, static_cast<int>(size.y * 0.4f));
  return button;
}

engine::ui::Text* TemplateParts::LabelOf(const engine::ui::Selectable* button) {
  // A null button and a button without a "Label" child both give null, so callers must check the
  // result.
  if (!button) return nullptr;
  engine::Transform* label = button->transform()->Find("Label");
  return label ? label->gameObject()->GetComponent<engine::ui::Text>() : nullptr;
}

engine::Sprite* TemplateParts::Sprite(const std::string& path) { return engine::Resources::Load<engine::Sprite>(path); }

void TemplateParts::RegisterTemplate(const std::string& path, engine::Prefab::Builder builder) {
  engine::Resources::RegisterPrefab(path, std::move(builder));
}

const engine::Prefab* TemplateParts::Template(const std::string& path) {
  return engine::Resources::Load<engine::Prefab>(path);
}

engine::GameObject* TemplateParts::Create(const engine::Prefab* prefab, engine::Transform* parent) {
  return engine::Instantiate(prefab, parent, false);
}

}  // namespace GameCore::UI::WindowSystem
