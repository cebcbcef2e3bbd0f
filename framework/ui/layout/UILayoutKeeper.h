#pragma once
// Keeps a portrait and a landscape placement of its rectangle and applies the
// one for the screen's orientation whenever it changes (the first frame
// always applies one).
#include "framework/ui/layout/LayoutDataKeeper.h"
#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/objects/Object.h"
#include "platform/ui/core/RectTransform.h"
#include "platform/ui/core/Screen.h"

namespace GameCore::UI {

class UILayoutKeeper : public engine::Behaviour {
 public:
  LayoutDataKeeper portrait;
  LayoutDataKeeper landscape;

  // The portrait snapshot when the screen is upright, the landscape one otherwise.
  void ApplyLayout();
  void SaveCurrentToPortrait();
  void SaveCurrentToLandscape();
  void LoadCurrentFromPortrait();
  void LoadCurrentFromLandscape();

 protected:
  void Update() override;

 private:
  engine::ui::RectTransform* RectTransform();

  engine::Ref<engine::ui::RectTransform> _rectTransform;
  // 0 matches no real orientation.
  engine::ui::ScreenOrientation _deviceOrientation = static_cast<engine::ui::ScreenOrientation>(0);
};

}  // namespace GameCore::UI
