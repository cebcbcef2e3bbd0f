/*
 * Drives the wallet through its public calls and checks balances, running totals, change signals,
 * the payout of currency B and the reset. Income and spending feed both a balance and a total, and
 * the payout is worked out from A's balance plus A's total spend, then scaled by a factor from the
 * data storage and one from a registered bonus provider. The wallet finds its collaborators
 * through ManagersHolder, so what a test registers, and whether it does so before making the
 * wallet, decides what the wallet sees. Tests that need stored factors or a saved game call
 * AddSaveSystem() first.
 */
#include "economy/currency/Wallet.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "economy/EconomyTypes.h"
#include "framework/registry/ManagersHolder.h"
#include "framework/save/FrameworkTypes.h"
#include "framework/save/SaveSystem.h"
#include "framework/signals/SignalSystem.h"
#include "framework/signals/catalogue/Signals.h"
#include "framework/storage/DataStorage.h"
#include "platform/engine/Engine.h"
#include "tests/economy/support/SignalRecorder.h"
#include "tests/economy/support/EconomyTest.h"

namespace {

using bignum::BigInteger;
using Currency::CurrencyType;
using Currency::Wallet;
using GameCore::ManagersHolder;
using Managers::DataStorage;
using Managers::SaveSystem::SaveSystem;
using Signals::WalletUpdatedSignal;

// The upgrades' currency bonus, as the wallet sees it.
class BonusDouble : public Currency::ICurrencyBonusProvider {
 public:
  // Public so that a test can change the factor between payouts without registering a new
  // provider.
  double bonusOfB = 1.0;
  // Any other currency gets the neutral factor 1.0, so a payout that asked for the wrong currency
  // would miss the bonus.
  double GetCurrencyBonus(CurrencyType currency) const override { return currency == CurrencyType::B ? bonusOfB : 1.0; }
};

// The base fixture supplies the registered signal bus and the captured log that the tests use as
// `bus` and `log`.
class WalletTest : public economy_test::EconomyTest {
 protected:
  void SetUp() override {
    EconomyTest::SetUp();
  }

  // A save system and a store on it, registered as start-up does.
  void AddSaveSystem() {
    // Must run before a wallet is made, and the load must come before the store is created from
    // the system. Calling it again after ManagersHolder::Clear() stands for the next run of the
    // game.
    saveSystem = std::make_shared<SaveSystem>();
    saveSystem->Load();
    ManagersHolder::AddManager(saveSystem);
    storage = DataStorage::Create(saveSystem.get());
    ManagersHolder::AddManager(storage);
  }

  // Waits for the background worker after Save() and then steps the engine once, so that a
  // following load finds the finished save.
  static void SaveAndFlush(SaveSystem& system) {
    system.Save();
    engine::Worker::WaitIdle();
    engine::Engine::Step();
  }

  // A wallet whose currency A has `balance` left after `spent` was spent.
  static void Earn(Wallet& wallet, const BigInteger& balance, const BigInteger& spent) {
    // Earns the sum first and then spends, so the totals match a real history: balance 10000 with
    // 6000 spent gives an income of 16000 and a spend of 6000.
    wallet.Increase(balance + spent, CurrencyType::A);
    wallet.Decrease(spent, CurrencyType::A);
  }

  static void ExpectSignal(const WalletUpdatedSignal& signal, CurrencyType type, int current, int delta) {
    EXPECT_EQ(signal.CurrencyType, type);
    EXPECT_EQ(signal.CurrentValue, BigInteger(current));
    EXPECT_EQ(signal.Delta, BigInteger(delta));
  }

