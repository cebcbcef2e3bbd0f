#pragma once
// The screen as text: a header (scene and local time), one block per layer
// of the UI with the layer on top first, and what the platform did since the
// last screen (pages and mails opened, texts shared, sounds). Every button
// and touchable thing has a number, counted from 1 in printed order, by which
// the commands refer to it.
#include <string>
#include <vector>

#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Object.h"

namespace App {

class TextScreen {
 public:
  struct Block {
    std::string title;
    std::vector<std::string> lines;
    // The canvas the block shows; none for the layers the front end adds
    // (a waiting store payment, a rewarded video) and for the world.
    engine::Ref<engine::GameObject> layer;
  };
  struct Numbered {
    engine::Ref<engine::GameObject> object;
    std::string label;
  };

  std::string header;
  std::vector<Block> blocks;
  std::vector<Numbered> numbered;  // number n is numbered[n - 1]
  std::vector<std::string> events;

  std::string Render() const;
  // What a number stands for, or null when there is no such number.
  const Numbered* Find(int number) const;
};

}  // namespace App
