#pragma once
// The card of one hotel room. It shows what the room model holds: the
// uncollected income with its coin and a progress bar while the room is
// open; the curtains, the locked overlay with the opening price (or the
// progress of the room's girl picture) and the ribbon while it is closed;
// and in upgrade mode the upgrade panel instead of the information panel.
// A tap fires RoomClickedSignal {room, not a swipe}; a drag across cards
// fires it as a swipe on every card under the finger (outside upgrade mode a
// swipe collects). The rooms holder decides what a click does. The card
// waits for the rooms holder to finish loading, then binds to its room
// until it is destroyed; a room the holder does not know leaves it inert.
//
// The camera's queries (GetZoomPoint, GetNextRoom, GetRoomDirections) read
// the card's place and its neighbour links (nextRooms).
#include <memory>
#include <vector>

#include "economy/puzzle/PuzzleCollection.h"
#include "economy/rooms/Room.h"
#include "framework/audio/IAudioManager.h"
#include "framework/registry/GameManagerReference.h"
#include "framework/signals/ISignalSystem.h"
#include "framework/signals/SignalSubscriptions.h"
#include "hotel/camera/Direction.h"
#include "hotel/camera/RoomDirection.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Object.h"
#include "platform/engine/resources/Sprite.h"
#include "platform/ui/core/CanvasGroup.h"
#include "platform/ui/core/RectTransform.h"
#include "platform/ui/events/EventSystemHandlers.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Text.h"

namespace Gameplay::Locations::Rooms {
class RoomsHolder;
}
namespace Signals {
struct ZoomClickedSignal;
struct ResetSignal;
struct RoomUpgradeSignal;
struct WalletUpdatedSignal;
struct UpgradeModeSignal;
struct RoomCollectedSignal;
}  // namespace Signals
namespace Puzzle {
struct PuzzleUpdatedSignal;
}

namespace UI {

class CurtainsController;
class UpgradeModePanelView;

class RoomView : public engine::Behaviour,
                 public engine::ui::IPointerEnterHandler,
                 public engine::ui::IPointerDownHandler,
                 public engine::ui::IDragHandler,
                 public engine::ui::IPointerClickHandler {
 public:
  static constexpr float MaxIconScale = 1.4f;
  static constexpr float IconScaleInTime = 0.4f;
  static constexpr float IconScaleOutTime = 0.1f;

  engine::Ref<engine::Sprite> lockPriceSprite;
  engine::Ref<engine::Sprite> defaultPriceSprite;
  engine::Ref<engine::ui::Image> priceIcon;
  int roomId = 0;
  engine::Ref<engine::ui::Text> unlockPriceText;
  engine::Ref<engine::ui::Text> currentValueText;
  engine::Ref<engine::ui::Image> currencyIcon;
  engine::Ref<engine::ui::Image> progressBar;
  engine::Color defaultProgressColor = engine::Color::white();
  engine::Color fastProgressColor = engine::Color::white();
  // Shown while the room is closed; its group's alpha dims it while the room cannot be bought.
  engine::Ref<engine::ui::CanvasGroup> lockedObject;
  engine::Ref<engine::GameObject> infoPanel;
  std::vector<RoomDirection> nextRooms;
  engine::Ref<CurtainsController> curtainsController;
  engine::Ref<UpgradeModePanelView> upgradeModePanelView;
  engine::Ref<engine::ui::Image> flash;
  engine::Ref<const engine::AudioClip> collectAudioClip;
  engine::Ref<engine::ui::Text> roomLabelText;

  // The room this card shows, once bound.
  const std::shared_ptr<Gameplay::Locations::Rooms::Room>& room() const { return _room; }

  // The world point the zoomed camera centres on.
  engine::Vector3 GetZoomPoint() const;
  // The first neighbour on that side; the card's own room when there is none.
  int GetNextRoom(Direction direction) const;
  // The side of every neighbour link, in order, duplicates kept.
  std::vector<Direction> GetRoomDirections() const;
  int GetRoomId() const { return roomId; }

  void UpdateInfo();
  void CheckUpgradeable(bool instant);
  void SetPuzzleLock(const std::shared_ptr<Puzzle::PuzzleHolder>& currentRoom);

  void OnZoom(const Signals::ZoomClickedSignal& signal);
  void OnReset(const Signals::ResetSignal& signal);
  void OnRoomUpgraded(const Signals::RoomUpgradeSignal& signal);
  void OnWalletUpdated(const Signals::WalletUpdatedSignal& signal);
  void OnUpgradeMode(const Signals::UpgradeModeSignal& signal);
  void OnPuzzleUpdated(const Puzzle::PuzzleUpdatedSignal& signal);
  void OnRoomCollected(const Signals::RoomCollectedSignal& signal);
  void OnCollected();
  void OnIconChanged(int iconId);
  void OnButtonClicked();

  void OnPointerEnter(engine::ui::PointerEventData& eventData) override;
  void OnPointerDown(engine::ui::PointerEventData& eventData) override;
  void OnDrag(engine::ui::PointerEventData& eventData) override;
  void OnPointerClick(engine::ui::PointerEventData& eventData) override;

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  // The card's start: runs again when the rooms holder finishes loading.
  void StartRoutine();
  std::shared_ptr<Puzzle::PuzzleHolder> RoomPuzzle() const;
  static bool IsLocked(const std::shared_ptr<Puzzle::PuzzleHolder>& puzzle);
  void FireClick(bool swipe);

  std::shared_ptr<Gameplay::Locations::Rooms::Room> _room;
  GameCore::GameManagerReference<GameCore::ISignalSystem> _signalSystem;
  GameCore::GameManagerReference<Puzzle::PuzzleCollection> _boosterHolder;
  GameCore::GameManagerReference<GameCore::Audio::IAudioManager> _audioManager;
  engine::Ref<Gameplay::Locations::Rooms::RoomsHolder> _roomsHolder;
  engine::Ref<engine::ui::RectTransform> _rectTransform;
  bool _upgradeMode = false;
  GameCore::SignalSubscriptions _subscriptions;
};

}  // namespace UI
