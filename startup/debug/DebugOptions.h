#pragma once
// The testers' options page of the debug console: currency, social, tutorial,
// upgrades, daily rewards, wheel, puzzles, saves, frame rate and slots. One
// instance per process; its properties are not saved.
#include <functional>
#include <string>

#include "framework/shared/CurrencyType.h"
#include "platform/engine/async/Task.h"
#include "platform/services/debug/DebugConsole.h"

namespace GameCore {

class DebugOptions {
 public:
  using PropertyChanged = std::function<void(const DebugOptions& sender, const std::string& propertyName)>;

  static DebugOptions& Current();
  // Enables the debug console with this page.
  static void StartConsole();

  Currency::CurrencyType CurrencyType = Currency::CurrencyType::A;
  std::string Amount;  // a formula
  int UpgradeId = 0;
  int RCAmount = 0;

  // Attaching a handler raises the event for it at once.
  void AddPropertyChanged(PropertyChanged handler);

  void Add100();
  void Add1000000();
  void Add1T();
  void Add1AA();
  // Sets CurrencyType to Amount evaluated as a formula; a malformed formula
  // raises the evaluator's error.
  void SetCurrency();
  void InviteFakeFriend();
  void SkipTutorial();
  void BuyUpgrade();
  void SkipToNextDailyReward();
  void SetWheelAttempts();
  void OpenAllPuzzles();
  // Deletes the save (and its temporary and corrupt neighbours) and quits.
  void RemoveSave();
  void Save();
  void SetFps30();
  void SetFps20();
  void SetFps10();
  void SetFps5();
  engine::Task<> SetRemoteCurrency();

  // The page as the console shows it.
  engine::DebugConsole::Page BuildPage();

 private:
  DebugOptions() = default;
  void AddCurrency(const std::string& amount);
  static void SetFps(int fps);

  std::vector<PropertyChanged> _propertyChanged;
};

}  // namespace GameCore
