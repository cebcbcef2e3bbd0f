/*
 * Grants one timed boost by two routes that meet in GetWatchBonus: OnPurchase takes the price
 * first, while OnWatchVideo hands GetWatchBonus to the ad as its callback. Init reads the terms
 * and the stored count and hooks up the buttons, Update keeps the video button in step with the
 * ad, and Close unhooks both buttons. Both routes share the latch _granted, so a second click or a
 * late callback changes nothing.
 */
#include "hotel/windows/WatchWindow.h"

#include "framework/storage/DataStorage.h"
#include "framework/configs/Formulas.h"
#include "framework/signals/catalogue/Signals.h"
#include "platform/engine/core/StringFormat.h"
#include "platform/services/localization/LocalizationManager.h"

namespace UI::Windows {

void WatchWindow::Init(GameCore::UI::WindowSystem::IWindowManager* winManager,
                       const GameCore::UI::WindowSystem::WindowArgs&) {
  _wManager = winManager;
  _currentWatchCount = 0;
  if (Managers::DataStorage* storage = _dataStorage.Value()) storage->ReadData(CurrentWatchCountKey, _currentWatchCount);
  auto* configs = _configs.Value();
  if (auto formulas = configs ? configs->TryGetConfig<Managers::Configs::Formulas>("Formulas") : nullptr) {
    _watchMinutes = formulas->watchMinutes;
    _watchMaxMinutes = formulas->watchMaxMinutes;
    _watchMultiplier = formulas->watchBonus;
    _spinPrice = formulas->coinsForWatchPrice;
  }
  if (engine::ui::Text* t = purchaseText.get())
    t->SetText(engine::Format(engine::LocalizationManager::GetTranslation(StartForKey), _spinPrice));
  if (engine::ui::Text* t = text.get()) t->SetText(engine::LocalizationManager::GetTranslation(WatchTextKey));
  if (auto* price = purchaseButton.get()) {
    price->gemsAmount = bignum::BigInteger(_spinPrice);
    price->onClick().AddListener(engine::Bind<&WatchWindow::OnPurchase>(this));
  }
  if (auto* video = adButton.get()) {
    video->onClick().AddListener(engine::Bind<&WatchWindow::OnWatchVideo>(this));
    // Pressing stays off until Update finds a loaded ad.
    video->SetInteractable(false);
  }
}

void WatchWindow::Update() {
  if (engine::ui::Button* video = adButton.get()) {
    Ads::VideoAd* ads = _videoAd.Value();
    // Asked anew on each update, so the button follows an ad that finishes loading while the
    // window is open.
    video->SetInteractable(!_granted && ads && ads->IsAdLoaded());
  }
}

void WatchWindow::OnWatchVideo() {
  if (_granted) return;
  if (Ads::VideoAd* ads = _videoAd.Value()) ads->Show(engine::Bind<&WatchWindow::GetWatchBonus>(this));
}

void WatchWindow::OnPurchase() {
  if (_granted) return;
  Currency::Wallet* wallet = _wallet.Value();
  const bignum::BigInteger price(_spinPrice);
  // A balance equal to the price is enough: at a price of 20, 20 crystals pass and 19 leave
  // everything untouched.
  if (!wallet || wallet->GetCurrency(Currency::CurrencyType::C) < price) return;
  wallet->Decrease(price, Currency::CurrencyType::C);
  GetWatchBonus();
}

void WatchWindow::GetWatchBonus() {
  // Checked again here because the ad answers later than OnWatchVideo asked, and a purchase may
  // have come in between.
  if (_granted) return;
  _granted = true;
  // The length is passed in seconds: 30 minutes become 1800.
  if (auto* boosts = _tempUpgradesManager.Value())
    boosts->AddGlobalUpgrade(WatchUpgradeKey, _watchMultiplier, static_cast<float>(_watchMinutes) * 60.0f,
                             Currency::CurrencyType::C);
  ++_currentWatchCount;
  if (Managers::DataStorage* storage = _dataStorage.Value()) storage->PutData(CurrentWatchCountKey, _currentWatchCount);
  // Fired after the new count is handed to the storage, so that a listener reading it there does
  // not get the old one.
  if (GameCore::ISignalSystem* bus = _signalSystem.Value()) bus->Fire(Signals::WatchSignal{});
  Close();
}

void WatchWindow::Close() {
  if (auto* video = adButton.get()) video->onClick().RemoveAllListeners();
  if (auto* price = purchaseButton.get()) price->onClick().RemoveAllListeners();
  AnimatedWindow::Close();
}

}  // namespace UI::Windows
