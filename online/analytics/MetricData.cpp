/*
 * Formats a metric's event name and JSON text for reading.
 */
#include "online/analytics/MetricData.h"

namespace Analytics {

std::string MetricData::ToString() const {
  return "MetricData ( eventName : " + eventName + " , jsonData : " + jsonData + " );";
}

}  // namespace Analytics
