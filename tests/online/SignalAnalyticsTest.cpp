/*
 * Checks how game signals turn into analytics events and which back-ends receive them. A test
 * fires a signal on the bus, SignalAnalytics translates it, AnalyticsManager passes the event to
 * the named systems, and a RecordingSystem for each one stores what arrives. The mapping keeps
 * state between signals, namely the upgrade counts and the rooms already opened, the latter in
 * data storage, so the order of signals matters. Records pile up until they are cleared, which is
 * why tests clear them just before the step they measure.
 */
#include <gtest/gtest.h>

#include <functional>

#include "online/ads/VideoAd.h"
#include "online/analytics/AnalyticsManager.h"
#include "online/analytics/SignalAnalytics.h"
#include "platform/engine/time/Clock.h"
#include "platform/serial/core/Registry.h"
#include "platform/services/store/Store.h"
#include "tests/online/support/OnlineTest.h"

namespace {

using namespace Analytics;
using online_test::RecordingSystem;
using Value = EventParams::Value;
using Targets = AnalyticsManager::Targets;

// The pair of back-ends that the table below expects for nearly all events.
const Targets DA{AnalyticSystemName::DevToDev, AnalyticSystemName::AppsFlyer};
const Targets C{AnalyticSystemName::Custom};
// Each of these gets a recorder, and the checks loop over the whole list, so an event sent to a
// back-end that should not have it is caught too.
const AnalyticSystemName AllNames[] = {AnalyticSystemName::Facebook, AnalyticSystemName::DevToDev,
                                       AnalyticSystemName::AppsFlyer, AnalyticSystemName::Firebase,
                                       AnalyticSystemName::Custom};

class SignalAnalyticsTest : public online_test::OnlineTest {
 protected:
  void SetUp() override {
    // The base set-up runs first because the mapping built below needs the bus of the base
    // fixture.
    OnlineTest::SetUp();
    manager = std::make_shared<AnalyticsManager>();
    for (AnalyticSystemName name : AllNames) {
      recorders.push_back(std::make_shared<RecordingSystem>(name));
      manager->AddSystem(recorders.back());
    }
    // Built last, once the recorders are attached, so no signal can be translated before there is
    // someone to record it.
    mapping = std::make_unique<SignalAnalytics>(manager, bus);
  }
  void TearDown() override {
    // The mapping has handlers on the bus, so it is destroyed before the base fixture is torn
    // down.
    mapping.reset();
    OnlineTest::TearDown();
  }

  // Returns a reference, so a test can change the recorder as well as read it, for example to make
  // it fail. An unknown name throws, which stops the test instead of giving a bad reference.
  RecordingSystem& Recorder(AnalyticSystemName name) {
    for (auto& r : recorders)
      if (r->name == name) return *r;
    throw std::logic_error("no recorder");
  }
  void ClearRecords() {
    // Empties the lists in place and keeps the recorders attached. A reference to an events list
    // taken earlier stays usable but now sees an empty list.
    for (auto& r : recorders) {
      r->events.clear();
      r->purchases.clear();
    }
  }
  // The names of the events one back-end received.
  std::vector<std::string> Names(AnalyticSystemName name) {
    std::vector<std::string> names;
    for (const auto& e : Recorder(name).events) names.push_back(e.name);
    return names;
  }

