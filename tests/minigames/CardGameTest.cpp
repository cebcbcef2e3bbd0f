/*
 * Drives the card game as a player would and checks what is shown, charged and credited. The
 * static rules take plain values; the other tests open the real window through a shared fixture,
 * run engine time for fixed spans, then read back cards, buttons, balances and recorded signals. A
 * typical game goes from a JSON configuration to opening the window, choosing a girl, starting,
 * picking a card per round, and continuing or exiting. Configuration, stored values and signal
 * recorders are put in place before the window opens, because opening already reads storage and
 * fires the first signal.
 */
#include <gtest/gtest.h>

#include <any>
#include <string>

#include "minigames/cards/Card.h"
#include "framework/ui/window/WindowsList.h"
#include "minigames/cards/CardGameWindow.h"
#include "tests/minigames/support/MinigamesTest.h"

namespace minigames_test {
namespace {

using UI::Windows::CardGame::Card;
using UI::Windows::CardGame::CardGameContinueSignal;
using UI::Windows::CardGame::CardGameLeaveSignal;
using UI::Windows::CardGame::CardGameLevelUpSignal;
using UI::Windows::CardGame::CardGameLoseSignal;
using UI::Windows::CardGame::CardGameReward;
using UI::Windows::CardGame::CardGameRewardType;
using UI::Windows::CardGame::CardGameSignal;
using UI::Windows::CardGame::CardGameStartedSignal;
using UI::Windows::CardGame::CardGameWindow;
using UI::Windows::CardGame::CardGameWinSignal;

constexpr const char* Key = "CardGameWindow";
// Choice to deal: 0.6 s; a deal: five cards every 0.5 s.
constexpr double DealSeconds = 3.5;
// A won round: the flip, the 3 s pause, the fade, the flight, the next deal.
constexpr double WonRoundSeconds = 10;
// A bust: the flip and the 3 s pause.
constexpr double BustSeconds = 5;

// A round of `fail` percent whose single reward always wins.
std::string RoundJson(int fail, int kind, int value, int continuePrice = 15) {
  // Kinds used here: 0 is minutes of income, 1 minutes of skipped time, 2 crystals, 3 a chest.
  // RoundJson(0, 2, 5) gives failChance 0, continuePrice 15 and one reward of 5 crystals at chance
  // 100. The number is 1 in each round, so a round's place in the array is what tells it apart.
  return R"({"number":1,"failChance":)" + std::to_string(fail) + R"(,"continuePrice":)" + std::to_string(continuePrice) +
         R"(,"rewards":[{"reward":)" + std::to_string(kind) + R"(,"value":)" + std::to_string(value) + R"(,"chance":100}]})";
}

// Wraps finished round objects into a whole configuration, keeping their order. The default start
// price of 30 is what the crystal tests count on: 100 becomes 70 after a start, and 29 is one too
// few.
std::string ConfigJson(const std::vector<std::string>& rounds, int startPrice = 30) {
  std::string joined;
  // The comma goes before a round, and only once something is already joined, so the array has no
  // leading or trailing comma; an empty list gives "rounds":[].
  for (const std::string& round : rounds) joined += (joined.empty() ? "" : ",") + round;
  return R"({"startPrice":)" + std::to_string(startPrice) + R"(,"rounds":[)" + joined + "]}";
}

// Shared steps for the window tests. They leave the window in a known state by running engine
// time, so a test that skips a step must also allow for the time that step would have taken.
class CardGameTest : public MinigamesTest {
 protected:
  void SetUp() override {
    MinigamesTest::SetUp();
    // The rooms provide the income against which a reward in minutes of income is checked on exit.
    StartRooms();
    // The video button, the free start too, works while a video is loaded.
    StartAds();
  }
  // Call it before OpenCards, as the tests here do, so that the window opens with these rounds and
  // not the built-in ones.
  void UseConfig(const std::vector<std::string>& rounds) { configs->SetLocalConfig("CardGameConfig", ConfigJson(rounds)); }
  // Six rounds that never bust: 5 crystals, 30 and 90 minutes, 10 minutes of income, two chests.
  void UseSafeConfig() {
    // On exit these add up to 5 crystals, 30 + 90 = 120 skipped minutes, 600 seconds of income and
    // two chests. The chest values 7 and 1 differ on purpose from a count, to show that they do
    // not affect how many chests are given.
    UseConfig({RoundJson(0, 2, 5), RoundJson(0, 1, 30), RoundJson(0, 0, 10), RoundJson(0, 3, 7), RoundJson(0, 1, 90),
               RoundJson(0, 3, 1)});
  }
  CardGameWindow* OpenCards(WindowArgs args = {}) {
    CardGameWindow* window = Open<CardGameWindow>(Key, std::move(args));
    // A fatal ASSERT needs a function returning void, so the helper only records the failure and
    // passes the null on; callers must check the pointer before using it.
    EXPECT_NE(window, nullptr);
    return window;
  }
  // Chooses the girl and waits for the first deal.
  void Choose(CardGameWindow* window, int girl) {
    window->SelectGirl(girl);
    engine::Engine::RunFor(DealSeconds);
  }
  // The free first start.
  CardGameWindow* OpenAndStart(int girl = 0) {
    // Relies on storage holding no "already played" flag: only then does the video button start
    // the game with no video. A test that sets the flag has to start by crystals or by a finished
    // video instead.
    CardGameWindow* window = OpenCards();
    if (!window) return nullptr;
    Choose(window, girl);
    engine::Engine::RunFrames(1);
    EXPECT_TRUE(Tap(window->watchAdButton.get()));
    engine::Engine::RunFrames(1);
    return window;
  }
  // Calls the card's click handler directly, so a pick reaches the window even while its cards are
  // blocked, and the window's own guard is what gets tested. The index is not checked and must be
  // below the number of cards. The seconds decide which moment of the round the caller sees.
  static void Pick(CardGameWindow* window, size_t index, double seconds) {
    Card* card = window->cards[index].get();
    card->onClicked(card);
    engine::Engine::RunFor(seconds);
  }
  // A missing object counts as not shown, and an active object under an inactive parent does too.
  static bool Shown(const engine::Ref<engine::GameObject>& object) { return object && object->activeInHierarchy(); }
  template <class T>
  static bool Shown(const engine::Ref<T>& component) {
    // The overload for components. For a game object the non-template version above is the better
    // match, so gameObject() is called on components only.
    return component && component->gameObject()->activeInHierarchy();
  }
  // A missing label yields a text that no expected value equals, so the comparison fails with a
  // readable message instead of dereferencing null.
  static std::string Text(const engine::Ref<engine::ui::Text>& label) { return label ? label->text() : "<none>"; }
};

// Paid continues lower the chance, but not below 20, and a chance already at or below 20 stays as
// it is. So 35 - 10 gives 25, 35 - 20 would be 15 and gives 20, 21 - 10 gives 20, while 15 - 30
// keeps 15 and 0 stays 0.
TEST(CardGameRules, BustChanceWithPaidContinues) {
  struct Case {
    int fail, decrease, expected;
  } cases[] = {{15, 30, 15}, {35, 0, 35}, {35, 10, 25}, {35, 20, 20}, {35, 30, 20}, {21, 10, 20}, {20, 10, 20}, {0, 10, 0},
               {100, 10, 90}};
  for (const Case& c : cases)
    EXPECT_EQ(CardGameWindow::FailChance(c.fail, c.decrease), c.expected) << c.fail << " - " << c.decrease;
}

// The chances are summed in order and the first reward whose running sum reaches the roll wins.
// The order of the list therefore matters at the borders, and chances that sum to less than 100
// leave rolls that win nothing.
TEST(CardGameRules, RewardRollIsCumulativeAndCanWinNothing) {
  const std::vector<CardGameReward> full = {{CardGameRewardType::Kisses, 1, 0}, {CardGameRewardType::Time, 2, 40},
                                            {CardGameRewardType::Crystals, 3, 60}};
  // The running sums here are 0, 40 and 100, so 0 picks the first reward, 40 still the second, and
  // 41 and above the third.
  EXPECT_EQ(CardGameWindow::RollReward(full, 0), std::optional<size_t>(0));  // a roll of 0 wins the first even at chance 0
  EXPECT_EQ(CardGameWindow::RollReward(full, 40), std::optional<size_t>(1));
  EXPECT_EQ(CardGameWindow::RollReward(full, 41), std::optional<size_t>(2));
  EXPECT_EQ(CardGameWindow::RollReward(full, 99), std::optional<size_t>(2));
  const std::vector<CardGameReward> partial = {{CardGameRewardType::Kisses, 1, 30}, {CardGameRewardType::Time, 2, 30}};
  // The sums are 30 and 60: a roll of 60 is the last one to win and 61 passes them both.
  EXPECT_EQ(CardGameWindow::RollReward(partial, 60), std::optional<size_t>(1));
  EXPECT_EQ(CardGameWindow::RollReward(partial, 61), std::nullopt);
  EXPECT_EQ(CardGameWindow::RollReward({}, 0), std::nullopt);
}

// The second argument is the amount printed for kisses: 12345 becomes "12,3 K" and the reward's
// own value of 10 does not appear. Time and crystals print their value, and a booster has no text
// at all.
TEST(CardGameRules, CardLabels) {
  EXPECT_EQ(Card::Label({CardGameRewardType::Time, 45, 0}, {}), std::optional<std::string>("45min"));
  EXPECT_EQ(Card::Label({CardGameRewardType::Crystals, 12, 0}, {}), std::optional<std::string>("12"));
  EXPECT_EQ(Card::Label({CardGameRewardType::Kisses, 10, 0}, BigInteger(12345)), std::optional<std::string>("12,3 K"));
  EXPECT_EQ(Card::Label({CardGameRewardType::Booster, 1, 0}, {}), std::nullopt);
}

// No configuration is set here, so the window's own one is examined.
TEST_F(CardGameTest, TheBuiltInConfigurationHasSixPlayableRounds) {
  CardGameWindow* window = OpenCards();
  ASSERT_NE(window, nullptr);
  ASSERT_NE(window->config(), nullptr);
  ASSERT_GE(window->config()->rounds.size(), 6u);
  EXPECT_GT(window->config()->startPrice, 0);
  for (const auto& round : window->config()->rounds) {
    // One card must stay free for the bust: when a pick busts, the remaining cards have to show
    // every reward of the round.
    EXPECT_LE(round.rewards.size(), window->cards.size() - 1);
    EXPECT_GT(round.continuePrice, 0);
  }
}

// The bend is checked as a range and over repeated calls rather than as one exact point.
TEST_F(CardGameTest, PathBendsBelowTheLineAndIsStraightForOneEnd) {
  CardGameWindow* window = OpenCards();
  ASSERT_NE(window, nullptr);
  const auto same = window->GeneratePath({5, 5}, {5, 5});
  for (const auto& point : same) {
    EXPECT_FLOAT_EQ(point.x, 5);
    EXPECT_FLOAT_EQ(point.y, 5);
    EXPECT_FLOAT_EQ(point.z, 0);
  }
  for (int i = 0; i < 10; ++i) {
    const auto right = window->GeneratePath({0, 0}, {100, 0});
    EXPECT_LT(right[1].y, 0);
    EXPECT_LE(right[1].y, -2.5f);
    EXPECT_GE(right[1].y, -25.f);
    const auto left = window->GeneratePath({100, 0}, {0, 0});
    EXPECT_LT(left[2].y, 0);
    // A bend beyond the canvas's right edge goes to the other side.
    const auto edge = window->GeneratePath({1930, 500}, {1950, 500});
    EXPECT_GT(edge[1].y, 500);
  }
}

// Plays a whole game and follows each kind of reward to its credit. The recorders are made before
// the window opens, since the first signal is sent during opening.
TEST_F(CardGameTest, SixWinsCreditEverythingOnExit) {
  UseSafeConfig();
  Recorder<CardGameSignal> opened(*bus);
  Recorder<CardGameStartedSignal> started(*bus);
  Recorder<CardGameLevelUpSignal> levels(*bus);
  Recorder<CardGameWinSignal> wins(*bus);
  Recorder<CardGameLeaveSignal> left(*bus);
  Recorder<Signals::TimeSkipSignal> skips(*bus);
  CardGameWindow* window = OpenCards();
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(opened.count(), 1u);
  EXPECT_TRUE(opened.fired[0].Started);
  Choose(window, 1);
  EXPECT_EQ(window->girl(), 1);
  EXPECT_EQ(Text(window->title), "Shall we play?");
  EXPECT_EQ(window->clothes().size(), 6u);
  // The list runs in the order the clothes come off: the first entry is the one found faded out
  // after round one.
  EXPECT_EQ(window->clothes()[0]->gameObject()->name(), "Garment6");
  ASSERT_TRUE(Shown(window->watchAdButton));
  EXPECT_TRUE(Shown(window->startForCashButton));
  EXPECT_TRUE(window->blocked());
  // Cards are blocked until the game starts.
  Pick(window, 0, 1);
  // The card has not begun to turn and holds no reward, so the pick was dropped and not merely
  // delayed.
  EXPECT_TRUE(window->cards[0]->transform()->localScale().x > 0.9f);
  EXPECT_FALSE(window->cards[0]->Reward().has_value());

  // The first start ever is free, and its button says so.
  engine::ui::Text* startLabel = window->watchAdButton->GetComponentInChildren<engine::ui::Text>();
  ASSERT_NE(startLabel, nullptr);
  EXPECT_EQ(startLabel->text(), "Start for free");
  engine::Engine::RunFrames(1);
  ASSERT_TRUE(Tap(window->watchAdButton.get()));
  EXPECT_EQ(startLabel->text(), "Start for a video") << "the next start needs a video";
  bool played = false;
  // The flag is stored at the start, not at the end of the game, so leaving early still uses up
  // the free start.
  EXPECT_TRUE(storage->TryGetData(CardGameWindow::AlreadyPlayedKey, played) && played);
  ASSERT_EQ(started.count(), 1u);
  EXPECT_EQ(started.fired[0].Girl, 1);
  EXPECT_FALSE(window->blocked());
  EXPECT_FALSE(Shown(window->closeButton));

  // Taken before the first win, so that the comparison after the exit also proves that winning a
  // round by itself credits nothing.
  const BigInteger crystals = Crystals();
  // Stops 1.5 s into the round, when the cards are turned but not yet dealt again; the rest of the
  // ten seconds is run after the look at them.
  Pick(window, 2, 1.5);
  // In the first round the won reward's place among the others shows 5 crystals, no bust.
  int fives = 0;
  for (size_t i = 0; i < window->cards.size(); ++i) {
    EXPECT_FALSE(window->cards[i]->Busted()) << i;
    if (i != 2 && window->cards[i]->Reward() && window->cards[i]->Reward()->reward == CardGameRewardType::Crystals &&
        window->cards[i]->Reward()->value == 5)
      ++fives;
  }
  EXPECT_EQ(fives, 1);
  engine::Engine::RunFor(WonRoundSeconds - 1.5);
  EXPECT_EQ(window->currentRound(), 1);
  EXPECT_LT(window->clothes()[0]->color().a, 0.01f);
  EXPECT_TRUE(Shown(window->exitButton));

  // Later rounds show a bust among the others.
  Pick(window, 4, 1.5);
  int busted = 0;
  for (size_t i = 0; i < window->cards.size(); ++i) busted += window->cards[i]->Busted() ? 1 : 0;
  EXPECT_EQ(busted, 1);
  engine::Engine::RunFor(WonRoundSeconds - 1.5);
  // The remaining four rounds use cards 2, 3, 4 and 0; the remainder keeps the index within the
  // five dealt cards.
  for (size_t round = 2; round < 6; ++round) Pick(window, round % 5, WonRoundSeconds);
  EXPECT_EQ(window->currentRound(), 6);
  // The sixth win sends the win signal in place of a level-up, hence five level-ups for six
  // rounds.
  EXPECT_EQ(levels.count(), 5u);
  EXPECT_EQ(levels.fired.back().Level, 5);
  ASSERT_EQ(wins.count(), 1u);
  EXPECT_EQ(window->rewards().size(), 6u);
  EXPECT_EQ(window->rewardsHolder->childCount(), 7);  // the start mark and six copies
  EXPECT_TRUE(Shown(window->winText));

  // Both amounts are read before the exit pays out, because the payment changes the balance they
  // are compared with.
  const BigInteger income = rooms->IncomeForSeconds(600);
  const BigInteger coins = Coins();
  ASSERT_TRUE(Tap(window->exitButton.get()));
  // A completed game is reported by the win signal alone; the leave signal belongs to an exit
  // before the last round.
  EXPECT_EQ(left.count(), 0u);
  EXPECT_EQ(Crystals(), crystals + BigInteger(5));
  // A lower bound, so coins arriving from elsewhere in the meantime do not fail the test.
  EXPECT_GE(Coins(), coins + income);
  ASSERT_EQ(skips.count(), 1u);
  // The two time rewards are merged into one skip, 30 + 90, instead of one signal each.
  EXPECT_EQ(skips.fired[0].Minutes, 120);
  // Two chests, whatever their values; the window waits for the chest popup.
  engine::Engine::RunFor(1);
  ASSERT_EQ(RecordingPopup::Openings().size(), 1u);
  const WindowArgs& args = RecordingPopup::Openings()[0];
  // The second argument is the number of chests, 1 + 1 and not the sum of their values, 7 + 1. The
  // last one is the callback that lets the card window close; any_cast throws if an argument's
  // stored type differs from the one asked for.
  ASSERT_EQ(args.size(), 4u);
  EXPECT_EQ(std::any_cast<int>(args[0]), 0);
  EXPECT_EQ(std::any_cast<int>(args[1]), 2);
  EXPECT_EQ(std::any_cast<int>(args[2]), -1);
  EXPECT_TRUE(IsOpen(Key));
  // Stands for the chest popup being done. Until this call the card window has to stay open.
  std::any_cast<engine::Action<>>(args[3])();
  engine::Engine::RunFor(1);
  EXPECT_FALSE(IsOpen(Key));
  ASSERT_EQ(opened.count(), 2u);
  EXPECT_FALSE(opened.fired[1].Started);
}

// Follows a bust through both ways out: paying to replay the same round, and exiting with nothing.
TEST_F(CardGameTest, ABustInTheFirstRoundContinuesLiveAndExitLosesAll) {
  UseConfig({RoundJson(100, 2, 5, 15), RoundJson(0, 2, 5), RoundJson(0, 2, 5), RoundJson(0, 2, 5), RoundJson(0, 2, 5),
             RoundJson(0, 2, 5)});
  // Enough for one continue at 15, leaving 5, which makes the next continue unaffordable.
  SetCrystals(20);
  Recorder<CardGameContinueSignal> continued(*bus);
  Recorder<CardGameLoseSignal> lost(*bus);
  Recorder<CardGameStartedSignal> started(*bus);
  CardGameWindow* window = OpenAndStart();
  ASSERT_NE(window, nullptr);
  Pick(window, 1, BustSeconds);
  EXPECT_TRUE(window->cards[1]->Busted());
  EXPECT_TRUE(window->loseAll());
  // After a bust the others show every reward of the round.
  int shown = 0;
  for (size_t i = 0; i < window->cards.size(); ++i) shown += i != 1 && window->cards[i]->Reward() ? 1 : 0;
  // The round has a single reward, so exactly one of the other cards shows one.
  EXPECT_EQ(shown, 1);
  ASSERT_TRUE(Shown(window->continueButton));
  EXPECT_EQ(Text(window->continuePrice), "15");
  EXPECT_EQ(Text(window->exitText), "You lost everything");
  EXPECT_TRUE(window->exitButton->interactable());

  // Two taps in one frame pay one continue.
  window->continueButton->onClick().Invoke();
  window->continueButton->onClick().Invoke();
  EXPECT_EQ(Crystals(), BigInteger(5));
  ASSERT_EQ(continued.count(), 1u);
  EXPECT_EQ(continued.fired[0].Sum, 15);
  // Levels count from zero: it is the index of the round being replayed, which equals the number
  // of rounds won so far.
  EXPECT_EQ(continued.fired[0].Level, 0);
  // Each paid continue is worth 10 points off the fail chance, the step used in the rule table
  // above.
  EXPECT_EQ(window->failChanceDecrease(), 10);
  EXPECT_FALSE(window->loseAll());
  EXPECT_EQ(Text(window->exitText), "Take and exit");
  engine::Engine::RunFor(DealSeconds + 1);
  // The replayed first round is dealt live: no second start.
  EXPECT_FALSE(Shown(window->watchAdButton));
  EXPECT_FALSE(Shown(window->startForCashButton));
  EXPECT_FALSE(window->blocked());
  EXPECT_EQ(started.count(), 1u);

  Pick(window, 0, BustSeconds);
  ASSERT_TRUE(window->loseAll());
  // Too few crystals: the continue does nothing.
  window->continueButton->onClick().Invoke();
  EXPECT_EQ(continued.count(), 1u);
  EXPECT_TRUE(window->loseAll());
  const BigInteger coins = Coins();
  ASSERT_TRUE(Tap(window->exitButton.get()));
  ASSERT_EQ(lost.count(), 1u);
  EXPECT_EQ(lost.fired[0].Level, 0);
  // Still the 5 left after the continue: exiting from a bust credits nothing and takes nothing
  // more.
  EXPECT_EQ(Crystals(), BigInteger(5));
  EXPECT_EQ(Coins(), coins);
  engine::Engine::RunFor(1);
  EXPECT_FALSE(IsOpen(Key));
}

// Plays two games in a row to compare a paid-out exit with a lost one after the same three wins.
TEST_F(CardGameTest, LeavingAfterThreeWinsCreditsThemOnceAndABustInRoundFourLosesThem) {
  const std::vector<std::string> rounds = {RoundJson(0, 2, 5),   RoundJson(0, 2, 6),   RoundJson(0, 2, 7),
                                           RoundJson(100, 2, 8), RoundJson(0, 2, 9),   RoundJson(0, 2, 10)};
  UseConfig(rounds);
  Recorder<CardGameLeaveSignal> left(*bus);
  Recorder<CardGameLoseSignal> lost(*bus);
  CardGameWindow* window = OpenAndStart();
  ASSERT_NE(window, nullptr);
  for (size_t round = 0; round < 3; ++round) Pick(window, round, WonRoundSeconds);
  // The index of the round to come, so three wins give 3, and that is the round with a fail chance
  // of 100.
  ASSERT_EQ(window->currentRound(), 3);
  const BigInteger before = Crystals();
  // The exit stays live while the window pops out: it credits once.
  ASSERT_TRUE(Tap(window->exitButton.get()));
  window->exitButton->onClick().Invoke();
  engine::Engine::RunFrames(2);
  window->exitButton->onClick().Invoke();
  // The three wins give 5 + 6 + 7 = 18; a second credit would show as 36.
  EXPECT_EQ(Crystals(), before + BigInteger(18));
  ASSERT_EQ(left.count(), 1u);
  EXPECT_EQ(left.fired[0].Level, 3);
  engine::Engine::RunFor(1);
  EXPECT_FALSE(IsOpen(Key));

  // Already played: this time the game starts for crystals.
  SetCrystals(100);
  // The first window has closed, so its pointer is replaced here before anything else is read
  // through it.
  window = OpenCards();
  ASSERT_NE(window, nullptr);
  Choose(window, 0);
  // Two taps in one frame pay one start.
  window->startForCashButton->onClick().Invoke();
  window->startForCashButton->onClick().Invoke();
  // One start costs 30 of the 100; a second charge would leave 40.
  EXPECT_EQ(Crystals(), BigInteger(70));
  for (size_t round = 0; round < 3; ++round) Pick(window, round, WonRoundSeconds);
  Pick(window, 3, BustSeconds);
  ASSERT_TRUE(Tap(window->exitButton.get()));
  ASSERT_EQ(lost.count(), 1u);
  EXPECT_EQ(lost.fired[0].Level, 3);
  EXPECT_EQ(left.count(), 1u);
  // Unchanged since the start was paid: the three wins of this game are gone with the bust.
  EXPECT_EQ(Crystals(), BigInteger(70));
}

TEST_F(CardGameTest, TooFewCrystalsDoNotStart) {
  UseSafeConfig();
  // Opening the window reads this flag, so it has to be stored first; otherwise the video button
  // would offer the free start.
  storage->PutData(CardGameWindow::AlreadyPlayedKey, serial::ObjectRef(true));
  SetCrystals(29);
  Recorder<CardGameStartedSignal> started(*bus);
  CardGameWindow* window = OpenCards();
  ASSERT_NE(window, nullptr);
  Choose(window, 0);
  EXPECT_EQ(Text(window->startPrice), "For 30 crystals");
  window->startForCashButton->onClick().Invoke();
  EXPECT_EQ(started.count(), 0u);
  EXPECT_EQ(Crystals(), BigInteger(29));
  EXPECT_TRUE(window->blocked());
}

// The window must react to the end of the video it asked for itself, not to any video ending while
// it is open.
TEST_F(CardGameTest, OnlyItsOwnVideoStartsTheGameAndAStrayOneChangesNothing) {
  UseSafeConfig();
  storage->PutData(CardGameWindow::AlreadyPlayedKey, serial::ObjectRef(true));
  Recorder<CardGameStartedSignal> started(*bus);
  CardGameWindow* window = OpenCards();
  ASSERT_NE(window, nullptr);
  Choose(window, 0);
  engine::Engine::RunFrames(1);
  EXPECT_TRUE(window->watchAdButton->interactable());
  // A video for someone else starts nothing.
  videoAd->Show([] {});
  FinishAd();
  EXPECT_EQ(started.count(), 0u);
  EXPECT_TRUE(window->blocked());

  // The finished video is used up, so the next one has to load before the button can work.
  ASSERT_TRUE(engine::Engine::RunUntil([&] { return videoAd->IsAdLoaded(); }, 3.0));
  engine::Engine::RunFrames(1);
  ASSERT_TRUE(Tap(window->watchAdButton.get()));
  FinishAd();
  ASSERT_EQ(started.count(), 1u);
  EXPECT_FALSE(window->blocked());

  // A stray video mid-round keeps the cards blocked while they turn.
  Pick(window, 0, 0.5);
  ASSERT_TRUE(window->blocked());
  ASSERT_TRUE(engine::Engine::RunUntil([&] { return videoAd->IsAdLoaded(); }, 3.0));
  videoAd->Show([] {});
  FinishAd();
  EXPECT_TRUE(window->blocked());
  EXPECT_EQ(started.count(), 1u);
  engine::Engine::RunFor(WonRoundSeconds);
  EXPECT_EQ(window->currentRound(), 1);
}

// Nine resets are one short of Leslie's ten but enough for girl 10, so one count covers both a
// condition that holds and one that does not.
TEST_F(CardGameTest, LockedGirlsOpenTheUnlockPopupAndConditionsOpenThem) {
  storage->PutData("ResetCount", serial::ObjectRef(9));
  CardGameWindow* window = OpenCards();
  ASSERT_NE(window, nullptr);
  const auto& lockers = window->cardLockersManager->CardLockers();
  // Tex, Leslie, Ibby and Alice are locked; T-Bos & Co opens after a reset.
  ASSERT_EQ(lockers.size(), 4u);
  EXPECT_EQ(lockers[1]->Id(), 5);
  EXPECT_NE(lockers[1]->Description.find("9/10"), std::string::npos);
  bool open = false;
  // Opening the window not only lifts the lock but stores it under "CardGame" plus the girl's
  // number.
  EXPECT_TRUE(storage->TryGetData("CardGame10", open) && open);

  window->SelectGirl(5);
  engine::Engine::RunFor(1);
  EXPECT_TRUE(IsOpen("UnlockGirlInfoPopUp"));
  EXPECT_FALSE(Shown(window->content));
  // -1 means that nobody is chosen; the refused choice must not leave the locked girl selected
  // behind the popup.
  EXPECT_EQ(window->girl(), -1);
  windows->GetWindow("UnlockGirlInfoPopUp")->Close();
  engine::Engine::RunFor(1);

  window->SelectGirl(10);
  engine::Engine::RunFor(DealSeconds);
  EXPECT_EQ(window->girl(), 10);
  EXPECT_TRUE(Shown(window->content));
}

// A number passed at opening takes the place of the choice screen. For a locked girl it falls back
// to that screen, with the unlock popup over it.
TEST_F(CardGameTest, TheGirlArgumentSelectsHerAtOnceUnlessSheIsLocked) {
  CardGameWindow* window = OpenCards({std::any(3)});
  ASSERT_NE(window, nullptr);
  engine::Engine::RunFor(DealSeconds);
  EXPECT_EQ(window->girl(), 3);
  EXPECT_TRUE(Shown(window->content));
  EXPECT_FALSE(Shown(window->chooseContent));
  EXPECT_TRUE(Shown(window->startForCashButton));
  window->Close();
  engine::Engine::RunFor(1);

  window = OpenCards({std::any(4)});
  ASSERT_NE(window, nullptr);
  engine::Engine::RunFor(1);
  EXPECT_TRUE(IsOpen("UnlockGirlInfoPopUp"));
  EXPECT_EQ(window->girl(), -1);
  EXPECT_TRUE(Shown(window->chooseContent));
}

}  // namespace
}  // namespace minigames_test

