#pragma once
// The lock of one girl card of the quiz or the card game: the girl's id, the
// unlock condition's result (or a purchase), the crystal price, the popup's
// translated title and text, the card object and the overlay shown on it
// while the card is locked.
#include <string>

#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Object.h"
#include "platform/engine/objects/Transform.h"

namespace UI::Windows::MiniGames {

class CardLocker {
 public:
  CardLocker(int id, bool valid, int price, std::string title, std::string description, engine::Transform* card)
      : Valid(valid), Price(price), Title(std::move(title)), Description(std::move(description)), _id(id), _card(card) {}

  int Id() const { return _id; }
  engine::Transform* Card() const { return _card.get(); }

  bool Valid = false;
  int Price = 0;
  std::string Title;
  std::string Description;
  engine::Ref<engine::GameObject> Border;

 private:
  int _id;
  engine::Ref<engine::Transform> _card;
};

}  // namespace UI::Windows::MiniGames
