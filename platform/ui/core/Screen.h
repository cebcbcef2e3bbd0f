#pragma once
// The screen as a setting: its size in pixels, density, orientation and the
// safe area (the part not covered by notches). A phone in landscape by
// default; tests and the front end set other values.
#include "platform/engine/math/Rect.h"

namespace engine::ui {

enum class ScreenOrientation {
  Portrait = 1,
  PortraitUpsideDown = 2,
  LandscapeLeft = 3,
  LandscapeRight = 4,
  AutoRotation = 5,
};

class Screen {
 public:
  static constexpr int DefaultWidth = 1920;
  static constexpr int DefaultHeight = 1080;
  static constexpr float DefaultDpi = 320;

  static int width();
  static int height();
  static float dpi();
  static ScreenOrientation orientation();
  // The whole screen unless set otherwise.
  static Rect safeArea();

  // A new size keeps a safe area that was set only while it still fits;
  // otherwise the safe area becomes the whole screen.
  static void SetResolution(int width, int height);
  static void SetDpi(float dpi);
  static void SetOrientation(ScreenOrientation orientation);
  static void SetSafeArea(Rect area);

  static void Reset();
};

}  // namespace engine::ui
