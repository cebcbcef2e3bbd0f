/*
 * Drives a card lock from its creation to its purchase. A locker added with a holding condition or
 * a stored flag opens its card at once; otherwise a border covers the card, and selecting it opens
 * a popup whose button unlocks it for crystals. The cases add a locker with Lock(), then use
 * Select() to open the popup and run the frames it needs before they look at it. The stored flag,
 * named by the storage key plus the card id, links one locker to a later one for the same card.
 */
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>

#include "minigames/common/UiParts.h"
#include "minigames/locks/CardLocker.h"
#include "minigames/locks/CardLockersManager.h"
#include "minigames/locks/LockTemplates.h"
#include "minigames/locks/UnlockGirlInfoPopUp.h"
#include "tests/minigames/support/MinigamesTest.h"

namespace minigames_test {
namespace {

using UI::Windows::MiniGames::CardLocker;
using UI::Windows::MiniGames::CardLockersManager;
using UI::Windows::MiniGames::GirlUnlockedSignal;
using UI::Windows::QuizGame::UnlockGirlInfoPopUp;

constexpr const char* PopupKey = "UnlockGirlInfoPopUp";

class CardLocksTest : public MinigamesTest {
 protected:
  void SetUp() override {
    MinigamesTest::SetUp();
    auto* row = engine::ui::RectTransform::Create("Cards", canvas->transform());
    lockers = row->gameObject()->AddComponent<CardLockersManager>();
    // Border and storage key are set before a locker is added: adding one may already draw the
    // border or store a flag, such as "QuizGame" + 5 = "QuizGame5".
    lockers->border = Minigames::UiParts::Template(UI::Windows::MiniGames::LockTemplates::CardLockPath);
    lockers->SetStorageKey("QuizGame");
    for (int i = 0; i < 2; ++i) cards[i] = Minigames::UiParts::CreateRect("Card" + std::to_string(i), row, {200.f * i, 0}, {150, 150});
  }
  std::shared_ptr<CardLocker> Lock(int id, bool valid, int card = 0) {
    auto locker = std::make_shared<CardLocker>(id, valid, 500, "Locked", "Spin the wheel", cards[card]);
    lockers->AddCardLocker(locker);
    return locker;
  }
  // A missing flag reads the same as a stored false, because the result of the lookup is dropped.
  bool Flag(const std::string& key) {
    bool value = false;
    storage->TryGetData(key, value);
    return value;
  }
  UnlockGirlInfoPopUp* Popup() const { return dynamic_cast<UnlockGirlInfoPopUp*>(windows->GetWindow(PopupKey)); }
  // Meant for locked cards. For an open card OnCardSelected returns false and no popup is due, so
  // the cases call it directly there.
  UnlockGirlInfoPopUp* Select(int id) {
    EXPECT_TRUE(lockers->OnCardSelected(id));
    engine::Engine::RunFrames(3);
    return Popup();
  }

  CardLockersManager* lockers = nullptr;
  engine::ui::RectTransform* cards[2] = {};
};

TEST_F(CardLocksTest, AHoldingConditionOpensTheCardForGood) {
  Lock(5, true);
  EXPECT_TRUE(Flag("QuizGame5"));
  EXPECT_EQ(cards[0]->childCount(), 0);
  EXPECT_TRUE(lockers->CardLockers().empty());
  EXPECT_FALSE(lockers->OnCardSelected(5));
  // Later, with the condition gone, the stored flag still opens it.
  auto again = Lock(5, false);
  EXPECT_EQ(cards[0]->childCount(), 0);
  EXPECT_FALSE(lockers->OnCardSelected(5));
  EXPECT_FALSE(lockers->OnCardSelected(9));  // never locked
}

TEST_F(CardLocksTest, BuyingACardOpensItSavesItSignalsAndThenCharges) {
  const auto locker = Lock(6, false);
  ASSERT_TRUE(locker->Border);
  EXPECT_EQ(locker->Border->transform()->parent(), cards[0]);
  // 600 covers the price of 500 once and leaves 100.
  SetCrystals(600);
  BigInteger crystalsAtSignal;
  std::vector<GirlUnlockedSignal> unlocked;
  bus->Subscribe<GirlUnlockedSignal>(engine::Action<const GirlUnlockedSignal&>([&](const GirlUnlockedSignal& s) {
    unlocked.push_back(s);
    // Reading the balance inside the handler proves the order: the signal sees 600, and the charge
    // to 100 comes after it.
    crystalsAtSignal = Crystals();
  }));

  UnlockGirlInfoPopUp* popup = Select(6);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->infoText->text(), "Spin the wheel");
  EXPECT_EQ(popup->unlockButtonText->text(), "Unlock for 500");
  EXPECT_EQ(popup->unlockButton->gemsAmount, BigInteger(500));
  ASSERT_TRUE(Tap(popup->unlockButton.get()));
  popup->unlockButton->onClick().Invoke();  // a second tap: nothing more

