/*
 * Gives each test its own folder under the system temp directory, and resets the engine both
 * before the test and before that folder is deleted.
 */
#include "tests/support/EngineTest.h"

#include <unistd.h>

#include <atomic>

#include "platform/engine/app/Application.h"
#include "platform/engine/loop/Engine.h"

namespace testing_support {
namespace {
std::atomic<int> counter{0};
}

void EngineTest::SetUp() {
  engine::Log::SetConsoleEnabled(false);
  // The process id separates test programs running at once, the counter the tests within one: the
  // third test of process 812 gets "812-2".
  dataDir_ = std::filesystem::temp_directory_path() / "hotel-tests" /
             (std::to_string(::getpid()) + "-" + std::to_string(counter++));
  // Process ids recur, so an earlier run may have left a folder of this name.
  std::filesystem::remove_all(dataDir_);
  std::filesystem::create_directories(dataDir_);
  engine::Application::SetPersistentDataPath(dataDir_.string());
  engine::Engine::Reset();
  // Drops whatever the setup itself logged.
  log.Clear();
}

void EngineTest::TearDown() {
  engine::Engine::Reset();
  std::error_code ec;
  // With an error code, a failed removal is ignored instead of throwing.
  std::filesystem::remove_all(dataDir_, ec);
}

std::string EngineTest::SharedMissing(const std::string& relative) {
  std::error_code ec;
  const std::filesystem::path path = SharedFile(relative);
  if (std::filesystem::exists(path, ec)) return {};
  return "the shared test files are not beside this clone (" + path.lexically_normal().string() + " is missing)";
}

std::filesystem::path EngineTest::SharedFile(const std::string& relative) {
  return std::filesystem::path(HOTEL_SHARED_DIR) / relative;
}

std::filesystem::path EngineTest::SourceFile(const std::string& relative) {
  return std::filesystem::path(HOTEL_SOURCE_DIR) / relative;
}

}  // namespace testing_support
