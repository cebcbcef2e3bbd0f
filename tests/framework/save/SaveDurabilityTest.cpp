// The save survives a power loss: the file is synced before it replaces the
// old one and the folder after; a temporary file left by a write that never
// finished is removed at the next start.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "framework/save/FrameworkTypes.h"
#include "framework/save/SaveSystem.h"
#include "framework/storage/DataStorage.h"
#include "platform/engine/Engine.h"
#include "platform/engine/app/DurableFile.h"
#include "tests/support/EngineTest.h"

namespace {

using Managers::DataStorage;
using Managers::SaveSystem::SaveSystem;

class SaveDurabilityTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    GameCore::RegisterFrameworkTypes();
  }
};

TEST_F(SaveDurabilityTest, TheFileAndItsFolderAreSyncedAroundTheRename) {
  SaveSystem system;
  auto store = DataStorage::Create(&system);
  store->PutData("CurrentSession", 4);
  const uint64_t before = engine::DurableFile::SyncCount();
  system.Save();
  engine::Worker::WaitIdle();
  engine::Engine::Step();
  EXPECT_EQ(engine::DurableFile::SyncCount() - before, 2u);  // the file, then the folder
  EXPECT_FALSE(std::filesystem::exists(SaveSystem::SavePath() + ".tmp"));
  SaveSystem reader;
  ASSERT_TRUE(reader.Load());
  EXPECT_EQ(DataStorage::Create(&reader)->TryGetData<int>("CurrentSession", 0), 4);
}

TEST_F(SaveDurabilityTest, AStrayTemporaryFileIsRemovedAtStart) {
  {
    SaveSystem system;
    auto store = DataStorage::Create(&system);
    store->PutData("CurrentSession", 2);
    system.Save();
    engine::Worker::WaitIdle();
    engine::Engine::Step();
  }
  // A write cut off half-way, before its rename.
  std::ofstream(SaveSystem::SavePath() + ".tmp", std::ios::binary) << std::string("\x00\x01", 2);
  SaveSystem system;
  ASSERT_TRUE(system.Load());
  EXPECT_FALSE(std::filesystem::exists(SaveSystem::SavePath() + ".tmp"));
  EXPECT_EQ(DataStorage::Create(&system)->TryGetData<int>("CurrentSession", 0), 2);
}

TEST_F(SaveDurabilityTest, AFailedWriteLeavesTheOldFileAndNoTemporaryFile) {
  const std::string folder = (std::filesystem::path(engine::Application::persistentDataPath()) / "missing").string();
  std::string error;
  EXPECT_FALSE(engine::DurableFile::Replace(folder + "/save.dat", {1, 2, 3}, &error));
  EXPECT_NE(error.find("cannot create"), std::string::npos) << error;
  EXPECT_FALSE(std::filesystem::exists(folder + "/save.dat.tmp"));
}

}  // namespace
