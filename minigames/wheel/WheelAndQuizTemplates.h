#pragma once
// Registers the templates of the wheel of fortune, the daily reward calendar,
// the girl-card locks (overlay and "UnlockGirlInfoPopUp") and the quiz, each
// under "Prefabs/UI/Windows/" + key and their parts under their own paths.
// Call it once at start-up (registering again replaces the same templates).
namespace Minigames {

void RegisterWheelAndQuizTemplates();

}  // namespace Minigames
