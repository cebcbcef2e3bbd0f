/*
 * Runs a location switch as a chain of callbacks. A button press hands its sprite to
 * SwitchLocation, which deals the other sprites out to the buttons and passes the matching
 * location to ActivateLocation. From there the end of the close animation swaps the locations, and
 * the end of the open animation finishes the switch. switchEnabled stays false along the chain and
 * OnCurtainsOpened sets it back, so a new path through the chain must end there too.
 */
#include "hotel/locations/LocationsController.h"

#include <algorithm>

#include "framework/signals/catalogue/FrameworkSignals.h"
#include "platform/engine/objects/GameObject.h"

namespace Gameplay::Locations {
namespace {

engine::ui::Image* ImageOf(const engine::Ref<engine::ui::Button>& button) {
  return button ? button->image() : nullptr;
}

void Show(const engine::Ref<LocationController>& location, bool shown) {
  if (LocationController* l = location.get()) l->gameObject()->SetActive(shown);
}

}  // namespace

void LocationsController::Awake() {
  if (!locations.empty()) _currentLocation = locations.front();
  for (const auto& button : switchLocationButtons) {
    engine::ui::Button* b = button.get();
    if (!b) continue;
    engine::Ref<engine::ui::Button> ref = b;
    // The sprite is read at the press and not here, because each switch deals new sprites to the
    // buttons.
    b->onClick().AddListener(engine::Action<>::Owned(this, [this, ref] {
      engine::ui::Image* image = ImageOf(ref);
      SwitchLocation(image ? image->sprite() : nullptr);
    }));
  }
  GameCore::ISignalSystem* bus = _signalSystem.Value();
  _subscriptions.Subscribe<ResetChooseRewardStartedSignal>(bus,
      engine::Action<>(engine::Bind<&LocationsController::OnResetChooseRewardStarted>(this)));
  _subscriptions.Subscribe<ResetChooseRewardCompletedSignal>(bus,
      engine::Action<>(engine::Bind<&LocationsController::OnResetChooseRewardCompleted>(this)));
}

void LocationsController::OnDestroy() {
  _subscriptions.Clear();
}

void LocationsController::SwitchLocation(engine::Sprite* newLocationSprite) {
  if (!switchEnabled) return;
  if (engine::ui::Image* icon = currentLocationIcon.get()) icon->SetSprite(newLocationSprite);
  // i counts the locations and k the buttons, so k falls one behind once the chosen sprite is
  // passed. With sprites A, B, C, D and C chosen, the buttons get A, B, D and locations[2] is
  // activated.
  size_t k = 0;
  for (size_t i = 0; i < buttonSprites.size(); ++i) {
    engine::Sprite* sprite = buttonSprites[i].get();
    if (sprite != newLocationSprite) {
      if (k < switchLocationButtons.size())
        if (engine::ui::Image* image = ImageOf(switchLocationButtons[k])) image->SetSprite(sprite);
      ++k;
    } else if (i < locations.size()) {
      ActivateLocation(locations[i].get());
    }
  }
}

void LocationsController::ShowOtherLocations(const engine::Sprite* shown) {
  size_t k = 0;
  for (const auto& sprite : buttonSprites) {
    if (sprite.get() == shown) continue;
    if (k < switchLocationButtons.size())
      if (engine::ui::Image* image = ImageOf(switchLocationButtons[k])) image->SetSprite(sprite.get());
    ++k;
  }
}

void LocationsController::ActivateLocation(LocationController* location) {
  // The number is looked up before the switch is announced, since FireSwitch sends it. A location
  // outside the list gives -1.
  const auto found = std::find_if(locations.begin(), locations.end(),
                                  [location](const engine::Ref<LocationController>& l) { return l.get() == location; });
  _currentLocationIndex = found == locations.end() ? -1 : static_cast<int>(found - locations.begin());

  engine::SkeletonAnimation* skeleton = curtains.get();
  _currentLocation = location;
  // Set before FireSwitch, so a listener that answers the signal by calling SwitchLocation is
  // turned away.
  switchEnabled = false;
  if (skeleton) {
    skeleton->SetTimeScale(1);
    skeleton->gameObject()->SetActive(true);
    // Drops what the previous switch left behind, such as the open animation on track 1, before
    // the close starts on track 0.
    skeleton->state().ClearTracks();
  }
  FireSwitch(true);

  const engine::Ref<LocationController> target = location;
  // Both animations are looked up before the close starts, because the switch can only end through
  // the open one.
  const engine::SkeletonData* data = skeleton ? skeleton->skeletonData() : nullptr;
  if (!data || !data->FindAnimation(CurtainsCloseAnimName) || !data->FindAnimation(CurtainsOpenAnimName)) {
    // No curtains to draw: the switch happens at once.
    OnCurtainsClosed(target);
    OnCurtainsOpened();
    return;
  }
  // Not looped, so the close completes once and the locations are swapped once.
  auto close = skeleton->state().SetAnimation(0, CurtainsCloseAnimName, false);
  PlayCurtainsSound();
  close->Complete += engine::Action<engine::TrackEntry*>::Owned(this, [this, target](engine::TrackEntry*) {
    OnCurtainsClosed(target);
    engine::SkeletonAnimation* skeleton = curtains.get();
    // If the curtains are gone by now the switch still has to end, or switchEnabled would stay
    // false.
    if (!skeleton) return OnCurtainsOpened();
    auto open = skeleton->state().AddAnimation(1, CurtainsOpenAnimName, false, 0);
    PlayCurtainsSound();
    open->Complete += engine::Action<engine::TrackEntry*>::Owned(this, [this](engine::TrackEntry*) { OnCurtainsOpened(); });
  });
}

void LocationsController::OnCurtainsClosed(engine::Ref<LocationController> location) {
  // Hiding comes first: the target is usually in the list as well and would otherwise be hidden
  // again.
  for (const auto& l : locations) Show(l, false);
  Show(location, true);
}

void LocationsController::OnCurtainsOpened() {
  switchEnabled = true;
  FireSwitch(false);
}

void LocationsController::FireSwitch(bool close) {
  if (GameCore::ISignalSystem* bus = _signalSystem.Value()) {
    SwitchLocationSignal signal;
    signal.Close = close;
    signal.Location = _currentLocationIndex;
    bus->Fire(signal);
  }
}

void LocationsController::OnResetChooseRewardStarted() {
  // All locations stay shown until OnResetChooseRewardCompleted hides them again, except location
  // 0.
  for (const auto& l : locations) Show(l, true);
}

void LocationsController::OnResetChooseRewardCompleted() {
  if (!locations.empty()) _currentLocation = locations.front();
  _currentLocationIndex = 0;
  engine::ui::Image* icon = currentLocationIcon.get();
  // The icon changes first, because the call below leaves the icon's sprite out of the buttons.
  if (icon && !buttonSprites.empty()) icon->SetSprite(buttonSprites.front().get());
  ShowOtherLocations(icon ? icon->sprite() : nullptr);
  for (size_t i = 1; i < locations.size(); ++i) Show(locations[i], false);
}

void LocationsController::PlayCurtainsSound() {
  if (GameCore::Audio::IAudioManager* audio = _audioManager.Value())
    audio->PlayOneShot(audioClip.get(), GameCore::Audio::ClipType::Fx);
}

}  // namespace Gameplay::Locations
