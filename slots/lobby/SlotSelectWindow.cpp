/*
 * Drives the slot lobby from opening to scene change. OpenAsync connects, reads the balance, wires
 * the buttons and restores the video count, and only then lets Update refresh the watch button.
 * Taps on chips, chests and videos end as requests in the shared queue, whose callbacks unlock the
 * window or correct the label later. _balance is the last value read from the wallet and decides
 * which chests are enabled and whether a theme may start, while _loading keeps purchases to one at
 * a time.
 */
#include "slots/lobby/SlotSelectWindow.h"

#include <algorithm>
#include <string>

#include "economy/numbers/Extensions.h"
#include "framework/signals/catalogue/FrameworkSignals.h"
#include "framework/ui/window/WindowsList.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/core/StringFormat.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/services/localization/LocalizationManager.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/core/AccessibleLabel.h"
#include "platform/ui/graphics/Graphic.h"
#include "slots/scene/SlotGameLauncher.h"
#include "slots/windows/ChipsPurchaseLedger.h"

namespace UI::Windows {

using GameCore::UI::WindowSystem::WindowArgs;
using GameCore::UI::WindowSystem::WindowsList;

namespace {
std::string Term(const char* key) { return engine::LocalizationManager::GetTranslation(key); }
}  // namespace

// Returns while OpenAsync may still be waiting for the server, so the window exists for a while
// without wired buttons.
void SlotSelectWindow::Init(GameCore::UI::WindowSystem::IWindowManager* winManager, const WindowArgs& args) {
  UIWindow::Init(winManager, args);
  OpenAsync();
}

// Falls back to the engine's own clock when no time provider is registered.
engine::DateTime SlotSelectWindow::Now() const {
  const PelluxUtils::TimeProvider* time = _timeProvider.Value();
  return time ? time->GetTime() : engine::DateTime::Now();
}

// The order matters: the connection comes before the balance read, that read before an old
// purchase is settled, and the stored count before _opened is set.
engine::Task<> SlotSelectWindow::OpenAsync() {
  if (GameServer::IServer* server = _serverConnection.Value(); server && !server->IsConnected())
    co_await server->Connect();
  // Shared with the failure callback, because the returned number alone cannot show that the read
  // failed. A failed read must not settle an old purchase.
  auto readFailed = std::make_shared<bool>(false);
  // A named action: GCC 12 destroys a capturing temporary of a co_await twice.
  engine::Action<> onReadFailed = engine::Action<>::Owned(this, [this, readFailed] {
    *readFailed = true;
    OnServerDisconnected();
  });
  if (Currency::Wallet* wallet = _wallet.Value())
    _balance = co_await wallet->GetRemoteCurrency(Currency::RemoteCurrencyType::D, onReadFailed);
  else
    OnServerDisconnected();
  // A purchase an earlier run left open is settled by the chips the server has.
  if (_wallet.Value() && !*readFailed) ChipsPurchaseLedger::SettleOrphan(_balance, false);

  // Stores each handler at the same index as its button, so OnDestroy can remove exactly what was
  // added. A missing button is left out of both lists, which keeps them aligned.
  auto wire = [this](engine::ui::Button* button, engine::Action<> handler) {
    if (!button) return;
    button->onClick().AddListener(handler);
    _handlers.push_back(handler);
    _wiredButtons.emplace_back(button);
  };
  // The handlers capture the index, not the item, and the click methods check it against the list
  // again.
  for (size_t i = 0; i < slotItems.size(); ++i)
    wire(slotItems[i].slotButton.get(), engine::Action<>::Owned(this, [this, i] { OnSlotItemClicked(i); }));
  for (size_t i = 0; i < buyChipsItems.size(); ++i) {
    BuyChipsItem& item = buyChipsItems[i];
    // The button carries the price too, so it has to match the amount that OnBuyChipsClicked
    // charges.
    if (GameCore::UI::IAPRequestButton* button = item.button.get()) button->gemsAmount = item.crystalsAmount;
    if (engine::ui::Text* text = item.chipsAmountText.get()) text->SetText(Extensions::ToReadableString(item.chipsAmount));
    if (engine::ui::Text* text = item.crystalsAmountText.get()) text->SetText(std::to_string(item.crystalsAmount));
    wire(item.button.get(), engine::Action<>::Owned(this, [this, i] { OnBuyChipsClicked(i); }));
  }
  for (size_t i = 0; i < buyBoosterItems.size(); ++i) {
    BuyBoosterItem& item = buyBoosterItems[i];
    if (engine::ui::Text* text = item.chipsAmountText.get()) text->SetText(Extensions::ToReadableString(item.chipsAmount));
    if (engine::ui::Image* icon = item.chestIcon.get()) icon->SetSprite(item.chestSprite.get());
    wire(item.button.get(), engine::Action<>::Owned(this, [this, i] { OnBuyBoosterClicked(i); }));
  }

  engine::Ref<SlotSelectWindow> self = this;
  // The loading screen is lifted and the content shown only once the chest buttons match the
  // balance.
  RefreshBalance([self] {
    if (SlotSelectWindow* lobby = self.get()) {
      lobby->SetLoadingScreen(false);
      if (engine::GameObject* shown = lobby->content.get()) shown->SetActive(true);
    }
  });

  Managers::DataStorage* storage = _dataStorage.Value();
  _currentWatchCount = 0;
  // MinValue stands for "nothing stored", which the check after the read relies on.
  _previousDate = engine::DateTime::MinValue();
  if (storage) {
    storage->ReadData(CurrentWatchCountKey, _currentWatchCount);
    storage->ReadData(PreviousDateKey, _previousDate);
  }
  // On a first run the day counts as today, so the comparison below finds no change of day.
  if (_previousDate == engine::DateTime::MinValue()) _previousDate = Now();
  // Only the calendar day counts, not 24 hours: three videos watched at 23:50 are available again
  // at 00:10.
  if (Now().Date() != _previousDate.Date()) _currentWatchCount = 0;
  // A stored value outside the range would break UpdateWatchButton, which tests for exactly
  // WatchTimes; a stored 7 becomes 3 and shows the countdown.
  _currentWatchCount = std::clamp(_currentWatchCount, 0, WatchTimes);
  if (engine::ui::Text* text = watchChipsText.get()) text->SetText(Extensions::ToReadableString(AdChipsAmount));
  InitializeResetDate();

  wire(watchButton.get(), engine::Bind<&SlotSelectWindow::OnWatchButtonClicked>(this));
  wire(infoButton.get(), engine::Bind<&SlotSelectWindow::OnInfoButtonClicked>(this));
  if (_subscriptions.Empty())
    _subscriptions.Subscribe<Currency::RemoteCurrencyUpdatedSignal>(
        _signalSystem.Value(), engine::Action<>(engine::Bind<&SlotSelectWindow::OnBalanceUpdated>(this)));
  // Set last, so Update never draws the watch button from a count that is not loaded yet.
  _opened = true;
}

// Reads the balance again and enables the chests it covers. Without a wallet the last known
// balance is used, and the completion still runs.
engine::Task<> SlotSelectWindow::RefreshBalance(std::function<void()> completion) {
  if (Currency::Wallet* wallet = _wallet.Value())
    _balance = co_await wallet->GetRemoteCurrency(Currency::RemoteCurrencyType::D,
                                                  engine::Bind<&SlotSelectWindow::OnServerDisconnected>(this));
  // An exact match is enough: with 500 chips a chest for 500 is enabled and one for 501 is greyed
  // out.
  for (BuyBoosterItem& item : buyBoosterItems) SetEnabled(_balance >= item.chipsAmount, item.button.get());
  if (completion) completion();
}

void SlotSelectWindow::OnBalanceUpdated() { RefreshBalance(nullptr); }

// Changes three things together: whether the button reacts, its material (an empty name when
// enabled) and whether its graphics take taps.
void SlotSelectWindow::SetEnabled(bool enabled, engine::ui::Button* button) {
  if (!button) return;
  button->SetInteractable(enabled);
  if (engine::ui::Image* image = button->image()) image->SetMaterial(enabled ? std::string() : greyoutMaterial);
  for (engine::ui::Graphic* graphic : button->gameObject()->GetComponentsInChildren<engine::ui::Graphic>(true))
    graphic->SetRaycastTarget(enabled);
}

void SlotSelectWindow::SetLoadingScreen(bool shown) {
  if (engine::GameObject* screen = loadingScreen.get()) screen->SetActive(shown);
}

void SlotSelectWindow::OnSlotItemClicked(size_t index) {
  // Once the scene is loading, further taps are dropped, so the coroutine starts only once.
  if (index >= slotItems.size() || _sceneLoading) return;
  const SlotsType theme = slotItems[index].slotType;
  // The second tap on the same theme starts it. The check uses the last balance read, so 39 chips
  // give a warning that leaves the lobby open, and 40 chips start the game.
  if (theme == _selectedSlot) {
    if (_balance < MinChips) {
      OpenWarning(WarningKey, LowBalanceKey, false);
      return;
    }
    // Set before the scene load begins, as the choice is handed over through this static value.
    Gameplay::Slots::SlotGameLauncher::SlotType = theme;
    _sceneLoading = true;
    StartCoroutine(LoadSlotScene());
    return;
  }
  _selectedSlot = theme;
  if (engine::ui::Text* text = selectedText.get())
    text->SetText(Term("UIMetaTexts/SELECTED") + ": " + Term(("Slots/" + Tavrin::MiniGames::Slots::Data::ToString(theme)).c_str()));
  // Goes through every item, not just the tapped one, so the theme selected before shrinks back to
  // 1.
  for (const SlotItem& item : slotItems) {
    engine::ui::Button* button = item.slotButton.get();
    if (!button) continue;
    const float scale = item.slotType == theme ? ItemScale : 1.0f;
    engine::TransformTweens::Scale(button->transform(), engine::Vector3(scale, scale, scale), ScaleTime);
  }
}

// Starts a frame after the tap, then hides the lobby's controls behind the loading screen before
// asking for the new scene.
engine::Routine SlotSelectWindow::LoadSlotScene() {
  co_await engine::NextFrame{};
  if (engine::GameObject* exit = exitButton.get()) exit->SetActive(false);
  if (engine::ui::Button* info = infoButton.get()) info->gameObject()->SetActive(false);
  if (engine::GameObject* shown = content.get()) shown->SetActive(false);
  SetLoadingScreen(true);
  // The scene replaces this one at the end of the frame; the lobby closes with it.
  engine::SceneManager::LoadScene(SlotSceneName);
  Close();
}

// Takes the crystals through the ledger, then queues the chips. _loading stays set until the queue
// reports the outcome, which blocks chest purchases as well.
void SlotSelectWindow::OnBuyChipsClicked(size_t index) {
  if (_loading || index >= buyChipsItems.size()) return;
  _loading = true;
  const BuyChipsItem item = buyChipsItems[index];
  // The crystals are taken and the purchase kept (and saved) until its outcome is known; one at a time.
  if (item.chipsAmount <= 0 || item.crystalsAmount <= 0 ||
      !ChipsPurchaseLedger::Begin(item.crystalsAmount, item.chipsAmount)) {
    // The ledger refused or the item has no valid amounts. Nothing was queued, so no callback
    // would release the lock.
    _loading = false;
    return;
  }
  SetLoadingScreen(true);
  engine::Ref<SlotSelectWindow> self = this;
  ChipsRequestQueue::Request request;
  request.add = true;
  request.amount = item.chipsAmount;
  // A price above 0 is what makes the queue read the balance and report to the ledger.
  request.price = item.crystalsAmount;
  request.onSuccess = [self] {
    if (SlotSelectWindow* lobby = self.get()) {
      lobby->_loading = false;
      lobby->SetLoadingScreen(false);
    }
  };
  // The ledger gives the crystals back when the chips did not arrive.
  request.onFailure = [self] {
    if (SlotSelectWindow* lobby = self.get()) {
      lobby->_loading = false;
      lobby->SetLoadingScreen(false);
      lobby->OpenWarning(WarningKey, ConnectionLostKey, true);
    }
  };
  _requests->Push(std::move(request));
  // Fired as soon as the purchase is queued, not when the chips arrive; the chest signal below
  // waits for success.
  if (GameCore::ISignalSystem* bus = _signalSystem.Value())
  {
    SlotBuyCoinsSignal signal;
    signal.SpentCrystals = item.crystalsAmount;
    signal.CoinsCount = item.chipsAmount;
    bus->Fire(signal);
  }
}

void SlotSelectWindow::OnBuyBoosterClicked(size_t index) {
  if (_loading || index >= buyBoosterItems.size()) return;
  // Locked before the balance is awaited, so a quick second tap cannot start another purchase.
  _loading = true;
  BuyBoosterAsync(index);
}

// Reads the balance afresh instead of trusting the one on screen. With 300 chips and a chest for
// 500 it unlocks and returns without sending anything.
engine::Task<> SlotSelectWindow::BuyBoosterAsync(size_t index) {
  // A copy, because it is used after the await and again in the callback, when the lobby and its
  // list may be gone.
  const BuyBoosterItem item = buyBoosterItems[index];
  if (Currency::Wallet* wallet = _wallet.Value())
    _balance = co_await wallet->GetRemoteCurrency(Currency::RemoteCurrencyType::D,
                                                  engine::Bind<&SlotSelectWindow::OnServerDisconnected>(this));
  else
    _balance = 0;
  if (_balance < item.chipsAmount || item.chipsAmount <= 0) {
    _loading = false;
    co_return;
  }
  SetLoadingScreen(true);
  engine::Ref<SlotSelectWindow> self = this;
  ChipsRequestQueue::Request request;
  // Subtracts chips and leaves the price at 0, so the server's answer alone settles it, without
  // the ledger.
  request.add = false;
  request.amount = item.chipsAmount;
  request.onSuccess = [self, item] {
    // The chips are paid: the chest opens even when the lobby is gone.
    engine::Action<> closed = [self] {
      if (SlotSelectWindow* lobby = self.get()) {
        lobby->_loading = false;
        lobby->SetLoadingScreen(false);
      }
    };
    // Looked up anew rather than through the lobby's own references, which may no longer exist.
    GameCore::GameManagerReference<GameCore::UI::WindowSystem::IWindowManager> windows;
    if (auto* manager = windows.Value())
      manager->Open(WindowsList::BoosterPopup, WindowArgs{item.chestId, 1, -1, closed});
    GameCore::GameManagerReference<GameCore::ISignalSystem> signals;
    if (auto* bus = signals.Value()) {
      SlotBuyBoxSignal signal;
      signal.Type = item.chestId;
      signal.SubType = 1;
      signal.CoinsCount = item.chipsAmount;
      bus->Fire(signal);
    }
  };
  // Only unlocks the lobby: no chest opens, and unlike a chips purchase no warning is shown.
  request.onFailure = [self] {
    if (SlotSelectWindow* lobby = self.get()) {
      lobby->_loading = false;
      lobby->SetLoadingScreen(false);
    }
  };
  _requests->Push(std::move(request));
}

void SlotSelectWindow::OnWatchButtonClicked() {
  // With three videos a day, counts 0 to 2 pass and 3 is refused.
  if (_currentWatchCount > WatchTimes - 1) return;
  Ads::VideoAd* ads = _videoAd.Value();
  if (!ads || !ads->IsAdLoaded()) return;
  // Paid to this lobby only, once.
  ads->Show(engine::Bind<&SlotSelectWindow::IncreaseWatchCount>(this));
}

// Runs as the video's callback. It counts the view, queues the chips and saves, in that order, and
// the count is kept even if the chips request fails later.
void SlotSelectWindow::IncreaseWatchCount() {
  if (_currentWatchCount >= WatchTimes) return;
  _currentWatchCount += 1;
  // The label rises by 400 at once, ahead of the server. If the request fails, the callback below
  // reads the real balance again and corrects it.
  if (LobbyChipsView* view = chipsView.get()) view->SetCurrency(view->GetCurrency() + AdChipsAmount);
  engine::Ref<SlotSelectWindow> self = this;
  ChipsRequestQueue::Request request;
  request.add = true;
  request.amount = AdChipsAmount;
  request.onFailure = [self] {
    if (SlotSelectWindow* lobby = self.get())
      if (LobbyChipsView* view = lobby->chipsView.get()) view->UpdateCurrency();
  };
  _requests->Push(std::move(request));
  UpdateWatchButton();
  // SaveData moves _previousDate to now, so the reset date has to be worked out after it.
  SaveData();
  InitializeResetDate();
}

// Stores the count together with the time it belongs to; OpenAsync needs both to tell whether the
// count is from today.
void SlotSelectWindow::SaveData() {
  _previousDate = Now();
  if (Managers::DataStorage* storage = _dataStorage.Value()) {
    storage->PutData(CurrentWatchCountKey, serial::ObjectRef(_currentWatchCount));
    storage->PutData(PreviousDateKey, serial::ObjectRef(_previousDate));
  }
  if (auto* save = _saveSystem.Value()) save->Save();
}

// One second past the midnight after the last saved time: a video watched at 14:20 gives 00:00:01
// on the next day.
void SlotSelectWindow::InitializeResetDate() { _resetDate = _previousDate.Date().AddDays(1).AddSeconds(1); }

std::string SlotSelectWindow::TimeLeft() const {
  // At 21:30:01 this leaves 02:30:00. Once the reset time has passed, the result stays at zero
  // instead of turning negative.
  const engine::TimeSpan left = std::max(_resetDate - Now(), engine::TimeSpan::Zero());
  return engine::FormatArg(left).ToString("hh\\:mm\\:ss");
}

// Has two states. Below the limit the text reads like "1/3" and the button follows the ad; at the
// limit the text is the countdown and the button is off.
void SlotSelectWindow::UpdateWatchButton() {
  engine::ui::Button* button = watchButton.get();
  if (_currentWatchCount != WatchTimes) {
    if (engine::ui::Text* text = watchText.get()) {
      text->SetText(std::to_string(_currentWatchCount) + "/" + std::to_string(WatchTimes));
      engine::ui::AccessibleLabel::On(text->gameObject(), "Labels/VIDEOS_WATCHED",
                                      {std::to_string(_currentWatchCount), std::to_string(WatchTimes)});
    }
  } else {
    if (engine::ui::Text* text = watchText.get()) {
      text->SetText(TimeLeft());
      engine::ui::AccessibleLabel::On(text->gameObject(), "Labels/NEXT_VIDEO_IN", {text->text()});
    }
    if (button) button->SetInteractable(false);
  }
  if (_currentWatchCount <= WatchTimes - 1 && button) {
    Ads::VideoAd* ads = _videoAd.Value();
    // Checked on each call, so the button comes on by itself when an ad has finished loading.
    button->SetInteractable(ads && ads->IsAdLoaded());
  }
}

void SlotSelectWindow::Update() {
  if (_opened) UpdateWatchButton();
}

void SlotSelectWindow::OnInfoButtonClicked() {
  if (auto* windows = _windowsManager.Value())
    windows->Open(WindowsList::WarningPopup, WindowArgs{Term(InfoTitleKey), Term(InfoDescKey)});
}

void SlotSelectWindow::OnServerDisconnected() { OpenWarning(WarningKey, ConnectionLostKey, true); }

// With closeLobby the popup gets Close as a third argument; otherwise it gets only the two texts.
void SlotSelectWindow::OpenWarning(const char* title, const char* text, bool closeLobby) {
  auto* windows = _windowsManager.Value();
  if (!windows) return;
  WindowArgs args{Term(title), Term(text)};
  if (closeLobby) args.emplace_back(engine::Action<>(engine::Bind<&SlotSelectWindow::Close>(this)));
  windows->Open(WindowsList::WarningPopup, args);
}

void SlotSelectWindow::OpenShopWindow() {
  if (auto* windows = _windowsManager.Value()) windows->Open(WindowsList::ShopWindow, WindowArgs{ShopTab});
}

// Takes back the listeners pair by pair and ends the balance signal. Requests still in the queue
// are left alone and finish without the lobby.
void SlotSelectWindow::OnDestroy() {
  for (size_t i = 0; i < _wiredButtons.size() && i < _handlers.size(); ++i)
    if (engine::ui::Button* button = _wiredButtons[i].get()) button->onClick().RemoveListener(_handlers[i]);
  _subscriptions.Clear();
}

}  // namespace UI::Windows
