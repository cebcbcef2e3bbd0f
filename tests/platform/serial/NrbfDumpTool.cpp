// Prints the decoded tree of the file named by NRBF_DUMP (a debugging aid;
// does nothing otherwise).
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>

#include "tests/platform/serial/NrbfTestSupport.h"

TEST(NrbfDumpTool, PrintsTheFileNamedByTheEnvironment) {
  const char* path = std::getenv("NRBF_DUMP");
  if (!path) GTEST_SKIP() << "set NRBF_DUMP to a file";
  auto bytes = nrbf_test::ReadFile(path);
  auto document = serial::NrbfDocument::Parse(bytes);
  std::cout << nrbf_test::Dump(document) << "\n";
}
