// The mini-games' folders stand on their own: each includes its own files, the
// mini-games' shared pieces (common/) and, for the two games with girl cards,
// the card locks; only the registration of every template (templates/)
// reaches into all of them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>

#include "tests/support/EngineTest.h"

namespace minigames_test {
namespace {

class FolderDependenciesTest : public testing_support::EngineTest {};

TEST_F(FolderDependenciesTest, AMiniGameIncludesNoOtherMiniGamesFolder) {
  const std::filesystem::path root = SourceFile("minigames");
  const std::map<std::string, std::set<std::string>> allowed = {
      {"cards", {"locks"}}, {"quiz", {"locks"}}};
  const std::regex include(R"(#include\s+"minigames/([A-Za-z0-9_]+)/)");
  int files = 0;
  for (const auto& folder : std::filesystem::directory_iterator(root)) {
    if (!folder.is_directory()) continue;
    const std::string name = folder.path().filename().string();
    if (name == "templates") continue;
    for (const auto& file : std::filesystem::recursive_directory_iterator(folder.path())) {
      if (!file.is_regular_file()) continue;
      ++files;
      std::ifstream in(file.path());
      std::string line;
      while (std::getline(in, line)) {
        std::smatch match;
        if (!std::regex_search(line, match, include)) continue;
        const std::string target = match[1];
        if (target == name || target == "common") continue;
        const auto extra = allowed.find(name);
        if (extra != allowed.end() && extra->second.count(target)) continue;
        ADD_FAILURE() << file.path().lexically_relative(root).string() << " includes minigames/" << target << "/";
      }
    }
  }
  EXPECT_GT(files, 0) << "no sources under " << root;
}

}  // namespace
}  // namespace minigames_test
