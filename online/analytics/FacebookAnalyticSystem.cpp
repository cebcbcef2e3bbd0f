/*
 * Sets the name by which the manager matches targets to this back-end.
 */
#include "online/analytics/FacebookAnalyticSystem.h"

namespace Analytics {

void FacebookAnalyticSystem::Initialize() { name = AnalyticSystemName::Facebook; }

}  // namespace Analytics
