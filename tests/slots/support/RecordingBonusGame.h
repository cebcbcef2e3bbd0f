#pragma once
// A bonus game that records what the machine asks of it; the test ends it
// (Take or Lose) and it hides after the delay it was given.
#include <vector>

#include "platform/tween/Tweens.h"
#include "slots/controller/BaseSlotBonusGame.h"

namespace slots_test {

class RecordingBonusGame : public Tavrin::MiniGames::Slots::BonusGames::BaseSlotBonusGame {
 public:
  void Initialize(engine::ui::RectTransform*) override {}
  void StartBonusGame(int bet) override { starts.push_back(bet); }
  void SetBonusGameResult(std::shared_ptr<Tavrin::MiniGames::Slots::Data::BonusGameResult> result) override {
    lastResult = std::move(result);
  }
  void HideBonusGame(float delay) override {
    hides.push_back(delay);
    engine::Tweens::DelayedCall(delay, engine::Action<>::Owned(this, [this] { BonusGameHidedEvent.Invoke(); }), false);
  }
  // The player takes `win` (0: a loss).
  void End(int win) {
    if (ResultCallback) ResultCallback(win);
    BonusGameCompletedEvent.Invoke(win);
  }

  std::vector<int> starts;
  std::vector<float> hides;
  std::shared_ptr<Tavrin::MiniGames::Slots::Data::BonusGameResult> lastResult;
};

}  // namespace slots_test
