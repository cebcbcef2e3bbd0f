// The bonus games of the Alice and WildWest themes, their shared rules, the
// wheel rotator, the bottles and the hand, on the virtual clock.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "framework/ui/window/WindowsList.h"
#include "slots/bonus/AliceBonusGame.h"
#include "slots/bonus/AliceCircleItem.h"
#include "slots/bonus/BonusGameRules.h"
#include "slots/bonus/WildWestBonusGame.h"
#include "slots/windows/AliceBonusGameWindow.h"
#include "slots/windows/WildWestBonusGameWindow.h"
#include "tests/slots/support/CasinoTest.h"

namespace casino_test {
namespace {

using namespace Tavrin::MiniGames::Slots::BonusGames;
using GameCore::UI::WindowSystem::WindowsList;

// In these cases a girl who is two or more stages behind is picked at whichever end of the range
// the draw lies. With equal progress the draw decides: 49 still picks girl 1 and 50 picks girl 2.
TEST(BonusGameRulesTest, GirlPicker) {
  struct Case {
    int r, girl1, girl2;
    bool girl1Picked;
  } cases[] = {{0, 3, 0, false},  {99, 3, 0, false}, {0, 4, 2, false}, {99, 0, 2, true},
               {49, 1, 1, true},  {50, 1, 1, false}, {10, 2, 4, true}, {60, 2, 2, false}};
  for (const Case& c : cases)
    EXPECT_EQ(BonusGameRules::PickGirl1(c.r, c.girl1, c.girl2), c.girl1Picked)
        << "r " << c.r << " girls " << c.girl1 << "/" << c.girl2;
}

// These are the first values of .NET's System.Random for seeds 0 and 1. A change to the generator
// that alters them gives other sequences for the same seeds.
TEST(BonusGameRulesTest, SystemRandomMatchesTheRuntimesSequence) {
  SystemRandom zero(0);
  EXPECT_EQ(zero.Next(), 1559595546);
  SystemRandom one(1);
  EXPECT_EQ(one.Next(), 534011718);
}

// The seeds sit at or near the ends of int, where seeding arithmetic can overflow. INT_MIN is the
// hardest, as its absolute value does not fit in an int. Each draw has to stay from 0 up to but
// not including INT_MAX.
TEST(BonusGameRulesTest, SystemRandomTakesSeedsWhoseStateWrapsAround) {
  for (int seed : {INT_MAX, INT_MIN, -2000000000, 1932274616}) {
    SystemRandom random(seed);
    for (int i = 0; i < 200; ++i) {
      const int value = random.Next();
      ASSERT_GE(value, 0) << "seed " << seed;
      ASSERT_LT(value, INT_MAX) << "seed " << seed;
    }
  }
}

class BonusTest : public CasinoTest {
 protected:
  // Puts the prefab under the test's canvas and runs one frame before handing out the component.
  // The result is null when nothing was instantiated or the object has no T.
  template <class T>
  T* CreateGame(const char* path) {
    engine::GameObject* object = engine::Instantiate(engine::Resources::Load<engine::Prefab>(path), canvas->transform());
    engine::Engine::RunFrames(1);
    return object ? object->GetComponent<T>() : nullptr;
  }
};

// The values in between depend on the frame steps, so only their order and bounds are checked. The
// last one has to be exactly 250: a label left at a truncated 249 would show a wrong sum.
TEST_F(BonusTest, CountUpReportsTruncatedValuesAndEndsExactlyOnTheEnd) {
  std::vector<int> values;
  auto* label = engine::GameObject::Create("Label", canvas->transform())->transform();
  BonusGameRules::MakeAnimationMoneyIncrease(label, 100, 250, [&](int v) { values.push_back(v); });
  engine::Engine::RunFor(1.0);
  ASSERT_FALSE(values.empty());
  EXPECT_EQ(values.back(), 250);
  for (size_t i = 1; i < values.size(); ++i) EXPECT_GE(values[i], values[i - 1]);
  EXPECT_GE(values.front(), 100);
}

// Both wheels have seven segments of 360 / 7 = 51.42857 degrees. The big one stops at 3 x 51.43 =
// 154.29. The small one is asked for 6, which becomes stop index 7 - 6 = 1 and an angle of 360 -
// 51.43 = 308.57.
TEST_F(BonusTest, RotatorTurnsBothWheelsToTheirSegmentsAndReportsOnce) {
  auto* object = engine::GameObject::Create("Rotator", canvas->transform());
  auto* big = engine::GameObject::Create("Big", object->transform())->transform();
  auto* small = engine::GameObject::Create("Small", object->transform())->transform();
  auto* rotator = object->AddComponent<AliceCircleRotator>();
  rotator->m_bigRotationTarget = big;
  rotator->m_smallRotationTarget = small;
  rotator->Initialize();
  int completed = 0;
  rotator->CompletedRotaion += [&] { ++completed; };
  rotator->StartRotation(3, 6);
  EXPECT_EQ(rotator->SmallCircle().stopIndex, 1);
  engine::Engine::RunUntil([&] { return completed > 0; }, 30);
  EXPECT_EQ(completed, 1);
  // Adding a full turn before the remainder brings a slightly negative angle into the range from 0
  // to 360, so it can be compared.
  auto angle = [](engine::Transform* t) { return std::fmod(t->localEulerAngles().z + 360.0f, 360.0f); };
  EXPECT_NEAR(angle(big), 3 * 51.42857f, 0.1f);
  EXPECT_NEAR(angle(small), 360 - 51.42857f, 0.1f);
  // Two more seconds would show a second report if the rotator went on firing after its stop.
  engine::Engine::RunFor(2);
  EXPECT_EQ(completed, 1);
}

// A segment shows one of two things, and each setter has to hide what the other one showed. The
// order multiplier, life, multiplier checks the change in both directions, the life icon included.
TEST_F(BonusTest, AnAliceSegmentShowsAMultiplierOrALifeValue) {
  auto* segment = engine::GameObject::Create("Segment", canvas->transform())->AddComponent<AliceCircleItem>();
  // Without its pictures it does nothing.
  segment->SetMultiplier(nullptr);
  segment->SetAmountLife(nullptr);
  auto image = [&](const char* name) {
    return engine::GameObject::Create(name, segment->transform())->AddComponent<engine::ui::Image>();
  };
  segment->m_multiplier = image("Multiplier");
  segment->m_lifeValueImage = image("LifeValue");
  segment->m_lifeIcon = engine::GameObject::Create("LifeIcon", segment->transform());
  engine::Sprite* x2 = engine::Sprite::Create("x2", {60, 60});
  engine::Sprite* life = engine::Sprite::Create("life3", {60, 60});
  segment->SetMultiplier(x2);
  EXPECT_TRUE(segment->m_multiplier->gameObject()->activeSelf());
  EXPECT_EQ(segment->m_multiplier->sprite(), x2);
  EXPECT_FALSE(segment->m_lifeValueImage->gameObject()->activeSelf());
  EXPECT_FALSE(segment->m_lifeIcon->activeSelf());
  segment->SetAmountLife(life);
  EXPECT_FALSE(segment->m_multiplier->gameObject()->activeSelf());
  EXPECT_TRUE(segment->m_lifeValueImage->gameObject()->activeSelf());
  EXPECT_EQ(segment->m_lifeValueImage->sprite(), life);
  EXPECT_TRUE(segment->m_lifeIcon->activeSelf());
  segment->SetMultiplier(x2);
  EXPECT_FALSE(segment->m_lifeIcon->activeSelf());
  EXPECT_EQ(segment->m_lifeValueImage->sprite(), life) << "a hidden picture keeps its sprite";
}

// Alice: a configuration whose stages never lose.
constexpr const char* SafeAlice =
    R"({"bigCircleItemsConfigs":[{"bet":1,"items":[10,10,10,10,10,10,10]}],)"
    R"("aliceBonusSpinConfigs":[{"loseChance":0,"continuePrice":5}]})";

// A win needs four stages from each girl, so eight good spins. Each stop pays 10, which makes 80.
// The configuration has a single spin entry, and it serves all eight stages.
TEST_F(BonusTest, AliceEightGoodSpinsWinAndTakePaysTheWinOnce) {
  configs->SetLocalConfig("AliceBonusGameConfig", SafeAlice);
  auto* game = CreateGame<AliceBonusGame>("Prefabs/Slots/SlotBonusGameAlice");
  ASSERT_TRUE(game);
  std::vector<int> paid, completed;
  game->ResultCallback = [&](int win) { paid.push_back(win); };
  game->BonusGameCompletedEvent += [&](int win) { completed.push_back(win); };
  game->StartBonusGame(1);
  engine::Engine::RunFor(1.1);
  ASSERT_TRUE(game->m_spinButton->interactable());
  for (int spin = 0; spin < 8; ++spin) {
    ASSERT_TRUE(Tap(game->m_spinButton.get())) << "spin " << spin;
    // The eighth spin wins the game and leaves the button disabled, so waiting for the button
    // alone would run into the time limit.
    engine::Engine::RunUntil([&] { return game->m_spinButton->interactable() || (game->Girl1Progress() == 4 && game->Girl2Progress() == 4); }, 40);
    engine::Engine::RunFor(0.1);
  }
  EXPECT_EQ(game->Girl1Progress(), 4);
  EXPECT_EQ(game->Girl2Progress(), 4);
  EXPECT_EQ(game->WinTotal(), 80);
  EXPECT_FALSE(game->m_spinButton->interactable());
  engine::Engine::RunFor(2);
  ASSERT_TRUE(Tap(game->takeAndExitButton.get()));
  EXPECT_EQ(paid, std::vector<int>{80});
  EXPECT_EQ(completed, std::vector<int>{80});
  EXPECT_EQ(game->WinTotal(), 0);
  EXPECT_EQ(game->GameStage(), 0);
  // The first exit already closed the game and reset its total. A second call must not reach
  // ResultCallback again, or the player would be paid twice.
  game->TakeAndExit();
  EXPECT_EQ(paid.size(), 1u) << "a closed game pays nothing more";
}

// Stages 0 and 1 cannot lose and stage 2 must, so the third spin opens the popup. The price comes
// from the entry before the losing stage, 7 and not 9. Three stops of 20, the losing one included,
// make $60.
TEST_F(BonusTest, AliceALossAsksThePriceOfTheEntryBeforeTheStageAndAddsTheStopsAmount) {
  configs->SetLocalConfig("AliceBonusGameConfig",
                          R"({"bigCircleItemsConfigs":[{"bet":1,"items":[20,20,20,20,20,20,20]}],)"
                          R"("aliceBonusSpinConfigs":[{"loseChance":0,"continuePrice":5},)"
                          R"({"loseChance":0,"continuePrice":7},{"loseChance":100,"continuePrice":9}]})");
  auto* game = CreateGame<AliceBonusGame>("Prefabs/Slots/SlotBonusGameAlice");
  game->StartBonusGame(1);
  engine::Engine::RunFor(1.1);
  for (int spin = 0; spin < 3; ++spin) {
    ASSERT_TRUE(Tap(game->m_spinButton.get()));
    engine::Engine::RunUntil([&] { return game->m_spinButton->interactable() || IsOpen(WindowsList::AliceBonusGameWindow); }, 40);
  }
  ASSERT_TRUE(IsOpen(WindowsList::AliceBonusGameWindow));
  auto* popup = dynamic_cast<::UI::Windows::Slots::AliceBonusGameWindow*>(windows->GetWindow(WindowsList::AliceBonusGameWindow));
  ASSERT_TRUE(popup);
  EXPECT_EQ(popup->ContinuePrice(), 7) << "stage 2 loses: entry 1's price";
  EXPECT_EQ(popup->winText->text(), "$60") << "the losing stop adds its amount too";
  EXPECT_EQ(popup->title->text(), "You missed!");
  // The game raises its flag with the first loss, while the popup already open still carries the
  // first-loss title. The raised flag reaches the popup of the next loss.
  EXPECT_TRUE(game->SecondLose());
  // Continue for crystals: the next loss shows the second-loss flag.
  SetCrystals(7);
  engine::Engine::RunFor(1);
  popup->Continue();
  // Seven crystals are exactly the price, so the purchase succeeds and leaves nothing.
  EXPECT_EQ(Crystals(), 0);
  engine::Engine::RunFor(3);
  ASSERT_TRUE(game->m_spinButton->interactable());
  ASSERT_TRUE(Tap(game->m_spinButton.get()));
  engine::Engine::RunUntil([&] { return IsOpen(WindowsList::AliceBonusGameWindow); }, 40);
  engine::Engine::RunFrames(3);
  popup = dynamic_cast<::UI::Windows::Slots::AliceBonusGameWindow*>(windows->GetWindow(WindowsList::AliceBonusGameWindow));
  ASSERT_TRUE(popup);
  EXPECT_TRUE(popup->SecondLose());
  EXPECT_EQ(popup->title->text(), "Missed again!");
  std::vector<int> paid;
  game->ResultCallback = [&](int win) { paid.push_back(win); };
  popup->TakeAndExit();
  // The spin after the continue added a fourth stop: 4 x 20 = 80.
  EXPECT_EQ(paid, std::vector<int>{80});
}

// Stage 0 has no entry before it, so its own entry gives the price of 12. Losing before any stop
// still calls ResultCallback, with 0, so whoever waits for the result hears of the end.
TEST_F(BonusTest, AliceALossAtStageZeroAsksTheFirstEntrysPrice) {
  configs->SetLocalConfig("AliceBonusGameConfig",
                          R"({"bigCircleItemsConfigs":[{"bet":1,"items":[1,1,1,1,1,1]}],)"
                          R"("aliceBonusSpinConfigs":[{"loseChance":100,"continuePrice":12}]})");
  auto* game = CreateGame<AliceBonusGame>("Prefabs/Slots/SlotBonusGameAlice");
  game->StartBonusGame(1);
  EXPECT_EQ(game->ContinuePrice(), 12);
  std::vector<int> paid;
  game->ResultCallback = [&](int win) { paid.push_back(win); };
  game->Lose();
  EXPECT_EQ(paid, std::vector<int>{0});
}

// Bet 55 has no entry and takes the seven amounts of bet 1. MaxWin() grows with the stops really
// made: 0 at the start, 10 after one stop. A total of 1000000 is therefore cut to 10 when it is
// claimed, and the cut is logged.
TEST_F(BonusTest, AliceWithoutAnEntryForTheBetUsesTheFirstAndTheClaimIsClamped) {
  configs->SetLocalConfig("AliceBonusGameConfig", SafeAlice);
  auto* game = CreateGame<AliceBonusGame>("Prefabs/Slots/SlotBonusGameAlice");
  game->StartBonusGame(55);
  EXPECT_EQ(game->BigCircleItems().size(), 7u);
  EXPECT_EQ(game->MaxWin(), 0) << "no stop has paid yet";
  engine::Engine::RunFor(1.1);
  ASSERT_TRUE(Tap(game->m_spinButton.get()));
  engine::Engine::RunUntil([&] { return game->m_spinButton->interactable(); }, 40);
  EXPECT_EQ(game->WinTotal(), 10);
  EXPECT_EQ(game->MaxWin(), 10);
  game->SetWinTotal(1000000);  // a win no stop made
  std::vector<int> paid;
  game->ResultCallback = [&](int win) { paid.push_back(win); };
  game->TakeAndExit();
  EXPECT_EQ(paid, std::vector<int>{10});
  EXPECT_TRUE(log.ContainsFragment("was cut to the largest win of the game"));
}

// Plays Alice spins until the game is won or its lose popup opens.
class AliceTest : public BonusTest {
 protected:
  // The configuration is set before the game is created, and the callback before it starts, so no
  // result of the game is missed. `paid` collects the results of later rounds too, so a test with
  // several rounds has to clear it.
  AliceBonusGame* Start(const char* config, int bet) {
    configs->SetLocalConfig("AliceBonusGameConfig", config);
    game = CreateGame<AliceBonusGame>("Prefabs/Slots/SlotBonusGameAlice");
    game->ResultCallback = [this](int win) { paid.push_back(win); };
    game->StartBonusGame(bet);
    engine::Engine::RunFor(1.1);
    return game;
  }
  // One spin; true when it lost (the popup is open).
  bool Spin() {
    EXPECT_TRUE(Tap(game->m_spinButton.get()));
    // A spin can end in three ways: the button comes back, the lose popup opens, or the game is
    // won. Leaving one out would make that case wait the full 40 seconds.
    engine::Engine::RunUntil([&] {
      return game->m_spinButton->interactable() || IsOpen(WindowsList::AliceBonusGameWindow) ||
             BonusGameRules::IsWon(game->Girl1Progress(), game->Girl2Progress());
    }, 40);
    engine::Engine::RunFrames(3);
    return IsOpen(WindowsList::AliceBonusGameWindow);
  }
  ::UI::Windows::Slots::AliceBonusGameWindow* Popup() {
    return dynamic_cast<::UI::Windows::Slots::AliceBonusGameWindow*>(windows->GetWindow(WindowsList::AliceBonusGameWindow));
  }

