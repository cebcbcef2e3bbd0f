/*
 * Registers a machine factory and a bonus game factory for each slot theme, then the templates of
 * the slot windows. The paths use the prefixes declared in SlotGameLauncher plus the theme's name,
 * so both sides must keep the same scheme. Registering builds no machine; the factories do that
 * when they are called, so Register has to run before anything asks for these paths.
 */
#include "slots/scene/SlotTemplates.h"

#include <string>

#include "platform/engine/objects/GameObject.h"
#include "platform/engine/resources/Resources.h"
#include "slots/bonus/BonusGameTemplates.h"
#include "slots/controller/SlotMachineBuilder.h"
#include "slots/controller/SlotMachineLook.h"
#include "slots/presentation/SlotWinPresentation.h"
#include "slots/lobby/SlotSelectWindowTemplate.h"
#include "slots/scene/SlotGameLauncher.h"
#include "slots/windows/SlotWindowTemplates.h"

namespace Gameplay::Slots {

using Tavrin::MiniGames::Slots::SlotMachineBuilder;
using Tavrin::MiniGames::Slots::SlotMachineLook;
using Tavrin::MiniGames::Slots::Data::SlotsType;

namespace {

constexpr SlotsType Themes[] = {SlotsType::Egypt, SlotsType::Underwater, SlotsType::RoyalKing,
                                SlotsType::Alice, SlotsType::Heavenly,   SlotsType::WildWest};

}  // namespace

void SlotTemplates::Register() {
  for (SlotsType theme : Themes) {
    const std::string name = Tavrin::MiniGames::Slots::Data::ToString(theme);
    // Theme and name are captured by value because the loop variables are gone when the factory
    // runs.
    engine::Resources::RegisterPrefab(std::string(SlotGameLauncher::SlotMachinePath) + name, [theme, name] {
      auto* machine = SlotMachineBuilder::Build(SlotMachineLook::ForTheme(theme), nullptr, "SlotMachine" + name);
      // Each machine gets a presentation object of its own, so two machines built from one
      // template do not share its state.
      machine->m_presentation = std::make_shared<Tavrin::MiniGames::Slots::SlotWinPresentation>();
      return machine->gameObject();
    });
    const std::string bonusPath = std::string(SlotGameLauncher::SlotBonusGamePath) + name;
    if (theme == SlotsType::Alice)
      engine::Resources::RegisterPrefab(bonusPath, &Tavrin::MiniGames::Slots::BonusGames::BonusGameTemplates::BuildAlice);
    else if (theme == SlotsType::WildWest)
      engine::Resources::RegisterPrefab(bonusPath,
                                        &Tavrin::MiniGames::Slots::BonusGames::BonusGameTemplates::BuildWildWest);
    else
      engine::Resources::RegisterPrefab(bonusPath, [name] { return engine::GameObject::Create("SlotBonusGame" + name); });
  }
  ::UI::Windows::SlotWindowTemplates::Register();
  ::UI::Windows::SlotSelectWindowTemplate::Register();
}

}  // namespace Gameplay::Slots
