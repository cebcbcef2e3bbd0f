#pragma once
// The base of the bonus games' lose popups: the win so far, continue for
// crystals, a free last chance, take the win and leave, leave with nothing,
// and the shop for crystals. The choice goes back through the actions the
// game passed in; the first choice closes the popup and later ones do
// nothing. A slot error closes it without any action.
//
// Arguments: [0] int win, [1] int continue price, [2] bool not the first
// loss, [3] the continue action, [4] the lose action, [5] the take action.
#include "economy/currency/Wallet.h"
#include "framework/registry/GameManagerReference.h"
#include "framework/signals/ISignalSystem.h"
#include "framework/signals/SignalSubscriptions.h"
#include "framework/ui/buttons/IAPRequestButton.h"
#include "framework/ui/window/AnimatedWindow.h"
#include "platform/engine/core/Delegate.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Object.h"
#include "platform/ui/graphics/Text.h"

namespace UI::Windows::Slots {

class BonusGameLoseWindow : public GameCore::UI::WindowSystem::AnimatedWindow {
 public:
  static constexpr int ShopTab = 4;

  // Set in the template.
  engine::Ref<engine::GameObject> firstLoseButtons;
  engine::Ref<engine::GameObject> secondLoseButtons;
  engine::Ref<GameCore::UI::IAPRequestButton> continueButton;
  engine::Ref<engine::ui::Text> continuePriceText;
  engine::Ref<engine::ui::Text> winText;

  void Init(GameCore::UI::WindowSystem::IWindowManager* winManager,
            const GameCore::UI::WindowSystem::WindowArgs& args) override;
  void TakeAndExit();
  void LastChance();
  void Continue();
  void OpenShopWindow();
  void Exit();
  void Close() override;

  int ContinuePrice() const { return _continuePrice; }
  bool SecondLose() const { return _secondLose; }

 protected:
  BonusGameLoseWindow() = default;
  // Reads the continue action at position 3.
  virtual void ReadContinue(const GameCore::UI::WindowSystem::WindowArgs& args) = 0;
  virtual void InvokeContinue() = 0;
  // What the window adds once the common positions are read.
  virtual void OnInit(const GameCore::UI::WindowSystem::WindowArgs&) {}
  void OnDestroy() override;

  bool _secondLose = false;

 private:
  bool Answer();
  void OnSlotError();

  GameCore::GameManagerReference<Currency::Wallet> _wallet;
  GameCore::GameManagerReference<GameCore::ISignalSystem> _signalSystem;
  GameCore::SignalSubscriptions _subscriptions;
  int _continuePrice = 0;
  engine::Action<> _loseCallback;
  engine::Action<> _takeCallback;
  bool _answered = false;
};

}  // namespace UI::Windows::Slots
