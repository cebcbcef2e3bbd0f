#pragma once
// Keeps a video button usable only while a rewarded video is ready: each
// frame the target button is interactable exactly when VideoAd has an ad
// loaded, and the fill image shows exactly while the button is interactable.
#include <string>

#include "framework/registry/GameManagerReference.h"
#include "online/ads/VideoAd.h"
#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/objects/Object.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/graphics/Image.h"

namespace Ads {

class WaitForVideoButton : public engine::Behaviour {
 public:
  engine::Ref<engine::ui::Image> fillImage;
  engine::Ref<engine::ui::Button> targetButton;

  const std::string& material() const { return _mat; }
  float referenceSize() const { return _referenceSize; }

 protected:
  void Start() override;
  void Update() override;

 private:
  GameCore::GameManagerReference<VideoAd> _videoAds;
  std::string _mat;  // the fill image's own copy of its material
  float _referenceSize = 0;
};

}  // namespace Ads
