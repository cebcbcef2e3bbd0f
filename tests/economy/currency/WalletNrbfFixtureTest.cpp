// The wallet against the reference files that mono's BinaryFormatter wrote
// (tools/nrbf-reference, "economy_wallet.dat" and the serial tests'
// "wallet.dat"), read through the game's own save path.
#include <gtest/gtest.h>

#include <memory>

#include "economy/EconomyTypes.h"
#include "economy/currency/Wallet.h"
#include "economy/numbers/Extensions.h"
#include "framework/registry/ManagersHolder.h"
#include "framework/save/FrameworkTypes.h"
#include "framework/save/SaveContainer.h"
#include "framework/save/SaveSystem.h"
#include "framework/storage/DataStorage.h"
#include "platform/serial/nrbf/NrbfReader.h"
#include "platform/serial/nrbf/NrbfWriter.h"
#include "tests/economy/support/SaveFiles.h"
#include "tests/support/EngineTest.h"

namespace {

using bignum::BigInteger;
using Currency::CurrencyType;
using Currency::Wallet;
using GameCore::ManagersHolder;
using Managers::DataStorage;
using Managers::SaveSystem::SaveContainer;
using Managers::SaveSystem::SaveSystem;

// Thirty digits, well past 64 bits, so a balance that holds it survives a save only through the
// big-integer form.
const BigInteger kHuge = BigInteger::Parse("123456789012345678901234567890");

// The graph of EconomyWallet() in tools/nrbf-reference/Fixtures.cs, made
// through the wallet's own operations.
SaveContainer EconomyWalletGraph() {
  // The storage keeps the two payout factors away from the defaults a wallet would write for
  // itself, 0.02 and 1.0. A test that reads 0.05 and 1.5 back therefore knows they came from the
  // graph.
  auto storage = std::make_shared<DataStorage>();
  storage->PutData("BCurrencyMultiplier", 0.05f);
  storage->PutData("BCurrencyBonus", 1.5f);
  auto wallet = std::make_shared<Wallet>();
  // The totals come from these two calls, 5000 earned and 40 spent. SetCurrency then replaces the
  // balance of 4960 with kHuge and leaves both totals alone, so the order matters: an Increase
  // after it would change the balance too.
  wallet->Increase(5000, CurrencyType::A);
  wallet->Decrease(40, CurrencyType::A);
  wallet->SetCurrency(kHuge, CurrencyType::A);
  wallet->Increase(7, CurrencyType::B);
  wallet->Increase(200, CurrencyType::C);
  // Leaves C at 200 - 20 = 180, with both totals non-zero.
  wallet->Decrease(20, CurrencyType::C);
  SaveContainer root;
  // Part of the compared bytes, so it has to equal the reference's save time to the second.
  root.saveTime = economy_test::Local(2024, 3, 10, 18, 30, 0);
  // Storage first, wallet second: the last test looks the wallet up as containers[1], and the
  // written bytes follow this order.
  root.containers.push_back(storage);
  root.containers.push_back(wallet);
  return root;
}

// Each test that starts the game must install its save file before calling StartUp(), because the
// load happens there.
class WalletNrbfFixtureTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    GameCore::RegisterFrameworkTypes();
    Economy::RegisterEconomyTypes();
  }
  // Start-up over the installed file: the save system, the store, the wallet.
  std::shared_ptr<Wallet> StartUp() {
    // The order counts. The file is loaded first, the store is then created from the loaded
    // system, and the wallet comes last because its constructor takes no arguments and finds the
    // save system through ManagersHolder.
    saveSystem = std::make_shared<SaveSystem>();
    EXPECT_TRUE(saveSystem->Load());
    ManagersHolder::AddManager(saveSystem);
    storage = DataStorage::Create(saveSystem.get());
    ManagersHolder::AddManager(storage);
    return std::make_shared<Wallet>();
  }
  std::shared_ptr<SaveSystem> saveSystem;
  std::shared_ptr<DataStorage> storage;
};

