#pragma once
// The clean slate every test starts from: a fresh engine on the virtual clock,
// an empty data folder of its own, and a capture of the log.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/engine/core/Log.h"

namespace testing_support {

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The test's own data folder.
  const std::filesystem::path& DataDir() const { return dataDir_; }
  // A file of the shared test vectors beside the repository.
  static std::filesystem::path SharedFile(const std::string& relative);
  // Why a test of the shared files cannot run (they are not beside this
  // clone), or empty when they are there.
  static std::string SharedMissing(const std::string& relative);
  static std::filesystem::path SourceFile(const std::string& relative);

  engine::LogCapture log;

 private:
  std::filesystem::path dataDir_;
};

}  // namespace testing_support
