/*
 * Checks two lifetime rules of the save system against the file on disk: a store destroyed before
 * the save leaves no container in it, and a save asked for while saves are held waits for the
 * release or is dropped. The stores are made by DataStorage::Create on a SaveSystem, and the
 * worker is drained before a test looks at the file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "framework/save/FrameworkTypes.h"
#include "framework/save/SaveSystem.h"
#include "framework/storage/DataStorage.h"
#include "platform/engine/Engine.h"
#include "tests/support/EngineTest.h"

namespace {

using Managers::DataStorage;
using Managers::SaveSystem::SaveSystem;

class SaveOwnershipTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    GameCore::RegisterFrameworkTypes();
  }
};

TEST_F(SaveOwnershipTest, ASaveableDestroyedWhileRegisteredIsLeftOut) {
  SaveSystem system;
  auto kept = DataStorage::Create(&system);
  kept->PutData("CurrentSession", 4);
  {
    auto gone = DataStorage::Create(&system);
    gone->PutData("ResetCount", 2);
  }
  system.Save();
  engine::Worker::WaitIdle();
  engine::Engine::Step();
  // Two stores were registered, but `gone` left its scope before Save, so the one container is
  // that of `kept`.
  ASSERT_EQ(system.HeldContainer()->containers.size(), 1u);
  SaveSystem reloaded;
  ASSERT_TRUE(reloaded.Load());
  auto store = DataStorage::Create(&reloaded);
  EXPECT_EQ(store->TryGetData("CurrentSession", 0), 4);
}

TEST_F(SaveOwnershipTest, HeldSavesWaitForTheReleaseAndAreDroppedWhenItNeverComes) {
  {
    SaveSystem system;
    system.HoldSaves();
    auto store = DataStorage::Create(&system);
    store->PutData("CurrentSession", 1);
    system.Save();
    system.Save();
    engine::Worker::WaitIdle();
    EXPECT_FALSE(std::filesystem::exists(SaveSystem::SavePath())) << "nothing is written while held";
    EXPECT_TRUE(system.SaveDeferred());
    system.ReleaseSaves();
    engine::Worker::WaitIdle();
    EXPECT_TRUE(std::filesystem::exists(SaveSystem::SavePath()));
    EXPECT_FALSE(system.SaveDeferred());
  }
  SaveSystem system;
  system.HoldSaves();
  system.Save();
  // Dropped before the release, so the release finds no deferred save left to start.
  system.DropDeferredSave();
  EXPECT_TRUE(log.ContainsFragment("[SaveSystem] Deferred save dropped"));
  system.ReleaseSaves();
  EXPECT_FALSE(system.SaveDeferred());
}

}  // namespace
