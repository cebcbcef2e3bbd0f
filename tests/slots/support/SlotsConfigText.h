#pragma once
// The built-in "SlotsConfig" of the resources, for tests that need the lines.
#include <fstream>
#include <sstream>
#include <string>

namespace slots_test {

inline std::string BuiltInSlotsConfig() {
  std::ifstream in(std::string(HOTEL_SOURCE_DIR) + "/resources/DefaultConfigs/SlotsConfig.json");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace slots_test
