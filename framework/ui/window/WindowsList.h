/*
 * Holds the texts used to open and close windows, as named constants for callers and as one array
 * for loops. The text, not the name of the constant, forms the template path and the manager's map
 * key, and in a few entries the two are spelled differently.
 */
#pragma once
// The key of every window. A window's template is "Prefabs/UI/Windows/" + key.
#include <string>

namespace GameCore::UI::WindowSystem {

// Nothing ties AllKeys to the constants, so a new key has to be added in both places. Changing a
// text also means moving its template and updating the windowKey set there: a window closes itself
// by that windowKey, and Close throws for a key that is not open.
struct WindowsList {
  static constexpr const char* ShopWindow = "ShopWindow";
  // Name and text differ: the template is "Prefabs/UI/Windows/WindowCollection".
  static constexpr const char* Collection = "WindowCollection";
  static constexpr const char* SettingsWindow = "SettingsWindow";
  static constexpr const char* DailyRewardWindow = "DailyRewardWindow";
  static constexpr const char* PrivacyPolicyWindow = "PrivacyPolicyWindow";
  static constexpr const char* BoosterPopup = "BoosterPopup";
  static constexpr const char* ResetWindow = "ResetWindow";
  static constexpr const char* ChooseLanguageWindow = "ChooseLanguageWindow";
  static constexpr const char* ResetBonusWindow = "ResetBonusWindow";
  static constexpr const char* WheelWindow = "WheelWindow";
  static constexpr const char* WatchWindow = "WatchWindow";
  static constexpr const char* WelcomeBackWindow = "WelcomeBackWindow";
  static constexpr const char* InspectionWindow = "InspectionWindow";
  static constexpr const char* HeartsInfoWindow = "HeartsInfoWindow";
  static constexpr const char* NewHotelWindow = "NewHotelWindow";
  static constexpr const char* LoadingViewWindow = "LoadingViewWindow";
  // The text has a capital U, unlike the name. Keys are compared exactly, so "WarningPopup" would
  // be another key.
  static constexpr const char* WarningPopup = "WarningPopUp";
  static constexpr const char* CardGameWindow = "CardGameWindow";
  static constexpr const char* QuizGameWindow = "QuizGameWindow";
  static constexpr const char* InviteFriendWindow = "InviteFriendWindow";
  static constexpr const char* UnlockGirlInfoPopUp = "UnlockGirlInfoPopUp";
  static constexpr const char* UpdateRequiredPopUp = "UpdateRequiredPopUp";
  static constexpr const char* SlotSelectWindow = "SlotSelectWindow";
  static constexpr const char* AliceBonusGameWindow = "AliceBonusGameWindow";
  static constexpr const char* WildWestBonusGameWindow = "WildWestBonusGameWindow";
  static constexpr const char* SlotsInfoWindow = "SlotsInfoWindow";
  static constexpr const char* ChipsPurchaseWindow = "ChipsPurchaseWindow";
  static constexpr const char* NewGirlWindow = "NewGirlWindow";
  static constexpr const char* AdsRewardWindow = "AdsRewardWindow";

  // Same text as PrivacyPolicyWindow, so both names reach the same window and AllKeys lists it
  // once.
  static inline const std::string PrivacyPolicyWinow = "PrivacyPolicyWindow";
  // A std::string object cannot be an element of the constexpr array of pointers, so AllKeys
  // repeats this text as a literal; the two must change together.
  static inline const std::string SupportWindow = "SupportWindow";

  // Every key above, in table order, then the support window.
  static constexpr const char* AllKeys[] = {
      ShopWindow, Collection, SettingsWindow, DailyRewardWindow, PrivacyPolicyWindow, BoosterPopup,
      ResetWindow, ChooseLanguageWindow, ResetBonusWindow, WheelWindow, WatchWindow, WelcomeBackWindow,
      InspectionWindow, HeartsInfoWindow, NewHotelWindow, LoadingViewWindow, WarningPopup, CardGameWindow,
      QuizGameWindow, InviteFriendWindow, UnlockGirlInfoPopUp, UpdateRequiredPopUp, SlotSelectWindow,
      AliceBonusGameWindow, WildWestBonusGameWindow, SlotsInfoWindow, ChipsPurchaseWindow, NewGirlWindow,
      AdsRewardWindow, "SupportWindow"};
};

}  // namespace GameCore::UI::WindowSystem
