#pragma once
// The row of rewards won in a quiz game. A right answer to a rewarded chain
// draws the reward's amount at once and flies an item showing it into the
// row; nothing is credited until the win button credits the whole row in one
// go. A quiz chest is a booster chest the first time ever
// ("QuizGameWasRewardEverApplied"), 20 minutes of income afterwards.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/registry/GameManagerReference.h"
#include "framework/ui/layout/WorldPositionToCanvasConverter.h"
#include "minigames/quiz/QuizReward.h"
#include "minigames/quiz/QuizRewardView.h"
#include "platform/bignum/BigInteger.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/objects/Object.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/resources/Sprite.h"

namespace Currency {
class Wallet;
}
namespace GameCore::UI::WindowSystem {
class IWindowManager;
}
namespace Gameplay::Locations::Rooms {
class RoomsHolder;
}
namespace Managers {
class DataStorage;
}

namespace UI::Windows::QuizGame {

class QuizRewardsHolder : public engine::Behaviour {
 public:
  struct Reward {
    QuizGameRewardType type = QuizGameRewardType::Lips;
    int value = 0;
  };

  static constexpr int TwentyMinutes = 1200;
  static constexpr float DurationFlying = 0.9f;
  static constexpr float VectorMinMagnitude = 10;
  static constexpr float VectorMaxMagnitude = 50;
  static constexpr int MaxPathSize = 4;
  // Coins per lips point when no coins are held.
  static constexpr int DefaultLipsBase = 1000000;

  engine::Ref<engine::Sprite> lipsIcon;
  engine::Ref<engine::Sprite> timeSkipIcon;
  engine::Ref<engine::Sprite> crystalsIcon;
  engine::Ref<engine::Sprite> chestIcon;
  engine::Ref<const engine::Prefab> source;  // a QuizRewardView
  engine::Ref<engine::Transform> startTransform;
  engine::Ref<engine::Transform> endTransform;

  void AddReward(const QuizReward& reward);
  void ApplyRewards();

  const std::vector<Reward>& rewards() const { return _rewards; }
  const std::vector<engine::Ref<QuizRewardView>>& rewardViewItems() const { return _rewardViewItems; }

  // The four points of an item's flight from a to b (x and y; z is 0).
  std::vector<engine::Vector3> FlightPath(engine::Vector3 a, engine::Vector3 b) const;

 protected:
  void Awake() override;

 private:
  static int Draw(const QuizReward& reward);
  bignum::BigInteger LipsAmount(int value) const;
  bignum::BigInteger TwentyMinutesIncome() const;
  void FlySequence(engine::Transform* item, const std::vector<engine::Vector3>& path);

  const std::string _timeAlias = "{0} min";
  bool _wasEverApplied = false;
  std::vector<engine::Ref<QuizRewardView>> _rewardViewItems;
  std::vector<Reward> _rewards;
  std::optional<GameCore::UI::WorldPositionToCanvasConverter> _uiPositionConverter;

  GameCore::GameManagerReference<Currency::Wallet> _wallet;
  GameCore::GameManagerReference<Gameplay::Locations::Rooms::RoomsHolder> _roomsHolder;
  GameCore::GameManagerReference<GameCore::UI::WindowSystem::IWindowManager> _windowManager;
  GameCore::GameManagerReference<Managers::DataStorage> _dataStorage;
};

}  // namespace UI::Windows::QuizGame
