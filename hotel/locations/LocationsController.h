#pragma once
// Switches the shown location of the hotel behind the full-screen curtains,
// driven by the location buttons, and announces each switch with
// SwitchLocationSignal: Close true as the curtains start to close, Close
// false once they have opened on the new location. Presses during a switch
// are ignored. After a reset's reward choice it returns to location 0 at
// once, without curtains or signals.
#include <vector>

#include "framework/audio/IAudioManager.h"
#include "framework/registry/GameManagerReference.h"
#include "framework/signals/ISignalSystem.h"
#include "framework/signals/SignalSubscriptions.h"
#include "hotel/locations/LocationController.h"
#include "platform/anim/skeleton/SkeletonAnimation.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/objects/Object.h"
#include "platform/engine/resources/Sprite.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/graphics/Image.h"

namespace Gameplay::Locations {

class LocationsController : public engine::Behaviour {
 public:
  static constexpr const char* CurtainsCloseAnimName = "Close";
  static constexpr const char* CurtainsOpenAnimName = "open";

  // The index in this list is the location number.
  std::vector<engine::Ref<LocationController>> locations;
  engine::Ref<engine::SkeletonAnimation> curtains;
  engine::Ref<engine::ui::Image> currentLocationIcon;
  // Each shows the sprite of another location (its image, the button's target graphic).
  std::vector<engine::Ref<engine::ui::Button>> switchLocationButtons;
  // One per location, in location order.
  std::vector<engine::Ref<engine::Sprite>> buttonSprites;
  engine::Ref<const engine::AudioClip> audioClip;

  int CurrentLocation() const { return _currentLocationIndex; }
  // Whether a switch may start: false from the start of a switch until its end.
  bool switchEnabled = true;

  // The room the first zoom goes to.
  static int GetKeyRoom() { return 2; }

  void SwitchLocation(engine::Sprite* newLocationSprite);
  void ActivateLocation(LocationController* location);
  void OnResetChooseRewardStarted();
  void OnResetChooseRewardCompleted();
  void PlayCurtainsSound();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  // The buttons show every location's sprite but `shown`, in location order.
  void ShowOtherLocations(const engine::Sprite* shown);
  void FireSwitch(bool close);
  void OnCurtainsClosed(engine::Ref<LocationController> location);
  void OnCurtainsOpened();

  GameCore::GameManagerReference<GameCore::ISignalSystem> _signalSystem;
  GameCore::GameManagerReference<GameCore::Audio::IAudioManager> _audioManager;
  GameCore::SignalSubscriptions _subscriptions;
  engine::Ref<LocationController> _currentLocation;
  int _currentLocationIndex = 0;
};

}  // namespace Gameplay::Locations
