#pragma once
// Reads the visible UI into a TextScreen, the same way for every scene and
// window:
// - a block per root canvas and per canvas nested in one (a window with a
//   canvas of its own), the one drawn last first, and above them the layers
//   that cover the whole screen: a store purchase waiting for payment and a
//   rewarded video; a block is headed by the title its window shows (which
//   is not printed again below), else by the label of its layer;
// - the header: what the player is in (the scene's term) and the local time;
// - texts as lines; buttons numbered with their label (the texts below them,
//   a symbol with what it means ("X (close)"), else what their pictures
//   mean, else "(blank)": never an object's name), marked when disabled or
//   covered by something on top; toggles with [x] or [ ]; input fields with
//   their text; filled images as bars; other touchable things (drag areas,
//   scroll views) numbered in angle brackets with their label, else the name
//   they show first;
// - an amount with the unit of the picture nearest to it ("600 coins") or of
//   its text's label, a text or object with a label of its own
//   (ui::AccessibleLabel) by that label, a tutorial hint beside what it
//   points at, a playing video with the time it has left;
// - world objects that take taps through the main camera, in a last block;
// - nothing that is inactive, faded out by canvas groups (or fading out
//   below half), or of zero scale or zero size.
#include <string>

#include "app/screen/TextScreen.h"
#include "platform/engine/objects/GameObject.h"

namespace engine {
class Product;
}

namespace App {

class ScreenWalker {
 public:
  static TextScreen Capture();
  // The title of the block of a layer (a canvas): the title its window shows,
  // else what its label (ui::AccessibleLabel) calls it, else its name.
  static std::string TitleOf(const engine::GameObject* layer);
  // "[#####-----] 50%" for a fill amount of 0.5.
  static std::string Bar(float fill);
  // What the player is in, for the header: the scene's term "Scenes/<name>"
  // in the game's language ("Hotel" for "Main"), else its name.
  static std::string SceneTitle(const std::string& scene);
  // An object's name without the "(Clone)" of instances.
  static std::string CleanName(const std::string& name);
  // A time left, rounded up to whole seconds: "12 s", "1 min 5 s", "2 h 3 min".
  static std::string SecondsLeft(double seconds);
  // A store product as the player knows it: its title in the game's
  // language, else its identifier.
  static std::string ProductName(const engine::Product& product);
};

}  // namespace App
