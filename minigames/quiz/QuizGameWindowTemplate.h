#pragma once
// The template of "QuizGameWindow" and of its parts (girl figures, reward
// items, thermometer marks), registered under their resource paths.
namespace UI::Windows::QuizGame {

class QuizGameWindowTemplate {
 public:
  static constexpr int GirlsCount = 8;
  // Pictures of a figure: one more than the rewarded chains of the built-in configuration.
  static constexpr int FigureParts = 5;
  static constexpr const char* FiguresPath = "Prefabs/UI/QuizGame/Girl";
  static constexpr const char* RewardViewPath = "Prefabs/UI/QuizGame/QuizRewardView";
  static constexpr const char* DivisionPath = "Prefabs/UI/QuizGame/Division";

  static void Register();
};

}  // namespace UI::Windows::QuizGame
