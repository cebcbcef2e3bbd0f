/*
 * Builds the slot scene for one theme when the launcher starts. The static SlotType picks the
 * templates, so it must be set before Start runs. Start creates the optional bonus game and the
 * machine, initializes the machine, and then connects the interface, audio and grid to it where
 * they are set.
 */
#include "slots/scene/SlotGameLauncher.h"

#include "platform/engine/loop/Engine.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/resources/Resources.h"

namespace Gameplay::Slots {

using Tavrin::MiniGames::Slots::BonusGames::BaseSlotBonusGame;

SlotGameLauncher::SlotsType SlotGameLauncher::SlotType = SlotGameLauncher::SlotsType::Alice;

namespace {
// Registers the hook during static initialization, so an engine reset restores the default theme
// and drops the machine hook.
const bool kLauncherResets = [] {
  engine::Engine::AddResetHook([] {
    SlotGameLauncher::SlotType = SlotGameLauncher::SlotsType::Alice;
    SlotGameLauncher::machineHook() = nullptr;
  });
  return true;
}();
}  // namespace

// The function-local static is built on first use, so the hook can be set whatever the
// initialization order.
std::function<void(SlotGameLauncher::Slot5x3Controller&)>& SlotGameLauncher::machineHook() {
  static std::function<void(Slot5x3Controller&)> hook;
  return hook;
}

void SlotGameLauncher::Start() {
  (void)kLauncherResets;
  const std::string theme = Tavrin::MiniGames::Slots::Data::ToString(SlotType);
  const engine::Prefab* bonusTemplate = engine::Resources::Load<engine::Prefab>(SlotBonusGamePath + theme);
  const engine::Prefab* machineTemplate = engine::Resources::Load<engine::Prefab>(SlotMachinePath + theme);
  // Checked before anything is instantiated, so a missing machine template leaves no bonus object
  // behind.
  if (!machineTemplate) {
    engine::Log::Error("No slot machine template for the theme " + theme);
    return;
  }
  if (bonusTemplate)
    if (engine::GameObject* bonus = engine::Instantiate(bonusTemplate, bonusGameParent.get()))
      _bonusGame = bonus->GetComponent<BaseSlotBonusGame>();
  engine::GameObject* machineObject = engine::Instantiate(machineTemplate, nullptr);
  Slot5x3Controller* machine = machineObject ? machineObject->GetComponent<Slot5x3Controller>() : nullptr;
  if (!machine) {
    engine::Log::Error("The slot machine template of " + theme + " has no controller");
    return;
  }
  _machine = machine;
  // The bonus game, possibly null, is set before the hook runs, and the hook gets the machine
  // before Initialize.
  machine->SetBonusGame(_bonusGame.get());
  if (machineHook()) machineHook()(*machine);
  machine->Initialize(SlotType);
  if (UI::SlotsUI* ui = slotsUI.get()) ui->Init(machine);
  if (SlotsAudioPlayer* audio = audioPlayer.get()) audio->Initialize(machine->GetBackgroundClip(), machine->GetSpinClip());
  if (SlotGridView* grid = gridView.get()) grid->machine = machine;
}

}  // namespace Gameplay::Slots
