/*
 * Declares the lobby window, its template fields and the state behind them. Init starts the
 * asynchronous opening, which fills the texts from the item lists and connects each button to a
 * click method by its index. From then on the click methods change chips only by queueing
 * requests, and the balance signal brings the result back into _balance. The public getters expose
 * this state without changing it.
 */
#pragma once
// "SlotSelectWindow", the slot lobby: the player's chips, the themes (a
// first tap selects, a second starts the theme with at least 40 chips),
// chips for crystals, chests for chips, and 400 chips for each of three
// rewarded videos a day. Chips change only on the server; the requests go
// one at a time through a ChipsRequestQueue, whose answers are matched in
// order and settled even after the lobby is gone.
#include <memory>
#include <vector>

#include "economy/currency/Wallet.h"
#include "framework/registry/GameManagerReference.h"
#include "framework/save/ISaveSystem.h"
#include "framework/server/IServer.h"
#include "framework/signals/ISignalSystem.h"
#include "framework/signals/SignalSubscriptions.h"
#include "framework/storage/DataStorage.h"
#include "framework/time/TimeProvider.h"
#include "framework/ui/buttons/IAPRequestButton.h"
#include "framework/ui/window/UIWindow.h"
#include "online/ads/VideoAd.h"
#include "platform/engine/async/Routine.h"
#include "platform/engine/async/Task.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Object.h"
#include "platform/engine/resources/Sprite.h"
#include "platform/engine/time/DateTime.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Text.h"
#include "slots/lobby/ChipsRequestQueue.h"
#include "slots/lobby/LobbyChipsView.h"
#include "slots/model/SlotsType.h"

namespace UI::Windows {

class SlotSelectWindow : public GameCore::UI::WindowSystem::UIWindow {
 public:
  using SlotsType = Tavrin::MiniGames::Slots::Data::SlotsType;

  // A theme and the button that selects it; the button grows while its theme is selected.
  struct SlotItem {
    engine::Ref<engine::ui::Button> slotButton;
    SlotsType slotType = SlotsType::Nope;
  };
  // An offer of chips for crystals. Both amounts must be above 0, or a tap does nothing.
  struct BuyChipsItem {
    engine::Ref<engine::ui::Text> chipsAmountText;
    engine::Ref<engine::ui::Text> crystalsAmountText;
    engine::Ref<GameCore::UI::IAPRequestButton> button;
    int chipsAmount = 0;
    int crystalsAmount = 0;
  };
  // A chest paid for with chips. Its button is enabled only while the balance covers chipsAmount.
  struct BuyBoosterItem {
    engine::Ref<engine::ui::Text> chipsAmountText;
    int chipsAmount = 0;
    engine::Ref<engine::ui::Button> button;
    // Passed to the booster popup and to the purchase signal once the chips are paid.
    int chestId = 0;
    int chestType = 0;
    engine::Ref<engine::ui::Image> chestIcon;
    engine::Ref<engine::Sprite> chestSprite;
  };

  // Also the upper bound for the stored count, so lowering it cuts down counts already saved.
  static constexpr int WatchTimes = 3;
  static constexpr int AdChipsAmount = 400;
  // The least balance that starts a theme; exactly 40 is enough.
  static constexpr int MinChips = 40;
  // Scale of the selected theme's button; the others return to 1 over the same ScaleTime.
  static constexpr float ItemScale = 1.1f;
  static constexpr float ScaleTime = 0.3f;
  static constexpr const char* SlotSceneName = "SlotsMinigame";
  // Names of the two stored values. Renaming either one loses what players have saved under it.
  static constexpr const char* PreviousDateKey = "AdChipsLastDate";
  static constexpr const char* CurrentWatchCountKey = "AdChipsWatchCount";
  static constexpr const char* InfoTitleKey = "UIMetaHeads/SLOT_GAME";
  static constexpr const char* InfoDescKey = "UIMetaTexts/BUY_CHIPS_CFG";
  static constexpr const char* WarningKey = "UIMetaHeads/WARNING";
  static constexpr const char* ConnectionLostKey = "UIMetaTexts/UNABLE_TO_CONNECT";
  static constexpr const char* LowBalanceKey = "UIMetaTexts/YOUR_BALANCE";
  static constexpr const char* GreyoutMaterial = "Greyout";
  // Handed to the shop window as its only argument.
  static constexpr int ShopTab = 4;