  std::shared_ptr<AnalyticsManager> manager;
  std::vector<std::shared_ptr<RecordingSystem>> recorders;
  std::unique_ptr<SignalAnalytics> mapping;
};

// One event a signal should cause. The parameters are a list and not a map because their order is
// compared too.
struct Expected {
  std::string event;
  std::vector<std::pair<std::string, Value>> params;
  Targets targets;
};

// One line of the signal table. The signal text only labels failures, and an empty expected list
// means that no back-end may receive anything.
struct Row {
  const char* signal;
  // Hides the signal's type, so signals of unrelated types fit in one table.
  std::function<void(GameCore::ISignalSystem&)> fire;
  std::vector<Expected> expected;
};

// Builds the firing step of a row for signal type T. The type must be written out at the call,
// since it cannot be deduced from a lambda passed as a std::function.
template <class T>
std::function<void(GameCore::ISignalSystem&)> Firing(std::function<void(T&)> fill = nullptr) {
  // The filler is captured by value because the returned function runs long after this call has
  // ended. Without a filler the signal goes out with its default values, which is how the "off"
  // and "ended" rows work.
  return [fill](GameCore::ISignalSystem& bus) {
    T signal;
    if (fill) fill(signal);
    bus.Fire<T>(signal);
  };
}

// Text and Int fix the kind of value a row expects: a girl's number is sent as text, a chest's
// number as an integer. The explicit std::string avoids any implicit conversion from a character
// pointer.
Value Text(const char* text) { return Value(std::string(text)); }
Value Int(int32_t value) { return Value(value); }

TEST_F(SignalAnalyticsTest, EverySignalBecomesItsEventWithItsParametersForItsBackEnds) {
  using namespace UI::Windows;
  using namespace UI::Windows::CardGame;
  using namespace UI::Windows::QuizGame;
  // The rows run in order against one mapping, so the first three belong together. Room 3 is
  // counted without an event, switching upgrade mode on drops that count and reports the button,
  // and switching it off then has nothing to report. Moving or removing the second row would
  // change what the third one sees. The room opening expects a reset count of 0 because none has
  // been stored.
  const std::vector<Row> rows = {
      {"RoomUpgradeSignal", Firing<Signals::RoomUpgradeSignal>([](auto& s) { s.RoomId = 3; }), {}},
      {"UpgradeModeSignal on", Firing<Signals::UpgradeModeSignal>([](auto& s) { s.UpgradeMode = true; }),
       {{"buttonClickEvent", {{"name", Text("Upgrades")}}, DA}}},
      {"UpgradeModeSignal off, nothing counted", Firing<Signals::UpgradeModeSignal>(), {}},
      {"RoomOpenedSignal", Firing<Signals::RoomOpenedSignal>([](auto& s) { s.RoomId = 12; }),
       {{"roomOpen_12", {{"resetCount", Int(0)}}, DA}}},
      {"ShopItemPurchasedSignal",
       Firing<Signals::ShopItemPurchasedSignal>([](auto& s) {
         // The id stays an integer, while the big-number price becomes the text 1500 and both enum
         // values are sent by name.
         s.id = 4;
         s.currencyType = Currency::CurrencyType::B;
         s.price = bignum::BigInteger(1500);
         s.type = Signals::ShopItemType::PremiumUpgrade;
       }),
       {{"buyShopItem",
         {{"id", Int(4)}, {"type", Text("PremiumUpgrade")}, {"price", Text("1500")}, {"currency", Text("B")}},
         DA}}},
      {"ChestPurchasedSignal",
       Firing<Signals::ChestPurchasedSignal>([](auto& s) {
         s.chestId = 2;
         s.chestType = 1;
       }),
       {{"chestPurchased", {{"chestId", Int(2)}, {"chestType", Int(1)}}, DA}}},
      {"TutorialStepCompleteSignal",
       [](GameCore::ISignalSystem& bus) { bus.Fire(Gameplay::Tutorial::TutorialStepCompleteSignal("Watch")); },
       {{"tutorialStepCompleted", {{"stepName", Text("Watch")}}, DA}}},
      {"InspectionSignal started", Firing<InspectionSignal>([](auto& s) { s.Started = true; }),
       {{"callGirl", {{"name", Text("police")}}, DA}}},
      {"InspectionSignal ended", Firing<InspectionSignal>(), {}},
      {"WatchSignal", Firing<Signals::WatchSignal>(), {{"callGirl", {{"name", Text("secretary")}}, DA}}},
      {"ResetSignal", Firing<Signals::ResetSignal>(), {{"callGirl", {{"name", Text("boss")}}, DA}}},
      {"VideoAd.OnAdStarted", Firing<Ads::VideoAd::OnAdStarted>(),
       {{"rewardedAds", {{"type", Text("startShow")}}, DA}}},
      {"VideoAd.OnAdCompleted", Firing<Ads::VideoAd::OnAdCompleted>(),
       {{"rewardedAds", {{"type", Text("rewarded")}}, DA}}},
      {"WalletUpdatedSignal C",
       Firing<Signals::WalletUpdatedSignal>([](auto& s) {
         // Of the three currencies tried, this is the one that is reported; the rows for A and B
         // expect silence. The delta keeps its minus sign in the text.
         s.CurrencyType = Currency::CurrencyType::C;
         s.Delta = bignum::BigInteger(-20);
         s.CurrentValue = bignum::BigInteger(160);
       }),
       {{"currencyChange", {{"type", Text("C")}, {"delta", Text("-20")}, {"current", Text("160")}}, DA}}},
      {"WalletUpdatedSignal A",
       Firing<Signals::WalletUpdatedSignal>([](auto& s) { s.CurrencyType = Currency::CurrencyType::A; }), {}},
      {"WalletUpdatedSignal B",
       Firing<Signals::WalletUpdatedSignal>([](auto& s) { s.CurrencyType = Currency::CurrencyType::B; }), {}},
      {"GirlUnlockedSignal",
       Firing<MiniGames::GirlUnlockedSignal>([](auto& s) {
         // The price is sent under the name crystalsCount, and the numbers go out as text.
         s.Girl = 3;
         s.MiniGameName = "quiz";
         s.Price = 50;
       }),
       {{"girlMiniGameUnlock", {{"girl", Text("3")}, {"miniGame", Text("quiz")}, {"crystalsCount", Text("50")}}, DA}}},
      {"CardGameStartedSignal", Firing<CardGameStartedSignal>([](auto& s) { s.Girl = 2; }),
       {{"cards", {{"state", Text("start")}, {"girl", Text("2")}}, DA}}},
      {"CardGameContinueSignal",
       Firing<CardGameContinueSignal>([](auto& s) {
         // The continue row is the one card event here with a sum, and the sum stands before the
         // girl.
         s.Sum = 40;
         s.Girl = 2;
         s.Level = 3;
       }),
       {{"cards", {{"state", Text("continue")}, {"sum", Text("40")}, {"girl", Text("2")}, {"lvl", Text("3")}}, DA}}},
      {"CardGameLevelUpSignal",
       Firing<CardGameLevelUpSignal>([](auto& s) {
         s.Girl = 2;
         s.Level = 4;
       }),
       {{"cards", {{"state", Text("levelUp")}, {"girl", Text("2")}, {"lvl", Text("4")}}, DA}}},
      {"CardGameLeaveSignal",
       Firing<CardGameLeaveSignal>([](auto& s) {
         s.Girl = 2;
         s.Level = 5;
       }),
       {{"cards", {{"state", Text("leave")}, {"girl", Text("2")}, {"lvl", Text("5")}}, DA}}},
      {"CardGameLoseSignal",
       Firing<CardGameLoseSignal>([](auto& s) {
         s.Girl = 2;
         s.Level = 6;
       }),
       {{"cards", {{"state", Text("lose")}, {"girl", Text("2")}, {"lvl", Text("6")}}, DA}}},
      {"CardGameWinSignal", Firing<CardGameWinSignal>([](auto& s) { s.Girl = 2; }),
       {{"cards", {{"state", Text("win")}, {"girl", Text("2")}}, DA}}},
      {"QuizGameStartedSignal",
       Firing<QuizGameStartedSignal>([](auto& s) {
         // Start sends the girl before the sum, while continue below sends the sum first. Since
         // order is compared, the two lists must not be made alike.
         s.Girl = 1;
         s.Sum = 100;
       }),
       {{"quiz", {{"state", Text("start")}, {"girl", Text("1")}, {"sum", Text("100")}}, DA}}},
      {"QuizGameContinueSignal",
       Firing<QuizGameContinueSignal>([](auto& s) {
         s.Sum = 200;
         s.Girl = 1;
         s.Level = 2;
       }),
       {{"quiz", {{"state", Text("continue")}, {"sum", Text("200")}, {"girl", Text("1")}, {"lvl", Text("2")}}, DA}}},
      {"QuizGameLevelUpSignal",
       Firing<QuizGameLevelUpSignal>([](auto& s) {
         s.Girl = 1;
         s.Level = 3;
       }),
       {{"quiz", {{"state", Text("levelUp")}, {"girl", Text("1")}, {"lvl", Text("3")}}, DA}}},
      {"QuizGameLoseSignal",
       Firing<QuizGameLoseSignal>([](auto& s) {
         // A lost quiz goes to the usual pair, whereas the win in the next row goes to Custom
         // alone.
         s.Girl = 1;
         s.Level = 4;
       }),
       {{"quiz", {{"state", Text("lose")}, {"girl", Text("1")}, {"lvl", Text("4")}}, DA}}},
      {"QuizGameWinSignal", Firing<QuizGameWinSignal>([](auto& s) { s.Girl = 1; }),
       {{"quiz", {{"state", Text("win")}, {"girl", Text("1")}}, C}}},
      {"SlotBuyCoinsSignal",
       Firing<SlotBuyCoinsSignal>([](auto& s) {
         s.SpentCrystals = 10;
         s.CoinsCount = 5000;
       }),
       {{"slotBuyCoins", {{"spentCrystals", Text("10")}, {"coinsCount", Text("5000")}}, DA}}},
      {"SlotBuyBoxSignal",
       Firing<SlotBuyBoxSignal>([](auto& s) {
         // Three different numbers are used so that swapped parameters would show up.
         s.Type = 1;
         s.SubType = 2;
         s.CoinsCount = 300;
       }),
       {{"slotBuyBox", {{"type", Text("1")}, {"subType", Text("2")}, {"coinsCount", Text("300")}}, DA}}},
  };

  for (const Row& row : rows) {
    SCOPED_TRACE(row.signal);
    // Without this, events from earlier rows would be counted in this one.
    ClearRecords();
    row.fire(*bus);
    for (AnalyticSystemName name : AllNames) {
      SCOPED_TRACE(std::string(ToString(name)));
      // Narrows the row to the events meant for this back-end. For one that is not a target the
      // list is empty, so the size check below demands that it received nothing.
      std::vector<Expected> mine;
      for (const Expected& e : row.expected)
        if (std::find(e.targets.begin(), e.targets.end(), name) != e.targets.end()) mine.push_back(e);
      const auto& got = Recorder(name).events;
      // A fatal check, because the loop below uses the same index on both lists. A mismatch ends
      // the whole test, so later rows do not run.
      ASSERT_EQ(got.size(), mine.size());
      for (size_t i = 0; i < mine.size(); ++i) {
        EXPECT_EQ(got[i].name, mine[i].event);
        // Compares names, values and order at once. The expected pairs are copied into the entry
        // type first so that both sides are the same kind of vector.
        EXPECT_EQ(got[i].params.entries(), (std::vector<EventParams::Entry>(mine[i].params.begin(), mine[i].params.end())));
      }
      // None of the table's signals may be recorded as a purchase, not even the shop and chest
      // ones.
      EXPECT_TRUE(Recorder(name).purchases.empty());
    }
  }
}

TEST_F(SignalAnalyticsTest, AnInAppPurchaseSendsItsEventThenThePurchase) {
  // The purchase is run through the store so that the product carries a transaction id for the
  // signal to pass on.
  engine::Store::InitiatePurchase("crystals_120");
  ASSERT_TRUE(engine::Store::CompletePendingPurchase());
  // Fetched after completion, and used below as the source of the expected transaction id, which
  // is not written out as a constant.
  const engine::Product& product = *engine::Store::GetProduct("crystals_120");
  bus->Fire(Signals::InAppPurchasedSignal(product));

  for (AnalyticSystemName name : AllNames) {
    SCOPED_TRACE(std::string(ToString(name)));
    const bool targeted = name == AnalyticSystemName::DevToDev || name == AnalyticSystemName::AppsFlyer;
    const RecordingSystem& r = Recorder(name);
    ASSERT_EQ(r.events.size(), targeted ? 1u : 0u);
    ASSERT_EQ(r.purchases.size(), targeted ? 1u : 0u);
    // The other recorders are empty, so reading their first element would be out of range.
    if (!targeted) continue;
    EXPECT_EQ(r.events[0].name, "inAppPurchased");
    EXPECT_EQ(r.events[0].params.entries(),
              (std::vector<EventParams::Entry>{{"isoCurrencyCode", Text("USD")},
                                               {"localizedPrice", Text("0.99")},
                                               {"storeSpecificId", Text("com.pellux.hotel.crystals_120")},
                                               {"transactionId", Value(product.transactionID())}}));
    EXPECT_EQ(r.purchases[0].transactionId, product.transactionID());
    // The back-ends get the store-specific id, not the short crystals_120 used to start the
    // purchase.
    EXPECT_EQ(r.purchases[0].inAppName, "com.pellux.hotel.crystals_120");
  }
}

// Upgrades are counted per room and sent as one event per room on leaving. Rooms 3, 5, 3 give two
// events: room 3 with count 2 and room 5 with count 1.
TEST_F(SignalAnalyticsTest, OnlyUpgradesBetweenEnteringAndLeavingUpgradeModeAreReported) {
  auto upgrade = [&](int room) {
    Signals::RoomUpgradeSignal s;
    s.RoomId = room;
    bus->Fire(s);
  };
  auto mode = [&](bool on) {
    Signals::UpgradeModeSignal s;
    s.UpgradeMode = on;
    bus->Fire(s);
  };
  upgrade(9);  // outside upgrade mode: forgotten at the next entry
  mode(true);
  upgrade(3);
  upgrade(5);
  upgrade(3);
  // Drops the button event caused by entering the mode, so that what follows comes from leaving
  // it.
  ClearRecords();
  mode(false);

  // Refers to the live list, so these checks must finish before the next clearing empties it.
  const auto& events = Recorder(AnalyticSystemName::DevToDev).events;
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].name, "roomUpgrade");
  EXPECT_EQ(events[0].params.entries(),
            (std::vector<EventParams::Entry>{{"roomId", Text("3")}, {"count", Text("2")}}));
  EXPECT_EQ(events[1].params.entries(),
            (std::vector<EventParams::Entry>{{"roomId", Text("5")}, {"count", Text("1")}}));
  EXPECT_EQ(mapping->roomUpgraded().size(), 2u);  // leaving keeps the counts

  ClearRecords();
  // Entering again is what empties the counts; the button event is sent as on the first entry.
  mode(true);
  EXPECT_EQ(Names(AnalyticSystemName::AppsFlyer), std::vector<std::string>{"buttonClickEvent"});
  EXPECT_TRUE(mapping->roomUpgraded().empty());
  ClearRecords();
  // With no upgrades since the last entry, leaving sends nothing, so the old counts are not
  // reported twice.
  mode(false);
  EXPECT_TRUE(Recorder(AnalyticSystemName::AppsFlyer).events.empty());
}

