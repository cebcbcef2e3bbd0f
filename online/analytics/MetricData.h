#pragma once
// The body of the "saveMetrics" command: an event's name and its parameters
// as a JSON object text.
#include <string>

#include "framework/server/BaseDTO.h"

namespace Analytics {

class MetricData : public GameServer::BaseDTO {
 public:
  std::string eventName;
  std::string jsonData;

  template <class V>
  void Fields(V& v) {
    v("eventName", eventName);
    v("jsonData", jsonData);
  }

  std::string ToString() const;
};

}  // namespace Analytics
