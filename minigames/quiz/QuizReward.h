#pragma once
// The reward of a rewarded quiz chain ("QuizGameConfig"): its kind and the
// range its amount is drawn from (minValue included, maxValue excluded).
namespace UI::Windows::QuizGame {

enum class QuizGameRewardType : int {
  Lips = 0,      // coins, times the coins held (or 1,000,000 without any)
  Time = 1,      // minutes of room income
  Crystals = 2,  // crystals
  Chest = 3,     // a chest the first time ever, 20 minutes of income afterwards
};

struct QuizReward {
  QuizGameRewardType type = QuizGameRewardType::Lips;
  int minValue = 0;
  int maxValue = 0;

  template <class V>
  void Fields(V& v) {
    v("type", type);
    v("minValue", minValue);
    v("maxValue", maxValue);
  }
};

}  // namespace UI::Windows::QuizGame
