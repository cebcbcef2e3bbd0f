#pragma once
// One sector of the wheel of fortune: the reward kind its template is made
// for, its picture, its label and the highlight that flashes when the wheel
// stops on it (made fully transparent when the view is created).
#include <string>

#include "economy/boosters/records/WheelConfig.h"
#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/objects/Object.h"
#include "platform/engine/resources/Resources.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Text.h"

class WheelReward : public engine::Behaviour {
 public:
  // A sector template of the window: the reward kind it shows and what builds it.
  struct Template {
    UI::Windows::Wheel::WheelConfig::RewardType rewardType = UI::Windows::Wheel::WheelConfig::RewardType::Booster;
    int rewardSubType = 0;
    engine::Ref<const engine::Prefab> prefab;
  };

  UI::Windows::Wheel::WheelConfig::RewardType rewardType = UI::Windows::Wheel::WheelConfig::RewardType::Booster;
  int rewardSubType = 0;
  engine::Ref<engine::ui::Image> image;
  engine::Ref<engine::ui::Text> text;
  engine::Ref<engine::ui::Image> highlight;

 protected:
  void Awake() override;
};
