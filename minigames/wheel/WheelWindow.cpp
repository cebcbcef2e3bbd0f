/*
 * Runs the wheel of fortune: builds its sectors from the configuration, takes a watched video or a
 * payment in currency C, turns the wheel to a random sector and grants its reward. Both ways of
 * paying end in RequestSpin, which only raises _adWatched; Update sees the flag, draws the sector
 * and calls Spin, whose tween sequence calls ApplyReward and finally clears _isSpinning. Update
 * also restores used attempts as time passes. A sector's index means the same reward in the
 * configuration, the view list and the wheel angle, so these must stay in one order.
 */
#include "minigames/wheel/WheelWindow.h"

#include <algorithm>
#include <cstdio>
#include <exception>

#include "economy/boosters/RewardManager.h"
#include "economy/currency/Wallet.h"
#include "economy/numbers/Extensions.h"
#include "framework/configs/ConfigManager.h"
#include "framework/signals/ISignalSystem.h"
#include "framework/signals/catalogue/Signals.h"
#include "framework/storage/DataStorage.h"
#include "framework/storage/DataStorageKeys.h"
#include "framework/time/TimeProvider.h"
#include "minigames/common/UiParts.h"
#include "online/ads/VideoAd.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/core/Random.h"
#include "platform/engine/core/StringFormat.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/services/localization/LocalizationManager.h"
#include "platform/ui/core/AccessibleLabel.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/tween/UITweens.h"

