/*
 * Turns a colour and two translation keys into one rich-text line, which is returned even when
 * there is no text component to show it.
 */
#include "hotel/collection/views/NameValuePair.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/engine/core/StringFormat.h"
#include "platform/services/localization/LocalizationManager.h"

namespace UI::Puzzles {

std::string NameValuePair::Hex(engine::Color c) {
  // Clamping keeps each channel at two digits, so eight digits and the terminator fill the buffer
  // exactly: 0.5 gives 127.5, rounded to 128, written 80, while an unclamped 1.5 would need three
  // digits, 17F.
  auto byte = [](float v) { return static_cast<unsigned>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
  char out[9];
  std::snprintf(out, sizeof(out), "%02X%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
  return out;
}

std::string NameValuePair::SetText(const std::string& localizationKey) {
  const std::string text = engine::Format(TwoColoredString, Hex(color), engine::LocalizationManager::GetTranslation(nameAlias),
                                          engine::LocalizationManager::GetTranslation(localizationKey));
  if (component) component->SetText(text);
  return text;
}

}  // namespace UI::Puzzles
