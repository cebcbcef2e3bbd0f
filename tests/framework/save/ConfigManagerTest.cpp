/*
 * Tests the configuration store, which copies built-in JSON texts into the data folder and parses
 * a configuration from its file at each lookup. Init is asynchronous, so the tests run engine
 * frames until its task completes. Bad input is reported through null results and log lines, while
 * an asset that cannot be loaded makes the Init task fail. The last test covers the polling loader
 * separately.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "framework/configs/ConfigManager.h"
#include "framework/configs/Formulas.h"
#include "framework/resources/ResourceLoadTask.h"
#include "platform/engine/Engine.h"
#include "tests/support/EngineTest.h"

namespace {

using Managers::Configs::ConfigManager;
using Managers::Configs::Formulas;

class ConfigManagerTest : public testing_support::EngineTest {
 protected:
  // Reads in binary mode, so the comparison with the stored copy is byte for byte.
  static std::string BuiltIn(const std::string& relative) {
    std::ifstream in(engine::Resources::FilePath(relative), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // A failed ASSERT inside a helper ends only the helper, so the calling test would carry on after
  // a timeout.
  void InitStore(ConfigManager& store) {
    auto init = store.Init();
    ASSERT_TRUE(engine::Engine::RunUntil([&] { return init.IsCompleted(); }, 5.0));
    init.Result();
  }
};

TEST_F(ConfigManagerTest, InitWritesTheManifestAndEveryBuiltInText) {
  ConfigManager store("DefaultConfigs/DefaultConfig");
  InitStore(store);
  EXPECT_EQ(store.GetLocalConfig("manifest"), BuiltIn("DefaultConfigs/manifest.json"));
  EXPECT_EQ(store.GetLocalConfig("Formulas"), BuiltIn("DefaultConfigs/Formulas.json"));
  EXPECT_TRUE(std::filesystem::exists(DataDir() / "Formulas.json"));
}

TEST_F(ConfigManagerTest, LookupsReadTheFileEveryTime) {
  ConfigManager store("DefaultConfigs/DefaultConfig");
  InitStore(store);
  auto a = store.TryGetConfig<Formulas>("Formulas");
  auto b = store.TryGetConfig<Formulas>("Formulas");
  ASSERT_TRUE(a && b);
  // These are pointers, so the check is that each lookup builds a new object. The values inside
  // still agree.
  EXPECT_NE(a, b);
  EXPECT_EQ(a->coinsForWatchPrice, b->coinsForWatchPrice);
  EXPECT_FALSE(a->iapDefaultPurchase.empty());
  store.SetLocalConfig("Formulas", R"({"coinsForWatchPrice": 77})");
  // The new text shows at once because no parsed object is kept between lookups.
  EXPECT_EQ(store.TryGetConfig<Formulas>("Formulas")->coinsForWatchPrice, 77);
  EXPECT_EQ(store.TryGetConfig<Formulas>("NoSuchConfig"), nullptr);
  store.SetLocalConfig("Empty", "");
  // An empty text gives null, just like a name that has no file.
  EXPECT_EQ(store.TryGetConfig<Formulas>("Empty"), nullptr);
}

TEST_F(ConfigManagerTest, AMalformedConfigurationLogsAndYieldsNull) {
  ConfigManager store("DefaultConfigs/DefaultConfig");
  store.SetLocalConfig("Formulas", "{not json");
  EXPECT_EQ(store.TryGetConfig<Formulas>("Formulas"), nullptr);
  EXPECT_TRUE(log.ContainsFragment("[ConfigManager] Formulas"));
}

TEST_F(ConfigManagerTest, NamesThatCouldLeaveTheFolderAreRefused) {
  ConfigManager store("DefaultConfigs/DefaultConfig");
  // The name becomes part of a file path, so separators of either kind, ".." and the empty name
  // are turned down. Writing is silently ignored and reading gives nullopt. Had "../escape" been
  // accepted, escape.json would appear beside the data folder.
  for (const std::string name : {"../escape", "a/b", "..", "a\\b", ""}) {
    store.SetLocalConfig(name, "{}");
    EXPECT_EQ(store.GetLocalConfig(name), std::nullopt) << name;
  }
  EXPECT_FALSE(std::filesystem::exists(DataDir().parent_path() / "escape.json"));
}

TEST_F(ConfigManagerTest, AMissingBuiltInAssetFailsInit) {
  ConfigManager store("DefaultConfigs/Missing");
  auto init = store.Init();
  ASSERT_TRUE(engine::Engine::RunUntil([&] { return init.IsCompleted(); }, 5.0));
  // The failure stays inside the task, so the test inspects it without asking for the result.
  EXPECT_TRUE(init.IsFaulted());
  EXPECT_TRUE(log.Contains("Asset of type DefaultConfig  cant load by path DefaultConfigs/Missing!"));
}

TEST_F(ConfigManagerTest, AResourceThatNeverLoadsGivesUpAfterTheLimit) {
  // A load that is never done: ten thousand polls of 10 ms.
  struct Never : engine::Object {
    static std::shared_ptr<Never> LoadResource(const std::string&) { return nullptr; }
  };
  auto task = GamesCore::ResourceLoadTask<Never>::LoadAsync("Nowhere");
  ASSERT_TRUE(engine::Engine::RunUntil([&] { return task.IsCompleted(); }, 1.0));
  // Giving up completes the task with a null resource, which callers have to check for.
  EXPECT_EQ(task.Result(), nullptr);
}

}  // namespace