  AliceBonusGame* game = nullptr;
  std::vector<int> paid;
};

// Eight stops on the small amounts make 8, and one stop on the 50 lifts the total to at least 7 +
// 50 = 57. A total above 8 thus proves that the seventh amount was hit.
TEST_F(AliceTest, TheSeventhConfiguredAmountIsPaidWhenTheWheelShowsIt) {
  // The largest amount is configured last; shuffled, it lands on a winnable segment.
  const char* config = R"({"bigCircleItemsConfigs":[{"bet":5,"items":[1,1,1,1,1,1,50]}],)"
                       R"("aliceBonusSpinConfigs":[{"loseChance":0,"continuePrice":5}]})";
  Start(config, 5);
  // Where the wheel stops is random, so up to 20 rounds are played until the 50 turns up.
  for (int round = 0; round < 20 && game->WinTotal() <= 8; ++round) {
    if (round) {
      // The finished round is claimed before the next one starts. Its payment is then cleared from
      // `paid`, so that the last check sees only the claim of the round that hit the 50.
      game->TakeAndExit();
      game->StartBonusGame(5);
      engine::Engine::RunFor(1.1);
      paid.clear();
    }
    for (int spin = 0; spin < 8; ++spin) Spin();
  }
  const int shown = game->WinTotal();
  ASSERT_GT(shown, 8) << "a stop showed the seventh amount";
  EXPECT_EQ(game->m_amountLifeLabel->text(), "$" + std::to_string(shown));
  engine::Engine::RunFor(2);
  ASSERT_TRUE(Tap(game->takeAndExitButton.get()));
  EXPECT_EQ(paid, std::vector<int>{shown});
}

// Each spin loses but still adds its 20, so 17 stops make 340. The largest allowed win has to
// count the stops bought by continues as well: with only the eight regular ones it would be 8 x 20
// = 160 and the claim would be cut.
TEST_F(AliceTest, EveryPaidContinueAddsAStopAndEveryStopIsPaid) {
  Start(R"({"bigCircleItemsConfigs":[{"bet":10,"items":[20,20,20,20,20,20,20]}],)"
        R"("aliceBonusSpinConfigs":[{"loseChance":100,"continuePrice":1}]})",
        10);
  SetCrystals(100);
  for (int stop = 1; stop <= 17; ++stop) {
    ASSERT_TRUE(Spin()) << stop;
    ASSERT_TRUE(Popup());
    EXPECT_EQ(Popup()->winText->text(), "$" + std::to_string(20 * stop));
    // The last popup is answered by taking the win, so 17 stops need only 16 continues: 100 - 16 =
    // 84 crystals.
    if (stop == 17) break;
    Popup()->Continue();
    engine::Engine::RunFor(3);
  }
  EXPECT_EQ(Crystals(), 84) << "sixteen continues bought";
  Popup()->TakeAndExit();
  EXPECT_EQ(paid, std::vector<int>{340});
}

// Ten stops of 20 reach the limit of 200, and stops 11 and 12 must leave the total there. The
// total itself is held at the limit during play, so the popup shows the same $200 that is paid.
TEST_F(AliceTest, TheWinStopsAtThePayLimitOfTheSpinsStake) {
  Start(R"({"bigCircleItemsConfigs":[{"bet":1,"items":[20,20,20,20,20,20,20]}],)"
        R"("aliceBonusSpinConfigs":[{"loseChance":100,"continuePrice":0}]})",
        1);
  const int limit = BonusGameRules::PayLimit(1, Tavrin::MiniGames::Slots::Slot5x3Controller::BetLines);
  ASSERT_EQ(limit, 200);
  EXPECT_EQ(game->PayLimit(), limit);
  for (int stop = 1; stop <= 12; ++stop) {
    ASSERT_TRUE(Spin()) << stop;
    EXPECT_EQ(game->WinTotal(), std::min(20 * stop, limit)) << stop;
    // The twelfth popup stays unanswered, because its text and its exit are checked after the
    // loop.
    if (stop < 12) {
      Popup()->LastChance();
      engine::Engine::RunFor(3);
    }
  }
  EXPECT_EQ(Popup()->winText->text(), "$200");
  EXPECT_TRUE(log.ContainsFragment("The win stops at the pay limit of $200"));
  Popup()->TakeAndExit();
  EXPECT_EQ(paid, std::vector<int>{200});
}

// Runs the same steps on both games through their common base class, so a difference in how they
// end, close or hide shows up here. The vectors and the counter are fresh for each prefab.
TEST_F(BonusTest, BothGamesEndCloseAndHideAlike) {
  for (const char* path : {"Prefabs/Slots/SlotBonusGameAlice", "Prefabs/Slots/SlotBonusGameWildWest"}) {
    SCOPED_TRACE(path);
    auto* game = CreateGame<ClothesBonusGame>(path);
    ASSERT_TRUE(game);
    std::vector<int> paid, completed;
    int hidden = 0;
    game->ResultCallback = [&](int win) { paid.push_back(win); };
    game->BonusGameCompletedEvent += [&](int win) { completed.push_back(win); };
    game->BonusGameHidedEvent += [&] { ++hidden; };
    game->StartBonusGame(1);
    EXPECT_FALSE(game->Closed());
    EXPECT_EQ(game->PayLimit(), 200);
    engine::Engine::RunFor(1.1);
    // Three ways to end the game follow one another, and only the first may count. It pays 0,
    // since no prize was won.
    game->Lose();
    game->Lose();
    game->TakeAndExit();
    EXPECT_EQ(paid, std::vector<int>{0}) << "one end per game";
    EXPECT_EQ(completed, std::vector<int>{0});
    EXPECT_TRUE(game->Closed());
    EXPECT_EQ(game->GameStage(), 0);
    EXPECT_FALSE(game->SecondLose());
    game->HideBonusGame(0.5f);
    // The hide is due after 0.5 seconds: at 0.4 nothing has been reported, and by 1.9 it has been,
    // once.
    engine::Engine::RunFor(0.4);
    EXPECT_EQ(hidden, 0) << "the hide waits its delay";
    engine::Engine::RunFor(1.5);
    EXPECT_EQ(hidden, 1);
    EXPECT_FALSE(game->takeAndExitButton->gameObject()->activeSelf());
    EXPECT_EQ(game->winImage->transform()->localScale().x, 0.0f);
    // A game destroyed while it hides runs nothing of its own any more.
    game->StartBonusGame(1);
    game->TakeAndExit();
    game->HideBonusGame(0.5f);
    // The object goes while its hide is still waiting. The second 0 in `paid` comes from the exit
    // before it, but the hide event must not fire again from a destroyed game.
    engine::Object::Destroy(game->gameObject());
    engine::Engine::RunFor(2);
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(paid, (std::vector<int>{0, 0}));
  }
}

// The limit is five times the bet on all lines: 1 x 40 x 5 = 200 and 100 x 40 x 5 = 20000. A
// product too large for int stops at INT_MAX, and a negative bet gives 0.
TEST(BonusGameRulesTest, WinBounds) {
  EXPECT_EQ(BonusGameRules::PayLimit(1, 40), 200);
  EXPECT_EQ(BonusGameRules::PayLimit(100, 40), 20000);
  EXPECT_EQ(BonusGameRules::PayLimit(INT_MAX, 40), INT_MAX);
  EXPECT_EQ(BonusGameRules::PayLimit(-3, 40), 0);
  // The largest win is the largest amount times the steps, held within the limit: 20 x 8 = 160
  // fits, while 20 x 17 = 340 becomes 200. A negative amount or limit gives 0, and INT_MAX x
  // INT_MAX must not wrap around.
  struct Case {
    int largest, steps, limit, expected;
  } cases[] = {{20, 8, 200, 160}, {20, 17, 200, 200}, {20, 0, 200, 0},    {0, 8, 200, 0},
               {-5, 8, 200, 0},   {INT_MAX, INT_MAX, INT_MAX, INT_MAX}, {20, 8, -1, 0}};
  for (const Case& c : cases)
    EXPECT_EQ(BonusGameRules::MaxWin(c.largest, c.steps, c.limit), c.expected)
        << c.largest << " x " << c.steps << " within " << c.limit;
}

// No local configuration is set, so this reads the built-in tables, and it fails when an edited
// amount could be cut by the pay limit. For bet 1 the limit is 200: an Alice amount may be at most
// 22, as 9 x 22 = 198, and a WildWest prize at most 25, as 8 x 25 = 200.
TEST_F(BonusTest, TheBuiltInConfigurationsPayAGameWithoutContinuesWhole) {
  auto alice = configs->TryGetConfig<AliceBonusGameConfig>("AliceBonusGameConfig");
  auto west = configs->TryGetConfig<WildWestBonusGame::WildWestBonusGameConfig>("WildWestBonusGameConfig");
  ASSERT_TRUE(alice && west);
  for (int bet = 1; bet <= 100; ++bet) {
    SCOPED_TRACE(bet);
    const int limit = BonusGameRules::PayLimit(bet, Tavrin::MiniGames::Slots::Slot5x3Controller::BetLines);
    // Comparing the entry's own bet matters, because ItemsFor() may answer with another bet's
    // entry when one is missing.
    ASSERT_TRUE(alice->ItemsFor(bet) && alice->ItemsFor(bet)->bet == bet);
    const auto& amounts = alice->ItemsFor(bet)->items;
    // Eight good stops, each on the largest amount, and the free last chance.
    EXPECT_LE(9 * *std::max_element(amounts.begin(), amounts.end()), limit);
    const WildWestBonusGame::BetConfig* table = nullptr;
    for (const auto& entry : west->betConfigs)
      if (entry.bet == bet) table = &entry;
    ASSERT_TRUE(table);
    EXPECT_GT(*std::max_element(table->winItems.begin(), table->winItems.end()), 0);
    EXPECT_LE(8 * *std::max_element(table->winItems.begin(), table->winItems.end()), limit);
  }
}

// The probabilities add up to the bounds 50, 80 and 100, and the first bound above the draw picks
// the prize. So 49 gives 0, 50 and 79 give 10, and 80 gives 25.
TEST(WildWestRulesTest, PrizesByRunningProbability) {
  WildWestBonusGame::BetConfig table{1, {0, 10, 25}, {50, 30, 20}};
  EXPECT_EQ(WildWestBonusGame::PrizeFor(&table, 0), 0);
  EXPECT_EQ(WildWestBonusGame::PrizeFor(&table, 49), 0);
  EXPECT_EQ(WildWestBonusGame::PrizeFor(&table, 50), 10);
  EXPECT_EQ(WildWestBonusGame::PrizeFor(&table, 79), 10);
  EXPECT_EQ(WildWestBonusGame::PrizeFor(&table, 80), 25);
  // These probabilities end at 80, so a draw of 80 lies past the table and wins nothing. A missing
  // table also gives 0.
  WildWestBonusGame::BetConfig short_{1, {5, 10}, {40, 40}};
  EXPECT_EQ(WildWestBonusGame::PrizeFor(&short_, 80), 0);
  EXPECT_EQ(WildWestBonusGame::PrizeFor(nullptr, 10), 0);
}

// One number carries three meanings: below zero it is a count of extra shots, above zero a sum of
// money, and zero a miss.
TEST_F(BonusTest, BottleLabelsAndTimings) {
  auto* game = CreateGame<WildWestBonusGame>("Prefabs/Slots/SlotBonusGameWildWest");
  WildWestBottleView* bottle = game->m_stripes[0]->m_bottles[0].get();
  bottle->SetValue(-3);
  EXPECT_EQ(bottle->m_value->text(), "+3");
  bottle->SetValue(40);
  EXPECT_EQ(bottle->m_value->text(), "$40");
  bottle->SetValue(0);
  EXPECT_EQ(bottle->m_value->text(), "MISS");
  bool done = false;
  engine::Sequence miss = bottle->ActivateItem(0);
  miss.OnComplete([&] { done = true; });
  // Each length is checked from both sides: a miss ends between 0.4 and 0.5 seconds, a hit between
  // 1.25 and 1.35. The shooting tests below wait 0.5 and 1.4 seconds after a shot, so longer
  // animations would upset them as well.
  engine::Engine::RunFor(0.4);
  EXPECT_FALSE(done);
  engine::Engine::RunFor(0.1);
  EXPECT_TRUE(done);
  done = false;
  engine::Sequence hit = bottle->ActivateItem(25);
  hit.OnComplete([&] { done = true; });
  engine::Engine::RunFor(1.25);
  EXPECT_FALSE(done);
  engine::Engine::RunFor(0.1);
  EXPECT_TRUE(done);
  // Stopping a hand that already stands still has to be harmless, hence the second call.
  game->m_handCtrl->StopMotion();
  game->m_handCtrl->StopMotion();
  EXPECT_FALSE(game->m_handCtrl->IsSwaying());
}

// With a lose chance of 0 and a single prize of 10, eight shots make 80. They go to the four
// bottles of the first stripe and then to the four of the second.
TEST_F(BonusTest, WildWestEightPrizesWinWithShotsToSpare) {
  configs->SetLocalConfig("WildWestBonusGameConfig",
                          R"({"continuePrice":10,"additionalShots":4,"betConfigs":[{"bet":1,"winItems":[10],"probabilities":[100]}],)"
                          R"("shotsConfig":[{"loseChance":0}]})");
  auto* game = CreateGame<WildWestBonusGame>("Prefabs/Slots/SlotBonusGameWildWest");
  std::vector<int> paid;
  game->ResultCallback = [&](int win) { paid.push_back(win); };
  game->StartBonusGame(1);
  EXPECT_TRUE(game->IsBusy());
  engine::Engine::RunFor(1.1);
  for (int shot = 0; shot < 8; ++shot) {
    ASSERT_FALSE(game->IsBusy()) << shot;
    game->OnBottleClicked(game->m_stripes[static_cast<size_t>(shot / 4)]->m_bottles[static_cast<size_t>(shot % 4)].get());
    // This outlasts the animation of a hit. The game is busy until then, and the next round of the
    // loop expects it to be free.
    engine::Engine::RunFor(1.4);
  }
  EXPECT_EQ(game->AmountWin(), 80);
  EXPECT_EQ(game->m_winLabel->text(), "$80");
  EXPECT_FALSE(IsOpen(WindowsList::WildWestBonusGameWindow));
  // After the eighth prize the game stays busy, and the popup for running out of shots must not
  // open over the win.
  EXPECT_TRUE(game->IsBusy());
  game->TakeAndExit();
  EXPECT_EQ(paid, std::vector<int>{80});
}

TEST_F(BonusTest, WildWestOutOfShotsOffersOneShotFirstThenTheConfiguredShots) {
  configs->SetLocalConfig("WildWestBonusGameConfig",
                          R"({"continuePrice":10,"additionalShots":4,"betConfigs":[{"bet":1,"winItems":[10],"probabilities":[100]}],)"
                          R"("shotsConfig":[{"loseChance":100}]})");
  auto* game = CreateGame<WildWestBonusGame>("Prefabs/Slots/SlotBonusGameWildWest");
  game->StartBonusGame(1);
  engine::Engine::RunFor(1.1);
  // Shoots until no shots are left, going across the three stripes first and then down the
  // bottles, so the first twelve shots hit twelve different ones. The bound of 20 ends the loop if
  // the count of shots stops falling.
  auto shootAll = [&] {
    int shot = 0;
    while (game->AmountPatrons() > 0 && shot < 20) {
      auto& stripe = game->m_stripes[static_cast<size_t>(shot % 3)];
      game->OnBottleClicked(stripe->m_bottles[static_cast<size_t>((shot / 3) % 4)].get());
      engine::Engine::RunFor(0.5);
      ++shot;
    }
    engine::Engine::RunFrames(3);
  };
  shootAll();
  ASSERT_TRUE(IsOpen(WindowsList::WildWestBonusGameWindow));
  auto* popup = dynamic_cast<::UI::Windows::Slots::WildWestBonusGameWindow*>(windows->GetWindow(WindowsList::WildWestBonusGameWindow));
  ASSERT_TRUE(popup);
  EXPECT_EQ(popup->continueText->text(), "+4 shots") << "the configured value, not a fixed one";
  EXPECT_EQ(game->GameStage(), 0) << "misses are no stage";
  popup->LastChance();
  // The free last chance gives a single shot, while the paid continue further down gives the four
  // from additionalShots.
  EXPECT_EQ(game->AmountPatrons(), 1);
  EXPECT_EQ(game->m_bulletLabel->text(), "x1");
  engine::Engine::RunFor(0.5);
  shootAll();
  popup = dynamic_cast<::UI::Windows::Slots::WildWestBonusGameWindow*>(windows->GetWindow(WindowsList::WildWestBonusGameWindow));
  ASSERT_TRUE(popup);
  EXPECT_TRUE(popup->SecondLose());
  // Ten crystals are exactly continuePrice, so the continue succeeds and leaves 0.
  SetCrystals(10);
  popup->Continue();
  EXPECT_EQ(game->AmountPatrons(), 4);
  EXPECT_EQ(Crystals(), 0);
}

// The popup holds callbacks into the game that opened it, and here that game is destroyed first.
// The answer must still run through without touching the dead object.
TEST_F(BonusTest, APopupAnsweredAfterTheGameIsGoneDoesNothing) {
  configs->SetLocalConfig("WildWestBonusGameConfig",
                          R"({"continuePrice":10,"additionalShots":4,"betConfigs":[],"shotsConfig":[{"loseChance":100}]})");
  auto* game = CreateGame<WildWestBonusGame>("Prefabs/Slots/SlotBonusGameWildWest");
  game->StartBonusGame(3);
  // Unlike Alice, this game does not fall back to another bet's entry: without one for bet 3 it
  // has no table at all.
  EXPECT_EQ(game->CurrentBetConfig(), nullptr);
  engine::Engine::RunFor(1.1);
  // With a lose chance of 100 all eight shots miss, which is enough to use them up and bring up
  // the popup.
  for (int shot = 0; shot < 8; ++shot) {
    game->OnBottleClicked(game->m_stripes[static_cast<size_t>(shot / 4)]->m_bottles[static_cast<size_t>(shot % 4)].get());
    engine::Engine::RunFor(0.5);
  }
  engine::Engine::RunFrames(3);
  auto* popup = dynamic_cast<::UI::Windows::Slots::WildWestBonusGameWindow*>(windows->GetWindow(WindowsList::WildWestBonusGameWindow));
  ASSERT_TRUE(popup);
  engine::Object::Destroy(game->gameObject());
  engine::Engine::RunFrames(1);
  SetCrystals(10);
  popup->Continue();
  engine::Engine::RunFrames(2);
  EXPECT_EQ(Crystals(), 0) << "the price is taken; the game is gone";
}

// All three callbacks raise the same counter, so a count of 0 shows that the error closed the
// window without choosing continue, last chance or exit for the player.
TEST_F(BonusTest, ASlotErrorClosesThePopupWithoutAnyAnswer) {
  int answers = 0;
  engine::Action<> count = [&] { ++answers; };
  engine::Action<bool> more = [&](bool) { ++answers; };
  windows->Open(WindowsList::WildWestBonusGameWindow, WindowArgs{30, 10, false, more, count, count});
  engine::Engine::RunFrames(3);
  ASSERT_TRUE(IsOpen(WindowsList::WildWestBonusGameWindow));
  bus->Fire(Tavrin::MiniGames::Slots::SlotErrorSignal{});
  engine::Engine::RunFor(1);
  EXPECT_FALSE(IsOpen(WindowsList::WildWestBonusGameWindow));
  EXPECT_EQ(answers, 0);
}

// A popup joins the signal bus when it opens and leaves it when it closes. Here the bus disappears
// in between, so leaving must not reach for the old bus or mistake the new one for it.
TEST_F(BonusTest, APopupOutlivingItsSignalBusLeavesItAlone) {
  int answers = 0;
  engine::Action<> count = [&] { ++answers; };
  windows->Open(WindowsList::AliceBonusGameWindow, WindowArgs{30, 10, false, count, count, count});
  engine::Engine::RunFrames(3);
  auto* popup = dynamic_cast<::UI::Windows::Slots::AliceBonusGameWindow*>(windows->GetWindow(WindowsList::AliceBonusGameWindow));
  ASSERT_TRUE(popup);
  // The bus is replaced and the one the popup joined is gone.
  auto replacement = std::make_shared<GameCore::SignalSystem>();
  ManagersHolder::AddManager(replacement);
  // The manager entry was already replaced, so this lets go of the test's own reference to the old
  // bus.
  bus.reset();
  replacement->Fire(Tavrin::MiniGames::Slots::SlotErrorSignal{});
  EXPECT_TRUE(IsOpen(WindowsList::AliceBonusGameWindow)) << "it listens only on the bus it joined";
  // Closing now has to cope with the vanished bus and still deliver the answer exactly once.
  popup->Exit();
  engine::Engine::RunFor(1);
  EXPECT_EQ(answers, 1);
  EXPECT_FALSE(IsOpen(WindowsList::AliceBonusGameWindow));
  // A popup opened now joins the new bus, and leaves it on closing.
  windows->Open(WindowsList::WildWestBonusGameWindow, WindowArgs{30, 10, false, engine::Action<bool>([&](bool) { ++answers; }), count, count});
  engine::Engine::RunFrames(3);
  ASSERT_TRUE(IsOpen(WindowsList::WildWestBonusGameWindow));
  // One listener means that the new popup joined and the old one left nothing here. After the
  // error the table has to be empty, or later signals would reach a closed window.
  EXPECT_EQ(replacement->TableOf(typeid(Tavrin::MiniGames::Slots::SlotErrorSignal))->size(), 1u);
  replacement->Fire(Tavrin::MiniGames::Slots::SlotErrorSignal{});
  engine::Engine::RunFor(1);
  EXPECT_FALSE(IsOpen(WindowsList::WildWestBonusGameWindow));
  EXPECT_EQ(answers, 1);
  EXPECT_TRUE(replacement->TableOf(typeid(Tavrin::MiniGames::Slots::SlotErrorSignal))->empty());
}

// The price is 10. With 10 crystals the popup continues, and with 9 it counts as a loss, so the
// comparison must include equality.
TEST_F(BonusTest, ContinueWithExactlyThePriceGoesOnAndOneCrystalFewerLoses) {
  for (int crystals : {10, 9}) {
    int continued = 0, lost = 0;
    engine::Action<> onContinue = [&] { ++continued; };
    engine::Action<> onLose = [&] { ++lost; };
    SetCrystals(crystals);
    windows->Open(WindowsList::AliceBonusGameWindow, WindowArgs{30, 10, true, onContinue, onLose, onLose});
    engine::Engine::RunFrames(3);
    auto* popup = dynamic_cast<::UI::Windows::Slots::AliceBonusGameWindow*>(windows->GetWindow(WindowsList::AliceBonusGameWindow));
    ASSERT_TRUE(popup);
    // The third argument, true, marks a second loss and selects the other set of buttons.
    EXPECT_TRUE(popup->secondLoseButtons->activeSelf());
    EXPECT_FALSE(popup->firstLoseButtons->activeSelf());
    popup->Continue();
    // The second call stands for a double tap: an answered popup must not take the price or call
    // back again.
    popup->Continue();
    EXPECT_EQ(continued, crystals == 10 ? 1 : 0) << crystals;
    EXPECT_EQ(lost, crystals == 10 ? 0 : 1) << crystals;
    // The answered popup gets time to close before the next round opens the same window.
    engine::Engine::RunFor(1);
  }
}

}  // namespace
}  // namespace casino_test
