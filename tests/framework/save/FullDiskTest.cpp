// The data folder's files on a full disk: every write of the save, the
// preferences and the configurations fails with a log line, and each file
// keeps what it held; nothing half-written is left behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "framework/configs/ConfigManager.h"
#include "framework/save/FrameworkTypes.h"
#include "framework/save/SaveSystem.h"
#include "framework/storage/DataStorage.h"
#include "platform/engine/Engine.h"
#include "platform/engine/app/DurableFile.h"
#include "platform/engine/app/PlayerPrefs.h"
#include "tests/support/EngineTest.h"

namespace {

namespace fs = std::filesystem;
using engine::DurableFile;
using Managers::DataStorage;
using Managers::SaveSystem::SaveSystem;

class FullDiskTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    GameCore::RegisterFrameworkTypes();
  }
  // The simulated free space is static and would carry over into later tests. TearDown runs even
  // after a failed ASSERT, so the limit is lifted there.
  void TearDown() override {
    DurableFile::SetFreeSpaceForTests(std::nullopt);
    EngineTest::TearDown();
  }
  // Every file of the data folder with its bytes.
  std::map<std::string, std::string> Folder() const {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(DataDir())) {
      // The log file is left out so that its contents play no part in the comparison. Subfolders
      // are skipped as well.
      if (!entry.is_regular_file() || entry.path().filename() == "hotel.log") continue;
      std::ifstream in(entry.path(), std::ios::binary);
      std::ostringstream text;
      text << in.rdbuf();
      files[entry.path().filename().string()] = text.str();
    }
    return files;
  }
  static void InitConfigs(Managers::Configs::ConfigManager& configs) {
    engine::Task<> init = configs.Init();
    // Waits for completion only and does not ask for the result, so the helper serves both the
    // first start and the starts on a full disk.
    ASSERT_TRUE(engine::Engine::RunUntil([&] { return init.IsCompleted(); }, 5.0));
  }
};

TEST_F(FullDiskTest, AFullDiskLosesNoPreferenceConfigurationOrSave) {
  // A first start with room on the disk.
  Managers::Configs::ConfigManager configs("DefaultConfigs/DefaultConfig");
  InitConfigs(configs);
  engine::PlayerPrefs::SetString("Language", "Russian");
  engine::PlayerPrefs::Save();
  SaveSystem system;
  auto store = DataStorage::Create(&system);
  store->PutData("CurrentSession", 5);
  system.Save();
  // The snapshot below needs finished files, so the worker has to be idle first.
  engine::Worker::WaitIdle();
  const auto before = Folder();
  ASSERT_TRUE(before.count("save.dat") && before.count("prefs.json") && before.count("Formulas.json"));

  // The disk fills up: nothing fits, then only a few bytes of each file.
  for (uint64_t room : {uint64_t{0}, uint64_t{20}}) {
    SCOPED_TRACE(room);
    log.Clear();
    // The limit is set again before each of the three writers, so each one starts with the same
    // room whatever the one before it used up. Zero stops a write at once, while 20 bytes lets it
    // begin and then run out.
    DurableFile::SetFreeSpaceForTests(room);
    engine::PlayerPrefs::SetString("Language", "English");
    engine::PlayerPrefs::Save();
    DurableFile::SetFreeSpaceForTests(room);
    InitConfigs(configs);
    DurableFile::SetFreeSpaceForTests(room);
    store->PutData("CurrentSession", 6);
    system.Save();
    engine::Worker::WaitIdle();
    engine::Engine::Step();
    const auto after = Folder();
    for (const auto& [name, bytes] : before) EXPECT_TRUE(after.count(name) && after.at(name) == bytes) << name;
    // Equal bytes for the old files and an equal number of files together mean that the folder is
    // unchanged, with no temporary file left over.
    EXPECT_EQ(after.size(), before.size());
    EXPECT_TRUE(log.ContainsFragment("Preferences could not be written: cannot write"));
    EXPECT_TRUE(log.ContainsFragment("[ConfigManager] Could not write"));
    EXPECT_TRUE(log.ContainsFragment("[SaveSystem] Save write failed: cannot write"));
    EXPECT_TRUE(log.ContainsFragment("No space left on device"));
  }

  // The next start reads what the last good writes left.
  DurableFile::SetFreeSpaceForTests(std::nullopt);
  // The value in memory is "English" by now. Reset drops it, so the next read comes from the file
  // and finds "Russian".
  engine::PlayerPrefs::Reset();
  EXPECT_EQ(engine::PlayerPrefs::GetString("Language"), "Russian");
  // A new system is needed because the old store still holds 6 in memory. Loading from disk gives
  // 5, the last value that was written with room to spare.
  SaveSystem next;
  ASSERT_TRUE(next.Load());
  EXPECT_EQ(DataStorage::Create(&next)->TryGetData<int>("CurrentSession", 0), 5);
}

TEST_F(FullDiskTest, StrayTemporariesAreRemovedAndNothingElse) {
  for (const char* name : {"save.dat.tmp", "prefs.json.tmp", "Formulas.json.tmp", "prefs.json", "notes.txt"})
    std::ofstream(DataDir() / name) << "x";
  // A folder with the same ending shows that the cleanup looks at files only. Of the five files
  // above, three end in ".tmp", which is the count returned.
  fs::create_directory(DataDir() / "folder.tmp");
  EXPECT_EQ(DurableFile::RemoveStrayTemporaries(DataDir().string()), 3);
  for (const char* gone : {"save.dat.tmp", "prefs.json.tmp", "Formulas.json.tmp"}) EXPECT_FALSE(fs::exists(DataDir() / gone));
  for (const char* kept : {"prefs.json", "notes.txt", "folder.tmp"}) EXPECT_TRUE(fs::exists(DataDir() / kept));
  // A folder that does not exist counts as nothing to remove and is not an error.
  EXPECT_EQ(DurableFile::RemoveStrayTemporaries((DataDir() / "missing").string()), 0);
}

}  // namespace