namespace minigames_test {
namespace {

// One card of the window's template, dealt and wobbling.
class CardViewTest : public CardGameTest {
 protected:
  // No girl is chosen, so the window has not dealt, and the test alone moves this card. It is
  // initialized before it appears, and the second is there for it to reach full size.
  Card* Dealt() {
    window = OpenCards();
    if (!window) return nullptr;
    Card* card = window->cards[0].get();
    card->Initialize();
    // The 10 is the largest tilt in degrees, the bound that the wobble test holds the card to.
    card->Appear(0.5f, 10);
    engine::Engine::RunFor(1);
    return card;
  }
  CardGameWindow* window = nullptr;
};

// Walks one card through a win, a reset and a bust, to show that a used card can be dealt again
// with nothing left over.
TEST_F(CardViewTest, ARewardedCardTurnsToItsItemAndABustedOneToTheBustFace) {
  Card* card = Dealt();
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->image->sprite(), card->defaultImage.get());
  // The reward fills in the label and icon at once, but the face stays hidden until the card is
  // turned.
  card->SetReward({CardGameRewardType::Time, 45, 0});
  EXPECT_EQ(card->text->text(), "45min");
  EXPECT_TRUE(card->icons[1]->gameObject()->activeSelf());
  EXPECT_FALSE(card->icons[0]->gameObject()->activeSelf());
  bool turned = false;
  card->Select([&] { turned = true; });
  // Upright after 0.3 s, the wobble stopped.
  engine::Engine::RunFor(0.35);
  EXPECT_NEAR(card->transform()->localEulerAngles().z, 0, 0.01);
  engine::Engine::RunFor(1.1);
  // The callback reports the finished turn, about 1.45 s after the choice. The rise by 20 is
  // checked later, as it comes to rest after that.
  EXPECT_TRUE(turned);
  EXPECT_EQ(card->image->sprite(), card->defaultBackground.get());
  EXPECT_TRUE(card->cardItem->activeSelf());
  EXPECT_TRUE(card->selectedParticles->activeSelf());
  engine::Engine::RunFor(1.1);
  EXPECT_NEAR(card->transform()->localPosition().y, card->defaultPosition().y + 20, 0.01);

