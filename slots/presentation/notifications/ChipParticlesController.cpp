/*
 * Switches a list of particle systems on and off together and reports whether one of them still
 * runs; empty references in the list are skipped.
 */
#include "slots/presentation/notifications/ChipParticlesController.h"

namespace Tavrin::MiniGames::Slots::Notifications {

void ChipParticlesController::SetParticlesState(bool state) {
  for (const auto& system : m_chipParticles)
    if (engine::ParticleSystem* particles = system.get()) {
      if (state) particles->Play();
      else particles->Stop();
    }
}

// One running system is enough for true; an empty list gives false.
bool ChipParticlesController::IsPlaying() const {
  for (const auto& system : m_chipParticles)
    if (engine::ParticleSystem* particles = system.get(); particles && particles->isPlaying()) return true;
  return false;
}

}  // namespace Tavrin::MiniGames::Slots::Notifications
