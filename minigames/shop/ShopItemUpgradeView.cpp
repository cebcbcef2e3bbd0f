/*
 * Fills a shop card from one upgrade and keeps its button in step with the wallet. Initialize sets
 * currency, price, icons and texts, then calls UpdateUI, which also runs on each
 * WalletUpdatedSignal between Awake and OnDestroy. The price is compared in the currency given to
 * Initialize, so that has to be stored before the first UpdateUI.
 */
#include "minigames/shop/ShopItemUpgradeView.h"

#include <optional>

#include "economy/currency/Wallet.h"
#include "economy/numbers/Extensions.h"
#include "framework/signals/ISignalSystem.h"
#include "framework/signals/catalogue/Signals.h"
#include "minigames/shop/ShopTemplates.h"
#include "platform/engine/core/StringFormat.h"
#include "platform/services/localization/LocalizationManager.h"

namespace UI::Windows::Shop::Items {
namespace {

using Managers::Upgrades::UpgradeType;

// "12" gives 12, while "12a" stops after 2 of 3 characters and counts as no number; a missing
// index, an empty string or an overflow also gives none instead of an exception.
std::optional<int> IntOf(const std::vector<std::string>& values, size_t index) {
  if (index >= values.size()) return std::nullopt;
  try {
    size_t used = 0;
    const int value = std::stoi(values[index], &used);
    return used == values[index].size() ? std::optional<int>(value) : std::nullopt;
  } catch (...) {
    return std::nullopt;
  }
}

std::string ValueAt(const std::vector<std::string>& values, size_t index) {
  return index < values.size() ? values[index] : std::string();
}

}  // namespace

void ShopItemUpgradeView::Awake() {
  ShopItemView::Awake();
  if (GameCore::ISignalSystem* bus = _signalSystem.Value())
    bus->Subscribe<Signals::WalletUpdatedSignal>(engine::Bind<&ShopItemUpgradeView::UpdateUI>(this));
}

// The binding has to name the same method and object as in Awake to match that subscription.
void ShopItemUpgradeView::OnDestroy() {
  ShopItemView::OnDestroy();
  if (GameCore::ISignalSystem* bus = _signalSystem.Value())
    bus->Unsubscribe<Signals::WalletUpdatedSignal>(engine::Bind<&ShopItemUpgradeView::UpdateUI>(this));
}

const char* ShopItemUpgradeView::TemplatePath() const { return ShopTemplates::UpgradeViewPath; }

std::string ShopItemUpgradeView::RoomsText(int room) {
  return engine::Format(engine::LocalizationManager::GetTranslation(ForRoomsKey),
                        std::to_string(room) + ", " + std::to_string(room + 9) + ", " + std::to_string(room + 18));
}

std::string ShopItemUpgradeView::Description(const Managers::Upgrades::Upgrade& upgrade, const std::string& text) {
  const std::optional<int> room = IntOf(upgrade.values, 0);
  switch (upgrade.upgradeType) {
    case UpgradeType::AutoCollect:
    case UpgradeType::IncreaseRoomIncome:
      return engine::Format(text, room ? RoomsText(*room) : std::string());
    case UpgradeType::IncreaseAllIncome: {
      std::string result;
      const std::string by = ValueAt(upgrade.values, 1);
      // Each character 2 of the text is replaced, so "x2" with a second value of "5" reads "x5";
      // Format takes no part here.
      for (char c : text) result += c == '2' ? by : std::string(1, c);
      return result;
    }
    case UpgradeType::IncreaseHeartsIncome:
      // The value is a fraction shown as a percentage: "0.25" gives 25.
      return engine::Format(text, engine::ToString(Extensions::ToFloat(ValueAt(upgrade.values, 0)) * 100.0f));
    case UpgradeType::IncreaseRoomLevel:
      return engine::Format(text, ValueAt(upgrade.values, 1), room ? RoomsText(*room) : std::string());
  }
  return "";
}

void ShopItemUpgradeView::Initialize(Currency::CurrencyType currencyType,
                                     std::shared_ptr<Managers::Upgrades::Upgrade> upgrade) {
  Currency = currencyType;
  _upgrade = std::move(upgrade);
  if (!_upgrade) return;
  if (engine::ui::Text* label = price.get()) label->SetText(Extensions::ToReadableString(_upgrade->Price()));
  _shopViewConfig = ShopViewConfig::Load();
  SetCurrencyIcon(_shopViewConfig->GetCurrencyIcon(currencyType));

  const std::optional<int> room = IntOf(_upgrade->values, 0);
  // Icon 2 of a room income upgrade depends on the room's parity: room 4 gets the lipstick, room 5
  // the perfume. Without a readable room it falls through to the icons list, where an id outside
  // the list leaves the picture as it is.
  if (_upgrade->iconId == 2 && _upgrade->upgradeType == UpgradeType::IncreaseRoomIncome && room)
    SetImage(*room % 2 == 0 ? lipstickIcon.get() : perfumeIcon.get());
  else if (_upgrade->iconId >= 0 && static_cast<size_t>(_upgrade->iconId) < icons.size())
    SetImage(icons[static_cast<size_t>(_upgrade->iconId)].get());

  SetText(engine::LocalizationManager::GetTranslation(_upgrade->titleKey),
          Description(*_upgrade, engine::LocalizationManager::GetTranslation(_upgrade->descKey)));
  UpdateUI();
}

void ShopItemUpgradeView::UpdateUI() {
  // A wallet signal can arrive before Initialize has given the card an upgrade.
  if (!_upgrade) return;
  const Currency::Wallet* wallet = _wallet.Value();
  SetInteractable(wallet && wallet->GetCurrency(Currency) >= _upgrade->Price());
}

}  // namespace UI::Windows::Shop::Items
