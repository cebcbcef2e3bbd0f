// docs/ARCHITECTURE.md stays true to the tree: every path it names exists,
// and it names every folder of the economy.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "tests/support/EngineTest.h"

namespace {

class ArchitectureDocTest : public testing_support::EngineTest {
 protected:
  // A file that cannot be opened gives an empty string, not an error, so the path test checks for
  // that first.
  static std::string Doc() {
    std::ifstream in(SourceFile("docs/ARCHITECTURE.md"));
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // A path of the tree, a file named without its extension, or a prefix ending in "*".
  static bool Exists(std::string path) {
    const std::filesystem::path root = SourceFile("");
    // "slots/tasks/Global*" searches slots/tasks for a name that starts with "Global".
    if (!path.empty() && path.back() == '*') {
      path.pop_back();
      const std::filesystem::path prefix = root / path;
      std::error_code error;
      // With the error code, a missing parent folder gives an empty listing and so false, instead
      // of an exception.
      for (const auto& entry : std::filesystem::directory_iterator(prefix.parent_path(), error))
        if (entry.path().filename().string().rfind(prefix.filename().string(), 0) == 0) return true;
      return false;
    }
    // "slots/tasks/GlobalMonoObject" is tried as it stands, then with .h, then with .cpp.
    for (const char* extension : {"", ".h", ".cpp"})
      if (std::filesystem::exists(root / (path + extension))) return true;
    return false;
  }
};

TEST_F(ArchitectureDocTest, EveryPathItNamesExists) {
  const std::string doc = Doc();
  ASSERT_FALSE(doc.empty());
  // A path must follow the start, white space, a backtick or a parenthesis, so the "server/"
  // inside "online/server/" is not taken for a path of its own. Group 2 holds the path without
  // that leading character.
  const std::regex path(
      R"((^|[\s`(])((platform|framework|online|economy|hotel|slots|minigames|startup|app|server|resources|tests|bench|docs|tools|fuzz)/[A-Za-z0-9_./*-]*))");
  int named = 0;
  for (std::sregex_iterator it(doc.begin(), doc.end(), path), end; it != end; ++it) {
    std::string shown = (*it)[2];
    while (!shown.empty() && std::string(".,;:").find(shown.back()) != std::string::npos) shown.pop_back();
    ++named;
    EXPECT_TRUE(Exists(shown)) << shown;
  }
  // Guards against a pattern that matches nothing, which would let the loop pass unnoticed.
  EXPECT_GT(named, 0);
}

TEST_F(ArchitectureDocTest, ItNamesEveryFolderOfTheEconomy) {
  const std::string doc = Doc();
  for (const auto& entry : std::filesystem::directory_iterator(SourceFile("economy"))) {
    if (!entry.is_directory()) continue;
    const std::string folder = entry.path().filename().string();
    // The folder has to appear in backticks with its slash, as `currency/`; the bare word in a
    // sentence does not count.
    EXPECT_NE(doc.find("`" + folder + "/`"), std::string::npos) << "economy/" << folder << "/";
  }
}

}  // namespace
