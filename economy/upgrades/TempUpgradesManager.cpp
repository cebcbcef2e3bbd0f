/*
 * Keeps the timed boosts in one container and multiplies them into a single factor. Awake swaps in
 * the saved container when there is one, and the other methods read and edit whatever container is
 * current. Named boosts lose seconds through Age, for time skips and time away, and through the
 * frame time in Update; dated boosts are only compared with the clock. A resume merely notes the
 * time away, and the next Update hands it to Restore before it drops what has ended.
 */
#include "economy/upgrades/TempUpgradesManager.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "framework/save/SavedLists.h"
#include "framework/signals/catalogue/Signals.h"
#include "platform/engine/loop/Time.h"
#include "platform/engine/objects/GameObject.h"

namespace Managers::Upgrades {

void TempUpgradesManager::Awake() {
  DontDestroyOnLoad(gameObject());
  if (SaveSystem::SaveSystem* saveSystem = _saveSystem.Value()) {
    saveSystem->AddSaveable(this);
    if (auto saved = saveSystem->TryGetSave<TempUpgradesSaveContainer>()) {
      _container = std::move(saved);
      // The loops over the boosts read each entry without a null check, so nulls must go as soon
      // as a container is taken over.
      DropNullBoosts();
    }
  }
  if (GameCore::ISignalSystem* signals = _signalSystem.Value())
    signals->Subscribe<Signals::TimeSkipSignal>(engine::Bind<&TempUpgradesManager::OnTimeSkip>(this));
}

void TempUpgradesManager::OnDestroy() {
  if (GameCore::ISignalSystem* signals = _signalSystem.Value())
    signals->Unsubscribe<Signals::TimeSkipSignal>(engine::Bind<&TempUpgradesManager::OnTimeSkip>(this));
}

void TempUpgradesManager::AddGlobalUpgrade(const std::string& upgradeName, int multiplier, float seconds,
                                           Currency::CurrencyType currencyType) {
  // A running boost is extended in place: 30 seconds left and 60 more give 90. Anyone holding the
  // pointer from GetGlobalUpgrade sees the new time.
  if (const auto* running = _container->globalUpgrades.Find(upgradeName)) {
    (*running)->secondsLeft += seconds;
    return;
  }
  _container->globalUpgrades.Add(upgradeName, std::make_shared<GlobalTempUpgrade>(currencyType, multiplier, seconds));
}

std::shared_ptr<GlobalTempUpgrade> TempUpgradesManager::GetGlobalUpgrade(const std::string& upgradeName) const {
  const auto* found = _container->globalUpgrades.Find(upgradeName);
  return found ? *found : nullptr;
}

void TempUpgradesManager::RemoveGlobalUpgrade(const std::string& upgradeName) {
  _container->globalUpgrades.Remove(upgradeName);
}

// The vector is a snapshot but the boosts in it are shared: later additions and removals do not
// show in it, while secondsLeft keeps running down.
std::vector<std::shared_ptr<GlobalTempUpgrade>> TempUpgradesManager::GetGlobalUpgrades() const {
  std::vector<std::shared_ptr<GlobalTempUpgrade>> upgrades;
  upgrades.reserve(_container->globalUpgrades.size());
  for (const auto& [name, upgrade] : _container->globalUpgrades) upgrades.push_back(upgrade);
  return upgrades;
}

int TempUpgradesManager::GetGlobalMultiplier() const {
  constexpr int64_t kMax = std::numeric_limits<int>::max();
  constexpr int64_t kMin = std::numeric_limits<int>::min();
  int64_t product = 1;
  // Clamping after each factor, not once at the end, keeps the running product within int, so the
  // next 64-bit multiplication by an int cannot overflow. Factors 100000 and 100000 give
  // 2147483647.
  auto multiply = [&](int64_t factor) { product = std::clamp(product * factor, kMin, kMax); };
  for (const auto& [name, upgrade] : _container->globalUpgrades) multiply(upgrade->multiplier);
  for (const auto& upgrade : _container->tempUpgrades) multiply(upgrade->multiplier);
  return static_cast<int>(product);
}

// Dated boosts are not merged as named ones are: two calls with multiplier 2 leave two entries,
// which together give 4. One whose date has already passed goes at the next Update.
void TempUpgradesManager::CreateUpgrade(Currency::CurrencyType currencyType, int multiplier,
                                        engine::DateTime expireDate) {
  _container->tempUpgrades.push_back(std::make_shared<TempUpgrade>(currencyType, multiplier, expireDate));
}

std::vector<std::shared_ptr<TempUpgrade>> TempUpgradesManager::GetUpgrades(Currency::CurrencyType currencyType) const {
  std::vector<std::shared_ptr<TempUpgrade>> upgrades;
  for (const auto& upgrade : _container->tempUpgrades)
    if (upgrade->currencyType == currencyType) upgrades.push_back(upgrade);
  return upgrades;
}

void TempUpgradesManager::Restore(bool manualRestore, engine::TimeSpan restoreTime) {
  SaveSystem::SaveSystem* saveSystem = _saveSystem.Value();
  std::shared_ptr<TempUpgradesSaveContainer> current =
      saveSystem ? saveSystem->TryGetSave<TempUpgradesSaveContainer>() : nullptr;
  if (current) {
    // The save system's container replaces the one in memory, so references into the old one must
    // not be used after this call. A manual restore without a save ages the current container
    // instead.
    _container = std::move(current);
    DropNullBoosts();
  } else if (!manualRestore) {
    // Nothing saved: no time away is known.
    return;
  }
  // Without manualRestore this point is reached only when a save was found, so saveSystem is not
  // null here.
  const engine::TimeSpan span = manualRestore ? restoreTime : engine::DateTime::Now() - saveSystem->GetSaveTime();
  Age(static_cast<float>(span.ClampedToZero().TotalSeconds()));
}

void TempUpgradesManager::DropNullBoosts() {
  SaveSystem::DropNullEntries(_container->tempUpgrades, "tempUpgrades");
  SaveSystem::DropNullEntries(_container->globalUpgrades, "globalUpgrades");
}

// Removes nothing: a boost can fall to zero or below here and stays in the map until Update drops
// it. Dated boosts need no aging, as their end is a point in time.
void TempUpgradesManager::Age(float seconds) {
  for (const auto& [name, upgrade] : _container->globalUpgrades) upgrade->secondsLeft -= seconds;
}

void TempUpgradesManager::Update() {
  // This comes before the reference to tempUpgrades is taken below, because Restore may replace
  // the whole container.
  if (_pendingAway) {
    const engine::TimeSpan away = *_pendingAway;
    _pendingAway.reset();
    Restore(true, away);
  }
  bool removed = false;
  const engine::DateTime now = engine::DateTime::Now();
  auto& dated = _container->tempUpgrades;
  // A boost whose expireDate equals the current time has already ended.
  const auto expired = std::remove_if(dated.begin(), dated.end(), [&](const auto& u) { return u->expireDate <= now; });
  if (expired != dated.end()) {
    dated.erase(expired, dated.end());
    removed = true;
  }
  // Names are collected first and removed after the loop, so the map does not change while it is
  // being walked.
  std::vector<std::string> ended;
  const float elapsed = engine::Time::deltaTime();
  for (const auto& [name, upgrade] : _container->globalUpgrades) {
    upgrade->secondsLeft -= elapsed;
    if (upgrade->secondsLeft <= 0) ended.push_back(name);
  }
  for (const std::string& name : ended) _container->globalUpgrades.Remove(name);
  if (!ended.empty()) removed = true;
  // One signal covers all boosts dropped in this frame, and it goes out after the removals, so a
  // handler that calls GetGlobalMultiplier gets the new product.
  if (!removed) return;
  if (GameCore::ISignalSystem* signals = _signalSystem.Value()) signals->Fire(Signals::RoomsUpdateSignal{});
}

void TempUpgradesManager::OnTimeSkip(const Signals::TimeSkipSignal& signal) {
  // Negative minutes count as zero; a skip of 5 minutes takes 300 seconds off each named boost.
  Age(static_cast<float>(std::max(signal.Minutes, 0)) * 60.0f);
}

void TempUpgradesManager::OnApplicationPause(bool paused) {
  const engine::DateTime now = engine::DateTime::Now();
  if (paused) {
    _pauseDate = now;
    return;
  }
  // A resume without a pause seen takes nothing away.
  if (_pauseDate == engine::DateTime::MinValue()) return;
  // The rooms are paid for the time away with the boosts as they stood at the
  // pause, as at a cold start: the boosts age at the next frame, after every
  // resume handler has run.
  _pendingAway = now - _pauseDate;
}

serial::ObjectRef TempUpgradesManager::GetSaveContainer() { return serial::ObjectRef(_container); }

}  // namespace Managers::Upgrades
