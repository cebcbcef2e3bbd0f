#pragma once
// "ChipsPurchaseWindow": chips for crystals inside the slot scene. The
// crystals are taken at once and the chips asked of the server through the
// running slot match; each purchase outlives the window and is settled by
// the server's answer or, when that is lost, by the balance it reports next
// (see PendingChipsPurchase, ChipsPurchaseLedger); one is open at a time.
// The "Chips" line shows the player's chips from the opening on. Closing
// calls the completion action when a purchase succeeded meanwhile,
// otherwise the failure action.
#include <memory>
#include <vector>

#include "economy/currency/Wallet.h"
#include "framework/configs/ConfigManager.h"
#include "framework/registry/GameManagerReference.h"
#include "framework/signals/ISignalSystem.h"
#include "framework/ui/buttons/IAPRequestButton.h"
#include "framework/ui/window/AnimatedWindow.h"
#include "platform/engine/core/Delegate.h"
#include "platform/engine/objects/Object.h"
#include "platform/ui/graphics/Text.h"
#include "slots/controller/Slot5x3Controller.h"
#include "slots/windows/PendingChipsPurchase.h"

namespace UI::Windows {

class ChipsPurchaseWindow : public GameCore::UI::WindowSystem::AnimatedWindow {
 public:
  struct ChipsPurchaseItem {
    int price = 0;   // crystals
    int amount = 0;  // chips
    engine::Ref<GameCore::UI::IAPRequestButton> button;
  };

  static constexpr const char* WarningKey = "UIMetaHeads/WARNING";
  static constexpr const char* ConnectionLostKey = "UIMetaTexts/UNABLE_TO_CONNECT";
  static constexpr int ShopTab = 4;

  // Set in the template.
  std::vector<ChipsPurchaseItem> items;
  engine::Ref<engine::ui::Text> chipsBalance;

  void Init(GameCore::UI::WindowSystem::IWindowManager* winManager,
            const GameCore::UI::WindowSystem::WindowArgs& args) override;
  void OpenShopWindow();
  // The purchase of the offer at `index`.
  void Purchase(size_t index);

  bool Purchased() const { return _purchased; }
  // The default crystals purchase was started on opening.
  bool StorePurchaseStarted() const { return _storePurchaseStarted; }

 protected:
  void OnAppear() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void OnWindowClosed();
  void StartDefaultPurchase();
  void OnPurchaseAnswered(int balance);

  GameCore::GameManagerReference<Currency::Wallet> _wallet;
  GameCore::GameManagerReference<Managers::Configs::ConfigManager> _configManager;
  GameCore::GameManagerReference<GameCore::ISignalSystem> _signalSystem;

  engine::Ref<Tavrin::MiniGames::Slots::Slot5x3Controller> _controller;
  engine::Action<> _completeCallback;
  engine::Action<> _failCallback;
  int _chipsBalance = 0;
  bool _balanceUpdated = false;
  bool _purchased = false;
  bool _wired = false;
  bool _closedHandled = false;
  bool _storePurchaseStarted = false;
  std::vector<engine::Action<>> _handlers;
};

}  // namespace UI::Windows