namespace UI::Windows::Wheel {
namespace {

using bignum::BigInteger;
using Currency::CurrencyType;
using Managers::DataStorageKeys;

std::string Translate(const std::string& term) { return engine::LocalizationManager::GetTranslation(term); }

}  // namespace

void WheelWindow::Init(GameCore::UI::WindowSystem::IWindowManager* winManager,
                       const GameCore::UI::WindowSystem::WindowArgs& args) {
  AnimatedWindow::Init(winManager, args);
  if (engine::ui::Button* button = spinButton.get()) _spinSound = button->GetComponent<GameCore::Audio::PointerClickTrigger>();
  if (engine::ui::Button* button = spinForCoins.get())
    _spinForCoinsSound = button->GetComponent<GameCore::Audio::PointerClickTrigger>();
  // One entry is stored per image, an empty string for a null image or one without its own
  // material, because UpdateButtons reads this list with the index of spinButtonImages.
  for (const auto& image : spinButtonImages)
    _imageMaterials.push_back(image && image->hasCustomMaterial() ? image->material() : std::string());

  const Managers::Configs::ConfigManager* configs = _configManager.Value();
  _config = configs ? configs->TryGetConfig<WheelConfig>(WheelConfig::ConfigName) : nullptr;
  // Without a configuration the click listeners below are not attached, and Update does no more
  // than keep the buttons disabled.
  if (!_config) {
    engine::Log::Warning("[WheelWindow] No configuration WheelConfig");
    return;
  }
  _maxAmount = _config->spinsCount;

  // A first-time player starts with all attempts. The same object serves as the default for the
  // read and as the replacement when the stored value turns out to be null.
  auto fresh = std::make_shared<WheelAttemptData>();
  fresh->attemptsCount = _config->spinsCount;
  _saveData = fresh;
  if (Managers::DataStorage* storage = _dataStorage.Value()) {
    const std::shared_ptr<WheelAttemptData>& defaults = fresh;
    _saveData = storage->ReadData<std::shared_ptr<WheelAttemptData>>(DataStorageKeys::WheelCountdown, defaults);
    if (!_saveData) {
      _saveData = fresh;
      storage->PutData(DataStorageKeys::WheelCountdown, serial::ObjectRef(_saveData));
    }
  }

  if (engine::ui::Text* price = spinPrice.get()) price->SetText(engine::Format(Translate(spinPriceAlias), _config->spinPrice));
  if (GameCore::UI::IAPRequestButton* button = spinForCoins.get()) button->gemsAmount = BigInteger(_config->spinPrice);

  // A sector that could not be built is still added as null; skipping it would shift later views
  // away from their rewards.
  for (size_t i = 0; i < _config->rewards.size(); ++i)
    _wheelRewardInstances.emplace_back(CreateSector(_config->rewards[i], static_cast<int>(i)));

  if (engine::ui::Button* button = spinButton.get()) button->onClick().AddListener(engine::Bind<&WheelWindow::OnSpinClick>(this));
  if (engine::ui::Button* button = spinForCoins.get())
    button->onClick().AddListener(engine::Bind<&WheelWindow::SpinWheelForGems>(this));
  // Needs _config and _saveData, so it comes after both are filled.
  UpdateButtons();
  UpdateAttempts();
}

// Picks the template whose type and subtype both match the reward. Without a match, a parent or a
// WheelReward component the result is null, and the reward can still be drawn, only without a
// picture.
WheelReward* WheelWindow::CreateSector(const WheelConfig::Reward& reward, int index) {
  engine::Transform* parent = wheel.get();
  const auto found = std::find_if(wheelRewards.begin(), wheelRewards.end(), [&](const WheelReward::Template& t) {
    return t.rewardType == reward.type && t.rewardSubType == reward.subtype;
  });
  engine::GameObject* instance =
      found != wheelRewards.end() && parent ? Minigames::UiParts::Create(found->prefab.get(), parent) : nullptr;
  WheelReward* view = instance ? instance->GetComponent<WheelReward>() : nullptr;
  if (!view) {
    engine::Log::Warning(engine::Format("[WheelWindow] No sector template for reward type {0}, subtype {1}",
                                        static_cast<int>(reward.type), reward.subtype));
    return nullptr;
  }
  const int sectors = sectorCount > 0 ? sectorCount : static_cast<int>(_config->rewards.size());
  // The half step puts the sector's centre, not its edge, at the angle: of 8 sectors, index 0
  // stands at 22.5 degrees and index 1 at 67.5. Spin uses the same formula with the sign reversed.
  instance->transform()->SetLocalEulerAngles({0, 0, 360.f / static_cast<float>(sectors) * (index + 0.5f)});

  engine::ui::Text* label = view->text.get();
  if (!label) return view;
  // An amount that throws while being read costs only this label its text; the sector stays on the
  // wheel.
  try {
    switch (reward.type) {
      case WheelConfig::RewardType::TimeSkip:
        label->SetText(engine::Format(timeAlias, reward.amount));
        break;
      case WheelConfig::RewardType::Currency:
        // For currency A the amount is a number of seconds of income, so "600" shows what
        // GetRewardByIncome(600) returns. Other currencies give the amount itself as an
        // expression.
        if (reward.subtype == static_cast<int>(CurrencyType::A)) {
          const std::optional<int> seconds = Boosters::RewardManager::ParseInt(reward.amount);
          if (const Boosters::RewardManager* rewards = _rewardManager.Value(); rewards && seconds)
            label->SetText(Extensions::ToReadableString(rewards->GetRewardByIncome(*seconds)));
        } else {
          label->SetText(Extensions::ToReadableString(Extensions::ParseExpression(reward.amount)));
        }
        break;
      default:
        break;
    }
  } catch (const std::exception& e) {
    engine::Log::Error(engine::Format("[WheelWindow] Wrong amount \"{0}\": {1}", reward.amount, e.what()));
  }
  return view;
}

// Refused while a spin or a watched video is still owed. _closing is set before the base call so
// that Update starts no owed spin while the window closes.
void WheelWindow::Close() {
  if (Busy() || _videoSpinsOwed > 0) return;
  _closing = true;
  AnimatedWindow::Close();
}

void WheelWindow::Back() {
  if (Busy() || _videoSpinsOwed > 0) return;
  _closing = true;
  AnimatedWindow::Back();
}

// No attempt is taken here: that happens in ApplyReward, so a video that is not watched to the end
// costs nothing.
void WheelWindow::OnSpinClick() {
  if (Busy() || !_config || !_saveData || _saveData->attemptsCount <= 0) return;
  _usingCurrency = false;
  Ads::VideoAd* videoAd = _videoAd.Value();
  if (!videoAd) return;
  // The video pays this window only.
  videoAd->Show(engine::Bind<&WheelWindow::OnAdWatched>(this));
}

void WheelWindow::SpinWheelForGems() {
  // A second tap while the first spin is under way must not charge again.
  if (Busy() || !_config) return;
  _usingCurrency = true;
  // Checked before the wallet is touched, since a wheel without sectors could not give anything
  // for the price.
  if (_config->rewards.empty()) {
    engine::Log::Warning("[WheelWindow] The wheel has no sectors");
    return;
  }
  Currency::Wallet* wallet = _wallet.Value();
  const BigInteger price(_config->spinPrice);
  if (!wallet || wallet->GetCurrency(CurrencyType::C) < price) {
    engine::Log::Info("Not enough currency for spin");
    return;
  }
  wallet->Decrease(price, CurrencyType::C);
  RequestSpin(true);
}

// A video that finishes while another spin is running or waiting is counted instead of dropped,
// and Update plays it later.
void WheelWindow::OnAdWatched() {
  if (!_config) return;
  if (_isSpinning || _adWatched) {
    ++_videoSpinsOwed;
    return;
  }
  RequestSpin(false);
}

// Raises the request and adds one to the stored spin count. Paid spins pass through here too, so
// they are counted and logged the same way.
void WheelWindow::RequestSpin(bool paid) {
  _adWatched = true;
  _usingCurrency = paid;
  engine::Log::Warning("Ad completed");
  if (Managers::DataStorage* storage = _dataStorage.Value()) {
    int spins = 0;
    storage->ReadData(DataStorageKeys::WheelSpinCount, spins);
    storage->PutData(DataStorageKeys::WheelSpinCount, serial::ObjectRef(spins + 1));
  }
}

engine::DateTime WheelWindow::Now() const {
  const PelluxUtils::TimeProvider* time = _timeProvider.Value();
  return time ? time->GetTime() : engine::DateTime::Now();
}

void WheelWindow::StoreSaveData() {
  if (Managers::DataStorage* storage = _dataStorage.Value())
    storage->PutData(DataStorageKeys::WheelCountdown, serial::ObjectRef(_saveData));
}

void WheelWindow::Update() {
  if (!_config || !_saveData) {
    UpdateButtons();
    return;
  }
  // RequestSpin raises _adWatched, so the block below starts the owed spin in this same frame. One
  // is taken at a time; the rest wait until _isSpinning clears.
  if (!_isSpinning && !_adWatched && !_closing && _videoSpinsOwed > 0) {
    --_videoSpinsOwed;
    RequestSpin(false);
  }
  if (_adWatched && !_isSpinning) {
    // Cleared before the sector check, so a request on an empty wheel is dropped with one warning
    // instead of repeating every frame.
    _adWatched = false;
    if (_config->rewards.empty()) {
      engine::Log::Warning("[WheelWindow] The wheel has no sectors");
    } else {
      Spin(engine::Random::Range(0, static_cast<int>(_config->rewards.size())), _usingCurrency);
    }
  }

  const engine::DateTime now = Now();
  if (_saveData->attemptsCount >= _config->spinsCount) {
    // While attempts are full the start moves along with the clock, so the waiting period begins
    // when the first attempt is used.
    _saveData->countdownStarted = now;
    if (engine::ui::Text* label = timeLeft.get()) label->SetText("");
  } else {
    // A clock set back starts the period again from now rather than making it longer.
    if (now < _saveData->countdownStarted) _saveData->countdownStarted = now;
    const engine::TimeSpan period = engine::TimeSpan::FromHours(_config->resetInHours);
    // One attempt is restored per frame, and the start moves by one period, not to now, which
    // keeps the remainder. With a 4-hour period and 9 hours elapsed, the first frame leaves 5
    // hours and the next leaves 1, unless the attempts are full by then.
    if (now - _saveData->countdownStarted > period) {
      ++_saveData->attemptsCount;
      _saveData->countdownStarted = _saveData->countdownStarted + period;
      StoreSaveData();
    }
    // The floor at zero matters when several periods have passed: with 5 of 4 hours elapsed the
    // difference would be minus one hour.
    const engine::TimeSpan left = std::max(period - (now - _saveData->countdownStarted), engine::TimeSpan::Zero());
    if (engine::ui::Text* label = timeLeft.get())
      label->SetText(engine::Format("{0} {1}", Translate(willBeAvailableAlias), FormatTimeLeft(left)));
  }
  UpdateButtons();
  UpdateAttempts();
}

// Fractions of a second are cut off and negative spans count as zero. 93784 seconds gives
// 26:03:04.
std::string WheelWindow::FormatTimeLeft(engine::TimeSpan left) {
  // Whole days stay in the hours: a period of a day or more must not look short.
  const int64_t seconds = std::max<int64_t>(0, left.Ticks() / engine::TimeSpan::TicksPerSecond);
  const int64_t hours = seconds / 3600;
  const int minutes = static_cast<int>(seconds / 60 % 60);
  const int secs = static_cast<int>(seconds % 60);
  char text[48];
  std::snprintf(text, sizeof text, "%02lld:%02d:%02d", static_cast<long long>(hours), minutes, secs);
  return text;
}

void WheelWindow::UpdateButtons() {
  const bool hasSpins = _saveData && _config && _saveData->attemptsCount > 0;
  const Ads::VideoAd* videoAd = _videoAd.Value();
  const bool videoReady = _config && !_isSpinning && hasSpins && videoAd && videoAd->IsAdLoaded();
  if (engine::ui::Button* button = spinButton.get()) button->SetInteractable(videoReady);
  if (GameCore::Audio::PointerClickTrigger* sound = _spinSound.get()) sound->SetEnabled(videoReady);
  // The disabled look means that no attempts are left. When attempts remain but no video is
  // loaded, the button is not clickable yet keeps its normal material.
  for (size_t i = 0; i < spinButtonImages.size(); ++i)
    if (engine::ui::Image* image = spinButtonImages[i].get())
      image->SetMaterial(hasSpins || !_saveData ? _imageMaterials[i] : disabledMaterial);
  // The paid button depends neither on attempts nor on the wallet; SpinWheelForGems checks the
  // balance when it is clicked.
  const bool paidReady = _config && !_isSpinning;
  if (GameCore::UI::IAPRequestButton* button = spinForCoins.get()) button->SetInteractable(paidReady);
  if (GameCore::Audio::PointerClickTrigger* sound = _spinForCoinsSound.get()) sound->SetEnabled(paidReady);
}

void WheelWindow::UpdateAttempts() {
  engine::ui::Text* label = attempts.get();
  if (!label || !_config || !_saveData) return;
  label->SetText(engine::Format("{0} {1}/{2}", Translate(videoAlias), _saveData->attemptsCount, _config->spinsCount));
}

void WheelWindow::Spin(int sector, bool paid) {
  // Stays set until the last callback of the sequence, after wheelDelay, so Update starts no other
  // spin and both buttons stay disabled meanwhile.
  _isSpinning = true;
  StoreSaveData();
  // The upper end of the integer range is excluded, so the +1 makes spinTimesMax possible.
  const int turns = engine::Random::Range(spinTimesMin, spinTimesMax + 1);
  const int sectors = sectorCount > 0 ? sectorCount : static_cast<int>(_config->rewards.size());
  // Turning back by the sector's own angle brings its centre to zero, and whole turns are added on
  // top. Sector 2 of 8 with 5 turns gives -(45 * 2.5 + 1800) = -1912.5 degrees.
  const float angle = -(360.f / static_cast<float>(sectors) * (sector + 0.5f) + 360.f * static_cast<float>(turns));

  engine::Sequence sequence = engine::Tweens::NewSequence();
  if (engine::Transform* turning = wheel.get())
    sequence.Append(engine::TransformTweens::LocalRotate(turning, {0, 0, angle}, spinDuration,
                                                         engine::RotateMode::FastBeyond360));
  else
    sequence.AppendInterval(spinDuration);
  WheelReward* view = sector < static_cast<int>(_wheelRewardInstances.size()) ? _wheelRewardInstances[sector].get() : nullptr;
  if (engine::ui::Image* flash = view ? view->highlight.get() : nullptr) {
    sequence.Append(engine::ui::UITweens::ToColor(flash, engine::Color::white(), fadeTime));
    sequence.Append(engine::ui::UITweens::ToColor(flash, engine::Color::white().WithAlpha(0), fadeTime));
  } else {
    // As long as the two fades together, so the reward comes at the same moment without a
    // highlight.
    sequence.AppendInterval(fadeTime * 2);
  }
  sequence.AppendCallback(engine::Action<>::Owned(this, [this, sector, paid] { ApplyReward(sector, paid); }));
  sequence.AppendInterval(wheelDelay);
  sequence.AppendCallback(engine::Action<>::Owned(this, [this] { _isSpinning = false; }));
  sequence.SetTarget(this);
}

void WheelWindow::ApplyReward(int sector, bool paid) {
  // Only video spins use up an attempt. The floor at zero covers owed spins, which Update plays
  // without checking the attempts left.
  if (!paid) _saveData->attemptsCount = std::max(0, _saveData->attemptsCount - 1);
  if (Boosters::RewardManager* rewards = _rewardManager.Value())
    rewards->ApplyRewardFromConfig(_config->rewards[static_cast<size_t>(sector)]);
  if (GameCore::ISignalSystem* bus = _signalSystem.Value()) bus->Fire(Signals::BonusReceivedSignal{});
  UpdateAttempts();
  const WheelReward* view =
      sector < static_cast<int>(_wheelRewardInstances.size()) ? _wheelRewardInstances[static_cast<size_t>(sector)].get() : nullptr;
  if (engine::ui::Text* label = resultText.get()) {
    // The result repeats the text that CreateSector put on the sector, so a sector without a view
    // or label yields an empty amount.
    label->SetText(engine::Format(Translate(resultAlias), view && view->text ? view->text->text() : std::string()));
    // The amount won counts what its sector's picture shows: "You won: 900 coins".
    const engine::ui::Image* picture = view ? view->image.get() : nullptr;
    engine::ui::AccessibleLabel::On(label->gameObject(),
                                    picture && picture->sprite() ? picture->sprite()->label() : std::string());
  }
}

}  // namespace UI::Windows::Wheel
