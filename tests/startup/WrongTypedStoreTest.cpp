// A save whose key-value store holds values of the wrong type (or null) under
// every key the game reads: every window still opens and works, each read
// falling back to its default.
//
// DISABLED_WriteWrongTypedSave makes tests/e2e/wrong-typed-store.save, the
// first save of a new player with such a store. Run by hand:
//   HOTEL_SAVE_OUT=tests/e2e/wrong-typed-store.save build/tests/test_startup
//     --gtest_also_run_disabled_tests --gtest_filter='*WriteWrongTypedSave*'
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "economy/reset/ResetButton.h"
#include "economy/rooms/RoomsHolder.h"
#include "framework/registry/ManagersHolder.h"
#include "framework/storage/DataStorageKeys.h"
#include "framework/ui/settings/PelluxVideoPlayer.h"
#include "framework/ui/window/WindowsList.h"
#include "hotel/tutorial/TutorialController.h"
#include "hotel/windows/WatchButton.h"
#include "minigames/cards/CardGameWindow.h"
#include "minigames/quiz/QuizGameWindow.h"
#include "minigames/shop/ShopInAppPage.h"
#include "online/analytics/SignalAnalytics.h"
#include "online/notifications/AndroidNotificationSystem.h"
#include "platform/engine/Engine.h"
#include "platform/engine/async/Worker.h"
#include "platform/ui/graphics/Text.h"
#include "slots/lobby/SlotSelectWindow.h"
#include "startup/GameEntry.h"
#include "tests/startup/GameRun.h"

