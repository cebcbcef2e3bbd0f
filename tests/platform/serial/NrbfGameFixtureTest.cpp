// The game's save classes against the reference files that mono's
// BinaryFormatter wrote (tests/fixtures/nrbf, made by
// tools/nrbf-reference/make.sh). With NRBF_EXPORT_DIR set, the test that
// builds the same graphs also writes our files there for make.sh to feed
// back to mono.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <thread>

#include "platform/serial/nrbf/NrbfReader.h"
#include "platform/serial/nrbf/NrbfWriter.h"
#include "tests/platform/serial/GameRecords.h"
#include "tests/platform/serial/NrbfTestSupport.h"
#include "tests/support/EngineTest.h"

namespace {

using Managers::DataStorage;
using Managers::SaveSystem::SaveContainer;
using serial::ObjectRef;
using game_records::Local;

// The graphs of tools/nrbf-reference/Fixtures.cs.
SaveContainer Plain() {
  // Entries are written in insertion order, so the sequence of the Set calls below is part of the
  // expected bytes: moving, adding or dropping one breaks the byte comparison with plain.dat.
  auto storage = std::make_shared<DataStorage>();
  auto& data = storage->_data;
  data.Set("isDebugBuild", false);
  data.Set("CurrentSession", 3);
  data.Set("privacyAccepted", true);
  auto role = std::make_shared<GameServer::UserRole>();
  role->role = GameServer::Role::Admin;
  data.Set("PlayerRole", role);
  // The f suffix matters: the stored type follows from the C++ argument, and the read test
  // compares against a float ObjectRef.
  data.Set("BCurrencyMultiplier", 0.02f);
  data.Set("LastResetDate", Local(2023, 12, 31, 23, 59, 58));
  data.Set("NoValue", nullptr);
  auto daily = std::make_shared<UI::Windows::DailyReward::DailyRewardData>();
  daily->lastRewardIndex = 4;
  daily->lastTimeCollected = Local(2024, 1, 1, 8, 30, 0);
  data.Set("DailyRewardData", daily);
  auto wheel = std::make_shared<UI::Windows::Wheel::WheelWindow::WheelAttemptData>();
  wheel->countdownStarted = Local(2024, 1, 2, 0, 0, 1);
  wheel->attemptsCount = 2;
  data.Set("WheelCountdown", wheel);
  // Lists and dictionaries go into an object slot through Box. The read test gets them back as
  // serial::Boxed of the same container type.
  data.Set("OpenedRooms", ObjectRef::Box(std::vector<int32_t>{1, 2, 3, 10, 11}));
  // Two empty lists under separate keys put the repeated writing of an empty list under the byte
  // comparison as well.
  data.Set("EmptyRooms", ObjectRef::Box(std::vector<int32_t>{}));
  data.Set("OtherEmptyRooms", ObjectRef::Box(std::vector<int32_t>{}));
  serial::Dictionary<std::string, int32_t> ids;
  ids.Set("daily_1", 101);
  ids.Set("away", 102);
  // The key's spelling must stay as it is. It is stored as text in plain.dat and looked up under
  // the same letters by the read test.
  data.Set("anroid_notification_ids", ObjectRef::Box(ids));
  data.Set("QuizGameAttemptsCount", -7);
  SaveContainer root;
  root.saveTime = Local(2024, 1, 2, 3, 4, 5);
  root.containers.push_back(storage);
  return root;
}

// Two steps of derived classes and one of the base class itself, so that the reader must choose
// the class from the file and not from the field. Watch leaves LocalizationKey unset, which has to
// stay different from an empty text.
SaveContainer TutorialSteps() {
  auto storage = std::make_shared<DataStorage>();
  auto open = std::make_shared<Tutorial::OpenRoomStep>();
  open->Name = "OpenRoom1";
  open->LocalizationKey = "UIMetaHeads/TUTORIAL_1";
  open->_roomId = 1;
  storage->_data.Set("TutorialCurrentStep", open);
  auto collect = std::make_shared<Tutorial::CollectCurrencyStep>();
  collect->Name = "CollectCurrencyA20";
  collect->LocalizationKey = "UIMetaHeads/TUTORIAL_3";
  collect->_amount = 20;
  storage->_data.Set("Collect", collect);
  auto watch = std::make_shared<Tutorial::TutorialStep>();
  watch->Name = "Watch";
  storage->_data.Set("Watch", watch);
  storage->_data.Set("TutorialCompleted", false);
  SaveContainer root;
  root.saveTime = Local(2024, 2, 29, 12, 0, 0);
  root.containers.push_back(storage);
  return root;
}

// The balances cover the sizes a BigInteger can take: 180 fits an int, 10^30 needs 100 bits and so
// four 32-bit words, and -18446744073709551616 is -(2^64), which needs three words of which two
// are zero. INT32_MIN, INT32_MAX and UINT32_MAX sit on the edges of one word.
SaveContainer WalletGraph() {
  using Currency::CurrencyType;
  using bignum::BigInteger;
  auto storage = std::make_shared<DataStorage>();
  storage->_data.Set("BCurrencyBonus", 1.0f);
  auto wallet = std::make_shared<Currency::Wallet>();
  // Fills the three dictionaries together, so each holds A, B and C in that same order.
  auto set = [&](CurrencyType type, BigInteger balance, BigInteger income, BigInteger spend) {
    wallet->_wallet.Set(type, balance);
    wallet->_totalIncome.Set(type, income);
    wallet->_totalSpend.Set(type, spend);
  };
  set(CurrencyType::A, BigInteger::Parse("1000000000000000000000000000000"), BigInteger(1LL << 40), BigInteger(-5));
  set(CurrencyType::B, BigInteger(INT32_MIN), BigInteger(INT32_MAX), BigInteger(0));
  set(CurrencyType::C, BigInteger(180), BigInteger::Parse("-18446744073709551616"), BigInteger(UINT32_MAX));
  SaveContainer root;
  root.saveTime = Local(2024, 1, 2, 3, 4, 5);
  root.containers.push_back(storage);
  // The wallet goes in second: the tests take the store from index 0, the default of StoreOf, and
  // the wallet from index 1.
  root.containers.push_back(wallet);
  return root;
}

class NrbfGameFixtureTest : public testing_support::EngineTest {
 protected:
  // Runs before each test, so Register is called repeatedly within one process and has to tolerate
  // that.
  void SetUp() override {
    EngineTest::SetUp();
    game_records::Register();
  }
  // ReadFile throws when the file cannot be opened, so a missing fixture fails the test instead of
  // comparing as an empty file.
  static std::vector<uint8_t> Fixture(const std::string& name) {
    return nrbf_test::ReadFile(SourceFile("tests/fixtures/nrbf/" + name));
  }
  // An index past the end throws from at(). Callers that go on to use the store check the result
  // first where the stored class is itself in question.
  static std::shared_ptr<DataStorage> StoreOf(const SaveContainer& root, size_t index = 0) {
    return root.containers.at(index).As<DataStorage>();
  }
};

// Only this graph is compared directly with the fixture's bytes. The other two are compared after
// the fixture has been read and written again, in OurFilesOfTheReferenceGraphsReadBack. Comparing
// hex text makes a mismatch readable in the failure output.
TEST_F(NrbfGameFixtureTest, ThePlainStoreIsReproducedByteForByte) {
  EXPECT_EQ(nrbf_test::ToHex(serial::NrbfWriter::Write(Plain())), nrbf_test::ToHex(Fixture("plain.dat")));
}

TEST_F(NrbfGameFixtureTest, ReadsEveryKindOfStoredValue) {
  auto root = serial::NrbfReader::Read<SaveContainer>(Fixture("plain.dat"));
  ASSERT_TRUE(root);
  EXPECT_EQ(root->saveTime, Local(2024, 1, 2, 3, 4, 5));
  // The kind is checked apart from the value, so the test does not rest on whether equality of
  // dates takes the kind into account.
  EXPECT_EQ(root->saveTime.Kind(), engine::DateTimeKind::Local);
  ASSERT_EQ(root->containers.size(), 1u);
  auto storage = StoreOf(*root);
  ASSERT_TRUE(storage);
  const auto& data = storage->_data;
  // One entry for each Set call in Plain, with NoValue among them: a null value still counts as an
  // entry.
  ASSERT_EQ(data.size(), 14u);
  EXPECT_EQ(data.begin()->first, "isDebugBuild");  // insertion order
  EXPECT_EQ(data.At("isDebugBuild"), ObjectRef(false));
  EXPECT_EQ(data.At("CurrentSession"), ObjectRef(3));
  // Pins the stored type as well as the value, since an object slot would also accept a wider
  // integer.
  EXPECT_TRUE(data.At("CurrentSession").Is<int32_t>());
  EXPECT_EQ(data.At("privacyAccepted"), ObjectRef(true));
  EXPECT_EQ(data.At("PlayerRole").As<GameServer::UserRole>()->role, GameServer::Role::Admin);
  EXPECT_EQ(data.At("BCurrencyMultiplier"), ObjectRef(0.02f));
  EXPECT_EQ(data.At("LastResetDate"), ObjectRef(Local(2023, 12, 31, 23, 59, 58)));
  EXPECT_TRUE(data.At("NoValue").IsNull());
  auto daily = data.At("DailyRewardData").As<UI::Windows::DailyReward::DailyRewardData>();
  ASSERT_TRUE(daily);
  EXPECT_EQ(daily->lastRewardIndex, 4);
  EXPECT_EQ(daily->lastTimeCollected, Local(2024, 1, 1, 8, 30, 0));
  auto wheel = data.At("WheelCountdown").As<UI::Windows::Wheel::WheelWindow::WheelAttemptData>();
  ASSERT_TRUE(wheel);
  EXPECT_EQ(wheel->attemptsCount, 2);
  auto rooms = data.At("OpenedRooms").As<serial::Boxed<std::vector<int32_t>>>();
  ASSERT_TRUE(rooms);
  EXPECT_EQ(rooms->value, (std::vector<int32_t>{1, 2, 3, 10, 11}));
  EXPECT_TRUE(data.At("EmptyRooms").As<serial::Boxed<std::vector<int32_t>>>()->value.empty());
  auto ids = data.At("anroid_notification_ids").As<serial::Boxed<serial::Dictionary<std::string, int32_t>>>();
  ASSERT_TRUE(ids);
  EXPECT_EQ(ids->value.At("away"), 102);
  EXPECT_EQ(data.At("QuizGameAttemptsCount"), ObjectRef(-7));
}

TEST_F(NrbfGameFixtureTest, TutorialStepsReadWithTheirSubclassesAndWithoutServiceReferences) {
  auto root = serial::NrbfReader::Read<SaveContainer>(Fixture("tutorial.dat"));
  ASSERT_TRUE(root);
  const auto& data = StoreOf(*root)->_data;
  // Asked for by the base class first and cast afterwards, which shows that the object built was
  // an OpenRoomStep although the caller named only TutorialStep.
  auto open = data.At("TutorialCurrentStep").As<Tutorial::TutorialStep>();
  ASSERT_TRUE(open);
  auto asOpen = std::dynamic_pointer_cast<Tutorial::OpenRoomStep>(open);
  ASSERT_TRUE(asOpen);
  EXPECT_EQ(asOpen->_roomId, 1);
  EXPECT_EQ(asOpen->Name, "OpenRoom1");
  EXPECT_EQ(asOpen->LocalizationKey, "UIMetaHeads/TUTORIAL_1");
  auto collect = data.At("Collect").As<Tutorial::CollectCurrencyStep>();
  ASSERT_TRUE(collect);
  EXPECT_EQ(collect->_amount, bignum::BigInteger(20));
  EXPECT_EQ(collect->_type, Currency::CurrencyType::A);
  auto watch = data.At("Watch").As<Tutorial::TutorialStep>();
  ASSERT_TRUE(watch);
  // On a reference to a polymorphic object typeid gives the dynamic type, so a step wrongly built
  // as a derived class would fail here.
  const Tutorial::TutorialStep& step = *watch;
  EXPECT_EQ(typeid(step), typeid(Tutorial::TutorialStep));
  EXPECT_EQ(watch->Name, "Watch");
  // Null in the file becomes nullopt and not an empty string.
  EXPECT_EQ(watch->LocalizationKey, std::nullopt);
  EXPECT_EQ(data.At("TutorialCompleted"), ObjectRef(false));
}

TEST_F(NrbfGameFixtureTest, WalletBigIntegersOfEverySize) {
  auto root = serial::NrbfReader::Read<SaveContainer>(Fixture("wallet.dat"));
  ASSERT_TRUE(root);
  ASSERT_EQ(root->containers.size(), 2u);
  auto wallet = root->containers[1].As<Currency::Wallet>();
  ASSERT_TRUE(wallet);
  using Currency::CurrencyType;
  using bignum::BigInteger;
  EXPECT_EQ(wallet->_wallet.At(CurrencyType::A), BigInteger::Parse("1000000000000000000000000000000"));
  EXPECT_EQ(wallet->_wallet.At(CurrencyType::B), BigInteger(INT32_MIN));
  EXPECT_EQ(wallet->_wallet.At(CurrencyType::C), BigInteger(180));
  EXPECT_EQ(wallet->_totalIncome.At(CurrencyType::A), BigInteger(1LL << 40));
  EXPECT_EQ(wallet->_totalIncome.At(CurrencyType::B), BigInteger(INT32_MAX));
  EXPECT_EQ(wallet->_totalIncome.At(CurrencyType::C), BigInteger::Parse("-18446744073709551616"));
  EXPECT_EQ(wallet->_totalSpend.At(CurrencyType::A), BigInteger(-5));
  EXPECT_EQ(wallet->_totalSpend.At(CurrencyType::C), BigInteger(UINT32_MAX));
  // Three entries fit in three buckets, and 3 is the smallest prime that .NET dictionaries use as
  // a bucket count.
  EXPECT_EQ(wallet->_wallet.BucketCount(), 3);
  EXPECT_EQ(StoreOf(*root)->_data.At("BCurrencyBonus"), ObjectRef(1.0f));
}

// The writer learns each class's layout once per thread; every later write,
// after other graphs, under another library name or on another thread,
// still writes the library and class records it needs.
TEST_F(NrbfGameFixtureTest, LaterWritesRepeatTheBytesOfTheFirst) {
  using nrbf_test::ToHex;
  using serial::NrbfWriter;
  // The expected bytes come from the fixture and not from a first write, so the first write is
  // under test too.
  const std::string plain = ToHex(Fixture("plain.dat"));
  EXPECT_EQ(ToHex(NrbfWriter::Write(Plain())), plain);
  // For these two graphs the writer's own first output is the yardstick; this test asks only that
  // later output repeats it.
  const std::string wallet = ToHex(NrbfWriter::Write(WalletGraph()));
  const std::string tutorial = ToHex(NrbfWriter::Write(TutorialSteps()));

  NrbfWriter::Options other;
  other.gameLibrary = "Other, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
  // Written after the default library name has been in use on this thread, so a layout remembered
  // together with that name would show up here.
  const std::vector<uint8_t> renamed = NrbfWriter::Write(Plain(), other);
  EXPECT_NE(ToHex(renamed), plain);
  EXPECT_NE(std::string(renamed.begin(), renamed.end()).find(other.gameLibrary), std::string::npos);
  auto back = serial::NrbfReader::Read<SaveContainer>(renamed);
  ASSERT_TRUE(back);
  // The library name belongs to the writer's options and not to the graph: reading the renamed
  // file and writing it with default options gives the original bytes again.
  EXPECT_EQ(ToHex(NrbfWriter::Write(*back)), plain);

  // The second round makes the wallet follow the tutorial graph, an order the first writes did not
  // have.
  for (int again = 0; again < 2; ++again) {
    EXPECT_EQ(ToHex(NrbfWriter::Write(WalletGraph())), wallet);
    EXPECT_EQ(ToHex(NrbfWriter::Write(Plain())), plain);
    EXPECT_EQ(ToHex(NrbfWriter::Write(TutorialSteps())), tutorial);
  }
  std::string onAnotherThread;
  // The lambda writes to a local string by reference. The join has to come before the comparison,
  // both to finish that write and to keep the string alive while the thread runs.
  std::thread([&] { onAnotherThread = ToHex(NrbfWriter::Write(Plain())); }).join();
  EXPECT_EQ(onAnotherThread, plain);
}

// Our writer's version of every reference graph reads back to the same
// values here (mono reads them too: tools/nrbf-reference/make.sh).
TEST_F(NrbfGameFixtureTest, OurFilesOfTheReferenceGraphsReadBack) {
  // Each key serves as fixture name, export name and trace label, so it must match the file in the
  // fixture directory.
  const std::map<std::string, SaveContainer> graphs = {
      {"plain.dat", Plain()}, {"tutorial.dat", TutorialSteps()}, {"wallet.dat", WalletGraph()}};
  // Null when the variable is not set; the test then does all its checks and writes nothing.
  const char* exportDir = std::getenv("NRBF_EXPORT_DIR");
  for (const auto& [name, graph] : graphs) {
    SCOPED_TRACE(name);
    std::vector<uint8_t> ours = serial::NrbfWriter::Write(graph);
    // The directory has to exist already, since WriteFile opens the file without creating its
    // parents.
    if (exportDir) nrbf_test::WriteFile(std::filesystem::path(exportDir) / name, ours);
    auto back = serial::NrbfReader::Read<SaveContainer>(ours);
    auto reference = serial::NrbfReader::Read<SaveContainer>(Fixture(name));
    ASSERT_TRUE(back && reference);
    // Same values: writing both again gives the same bytes.
    EXPECT_EQ(nrbf_test::ToHex(serial::NrbfWriter::Write(*back)), nrbf_test::ToHex(ours));
    // The fixture, once read and written by our writer, must equal what we write from the graph
    // built in code. This ties all three graphs to the reference values even where the fixture's
    // own bytes are not compared.
    EXPECT_EQ(nrbf_test::ToHex(serial::NrbfWriter::Write(*reference)), nrbf_test::ToHex(ours));
  }
}

}  // namespace