  EXPECT_FALSE(locker->Border->activeSelf());
  EXPECT_TRUE(locker->Valid);
  EXPECT_TRUE(Flag("QuizGame6"));
  ASSERT_EQ(unlocked.size(), 1u);
  EXPECT_EQ(unlocked[0].Girl, 6);
  EXPECT_EQ(unlocked[0].MiniGameName, "QuizGame");
  EXPECT_EQ(unlocked[0].Price, 500);
  EXPECT_EQ(crystalsAtSignal, BigInteger(600));
  EXPECT_EQ(Crystals(), BigInteger(100));
  engine::Engine::RunFor(0.5);
  EXPECT_EQ(Popup(), nullptr);
  EXPECT_FALSE(lockers->OnCardSelected(6));
}

TEST_F(CardLocksTest, TooFewCrystalsOrClosingLeavesTheCardLocked) {
  const auto locker = Lock(7, false);
  // One crystal short of the price.
  SetCrystals(499);
  UnlockGirlInfoPopUp* popup = Select(7);
  ASSERT_NE(popup, nullptr);
  Tap(popup->unlockButton.get());  // the crystal gate offers the store instead
  engine::Engine::RunFrames(2);
  EXPECT_FALSE(locker->Valid);
  EXPECT_EQ(Crystals(), BigInteger(499));
  EXPECT_NE(Popup(), nullptr);
  popup->Close();
  engine::Engine::RunFor(0.5);
  EXPECT_EQ(Popup(), nullptr);
  EXPECT_FALSE(Flag("QuizGame7"));
  EXPECT_TRUE(locker->Border->activeSelf());
  // Reopened, the popup holds one unlock action only.
  SetCrystals(1000);
  popup = Select(7);
  ASSERT_NE(popup, nullptr);
  // A listener left from the first opening would act on the same tap, and 1000 crystals could pay
  // twice; the balance of 500 below shows a single charge.
  EXPECT_EQ(popup->unlockButton->onClick().GetListenerCount(), 1);
  Tap(popup->unlockButton.get());
  EXPECT_EQ(Crystals(), BigInteger(500));
}

TEST_F(CardLocksTest, ThePopupIgnoresArgumentsOfOtherTypes) {
  SetCrystals(1000);
  // The price comes as a string and the last argument as an int. Neither is converted, so the
  // label keeps its {0} and the button gets no action.
  windows->Open(PopupKey, {std::any(std::string("Locked")), std::any(std::string("Text")), std::any(std::string("500")),
                           std::any(42)});
  engine::Engine::RunFrames(3);
  UnlockGirlInfoPopUp* popup = Popup();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->unlockButtonText->text(), "Unlock for {0}");
  EXPECT_EQ(popup->unlockButton->onClick().GetListenerCount(), 0);
  Tap(popup->unlockButton.get());
  EXPECT_EQ(Crystals(), BigInteger(1000));
}

TEST_F(CardLocksTest, AnUnlockWhoseCardIsGoneChargesNothing) {
  Lock(4, false);
  SetCrystals(600);
  UnlockGirlInfoPopUp* popup = Select(4);
  ASSERT_NE(popup, nullptr);
  // The manager goes with its object while the popup stays open. The 600 crystals would cover the
  // price, so a lack of crystals is not what stops the charge.
  engine::Object::Destroy(lockers->gameObject());
  engine::Engine::RunFrames(1);
  Tap(popup->unlockButton.get());
  EXPECT_EQ(Crystals(), BigInteger(600));
  EXPECT_FALSE(Flag("QuizGame4"));
}

}  // namespace
}  // namespace minigames_test
