/*
 * Changes the alpha of three kinds of drawn object and picks month names from two fixed tables. No
 * state is kept between calls, and each SetFade reads the current colour first so that only its
 * alpha changes.
 */
#include "framework/ui/window/UIUtility.h"

#include <array>
#include <cctype>

#include "platform/anim/render/SpriteRenderer.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Text.h"

namespace GameCore::UI::WindowSystem {
namespace {

// Both tables are indexed by month number minus one, so their entries must stay in calendar order.
constexpr std::array<const char*, 12> InvariantMonths = {"January", "February", "March",     "April",
                                                          "May",     "June",     "July",      "August",
                                                          "September", "October", "November", "December"};
constexpr std::array<const char*, 12> RussianMonths = {"январь", "февраль", "март",     "апрель",
                                                        "май",    "июнь",    "июль",     "август",
                                                        "сентябрь", "октябрь", "ноябрь", "декабрь"};

// The language part of a culture name ("ru-RU" -> "ru"), lower case.
std::string LanguageOf(const std::string& cultureName) {
  std::string language;
  for (char c : cultureName) {
    // "en_US" stops at the underscore and gives "en"; a name without a separator is taken whole.
    if (c == '-' || c == '_') break;
    // tolower is undefined for negative values other than EOF, which a plain char may hold, hence
    // the cast to unsigned char.
    language += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return language;
}

}  // namespace

void UIUtility::SetFade(engine::ui::Image* image, float fade) {
  if (image) image->SetColor(image->color().WithAlpha(fade));
}

void UIUtility::SetFade(engine::SpriteRenderer* sprite, float fade) {
  if (sprite) sprite->SetColor(sprite->color().WithAlpha(fade));
}

void UIUtility::SetFade(engine::ui::Text* text, float fade) {
  if (text) text->SetColor(text->color().WithAlpha(fade));
}

std::string UIUtility::ToMonthName(const engine::DateTime& date, const std::string& cultureName) {
  const auto& months = LanguageOf(cultureName) == "ru" ? RussianMonths : InvariantMonths;
  // Months count from 1: March is 3 and reads index 2.
  return months[static_cast<size_t>(date.Month() - 1)];
}

}  // namespace GameCore::UI::WindowSystem
