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
#include "platform/serial/core/Registry.h"
#include "platform/serial/nrbf/NrbfWriter.h"
#include "tests/support/EngineTest.h"

namespace {

using Managers::DataStorage;
using Managers::SaveSystem::SaveContainer;
using Managers::SaveSystem::SaveSystem;

// Known values that hold other objects.
struct Holder : serial::Object {
  static constexpr std::string_view NetClassName = "Tests.Holder";
  // Can hold a number or a record of any class, so the declared member says nothing about the
  // class inside.
  serial::ObjectRef inner;
  // Declared with its class, so the class name also appears among Holder's member types in the
  // written data.
  std::shared_ptr<GameServer::UserRole> role;
  int value = 0;
  template <class V>
  void Fields(V& v) {
    v("inner", inner);
    v("role", role);
    v("value", value);
  }
};

class DataStorageUnknownClassTest : public testing_support::EngineTest {
 protected:
  // Class names in a save are resolved through the registry, so both registrations have to come
  // before a Load. Holder exists only in this test and is registered separately.
  void SetUp() override {
    EngineTest::SetUp();
    GameCore::RegisterFrameworkTypes();
    serial::Register<Holder>();
  }
  // Writes `root` as the save with the role's class named as a later version
  // of the game would name it.
  static void WriteWithUnknownRole(const SaveContainer& root) {
    std::vector<uint8_t> bytes = serial::NrbfWriter::Write(root);
    // The bytes go into a string for its find and replace. Old and new name are both 19 characters
    // long, so the length stored in front of each name stays right and nothing after it moves.
    std::string file(bytes.begin(), bytes.end());
    // Its class record, and the member types that name it.
    for (size_t at; (at = file.find("GameServer.UserRole")) != std::string::npos;) file.replace(at, 19, "GameServer.NewStep1");
    // Binary mode keeps the bytes from being altered as line ends. The temporary stream closes
    // with the statement, so the file is complete before a test loads it.
    std::ofstream(SaveSystem::SavePath(), std::ios::binary) << file;
  }
};

TEST_F(DataStorageUnknownClassTest, OnlyTheKeyOfTheUnknownClassIsDropped) {
  SaveContainer root;
  // A fixed time, compared after loading, shows that the container's own fields survive the
  // dropped key.
  root.saveTime = engine::DateTime(2026, 1, 2, 3, 4, 5, 0, engine::DateTimeKind::Local);
  auto store = std::make_shared<DataStorage>();
  store->PutData("CurrentSession", 5);
  // The role sits between two known keys. Reading "privacyAccepted" and the second container
  // correctly therefore requires the reader to get past the unknown value without losing its
  // place.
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
  // Both containers are still there, so the unknown class did not cut the list short.
  ASSERT_EQ(system.HeldContainer()->containers.size(), 2u);
  auto loaded = DataStorage::Create(&system);
  EXPECT_FALSE(loaded->ContainsKey("PlayerRole"));
  // The default 0 differs from the stored 5, so a lost key could not pass unnoticed. The same
  // holds for the default false below.
  EXPECT_EQ(loaded->TryGetData<int>("CurrentSession", 0), 5);
  EXPECT_TRUE(loaded->TryGetData<bool>("privacyAccepted", false));
}

TEST_F(DataStorageUnknownClassTest, AnUnknownClassInsideAKnownValueDropsThatValueOnly) {
  SaveContainer root;
  auto store = std::make_shared<DataStorage>();
  auto role = std::make_shared<GameServer::UserRole>();
  auto inObject = std::make_shared<Holder>();  // in an `object` field
  inObject->inner = serial::ObjectRef(role);
  auto inRecord = std::make_shared<Holder>();  // in a typed field
  inRecord->role = std::make_shared<GameServer::UserRole>();
  auto plain = std::make_shared<Holder>();  // of the same class, all known
  // Shares its class with the dropped values but holds a plain number, so it shows that the drop
  // follows the content of a value and not the class Holder.
  plain->inner = serial::ObjectRef(7);
  plain->value = 3;
  auto deep = std::make_shared<Holder>();  // two levels down
  // Points to the very object stored under "InObject", so two keys lead to the same unknown role.
  // Both have to go, each with its own log line.
  deep->inner = serial::ObjectRef(inObject);
  store->PutData("InObject", serial::ObjectRef(inObject));
  store->PutData("CurrentSession", 5);
  store->PutData("InRecord", serial::ObjectRef(inRecord));
  store->PutData("Plain", serial::ObjectRef(plain));
  store->PutData("Deep", serial::ObjectRef(deep));
  root.containers.push_back(serial::ObjectRef(store));
  root.containers.push_back(serial::ObjectRef(std::make_shared<SaveContainer>()));
  WriteWithUnknownRole(root);

  SaveSystem system;
  ASSERT_TRUE(system.Load());
  // Each key is logged by name, including "Deep", which reaches the unknown class only through
  // another Holder.
  for (const char* key : {"InObject", "InRecord", "Deep"}) {
    EXPECT_TRUE(log.ContainsFragment("Dropped the saved key \"" + std::string(key) + "\": ")) << key;
  }
  EXPECT_TRUE(log.ContainsFragment("unknown class GameServer.NewStep1"));
  ASSERT_EQ(system.HeldContainer()->containers.size(), 2u);
  auto loaded = DataStorage::Create(&system);
  for (const char* key : {"InObject", "InRecord", "Deep"}) EXPECT_FALSE(loaded->ContainsKey(key)) << key;
  EXPECT_EQ(loaded->TryGetData<int>("CurrentSession", 0), 5);
  std::shared_ptr<Holder> kept;
  // The surviving Holder is read with its full type, and both its number and its inner value are
  // compared to show that it was not left half filled.
  ASSERT_TRUE(loaded->TryGetData("Plain", kept));
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->value, 3);
  EXPECT_EQ(kept->inner.Get<int32_t>(), 7);
}

TEST_F(DataStorageUnknownClassTest, AnUnknownClassOutsideTheStoreStillFailsTheRead) {
  SaveContainer root;
  // The role is put straight into the container list, where no store key exists that could be
  // given up for it. The whole Load fails instead and returns false.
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
