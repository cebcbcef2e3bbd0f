#pragma once
// Small pieces the slot templates are built from, beside those of
// WindowTemplate: plain rectangles, images of a sprite of the data table,
// crystal-price buttons and the label of a button.
#include <string>

#include "framework/ui/buttons/IAPRequestButton.h"
#include "platform/engine/core/Delegate.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/resources/Sprite.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/core/RectTransform.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Text.h"

namespace Gameplay::Slots {

class SlotUiParts {
 public:
  // A rectangle centred on its parent's centre, at `position`.
  static engine::ui::RectTransform* CreateRect(const std::string& name, engine::Transform* parent,
                                               engine::Vector2 position, engine::Vector2 size);
  // An image of the sprite at `spritePath` (none when the table lacks it).
  static engine::ui::Image* CreateImage(const std::string& name, engine::Transform* parent,
                                        const std::string& spritePath, engine::Vector2 position,
                                        engine::Vector2 size);
  // A crystal-price button whose child label "Label" shows `text`.
  static GameCore::UI::IAPRequestButton* CreateGemsButton(const std::string& name, engine::Transform* parent,
                                                          const std::string& text, engine::Vector2 position,
                                                          engine::Vector2 size);
  // The label of a button made by WindowTemplate or CreateGemsButton.
  static engine::ui::Text* LabelOf(const engine::ui::Selectable* button);
  static engine::Sprite* Sprite(const std::string& path);
};

}  // namespace Gameplay::Slots
