/*
 * Fills one calendar tile from a configured reward and switches its look as the calendar moves on.
 * Init stores the tile's index, then sets the background, the label and the icon; SetSelected and
 * SetCollected can be repeated afterwards. The index decides between the gold and the plain
 * background, so Init has to run before SetCollected. Labels, images and tags that the template
 * leaves unset are skipped.
 */
#include "minigames/daily/DailyRewardView.h"

#include <cmath>
#include <exception>

#include "economy/boosters/RewardManager.h"
#include "economy/numbers/Extensions.h"
#include "minigames/common/RewardMeaning.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/core/StringFormat.h"
#include "platform/ui/core/AccessibleLabel.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"

namespace UI::Windows::DailyReward {

using Type = Wheel::WheelConfig::RewardType;

std::optional<std::string> DailyRewardView::LabelOf(const Wheel::WheelConfig::Reward& reward) {
  try {
    switch (reward.type) {
      case Type::Booster:
        return reward.amount;
      // Minutes become whole hours by integer division: "120" gives "2", and "90" gives "1". An
      // amount that does not parse leaves the switch and is logged below.
      case Type::TimeSkip:
        if (const std::optional<int> minutes = Boosters::RewardManager::ParseInt(reward.amount))
          return std::to_string(*minutes / 60);
        break;
      case Type::Currency:
        return Extensions::ToReadableString(Extensions::ParseExpression(reward.amount));
      case Type::CurrencyMultiplier:
        return engine::Format(_multiplierFormat, reward.amount);
      case Type::CurrencyFutureMultiplier: {
        // Halves go to the even neighbour.
        const double percent = std::nearbyint(static_cast<double>(Extensions::ToFloat(reward.amount) * 100.0f));
        return engine::Format(_futureMultiplierFormat, static_cast<long long>(percent));
      }
    }
  } catch (const std::exception& e) {
    engine::Log::Error(engine::Format("[DailyRewardView] Wrong amount \"{0}\": {1}", reward.amount, e.what()));
    return std::nullopt;
  }
  if (reward.type == Type::TimeSkip)
    engine::Log::Error(engine::Format("[DailyRewardView] Wrong amount \"{0}\"", reward.amount));
  return std::nullopt;
}

void DailyRewardView::Init(const Wheel::WheelConfig::Reward& reward, int idx) {
  _index = idx;
  SetBackImage();
  if (engine::ui::Text* label = rewardText.get()) {
    if (std::optional<std::string> text = LabelOf(reward)) label->SetText(*text);
    if (std::optional<std::pair<std::string, std::string>> meaning = Minigames::RewardMeaning(reward))
      engine::ui::AccessibleLabel::On(label->gameObject(), meaning->first, {meaning->second});
  }
  SetSprite(reward.type, reward.subtype);
}

void DailyRewardView::SetSprite(Type rewardType, int rewardSubtype) {
  engine::ui::Image* icon = Image.get();
  // A negative type turns into a huge size_t here and so fails the range check below, like one
  // past the end.
  const auto type = static_cast<size_t>(rewardType);
  if (!icon || type >= icons.size() || rewardSubtype < 0 ||
      static_cast<size_t>(rewardSubtype) >= icons[type].icons.size()) {
    engine::Log::Warning(engine::Format("[DailyRewardView] No icon for reward type {0}, subtype {1}",
                                        static_cast<int>(rewardType), rewardSubtype));
    return;
  }
  icon->SetSprite(icons[type].icons[static_cast<size_t>(rewardSubtype)].get());
}

void DailyRewardView::SetBackImage() {
  // The index counts from 0, hence the + 1: tiles 6, 13 and 20 are gold.
  if (engine::ui::Image* back = backImage.get())
    back->SetSprite((_index + 1) % RowCount == 0 ? bgGoldSprite.get() : bgSprite.get());
}

void DailyRewardView::SetSelected(bool selected) {
  if (engine::GameObject* tag = selectedTag.get()) tag->SetActive(selected);
}

void DailyRewardView::SetCollected(bool collected) {
  if (engine::GameObject* tag = collectedTag.get()) tag->SetActive(collected);
  if (!collected) {
    // A new cycle clears tiles that were collected, so the grey background has to give way to the
    // tile's own.
    SetBackImage();
  } else if (engine::ui::Image* back = backImage.get()) {
    back->SetSprite(bgDisabledSprite.get());
  }
}

void DailyRewardView::PlayAnimation() {
  engine::Transform* target = pop ? pop.get() : transform();
  // Ending the running tween first keeps two punches from working on the same scale.
  engine::Tweens::Kill(target, true);
  engine::TransformTweens::PunchScale(target, engine::Vector3::one() * PopStrength, PopDuration, 0, 0);
}

}  // namespace UI::Windows::DailyReward