TEST_F(SignalAnalyticsTest, ARoomsFirstOpeningIsReportedOncePerSaveWithTheResetCount) {
  // Stored before any room is opened, because the value is sent along with each first opening.
  storage->PutData("ResetCount", int32_t{2});
  auto open = [&](int room) {
    Signals::RoomOpenedSignal s;
    s.RoomId = room;
    bus->Fire(s);
  };
  open(7);
  open(7);
  open(8);
  // Three openings give two events: the second opening of room 7 is silent.
  EXPECT_EQ(Names(AnalyticSystemName::DevToDev), (std::vector<std::string>{"roomOpen_7", "roomOpen_8"}));
  EXPECT_EQ(Recorder(AnalyticSystemName::DevToDev).events[0].params.entries(),
            (std::vector<EventParams::Entry>{{"resetCount", Int(2)}}));
  // The list of opened rooms is saved as a boxed vector, in order of first opening and without
  // duplicates.
  std::shared_ptr<serial::Boxed<std::vector<int>>> opened;
  ASSERT_TRUE(storage->TryGetData("OpenedRooms", opened));
  ASSERT_TRUE(opened);
  EXPECT_EQ(opened->value, (std::vector<int>{7, 8}));

  // A fresh save reports the room again.
  mapping.reset();
  // The old mapping is already gone, so the new one starts with the empty storage and no memory of
  // room 7.
  storage = std::make_shared<Managers::DataStorage>();
  GameCore::ManagersHolder::AddManager(storage);
  mapping = std::make_unique<SignalAnalytics>(manager, bus);
  ClearRecords();
  open(7);
  EXPECT_EQ(Names(AnalyticSystemName::AppsFlyer), std::vector<std::string>{"roomOpen_7"});
}

