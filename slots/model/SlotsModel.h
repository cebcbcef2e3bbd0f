#pragma once
// The model the slot controller keeps beside its own fields: the free-spin
// counters and the big-win marker (winRate: -1 while no big-win notice runs,
// the notice's rate index while it runs), with bet steps over `stepsBet`
// that the controller, which keeps its own bet, does not use.
#include <memory>
#include <vector>

#include "platform/engine/resources/Sprite.h"
#include "slots/model/SlotsType.h"
#include "slots/model/paytable/SlotConfiguration.h"

namespace Tavrin::Models {

class SlotsModel {
 public:
  SlotsModel() = default;

  std::vector<int> stepsBet;
  int balance = 0;
  int winRate = -1;
  int Lines = 0;
  bool isVisibleFSPanel = false;
  bool lastIsVisibleFSPanel = false;
  bool isUpdatedFreeSpin = false;
  int amountFreeSpins = 0;
  int amountFreeSpinsReserv = 0;
  int amountOfWinForFreeSpins = 0;
  int currentBet = 0;
  MiniGames::Slots::Data::SlotsType slotType = MiniGames::Slots::Data::SlotsType::Nope;
  std::vector<engine::Sprite*> slotIcons;
  std::shared_ptr<MiniGames::Slots::Data::SlotConfiguration> slotConfiguration;

  // Each moves the index within `stepsBet` (nothing at its end) and sets
  // `currentBet` to the step there; nothing without steps.
  void IncBet();
  void DecBet();
  void SetStartBet();
  void SetBetToMax();

 private:
  void ApplyBet();

  int _currentBetIndex = 0;
};

}  // namespace Tavrin::Models
