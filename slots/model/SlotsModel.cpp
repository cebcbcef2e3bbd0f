/*
 * Moves an index along the bet steps and copies the step it lands on into currentBet.
 */
#include "slots/model/SlotsModel.h"

namespace Tavrin::Models {

void SlotsModel::IncBet() {
  if (_currentBetIndex < static_cast<int>(stepsBet.size()) - 1) ++_currentBetIndex;
  ApplyBet();
}

void SlotsModel::DecBet() {
  if (_currentBetIndex > 0) --_currentBetIndex;
  ApplyBet();
}

void SlotsModel::SetStartBet() {
  _currentBetIndex = 0;
  ApplyBet();
}

void SlotsModel::SetBetToMax() {
  // Without steps this gives -1, which ApplyBet sets back to 0 before any lookup.
  _currentBetIndex = static_cast<int>(stepsBet.size()) - 1;
  ApplyBet();
}

void SlotsModel::ApplyBet() {
  if (stepsBet.empty()) {
    _currentBetIndex = 0;
    return;
  }
  currentBet = stepsBet[_currentBetIndex];
}

}  // namespace Tavrin::Models
