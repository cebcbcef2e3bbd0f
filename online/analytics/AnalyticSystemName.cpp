/*
 * Gives each analytics back-end name its fixed text.
 */
#include "online/analytics/AnalyticSystemName.h"

namespace Analytics {

std::string_view ToString(AnalyticSystemName name) {
  switch (name) {
    case AnalyticSystemName::Facebook: return "Facebook";
    case AnalyticSystemName::DevToDev: return "DevToDev";
    case AnalyticSystemName::AppsFlyer: return "AppsFlyer";
    case AnalyticSystemName::Firebase: return "Firebase";
    case AnalyticSystemName::Custom: return "Custom";
  }
  // Reached only by a value outside the listed names, such as a cast integer.
  return "Unknown";
}

}  // namespace Analytics
