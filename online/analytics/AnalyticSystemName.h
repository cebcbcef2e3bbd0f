#pragma once
#include <string_view>

namespace Analytics {

enum class AnalyticSystemName : int {
  Facebook = 0,
  DevToDev = 1,
  AppsFlyer = 2,
  Firebase = 3,
  Custom = 4,  // the game server's metrics
};

std::string_view ToString(AnalyticSystemName name);

}  // namespace Analytics
