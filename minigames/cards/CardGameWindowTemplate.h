#pragma once
// The template of "CardGameWindow" and of its parts (the girls' pictures,
// the reward item of a card and of the row of won rewards), registered
// under their resource paths.
namespace UI::Windows::CardGame {

class CardGameWindowTemplate {
 public:
  static constexpr int GirlsCount = 12;
  static constexpr int CardsCount = 5;
  static constexpr int Garments = 6;
  static constexpr const char* PicturesPath = "Prefabs/UI/CardGame/Girl";
  static constexpr const char* RewardItemPath = "Prefabs/UI/CardGame/RewardItem";

  static void Register();
};

}  // namespace UI::Windows::CardGame
