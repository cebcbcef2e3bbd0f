#pragma once
// The card game ("CardGameWindow", optional argument: a girl id). After a
// girl is chosen (through the locks of the card game) a row of face-down
// cards is dealt; a game starts for a video (the first one ever is free) or
// for crystals. Each of six rounds the player picks a card: it busts with
// the round's chance, or wins a reward drawn from the round's list, which
// takes one garment off the girl and flies into the row of won rewards.
// Between rounds the player may take the rewards and leave; after a bust,
// pay to replay the round at a lower bust chance, or leave with nothing.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/registry/GameManagerReference.h"
#include "framework/ui/buttons/IAPRequestButton.h"
#include "framework/ui/layout/WorldPositionToCanvasConverter.h"
#include "framework/ui/window/AnimatedWindow.h"
#include "minigames/cards/Card.h"
#include "minigames/cards/CardGameConfig.h"
#include "minigames/locks/CardLockersManager.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Object.h"
#include "platform/engine/resources/Resources.h"
#include "platform/services/localization/Localize.h"
#include "platform/tween/Sequence.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/core/CanvasGroup.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Text.h"

namespace Ads {
class VideoAd;
}
namespace Currency {
class Wallet;
}
namespace GameCore {
class ISignalSystem;
}
namespace Gameplay::Locations::Rooms {
class RoomsHolder;
}
namespace Managers {
class DataStorage;
}
namespace Managers::Configs {
class ConfigManager;
}
namespace Puzzle {
class PuzzleCollection;
}

namespace UI::Windows::CardGame {

class CardGameWindow : public GameCore::UI::WindowSystem::AnimatedWindow {
 public:
  static constexpr float DurationFlying = 0.9f;
  static constexpr float VectorMinMagnitude = 10;
  static constexpr float VectorMaxMagnitude = 50;
  static constexpr int MaxPathSize = 4;
  static constexpr const char* AlreadyPlayedKey = "CardGameAlreadyPlayed";
  static constexpr const char* StorageKey = "CardGame";
  static constexpr int UnlockPrice = 500;
  static constexpr int RoundsCount = 6;

  // Set in the template.
  std::vector<engine::Ref<Card>> cards;
  engine::Ref<engine::Transform> chooseCardText;
  engine::Ref<engine::ui::Button> watchAdButton;
  // The video button's label and its two terms: a start for a video, and the free first start.
  engine::Ref<engine::Localize> watchAdLabel;
  std::string videoStartAlias;
  std::string freeStartAlias;
  engine::Ref<engine::GameObject> videoIcon;
  engine::Ref<engine::Behaviour> videoButtonComponent;
  engine::Ref<GameCore::UI::IAPRequestButton> startForCashButton;
  engine::Ref<engine::ui::Text> startPrice;
  std::string startPriceAlias;
  engine::Ref<engine::ui::Button> closeButton;
  engine::Ref<GameCore::UI::IAPRequestButton> continueButton;
  engine::Ref<engine::ui::Text> continuePrice;
  engine::Ref<engine::ui::CanvasGroup> cardsGroup;
  engine::Ref<engine::Transform> replicaBubble;
  engine::Ref<engine::ui::Text> replicaText;
  engine::Ref<engine::Transform> rewardsHolder;
  engine::Ref<engine::GameObject> rewardsHolderBackground;
  engine::Ref<engine::Transform> firstRewardPos;
  engine::Ref<engine::ui::Button> exitButton;
  engine::Ref<engine::ui::Text> exitText;
  engine::Ref<engine::Transform> winText;
  engine::Ref<engine::GameObject> winParticles;
  engine::Ref<engine::ui::Button> infoButton;
  engine::Ref<engine::Transform> girlContainer;
  std::vector<engine::Ref<const engine::Prefab>> girls;  // pictures by girl id
  engine::Ref<engine::GameObject> chooseContent;
  engine::Ref<engine::GameObject> content;
  engine::Ref<engine::ui::Text> title;
  std::vector<engine::Ref<engine::Transform>> girlsCards;  // the lockable cards, in the lock table's order
  engine::Ref<MiniGames::CardLockersManager> cardLockersManager;
  engine::Ref<const engine::Prefab> rewardItem;  // what a won reward's copy is built from
  engine::Ref<engine::ui::Text> roundText;       // the round and its bust chance

