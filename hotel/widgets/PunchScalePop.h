#pragma once
// A punch of its own scale by `strength` over `duration`.
#include "platform/engine/objects/Behaviour.h"

namespace UI {

class PunchScalePop : public engine::Behaviour {
 public:
  float strength = 1.1f;
  float duration = 0.4f;

  void Play();
};

}  // namespace UI