  card->Reset();
  EXPECT_FALSE(card->Reward().has_value());
  EXPECT_EQ(card->image->sprite(), card->defaultImage.get());
  EXPECT_FALSE(card->cardItem->activeSelf());
  EXPECT_FALSE(card->selectedParticles->activeSelf());
  // Compared exactly, unlike the animated positions: a reset puts the card back in its place at
  // once.
  EXPECT_EQ(card->transform()->localPosition().y, card->defaultPosition().y);

  card->Appear(0.5f, 10);
  engine::Engine::RunFor(1);
  card->SetBusted();
  // The card is given both on purpose. The bust wins: the bust face and mark show and the item
  // stays hidden, although a reward is set.
  card->SetReward({CardGameRewardType::Booster, 1, 0});
  EXPECT_FALSE(card->text->gameObject()->activeSelf());
  card->Deselect();
  engine::Engine::RunFor(2.5);
  EXPECT_TRUE(card->Busted());
  EXPECT_EQ(card->image->sprite(), card->bustedBackground.get());
  EXPECT_FALSE(card->cardItem->activeSelf());
  EXPECT_TRUE(card->bustedMark->activeSelf());
  // A card that was not chosen sinks by 20 where the chosen one rises by 20, and gets no
  // particles.
  EXPECT_NEAR(card->transform()->localPosition().y, card->defaultPosition().y - 20, 0.01);
  EXPECT_FALSE(card->selectedParticles->activeSelf());
}

TEST_F(CardViewTest, ADealtCardWobblesBetweenItsTilts) {
  Card* card = Dealt();
  ASSERT_NE(card, nullptr);
  EXPECT_NEAR(card->transform()->localScale().x, 1, 0.01);
  // Both start outside the possible readings, so the first sample replaces them.
  float low = 360, high = -360;
  // Samples four seconds of movement in steps of 0.05 s.
  for (int i = 0; i < 80; ++i) {
    engine::Engine::RunFor(0.05);
    float z = card->transform()->localEulerAngles().z;
    // Angles are read as 0 to 360, so a tilt to the other side of 350 becomes -10 and the two
    // extremes can be compared.
    if (z > 180) z -= 360;
    low = std::min(low, z);
    high = std::max(high, z);
  }
  // Passing 5 degrees on both sides shows a real swing; the small excess over 10 allows for
  // rounding.
  EXPECT_GT(high, 5);
  EXPECT_LT(low, -5);
  EXPECT_LE(high, 10.01f);
  EXPECT_GE(low, -10.01f);
}

}  // namespace
}  // namespace minigames_test

