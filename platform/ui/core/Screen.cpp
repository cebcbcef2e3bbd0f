/*
 * Keeps the screen's size, density, orientation and safe area in one shared state that the setters
 * write and the getters read. Width and height are held to at least 1. Without a safe area of its
 * own, the screen reports its whole rectangle, computed from the present size.
 */
#include "platform/ui/core/Screen.h"

#include <optional>

#include "platform/ui/core/UISystem.h"

namespace engine::ui {
namespace {

struct State {
  int width = Screen::DefaultWidth;
  int height = Screen::DefaultHeight;
  float dpi = Screen::DefaultDpi;
  ScreenOrientation orientation = ScreenOrientation::LandscapeLeft;
  std::optional<Rect> safeArea;
};

State& S() {
  static State state;
  return state;
}

Rect Whole() { return Rect(0, 0, static_cast<float>(S().width), static_cast<float>(S().height)); }

}  // namespace

int Screen::width() { return S().width; }
int Screen::height() { return S().height; }
float Screen::dpi() { return S().dpi; }
ScreenOrientation Screen::orientation() { return S().orientation; }
Rect Screen::safeArea() { return S().safeArea.value_or(Whole()); }

void Screen::SetResolution(int width, int height) {
  UISystem::Install();
  S().width = width > 0 ? width : 1;
  S().height = height > 0 ? height : 1;
  // An area that still fits is kept as it is. One reaching x = 1900 is dropped when the width
  // becomes 1280, and the whole screen is reported again.
  if (S().safeArea) {
    const Rect a = *S().safeArea;
    if (a.xMin() < 0 || a.yMin() < 0 || a.xMax() > S().width || a.yMax() > S().height) S().safeArea.reset();
  }
}

void Screen::SetDpi(float dpi) { S().dpi = dpi; }
void Screen::SetOrientation(ScreenOrientation orientation) { S().orientation = orientation; }
void Screen::SetSafeArea(Rect area) { S().safeArea = area; }

void Screen::Reset() { S() = State(); }

}  // namespace engine::ui
