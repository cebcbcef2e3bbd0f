#pragma once
// Small pieces the game's templates are built from, beside those of
// WindowTemplate: plain rectangles, images showing a sprite of the data
// table, crystal-price buttons, and nested templates (sector views, tiles,
// figures) registered and created by resource path.
#include <string>

#include "framework/ui/buttons/IAPRequestButton.h"
#include "platform/engine/core/Delegate.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/resources/Sprite.h"
#include "platform/ui/core/RectTransform.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Text.h"

namespace GameCore::UI::WindowSystem {

class TemplateParts {
 public:
  // A rectangle centred on its parent's centre, at `position`.
  static engine::ui::RectTransform* CreateRect(const std::string& name, engine::Transform* parent,
                                               engine::Vector2 position, engine::Vector2 size);
  // An image of the sprite at `spritePath` (none when the table lacks it).
  static engine::ui::Image* CreateImage(const std::string& name, engine::Transform* parent,
                                        const std::string& spritePath, engine::Vector2 position,
                                        engine::Vector2 size);
  // An image of `color` on the rectangle; `raycast` makes it take touches.
  static engine::ui::Image* AddImage(engine::ui::RectTransform* rect, engine::Color color, bool raycast);
  // A crystal-price button whose child label "Label" shows `text`.
  static GameCore::UI::IAPRequestButton* CreateGemsButton(const std::string& name, engine::Transform* parent,
                                                          const std::string& text, engine::Vector2 position,
                                                          engine::Vector2 size, engine::Action<> onClick = {});
  // The label of a button made by WindowTemplate or CreateGemsButton.
  static engine::ui::Text* LabelOf(const engine::ui::Selectable* button);

  // The sprite of the data table at `path`, or null.
  static engine::Sprite* Sprite(const std::string& path);

  // A nested template: registered under `path`, created by path.
  static void RegisterTemplate(const std::string& path, engine::Prefab::Builder builder);
  static const engine::Prefab* Template(const std::string& path);
  // A new instance of the template under `parent` (awake when returned); null for none.
  static engine::GameObject* Create(const engine::Prefab* prefab, engine::Transform* parent);
};

}  // namespace GameCore::UI::WindowSystem
