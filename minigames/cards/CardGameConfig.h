#pragma once
// The configuration "CardGameConfig": the rounds in play order (the game
// plays the first six) with their bust chance, continue price and weighted
// rewards, and the crystal price of a start without a video.
#include <vector>

namespace UI::Windows::CardGame {

enum class CardGameRewardType : int {
  Kisses = 0,    // `value` minutes of the rooms' income, in coins
  Time = 1,      // `value` minutes of time skip
  Crystals = 2,  // `value` crystals
  Booster = 3,   // one chest; `value` unused
};

struct CardGameReward {
  CardGameRewardType reward = CardGameRewardType::Kisses;
  int value = 0;
  int chance = 0;  // weight in the cumulative roll of 0 to 99

  template <class V>
  void Fields(V& v) {
    v("reward", reward);
    v("value", value);
    v("chance", chance);
  }
};

struct CardGameRound {
  int number = 0;
  int failChance = 0;  // percent
  int continuePrice = 0;
  std::vector<CardGameReward> rewards;

  template <class V>
  void Fields(V& v) {
    v("number", number);
    v("failChance", failChance);
    v("continuePrice", continuePrice);
    v("rewards", rewards);
  }
};

struct CardGameConfig {
  static constexpr const char* ConfigName = "CardGameConfig";

  std::vector<CardGameRound> rounds;
  int startPrice = 0;

  template <class V>
  void Fields(V& v) {
    v("rounds", rounds);
    v("startPrice", startPrice);
  }
};

}  // namespace UI::Windows::CardGame
