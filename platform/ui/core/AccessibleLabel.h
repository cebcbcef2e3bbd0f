#pragma once
// What an object means to a person who cannot see the picture: the words a
// screen reader says for it, as a localisation term (with its arguments for
// the term's {0}, {1} ...). On a control or a touchable area it names it; on
// a text it says what the text's number means ("10 min of income" for a
// tile showing 600, "Room 3" for a card's "3"), and a term with a {0} but no
// arguments is the unit of the amount the text shows ("{0} chips": "2,0 K"
// reads "2,0 K chips"); on an image, what the picture shows, like a sprite's
// label; on a canvas, what the layer or window is ("Hotel", "Reset bonus").
// The front end reads it; nothing is drawn.
#include <string>
#include <vector>

#include "platform/engine/objects/Component.h"

namespace engine::ui {

class AccessibleLabel : public Component {
 public:
  std::string term;
  std::vector<std::string> arguments;

  void Set(std::string labelTerm, std::vector<std::string> labelArguments = {}) {
    term = std::move(labelTerm);
    arguments = std::move(labelArguments);
  }
  // Adds the label to `object`, or changes the one it has.
  static AccessibleLabel* On(GameObject* object, std::string labelTerm, std::vector<std::string> labelArguments = {});
};

}  // namespace engine::ui
