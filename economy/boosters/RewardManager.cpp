/*
 * Interprets a configured reward's text according to its type and passes the result to the window
 * manager, the rooms or the wallet. Other managers are looked up through references at the moment
 * of use, and an absent one makes that step do nothing. Coin rewards go through the income
 * calculation, which applies the configured minimum. Construction also makes sure the store holds
 * a daily calendar, so that state exists before a reader asks for it.
 */
#include "economy/boosters/RewardManager.h"

#include <algorithm>
#include <any>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

#include "economy/currency/Wallet.h"
#include "economy/numbers/Extensions.h"
#include "economy/rooms/RoomsHolder.h"
#include "framework/configs/ConfigManager.h"
#include "framework/shared/CurrencyType.h"
#include "framework/signals/ISignalSystem.h"
#include "framework/signals/catalogue/Signals.h"
#include "framework/storage/DataStorage.h"
#include "framework/storage/DataStorageKeys.h"
#include "framework/time/TimeProvider.h"
#include "framework/ui/window/IWindowManager.h"
#include "framework/ui/window/WindowsList.h"
#include "platform/engine/core/Exceptions.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/core/StringFormat.h"
#include "platform/engine/core/NumberParsing.h"

namespace Boosters {
namespace {

using bignum::BigInteger;
using Currency::CurrencyType;
using UI::Windows::DailyReward::DailyRewardData;
using UI::Windows::Wheel::WheelConfig;

bool IsBlank(std::string_view text) {
  return engine::TrimWhiteSpace(text).empty();
}

// Assumes A to C are consecutive values. The check comes before the cast, so a configured number
// outside them never reaches the wallet, whose maps would gain an entry for it.
std::optional<CurrencyType> CurrencyOf(int subtype) {
  if (subtype < static_cast<int>(CurrencyType::A) || subtype > static_cast<int>(CurrencyType::C)) return std::nullopt;
  return static_cast<CurrencyType>(subtype);
}

// A decimal factor or addend; none for text that is not a finite number.
std::optional<float> DecimalOf(std::string_view text) {
  // Malformed text throws, while infinity and not-a-number parse and are caught by the finite
  // check; both end in the same empty result.
  try {
    const float value = Extensions::ToFloat(text);
    if (std::isfinite(value)) return value;
  } catch (const engine::FormatException&) {
  }
  return std::nullopt;
}

// Returns void so that a case can log and leave in one return statement.
void LogWrongAmount(const WheelConfig::Reward& reward) {
  engine::Log::Error(engine::Format("[RewardManager] Wrong amount \"{0}\" of a reward of type {1}, subtype {2}",
                                    reward.amount, static_cast<int>(reward.type), reward.subtype));
}

void LogWrongCurrency(const WheelConfig::Reward& reward) {
  engine::Log::Error(engine::Format("[RewardManager] Wrong currency {0} of a reward of type {1}", reward.subtype,
                                    static_cast<int>(reward.type)));
}

}  // namespace

RewardManager::RewardManager() {
  Managers::DataStorage* storage = _dataStorage.Value();
  if (!storage) return;
  const std::string key = Managers::DataStorageKeys::DailyRewardData;
  // Anything else under the calendar's key (null, another type) starts a new calendar.
  std::shared_ptr<DailyRewardData> stored;
  if (storage->ReadData(key, stored) && stored) return;
  // The store receives the shared object itself, which is what lets the calendar be changed in
  // place later.
  storage->PutData(key, serial::ObjectRef(InitFromDefault()));
}

std::shared_ptr<DailyRewardData> RewardManager::InitFromDefault() const {
  auto data = std::make_shared<DailyRewardData>();
  data->lastRewardIndex = 0;
  const PelluxUtils::TimeProvider* time = _timeProvider.Value();
  // Without the game clock the device's own time stands in, so the date is set either way.
  data->lastTimeCollected = time ? time->GetTime() : engine::DateTime::Now();
  return data;
}

// Both figures start at zero, so an absent rooms holder or configuration drops only its own side.
// With an income of 500 and a default reward of 1000 the result is 1000; with an income of 3000 it
// is 3000.
BigInteger RewardManager::GetRewardByIncome(int timeInSeconds) const {
  BigInteger income;
  if (const auto* rooms = _roomsHolder.Value()) income = rooms->IncomeForSeconds(std::max(timeInSeconds, 0));
  BigInteger floor;
  const Managers::Configs::ConfigManager* configs = _configManager.Value();
  const std::shared_ptr<WheelConfig> config = configs ? configs->TryGetConfig<WheelConfig>(WheelConfig::ConfigName) : nullptr;
  if (!config) engine::Log::Warning("[RewardManager] No configuration WheelConfig");
  else if (!IsBlank(config->defaultReward)) floor = Extensions::ParseExpression(config->defaultReward);
  return BigInteger::Max(income, floor);
}

// Text is checked before anything is changed, so a bad record has no partial effect. An unknown
// type matches no case and falls out of the switch.
void RewardManager::ApplyRewardFromConfig(const WheelConfig::Reward& reward) {
  using Type = WheelConfig::RewardType;
  switch (reward.type) {
    case Type::Booster: {
      const std::optional<int> chests = ParseInt(reward.amount);
      if (!chests) return LogWrongAmount(reward);
      if (auto* windows = _windowsManager.Value())
        windows->Open(GameCore::UI::WindowSystem::WindowsList::BoosterPopup, {std::any(reward.subtype), std::any(*chests)});
      return;
    }
    case Type::TimeSkip: {
      const std::optional<int> minutes = ParseInt(reward.amount);
      if (!minutes) return LogWrongAmount(reward);
      // Multiplies in 64 bits because the product can pass the int range: 40000000 minutes are
      // 2400000000 seconds, which is cut to 2147483647. Negative minutes become 0.
      const int64_t seconds = std::clamp<int64_t>(static_cast<int64_t>(*minutes) * 60, 0, INT32_MAX);
      if (auto* rooms = _roomsHolder.Value()) rooms->GetIncomeForSeconds(static_cast<int>(seconds));
      return;
    }
    case Type::Currency: {
      const std::optional<CurrencyType> currency = CurrencyOf(reward.subtype);
      if (!currency) return LogWrongCurrency(reward);
      Currency::Wallet* wallet = _wallet.Value();
      if (!wallet) return;
      BigInteger amount;
      // For A the amount is a time, not a sum: "3600" pays an hour of income, or the minimum if
      // that is larger. Zero or negative seconds therefore still pay the minimum.
      if (*currency == CurrencyType::A) {
        const std::optional<int> seconds = ParseInt(reward.amount);
        if (!seconds) return LogWrongAmount(reward);
        amount = GetRewardByIncome(*seconds);
      } else {
        amount = Extensions::ParseExpression(reward.amount);
      }
      wallet->Increase(amount, *currency);
      return;
    }
    case Type::CurrencyMultiplier: {
      const std::optional<CurrencyType> currency = CurrencyOf(reward.subtype);
      if (!currency) return LogWrongCurrency(reward);
      const std::optional<float> factor = DecimalOf(reward.amount);
      if (!factor) return LogWrongAmount(reward);
      Currency::Wallet* wallet = _wallet.Value();
      if (!wallet) return;
      // Uses SetCurrency rather than Increase, so the income total stays as it was. A balance of
      // 200 with factor 1.5 becomes 300, and the signal carries a delta of 100.
      wallet->SetCurrency(Extensions::MultiplyByDouble(wallet->GetCurrency(*currency), *factor), *currency);
      return;
    }
    case Type::CurrencyFutureMultiplier: {
      const std::optional<float> addend = DecimalOf(reward.amount);
      if (!addend) return LogWrongAmount(reward);
      Currency::Wallet* wallet = _wallet.Value();
      if (!wallet) return;
      // Adds to the stored value: 0.02 with an addend of 0.01 becomes 0.03, until Wallet::DoReset
      // restores the default. The subtype is not looked at. The signal follows the write so that
      // its handlers read the new multiplier.
      wallet->SetBCurrencyMultiplier(wallet->BCurrencyMultiplier() + *addend);
      if (GameCore::ISignalSystem* signals = _signalSystem.Value()) signals->Fire(Signals::GlobalUpgradePurchasedSignal{});
      return;
    }
  }
}

// An empty result keeps malformed text apart from a genuine "0", which is a valid amount.
std::optional<int> RewardManager::ParseInt(std::string_view text) {
  int value = 0;
  if (!engine::TryParseInt32(text, value)) return std::nullopt;
  return value;
}

}  // namespace Boosters
