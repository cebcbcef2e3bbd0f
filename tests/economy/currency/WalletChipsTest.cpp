// The chips half of the wallet against an in-process server.
#include <gtest/gtest.h>

#include <memory>

#include "economy/EconomyTypes.h"
#include "economy/currency/Wallet.h"
#include "framework/registry/ManagersHolder.h"
#include "framework/signals/SignalSystem.h"
#include "framework/signals/catalogue/FrameworkSignals.h"
#include "platform/engine/Engine.h"
#include "tests/support/ServerDouble.h"
#include "tests/economy/support/SignalRecorder.h"
#include "tests/economy/support/EconomyTest.h"

namespace {

using Currency::RemoteCurrencyFailedSignal;
using Currency::RemoteCurrencyType;
using Currency::RemoteCurrencyUpdatedSignal;
using Currency::Wallet;
using GameCore::ManagersHolder;

// Begins offline: the wallet exists from SetUp() on, while the server joins only when a test calls
// Connect(). This order works because the wallet looks for the server when it needs one, not when
// it is built.
class WalletChipsTest : public economy_test::EconomyTest {
 protected:
  void SetUp() override {
    EconomyTest::SetUp();
    wallet = std::make_shared<Wallet>();
  }
  void Connect() {
    server = std::make_shared<testing_support::ServerDouble>();
    ManagersHolder::AddManager(server);
  }
  // The chips read to its end, with the number of error reports.
  int ReadChips(int& errors) {
    // Reset on each call, so a test that reads several times checks the reports of each read by
    // itself.
    errors = 0;
    // The handler holds a reference to the caller's counter, so the read should be finished before
    // this function returns; the next line waits for that.
    engine::Task<int> read = wallet->GetRemoteCurrency(RemoteCurrencyType::D, [&errors] { ++errors; });
    // EXPECT and not ASSERT, because ASSERT can only be used in functions that return nothing.
    EXPECT_TRUE(engine::Engine::RunUntil([&] { return read.IsCompleted(); }, 1.0));
    return read.Result();
  }

