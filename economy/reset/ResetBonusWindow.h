#pragma once
// The reset bonus ("ResetBonusWindow"), opened after a reset with the payout
// (a big integer, or nothing) as its only argument. The curtains close over
// the hotel; the player turns three face-down cards one after the other: the
// first is always a chest, the second a chest three times in ten, the third
// never a chest. Crystals cards pay their Value in crystals, hearts cards pay
// coins: the hearts balance divided by 100, times Value. Once the three cards
// have paid, the cards fade out, the won chests open ("BoosterPopup"; the
// first reset opens a girl's chest first) and the curtains open again before
// the window closes.
#include <vector>

#include "economy/currency/Wallet.h"
#include "economy/reset/ResetBonusItem.h"
#include "economy/reset/ResetBonusItemConfig.h"
#include "framework/registry/GameManagerReference.h"
#include "framework/signals/ISignalSystem.h"
#include "framework/storage/DataStorage.h"
#include "framework/ui/window/AnimatedWindow.h"
#include "platform/anim/skeleton/SkeletonAnimation.h"
#include "platform/bignum/BigInteger.h"
#include "platform/engine/core/Delegate.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Object.h"
#include "platform/ui/core/CanvasGroup.h"
#include "platform/ui/graphics/Text.h"

namespace Gameplay::Reset {

class ResetBonusWindow : public GameCore::UI::WindowSystem::AnimatedWindow {
 public:
  static constexpr int MAX_BONUSES = 3;
  static constexpr float COMPLETE_DELAY = 1.0f;
  static constexpr const char* CURTAINS_CLOSE_ANIM = "Close";
  static constexpr const char* CURTAINS_OPEN_ANIM = "open";
  static constexpr float FADE_DURATION = 1.0f;
  static constexpr int CurtainsTrack = 999;
  static constexpr float FlipTime = 0.5f;

  engine::Ref<engine::SkeletonAnimation> curtains;
  // The cards' group.
  engine::Ref<engine::ui::CanvasGroup> canvasGroup;
  // Shown while the cards are chosen.
  engine::Ref<engine::GameObject> girl;
  engine::Ref<engine::ui::Text> finalText;
  engine::Ref<engine::ui::Text> rewardText;
  // At least two Chest cards and one of another kind.
  std::vector<ResetBonusItemConfig> configs;
  std::vector<engine::Ref<ResetBonusItem>> items;

  void Init(GameCore::UI::WindowSystem::IWindowManager* winManager,
            const GameCore::UI::WindowSystem::WindowArgs& args) override;
  void OnItemClicked(ResetBonusItem* item);
  std::string GetItemText(const ResetBonusItemConfig& config) const;
  void OnAllBonusesCollected();
  void OpenFirstResetChest(engine::Action<> onChestOpened);
  void DoFinalSequence();

  int bonusCounter() const { return _bonusCounter; }
  int chestsToOpen() const { return _chestsToOpen; }

 private:
  void OnCurtainsClosed();
  // After the cards have faded: the won chests, then the final sequence.
  void OpenChests();
  void OpenCurtains();
  // Pays a turned card; the last of the three ends the choice.
  void Pay(const ResetBonusItemConfig& config);
  bignum::BigInteger HeartsReward(const ResetBonusItemConfig& config) const;
  // The first card of the pool of that kind (or, with `other`, of any other kind); -1 without one.
  int FindInPool(ResetBonusType type, bool other) const;

  GameCore::GameManagerReference<GameCore::UI::WindowSystem::IWindowManager> _windowManager;
  GameCore::GameManagerReference<GameCore::ISignalSystem> _signalSystem;
  GameCore::GameManagerReference<Currency::Wallet> _wallet;
  GameCore::GameManagerReference<Managers::DataStorage> _dataStorage;
  int _bonusCounter = 0;
  int _paidCount = 0;
  int _chestsToOpen = 0;
  bool _closed = false;
  // The curtains have closed: the cards can be turned.
  bool _choosing = false;
  bool _finalStarted = false;
  std::vector<ResetBonusItemConfig> _itemsConfigsPool;
};

}  // namespace Gameplay::Reset
