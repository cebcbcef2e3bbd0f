#pragma once
// One two-coloured line of a girl's card: the translated name in `color`,
// then the translated value.
#include <string>

#include "platform/engine/math/Color.h"
#include "platform/engine/objects/Object.h"
#include "platform/ui/graphics/Text.h"

namespace UI::Puzzles {

struct NameValuePair {
  static constexpr const char* TwoColoredString = "<color=#{0}>{1}</color> {2}";

  engine::Color color = engine::Color::white();
  std::string nameAlias;
  engine::Ref<engine::ui::Text> component;

  // The line's text for a value term (also returned).
  std::string SetText(const std::string& localizationKey);
  // The colour as eight hexadecimal digits, RGBA.
  static std::string Hex(engine::Color color);
};

}  // namespace UI::Puzzles
