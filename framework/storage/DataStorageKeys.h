#pragma once
// Key names of the key-value store shared by several parts of the game. Keys
// share one namespace: a new key must not reuse any of these names.
namespace Managers {

struct DataStorageKeys {
  static constexpr const char* LastResetDateKey = "LastResetDate";
  static constexpr const char* WheelCountdown = "WheelCountdown";
  static constexpr const char* DailyRewardData = "DailyRewardData";
  static constexpr const char* ResetCoefKey = "ResetCoef";
  static constexpr const char* TutorialCurrentStep = "TutorialCurrentStep";
  static constexpr const char* BCurrencyBonus = "BCurrencyBonus";
  static constexpr const char* TutorialCompleted = "TutorialCompleted";
  static constexpr const char* FxMute = "FxMute";
  static constexpr const char* BgMusicMute = "BgMusicMute";
  static constexpr const char* BCurrencyMultiplier = "BCurrencyMultiplier";
  static constexpr const char* WasNewHotelWindowShown = "WasNewHotelWindowShown";
  static constexpr const char* QuizGameAttemptsCount = "QuizGameAttemptsCount";
  static constexpr const char* QuizGameDate = "QuizGameDate";
  static constexpr const char* QuizGameWasRewardEverApplied = "QuizGameWasRewardEverApplied";
  static constexpr const char* WheelSpinCount = "WheelSpinCount";
  static constexpr const char* DailyRewardCount = "DailyRewardCount";
};

}  // namespace Managers
