/*
 * Decides whether a reset is free or must be paid for, and carries it out once. Init prepares the
 * texts and the price, then Inititalize compares the stored date with the clock and shows either
 * the free button or the paid group with its countdown. Update runs the countdown and calls
 * Inititalize again when it ends. The free button, the video reward and the crystal payment all
 * end in DoReset, where _resetDone turns away any second attempt.
 */
#include "economy/reset/ResetWindow.h"

#include <any>
#include <cstdio>
#include <optional>

#include "economy/numbers/Extensions.h"
#include "framework/storage/DataStorage.h"
#include "framework/configs/Formulas.h"
#include "framework/signals/catalogue/Signals.h"
#include "framework/storage/DataStorageKeys.h"
#include "framework/ui/window/WindowsList.h"
#include "platform/engine/core/StringFormat.h"
#include "platform/services/localization/LocalizationManager.h"

namespace Gameplay::Reset {

using GameCore::UI::WindowSystem::WindowsList;

namespace {
const engine::TimeSpan ResetPeriod = engine::TimeSpan::FromHours(24);
}

std::string ResetWindow::FormatTime(engine::TimeSpan span) {
  // Duration() drops the sign, so the fields are never negative and a result such as "23:59:59"
  // fits the buffer with room to spare.
  const engine::TimeSpan whole = span.Duration();
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", whole.Hours(), whole.Minutes(), whole.Seconds());
  return text;
}

void ResetWindow::Show(const engine::Ref<engine::GameObject>& object, bool visible) {
  if (engine::GameObject* o = object.get()) o->SetActive(visible);
}

void ResetWindow::Init(GameCore::UI::WindowSystem::IWindowManager* winManager,
                       const GameCore::UI::WindowSystem::WindowArgs&) {
  // Kept as a second choice for DoReset, when the registry has no window manager.
  _wManager = winManager;
  timerTxt = engine::LocalizationManager::GetTranslation(TIMER_TEXT_KEY);
  Managers::Configs::ConfigManager* configs = _configs.Value();
  const auto formulas = configs ? configs->TryGetConfig<Managers::Configs::Formulas>("Formulas") : nullptr;
  // Without the config the price is 0, and the same number goes into the label and the button's
  // gemsAmount.
  _resetPrice = formulas ? formulas->coinsForWatchPrice : 0;
  startForTxt = engine::Format(engine::LocalizationManager::GetTranslation(START_FOR_TEXT_KEY), _resetPrice);
  if (engine::ui::Button* free = callButton.get())
    free->onClick().AddListener(engine::Bind<&ResetWindow::OnCallClicked>(this));
  if (GameCore::UI::IAPRequestButton* paid = startForDiamodsButton.get())
    paid->gemsAmount = bignum::BigInteger(_resetPrice);
  // Comes last because it writes startForTxt, which is prepared above, to the price label.
  Inititalize();
}

void ResetWindow::Inititalize() {
  Currency::Wallet* wallet = _wallet.Value();
  if (engine::ui::Text* reward = rewardText.get())
    reward->SetText(wallet ? Extensions::ToReadableString(wallet->GetBCurrency()) : std::string());
  if (engine::ui::Text* price = startForText.get()) price->SetText(startForTxt);
  // Inititalize runs again when the countdown ends: one listener each.
  if (engine::ui::Button* video = watchVideoButton.get()) {
    video->onClick().RemoveListener(engine::Bind<&ResetWindow::OnWatchVideoClicked>(this));
    video->onClick().AddListener(engine::Bind<&ResetWindow::OnWatchVideoClicked>(this));
  }
  if (GameCore::UI::IAPRequestButton* paid = startForDiamodsButton.get()) {
    paid->onClick().RemoveListener(engine::Bind<&ResetWindow::StartForDiamodsClicked>(this));
    paid->onClick().AddListener(engine::Bind<&ResetWindow::StartForDiamodsClicked>(this));
  }
  // Set before the read so that a missing date leaves the earliest time, which makes the time
  // passed far longer than 24 hours and the reset free.
  lastResetDate = engine::DateTime::MinValue();
  if (Managers::DataStorage* storage = _dataStorage.Value())
    storage->ReadData(Managers::DataStorageKeys::LastResetDateKey, lastResetDate);
  // A clock set back counts as no time passed.
  const engine::TimeSpan passed = (engine::DateTime::Now() - lastResetDate).ClampedToZero();
  // 23 hours passed gives the paid group and the countdown, 25 hours the free button.
  const bool free = passed > ResetPeriod;
  activeTimer = !free;
  Show(callButton, free);
  Show(buyReset, !free);
  Show(timerText, !free);
}

void ResetWindow::Update() {
  // Without this return the next frame could enable the video button that DoReset has just
  // disabled.
  if (_resetDone) return;
  if (engine::ui::Button* video = watchVideoButton.get()) {
    Ads::VideoAd* videoAd = _videoAd.Value();
    video->SetInteractable(videoAd && videoAd->IsAdLoaded());
  }
  if (!activeTimer) return;
  const engine::TimeSpan passed = (engine::DateTime::Now() - lastResetDate).ClampedToZero();
  const engine::TimeSpan left = ResetPeriod - passed;
  // At exactly 24 hours this is already true while Inititalize still asks for more than 24; it
  // then sets activeTimer again and the next frame retries.
  if (left <= engine::TimeSpan::Zero()) {
    activeTimer = false;
    Inititalize();
    return;
  }
  if (engine::ui::Text* timer = timerText.get()) timer->SetText(timerTxt + " " + FormatTime(left));
}

void ResetWindow::OnCallClicked() { DoReset(); }

void ResetWindow::OnWatchVideoClicked() {
  if (_resetDone) return;
  Ads::VideoAd* videoAd = _videoAd.Value();
  if (!videoAd) return;
  videoAd->Show(engine::Action<>::Owned(this, [this] { OnAdCompleted(); }));
}

void ResetWindow::StartForDiamodsClicked() {
  // Checked before the payment, since DoReset would refuse a second reset only after the crystals
  // were taken.
  if (_resetDone) return;
  Currency::Wallet* wallet = _wallet.Value();
  const bignum::BigInteger price(_resetPrice);
  if (!wallet || wallet->GetCurrency(Currency::CurrencyType::C) < price) return;
  wallet->Decrease(price, Currency::CurrencyType::C);
  DoReset();
}

void ResetWindow::OnAdCompleted() {
  // Only while the window is shown.
  if (gameObject()->activeInHierarchy()) DoReset();
}

void ResetWindow::DoReset() {
  if (_resetDone) return;
  // Set before anything else is called, so a call that comes back here during the steps below
  // returns at once.
  _resetDone = true;
  // The window stays on screen while it pops out: nothing more to press.
  if (engine::ui::Button* b = callButton.get()) b->SetInteractable(false);
  if (engine::ui::Button* b = watchVideoButton.get()) b->SetInteractable(false);
  if (GameCore::UI::IAPRequestButton* b = startForDiamodsButton.get()) b->SetInteractable(false);
  if (Managers::DataStorage* storage = _dataStorage.Value())
    storage->PutData(Managers::DataStorageKeys::LastResetDateKey, serial::ObjectRef(engine::DateTime::Now()));
  // The payout as it stands before the reset; none without a wallet.
  std::any payout;
  // Read before the signal is fired, because its receivers may change the wallet.
  if (Currency::Wallet* wallet = _wallet.Value()) payout = wallet->GetBCurrency();
  GameCore::UI::WindowSystem::IWindowManager* windows = _windowManager.Value();
  if (!windows) windows = _wManager;
  if (windows) windows->Open(WindowsList::ResetBonusWindow, {payout});
  if (GameCore::ISignalSystem* bus = _signalSystem.Value()) bus->Fire(Signals::ResetSignal{});
  Close();
}

}  // namespace Gameplay::Reset