namespace minigames_test {
namespace {

// Each value has the wrong type for its key: a number for a flag, a flag for a count. They must
// read as false and 0, so the girls stay locked and the game counts as never played, while the log
// names the key.
TEST_F(CardGameTest, StoredValuesOfTheWrongKindReadAsTheirDefaults) {
  storage->PutData(CardGameWindow::AlreadyPlayedKey, serial::ObjectRef(3));
  storage->PutData("ResetCount", serial::ObjectRef(true));
  storage->PutData("CardGame4", serial::ObjectRef(7));
  CardGameWindow* window = OpenCards();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(log.ContainsFragment("The value of \"CardGameAlreadyPlayed\" is not of the type read"));
  EXPECT_TRUE(log.ContainsFragment("The value of \"CardGame4\" is not of the type read"));
  // No reset counted: Leslie and T-Bos & Co stay locked, and so does Tex.
  ASSERT_EQ(window->cardLockersManager->CardLockers().size(), 5u);
  // Not played: the first start is free.
  Choose(window, 0);
  engine::Engine::RunFrames(1);
  ASSERT_TRUE(Tap(window->watchAdButton.get()));
  EXPECT_TRUE(window->gameStarted());
}

}  // namespace
}  // namespace minigames_test

namespace minigames_test {
namespace {

TEST_F(CardGameTest, EveryTermIsTranslatedInEnglishAndRussian) {
  std::vector<std::string> terms = {"UIMetaHeads/CARD_GAME", "UIMetaHeads/CHOOSE_CARD", "UIMetaHeads/CHOOSE_GIRL",
                                    "UIMetaHeads/LOCKED", "UIMetaHeads/TAKE_AND_EXIT", "UIMetaHeads/LOST_ALL",
                                    "UIMetaHeads/INFO", "UIMetaTexts/WHILE_YOU_WERE", "Buttons/START_F",
                                    "Buttons/WATCH_VIDEO", "Buttons/CONTINUE", "CardGame/ROUND", "CardGame/BUST",
                                    "CardGame/WIN", "UIMetaTexts/PLAY_A_GAME", "UIMetaTexts/TO_START_TEX",
                                    "UIMetaTexts/TO_START_LESLIE", "UIMetaTexts/TO_START_IBBY", "UIMetaTexts/TO_START_ALICE",
                                    "UIMetaTexts/TO_START_T_BOS_CO", "UIMetaHeads/OH_NO!", "UIMetaHeads/OH_NO!_2",
                                    "UIMetaHeads/OH_NO!_3", "UIMetaHeads/AWESOME", "UIMetaHeads/AWESOME_2",
                                    "UIMetaHeads/AWESOME_3", "UIMetaHeads/WELL_DONE"};
  // The first text of a numbered family carries no suffix and is in the list above, so these two
  // loops start at 2. Rewards and girls are numbered from 0.
  for (int i = 2; i <= 6; ++i) terms.push_back("UIMetaHeads/WELL_DONE_" + std::to_string(i));
  for (int i = 2; i <= 12; ++i) terms.push_back("UIMetaTexts/PLAY_A_GAME_" + std::to_string(i));
  for (int i = 0; i < 4; ++i) terms.push_back("CardGame/REWARD_" + std::to_string(i));
  for (int i = 0; i < 12; ++i) terms.push_back("CardGame/GIRL_" + std::to_string(i));
  for (const std::string language : {"English", "Russian"}) {
    engine::LocalizationManager::SetCurrentLanguage(language);
    for (const std::string& term : terms) {
      std::string text;
      // A term fails when it is missing or when its text is empty. The check is not fatal, so one
      // run lists every gap in both languages.
      EXPECT_TRUE(engine::LocalizationManager::TryGetTranslation(term, text) && !text.empty()) << language << " " << term;
    }
  }
}

}  // namespace
}  // namespace minigames_test