  std::shared_ptr<Wallet> wallet;
  std::shared_ptr<testing_support::ServerDouble> server;
};

TEST_F(WalletChipsTest, OfflineTheReadReportsOnceAndYieldsZero) {
  int errors = 0;
  EXPECT_EQ(ReadChips(errors), 0);
  EXPECT_EQ(errors, 1);
  EXPECT_EQ(wallet->ServerCommunication(), nullptr);
  // A caller without an error handler gets its zero too.
  EXPECT_EQ(wallet->GetRemoteCurrency(RemoteCurrencyType::D).Result(), 0);
}

TEST_F(WalletChipsTest, TheBalanceIsTheStoredRecordOfTheRemoteWallet) {
  Connect();
  // The chips are one record, "D", in the collection "RemoteWallet", and the balance is its amount
  // field.
  server->Store("RemoteWallet", "D", R"({"amount":2500})");
  int errors = 0;
  EXPECT_EQ(ReadChips(errors), 2500);
  EXPECT_EQ(errors, 0);
  EXPECT_EQ(wallet->ServerCommunication(), server.get());
}

TEST_F(WalletChipsTest, AFailedReadReportsItsErrorOnce) {
  Connect();
  int errors = 0;
  EXPECT_EQ(ReadChips(errors), 0);  // no record: the read reports it
  EXPECT_EQ(errors, 1);
  // A valid record is stored first, so the zero that follows can come only from the failing read
  // and not from a missing record.
  server->Store("RemoteWallet", "D", R"({"amount":9})");
  server->failReads = true;
  EXPECT_EQ(ReadChips(errors), 0);
  EXPECT_EQ(errors, 1);
  // A read that yields nothing without a report is reported by the wallet.
  server->failReads = false;
  // Now the server finds nothing and does not report it, so the wallet has to. Together with the
  // cases above this pins the rule of exactly one report: the wallet adds its own only when the
  // server gave none.
  server->silentMisses = true;
  server->storage.clear();
  EXPECT_EQ(ReadChips(errors), 0);
  EXPECT_EQ(errors, 1);
}

TEST_F(WalletChipsTest, AnUnreadableRecordIsAReportedFailedRead) {
  Connect();
  server->Store("RemoteWallet", "D", "{not json");
  int errors = 0;
  // Read directly instead of through ReadChips(), because the task itself is examined: broken JSON
  // must end as a normal zero with one report, not as an exception carried by the task.
  engine::Task<int> read = wallet->GetRemoteCurrency(RemoteCurrencyType::D, [&] { ++errors; });
  ASSERT_TRUE(engine::Engine::RunUntil([&] { return read.IsCompleted(); }, 1.0));
  ASSERT_FALSE(read.IsFaulted());
  EXPECT_EQ(read.Result(), 0);
  EXPECT_EQ(errors, 1);
}

TEST_F(WalletChipsTest, ChangesAreSentAsCommandsWithAPositiveAmount) {
  Connect();
  wallet->AddRemoteCurrency(500);
  wallet->SubtractRemoteCurrency(200);
  ASSERT_EQ(server->sent.size(), 2u);
  EXPECT_EQ(server->sent[0], std::make_pair(std::string("addCurrency"), std::string(R"({"amount":500})")));
  // The direction lies in the command's name, so the amount is 200 and not -200.
  EXPECT_EQ(server->sent[1], std::make_pair(std::string("subCurrency"), std::string(R"({"amount":200})")));
}

TEST_F(WalletChipsTest, OneReplyFiresOneSignalHoweverOftenTheWalletSent) {
  Connect();
  economy_test::SignalRecorder<RemoteCurrencyUpdatedSignal> updated(*bus);
  economy_test::SignalRecorder<RemoteCurrencyFailedSignal> failed(*bus);
  wallet->AddRemoteCurrency(1);
  wallet->AddRemoteCurrency(2);
  wallet->SubtractRemoteCurrency(3);
  // Three changes were sent, two of them additions, yet each command has one listener. If every
  // call subscribed again, the single reply below would fire the signal twice.
  EXPECT_EQ(server->Listeners("addCurrency"), 1u);
  EXPECT_EQ(server->FailureListeners("subCurrency"), 1u);

  server->Reply("addCurrency", R"({"amount":3})");
  ASSERT_EQ(updated.count(), 1u);
  EXPECT_EQ(updated.fired[0].CurrencyType, RemoteCurrencyType::D);
  server->Reply("subCurrency", R"({"amount":0})");
  EXPECT_EQ(updated.count(), 2u);

  // A failure fires only the failed signal; the count of updates stays at 2.
  server->Fail("subCurrency", 42, "overdraft");
  ASSERT_EQ(failed.count(), 1u);
  EXPECT_EQ(failed.fired[0].CurrencyType, RemoteCurrencyType::D);
  EXPECT_EQ(updated.count(), 2u);
}

TEST_F(WalletChipsTest, WithoutAServerAChangeFailsAtOnce) {
  economy_test::SignalRecorder<RemoteCurrencyFailedSignal> failed(*bus);
  wallet->AddRemoteCurrency(5);
  // The signal has fired by the time the call returns, without a step of the engine.
  EXPECT_EQ(failed.count(), 1u);
  Connect();
  wallet->AddRemoteCurrency(5);
  // Only the second change arrives: the one that failed offline is not kept and sent later.
  EXPECT_EQ(server->sent.size(), 1u);
  EXPECT_EQ(failed.count(), 1u);
}

TEST_F(WalletChipsTest, RepliesAfterTheWalletIsGoneReachNobody) {
  Connect();
  economy_test::SignalRecorder<RemoteCurrencyUpdatedSignal> updated(*bus);
  wallet->AddRemoteCurrency(5);
  // Destroying the wallet has to take its listeners off the server; otherwise the reply below
  // would call into an object that no longer exists.
  wallet.reset();
  server->Reply("addCurrency", R"({"amount":5})");
  EXPECT_EQ(updated.count(), 0u);
}

}  // namespace
