/*
 * Builds the object trees of the two bonus games in code and hands each game component the
 * references it works with. Each builder starts from the same kind of root, with its canvas off
 * and its group transparent, then adds labels, pictures, buttons and particle systems and stores
 * them in the component's public fields. Lists are filled in index order, so a position in a list
 * stands for the same segment, piece, stripe or bottle throughout. The builders return the root
 * without starting the game.
 */
#include "slots/bonus/BonusGameTemplates.h"

#include <string>

#include "framework/ui/windows/WindowTemplate.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/resources/Resources.h"
#include "platform/ui/core/AccessibleLabel.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/core/CanvasGroup.h"
#include "platform/ui/core/RectTransform.h"
#include "slots/bonus/AliceBonusGame.h"
#include "slots/bonus/BonusGameRules.h"
#include "slots/bonus/WildWestBonusGame.h"
#include "slots/scene/SlotUiParts.h"

namespace Tavrin::MiniGames::Slots::BonusGames {
namespace {

using Gameplay::Slots::SlotUiParts;
using GameCore::UI::WindowSystem::WindowTemplate;

// A full-screen root with its own canvas (off until a game starts), a
// canvas group (transparent), the game component and the label `term`
// that names the game.
template <class T>
T* CreateRoot(const std::string& name, const char* term, engine::ui::Canvas*& canvas,
              engine::ui::CanvasGroup*& group) {
  // The canvas and the group go back through the reference parameters because the component type
  // is open here; the builder stores them in its fields. The component is added last, when both
  // already exist on the object, and its own references are still unset when this returns.
  auto* root = engine::ui::RectTransform::Create(name);
  engine::ui::AccessibleLabel::On(root->gameObject(), term);
  WindowTemplate::Stretch(root);
  canvas = root->gameObject()->AddComponent<engine::ui::Canvas>();
  canvas->SetEnabled(false);
  group = root->gameObject()->AddComponent<engine::ui::CanvasGroup>();
  group->SetAlpha(0);
  return root->gameObject()->AddComponent<T>();
}

// Creates a system that stays quiet until code plays it and then loops until it is stopped.
engine::ParticleSystem* Particles(const std::string& name, engine::Transform* parent) {
  auto* system = engine::GameObject::Create(name, parent)->AddComponent<engine::ParticleSystem>();
  system->SetPlayOnAwake(false);
  system->SetLoop(true);
  return system;
}

// Two girls with four pieces of clothing each, named so the terminal shows them.
void CreateGirls(engine::Transform* parent, std::vector<engine::Ref<engine::ui::Image>>& girl1,
                 std::vector<engine::Ref<engine::ui::Image>>& girl2) {
  for (int girl = 1; girl <= 2; ++girl) {
    const float x = girl == 1 ? -700.0f : 700.0f;
    // Pictures only: they take no touches from the game's controls.
    auto* body = SlotUiParts::CreateImage("Girl" + std::to_string(girl), parent,
                                          "Art/Slots/Bonus/Girl" + std::to_string(girl), {x, 0}, {400, 800});
    body->SetRaycastTarget(false);
    // The order in the list is the order from top to bottom, so index 0 is the object named
    // Clothes1.
    auto& list = girl == 1 ? girl1 : girl2;
    for (int piece = 0; piece < BonusGameRules::ClothesCount; ++piece) {
      // The four pieces sit at heights 240, 80, -80 and -240. At 140 high and 160 apart, they
      // leave gaps of 20 and stay within the body's 800.
      auto* clothes = SlotUiParts::CreateImage("Clothes" + std::to_string(piece + 1), body->transform(), "",
                                               {0, 240.0f - 160.0f * static_cast<float>(piece)}, {200, 140});
      clothes->SetRaycastTarget(false);
      list.emplace_back(clothes);
    }
  }
}

}  // namespace

// Fields set here that AliceBonusGame does not declare itself, such as stateText, the clothes
// lists, takeAndExitButton and winImage, are inherited from ClothesBonusGame.
engine::GameObject* BonusGameTemplates::BuildAlice() {
  engine::ui::Canvas* canvas = nullptr;
  engine::ui::CanvasGroup* group = nullptr;
  auto* game = CreateRoot<AliceBonusGame>("SlotBonusGameAlice", "Labels/ALICE_BONUS_GAME", canvas, group);
  engine::Transform* root = game->transform();
  game->m_raycaster = canvas;
  game->m_canvasGroup = group;
  game->m_background = SlotUiParts::CreateImage("Background", root, "", {0, 0}, {1920, 1080});
  game->m_background->gameObject()->SetActive(false);
  WindowTemplate::CreateTermLabel("Title", root, "UIMetaHeads/ALICE_BONUS", {0, 470}, {900, 70}, 48);
  game->stateText = WindowTemplate::CreateLabel("State", root, "", {0, 330}, {1200, 200}, 30);
  game->winText = WindowTemplate::CreateTermLabel("WinCaption", root, "UIMetaTexts/WIN", {-120, 200}, {240, 50}, 32);
  game->winText->gameObject()->SetActive(false);
  game->m_amountLifeLabel = WindowTemplate::CreateLabel("Win", root, "", {120, 200}, {240, 50}, 36);

  auto* wheels = SlotUiParts::CreateRect("Wheels", root, {0, -60}, {700, 700});
  // Covers the border, both wheels and the particle systems below this object, so one alpha value
  // fades them together. The girls, texts and buttons hang on the root and are not affected.
  game->wheelCanvasGroup = wheels->gameObject()->AddComponent<engine::ui::CanvasGroup>();
  game->borderImage = SlotUiParts::CreateImage("Border", wheels, "Art/Slots/Alice/Bonus/Wheel", {0, 0}, {700, 700});
  auto* big = SlotUiParts::CreateRect("BigWheel", wheels, {0, 0}, {600, 600});
  auto* small = SlotUiParts::CreateRect("SmallWheel", wheels, {0, 0}, {300, 300});
  // The list index is the segment number that the rotator's stop indices refer to, so the order
  // must be kept. The segments of a wheel share one position here and get no angle yet. With radii
  // of 300 and 150, an amount at 250 lies in the ring outside the small wheel and a symbol at 110
  // lies inside it.
  for (int i = 0; i < AliceBonusGame::Segments; ++i) {
    game->m_bigCircleLabels.emplace_back(
        WindowTemplate::CreateLabel("Amount" + std::to_string(i), big, "", {0, 250}, {120, 40}, 26));
    game->smallCircleIcons.emplace_back(
        SlotUiParts::CreateImage("Symbol" + std::to_string(i), small, "", {0, 110}, {60, 60}));
  }
  // Sits on the common parent but turns only its two targets, so the border and the sparks stand
  // still while the wheels spin.
  auto* rotator = wheels->gameObject()->AddComponent<AliceCircleRotator>();
  // The rotator copies both targets in Initialize, so Initialize has to run after these two lines
  // for the wheels to move.
  rotator->m_bigRotationTarget = big;
  rotator->m_smallRotationTarget = small;
  // Only these sparks follow the rotator's speed; the background and border systems below are
  // given to the game instead.
  rotator->m_particles.emplace_back(Particles("WheelSparks", wheels));
  game->m_rotator = rotator;
  game->m_backgroundLights = Particles("BackgroundLights", root);
  game->m_borderParticles.emplace_back(Particles("BorderLeft", wheels));
  game->m_borderParticles.emplace_back(Particles("BorderRight", wheels));
  game->dress1Sprite = SlotUiParts::Sprite("Art/Slots/Alice/Bonus/Dress1");
  game->dress2Sprite = SlotUiParts::Sprite("Art/Slots/Alice/Bonus/Dress2");
  game->loseSprite = SlotUiParts::Sprite("Art/Slots/Alice/Bonus/Lose");
  game->spinSound = engine::Resources::Load<engine::AudioClip>("Audio/Slots/Alice/Spin");
  game->magicSound = engine::Resources::Load<engine::AudioClip>("Audio/Slots/Alice/Magic");

  auto* spin = WindowTemplate::CreateButton("SpinButton", root, "Buttons/SPIN", {0, -470}, {320, 100}, {});
  // A group of its own lets the button fade separately from the wheels.
  game->spinButtonCanvasGroup = spin->gameObject()->AddComponent<engine::ui::CanvasGroup>();
  game->m_spinButton = spin;
  CreateGirls(root, game->girl1Clothes, game->girl2Clothes);
  game->takeAndExitButton =
      WindowTemplate::CreateButton("TakeAndExitButton", root, "Buttons/TAKE_AND_EXIT", {0, -350}, {400, 100}, {});
  game->winImage = SlotUiParts::CreateImage("WinBadge", root, "", {0, 60}, {400, 200});
  // The badge lies over the middle of the wheels and must not take touches meant for controls
  // there.
  game->winImage->SetRaycastTarget(false);
  return root->gameObject();
}

// Builds a conveyor of three stripes, each with two rocks and four bottles, and a hand that
// carries the muzzle flash. Each stripe, bottle and hand has its own controller, and the game
// component holds the stripes and the hand; the bottles are reached through their stripe.
engine::GameObject* BonusGameTemplates::BuildWildWest() {
  engine::ui::Canvas* canvas = nullptr;
  engine::ui::CanvasGroup* group = nullptr;
  auto* game = CreateRoot<WildWestBonusGame>("SlotBonusGameWildWest", "Labels/WILDWEST_BONUS_GAME", canvas, group);
  engine::Transform* root = game->transform();
  game->m_raycaster = canvas;
  game->m_canvasGroup = group;
  // While the game is up it takes every touch.
  SlotUiParts::CreateImage("Blocker", root, "", {0, 0}, {1920, 1080})->SetColor({0, 0, 0, 0});
  WindowTemplate::CreateTermLabel("Title", root, "UIMetaHeads/WILDWEST_BONUS", {0, 470}, {900, 70}, 48);
  game->stateText = WindowTemplate::CreateLabel("State", root, "", {0, 360}, {1200, 120}, 30);
  WindowTemplate::CreateTermLabel("ShotsCaption", root, "UIMetaTexts/SHOTS_LEFT", {-600, 250}, {300, 50}, 30);
  game->m_bulletLabel = WindowTemplate::CreateLabel("Shots", root, "", {-400, 250}, {160, 50}, 36);
  WindowTemplate::CreateTermLabel("WinCaption", root, "UIMetaTexts/WIN", {400, 250}, {200, 50}, 30);
  game->m_winLabel = WindowTemplate::CreateLabel("Win", root, "", {600, 250}, {240, 50}, 36);

  auto* scroll = SlotUiParts::CreateRect("Conveyor", root, {0, 0}, {1800, 300});
  game->m_stripeScroll = scroll;
  // Three stripes side by side fill the conveyor's 1800. They are all created at its centre here,
  // so their places along it are not set yet.
  constexpr float StripeWidth = 600;
  for (int s = 0; s < 3; ++s) {
    auto* stripeRect = SlotUiParts::CreateRect("Stripe" + std::to_string(s + 1), scroll, {0, 0}, {StripeWidth, 300});
    auto* stripe = stripeRect->gameObject()->AddComponent<WildWestStripeController>();
    stripe->m_stripeTranform = stripeRect;
    // At 60 high and 120 below the middle, the container ends exactly at the lower edge of the
    // 300-high stripe.
    auto* container = SlotUiParts::CreateRect("Rocks", stripeRect, {0, -120}, {StripeWidth, 60});
    stripe->m_container = container;
    for (int r = 0; r < 2; ++r)
      stripe->m_rocks.emplace_back(SlotUiParts::CreateRect("Rock" + std::to_string(r + 1), container, {0, 0}, {60, 40}));
    for (int b = 0; b < 4; ++b) {
      // Centres of four slots of 150 in a stripe of 600: -225, -75, 75 and 225.
      const float x = -225.0f + 150.0f * static_cast<float>(b);
      // Numbers run on across the stripes from 1 to 12, so names and spoken labels stay unique:
      // the second bottle of the third stripe is 2 * 4 + 1 + 1 = 10.
      const std::string number = std::to_string(s * 4 + b + 1);
      auto* bottleRect = SlotUiParts::CreateRect("Bottle" + number, stripeRect, {x, 0}, {80, 200});
      engine::ui::AccessibleLabel::On(bottleRect->gameObject(), "Labels/BOTTLE", {number});
      auto* bottle = bottleRect->gameObject()->AddComponent<WildWestBottleView>();
      auto* image = bottleRect->gameObject()->AddComponent<engine::ui::Image>();
      image->SetSprite(SlotUiParts::Sprite("Art/Slots/WildWest/Bonus/Bottle"));
      auto* button = bottleRect->gameObject()->AddComponent<engine::ui::Button>();
      // The button shows its states on the bottle's picture, so the image has to be added first.
      button->SetTargetGraphic(image);
      bottle->m_handler = button;
      auto* top = SlotUiParts::CreateRect("Top", bottleRect, {0, 0}, {80, 80});
      bottle->m_topBottlePartTr = top;
      auto* label = SlotUiParts::CreateRect("Label", bottleRect, {0, 0}, {120, 50});
      bottle->m_labelTr = label;
      // The same rect as m_labelTr, so moving or scaling through one field shows in the other, and
      // the value text below it goes along.
      bottle->m_valueTranform = label;
      bottle->m_value = WindowTemplate::CreateLabel("Value", label, "", {0, 0}, {120, 50}, 30);
      bottle->m_valueAnchorLimit = {0, 140};
      // Not made with Particles, which would set the system looping; the muzzle flash below is
      // made the same way.
      auto* glass = engine::GameObject::Create("Glass", bottleRect)->AddComponent<engine::ParticleSystem>();
      glass->SetPlayOnAwake(false);
      bottle->m_glassParticle = glass;
      stripe->m_bottles.emplace_back(bottle);
    }
    game->m_stripes.emplace_back(stripe);
  }

  auto* hand = SlotUiParts::CreateImage("Hand", root, "Art/Slots/WildWest/Bonus/Hand", {500, -380}, {300, 300});
  // The hand is only a picture and must not catch touches meant for a bottle or button beneath it.
  hand->SetRaycastTarget(false);
  auto* handCtrl = hand->gameObject()->AddComponent<WildWestHandController>();
  // The field needs the rect type, while transform() is used as the general one; the cast would
  // give null for an object without a rect.
  handCtrl->m_handTransform = dynamic_cast<engine::ui::RectTransform*>(hand->transform());
  // A child of the hand, so the flash moves along with it.
  auto* flash = engine::GameObject::Create("MuzzleFlash", hand->transform())->AddComponent<engine::ParticleSystem>();
  flash->SetPlayOnAwake(false);
  handCtrl->m_fireParticle = flash;
  game->m_handCtrl = handCtrl;
  game->shotSound = engine::Resources::Load<engine::AudioClip>("Audio/Slots/WildWest/Shot");
  // Uses the same helper as the Alice game, so both games have four pieces per girl in the same
  // order, matching ClothesCount in the win rule.
  CreateGirls(root, game->girl1Clothes, game->girl2Clothes);
  game->takeAndExitButton =
      WindowTemplate::CreateButton("TakeAndExitButton", root, "Buttons/TAKE_AND_EXIT", {0, -350}, {400, 100}, {});
  game->winImage = SlotUiParts::CreateImage("WinBadge", root, "", {0, 60}, {400, 200});
  game->winImage->SetRaycastTarget(false);
  return root->gameObject();
}

}  // namespace Tavrin::MiniGames::Slots::BonusGames
