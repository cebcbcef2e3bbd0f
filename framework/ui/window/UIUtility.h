#pragma once
// Small UI helpers: the alpha of an image, a sprite drawn in the scene or a
// text label, and month names by culture.
#include <string>

#include "platform/engine/time/DateTime.h"

namespace engine {
class SpriteRenderer;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace GameCore::UI::WindowSystem {

class UIUtility {
 public:
  // Keep red, green and blue; alpha = fade. A null target is ignored.
  static void SetFade(engine::ui::Image* image, float fade);
  static void SetFade(engine::SpriteRenderer* sprite, float fade);
  static void SetFade(engine::ui::Text* text, float fade);

  // The name of the date's month in a culture given by name: the invariant
  // culture ("") and English ("en", "en-US", ...) give "January"...;
  // Russian ("ru", "ru-RU", ...) gives the nominative "январь"... (lower
  // case, as the culture writes it). Names are matched without regard to
  // case; a culture without month names here gets the invariant ones.
  static std::string ToMonthName(const engine::DateTime& date, const std::string& cultureName);
};

}  // namespace GameCore::UI::WindowSystem
