#pragma once
// The quiz ("QuizGameWindow"): pick a girl card, start a game for a rewarded
// video or for crystals, then answer her chains of questions in order. A
// right answer raises the thermometer (and on a rewarded chain wins its
// reward and undresses the figure one step); a wrong one ends the run unless
// the player pays to be asked the same chain again. The last chain answered
// right wins, and the win button credits the rewards row. Three starts, then
// a cool-down of 12 hours (from the stamp "QuizGameDate") with the video off
// and the crystal start at double price. One game per opening of the window.
#include <memory>
#include <string>
#include <vector>

#include "framework/registry/GameManagerReference.h"
#include "framework/ui/buttons/IAPRequestButton.h"
#include "framework/ui/window/AnimatedWindow.h"
#include "minigames/locks/CardLockersManager.h"
#include "minigames/quiz/AnswerItem.h"
#include "minigames/quiz/GirlController.h"
#include "minigames/quiz/QuizGameConfig.h"
#include "minigames/quiz/QuizRewardsHolder.h"
#include "minigames/quiz/ThermometerController.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/async/Routine.h"
#include "platform/engine/core/Delegate.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Object.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/resources/Sprite.h"
#include "platform/engine/time/DateTime.h"
#include "platform/engine/time/TimeSpan.h"
#include "platform/ui/controls/Button.h"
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
namespace GameCore::Audio {
class IAudioManager;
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
namespace PelluxUtils {
class TimeProvider;
}
namespace Puzzle {
class PuzzleCollection;
}

namespace UI::Windows::QuizGame {

class QuizGameWindow : public GameCore::UI::WindowSystem::AnimatedWindow {
 public:
  struct Reaction {
    bool isValid = false;
    std::string girlAnswer;  // translated
  };

  static constexpr int MaxTriesCount = 3;
  static constexpr const char* StorageKey = "QuizGame";
  static constexpr int UnlockPrice = 500;

  // Set in the layout.
  engine::Ref<engine::GameObject> chooseContent;
  engine::Ref<engine::GameObject> startContent;
  engine::Ref<engine::GameObject> gameContent;
  engine::Ref<engine::ui::Image> background;
  std::vector<engine::Ref<engine::Sprite>> backgroundVariants;  // by girl id
  std::vector<engine::Ref<const engine::Prefab>> girls;          // figures (GirlController) by girl id
  engine::Ref<engine::Transform> girlHolder;
  std::vector<engine::Ref<engine::Transform>> girlCards;  // the cards of the lock table, in its order
  engine::Ref<MiniGames::CardLockersManager> cardLockersManager;
  engine::Ref<engine::ui::Button> watchAdButton;
  engine::Ref<engine::ui::Text> watchAdButtonText;
  std::string videoAdButtonAlias;
  engine::Ref<GameCore::UI::IAPRequestButton> startForCashButton;
  engine::Ref<engine::ui::Text> startPrice;
  std::string startPriceAlias;
  engine::Ref<engine::ui::Text> startGameTitle;
  engine::Ref<engine::ui::Text> girlName;
  engine::Ref<engine::Transform> question;
  engine::Ref<engine::ui::Text> questionText;
  engine::Ref<engine::Transform> answer;
  std::vector<engine::Ref<AnswerItem>> answers;
  engine::Ref<engine::Sprite> defaultAnswerSprite;
  engine::Ref<engine::Sprite> validAnswerSprite;
  engine::Ref<engine::Sprite> inValidAnswerSprite;
  engine::Ref<GameCore::UI::IAPRequestButton> continueForCashButton;
  engine::Ref<engine::ui::Text> continueForCashPrice;
  engine::Ref<engine::ui::Button> exitButton;
  engine::Ref<engine::ui::Button> closeButton;
  engine::Ref<engine::ui::Button> infoButton;
  std::string infoTitleAlias;
  std::string infoDescriptionAlias;
  engine::Ref<engine::Transform> winText;
  engine::Ref<engine::GameObject> winParticles;
  engine::Ref<engine::ui::Button> winButton;
  engine::Ref<QuizRewardsHolder> quizRewardsHolder;
  engine::Ref<ThermometerController> thermometer;
  engine::Ref<const engine::AudioClip> correctAnswerSound;

