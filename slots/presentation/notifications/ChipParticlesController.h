#pragma once
// The chips that fly over a win notice.
#include <vector>

#include "platform/anim/particles/ParticleSystem.h"
#include "platform/engine/objects/Behaviour.h"

namespace Tavrin::MiniGames::Slots::Notifications {

class ChipParticlesController : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::ParticleSystem>> m_chipParticles;
  // Plays every system when true, stops every one when false.
  void SetParticlesState(bool state);
  bool IsPlaying() const;
};

}  // namespace Tavrin::MiniGames::Slots::Notifications
