#pragma once
// The start-up object of the scene "SlotsMinigame": builds the theme's
// machine and bonus game from their templates ("Prefabs/Slots/SlotMachine"
// and "Prefabs/Slots/SlotBonusGame" followed by the theme's name), hands the
// machine its bonus game, initialises it (which opens the slot match) and
// wires it to the HUD and the sound.
#include <functional>
#include <string>

#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/objects/Object.h"
#include "platform/engine/objects/Transform.h"
#include "slots/audio/SlotsAudioPlayer.h"
#include "slots/controller/Slot5x3Controller.h"
#include "slots/scene/SlotGridView.h"
#include "slots/scene/SlotsUI.h"

namespace Gameplay::Slots {

class SlotGameLauncher : public engine::Behaviour {
 public:
  using SlotsType = Tavrin::MiniGames::Slots::Data::SlotsType;
  using Slot5x3Controller = Tavrin::MiniGames::Slots::Slot5x3Controller;

  static constexpr const char* SlotMachinePath = "Prefabs/Slots/SlotMachine";
  static constexpr const char* SlotBonusGamePath = "Prefabs/Slots/SlotBonusGame";

  // The theme to build; the lobby sets it before it loads the scene.
  static SlotsType SlotType;
  // Called with every machine the launcher builds, before Initialize (tests
  // hand it a match of their own). Cleared by Engine::Reset.
  static std::function<void(Slot5x3Controller&)>& machineHook();

  // Set in the scene.
  engine::Ref<engine::Transform> bonusGameParent;
  engine::Ref<UI::SlotsUI> slotsUI;
  engine::Ref<SlotsAudioPlayer> audioPlayer;
  engine::Ref<SlotGridView> gridView;

  Slot5x3Controller* Machine() const { return _machine.get(); }
  Tavrin::MiniGames::Slots::BonusGames::BaseSlotBonusGame* BonusGame() const { return _bonusGame.get(); }

 protected:
  void Start() override;

 private:
  engine::Ref<Slot5x3Controller> _machine;
  engine::Ref<Tavrin::MiniGames::Slots::BonusGames::BaseSlotBonusGame> _bonusGame;
};

}  // namespace Gameplay::Slots
