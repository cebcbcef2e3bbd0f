#pragma once
// Builds a slot machine in code, as a machine template does: the controller
// on the machine object, five reels left to right under "Reels" (their
// parent at height 0, as the reels' wrap test expects), and the parent of
// the skeletal win animations with their template (the animation table's
// "SlotWinIcon<id>" for the special icons). The caller adds what the theme
// has beyond its look (the presentation, the bonus game) and then calls
// Initialize.
#include <string>

#include "platform/engine/objects/Transform.h"
#include "slots/controller/Slot5x3Controller.h"
#include "slots/controller/SlotMachineLook.h"

namespace Tavrin::MiniGames::Slots {

class SlotMachineBuilder {
 public:
  static constexpr int ReelCount = 5;
  static constexpr int CellsPerReel = 5;
  static constexpr float ReelSpacing = 2.4f;

  static Slot5x3Controller* Build(const SlotMachineLook& look, engine::Transform* parent = nullptr,
                                  const std::string& name = "SlotMachine");
};

}  // namespace Tavrin::MiniGames::Slots
