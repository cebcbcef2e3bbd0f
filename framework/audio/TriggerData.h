#pragma once
// A sound bound to a kind of UI event (editor data): which event, which clip
// type, and the clip to play for it.
#include "framework/audio/ClipType.h"
#include "platform/audio/AudioClip.h"
#include "platform/ui/controls/EventTrigger.h"

namespace GameCore::Audio {

class TriggerData {
 public:
  virtual ~TriggerData() = default;

  engine::ui::EventTriggerType triggerType = engine::ui::EventTriggerType::PointerClick;
  ClipType clipType = ClipType::Fx;

  virtual const engine::AudioClip* GetClip() const = 0;
};

}  // namespace GameCore::Audio
