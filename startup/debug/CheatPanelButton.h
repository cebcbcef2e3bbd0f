#pragma once
// The on-screen button of the debug console. In a release build it removes
// itself unless the stored "PlayerRole" is above Player.
#include "framework/registry/GameManagerReference.h"
#include "platform/engine/objects/Behaviour.h"

namespace Managers {
class DataStorage;
}

namespace GameCore {

class CheatPanelButton : public engine::Behaviour {
 protected:
  void Start() override;

 private:
  void OnClick();

  GameManagerReference<Managers::DataStorage> _dataStorage;
};

}  // namespace GameCore
