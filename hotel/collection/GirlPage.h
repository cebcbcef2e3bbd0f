#pragma once
// One girl's page of the collection: her portrait and card texts, her
// pictures level by level (from the furthest one started), and a button to
// her chest while her current picture is shown.
#include <string>
#include <vector>

#include "framework/registry/GameManagerReference.h"
#include "framework/signals/SignalSystem.h"
#include "framework/ui/buttons/DisableButton.h"
#include "hotel/collection/views/NameValuePair.h"
#include "hotel/collection/views/PuzzleView.h"
#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/resources/SpriteAtlas.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Text.h"
#include "platform/ui/layout/LayoutGroup.h"

namespace Managers::Configs {
class ConfigManager;
}
namespace Puzzle {
class PuzzleCollection;
struct PuzzleUpdatedSignal;
}

namespace UI::Puzzles {

class GirlPage : public engine::Behaviour {
 public:
  NameValuePair heightAlias;
  NameValuePair weightAlias;
  NameValuePair complexionAlias;
  NameValuePair bodyTypeAlias;
  engine::Ref<engine::SpriteAtlas> avatarAtlas;
  engine::Ref<engine::ui::Image> avatar;
  engine::Ref<engine::Sprite> defaultAvatar;
  engine::Ref<engine::ui::Text> girlName;
  engine::Ref<engine::ui::Text> roomLabel;
  engine::Ref<GameCore::UI::DisableButton> next;
  engine::Ref<GameCore::UI::DisableButton> previous;
  engine::Ref<engine::ui::Button> buy;
  engine::Ref<::UI::PuzzleView> puzzleView;
  engine::Ref<engine::ui::Text> numberText;
  engine::Ref<engine::ui::Text> descriptionCount;
  std::vector<engine::Ref<engine::ui::Text>> descriptions;
  std::vector<engine::Ref<engine::ui::Text>> descriptionsLocked;
  engine::Ref<engine::ui::LayoutGroup> layoutGroup;
  std::string defaultText = "???";

  // A girl outside the collection is logged and the page keeps what it shows.
  void Init(int girlId);
  void UpdateView();
  void SetDescription();
  void NextPuzzle();
  void PreviousPuzzle();
  void BuyChest();
  void OnPuzzleUpdated(const Puzzle::PuzzleUpdatedSignal& signal);

  int Id() const { return _id; }
  int CurrentPage() const { return _currentPage; }
  int MaxLevel() const { return _maxLevel; }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  GameCore::GameManagerReference<Puzzle::PuzzleCollection> _puzzleCollection;
  GameCore::GameManagerReference<Managers::Configs::ConfigManager> _configManager;
  GameCore::GameManagerReference<GameCore::SignalSystem> _signals;
  GameCore::SignalSystem* _subscribed = nullptr;
  int _id = -1;
  int _currentPage = 0;
  int _maxLevel = 0;
  bool _isUnlocked = false;
};

}  // namespace UI::Puzzles
