#pragma once
// One card of the card game: dealt with a tilt, then wobbling until it is
// picked; turned over to show its reward or a bust; reset face down for the
// next round. A tap hands the card to `onClicked`.
#include <optional>
#include <string>
#include <vector>

#include "framework/registry/GameManagerReference.h"
#include "minigames/cards/CardGameConfig.h"
#include "platform/bignum/BigInteger.h"
#include "platform/engine/core/Delegate.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Object.h"
#include "platform/engine/resources/Sprite.h"
#include "platform/tween/Sequence.h"
#include "platform/ui/events/EventSystemHandlers.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Text.h"

namespace Gameplay::Locations::Rooms {
class RoomsHolder;
}

namespace UI::Windows::CardGame {

class Card : public engine::Behaviour, public engine::ui::IPointerClickHandler {
 public:
  // Set in the template.
  engine::Ref<engine::ui::Image> image;
  engine::Ref<engine::GameObject> cardItem;  // the reward item on the front
  engine::Ref<engine::Sprite> defaultImage;
  engine::Ref<engine::Sprite> defaultBackground;
  engine::Ref<engine::Sprite> bustedBackground;
  engine::Ref<engine::ui::Text> text;
  std::vector<engine::Ref<engine::ui::Image>> icons;  // by CardGameRewardType
  engine::Ref<engine::GameObject> selectedParticles;
  engine::Ref<engine::GameObject> bustedMark;  // shown on the front of a busted card

  engine::Action<Card*> onClicked;

  // The resting position becomes the present one.
  void Initialize();
  void Appear(float appearTime, float angle);
  void Select(engine::Action<> onComplete);
  void Deselect(engine::Action<> onComplete = {});
  void SetReward(const CardGameReward& reward);
  void SetBusted();
  engine::GameObject* GetCardItem() const { return cardItem.get(); }
  void Reset();

  bool Busted() const { return _busted; }
  const std::optional<CardGameReward>& Reward() const { return _reward; }
  engine::Vector3 defaultPosition() const { return _defaultPosition; }

  void OnPointerClick(engine::ui::PointerEventData& eventData) override;

  // The label of a reward: the readable income for Kisses (`income`), "45min", the crystals, or none.
  static std::optional<std::string> Label(const CardGameReward& reward, const bignum::BigInteger& income);

 protected:
  void OnDestroy() override;

 private:
  // Half a turn to the edge, the face set, and back.
  void AppendTurn(engine::Sequence& sequence);
  void ShowFace();

  GameCore::GameManagerReference<Gameplay::Locations::Rooms::RoomsHolder> _roomsHolder;
  engine::Vector3 _defaultPosition;
  engine::Sequence _sequence;
  std::optional<CardGameReward> _reward;
  bool _busted = false;
};

}  // namespace UI::Windows::CardGame