// Checks each stored number against the operations in EconomyWalletGraph(), then a payout computed
// from them, which needs the wallet and the data storage restored together.
TEST_F(WalletNrbfFixtureTest, TheGameStartsFromMonosWallet) {
  economy_test::InstallAsSaveFile("economy_wallet.dat");
  auto wallet = StartUp();
  EXPECT_EQ(wallet->GetCurrency(CurrencyType::A), kHuge);
  EXPECT_EQ(wallet->TotalIncome(CurrencyType::A), BigInteger(5000));
  EXPECT_EQ(wallet->TotalSpend(CurrencyType::A), BigInteger(40));
  EXPECT_EQ(wallet->GetCurrency(CurrencyType::B), BigInteger(7));
  EXPECT_EQ(wallet->TotalIncome(CurrencyType::B), BigInteger(7));
  EXPECT_EQ(wallet->GetCurrency(CurrencyType::C), BigInteger(180));
  EXPECT_EQ(wallet->TotalIncome(CurrencyType::C), BigInteger(200));
  EXPECT_EQ(wallet->TotalSpend(CurrencyType::C), BigInteger(20));
  // A lost entry would show up here as the default 0.02.
  EXPECT_FLOAT_EQ(wallet->BCurrencyMultiplier(), 0.05f);
  // (huge + 40)^(1/4) x 1.5, no upgrades registered.
  const BigInteger root = Extensions::Sqrt(Extensions::Sqrt(kHuge + BigInteger(40)));
  // The 40 added to the balance is A's total spend: the payout counts what was spent as well as
  // what is left. The root is a whole number before the stored bonus of 1.5 multiplies it.
  EXPECT_EQ(wallet->GetBCurrency(), Extensions::MultiplyByDouble(root, 1.5));
  EXPECT_EQ(saveSystem->GetSaveTime(), economy_test::Local(2024, 3, 10, 18, 30, 0));
}

// The values sit at the edges of the integer widths: a balance far past 64 bits, the smallest
// 32-bit integer, -2^64, and UINT32_MAX, which no longer fits a signed 32-bit integer.
TEST_F(WalletNrbfFixtureTest, ReadsTheSerialTestsWalletOfExtremeSizes) {
  economy_test::InstallAsSaveFile("wallet.dat");
  auto wallet = StartUp();
  EXPECT_EQ(wallet->GetCurrency(CurrencyType::A), BigInteger::Parse("1000000000000000000000000000000"));
  EXPECT_EQ(wallet->GetCurrency(CurrencyType::B), BigInteger(INT32_MIN));
  EXPECT_EQ(wallet->TotalIncome(CurrencyType::C), BigInteger::Parse("-18446744073709551616"));
  EXPECT_EQ(wallet->TotalSpend(CurrencyType::C), BigInteger(UINT32_MAX));
}

// Our file of the same graph; make.sh checks that mono reads it as its own.
TEST_F(WalletNrbfFixtureTest, OurFileOfTheGraphReadsBackAsMonos) {
  // Both graphs go through the same reader below, so a difference in the values points at the
  // writer or at the graph built here.
  const std::vector<uint8_t> ours = serial::NrbfWriter::Write(EconomyWalletGraph());
  economy_test::Export("economy_wallet.dat", ours);
  auto back = serial::NrbfReader::Read<SaveContainer>(ours);
  auto reference = serial::NrbfReader::Read<SaveContainer>(economy_test::Fixture("economy_wallet.dat"));
  // Stops the test before a null result is dereferenced. The same holds for the size check and for
  // the two casts that follow.
  ASSERT_TRUE(back && reference);
  ASSERT_EQ(reference->containers.size(), 2u);
  auto theirs = reference->containers[1].As<Wallet>();
  auto mine = back->containers[1].As<Wallet>();
  ASSERT_TRUE(theirs && mine);
  for (CurrencyType type : {CurrencyType::A, CurrencyType::B, CurrencyType::C}) {
    EXPECT_EQ(mine->GetCurrency(type), theirs->GetCurrency(type));
    EXPECT_EQ(mine->TotalIncome(type), theirs->TotalIncome(type));
    EXPECT_EQ(mine->TotalSpend(type), theirs->TotalSpend(type));
  }
  // Same values: both written again give the same bytes.
  EXPECT_EQ(serial::NrbfWriter::Write(*reference), ours);
}

}  // namespace