  std::shared_ptr<SaveSystem> saveSystem;
  std::shared_ptr<DataStorage> storage;
};

// The missing save system is reported in the log and does not stop the wallet from being made or
// read.
TEST_F(WalletTest, ANewWalletHoldsZeroAndWithoutASaveSystemIsNeverSaved) {
  auto wallet = std::make_shared<Wallet>();
  for (CurrencyType type : {CurrencyType::A, CurrencyType::B, CurrencyType::C}) {
    EXPECT_EQ(wallet->GetCurrency(type), BigInteger(0));
    EXPECT_EQ(wallet->TotalIncome(type), BigInteger(0));
    EXPECT_EQ(wallet->TotalSpend(type), BigInteger(0));
  }
  EXPECT_TRUE(log.ContainsFragment("Couldn't get manager"));
}

TEST_F(WalletTest, EveryChangeSignalsTheNewBalanceAndItsDelta) {
  auto wallet = std::make_shared<Wallet>();
  wallet->Increase(10, CurrencyType::A);
  // Created after the first Increase, so the opening 10 is not among the recorded signals.
  economy_test::SignalRecorder<WalletUpdatedSignal> updates(*bus);
  BigInteger seenInHandler;
  // Reads the wallet and not the signal, which proves that the balance is stored before the signal
  // fires. The handler has a name because Unsubscribe needs the same object again.
  engine::Action<const WalletUpdatedSignal&> reader = [&](const WalletUpdatedSignal&) {
    seenInHandler = wallet->GetCurrency(CurrencyType::A);
  };
  bus->Subscribe<WalletUpdatedSignal>(reader);

  wallet->Increase(5, CurrencyType::A);
  EXPECT_EQ(seenInHandler, BigInteger(15));  // handlers read the new balance
  wallet->Decrease(5, CurrencyType::A);
  // From 10 to 3, so the delta is -7 although no spending took place.
  wallet->SetCurrency(3, CurrencyType::A);
  ASSERT_EQ(updates.count(), 3u);
  ExpectSignal(updates.fired[0], CurrencyType::A, 15, 5);
  ExpectSignal(updates.fired[1], CurrencyType::A, 10, -5);
  ExpectSignal(updates.fired[2], CurrencyType::A, 3, -7);
  // Setting a balance moves neither total.
  EXPECT_EQ(wallet->TotalIncome(CurrencyType::A), BigInteger(15));
  EXPECT_EQ(wallet->TotalSpend(CurrencyType::A), BigInteger(5));
  // The handler refers to locals of this test by reference, so it has to leave the bus before they
  // go out of scope.
  bus->Unsubscribe<WalletUpdatedSignal>(reader);
}

// The wallet does not check whether the player can pay: 10 - 20 leaves -10, and the delta is the
// full -20. Callers that must not overdraw have to compare the balance first.
TEST_F(WalletTest, DecreaseIsNotRefusedBelowZero) {
  auto wallet = std::make_shared<Wallet>();
  wallet->Increase(10, CurrencyType::C);
  economy_test::SignalRecorder<WalletUpdatedSignal> updates(*bus);
  wallet->Decrease(20, CurrencyType::C);
  EXPECT_EQ(wallet->GetCurrency(CurrencyType::C), BigInteger(-10));
  ASSERT_EQ(updates.count(), 1u);
  ExpectSignal(updates.fired[0], CurrencyType::C, -10, -20);
}

TEST_F(WalletTest, WithoutABusBalancesChangeSilently) {
  // Removes the bus the fixture registered, so the wallet finds nobody to signal and must still
  // change the balance.
  ManagersHolder::Clear();
  auto wallet = std::make_shared<Wallet>();
  wallet->Increase(BigInteger::Parse("100000000000000000000"), CurrencyType::B);
  EXPECT_EQ(wallet->GetCurrency(CurrencyType::B), BigInteger::Parse("100000000000000000000"));
}

// The payout is the whole fourth root of balance plus spent, times the stored bonus, times the
// upgrades' bonus, cut to a whole number after each factor. For 10000 with 1.5 and 2.5 that is 10,
// then 15, then 37.
TEST_F(WalletTest, ThePayoutIsTheFourthRootTimesBothBonuses) {
  AddSaveSystem();
  auto upgrades = std::make_shared<BonusDouble>();
  ManagersHolder::AddManager(upgrades);
  struct Case {
    int balance;
    int spent;
    float storedBonus;
    double upgradesBonus;
    int hearts;
  };
  // 9999 and 10000 sit on either side of 10^4, which shows that the root is cut and not rounded: 9
  // against 10. With 6000 spent the sum is 16000, whose root is about 11.2, hence 11.
  const std::vector<Case> cases = {
      {10000, 0, 1.0f, 1.0, 10}, {9999, 0, 1.0f, 1.0, 9},   {15, 0, 1.0f, 1.0, 1},
      {0, 0, 1.0f, 1.0, 0},      {10000, 6000, 1.0f, 1.0, 11},  // the fourth root of 16,000
      {10000, 0, 1.5f, 1.0, 15}, {10000, 0, 1.0f, 2.5, 25},
      {10000, 0, 1.5f, 2.5, 37},  // each factor cuts to a whole number: 15, then 37.5 -> 37
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.balance << " + " << c.spent << " x " << c.storedBonus << " x "
                                    << c.upgradesBonus);
    // A new wallet for each case, because the totals only grow through Earn() and an old spend
    // would enter the next payout.
    auto wallet = std::make_shared<Wallet>();
    Earn(*wallet, c.balance, c.spent);
    storage->PutData("BCurrencyBonus", c.storedBonus);
    upgrades->bonusOfB = c.upgradesBonus;
    EXPECT_EQ(wallet->GetBCurrency(), BigInteger(c.hearts));
    // Takes this case's wallet out of the save system before the next one is made.
    saveSystem->RemoveAllSaveables();
  }
}

// With neither a store nor a provider, both factors fall back to 1 and the multiplier to its
// default of 0.02.
TEST_F(WalletTest, WithoutUpgradesOrStoreThePayoutHasNoBonus) {
  auto wallet = std::make_shared<Wallet>();
  Earn(*wallet, 10000, 0);
  EXPECT_EQ(wallet->GetBCurrency(), BigInteger(10));
  EXPECT_FLOAT_EQ(wallet->BCurrencyMultiplier(), 0.02f);
}