  void Init(GameCore::UI::WindowSystem::IWindowManager* winManager,
            const GameCore::UI::WindowSystem::WindowArgs& args) override;
  // Bound to the girl cards (each passes its girl id).
  void OnGirlSelected(int id);
  // Fires QuizGameSignal {false}, then pops out.
  void Close() override;

  std::string Title() const;
  std::string Description() const;

  int currentChainIndex() const { return _currentChainIndex; }
  int attemptsCount() const { return _attemptsCount; }
  int girlId() const { return _girlId; }
  const std::vector<Reaction>& reactions() const { return _reactions; }
  GirlController* girl() const { return _girl.get(); }
  // The continue price after a wrong answer on chain `chainIndex`.
  static int ContinueMultiplier(int chainIndex);

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  // What a crystal payment is for.
  enum class Purchase { Start, Continue };

  void InitUnlockConditions();
  void OnVideoClick();
  void OnVideoWatched();
  void OnStartForCash();
  void OnContinueForCash();
  void OnExit();
  void OnInfo();
  void OnWinClick();
  void OnAnswer(int index);
  void Pay(Purchase purchase);
  void StartGame();
  void SetupChain();
  void AfterAnswer(bool valid);
  void AfterThermometer();
  void Lose();
  void ContinueGame();
  void Win();
  engine::Routine StartPageRoutine();

  // The message animations of the bubble, the answer panel, the background and the win text.
  void ShowMessage(engine::Transform* target, engine::Action<> callback, float delay = 0);
  void HideMessage(engine::Transform* target, engine::Action<> callback);
  void ChangePage(engine::GameObject* from, engine::GameObject* to, engine::Action<> callback);
  void SetQuestionText(std::string text, engine::Action<> callback, float delay);

  const Variant* CurrentVariant() const;
  std::string QuestionOf(int chainIndex) const;
  int Price() const;
  void SetStartPrice(int price);
  void StoreAttempts();
  engine::DateTime Now() const;
  template <class T>
  void Fire(const T& signal);

  GameCore::GameManagerReference<Managers::Configs::ConfigManager> _configManager;
  GameCore::GameManagerReference<Managers::DataStorage> _dataStorage;
  GameCore::GameManagerReference<Currency::Wallet> _wallet;
  GameCore::GameManagerReference<Ads::VideoAd> _videoAd;
  GameCore::GameManagerReference<GameCore::ISignalSystem> _signalSystem;
  GameCore::GameManagerReference<GameCore::UI::WindowSystem::IWindowManager> _windowManager;
  GameCore::GameManagerReference<PelluxUtils::TimeProvider> _timeProvider;
  GameCore::GameManagerReference<Gameplay::Locations::Rooms::RoomsHolder> _roomsHolder;
  GameCore::GameManagerReference<Puzzle::PuzzleCollection> _puzzleCollection;
  GameCore::Audio::IAudioManager* _audioManager = nullptr;

  std::shared_ptr<QuizGameConfig> _config;
  int _currentChainIndex = 0;
  int _attemptsCount = 0;
  engine::DateTime _attemptsRunoutDate;
  const engine::TimeSpan _timeSpan = engine::TimeSpan::FromHours(12);
  int _girlId = -1;
  engine::Ref<GirlController> _girl;
  engine::Ref<engine::Transform> _questionRectTransform;
  std::vector<Reaction> _reactions;

  bool _girlChosen = false;
  bool _gameStarted = false;
  bool _awaitingContinue = false;
  bool _rewardsApplied = false;
  bool _closing = false;
  std::vector<engine::Action<>> _answerListeners;
};

}  // namespace UI::Windows::QuizGame
