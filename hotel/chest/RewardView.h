#pragma once
// A tile reward card of the chest popup: the girl's avatar side and the
// picture side, the kind of tile (normal or guaranteed) and the duplicate
// note. Highlighting the new tile turns the card from the avatar to the
// picture.
#include <vector>

#include "hotel/collection/views/AvatarView.h"
#include "hotel/collection/views/PuzzleView.h"
#include "hotel/collection/views/RewardTween.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/resources/Sprite.h"
#include "platform/tween/Sequence.h"
#include "platform/ui/core/CanvasGroup.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Text.h"

namespace UI::Puzzles {

class RewardView : public engine::Behaviour {
 public:
  static constexpr engine::Color TileHighlightColor{1, 0.92156863f, 0.015686275f, 1};

  float tileColorInDuration = 0.6f;
  float tileColorOutDuration = 0.2f;
  engine::Ref<engine::ui::CanvasGroup> avatarCanvas;
  engine::Ref<engine::ui::CanvasGroup> puzzleCanvas;
  engine::Ref<AvatarView> avatarView;
  engine::Ref<::UI::PuzzleView> puzzleView;
  engine::Ref<engine::ui::Image> tileIcon;
  engine::Ref<engine::Sprite> defaultTileSprite;
  engine::Ref<engine::Sprite> guaranteedTileSprite;
  engine::Ref<engine::GameObject> duplicateText;
  float overshoot = 0.25f;
  engine::Ref<RewardTween> rewardTween;
  // Optional: the girl's name over the picture side.
  engine::Ref<engine::ui::Text> puzzleTitle;
  engine::Color _emptyColor{1, 1, 1, 0};

  void SetPuzzleActive(int id, const std::vector<int>& collected, int level);
  engine::ui::Image* GetPuzzle(int level, int tile);
  void SetRewardType(bool isGuaranteed);
  engine::Sequence HighlightTile(engine::ui::Image* activeTile);
  void SetDuplicateActive(bool duplicate);
};

}  // namespace UI::Puzzles
