#pragma once
// The slot scene's templates, registered under their resource paths: the
// machine of every theme ("Prefabs/Slots/SlotMachine" + name) and the bonus
// game of every theme ("Prefabs/Slots/SlotBonusGame" + name; the themes
// without a bonus game get an empty object).
namespace Gameplay::Slots {

class SlotTemplates {
 public:
  static void Register();
};

}  // namespace Gameplay::Slots
