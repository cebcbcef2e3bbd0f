#pragma once
// Reads the visible UI into a TextScreen, the same way for every scene and
// window:
// - a block per root canvas and per canvas nested in one (a window with a
//   canvas of its own), the one drawn last first;
// - texts as lines; buttons numbered with their label (the texts below them,
//   or their name and icons when they have none), marked when disabled or
//   covered by something on top; toggles with [x] or [ ]; input fields with
//   their text; filled images as bars; other touchable things (drag areas,
//   scroll views) numbered with their name in angle brackets;
// - world objects that take taps through the main camera, in a last block;
// - nothing that is inactive, faded out by canvas groups, or of zero scale
//   or zero size.
#include <string>

#include "app/screen/TextScreen.h"

namespace App {

class ScreenWalker {
 public:
  static TextScreen Capture();
  // "[#####-----] 50%" for a fill amount of 0.5.
  static std::string Bar(float fill);
  // An object's name without the "(Clone)" of instances.
  static std::string CleanName(const std::string& name);
  // A time left, rounded up to whole seconds: "12 s", "1 min 5 s", "2 h 3 min".
  static std::string SecondsLeft(double seconds);
};

}  // namespace App
