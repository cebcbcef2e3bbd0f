/*
 * Assembles a machine's object tree and copies the theme's assets from the look into the new
 * controller. The reels and the icon parent hang under the machine object, so they move with it.
 * The machine is returned before Initialize, which leaves the caller room to set the presentation
 * and the bonus game first.
 */
#include "slots/controller/SlotMachineBuilder.h"

#include "platform/engine/objects/GameObject.h"
#include "slots/presentation/anims/IconSpineAnimationGroup.h"

namespace Tavrin::MiniGames::Slots {

Slot5x3Controller* SlotMachineBuilder::Build(const SlotMachineLook& look, engine::Transform* parent,
                                             const std::string& name) {
  engine::GameObject* machineObject = engine::GameObject::Create(name, parent);
  auto* machine = machineObject->AddComponent<Slot5x3Controller>();
  engine::GameObject* reels = engine::GameObject::Create("Reels", machineObject->transform());
  for (int i = 0; i < ReelCount; ++i) {
    // Centres the row on the parent: with five reels the middle index is 2, so x runs -4.8, -2.4,
    // 0, 2.4, 4.8 and the order in m_reels is left to right.
    const float x = (static_cast<float>(i) - (ReelCount - 1) / 2.0f) * ReelSpacing;
    machine->m_reels.push_back(ReelController::Create(reels->transform(), "Reel" + std::to_string(i),
                                                      engine::Vector3(x, 0, 0), CellsPerReel));
  }
  machine->m_rootOfSpecialIcons = engine::GameObject::Create("SpecialIcons", machineObject->transform())->transform();
  // The skeletal win animations of the special icons ("SlotWinIcon<id>" of the animation table).
  machine->m_spineIconTemplate = [](engine::Transform* parent) {
    // The ids come from a static constant, so the lambda captures nothing and can still be called
    // after Build has returned.
    std::vector<int> ids(Slot5x3Controller::m_specialIconsId.begin(), Slot5x3Controller::m_specialIconsId.end());
    return Anims::IconSpineAnimationGroup::Create(parent, ids, "SlotWinIcon");
  };
  machine->m_iconsLibrary = look.icons;
  machine->m_blurIconsLibrary = look.blurIcons;
  machine->m_slotBonusIcon = look.bonusIcon;
  machine->titleImage = look.titleImage;
  machine->backgroundClip = look.backgroundClip;
  machine->spinClip = look.spinClip;
  machine->m_lineMaterial = look.lineMaterial;
  return machine;
}

}  // namespace Tavrin::MiniGames::Slots
