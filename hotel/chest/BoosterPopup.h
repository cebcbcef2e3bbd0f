#pragma once
// The chest-opening window "BoosterPopup". Arguments:
//   [0] int  container type (index into the chests of "BoosterRewards" and
//            into chestColor; a type past the colours takes the last one)
//   [1] int  number of chests
//   [2] int  optional container subtype handed to every reward (default -1)
//   [3] action without arguments, optional, read only with [2]: runs when
//            the popup closes
// Anything else in [0] to [2] is logged; the popup then closes at once and
// still runs the close action of [3] when there is one.
//
// Each tap opens the next chest and applies its rewards one at a time: each
// reward comes back as a signal of the booster holder and becomes a card
// that flies into the strip. A reward that grants nothing (no signal) is
// passed over at once, so the rest of the chest still arrives. While a
// reward is on its way (from its signal to the end of its animation) a tap
// only speeds the animations up a hundred times. After the last chest a tap
// closes the popup one frame later; the close and back buttons act as taps.
// ChestOpenedSignal is fired once, at the first opening.
#include <string>
#include <utility>
#include <vector>

#include "economy/boosters/BoosterRewards.h"
#include "framework/registry/GameManagerReference.h"
#include "framework/shared/BoosterTypes.h"
#include "framework/signals/SignalSystem.h"
#include "framework/signals/catalogue/FrameworkSignals.h"
#include "framework/ui/window/UIWindow.h"
#include "platform/anim/skeleton/SkeletonGraphic.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/async/Routine.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/resources/Sprite.h"
#include "platform/tween/Sequence.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Text.h"

namespace Boosters {
class BoosterHolder;
}
namespace Puzzle {
class PuzzleCollection;
}

namespace UI::Puzzles {
class CurrencyReward;
class FlyThrough;
class RewardView;
}  // namespace UI::Puzzles

namespace UI::Windows {

class BoosterPopup : public GameCore::UI::WindowSystem::UIWindow {
 public:
  static constexpr float SequenceSpeedUp = 100;

  std::vector<engine::Color> chestColor{engine::Color::white()};
  engine::Ref<engine::Sprite> normalTileSprite;
  engine::Ref<engine::Sprite> premiumTileSprite;
  engine::Ref<engine::Sprite> diamond;
  engine::Ref<engine::Sprite> kiss;
  // Targets of the currency flights: [0] currency A, [1] crystals.
  std::vector<engine::Ref<engine::Transform>> walletAnchors;
  // Template paths of the two cards.
  std::string currencyReward = "Prefabs/UI/Chest/CurrencyReward";
  std::string rewardAsset = "Prefabs/UI/Chest/RewardView";
  engine::Ref<engine::SkeletonGraphic> skeletonGraphic;
  std::string animationShowKey = "Wizibility";
  std::string animationOpenKey = "Open";
  std::string animationOpenIdleKey = "Idle_open";
  engine::Ref<UI::Puzzles::FlyThrough> flyThrough;
  engine::Ref<engine::ui::Button> onChestClicked;
  engine::Ref<engine::Transform> rewardTransform;
  engine::Ref<engine::ui::Text> stackCount;
  engine::Ref<engine::GameObject> stackBG;
  engine::Ref<const engine::AudioClip> chestAudioClip;
  engine::Ref<const engine::AudioClip> rewardAudioClip;
  engine::Vector3 tileStartPosition{0, -300, 0};

  void Init(GameCore::UI::WindowSystem::IWindowManager* winManager,
            const GameCore::UI::WindowSystem::WindowArgs& args) override;
  void Close() override;
  void Back() override;

  void OnChestClick();
  void ShowStackCount();
  void SetChestOpen();
  void SetChestOpenIdle(engine::TrackEntry* entry);
  void SetChestShow();
  void OnPuzzleReceived(const Boosters::GetPuzzleTileSignal& signal);
  void OnCurrencyReceived(const Boosters::GetPowerUpSignal& signal);
  void OnRewardReceived();

  // Read by tests and the screen.
  int StackCount() const { return _stackCount; }
  int ContainerType() const { return _currentSelectedContainter; }
  int ContainerSubtype() const { return _containterSubtype; }
  bool AnimationsRunning() const { return !_openingSequence.empty() || _inFlight > 0; }
  bool WasFastForwarded() const { return _wasFastForwarded; }
  int CurrentRewardIndex() const { return _currentRewardIdx; }

 protected:
  void OnDestroy() override;

 private:
  // Applies the current reward, and the following ones at once while a
  // reward grants nothing.
  void ApplyCurrentReward();
  engine::Routine WaitAndClose();
  engine::Routine PuzzleRoutine(Boosters::GetPuzzleTileSignal signal);
  engine::Routine CurrencyRoutine(Boosters::GetPowerUpSignal signal);
  engine::Sequence FlyCurrencyPuzzle(const Boosters::GetPowerUpSignal& signal, UI::Puzzles::CurrencyReward* card);
  engine::Sequence Highlight(engine::ui::Image* activeTile, bool isDuplicate, UI::Puzzles::RewardView* card);
  engine::Sequence FlyDefaultReward(bool isRewarded, engine::Transform* target);
  void Register(engine::Sequence sequence);
  void PlaySound(const engine::AudioClip* clip);
  void StopSounds();
  engine::GameObject* CreateCard(const std::string& path);
  engine::Transform* WalletAnchor(size_t index) const;
  void Subscribe();
  void Unsubscribe();

  GameCore::GameManagerReference<Boosters::BoosterHolder> _boosterHolder;
  GameCore::GameManagerReference<GameCore::SignalSystem> _signals;
  GameCore::GameManagerReference<Puzzle::PuzzleCollection> _puzzles;

  int _currentSelectedContainter = 0;
  int _stackCount = 0;
  int _containterSubtype = -1;
  std::vector<std::pair<int, engine::Sequence>> _openingSequence;
  int _nextSequenceId = 0;
  Boosters::BoosterRewards::RewardContent _currentRewards;
  int _currentRewardIdx = 0;
  bool _wasFastForwarded = false;
  bool _openSignalFired = false;
  // Rewards announced whose animation is not registered yet.
  int _inFlight = 0;
  // A reward signal arrived during the current ApplyReward.
  bool _rewardSignalled = false;
  bool _valid = false;
  bool _closing = false;
  bool _subscribed = false;
  bool _stopSoundsOnClose = false;
  std::shared_ptr<engine::TrackEntry> _openEntry;
};

}  // namespace UI::Windows
