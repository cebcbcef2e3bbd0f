#pragma once
// The configuration "QuizGameConfig": the start and continue prices, the
// terms of the win and loss lines, the questions of one game (chains, asked
// in order, each asked by every girl in her own words) and the girls.
#include <string>
#include <vector>

#include "minigames/quiz/QuizReward.h"

namespace UI::Windows::QuizGame {

struct Answer {
  std::string answerKey;      // term of the answer
  std::string girlAnswerKey;  // term of her reply to it
  bool isValid = false;

  template <class V>
  void Fields(V& v) {
    v("answerKey", answerKey);
    v("girlAnswerKey", girlAnswerKey);
    v("isValid", isValid);
  }
};

struct Variant {
  std::string questionKey;
  std::vector<Answer> answers;  // the pool the buttons are drawn from

  template <class V>
  void Fields(V& v) {
    v("questionKey", questionKey);
    v("answers", answers);
  }
};

struct Chain {
  bool isRewarded = false;
  int validAnswersCount = 1;
  std::vector<Variant> variants;  // by girl id
  QuizReward quizReward;

  template <class V>
  void Fields(V& v) {
    v("isRewarded", isRewarded);
    v("validAnswersCount", validAnswersCount);
    v("variants", variants);
    v("quizReward", quizReward);
  }
};

struct Girl {
  std::string girlNameKey;
  std::string girlTitleKey;

  template <class V>
  void Fields(V& v) {
    v("girlNameKey", girlNameKey);
    v("girlTitleKey", girlTitleKey);
  }
};

struct QuizGameConfig {
  static constexpr const char* ConfigName = "QuizGameConfig";

  int startGamePrice = 0;
  int startContinuePrice = 0;
  std::vector<std::string> winText;
  std::vector<std::string> lostText;
  std::vector<Chain> chains;
  std::vector<Girl> girls;  // by girl id

  template <class V>
  void Fields(V& v) {
    v("startGamePrice", startGamePrice);
    v("startContinuePrice", startContinuePrice);
    v("winText", winText);
    v("lostText", lostText);
    v("chains", chains);
    v("girls", girls);
  }
};

}  // namespace UI::Windows::QuizGame
