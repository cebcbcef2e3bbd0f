/*
 * Exercises saving from end to end: values go into a DataStorage, SaveSystem snapshots the
 * registered saveables and a worker writes the file, then a second SaveSystem loads it as the next
 * start would. The first fixture reads and writes the raw file, so tests can damage it and see
 * that a load fails without stopping the game. The second fixture puts the bus, the save system
 * and a SaveManager together and checks when saves happen. There the save time tells whether a
 * save took place, so tests move the clock between events.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "framework/registry/ManagersHolder.h"
#include "framework/save/FrameworkTypes.h"
#include "framework/save/SaveManager.h"
#include "framework/save/SaveSystem.h"
#include "framework/signals/SignalSystem.h"
#include "framework/signals/catalogue/Signals.h"
#include "framework/storage/DataStorage.h"
#include "platform/engine/Engine.h"
#include "tests/support/EngineTest.h"

namespace {

using Managers::DataStorage;
using Managers::SaveSystem::ISaveable;
using Managers::SaveSystem::SaveSystem;

class SaveSystemTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    GameCore::RegisterFrameworkTypes();
  }
  // Gives an empty vector when the file cannot be opened, because the stream iterator is then at
  // its end from the start.
  std::vector<uint8_t> FileBytes() const {
    std::ifstream in(SaveSystem::SavePath(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  void WriteFile(const std::string& bytes) const {
    std::ofstream(SaveSystem::SavePath(), std::ios::binary) << bytes;
  }
  // Saves and waits for the file to be written.
  static void SaveAndFlush(SaveSystem& system) {
    // The file is complete once the worker is idle; the Step then runs one more frame, before the
    // caller looks at the log or the file.
    system.Save();
    engine::Worker::WaitIdle();
    engine::Engine::Step();
  }
};

TEST_F(SaveSystemTest, AMissingFileIsASilentNewGame) {
  SaveSystem system;
  EXPECT_FALSE(system.Load());
  EXPECT_TRUE(log.Contains("Try load saveContainer from path : " + SaveSystem::SavePath()));
  EXPECT_FALSE(log.Contains("File exist"));
  // With nothing loaded the save time keeps its default value, which is how a new game can be told
  // from a loaded one here.
  EXPECT_EQ(system.GetSaveTime(), engine::DateTime());
}

TEST_F(SaveSystemTest, SavingWithoutSaveablesLogsAndWritesNothing) {
  SaveSystem system;
  system.Save();
  engine::Worker::WaitIdle();
  EXPECT_TRUE(log.Contains("[SaveSystem] Save do not containst any objects to save!"));
  EXPECT_FALSE(std::filesystem::exists(SaveSystem::SavePath()));
}

TEST_F(SaveSystemTest, TheStoreRoundTripsEveryKindOfValue) {
  const engine::DateTime when(2026, 3, 4, 5, 6, 7, 0, engine::DateTimeKind::Local);
  {
    SaveSystem system;
    auto store = DataStorage::Create(&system);
    store->PutData("privacyAccepted", true);
    store->PutData("CurrentSession", 3);
    store->PutData("BCurrencyMultiplier", 0.02f);
    store->PutData("LastResetDate", when);
    store->PutData("PlayerRole", nullptr);
    // A list has no plain value form in the store, so it goes in boxed as an object and is read
    // back below through a pointer to the same boxed type.
    store->PutData("OpenedRooms", serial::ObjectRef::Box(std::vector<int>{1, 2, 3}));
    // The save happens at 06:06:07 while the stored date is 05:06:07, so the save time and the
    // stored value cannot be mistaken for each other.
    engine::Clock::SetNow(when.AddHours(1));
    SaveAndFlush(system);
    EXPECT_EQ(system.GetSaveTime(), when.AddHours(1));
  }
  SaveSystem system;
  ASSERT_TRUE(system.Load());
  EXPECT_TRUE(log.Contains("Parse file complete. Status : True"));
  EXPECT_TRUE(log.Contains("Load saveContainer finish."));
  EXPECT_EQ(system.GetSaveTime(), when.AddHours(1));
  auto store = DataStorage::Create(&system);
  EXPECT_TRUE(store->TryGetData<bool>("privacyAccepted", false));
  EXPECT_EQ(store->TryGetData<int>("CurrentSession", 0), 3);
  EXPECT_FLOAT_EQ(store->TryGetData<float>("BCurrencyMultiplier", 1.0f), 0.02f);
  EXPECT_EQ(store->TryGetData<engine::DateTime>("LastResetDate", engine::DateTime()), when);
  std::shared_ptr<serial::Boxed<std::vector<int>>> rooms;
  ASSERT_TRUE(store->TryGetData("OpenedRooms", rooms));
  EXPECT_EQ(rooms->value, (std::vector<int>{1, 2, 3}));
  // The value is null, so the presence of the key is what has to survive the round trip.
  EXPECT_TRUE(store->ContainsKey("PlayerRole"));
}

TEST_F(SaveSystemTest, TheSnapshotIsTakenAtTheMomentOfSave) {
  SaveSystem system;
  auto store = DataStorage::Create(&system);
  store->PutData("CurrentSession", 1);
  system.Save();
  store->PutData("CurrentSession", 2);  // changed while the file is being written
  engine::Worker::WaitIdle();
  SaveSystem reader;
  ASSERT_TRUE(reader.Load());
  // Reads 1, not 2: the container was filled inside Save, before the worker ran, so the later
  // PutData could not reach it.
  EXPECT_EQ(DataStorage::Create(&reader)->TryGetData<int>("CurrentSession", 0), 1);
}

TEST_F(SaveSystemTest, AShorterSaveLeavesNoStaleBytesAndNoTemporaryFile) {
  SaveSystem system;
  auto store = DataStorage::Create(&system);
  // Fifty entries against one in the second save: writing the short file over the long one in
  // place would leave the tail of the long one behind.
  for (int i = 0; i < 50; ++i) store->PutData("key" + std::to_string(i), i);
  SaveAndFlush(system);
  const size_t longSize = FileBytes().size();
  SaveSystem second;
  auto small = DataStorage::Create(&second);
  small->PutData("one", 1);
  SaveAndFlush(second);
  EXPECT_LT(FileBytes().size(), longSize);
  EXPECT_FALSE(std::filesystem::exists(SaveSystem::SavePath() + ".tmp"));
  SaveSystem reader;
  EXPECT_TRUE(reader.Load());
}

TEST_F(SaveSystemTest, AnUnreadableFileIsKeptAsideAndTheGameStartsNew) {
  // The length 5 is given because the bytes include zeros, which would end a plain C string at
  // once. The last case is an empty file, which counts as unreadable and not as missing.
  for (const std::string& bad : {std::string("garbage that is not a graph"), std::string("\x00\x01\x00\x00\x00", 5),
                                 std::string()}) {
    WriteFile(bad);
    SaveSystem system;
    EXPECT_FALSE(system.Load());
    EXPECT_TRUE(log.ContainsFragment("Deserialize fail : "));
    EXPECT_FALSE(std::filesystem::exists(SaveSystem::SavePath()));
    // From the second pass on, a set-aside file from the pass before is already here, so the move
    // has to replace it.
    ASSERT_TRUE(std::filesystem::exists(SaveSystem::SavePath() + ".corrupt"));
    EXPECT_EQ(DataStorage::Create(&system)->Data().size(), 0u);
    log.Clear();
  }
}

TEST_F(SaveSystemTest, AFileThatCannotBeReadIsKeptAsideAndTheGameStartsNew) {
  namespace fs = std::filesystem;
  // The lambdas below capture this by reference, so it has to outlive the list of cases.
  const std::string path = SaveSystem::SavePath();
  struct Case {
    const char* name;
    std::function<void()> make;
    const char* why;
  };
  const std::vector<Case> cases = {
      {"a folder", [&] { fs::create_directory(path); }, "Is a directory"},
      // Larger than a save may be: refused before a byte is read (a sparse file).
      {"too large", [&] {
         std::ofstream(path, std::ios::binary) << "x";
         // One byte over the limit, the smallest size that is refused.
         fs::resize_file(path, SaveSystem::MaxFileBytes + 1);
       }, "more than 16777216"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The first case leaves a folder under this name, and a file cannot be renamed onto a folder;
    // remove_all takes either kind.
    fs::remove_all(path + ".corrupt");
    c.make();
    SaveSystem system;
    EXPECT_FALSE(system.Load());
    EXPECT_TRUE(log.ContainsFragment("Deserialize fail : "));
    EXPECT_TRUE(log.ContainsFragment(c.why));
    EXPECT_FALSE(fs::exists(path));
    EXPECT_TRUE(fs::exists(path + ".corrupt"));
    // The new game saves over the place the unreadable file left.
    auto store = DataStorage::Create(&system);
    EXPECT_EQ(store->Data().size(), 0u);
    store->PutData("CurrentSession", 1);
    SaveAndFlush(system);
    SaveSystem reader;
    EXPECT_TRUE(reader.Load());
    // Frees the path of the good save just written, so the next case starts without a file.
    fs::remove(path);
    log.Clear();
  }
}

TEST_F(SaveSystemTest, AnUnreadableFileThatCannotBeMovedStartsANewGameInMemory) {
  namespace fs = std::filesystem;
  const std::string path = SaveSystem::SavePath();
  fs::create_directory(path);
  // A folder cannot replace the file an earlier start set aside.
  std::ofstream(path + ".corrupt") << "older";
  SaveSystem system;
  EXPECT_FALSE(system.Load());
  EXPECT_TRUE(log.ContainsFragment("could not be moved"));
  EXPECT_TRUE(log.ContainsFragment("a new game starts in memory"));
  auto store = DataStorage::Create(&system);
  EXPECT_EQ(store->Data().size(), 0u);
  store->PutData("CurrentSession", 1);
  // The write fails (the folder is in the way); the game goes on.
  SaveAndFlush(system);
  EXPECT_TRUE(log.ContainsFragment("Save write failed"));
  // The failed write must leave what was in its way untouched.
  EXPECT_TRUE(fs::is_directory(path));
}

TEST_F(SaveSystemTest, ATruncatedSaveFailsCleanly) {
  {
    SaveSystem system;
    auto store = DataStorage::Create(&system);
    store->PutData("CurrentSession", 7);
    SaveAndFlush(system);
  }
  const auto bytes = FileBytes();
  // For a file of 400 bytes the cuts are at 100, 200 and 399. The last one shows that a single
  // missing byte is enough to fail the load.
  for (size_t cut : {bytes.size() / 4, bytes.size() / 2, bytes.size() - 1}) {
    WriteFile(std::string(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(cut)));
    SaveSystem system;
    EXPECT_FALSE(system.Load()) << cut;
  }
}

// A saveable that is also its own save container. GetSaveContainer hands out a copy, so changes to
// the live object after the save do not reach the snapshot.
struct Counter : ISaveable, serial::Object {
  static constexpr std::string_view NetClassName = "Tests.Counter";
  int value = 0;
  template <class V>
  void Fields(V& v) {
    v("value", value);
  }
  serial::ObjectRef GetSaveContainer() override {
    auto copy = std::make_shared<Counter>();
    copy->value = value;
    return copy;
  }
};
// Inherits GetSaveContainer, which makes a plain Counter, so it serves only as a class to ask for
// that no container has.
struct DerivedCounter : Counter {
  static constexpr std::string_view NetClassName = "Tests.DerivedCounter";
};

TEST_F(SaveSystemTest, TryGetSaveMatchesTheExactClassAndTakesTheFirst) {
  serial::Register<Counter>();
  serial::Register<DerivedCounter>();
  SaveSystem system;
  Counter a, b;
  a.value = 1;
  b.value = 2;
  system.AddSaveable(&a);
  system.AddSaveable(&a);  // registered twice: written twice
  system.AddSaveable(&b);
  system.Save();
  EXPECT_EQ(system.HeldContainer()->containers.size(), 3u);
  // Two containers hold 1 and one holds 2; the answer is 1 because the search goes in order of
  // registration. It reads the container held since Save, without a load.
  EXPECT_EQ(system.TryGetSave<Counter>()->value, 1);
  EXPECT_EQ(system.TryGetSave<DerivedCounter>(), nullptr);
  // The write started by Save is finished before the saveables and the system go out of scope.
  engine::Worker::WaitIdle();
}

class SaveManagerTest : public SaveSystemTest {
 protected:
  // The bus and the save system are registered before the SaveManager component is added, and one
  // frame runs so that it is started. The log is then cleared of what the start wrote.
  void SetUp() override {
    SaveSystemTest::SetUp();
    bus = std::make_shared<GameCore::SignalSystem>();
    GameCore::ManagersHolder::AddManager(bus);
    system = std::make_shared<SaveSystem>();
    GameCore::ManagersHolder::AddManager(system);
    // Gives the system something to save: with no saveable registered, Save would log and write
    // nothing.
    store = DataStorage::Create(system.get());
    manager = engine::GameObject::Create("SaveManager")->AddComponent<Managers::SaveManager>();
    engine::Engine::Step();
    log.Clear();
  }
  int Saves() const { return counter; }
  void CountSaves() {
    store->PutData("tick", counter);
  }
  std::shared_ptr<GameCore::SignalSystem> bus;
  std::shared_ptr<SaveSystem> system;
  std::shared_ptr<DataStorage> store;
  Managers::SaveManager* manager = nullptr;
  int counter = 0;
};

TEST_F(SaveManagerTest, SavesEveryFiveSecondsAndAfterEachPurchase) {
  const engine::DateTime first = system->GetSaveTime();
  engine::Engine::RunFor(4.9);
  EXPECT_EQ(system->GetSaveTime(), first);
  engine::Engine::RunFor(0.2);
  const engine::DateTime second = system->GetSaveTime();
  EXPECT_GT(second, first);
  engine::Engine::RunFor(1.0);
  bus->Fire(Signals::InAppPurchasedSignal(engine::Product()));
  // Checked with no frame in between: the save time has moved by the time Fire returns.
  EXPECT_GT(system->GetSaveTime(), second);
  engine::Worker::WaitIdle();
  EXPECT_TRUE(std::filesystem::exists(SaveSystem::SavePath()));
}

TEST_F(SaveManagerTest, PauseSavesAndTheQuitSavesOnlyWhenNothingWasSavedSince) {
  // A save made now carries a time one minute later than anything saved in the set-up.
  engine::Clock::Advance(engine::TimeSpan(0, 1, 0));
  engine::Application::SetPaused(true);
  const engine::DateTime paused = system->GetSaveTime();
  EXPECT_EQ(paused, engine::DateTime::Now());
  // Without this step a second save at quit would carry the same time as the pause and go
  // unnoticed.
  engine::Clock::Advance(engine::TimeSpan(0, 1, 0));
  engine::Engine::Shutdown();
  EXPECT_EQ(system->GetSaveTime(), paused) << "pause then quit: no second save";
}

TEST_F(SaveManagerTest, PauseResumeThenQuitSavesAtQuit) {
  engine::Application::SetPaused(true);
  // Resuming makes the earlier save stale, so the quit has to save again even though the pause
  // already did.
  engine::Application::SetPaused(false);
  engine::Clock::Advance(engine::TimeSpan(0, 1, 0));
  engine::Engine::Shutdown();
  EXPECT_EQ(system->GetSaveTime(), engine::DateTime::Now());
  SaveSystem reader;
  EXPECT_TRUE(reader.Load()) << "the quit save is on disk when shutdown returns";
}

TEST_F(SaveManagerTest, DestroyingTheManagerUnsubscribesAndSaves) {
  engine::Clock::Advance(engine::TimeSpan(0, 1, 0));
  engine::Object::Destroy(manager->gameObject());
  engine::Engine::Step();
  const engine::DateTime atDestroy = system->GetSaveTime();
  EXPECT_EQ(atDestroy, engine::DateTime::Now());
  engine::Clock::Advance(engine::TimeSpan(0, 1, 0));
  bus->Fire(Signals::InAppPurchasedSignal(engine::Product()));
  // The clock has moved on a minute, so an unchanged time proves that the purchase reached no
  // subscriber.
  EXPECT_EQ(system->GetSaveTime(), atDestroy);
  engine::Worker::WaitIdle();
}

}  // namespace
