/*
 * Each frame copies the readiness of the rewarded video onto a button and its fill image.
 */
#include "online/ads/WaitForVideoButton.h"

#include "platform/engine/objects/GameObject.h"
#include "platform/ui/core/RectTransform.h"

namespace Ads {

void WaitForVideoButton::Start() {
  if (engine::ui::Image* image = fillImage.get()) {
    _mat = image->material() + " (Instance)";
    image->SetMaterial(_mat);
  }
  // Stays 0 when the transform is not a RectTransform.
  if (auto* rect = dynamic_cast<engine::ui::RectTransform*>(transform())) _referenceSize = rect->rect().width;
}

void WaitForVideoButton::Update() {
  VideoAd* videoAd = _videoAds.Value();
  const bool loaded = videoAd && videoAd->IsAdLoaded();
  engine::ui::Button* button = targetButton.get();
  if (button) button->SetInteractable(loaded);
  // Reads the state set just above; without a button the image follows the ad directly.
  if (engine::ui::Image* image = fillImage.get()) image->gameObject()->SetActive(button ? button->interactable() : loaded);
}

}  // namespace Ads
