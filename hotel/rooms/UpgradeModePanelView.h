#pragma once
// The upgrade panel of a room card in upgrade mode: the next level's price,
// the level, the progress towards the next key level and a button that,
// held down, repeats. Greyed out and unpressable while currency A does not
// cover the price. Each level gained throws the room's gift icon up from
// the panel (several throws may fly at once).
#include <string>
#include <vector>

#include "economy/currency/Wallet.h"
#include "framework/registry/GameManagerReference.h"
#include "framework/ui/buttons/RepeatButton.h"
#include "hotel/hud/BubbleButton.h"
#include "platform/engine/async/Task.h"
#include "platform/engine/core/Event.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/objects/Object.h"
#include "platform/engine/resources/Resources.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Text.h"

namespace Gameplay::Locations::Rooms {
class Room;
}

namespace UI {

class UpgradeModePanelView : public engine::Behaviour {
 public:
  static constexpr const char* FlyCoinPath = "Prefabs/UI/UpgradeFlyIcon";

  engine::Ref<engine::ui::Text> priceText;
  engine::Ref<engine::ui::Text> levelText;
  engine::Ref<GameCore::UI::RepeatButton> button;
  engine::Ref<BubbleButton> bubbleButtonComponent;
  engine::Ref<engine::ui::Image> icon;
  engine::Ref<engine::ui::Image> progressBar;
  std::vector<engine::Ref<engine::ui::Image>> greyscaleItems;
  std::string greyscaleMaterial;
  engine::Ref<engine::Transform> flyIconHolder;
  // Ranges (x minimum, y maximum): throw and fall times, spin angle, scale.
  engine::Vector2 flyTime;
  engine::Vector2 fallTime;
  engine::Vector2 minMaxAngle;
  engine::Vector2 minMaxScale;
  float inter = 0.5f;

  // Every click and every hold repeat of the button.
  engine::Event<> onButtonClicked;

  // The three throws: start, top, end of the fall, in the holder's space.
  const std::vector<std::vector<engine::Vector3>>& RandomPaths() const { return _randomPaths; }

  void SetInfo(const Gameplay::Locations::Rooms::Room& room);
  void SetGreyscale(bool active);
  engine::Task<> SetIcon(int iconId);
  engine::Task<> DoFly();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void RaiseClicked();

  const std::vector<std::vector<engine::Vector3>> _randomPaths = {
      {{2, 0, 0}, {2, 18.7f, 0}, {2, -2.6f, 0}},
      {{3.5f, 0, 0}, {3.5f, 15.7f, 0}, {3.5f, -3.5f, 0}},
      {{1.5f, 0, 0}, {1.5f, 20.1f, 0}, {1.5f, -5.6f, 0}},
  };
  GameCore::GameManagerReference<Currency::Wallet> _wallet;
  engine::Ref<engine::Prefab> _flyIcon;
};

}  // namespace UI