  void Init(GameCore::UI::WindowSystem::IWindowManager* winManager,
            const GameCore::UI::WindowSystem::WindowArgs& args) override;
  // Bound to the girl cards of the choice.
  void SelectGirl(int id);
  // Fires CardGameSignal {false}, then pops out.
  void Close() override;

  // The bust chance of a round of `failChance` after `decrease` points of paid continues.
  static int FailChance(int failChance, int decrease);
  // The index of the reward a roll of `roll` (0 to 99) wins, or none.
  static std::optional<size_t> RollReward(const std::vector<CardGameReward>& rewards, int roll);
  // The four points of the bent flight from `a` to `b`.
  std::vector<engine::Vector3> GeneratePath(engine::Vector2 a, engine::Vector2 b) const;
  static engine::Vector2 GetCenterPoint(engine::Vector2 a, engine::Vector2 b) { return (a + b) / 2.f; }
  static engine::Vector2 RotateTo90Degres(engine::Vector2 a) { return {a.y, -a.x}; }
  engine::Sequence FlySequence(engine::Transform* flyItem, engine::Vector3 target);

  int currentRound() const { return _currentRound; }
  int failChanceDecrease() const { return _failChanceDecrease; }
  bool loseAll() const { return _loseAll; }
  bool blocked() const { return _blocker; }
  int girl() const { return _girl; }
  bool gameStarted() const { return _gameStarted; }
  const std::vector<CardGameReward>& rewards() const { return _rewards; }
  const std::vector<engine::Ref<engine::ui::Image>>& clothes() const { return _clothes; }
  const CardGameConfig* config() const { return _config.get(); }

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  void InitUnlockConditions();
  void OnWatchAdClicked();
  void OnVideoWatched();
  void OnStartForCashClicked();
  void OnContinueClicked();
  void OnExitButtonClicked();
  void OnInfoClicked();
  void OnCardClicked(Card* card);
  void StartRound();
  void StartGame();
  void Reveal(Card* tapped, std::optional<size_t> wonIndex);
  void WinSequence(Card* tapped);
  void LoseSequence();
  void NextDeal();
  void GetRewardAndExit();
  void ShowChooseCardText(bool shown);
  void ShowReplica(const std::string& text);
  void ShowRoundText();
  const CardGameRound* Round() const;
  int RoundFailChance() const;
  engine::GameObject* CopyRewardItem(const Card* card);
  template <class T>
  void Fire(const T& signal);

  GameCore::GameManagerReference<Managers::Configs::ConfigManager> _configManager;
  GameCore::GameManagerReference<Managers::DataStorage> _dataStorage;
  GameCore::GameManagerReference<Currency::Wallet> _wallet;
  GameCore::GameManagerReference<Ads::VideoAd> _videoAd;
  GameCore::GameManagerReference<GameCore::ISignalSystem> _signalSystem;
  GameCore::GameManagerReference<GameCore::UI::WindowSystem::IWindowManager> _windowManager;
  GameCore::GameManagerReference<Gameplay::Locations::Rooms::RoomsHolder> _roomsHolder;
  GameCore::GameManagerReference<Puzzle::PuzzleCollection> _puzzleCollection;

  std::shared_ptr<CardGameConfig> _config;
  int _currentRound = 0;
  int _failChanceDecrease = 0;
  bool _loseAll = false;
  bool _blocker = true;
  bool _alreadyPlayed = false;
  int _girl = -1;
  int _resetCount = 0;
  std::vector<CardGameReward> _rewards;
  std::vector<engine::Ref<engine::ui::Image>> _clothes;
  std::vector<std::string> _girlTitles;
  std::unique_ptr<GameCore::UI::WorldPositionToCanvasConverter> _uiPositionConverter;
  float _canvasCenterX = 0;

  bool _girlChosen = false;
  bool _awaitingStart = false;  // round 0 dealt, the start buttons shown
  bool _gameStarted = false;
  bool _credited = false;
  bool _closing = false;
  engine::Ref<engine::GameObject> _girlPicture;
};

}  // namespace UI::Windows::CardGame
