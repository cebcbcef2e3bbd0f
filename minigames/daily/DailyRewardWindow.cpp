/*
 * Runs the daily calendar on two pieces of shared state: the configured rewards, and the record
 * with the current tile's index and the last collection time. Init loads both, builds the tiles
 * and paints them. Update then checks the clock, unlocking the button or showing the countdown,
 * and CollectReward pays the current tile, advances the record and repaints. Tiles below the
 * stored index count as collected, so their look can be rebuilt from the record alone.
 */
#include "minigames/daily/DailyRewardWindow.h"

#include <algorithm>

#include "economy/boosters/RewardManager.h"
#include "framework/configs/ConfigManager.h"
#include "framework/signals/ISignalSystem.h"
#include "framework/signals/catalogue/Signals.h"
#include "framework/storage/DataStorage.h"
#include "framework/storage/DataStorageKeys.h"
#include "framework/time/TimeProvider.h"
#include "minigames/common/UiParts.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/core/StringFormat.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/services/localization/LocalizationManager.h"
#include "platform/ui/core/AccessibleLabel.h"

namespace UI::Windows::DailyReward {

using Managers::DataStorageKeys;

void DailyRewardWindow::Init(GameCore::UI::WindowSystem::IWindowManager* winManager,
                             const GameCore::UI::WindowSystem::WindowArgs& args) {
  AnimatedWindow::Init(winManager, args);
  const Managers::Configs::ConfigManager* configs = _configManager.Value();
  _config = configs ? configs->TryGetConfig<DailyRewardConfig>(DailyRewardConfig::ConfigName) : nullptr;
  if (!_config) engine::Log::Warning("[DailyRewardWindow] No configuration DailyRewardConfig");

  // A record of its own when the store has none: the first tile, collectable at once.
  const auto fresh = std::make_shared<DailyRewardData>();
  fresh->lastRewardIndex = 0;
  fresh->lastTimeCollected = engine::DateTime::MinValue();
  _rewardData = fresh;
  if (Managers::DataStorage* storage = _dataStorage.Value()) {
    _rewardData = storage->ReadData<std::shared_ptr<DailyRewardData>>(DataStorageKeys::DailyRewardData, fresh);
    // When the store hands back null, the fresh record takes its place and is stored, so
    // _rewardData is set from here on.
    if (!_rewardData) {
      _rewardData = fresh;
      storage->PutData(DataStorageKeys::DailyRewardData, serial::ObjectRef(_rewardData));
    }
  }

  if (engine::ui::Button* button = collectButton.get())
    button->onClick().AddListener(engine::Bind<&DailyRewardWindow::CollectReward>(this));
  // The tiles must exist before UpdateWindow, which walks _rewardViews.
  SetRewards();
  UpdateWindow();
}

void DailyRewardWindow::SetRewards() {
  if (!_config) return;
  engine::Transform* parent = rewardContent.get();
  for (size_t i = 0; i < _config->rewards.size(); ++i) {
    engine::GameObject* tile = parent ? Minigames::UiParts::Create(rewardViewTemplate.get(), parent) : nullptr;
    DailyRewardView* view = tile ? tile->GetComponent<DailyRewardView>() : nullptr;
    if (view) view->Init(_config->rewards[i], static_cast<int>(i));
    // A tile that could not be made still takes its place as null, so that _rewardViews[i] matches
    // reward i.
    _rewardViews.emplace_back(view);
  }
}

engine::DateTime DailyRewardWindow::Now() const {
  const PelluxUtils::TimeProvider* time = _timeProvider.Value();
  return time ? time->GetTime() : engine::DateTime::Now();
}

bool DailyRewardWindow::CanCollectReward() const {
  // Dates are compared, not hours passed: after a collection at 23:50 the next one opens at
  // midnight.
  return _rewardData && _rewardData->lastTimeCollected.Date() != Now().Date();
}

void DailyRewardWindow::UpdateWindow() {
  if (!_rewardData) return;
  const bool collectable = CanCollectReward();
  for (size_t i = 0; i < _rewardViews.size(); ++i) {
    DailyRewardView* view = _rewardViews[i].get();
    if (!view) continue;
    const int index = static_cast<int>(i);
    // With lastRewardIndex 3, tiles 0 to 2 are collected, and tile 3 is selected if today's reward
    // is still open.
    view->SetSelected(index == _rewardData->lastRewardIndex && collectable);
    view->SetCollected(index < _rewardData->lastRewardIndex);
  }
}

void DailyRewardWindow::CollectReward() {
  // A second tap in the frame of the first would pay a second tile.
  if (!CanCollectReward() || RewardCount() == 0) return;
  // The cycle ended and the refresh has not started the next one yet.
  if (_rewardData->lastRewardIndex >= RewardCount() || _rewardData->lastRewardIndex < 0) _rewardData->lastRewardIndex = 0;

  const int i = _rewardData->lastRewardIndex;
  // _config is set here, because RewardCount gives 0 without it and that case has already
  // returned.
  if (Boosters::RewardManager* rewards = _rewardManager.Value())
    rewards->ApplyRewardFromConfig(_config->rewards[static_cast<size_t>(i)]);
  if (i < static_cast<int>(_rewardViews.size()))
    if (DailyRewardView* view = _rewardViews[static_cast<size_t>(i)].get()) view->PlayAnimation();
  if (GameCore::ISignalSystem* bus = _signalSystem.Value()) bus->Fire(Signals::BonusReceivedSignal{});
  // After the last tile this equals RewardCount, so the whole calendar shows as collected until
  // the next day.
  _rewardData->lastRewardIndex = i + 1;
  _rewardData->lastTimeCollected = Now();
  UpdateWindow();

  if (Managers::DataStorage* storage = _dataStorage.Value()) {
    int count = 0;
    storage->ReadData(DataStorageKeys::DailyRewardCount, count);
    // A count of 0 is seeded from the index, not with 1: if the fifth tile was just paid, the
    // count starts at 5.
    storage->PutData(DataStorageKeys::DailyRewardCount,
                     serial::ObjectRef(count != 0 ? count + 1 : _rewardData->lastRewardIndex));
  }
}

std::string DailyRewardWindow::TimeUntilOpened() const {
  if (!_rewardData) return "";
  const engine::DateTime opens = _rewardData->lastTimeCollected.Date().AddDays(1).AddSeconds(1);
  // Clamped at zero so that no negative time is shown once the moment has passed.
  const engine::TimeSpan left = std::max(opens - Now(), engine::TimeSpan::Zero());
  return engine::FormatArg(left).ToString("hh\\:mm\\:ss");
}

void DailyRewardWindow::Update() {
  const bool collectable = CanCollectReward() && RewardCount() > 0;
  if (collectable) {
    // Painted before the reset: after a full cycle the tiles show as collected once more, and the
    // first one is selected from the next Update.
    UpdateWindow();
    if (_rewardData->lastRewardIndex >= RewardCount()) _rewardData->lastRewardIndex = 0;
  }
  if (engine::ui::Button* button = collectButton.get()) button->SetInteractable(collectable);
  if (engine::ui::Text* label = collectText.get()) {
    label->SetText(collectable ? engine::LocalizationManager::GetTranslation(collectTextAlias) : TimeUntilOpened());
    // The countdown reads as what it counts down to.
    if (collectable) engine::ui::AccessibleLabel::On(label->gameObject(), {});
    else engine::ui::AccessibleLabel::On(label->gameObject(), "Labels/NEXT_REWARD_IN", {label->text()});
  }
}

}  // namespace UI::Windows::DailyReward