// Reading a factor has a side effect: a missing key is created with its default. Making the wallet
// alone does not create it, which the first check relies on.
TEST_F(WalletTest, TheStoredFactorsAreWrittenOnTheirFirstRead) {
  AddSaveSystem();
  auto wallet = std::make_shared<Wallet>();
  EXPECT_FALSE(storage->ContainsKey("BCurrencyMultiplier"));
  EXPECT_FLOAT_EQ(wallet->BCurrencyMultiplier(), 0.02f);
  EXPECT_EQ(storage->Data().At("BCurrencyMultiplier"), serial::ObjectRef(0.02f));
  // Called for its side effect, since the payout is what reads the stored bonus.
  wallet->GetBCurrency();
  EXPECT_EQ(storage->Data().At("BCurrencyBonus"), serial::ObjectRef(1.0f));
  wallet->SetBCurrencyMultiplier(0.045f);
  EXPECT_FLOAT_EQ(wallet->BCurrencyMultiplier(), 0.045f);
}

// Before the reset A holds 10000 with 6000 spent, and B holds 5.
TEST_F(WalletTest, DoResetPaysTheHeartsThenClearsCoinsAndRestoresTheFactors) {
  AddSaveSystem();
  auto wallet = std::make_shared<Wallet>();
  Earn(*wallet, 10000, 6000);
  wallet->Increase(5, CurrencyType::B);
  wallet->Increase(50, CurrencyType::C);
  storage->PutData("BCurrencyBonus", 1.0f);
  wallet->SetBCurrencyMultiplier(0.07f);
  // Starts recording after the setup, so the two signals counted below come from DoReset() alone.
  economy_test::SignalRecorder<WalletUpdatedSignal> updates(*bus);

  wallet->DoReset();

  ASSERT_EQ(updates.count(), 2u);
  // The payout is signalled before the coins are cleared. It has to be computed from the old
  // balance, as it would be 0 afterwards: the root of 16000 gives 11, and 5 + 11 is 16.
  ExpectSignal(updates.fired[0], CurrencyType::B, 16, 11);
  ExpectSignal(updates.fired[1], CurrencyType::A, 0, -10000);
  EXPECT_EQ(wallet->GetCurrency(CurrencyType::A), BigInteger(0));
  // The total spend must go back to zero together with the balance, or the same 6000 would be paid
  // for again at the next reset.
  EXPECT_EQ(wallet->TotalSpend(CurrencyType::A), BigInteger(0));
  EXPECT_EQ(wallet->TotalIncome(CurrencyType::A), BigInteger(16000));  // untouched
  // The payout counts as income of B: the 5 earned earlier plus 11.
  EXPECT_EQ(wallet->TotalIncome(CurrencyType::B), BigInteger(16));
  EXPECT_EQ(wallet->GetCurrency(CurrencyType::C), BigInteger(50));
  EXPECT_EQ(storage->Data().At("BCurrencyBonus"), serial::ObjectRef(1.0f));
  // The multiplier falls from 0.07 to its default.
  EXPECT_FLOAT_EQ(wallet->BCurrencyMultiplier(), 0.02f);
  // The next payout counts only what comes after the reset.
  EXPECT_EQ(wallet->GetBCurrency(), BigInteger(0));
}

// Two runs in one test. The inner block ends the first wallet's life before the second run starts,
// so the values can come back only through the save.
TEST_F(WalletTest, ASavedWalletStartsTheNextRunWithItsBalancesAndTotals) {
  AddSaveSystem();
  {
    auto wallet = std::make_shared<Wallet>();
    wallet->Increase(140, CurrencyType::A);
    wallet->Decrease(40, CurrencyType::A);
    wallet->Increase(2, CurrencyType::B);
    wallet->Increase(BigInteger::Parse("50000000000000000000000"), CurrencyType::C);
    SaveAndFlush(*saveSystem);
    saveSystem->RemoveAllSaveables();
  }
  // Clears the registry, the bus included, so the bus is put back before a second save system
  // loads what the first one wrote.
  ManagersHolder::Clear();
  ManagersHolder::AddManager(bus);
  AddSaveSystem();
  auto wallet = std::make_shared<Wallet>();
  EXPECT_EQ(wallet->GetCurrency(CurrencyType::A), BigInteger(100));
  EXPECT_EQ(wallet->GetCurrency(CurrencyType::B), BigInteger(2));
  EXPECT_EQ(wallet->GetCurrency(CurrencyType::C), BigInteger::Parse("50000000000000000000000"));
  EXPECT_EQ(wallet->TotalSpend(CurrencyType::A), BigInteger(40));
  EXPECT_EQ(wallet->TotalIncome(CurrencyType::A), BigInteger(140));
  // The save system hands back the very wallet object it registered, not a copy of it.
  EXPECT_EQ(wallet->GetSaveContainer().As<Wallet>(), wallet);
}

}  // namespace
