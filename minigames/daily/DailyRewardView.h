#pragma once
// One tile of the daily reward calendar: the reward's icon (by type and
// subtype) and label, a background (gold for every seventh tile, greyed once
// collected), the collected and selected tags, and a pop effect.
#include <optional>
#include <string>
#include <vector>

#include "economy/boosters/records/WheelConfig.h"
#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Object.h"
#include "platform/engine/resources/Sprite.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Text.h"

namespace UI::Windows::DailyReward {

class DailyRewardView : public engine::Behaviour {
 public:
  // The icons of one reward type, by subtype.
  struct IconVariants {
    std::vector<engine::Ref<engine::Sprite>> icons;
  };

  static constexpr int RowCount = 7;
  // The pop: a punch of the scale by this much, without swings or elasticity.
  static constexpr float PopStrength = 1.1f;
  static constexpr float PopDuration = 0.4f;

  // What pops (the tile itself when unset).
  engine::Ref<engine::Transform> pop;
  std::vector<IconVariants> icons;  // by reward type
  engine::Ref<engine::Sprite> bgSprite;
  engine::Ref<engine::Sprite> bgGoldSprite;
  engine::Ref<engine::Sprite> bgDisabledSprite;
  engine::Ref<engine::ui::Image> backImage;
  engine::Ref<engine::ui::Image> Image;
  engine::Ref<engine::GameObject> collectedTag;
  engine::Ref<engine::GameObject> selectedTag;
  engine::Ref<engine::ui::Text> rewardText;

  void Init(const Wheel::WheelConfig::Reward& reward, int idx);
  void SetSprite(Wheel::WheelConfig::RewardType rewardType, int rewardSubtype);
  void SetBackImage();
  void SetSelected(bool selected);
  void SetCollected(bool collected);
  void PlayAnimation();

  int index() const { return _index; }

  // The tile's label of a reward; none for a type whose template label stays.
  static std::optional<std::string> LabelOf(const Wheel::WheelConfig::Reward& reward);

 private:
  static constexpr const char* _multiplierFormat = "X{0}";
  static constexpr const char* _futureMultiplierFormat = "+{0}%";
  int _index = 0;
};

}  // namespace UI::Windows::DailyReward
