#pragma once
// Shows one of its textures, drawn at random, on the raw image of its object.
#include <string>
#include <vector>

#include "platform/engine/objects/Behaviour.h"

namespace UI {

class RandomBackgroundGenerator : public engine::Behaviour {
 public:
  std::vector<std::string> textures;

 protected:
  void Awake() override;
};

}  // namespace UI
