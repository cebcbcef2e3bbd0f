/*
 * Binds a card to its room model and redraws it from room events and bus signals. StartRoutine is
 * the gate: it sets _room and only then registers the handlers, which OnDestroy takes off again.
 * UpdateInfo redraws the texts, curtains, coin and panel, while CheckUpgradeable settles the
 * overlay's alpha and the ribbon, which also depend on the wallet and the puzzle. Touches change
 * nothing in the card; they leave as RoomClickedSignal, and the card changes when the model or a
 * signal answers.
 */
#include "hotel/rooms/RoomView.h"

#include "economy/numbers/Extensions.h"
#include "economy/rooms/RoomsHolder.h"
#include "framework/registry/ManagersHolder.h"
#include "framework/signals/catalogue/FrameworkSignals.h"
#include "framework/signals/catalogue/Signals.h"
#include "hotel/locations/CurtainsController.h"
#include "hotel/modes/HotelModes.h"
#include "hotel/rooms/UpgradeModePanelView.h"
#include "platform/engine/objects/Show.h"
#include "platform/engine/core/StringFormat.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/core/AccessibleLabel.h"
#include "platform/ui/tween/UITweens.h"

namespace UI {

using Gameplay::Locations::Rooms::Room;
using Gameplay::Locations::Rooms::RoomsHolder;

namespace {

using engine::Show;
using engine::Shown;

}  // namespace

// ---- start and end ----

void RoomView::Start() { StartRoutine(); }

void RoomView::StartRoutine() {
  // Already bound: a second run would register every handler again.
  if (_room) return;
  _rectTransform = dynamic_cast<engine::ui::RectTransform*>(transform());
  RoomsHolder* holder = nullptr;
  GameCore::ManagersHolder::TryGetManager(holder, GameCore::GetManagerFilter::AnyAssignable);
  _roomsHolder = holder;
  if (!holder) return;
  // Taken off before the loading check, so repeated runs leave at most one registration and none
  // once loading is over.
  holder->onInitialized -= engine::Bind<&RoomView::StartRoutine>(this);
  if (holder->IsLoading()) {
    holder->onInitialized += engine::Bind<&RoomView::StartRoutine>(this);
    return;
  }
  _room = holder->GetRoom(roomId);
  // Returns before anything is registered, which is why OnDestroy can stop early when _room is
  // null.
  if (!_room) return;
  if (roomLabelText) roomLabelText->SetText(std::to_string(roomId));

  GameCore::ISignalSystem* bus = _signalSystem.Value();
  _subscriptions.Subscribe<Signals::ZoomClickedSignal>(bus, engine::Bind<&RoomView::OnZoom>(this));
  _subscriptions.Subscribe<Signals::ResetSignal>(bus, engine::Bind<&RoomView::OnReset>(this));
  _subscriptions.Subscribe<Signals::RoomUpgradeSignal>(bus, engine::Bind<&RoomView::OnRoomUpgraded>(this));
  _subscriptions.Subscribe<Signals::WalletUpdatedSignal>(bus, engine::Bind<&RoomView::OnWalletUpdated>(this));
  _subscriptions.Subscribe<Signals::UpgradeModeSignal>(bus, engine::Bind<&RoomView::OnUpgradeMode>(this));
  _subscriptions.Subscribe<Puzzle::PuzzleUpdatedSignal>(bus, engine::Bind<&RoomView::OnPuzzleUpdated>(this));
  _subscriptions.Subscribe<Signals::RoomCollectedSignal>(bus, engine::Bind<&RoomView::OnRoomCollected>(this));
  _room->OnInfoChanged += engine::Bind<&RoomView::UpdateInfo>(this);
  _room->OnCollected += engine::Bind<&RoomView::OnCollected>(this);
  _room->OnIconChanged += engine::Bind<&RoomView::OnIconChanged>(this);
  if (UpgradeModePanelView* panel = upgradeModePanelView.get()) {
    panel->SetIcon(_room->IconId());
    panel->onButtonClicked += engine::Bind<&RoomView::OnButtonClicked>(this);
  }
  // The overlay has to be set before CheckUpgradeable, which reads whether it is shown to choose
  // the ribbon's state.
  Show(lockedObject, _room->IsClosed());
  CheckUpgradeable(true);
  UpdateInfo();
  // A card that starts late (its location shown for the first time) takes up the modes already on.
  if (HotelModes* modes = nullptr; GameCore::ManagersHolder::TryGetManager(modes)) {
    // Goes through the normal handler, so a closed room ignores the mode here just as it would
    // ignore the live signal.
    if (modes->UpgradeMode()) {
      Signals::UpgradeModeSignal upgrade;
      upgrade.UpgradeMode = true;
      OnUpgradeMode(upgrade);
    }
    if (modes->Zoomed()) Show(infoPanel, false);
  }
}

void RoomView::OnDestroy() {
  // Comes before the _room check because a card can be destroyed while it still waits for the
  // holder, when this is its only registration.
  if (RoomsHolder* holder = _roomsHolder.get()) holder->onInitialized -= engine::Bind<&RoomView::StartRoutine>(this);
  if (!_room) return;
  _room->OnInfoChanged -= engine::Bind<&RoomView::UpdateInfo>(this);
  _room->OnCollected -= engine::Bind<&RoomView::OnCollected>(this);
  _room->OnIconChanged -= engine::Bind<&RoomView::OnIconChanged>(this);
  if (UpgradeModePanelView* panel = upgradeModePanelView.get())
    panel->onButtonClicked -= engine::Bind<&RoomView::OnButtonClicked>(this);
  _subscriptions.Clear();
}

void RoomView::Update() {
  // Progress is polled each frame; the bar's colour changes only in UpdateInfo.
  if (_room && progressBar) progressBar->SetFillAmount(_room->Progress());
}

// ---- what the card shows ----

std::shared_ptr<Puzzle::PuzzleHolder> RoomView::RoomPuzzle() const {
  Puzzle::PuzzleCollection* puzzles = _boosterHolder.Value();
  return puzzles ? puzzles->GetPuzzleByRoom(roomId) : nullptr;
}

// A room without a girl, or without the puzzle collection, counts as unlocked.
bool RoomView::IsLocked(const std::shared_ptr<Puzzle::PuzzleHolder>& puzzle) { return puzzle && !puzzle->isUnlocked; }

void RoomView::UpdateInfo() {
  if (!_room) return;
  const std::shared_ptr<Puzzle::PuzzleHolder> puzzle = RoomPuzzle();
  // The price is written first, and SetPuzzleLock then replaces it with the piece count while the
  // puzzle is locked. In the other order the price would cover the count.
  if (unlockPriceText) unlockPriceText->SetText(Extensions::ToReadableString(_room->UpgradeCost()));
  if (currentValueText) currentValueText->SetText(Extensions::ToReadableString(_room->CurrentValue()));
  if (progressBar) progressBar->SetColor(_room->FastProgress() ? fastProgressColor : defaultProgressColor);
  SetPuzzleLock(puzzle);

  if (CurtainsController* curtains = curtainsController.get()) {
    if (_room->IsClosed()) {
      Show(lockedObject, true);
      // The overlay's alpha and the ribbon are settled in the callback of Close and not right
      // here.
      curtains->Close(false, engine::Action<>::Owned(this, [this] { CheckUpgradeable(false); }));
    } else {
      Show(lockedObject, false);
      curtains->Open(false, {});
    }
  }

  if (engine::ui::Text* label = currentValueText.get())
    if (engine::ui::Image* coin = currencyIcon.get()) {
      // Income that appears on a hidden label pops in, while a label already active is left alone,
      // so frequent updates don't restart the animation. Fast progress skips the pop and puts the
      // label at full size. At zero both label and coin are hidden, which arms the pop for the
      // next income.
      if (_room->CurrentValue() > 0) {
        engine::Transform* labelTransform = label->transform();
        if (_room->FastProgress()) {
          labelTransform->SetLocalScale(engine::Vector3::one());
        } else if (!label->gameObject()->activeSelf()) {
          engine::Transform* coinTransform = coin->transform();
          labelTransform->SetLocalScale(engine::Vector3::zero());
          coinTransform->SetLocalScale(engine::Vector3::zero());
          // The label overshoots: from 0 to 1.4 in 0.4 s, then back to 1 in 0.1 s, 0.5 s in all.
          // The coin below goes straight to 1 in the first 0.4 s.
          engine::Tweens::NewSequence()
              .SetTarget(labelTransform)
              .Append(engine::TransformTweens::Scale(labelTransform, MaxIconScale, IconScaleInTime)
                          .SetEase(engine::Ease::InOutSine))
              .Append(engine::TransformTweens::Scale(labelTransform, 1.0f, IconScaleOutTime)
                          .SetEase(engine::Ease::InOutSine));
          engine::TransformTweens::Scale(coinTransform, 1.0f, IconScaleInTime).SetEase(engine::Ease::InOutSine);
        }
        // Must follow the activeSelf test above, which would otherwise never find the label
        // hidden.
        label->gameObject()->SetActive(true);
        coin->gameObject()->SetActive(true);
      } else {
        label->gameObject()->SetActive(false);
        coin->gameObject()->SetActive(false);
      }
    }

  if (UpgradeModePanelView* panel = upgradeModePanelView.get()) {
    // Reapplies the stored mode, so a redraw keeps the panel as the last accepted upgrade mode
    // signal left it. Its numbers are refreshed even while it is hidden.
    panel->gameObject()->SetActive(_upgradeMode);
    panel->SetInfo(*_room);
  }
}

void RoomView::SetPuzzleLock(const std::shared_ptr<Puzzle::PuzzleHolder>& currentRoom) {
  // The price text serves two purposes. While the puzzle is locked it counts pieces: 3 collected
  // of 9 reads "3/9", and no current picture reads "0/0". Otherwise only the icon and the
  // accessible label are set back here, since UpdateInfo has already written the price.
  if (IsLocked(currentRoom)) {
    if (engine::ui::Text* price = unlockPriceText.get()) {
      const std::shared_ptr<Puzzle::Puzzle> picture = currentRoom->CurrentPuzzle();
      const size_t collected = picture ? picture->collectedPuzzles.size() : 0;
      const size_t pieces = picture ? picture->puzzlePieces.size() : 0;
      price->SetText(engine::Format("{0}/{1}", static_cast<int>(collected), static_cast<int>(pieces)));
      engine::ui::AccessibleLabel::On(price->gameObject(), "Labels/TILES_COLLECTED",
                                      {std::to_string(collected), std::to_string(pieces)});
    }
    if (engine::ui::Image* image = priceIcon.get()) image->SetSprite(lockPriceSprite.get());
  } else {
    // The price again, in the coins of its icon.
    if (engine::ui::Text* price = unlockPriceText.get()) engine::ui::AccessibleLabel::On(price->gameObject(), {});
    if (engine::ui::Image* image = priceIcon.get()) image->SetSprite(defaultPriceSprite.get());
  }
}

void RoomView::CheckUpgradeable(bool instant) {
  CurtainsController* curtains = curtainsController.get();
  if (!curtains || !_room) return;
  // With the overlay hidden there is no lock to mark, so the ribbon is turned off at once,
  // whatever the caller asked for.
  if (!Shown(lockedObject)) {
    curtains->Ribbon(false, true);
    return;
  }
  engine::ui::CanvasGroup* overlay = lockedObject.get();
  // The puzzle is tested first, so a room that could be paid for still keeps its ribbon while its
  // puzzle is locked. The overlay is at full alpha both for a locked puzzle and for a room that
  // can be bought; it drops to 0.7 only when the puzzle is no obstacle but the room is not
  // upgradeable.
  if (IsLocked(RoomPuzzle())) {
    overlay->SetAlpha(1);
    curtains->Ribbon(true, instant);
  } else if (_room->IsUpgradeable() || !_room->IsClosed()) {
    overlay->SetAlpha(1);
    curtains->Ribbon(false, instant);
  } else {
    overlay->SetAlpha(0.7f);
    curtains->Ribbon(true, instant);
  }
}

// ---- the cards' queries for the camera ----

engine::Vector3 RoomView::GetZoomPoint() const {
  const engine::Vector3 p = transform()->position();
  engine::ui::RectTransform* rect = _rectTransform.get();
  // An offset of 50 is the middle of the card, where the formula below would give p.x again.
  if (!_room || _room->Offset() == 50 || !rect) return p;
  const float w = rect->rect().width;
  // The offset is a percentage of the width, counted from the left edge, with p.x taken as the
  // middle. For p.x = 1000, a width of 400 and an offset of 75 this gives 1000 - 200 + 4 * 75 =
  // 1100.
  return engine::Vector3(p.x - w * 0.5f + (w / 100.0f) * static_cast<float>(_room->Offset()), p.y, p.z);
}

int RoomView::GetNextRoom(Direction direction) const {
  for (const RoomDirection& next : nextRooms)
    if (next.direction == direction) return next.roomId;
  return roomId;
}

std::vector<Direction> RoomView::GetRoomDirections() const {
  std::vector<Direction> directions;
  directions.reserve(nextRooms.size());
  for (const RoomDirection& next : nextRooms) directions.push_back(next.direction);
  return directions;
}

// ---- signals and room events ----

void RoomView::OnWalletUpdated(const Signals::WalletUpdatedSignal&) {
  // A wallet change affects only what can be afforded, so the overlay, the ribbon and the panel
  // are refreshed without a full redraw.
  CheckUpgradeable(false);
  if (UpgradeModePanelView* panel = upgradeModePanelView.get(); panel && _room) panel->SetInfo(*_room);
}

void RoomView::OnRoomCollected(const Signals::RoomCollectedSignal& signal) {
  // The signal reaches every bound card, so each one picks out its own room.
  if (signal.RoomID != roomId) return;
  engine::ui::Image* image = flash.get();
  if (!image) return;
  // A short flash: alpha goes to 0.1 in 0.05 s and fades to 0 in 0.3 s, 0.35 s in all.
  engine::Tweens::NewSequence()
      .SetTarget(image)
      .Append(engine::ui::UITweens::Fade(image, 0.1f, 0.05f).SetEase(engine::Ease::OutCubic))
      .Append(engine::ui::UITweens::Fade(image, 0.0f, 0.3f).SetEase(engine::Ease::InSine));
}

// Raised by the bound room itself, so no id check is needed, unlike in OnRoomCollected. The coin's
// place is sent as the start of the flight; without a coin the signal keeps its default position.
void RoomView::OnCollected() {
  GameCore::ISignalSystem* bus = _signalSystem.Value();
  if (!bus) return;
  Signals::FlyToWalletSignal signal;
  if (engine::ui::Image* coin = currencyIcon.get()) signal.Position = coin->transform()->position();
  signal.CurrencyType = Currency::CurrencyType::A;
  bus->Fire(signal);
}

void RoomView::OnIconChanged(int iconId) {
  if (UpgradeModePanelView* panel = upgradeModePanelView.get()) panel->SetIcon(iconId);
}

void RoomView::OnRoomUpgraded(const Signals::RoomUpgradeSignal& signal) {
  if (signal.RoomId != roomId) return;
  if (UpgradeModePanelView* panel = upgradeModePanelView.get()) panel->DoFly();
}

void RoomView::OnUpgradeMode(const Signals::UpgradeModeSignal& signal) {
  // A closed room skips the signal entirely, so neither its panels nor _upgradeMode change.
  if (!_room || _room->IsClosed()) return;
  if (UpgradeModePanelView* panel = upgradeModePanelView.get()) {
    panel->gameObject()->SetActive(signal.UpgradeMode);
    if (signal.UpgradeMode) panel->SetInfo(*_room);
  }
  Show(infoPanel, !signal.UpgradeMode);
  // Kept for UpdateInfo, which sets the panel's visibility again on each redraw.
  _upgradeMode = signal.UpgradeMode;
}

void RoomView::OnZoom(const Signals::ZoomClickedSignal& signal) { Show(infoPanel, !signal.Zoom); }

void RoomView::OnReset(const Signals::ResetSignal&) { UpdateInfo(); }

void RoomView::OnPuzzleUpdated(const Puzzle::PuzzleUpdatedSignal& signal) {
  const std::shared_ptr<Puzzle::PuzzleHolder> puzzle = RoomPuzzle();
  if (!puzzle || !_room || signal.tiledId.puzzleId != puzzle->puzzleId) return;
  // The room takes up the changed puzzle first, because the two calls below read their values from
  // it.
  _room->UpdateConfig();
  UpdateInfo();
  CheckUpgradeable(false);
}

// ---- touches ----

void RoomView::OnButtonClicked() { FireClick(false); }

// Taps, the panel's button and drags all end here and differ only in the swipe flag. Without a
// signal system the touch is dropped.
void RoomView::FireClick(bool swipe) {
  GameCore::ISignalSystem* bus = _signalSystem.Value();
  if (!bus) return;
  Signals::RoomClickedSignal signal;
  signal.RoomId = roomId;
  signal.Swipe = swipe;
  bus->Fire(signal);
}

void RoomView::OnPointerDown(engine::ui::PointerEventData&) {
  // Only the sound belongs to the press, and only when there is income to collect; the click
  // signal follows from OnPointerClick.
  if (!_room || _room->CurrentValue() <= 0) return;
  if (GameCore::Audio::IAudioManager* audio = _audioManager.Value())
    audio->PlayOneShot(collectAudioClip.get(), GameCore::Audio::ClipType::Fx);
}

// A tap on the card and a press of the panel's button send the same signal.
void RoomView::OnPointerClick(engine::ui::PointerEventData&) { OnButtonClicked(); }

void RoomView::OnPointerEnter(engine::ui::PointerEventData& eventData) {
  // The event system sends drag events to pointerDrag, at first the object where the drag began.
  // Pointing it at the entered card lets OnDrag run here, so one swipe can pass over several
  // cards.
  if (eventData.dragging) eventData.pointerDrag = gameObject();
}

// Runs for every drag event, so a single swipe can send the signal for the same room many times.
void RoomView::OnDrag(engine::ui::PointerEventData&) { FireClick(true); }

}  // namespace UI
