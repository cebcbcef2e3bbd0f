#pragma once
// One girl's cell in the collection grid: her avatar (or the locked one),
// the background of her level, her name and her income bonus. A click runs
// onClick.
#include <string>
#include <vector>

#include "framework/registry/GameManagerReference.h"
#include "platform/engine/core/Delegate.h"
#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/resources/Sprite.h"
#include "platform/engine/resources/SpriteAtlas.h"
#include "platform/services/localization/Localize.h"
#include "platform/ui/events/EventSystemHandlers.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Text.h"

namespace Managers::Configs {
class ConfigManager;
}
namespace Puzzle {
class PuzzleCollection;
}

namespace UI::Puzzles {

class AvatarView : public engine::Behaviour, public engine::ui::IPointerClickHandler {
 public:
  static constexpr const char* ModifierFormat = "+{0}%";

  engine::Action<> onClick;
  std::vector<engine::Ref<engine::Sprite>> avatarBgType;  // by level
  engine::Ref<engine::SpriteAtlas> spriteAtlas;
  engine::Ref<engine::ui::Image> avatar;
  engine::Ref<engine::ui::Image> bg;
  engine::Ref<engine::Sprite> defaultSprite;
  engine::Ref<engine::Localize> avatarName;
  std::string disabledMaterial;
  engine::Ref<engine::ui::Text> modifier;
  engine::Ref<engine::GameObject> modifierBG;

  // A girl without a card record or a level without a background is logged
  // and keeps what the template shows.
  void Init(int id, int level, bool active);
  void ShowIncome();
  void OnPointerClick(engine::ui::PointerEventData& eventData) override;

  int Id() const { return _id; }
  int Level() const { return _level; }

 private:
  GameCore::GameManagerReference<Managers::Configs::ConfigManager> _configManager;
  GameCore::GameManagerReference<Puzzle::PuzzleCollection> _puzzleCollection;
  int _id = 0;
  int _level = 0;
};

}  // namespace UI::Puzzles
