#pragma once
// A target for the privacy window's accept control; it does nothing.
#include "platform/engine/objects/Behaviour.h"

namespace Ads {

class PrivacyPolicyListener : public engine::Behaviour {
 public:
  void OnAccept() {}
};

}  // namespace Ads
