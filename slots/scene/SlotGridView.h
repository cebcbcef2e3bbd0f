#pragma once
// The machine's field as text for the terminal: three rows of the five
// reels' visible icons as they stand (a reel that turns is marked "~"), and
// the won lines of the last answer with their amounts once the reels rest.
// The texts are rebuilt only when what they show has changed.
#include <array>
#include <memory>
#include <string>

#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/objects/Object.h"
#include "platform/ui/graphics/Text.h"
#include "slots/controller/Slot5x3Controller.h"

namespace Gameplay::Slots {

class SlotGridView : public engine::Behaviour {
 public:
  static constexpr int Reels = 5;
  static constexpr int Rows = 3;

  engine::Ref<Tavrin::MiniGames::Slots::Slot5x3Controller> machine;
  engine::Ref<engine::ui::Text> gridText;
  engine::Ref<engine::ui::Text> linesText;
  // "Bet 2 x 40 lines".
  engine::Ref<engine::ui::Text> betText;

  // The short name of an icon id: "I0".."I8", "WILD", "BONUS", "FREE"; "?" for none.
  static std::string IconName(int id);
  // The name of an icon id on this machine: the name of its picture (the
  // sprite's label, "Rabbit") for icons 0 to 8, else IconName.
  std::string NameOf(int id) const;
  // The icon id each visible cell shows ([row][reel]), -1 where unknown.
  std::array<std::array<int, Reels>, Rows> VisibleIcons() const;
  void Refresh();

 protected:
  void LateUpdate() override;

 private:
  std::string _lastKey;
  long long _lastBet = -1;
  std::shared_ptr<const Tavrin::MiniGames::Slots::Slot5x3Controller::AnswerSlotSpin> _displayed;
};

}  // namespace Gameplay::Slots