namespace game_run {
namespace {

using Keys = Managers::DataStorageKeys;

enum class Stored { Bool, Int, Float, Date, Record };

struct StoreKey {
  std::string name;
  Stored type;
};

// Every key the game keeps in the store, with the type it keeps there.
std::vector<StoreKey> GameKeys(const std::vector<std::string>& tutorialEvents) {
  using Cards = UI::Windows::CardGame::CardGameWindow;
  using Quiz = UI::Windows::QuizGame::QuizGameWindow;
  using Lobby = UI::Windows::SlotSelectWindow;
  using Shop = UI::Windows::Shop::Pages::ShopInAppPage;
  using Rooms = Gameplay::Locations::Rooms::RoomsHolder;
  std::vector<StoreKey> keys = {
      {Keys::LastResetDateKey, Stored::Date},
      {Keys::WheelCountdown, Stored::Record},
      {Keys::DailyRewardData, Stored::Record},
      {Keys::TutorialCurrentStep, Stored::Record},
      {Keys::BCurrencyBonus, Stored::Float},
      {Keys::TutorialCompleted, Stored::Bool},
      {Keys::BCurrencyMultiplier, Stored::Float},
      {Keys::WasNewHotelWindowShown, Stored::Bool},
      {Keys::QuizGameAttemptsCount, Stored::Int},
      {Keys::QuizGameDate, Stored::Date},
      {Keys::QuizGameWasRewardEverApplied, Stored::Bool},
      {Keys::WheelSpinCount, Stored::Int},
      {Keys::DailyRewardCount, Stored::Int},
      {GameCore::GameEntry::IsDebugBuildKey, Stored::Bool},
      {GameCore::GameEntry::CurrentSessionKey, Stored::Int},
      {GameCore::GameEntry::PrivacyAcceptedKey, Stored::Bool},
      {GameCore::GameEntry::PlayerRoleKey, Stored::Record},
      {UI::Windows::PelluxVideoPlayer::VideoShowedKey, Stored::Bool},
      {Rooms::ResetCountKey, Stored::Int},
      {Gameplay::Reset::ResetButton::RoomsUnlockedKey, Stored::Int},
      {Gameplay::WatchButton::CurrentWatchCountKey, Stored::Int},
      {Analytics::SignalAnalytics::OpenedRooms, Stored::Record},
      {Notifications::AndroidNotificationSystem::DataIdsKey, Stored::Record},
      {Lobby::CurrentWatchCountKey, Stored::Int},
      {Lobby::PreviousDateKey, Stored::Date},
      {Cards::AlreadyPlayedKey, Stored::Bool},
      {Shop::CurrentWatchCountKey, Stored::Int},
      {Shop::PreviousDateKey, Stored::Date},
      // Keys that nothing reads back: an odd value there must trip nothing either.
      {Keys::ResetCoefKey, Stored::Float},
      {Keys::FxMute, Stored::Bool},
      {Keys::BgMusicMute, Stored::Bool},
      {Rooms::NewGirlWindowShowedKey, Stored::Bool},
  };
  for (int id : {4, 5, 6, 7}) keys.push_back({Quiz::StorageKey + std::to_string(id), Stored::Bool});
  for (int id : {4, 5, 6, 7, 10}) keys.push_back({Cards::StorageKey + std::to_string(id), Stored::Bool});
  for (const std::string& name : tutorialEvents)
    keys.push_back({std::string(Tutorial::TutorialController::EventPrefix) + name, Stored::Bool});
  return keys;
}

enum class Odd { Text, Null, NearType };

// A value of another type than the key keeps.
serial::ObjectRef OddValue(Stored type, Odd odd) {
  switch (odd) {
    case Odd::Text:
      return serial::ObjectRef(std::string("odd"));
    case Odd::Null:
      return serial::ObjectRef(nullptr);
    case Odd::NearType:
      break;
  }
  switch (type) {
    case Stored::Bool:
      return serial::ObjectRef(1);
    case Stored::Int:
      return serial::ObjectRef(2.5f);
    case Stored::Float:
      return serial::ObjectRef(3);
    case Stored::Date:
    case Stored::Record:
      return serial::ObjectRef(7);
  }
  return serial::ObjectRef(nullptr);
}

class WrongTypedStoreTest : public GameRunTest {
 protected:
  static std::vector<std::string> TutorialEvents() {
    std::vector<std::string> names;
    Tutorial::TutorialController* tutorial = nullptr;
    if (GameCore::ManagersHolder::TryGetManager(tutorial))
      for (const auto& e : tutorial->Events()) names.push_back(e->Name);
    return names;
  }
  // Puts the odd values into the store of the save file, once the game has closed.
  void WriteOddStore(const std::vector<StoreKey>& keys, Odd odd) {
    Managers::SaveSystem::SaveSystem edited;
    ASSERT_TRUE(edited.Load());
    bool found = false;
    for (const auto& ref : edited.HeldContainer()->containers)
      if (auto store = ref.As<Managers::DataStorage>()) {
        for (const StoreKey& key : keys) store->PutData(key.name, OddValue(key.type, odd));
        found = true;
      }
    ASSERT_TRUE(found);
    edited.WriteToFile(edited.HeldContainer());
    engine::Worker::WaitIdle();
  }
};

TEST_F(WrongTypedStoreTest, EveryWindowOpensOverAStoreOfWrongTypes) {
  PlayFirstRun();
  const std::vector<StoreKey> keys = GameKeys(TutorialEvents());
  ASSERT_FALSE(TutorialEvents().empty());
  for (Odd odd : {Odd::Text, Odd::Null, Odd::NearType}) {
    SCOPED_TRACE(static_cast<int>(odd));
    Restart(0.5, [&] { WriteOddStore(keys, odd); });
    AcceptPrivacyIfAsked();
    Run(3);
    ASSERT_EQ(Scene(), "Main");
    log.Clear();
    for (const WindowCase& window : EveryWindow()) {
      SCOPED_TRACE(window.key);
      GameCore::UI::WindowSystem::UIWindow* shown = OpenAndShow(window);
      EXPECT_NE(shown, nullptr);
      if (shown && window.key == GameCore::UI::WindowSystem::WindowsList::ShopWindow) {
        // The shop lands on its crystals page, whose video count starts the day at 0.
        auto* page = shown->gameObject()->GetComponentInChildren<UI::Windows::Shop::Pages::ShopInAppPage>(true);
        ASSERT_NE(page, nullptr);
        EXPECT_TRUE(page->gameObject()->activeInHierarchy());
        ASSERT_NE(page->rewardedText.get(), nullptr);
        EXPECT_EQ(page->rewardedText->text(), "0/3");
      }
      Run(0.5);
      CloseIfOpen(window.key);
    }
    for (const std::string& error : log.Messages(engine::LogLevel::Error)) ADD_FAILURE() << error;
    EXPECT_EQ(Scene(), "Main");
    // The next save writes the values the game uses in place of the odd ones.
    EXPECT_EQ(Store()->TryGetData<int>(UI::Windows::Shop::Pages::ShopInAppPage::CurrentWatchCountKey, -1), 0);
    EXPECT_TRUE(Store()->TryGetData<bool>(GameCore::GameEntry::PrivacyAcceptedKey, false));
  }
}

TEST_F(WrongTypedStoreTest, DISABLED_WriteWrongTypedSave) {
  const char* out = std::getenv("HOTEL_SAVE_OUT");
  if (!out) GTEST_SKIP() << "set HOTEL_SAVE_OUT";
  PlayFirstRun();
  const std::vector<StoreKey> keys = GameKeys(TutorialEvents());
  engine::Engine::Shutdown();
  engine::Worker::WaitIdle();
  WriteOddStore(keys, Odd::NearType);
  // The shop's two keys as an old save may hold them: the count null, the date of another type.
  Managers::SaveSystem::SaveSystem edited;
  ASSERT_TRUE(edited.Load());
  for (const auto& ref : edited.HeldContainer()->containers)
    if (auto store = ref.As<Managers::DataStorage>())
      store->PutData(UI::Windows::Shop::Pages::ShopInAppPage::CurrentWatchCountKey, nullptr);
  edited.WriteToFile(edited.HeldContainer());
  engine::Worker::WaitIdle();
  engine::Engine::Reset();
  std::filesystem::copy_file(DataDir() / "save.dat", out, std::filesystem::copy_options::overwrite_existing);
}

}  // namespace
}  // namespace game_run
