#pragma once
// The on-screen button of the debug console. In a release build it removes
// itself unless the stored "PlayerRole" is above Player. It decides when it
// wakes, so a player never sees it, not even in the frame its scene appears.
#include "framework/registry/GameManagerReference.h"
#include "platform/engine/objects/Behaviour.h"

namespace Managers {
class DataStorage;
}

namespace GameCore {

class CheatPanelButton : public engine::Behaviour {
 protected:
  void Awake() override;
  void Start() override;

 private:
  bool IsAllowed();
  void OnClick();

  GameManagerReference<Managers::DataStorage> _dataStorage;
};

}  // namespace GameCore