  // Set in the template.
  engine::Ref<engine::GameObject> loadingScreen;
  engine::Ref<engine::GameObject> content;
  engine::Ref<engine::GameObject> exitButton;
  engine::Ref<engine::ui::Button> infoButton;
  engine::Ref<engine::ui::Button> watchButton;
  engine::Ref<engine::ui::Text> watchText;
  engine::Ref<engine::ui::Text> watchChipsText;
  // The selected theme's name, empty while none is selected.
  engine::Ref<engine::ui::Text> selectedText;
  // Material name for buttons that are switched off; the template can replace the default.
  std::string greyoutMaterial = GreyoutMaterial;
  engine::Ref<LobbyChipsView> chipsView;
  // The position in each list is the index its click method receives. The lists must be filled
  // before Init, because buttons are wired once during opening and the indexes are fixed then.
  std::vector<SlotItem> slotItems;
  std::vector<BuyChipsItem> buyChipsItems;
  std::vector<BuyBoosterItem> buyBoosterItems;

  void Init(GameCore::UI::WindowSystem::IWindowManager* winManager,
            const GameCore::UI::WindowSystem::WindowArgs& args) override;
  void OpenShopWindow();

  // The three indexed click methods ignore an index beyond their list.
  void OnSlotItemClicked(size_t index);
  void OnBuyChipsClicked(size_t index);
  void OnBuyBoosterClicked(size_t index);
  void OnWatchButtonClicked();
  void OnInfoButtonClicked();

  SlotsType SelectedSlot() const { return _selectedSlot; }
  // The balance as last read, which can lag behind the server until the next update signal.
  int Balance() const { return _balance; }
  int WatchCount() const { return _currentWatchCount; }
  engine::DateTime ResetDate() const { return _resetDate; }
  bool Loading() const { return _loading; }
  bool Opened() const { return _opened; }
  bool SceneLoading() const { return _sceneLoading; }
  // "hh:mm:ss" until the count starts again, never below zero.
  std::string TimeLeft() const;
  // Gives access to the queue itself, so a caller that keeps a copy of the pointer also keeps the
  // queue alive.
  const std::shared_ptr<ChipsRequestQueue>& Requests() const { return _requests; }

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  engine::Task<> OpenAsync();
  // The completion may be empty; it runs after the chest buttons have been updated.
  engine::Task<> RefreshBalance(std::function<void()> completion);
  engine::Task<> BuyBoosterAsync(size_t index);
  engine::Routine LoadSlotScene();
  void OnBalanceUpdated();
  void IncreaseWatchCount();
  void InitializeResetDate();
  void SaveData();
  void UpdateWatchButton();
  void SetLoadingScreen(bool shown);
  void SetEnabled(bool enabled, engine::ui::Button* button);
  void OnServerDisconnected();
  void OpenWarning(const char* title, const char* text, bool closeLobby);
  engine::DateTime Now() const;

  GameCore::GameManagerReference<Managers::DataStorage> _dataStorage;
  GameCore::GameManagerReference<Ads::VideoAd> _videoAd;
  GameCore::GameManagerReference<GameCore::UI::WindowSystem::IWindowManager> _windowsManager;
  GameCore::GameManagerReference<Currency::Wallet> _wallet;
  GameCore::GameManagerReference<GameCore::ISignalSystem> _signalSystem;
  GameCore::GameManagerReference<GameServer::IServer> _serverConnection;
  GameCore::GameManagerReference<Managers::SaveSystem::ISaveSystem> _saveSystem;
  GameCore::GameManagerReference<PelluxUtils::TimeProvider> _timeProvider;

  // Nope until the first tap, so that tap can only select a theme and not start it.
  SlotsType _selectedSlot = SlotsType::Nope;
  int _balance = 0;
  // The time of the last save, or the current time if none is stored. The reset date is worked out
  // from it.
  engine::DateTime _previousDate;
  int _currentWatchCount = 0;
  engine::DateTime _resetDate;
  // One lock for chips and chest purchases. Theme taps and videos do not check it.
  bool _loading = false;
  bool _opened = false;
  // Set when a theme starts and not cleared again, as the lobby closes with the scene change.
  bool _sceneLoading = false;
  // Runs parallel to _wiredButtons: the same index means the same button, so both must grow
  // together.
  std::vector<engine::Action<>> _handlers;
  std::vector<engine::Ref<engine::ui::Button>> _wiredButtons;
  GameCore::SignalSubscriptions _subscriptions;
  // Created with the lobby but shared, so it can outlive the lobby while requests are waiting.
  std::shared_ptr<ChipsRequestQueue> _requests = ChipsRequestQueue::Create();
};

}  // namespace UI::Windows