namespace minigames_test {
namespace {

// The girl is chosen and the cards are dealt, yet closing is still allowed; the close button goes
// away only once the game starts.
TEST_F(CardGameTest, TheInfoButtonExplainsAndTheCloseButtonWorksUntilTheStart) {
  Recorder<CardGameSignal> signals(*bus);
  CardGameWindow* window = OpenCards();
  ASSERT_NE(window, nullptr);
  Choose(window, 0);
  ASSERT_TRUE(Tap(window->infoButton.get()));
  engine::Engine::RunFor(1);
  ASSERT_TRUE(IsOpen(GameCore::UI::WindowSystem::WindowsList::WarningPopup));
  // The popup is closed first and given time to go, so that the next tap is made on the card
  // window.
  windows->GetWindow(GameCore::UI::WindowSystem::WindowsList::WarningPopup)->Close();
  engine::Engine::RunFor(1);
  EXPECT_TRUE(Shown(window->closeButton));
  ASSERT_TRUE(Tap(window->closeButton.get()));
  engine::Engine::RunFor(1);
  EXPECT_FALSE(IsOpen(Key));
  // One signal for opening and one for closing, with no game in between.
  ASSERT_EQ(signals.count(), 2u);
  EXPECT_FALSE(signals.fired[1].Started);
}

}  // namespace
}  // namespace minigames_test
