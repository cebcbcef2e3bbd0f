// A value of a class this build does not know costs only its own key of the
// store: the rest of the store and of the save is kept.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "framework/save/FrameworkTypes.h"
#include "framework/save/SaveSystem.h"
#include "framework/server/UserRole.h"
#include "framework/storage/DataStorage.h"
#include "platform/engine/Engine.h"
#include "platform/serial/nrbf/NrbfWriter.h"
#include "tests/support/EngineTest.h"

namespace {

using Managers::DataStorage;
using Managers::SaveSystem::SaveContainer;
using Managers::SaveSystem::SaveSystem;

class DataStorageUnknownClassTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    GameCore::RegisterFrameworkTypes();
  }
};

TEST_F(DataStorageUnknownClassTest, OnlyTheKeyOfTheUnknownClassIsDropped) {
  SaveContainer root;
  root.saveTime = engine::DateTime(2026, 1, 2, 3, 4, 5, 0, engine::DateTimeKind::Local);
  auto store = std::make_shared<DataStorage>();
  store->PutData("CurrentSession", 5);
  store->PutData("PlayerRole", serial::ObjectRef(std::make_shared<GameServer::UserRole>()));
  store->PutData("privacyAccepted", true);
  root.containers.push_back(serial::ObjectRef(store));
  auto second = std::make_shared<SaveContainer>();  // another container after the store
  root.containers.push_back(serial::ObjectRef(second));
  std::vector<uint8_t> bytes = serial::NrbfWriter::Write(root);
  // The role's class as a later version of the game would name it.
  std::string file(bytes.begin(), bytes.end());
  size_t at = file.find("GameServer.UserRole");
  ASSERT_NE(at, std::string::npos);
  file.replace(at, 19, "GameServer.NewStep1");
  std::ofstream(SaveSystem::SavePath(), std::ios::binary) << file;

  SaveSystem system;
  ASSERT_TRUE(system.Load());
  EXPECT_TRUE(log.ContainsFragment("Dropped the saved key \"PlayerRole\": unknown class GameServer.NewStep1"));
  EXPECT_EQ(system.GetSaveTime(), root.saveTime);
  ASSERT_EQ(system.HeldContainer()->containers.size(), 2u);
  auto loaded = DataStorage::Create(&system);
  EXPECT_FALSE(loaded->ContainsKey("PlayerRole"));
  EXPECT_EQ(loaded->TryGetData<int>("CurrentSession", 0), 5);
  EXPECT_TRUE(loaded->TryGetData<bool>("privacyAccepted", false));
}

TEST_F(DataStorageUnknownClassTest, AnUnknownClassOutsideTheStoreStillFailsTheRead) {
  SaveContainer root;
  root.containers.push_back(serial::ObjectRef(std::make_shared<GameServer::UserRole>()));
  std::vector<uint8_t> bytes = serial::NrbfWriter::Write(root);
  std::string file(bytes.begin(), bytes.end());
  size_t at = file.find("GameServer.UserRole");
  ASSERT_NE(at, std::string::npos);
  file.replace(at, 19, "GameServer.NewStep1");
  std::ofstream(SaveSystem::SavePath(), std::ios::binary) << file;
  SaveSystem system;
  EXPECT_FALSE(system.Load());
  EXPECT_TRUE(log.ContainsFragment("Deserialize fail : "));
}

}  // namespace
