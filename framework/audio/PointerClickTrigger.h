#pragma once
// Plays its trigger's sound on a pointer click while it is enabled.
#include <optional>

#include "framework/audio/SoundTrigger.h"
#include "platform/engine/objects/Behaviour.h"
#include "platform/ui/events/EventSystemHandlers.h"

namespace GameCore::Audio {

class PointerClickTrigger : public engine::Behaviour, public engine::ui::IPointerClickHandler {
 public:
  std::optional<SoundTrigger> trigger;

  void OnPointerClick(engine::ui::PointerEventData& eventData) override;

 protected:
  void Start() override;

 private:
  IAudioManager* _audioManager = nullptr;
};

}  // namespace GameCore::Audio