TEST_F(SignalAnalyticsTest, WithoutDataStorageEveryOpeningIsReported) {
  mapping.reset();
  // Done while no mapping exists, so the one built next starts without storage.
  GameCore::ManagersHolder::RemoveManager(storage.get());
  mapping = std::make_unique<SignalAnalytics>(manager, bus);
  Signals::RoomOpenedSignal s;
  s.RoomId = 4;
  bus->Fire(s);
  bus->Fire(s);
  // With nowhere to remember opened rooms, the repeated opening is reported again, and the reset
  // count falls back to 0.
  EXPECT_EQ(Names(AnalyticSystemName::DevToDev), (std::vector<std::string>{"roomOpen_4", "roomOpen_4"}));
  EXPECT_EQ(Recorder(AnalyticSystemName::DevToDev).events[0].params.entries(),
            (std::vector<EventParams::Entry>{{"resetCount", Int(0)}}));
}

// A quiz win is addressed to Custom only. Here the manager has just a DevToDev recorder, so the
// event finds no receiver, and the log line is the one sign that it was sent.
TEST_F(SignalAnalyticsTest, AQuizWinWithoutAServerReachesNoBackEnd) {
  auto offline = std::make_shared<AnalyticsManager>();
  auto devToDev = std::make_shared<RecordingSystem>(AnalyticSystemName::DevToDev);
  offline->AddSystem(devToDev);
  // The new mapping is built before the old one is destroyed, so both are subscribed for a moment.
  // By the time the signal is fired only the new one listens.
  mapping = std::make_unique<SignalAnalytics>(offline, bus);
  UI::Windows::QuizGame::QuizGameWinSignal win;
  win.Girl = 2;
  bus->Fire(win);
  EXPECT_TRUE(devToDev->events.empty());
  EXPECT_TRUE(log.Contains("[AnalyticsManager] BrodCastEvent quiz in systems Custom ; "));
}

