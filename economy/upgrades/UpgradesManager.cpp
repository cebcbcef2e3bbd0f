/*
 * Sells upgrades level by level and turns each purchase into room, wallet or currency bonus
 * changes. Construction loads the saved lists and then merges the configured catalogues into them;
 * GetUpgrades filters the result for the shop. PurchaseUpgrade checks the balance, records the
 * level, takes the price, calls ApplyUpgrade and then announces the sale. Effects accumulate in
 * the room records and the two bonus maps, which GetSaveContainer gathers again for the save.
 * Reset clears what does not outlast it.
 */
#include "economy/upgrades/UpgradesManager.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <string>
#include <string_view>

#include "economy/currency/Wallet.h"
#include "economy/numbers/Extensions.h"
#include "economy/upgrades/IRoomLevels.h"
#include "framework/configs/ConfigManager.h"
#include "framework/save/SavedLists.h"
#include "framework/signals/catalogue/Signals.h"
#include "platform/engine/core/Exceptions.h"
#include "platform/engine/core/NumberParsing.h"

namespace Managers::Upgrades {

using bignum::BigInteger;
using Currency::CurrencyType;

namespace {

constexpr CurrencyType kCurrencies[] = {CurrencyType::A, CurrencyType::B, CurrencyType::C};

std::string_view Trimmed(std::string_view text) { return engine::TrimWhiteSpace(text); }

// An int from integer text, as the runtime's int.Parse reads it.
int ParseInt(std::string_view text) { return engine::ParseInt32(text); }

// A double from decimal text in the invariant culture.
double ParseDouble(std::string_view text) { return engine::ParseDecimalDouble(text); }

// Integer text of a catalogue row; a missing or empty text is 0.
BigInteger ParseAmount(const std::optional<std::string>& text) {
  // A row without defaultPrice therefore costs 0 beyond its price list, and GetUpgrades takes a
  // bought upgrade with price 0 off the shop list.
  if (!text || Trimmed(*text).empty()) return BigInteger();
  return BigInteger::Parse(Trimmed(*text));
}

// The pointer is borrowed from the list and holds only while the list keeps that upgrade; null
// means no match.
const Upgrade* FindById(const UpgradesManager::UpgradeList& list, int id) {
  for (const auto& upgrade : list)
    if (upgrade && upgrade->id == id) return upgrade.get();
  return nullptr;
}

}  // namespace

// The saved lists must be in place before the merge: MergeCatalogue looks up the existing upgrades
// by id to keep their levels, and loading afterwards would overwrite the merged values.
UpgradesManager::UpgradesManager() {
  if (SaveSystem::ISaveSystem* saveSystem = _saveSystem.Value()) {
    saveSystem->AddSaveable(this);
    if (auto saved = saveSystem->TryGetSave<UpgradesSaveContainer>()) {
      _purchasedUpgrades = UpgradeLists(saved->purchasedUpgrades);
      _tempUpgrades = saved->tempUpgrades;
      _globalCurrencyUpgrades = CurrencyBonuses(saved->globalCurrencyUpgrades);
      _tempCurrencyUpgrades = CurrencyBonuses(saved->tempCurrencyUpgrades);
      _upgrades = UpgradeLists(saved->upgrades);
      _globalCurrencyUpgradesCounter = saved->globalCurrencyUpgradesCounter;
      // Later code such as Reset reads list entries without a null check, so nulls are dropped
      // right after loading.
      SaveSystem::DropNullEntries(_purchasedUpgrades, "purchasedUpgrades");
      SaveSystem::DropNullEntries(_tempUpgrades, "tempUpgrades");
      SaveSystem::DropNullEntries(_upgrades, "upgrades");
    }
  }
  Configs::ConfigManager* configs = _configManager.Value();
  for (CurrencyType currency : kCurrencies)
    _upgradeConfigs.Set(currency, configs ? configs->TryGetConfig<UpgradesConfig>(
                                                std::string(UpgradeConfigName) + std::string(ToString(currency)))
                                          : nullptr);
  for (const auto& [currency, config] : _upgradeConfigs) MergeCatalogue(currency, config.get());
}

void UpgradesManager::MergeCatalogue(CurrencyType currency, const UpgradesConfig* config) {
  UpgradeList& list = _upgrades[currency];
  // Without a configuration the saved list stays as it is, rather than being emptied by the
  // clean-up below.
  if (!config) return;
  for (const UpgradeConfig& row : config->upgrades) {
    // The search also sees upgrades added by earlier rows, so two rows with the same id make one
    // upgrade with the later row's values.
    auto existing = std::find_if(list.begin(), list.end(), [&](const auto& u) { return u && u->id == row.id; });
    std::shared_ptr<Upgrade> fresh = CreateUpgrade(row);
    if (existing != list.end()) {
      // ApplyValues copies the level as well, and a fresh upgrade has level 0, so the bought level
      // is carried over first. Updating the existing object instead of replacing it keeps the
      // pointers in the purchased list valid for both lists.
      fresh->level = (*existing)->level;
      (*existing)->ApplyValues(*fresh);
    } else {
      list.push_back(std::move(fresh));
    }
  }
  // Upgrades whose row has gone leave the catalogue. The purchased list is not touched, so
  // UpgradePurchased still answers true for them.
  std::erase_if(list, [&](const auto& upgrade) {
    return !upgrade || std::none_of(config->upgrades.begin(), config->upgrades.end(),
                                    [&](const UpgradeConfig& row) { return row.id == upgrade->id; });
  });
}

std::shared_ptr<Upgrade> UpgradesManager::CreateUpgrade(const UpgradeConfig& config) const {
  serial::Array<BigInteger> prices;
  prices.reserve(config.price.size());
  // Formulas are evaluated once, here; GetPrice then only indexes the results, with the first
  // entry being the price at level 0.
  for (const std::string& formula : config.price) prices.push_back(Extensions::ParseExpression(formula));
  return std::make_shared<Upgrade>(std::move(prices), ParseAmount(config.coef), ParseAmount(config.defaultPrice),
                                   config.id, config.upgradeType, config.values, config.titleKey, config.descKey,
                                   config.iconId, config.sortPriority);
}

std::optional<UpgradesManager::UpgradeList> UpgradesManager::GetUpgrades(CurrencyType currency) {
  const UpgradeList* catalogue = _upgrades.Find(currency);
  if (!catalogue) return std::nullopt;
  // Only the list of pointers is copied: erasing from it leaves the catalogue whole, but the
  // upgrades themselves are shared with it.
  UpgradeList result = *catalogue;
  if (const UpgradeList* purchased = _purchasedUpgrades.Find(currency)) {
    for (const auto& upgrade : *catalogue) {
      const Upgrade* bought = FindById(*purchased, upgrade->id);
      if (!bought) continue;
      auto drop = [&] { std::erase_if(result, [&](const auto& u) { return u->id == upgrade->id; }); };
      // GetPrice gives the price of the next level. With three listed prices and no defaultPrice,
      // the third purchase brings level 3, the price becomes 0 and the upgrade leaves the shop.
      // One that is free from the start stays until it is bought.
      if (upgrade->upgradeType == UpgradeType::AutoCollect || upgrade->GetPrice().IsZero()) {
        drop();
        continue;
      }
      // This writes through to the catalogue's own upgrade. Where the catalogue and the purchased
      // list hold the same object, it changes nothing.
      for (const auto& entry : result)
        if (entry->id == upgrade->id) entry->level = bought->level;
    }
  }
  std::erase_if(result, [&](const auto& upgrade) {
    switch (upgrade->upgradeType) {
      case UpgradeType::AutoCollect:
      case UpgradeType::IncreaseRoomIncome:
      case UpgradeType::IncreaseRoomLevel:
        // For these three types values[0] is the room id, and only that room is asked, not the two
        // further rooms that ApplyUpgrade also changes. Without values there is no room to ask
        // about, so the upgrade is left out.
        return upgrade->values.empty() || !IsRoomOpen(upgrade->values[0]);
      default:
        return false;
    }
  });
  return result;
}

// A room that the holder does not have, or an id that is not a number, counts as closed.
bool UpgradesManager::IsRoomOpen(const std::string& roomIdText) const {
  IRoomLevels* rooms = _roomsHolder.Value();
  int roomId = 0;
  return rooms && engine::TryParseInt32(roomIdText, roomId) && rooms->IsRoomOpen(roomId);
}

bool UpgradesManager::PurchaseUpgrade(CurrencyType currency, const std::shared_ptr<Upgrade>& upgrade) {
  Currency::Wallet* wallet = _wallet.Value();
  if (!upgrade || !wallet) return false;
  // The price is taken before the level changes, because GetPrice would then answer for the
  // following level. The same amount is checked, charged and reported.
  const BigInteger price = upgrade->GetPrice();
  if (wallet->GetCurrency(currency) < price) return false;
  UpgradeList& purchased = _purchasedUpgrades[currency];
  auto entry = std::find_if(purchased.begin(), purchased.end(), [&](const auto& u) { return u && u->id == upgrade->id; });
  if (entry != purchased.end()) {
    (*entry)->level = upgrade->level + 1;
  } else {
    // A first purchase stores the caller's own object, so the shop entry and the purchased entry
    // share one level from here on.
    upgrade->level = 1;
    purchased.push_back(upgrade);
  }
  wallet->Decrease(price, currency);
  // The effect comes after the payment and before the two signals below, so their handlers find
  // the balance, the level and the effect up to date.
  ApplyUpgrade(*upgrade);
  if (GameCore::ISignalSystem* signals = _signalSystem.Value()) {
    signals->Fire(Signals::UpgradeSignal{});
    Signals::ShopItemPurchasedSignal purchase;
    purchase.id = upgrade->id;
    purchase.currencyType = currency;
    purchase.price = price;
    purchase.type = Signals::ShopItemType::Upgrade;
    signals->Fire(purchase);
  }
  return true;
}

void UpgradesManager::ApplyUpgrade(Upgrade& upgrade) {
  // Decimal commas become points for the parsers below, so "1,5" is read as 1.5. The text is
  // changed in the upgrade itself, which is why the parameter is not const.
  for (std::string& value : upgrade.values) std::replace(value.begin(), value.end(), ',', '.');
  const std::vector<std::string>& values = upgrade.values;
  auto roomUpgradePurchased = [this](int roomId, UpgradeType type) {
    if (GameCore::ISignalSystem* signals = _signalSystem.Value()) {
      Signals::UpgradePurchasedSignal signal;
      signal.RoomId = roomId;
      signal.UpgradeType = type;
      signals->Fire(signal);
    }
  };
  switch (upgrade.upgradeType) {
    case UpgradeType::AutoCollect: {
      if (values.empty()) return;
      const int room = ParseInt(values[0]);
      // Room 2 in the values stands for rooms 2, 11 and 20. Each record is changed before its own
      // signal is fired.
      for (int r : {room, room + 9, room + 18}) {
        GetRoomUpgrade(r)->autoCollect = true;
        roomUpgradePurchased(r, UpgradeType::AutoCollect);
      }
      return;
    }
    case UpgradeType::IncreaseRoomIncome: {
      if (values.size() < 2) return;
      const int room = ParseInt(values[0]);
      const float factor = engine::ParseDecimalFloat(values[1]);
      for (int r : {room, room + 9, room + 18}) {
        // Factors multiply across purchases: one of 2 and then one of 3 leave the room at 6 times
        // its income.
        GetRoomUpgrade(r)->incomeMultiplier *= factor;
        roomUpgradePurchased(r, UpgradeType::IncreaseRoomIncome);
      }
      return;
    }
    case UpgradeType::IncreaseAllIncome: {
      if (values.size() < 2) return;
      const auto currency = static_cast<CurrencyType>(ParseInt(values[0]));
      // values[0] is the number of the currency type. A bonus on B goes to the permanent map and
      // survives Reset; a bonus on another currency goes to the map that Reset clears.
      IncreaseCurrencyBonus(currency, ParseDouble(values[1]), currency == CurrencyType::B);
      return;
    }
    case UpgradeType::IncreaseHeartsIncome: {
      if (values.empty()) return;
      // This bonus is added, not multiplied: a multiplier of 1 and a value of 0.5 give 1.5.
      if (Currency::Wallet* wallet = _wallet.Value())
        wallet->SetBCurrencyMultiplier(wallet->BCurrencyMultiplier() + Extensions::ToFloat(values[0]));
      FireGlobalUpgradePurchased();
      return;
    }
    case UpgradeType::IncreaseRoomLevel: {
      if (values.size() < 2) return;
      const int room = ParseInt(values[0]);
      const int levels = ParseInt(values[1]);
      if (IRoomLevels* rooms = _roomsHolder.Value())
        for (int r : {room, room + 9, room + 18}) rooms->IncreaseRoomLevel(r, levels);
      return;
    }
  }
}

// Callers change the returned record directly, and it is the one that gets saved. Reset empties
// the list, so a pointer kept across a reset no longer belongs to the current state; ask again
// instead.
std::shared_ptr<RoomUpgrade> UpgradesManager::GetRoomUpgrade(int roomId) {
  for (const auto& upgrade : _tempUpgrades)
    if (upgrade && upgrade->roomId == roomId) return upgrade;
  auto created = std::make_shared<RoomUpgrade>(roomId);
  _tempUpgrades.push_back(created);
  return created;
}

void UpgradesManager::IncreaseCurrencyBonus(CurrencyType currency, double value, bool global) {
  // Written as a negation so that NaN is refused as well. A refused value changes no bonus, leaves
  // the counter alone and fires no signal.
  if (!(value > 1)) return;
  CurrencyBonuses& bonuses = global ? _globalCurrencyUpgrades : _tempCurrencyUpgrades;
  if (double* entry = bonuses.Find(currency)) {
    // A stored 0 would swallow every later factor, so an entry below 1 is raised first: 0 and then
    // a value of 2 give 2.
    if (*entry < 1) *entry = 1;
    *entry *= value;
  } else {
    bonuses.Add(currency, value);
  }
  if (global) ++_globalCurrencyUpgradesCounter;
  FireGlobalUpgradePurchased();
}

double UpgradesManager::GetCurrencyBonus(CurrencyType currency) const {
  // A missing entry, or one not above 1, counts as 1, so a bonus can never lower income. A
  // permanent 2 and a temporary 3 give 6.
  auto factor = [currency](const CurrencyBonuses& bonuses) {
    const double* entry = bonuses.Find(currency);
    return entry && *entry > 1 ? *entry : 1.0;
  };
  return factor(_globalCurrencyUpgrades) * factor(_tempCurrencyUpgrades);
}

void UpgradesManager::FireGlobalUpgradePurchased() {
  if (GameCore::ISignalSystem* signals = _signalSystem.Value()) signals->Fire(Signals::GlobalUpgradePurchasedSignal{});
}

// The permanent bonuses and their counter are deliberately absent here: they outlast the reset.
void UpgradesManager::Reset() {
  _tempUpgrades = {};
  _purchasedUpgrades = UpgradeLists();
  _tempCurrencyUpgrades = CurrencyBonuses();
  // Emptying the purchased lists does not touch the upgrade objects, which live on in the
  // catalogue. Without this their old level would keep the price of the next purchase high.
  for (CurrencyType currency : {CurrencyType::A, CurrencyType::B})
    if (UpgradeList* list = _upgrades.Find(currency))
      for (const auto& upgrade : *list) upgrade->level = 0;
}

bool UpgradesManager::UpgradePurchased(CurrencyType currency, int id) const {
  const UpgradeList* purchased = _purchasedUpgrades.Find(currency);
  return purchased && FindById(*purchased, id);
}

serial::ObjectRef UpgradesManager::GetSaveContainer() {
  // The container is filled anew on each call from the current members. Its fields must match
  // those the constructor reads back, or a value would be lost at the next load.
  auto container = std::make_shared<UpgradesSaveContainer>();
  container->purchasedUpgrades = UpgradeLists(_purchasedUpgrades);
  container->tempUpgrades = _tempUpgrades;
  container->globalCurrencyUpgrades = CurrencyBonuses(_globalCurrencyUpgrades);
  container->tempCurrencyUpgrades = CurrencyBonuses(_tempCurrencyUpgrades);
  container->upgrades = UpgradeLists(_upgrades);
  container->globalCurrencyUpgradesCounter = _globalCurrencyUpgradesCounter;
  return serial::ObjectRef(container);
}

}  // namespace Managers::Upgrades
