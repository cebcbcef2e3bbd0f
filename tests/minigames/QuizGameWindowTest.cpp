/*
 * Drives the quiz window through the running engine: a test opens it, picks a girl by index, taps
 * its buttons and advances engine time, then checks visibility, balance, storage and fired
 * signals. Recorders are attached to the bus before the window opens, so no early signal is
 * missed. Saved attempts and their date are likewise put in storage first. A paid start leads to
 * the game page, right answers move along the chains, and a wrong one leads to a paid continue or
 * a loss. Two tests need no window: one checks the price multiplier, the other walks the
 * configured questions.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "minigames/quiz/QuizGameConfig.h"
#include "minigames/quiz/QuizGameWindow.h"
#include "tests/minigames/support/MinigamesTest.h"

namespace minigames_test {
namespace {

using UI::Windows::QuizGame::QuizGameContinueSignal;
using UI::Windows::QuizGame::QuizGameLevelUpSignal;
using UI::Windows::QuizGame::QuizGameLoseSignal;
using UI::Windows::QuizGame::QuizGameStartedSignal;
using UI::Windows::QuizGame::QuizGameWindow;
using UI::Windows::QuizGame::QuizGameWinSignal;

// Long enough for the bubble to hide and show and the answers to appear.
constexpr double StepSeconds = 6;

class QuizGameWindowTest : public MinigamesTest {
 protected:
  void SetUp() override {
    MinigamesTest::SetUp();
    StartRooms();
  }
  // The EXPECT records a missing window but does not stop the caller, so a test must ASSERT on the
  // returned pointer before using it.
  QuizGameWindow* OpenQuiz() {
    QuizGameWindow* quiz = Open<QuizGameWindow>("QuizGameWindow");
    EXPECT_NE(quiz, nullptr);
    return quiz;
  }
  // The girl's start page, shown.
  void Choose(QuizGameWindow* quiz, int girl) {
    quiz->OnGirlSelected(girl);
    engine::Engine::RunFor(1);
  }
  // Reactions and answer buttons are parallel lists, so an index found in one is used in the
  // other. Hidden buttons are passed over, and -1 means no shown answer has the wanted validity.
  int AnswerIndex(QuizGameWindow* quiz, bool valid) {
    for (size_t i = 0; i < quiz->reactions().size(); ++i)
      if (quiz->reactions()[i].isValid == valid && quiz->answers[i]->gameObject()->activeSelf()) return static_cast<int>(i);
    return -1;
  }
  // False means either that no such answer was on show or that the tap failed. After a tap the
  // clock runs a full step, so the next call finds the following question or the continue offer in
  // place.
  bool Answer(QuizGameWindow* quiz, bool valid) {
    const int index = AnswerIndex(quiz, valid);
    if (index < 0) return false;
    const bool tapped = Tap(quiz->answers[static_cast<size_t>(index)].get());
    engine::Engine::RunFor(StepSeconds);
    return tapped;
  }
  // A null reference counts as not shown. The check covers the parents too, so a button that is
  // active on a hidden page is still not shown.
  static bool Shown(const engine::Ref<engine::GameObject>& object) { return object && object->activeInHierarchy(); }
  template <class T>
  static bool Shown(const engine::Ref<T>& component) { return component && component->gameObject()->activeInHierarchy(); }
  static std::string Text(const engine::Ref<engine::ui::Text>& label) { return label ? label->text() : "<none>"; }
};

TEST(QuizContinuePrice, MultiplierByChain) {
  // The multiplier rises in steps: 1 for chains 0 to 3, 2 for 4 and 5, 3 for 6 and 7, and 4 from 8
  // to 10. The index is the zero-based chain.
  const int expected[] = {1, 1, 1, 1, 2, 2, 3, 3, 4, 4, 4};
  for (int chain = 0; chain < 11; ++chain) EXPECT_EQ(QuizGameWindow::ContinueMultiplier(chain), expected[chain]) << chain;
}

TEST_F(QuizGameWindowTest, ALockedGirlOpensTheUnlockPopupAndNoStartPage) {
  QuizGameWindow* quiz = OpenQuiz();
  ASSERT_NE(quiz, nullptr);
  // Girl 6 is still locked after the fixture's setup, while girls 0 and 1, used in the other
  // tests, can be played at once.
  Choose(quiz, 6);
  EXPECT_TRUE(IsOpen("UnlockGirlInfoPopUp"));
  EXPECT_FALSE(Shown(quiz->startContent));
  EXPECT_TRUE(Shown(quiz->chooseContent));
}

TEST_F(QuizGameWindowTest, ACrystalStartPlaysToAWinAndTheRowIsCreditedOnce) {
  SetCrystals(200);
  Recorder<QuizGameContinueSignal> paid(*bus);
  Recorder<QuizGameStartedSignal> started(*bus);
  Recorder<QuizGameLevelUpSignal> levels(*bus);
  Recorder<QuizGameWinSignal> wins(*bus);
  QuizGameWindow* quiz = OpenQuiz();
  ASSERT_NE(quiz, nullptr);
  Choose(quiz, 0);
  ASSERT_TRUE(Shown(quiz->startContent));
  EXPECT_EQ(Text(quiz->startPrice), "For 50 crystals");

  ASSERT_TRUE(Tap(quiz->startForCashButton.get()));
  EXPECT_EQ(Crystals(), BigInteger(150));
  // The continue signal reports the payment for a start as well, with level 0. Tests that count it
  // must allow for this first one.
  ASSERT_EQ(paid.count(), 1u);
  EXPECT_EQ(paid.fired[0].Sum, 50);
  EXPECT_EQ(paid.fired[0].Level, 0);
  ASSERT_EQ(started.count(), 1u);
  EXPECT_EQ(started.fired[0].Sum, 50);
  EXPECT_EQ(StoredInt(DataStorageKeys::QuizGameAttemptsCount), 1);
  // A second tap on the way to the game page takes nothing more.
  quiz->startForCashButton->onClick().Invoke();
  // Invoking onClick runs the handler without pointer input, so the window itself has to ignore
  // the repeat. A second charge would leave 100.
  EXPECT_EQ(Crystals(), BigInteger(150));
  engine::Engine::RunFor(StepSeconds);
  ASSERT_TRUE(Shown(quiz->gameContent));

  const int chains = 6;
  for (int chain = 0; chain < chains; ++chain) {
    int right = 0;
    // The reactions are read afresh on each pass because they belong to the current question.
    // Exactly one of them may be valid in these six chains.
    for (const auto& reaction : quiz->reactions()) right += reaction.isValid ? 1 : 0;
    EXPECT_EQ(right, 1) << "chain " << chain;
    ASSERT_TRUE(Answer(quiz, true)) << "chain " << chain;
  }
  // Six right answers cross five boundaries between chains; the last one raises the win signal
  // instead of another level-up.
  EXPECT_EQ(levels.count(), 5u);
  ASSERT_EQ(wins.count(), 1u);
  EXPECT_EQ(quiz->thermometer->progress->fillAmount(), 1.f);
  ASSERT_TRUE(Shown(quiz->winButton));

  const BigInteger before = Crystals();
  ASSERT_TRUE(Tap(quiz->winButton.get()));
  // The second click comes before the engine runs again, so the claim has to be closed by the
  // first click itself, not by the window closing later.
  quiz->winButton->onClick().Invoke();
  engine::Engine::RunFor(1);
  // Chain 5 paid 5 to 10 crystals, chain 6 the first chest ever.
  EXPECT_GE(Crystals(), before + BigInteger(5));
  EXPECT_LE(Crystals(), before + BigInteger(10));
  ASSERT_EQ(RecordingPopup::Openings().size(), 1u);
  EXPECT_EQ(std::any_cast<int>(RecordingPopup::Openings()[0][1]), 1);
  // Starts false and is read only if the lookup succeeds, so a key that was never stored fails the
  // check just as a stored false does.
  bool everApplied = false;
  EXPECT_TRUE(storage->TryGetData(DataStorageKeys::QuizGameWasRewardEverApplied, everApplied) && everApplied);
}

TEST_F(QuizGameWindowTest, AWrongAnswerOffersAContinueAndExitLosesTheGame) {
  SetCrystals(200);
  Recorder<QuizGameContinueSignal> paid(*bus);
  Recorder<QuizGameLoseSignal> lost(*bus);
  QuizGameWindow* quiz = OpenQuiz();
  ASSERT_NE(quiz, nullptr);
  Choose(quiz, 1);
  ASSERT_TRUE(Tap(quiz->startForCashButton.get()));
  engine::Engine::RunFor(StepSeconds);

  ASSERT_TRUE(Answer(quiz, false));
  ASSERT_TRUE(Shown(quiz->continueForCashButton));
  EXPECT_TRUE(Shown(quiz->exitButton));
  // While the continue offer is up the ordinary close button is hidden, which leaves paying or the
  // exit button.
  EXPECT_FALSE(Shown(quiz->closeButton));
  EXPECT_EQ(Text(quiz->continueForCashPrice), "25");

  ASSERT_TRUE(Tap(quiz->continueForCashButton.get()));
  EXPECT_EQ(Crystals(), BigInteger(125));
  // The first payment is the start, the second the continue: 200 - 50 - 25 = 125.
  ASSERT_EQ(paid.count(), 2u);
  EXPECT_EQ(paid.fired[1].Sum, 25);
  EXPECT_FALSE(Shown(quiz->continueForCashButton));
  engine::Engine::RunFor(StepSeconds);
  // Paying to continue neither skips the failed chain nor counts as a right answer: the player is
  // still at chain 0 and moves to 1 only by answering it.
  EXPECT_EQ(quiz->currentChainIndex(), 0);
  ASSERT_TRUE(Answer(quiz, true));
  EXPECT_EQ(quiz->currentChainIndex(), 1);

  ASSERT_TRUE(Answer(quiz, false));
  ASSERT_TRUE(Tap(quiz->exitButton.get()));
  ASSERT_EQ(lost.count(), 1u);
  // The loss carries the zero-based chain where the player gave up, here 1 after one right answer.
  EXPECT_EQ(lost.fired[0].Level, 1);
  engine::Engine::RunFor(1);
  EXPECT_FALSE(IsOpen("QuizGameWindow"));
}

TEST_F(QuizGameWindowTest, AfterThreeStartsTheCoolDownDoublesThePriceUntilTwelveHoursPass) {
  storage->PutData(DataStorageKeys::QuizGameAttemptsCount, serial::ObjectRef(3));
  // Two of the twelve hours are gone, and the time spent opening the window takes a little more.
  // Just under ten hours remain, hence a countdown starting with "09:".
  storage->PutData(DataStorageKeys::QuizGameDate, serial::ObjectRef(engine::DateTime::Now() - engine::TimeSpan::FromHours(2)));
  // Ads are running before the window opens, so the disabled video button below is due to the
  // cool-down and not to missing ads.
  StartAds();
  QuizGameWindow* quiz = OpenQuiz();
  ASSERT_NE(quiz, nullptr);
  Choose(quiz, 0);
  EXPECT_EQ(Text(quiz->startPrice), "For 100 crystals");
  EXPECT_FALSE(quiz->watchAdButton->interactable());
  EXPECT_EQ(Text(quiz->watchAdButtonText).substr(0, 3), "09:");

  // Ten more hours complete the twelve. The window is already open and has to notice this during
  // the next frames, without being reopened.
  engine::Clock::Advance(engine::TimeSpan::FromHours(10));
  engine::Engine::RunFrames(2);
  EXPECT_EQ(Text(quiz->startPrice), "For 50 crystals");
  EXPECT_EQ(StoredInt(DataStorageKeys::QuizGameAttemptsCount), 0);
  EXPECT_EQ(Text(quiz->watchAdButtonText), "Start for a video");
  EXPECT_TRUE(quiz->watchAdButton->interactable());
}

TEST_F(QuizGameWindowTest, AVideoStartsTheGameOnlyForTheQuiz) {
  StartAds();
  QuizGameWindow* quiz = OpenQuiz();
  ASSERT_NE(quiz, nullptr);
  Choose(quiz, 0);
  // A video shown for someone else starts nothing here.
  videoAd->Show([] {});
  FinishAd();
  bus->Fire(Signals::OnAdWatchedSignal{});
  engine::Engine::RunFrames(2);
  // Neither another caller's finished video nor the general watched signal may count as an
  // attempt; the quiz reacts only to a video it asked for itself.
  EXPECT_EQ(quiz->attemptsCount(), 0);

  // The first video has been used up, so the next must load before the button can be tapped. The
  // extra frame lets the window pick up the change.
  ASSERT_TRUE(engine::Engine::RunUntil([&] { return videoAd->IsAdLoaded(); }, 3.0));
  engine::Engine::RunFrames(1);
  ASSERT_TRUE(Tap(quiz->watchAdButton.get()));
  FinishAd();
  // The attempt is counted as soon as the video finishes, before any more time runs, and goes to
  // the same counter as a crystal start.
  EXPECT_EQ(quiz->attemptsCount(), 1);
  engine::Engine::RunFor(StepSeconds);
  EXPECT_TRUE(Shown(quiz->gameContent));
}

}  // namespace
}  // namespace minigames_test

namespace minigames_test {
namespace {

// Every girl of the quiz, those behind the locks too, is asked her own
// questions in every chain, translated in English and Russian.
TEST_F(QuizGameWindowTest, EveryGirlHasATranslatedQuestionSet) {
  const auto config = configs->TryGetConfig<UI::Windows::QuizGame::QuizGameConfig>("QuizGameConfig");
  ASSERT_NE(config, nullptr);
  std::set<std::string> lockedQuestions;
  for (const std::string language : {"English", "Russian"}) {
    engine::LocalizationManager::SetCurrentLanguage(language);
    for (size_t c = 0; c < config->chains.size(); ++c) {
      const auto& chain = config->chains[c];
      ASSERT_GE(chain.variants.size(), 8u);
      for (size_t girl = 0; girl < chain.variants.size(); ++girl) {
        const auto& variant = chain.variants[girl];
        // Variants are indexed by girl, and those from 4 up are the locked ones. The second
        // language adds the same keys again, which the set absorbs.
        if (girl >= 4) lockedQuestions.insert(variant.questionKey);
        std::string text;
        EXPECT_TRUE(engine::LocalizationManager::TryGetTranslation(variant.questionKey, text) && !text.empty())
            << language << " " << variant.questionKey;
        int right = 0;
        for (const auto& answer : variant.answers) {
          right += answer.isValid ? 1 : 0;
          EXPECT_TRUE(engine::LocalizationManager::TryGetTranslation(answer.answerKey, text)) << language << " " << answer.answerKey;
          EXPECT_TRUE(engine::LocalizationManager::TryGetTranslation(answer.girlAnswerKey, text))
              << language << " " << answer.girlAnswerKey;
        }
        // A variant may hold more answers than one question shows: it needs at least the chain's
        // number of right ones, and at least two wrong ones beside them.
        EXPECT_GE(right, chain.validAnswersCount) << "chain " << c << " girl " << girl;
        EXPECT_GE(static_cast<int>(variant.answers.size()) - right, 2) << "chain " << c << " girl " << girl;
      }
    }
  }
  // The four girls the locks open ask questions of their own.
  EXPECT_EQ(lockedQuestions.size(), config->chains.size() * 4);
}

}  // namespace
}  // namespace minigames_test
