/*
 * Keeps a daily count of rewarded videos and shows it on the page's label and button. Initialize
 * loads the count with its date, drops it if that date is not today, and lets Update start
 * working. Update refreshes the label and the button, while a click leads through VideoAd to
 * OnVideoWatched, which raises the count, pays and saves. The two purchase callbacks only signal
 * the end of a purchase and log it.
 */
#include "minigames/shop/ShopInAppPage.h"

#include <algorithm>

#include "economy/currency/Wallet.h"
#include "framework/signals/ISignalSystem.h"
#include "framework/signals/catalogue/Signals.h"
#include "framework/storage/DataStorage.h"
#include "framework/time/TimeProvider.h"
#include "online/ads/VideoAd.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/core/StringFormat.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/ui/core/AccessibleLabel.h"
#include "platform/ui/graphics/Graphic.h"

namespace UI::Windows::Shop::Pages {

// The day check, the saved date and the countdown all take their time from here, so they agree on
// one clock; without a TimeProvider that is the engine's own.
engine::DateTime ShopInAppPage::Now() const {
  const PelluxUtils::TimeProvider* time = _timeProvider.Value();
  return time ? time->GetTime() : engine::DateTime::Now();
}

void ShopInAppPage::Initialize(ShopWindow* shopWindow) {
  ShopPage::Initialize(shopWindow);
  int count = 0;
  engine::DateTime stored;
  if (Managers::DataStorage* storage = _dataStorage.Value()) {
    storage->ReadData(CurrentWatchCountKey, count);
    storage->ReadData(PreviousDateKey, stored);
  }
  // Only the calendar day matters, not the hours passed: a count saved at 23:50 is dropped at
  // 00:10.
  if (stored.Date() != Now().Date()) count = 0;
  // A negative stored count would allow more than the day's videos, so it is raised to 0.
  _currentWatchCount = std::max(0, count);
  // Stores a dropped count under today's date and sets _resetDate, which UpdateLabel needs for the
  // countdown.
  Save();
  _initialized = true;
  UpdateLabel();
}

void ShopInAppPage::Save() {
  _previousDate = Now();
  // One second into the next day: a save at 15:00 on Monday gives Tuesday 00:00:01.
  _resetDate = _previousDate.Date().AddDays(1).AddSeconds(1);
  if (Managers::DataStorage* storage = _dataStorage.Value()) {
    storage->PutData(CurrentWatchCountKey, serial::ObjectRef(_currentWatchCount));
    storage->PutData(PreviousDateKey, serial::ObjectRef(_previousDate));
  }
}

void ShopInAppPage::UpdateLabel() {
  engine::ui::Text* label = rewardedText.get();
  if (_currentWatchCount < WatchTimes) {
    if (label) {
      label->SetText(std::to_string(_currentWatchCount) + "/" + std::to_string(WatchTimes));
      engine::ui::AccessibleLabel::On(label->gameObject(), "Labels/VIDEOS_WATCHED",
                                      {std::to_string(_currentWatchCount), std::to_string(WatchTimes)});
    }
    return;
  }
  // Held at zero, so the label never shows a negative time once _resetDate has passed.
  const engine::TimeSpan left = std::max(_resetDate - Now(), engine::TimeSpan::Zero());
  if (label) {
    label->SetText(engine::FormatArg(left).ToString("hh\\:mm\\:ss"));
    engine::ui::AccessibleLabel::On(label->gameObject(), "Labels/NEXT_VIDEO_IN", {label->text()});
  }
  // Update returns before its own button code when the limit is reached, so the button is switched
  // off here.
  if (engine::ui::Button* button = adButton.get()) button->SetInteractable(false);
}

void ShopInAppPage::Update() {
  // Until Initialize has run, the count is not loaded and the label would show a false 0.
  if (!_initialized) return;
  UpdateLabel();
  if (_currentWatchCount >= WatchTimes) return;
  const Ads::VideoAd* videoAd = _videoAd.Value();
  const bool ready = videoAd && videoAd->IsAdLoaded();
  if (engine::ui::Button* button = adButton.get()) {
    button->SetInteractable(ready);
    // The child graphics follow the button, so they do not catch taps while no video is loaded.
    for (engine::ui::Graphic* graphic : button->gameObject()->GetComponentsInChildren<engine::ui::Graphic>(true))
      graphic->SetRaycastTarget(ready);
  }
}

void ShopInAppPage::ButtonWatchVideoClicked() {
  if (_currentWatchCount >= WatchTimes) return;
  // The video pays this page only, and at most the day's three.
  if (Ads::VideoAd* videoAd = _videoAd.Value()) videoAd->Show(engine::Bind<&ShopInAppPage::OnVideoWatched>(this));
}

void ShopInAppPage::OnVideoWatched() {
  // Checked again because the count may have changed between the click and the end of the video.
  if (_currentWatchCount >= WatchTimes) return;
  engine::Log::Info("Increase watch count: cw= " + std::to_string(_currentWatchCount));
  ++_currentWatchCount;
  if (Currency::Wallet* wallet = _wallet.Value()) wallet->Increase(Reward, Currency::CurrencyType::C);
  UpdateLabel();
  Save();
}

// Credits nothing and ignores the product; it only reports that the purchase is over.
void ShopInAppPage::OnPurchaseCompleted(engine::Product*) {
  if (GameCore::ISignalSystem* bus = _signalSystem.Value()) bus->Fire(Signals::IapEndedSignal{});
  engine::Log::Info("Purchase complete!!!!");
}

void ShopInAppPage::OnProductPurchaseFailed(engine::Product* product, engine::PurchaseFailureReason reason) {
  if (GameCore::ISignalSystem* bus = _signalSystem.Value()) bus->Fire(Signals::IapEndedSignal{});
  engine::Log::Error("Unable to purchase item \"" + (product ? product->metadata().localizedTitle : std::string()) +
                     "\". Reason: " + engine::ToString(reason));
}

}  // namespace UI::Windows::Shop::Pages