TEST_F(SignalAnalyticsTest, SessionStartedSendsTheLocalTime) {
  engine::Clock::SetNow(engine::DateTime(2024, 5, 1, 17, 0, 5));
  // This event is requested by a direct call, not by a signal. The clock is fixed first so the
  // expected time text can be worked out exactly.
  mapping->SessionStartedEvent();
  const auto& events = Recorder(AnalyticSystemName::AppsFlyer).events;
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].name, "sessionStarted");
  EXPECT_EQ(events[0].params.entries(),
            (std::vector<EventParams::Entry>{{"time", Value(engine::DateTime(2024, 5, 1, 17, 0, 5).ToString())}}));
}

TEST_F(SignalAnalyticsTest, ABackEndsFailureDoesNotReachTheFirer) {
  // The broken back-end is one of the two targets of the watch event. The exception must not reach
  // the code that fires the signal, and DevToDev must still get its event.
  Recorder(AnalyticSystemName::AppsFlyer).fail = true;
  EXPECT_NO_THROW(bus->Fire(Signals::WatchSignal{}));
  EXPECT_EQ(Names(AnalyticSystemName::DevToDev), std::vector<std::string>{"callGirl"});
}

TEST_F(SignalAnalyticsTest, DestroyedItUnsubscribesEveryHandler) {
  // Signals fired from here on meet no handler. The three chosen cover both target groups, the
  // usual pair and Custom.
  mapping.reset();
  bus->Fire(Signals::WatchSignal{});
  Signals::UpgradeModeSignal on;
  on.UpgradeMode = true;
  bus->Fire(on);
  bus->Fire(UI::Windows::QuizGame::QuizGameWinSignal{});
  for (AnalyticSystemName name : AllNames) EXPECT_TRUE(Recorder(name).events.empty());
  // The bus keeps the table for a signal type after its last handler has left, so the check is for
  // an empty table and not for a missing one.
  const auto* table = bus->TableOf(typeid(Signals::WatchSignal));
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->size(), 0u);
}

}  // namespace
