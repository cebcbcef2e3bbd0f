/*
 * Builds the chest popup, its two reward cards and the flying icon as object trees in code.
 * Register hands one builder per tree to the resource registry. The popup keeps the card templates
 * and FlyThrough the tile as path strings, so a path constant ties each user to its builder. Both
 * cards start from CardRoot, which gives them the same split between a slot and a moving part. The
 * builders also fill the references that the components work with, so a renamed field or a moved
 * object has to be followed up here.
 */
#include "hotel/chest/ChestTemplates.h"

#include "framework/ui/window/WindowBack.h"
#include "framework/ui/window/WindowsList.h"
#include "framework/ui/window/WindowsManager.h"
#include "framework/ui/windows/WindowTemplate.h"
#include "hotel/chest/BoosterPopup.h"
#include "hotel/chest/CurrencyReward.h"
#include "hotel/chest/FlyThrough.h"
#include "hotel/chest/RewardView.h"
#include "hotel/collection/views/PuzzleViewTemplates.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/resources/Resources.h"
#include "platform/ui/core/AccessibleLabel.h"
#include "platform/ui/core/CanvasGroup.h"
#include "platform/ui/layout/HorizontalLayoutGroup.h"

namespace UI::Windows {
namespace {

using engine::Vector2;
using GameCore::UI::WindowSystem::WindowBack;
using GameCore::UI::WindowSystem::WindowsList;
using GameCore::UI::WindowSystem::WindowsManager;
using GameCore::UI::WindowSystem::WindowTemplate;
using UI::Puzzles::PuzzleViewTemplates;

engine::Sprite* SpriteAt(const std::string& path) { return engine::Resources::Load<engine::Sprite>(path); }

// The raycast target is off so that the picture does not catch taps meant for a control beneath
// it.
engine::ui::Image* Icon(const std::string& name, engine::Transform* parent, Vector2 position, Vector2 size,
                        const std::string& sprite) {
  auto* image = PuzzleViewTemplates::Rect(name, parent, position, size)->gameObject()->AddComponent<engine::ui::Image>();
  image->SetRaycastTarget(false);
  image->SetSprite(SpriteAt(sprite));
  return image;
}

// The card's root holds its tween; "Place" is its slot in the strip and
// "Visual" what flies there.
engine::ui::RectTransform* CardRoot(const std::string& name, UI::Puzzles::RewardTween*& tween,
                                    engine::ui::RectTransform*& visual, Vector2 size) {
  // The root is made without a parent. `tween` and `visual` are output parameters: whatever the
  // caller passes in is overwritten, and both are set on return.
  auto* root = PuzzleViewTemplates::Rect(name, nullptr, {0, 0}, size);
  tween = root->gameObject()->AddComponent<UI::Puzzles::RewardTween>();
  auto* place = PuzzleViewTemplates::Rect("Place", root, {0, 0}, size);
  visual = PuzzleViewTemplates::Rect("Visual", root, {0, 0}, size);
  // The strip's layout group decides where the card's root stands, so the flight needs a part
  // below the root that can move freely. Content of a card therefore has to hang under `visual`;
  // anything put directly under the root would stay behind.
  tween->anchor = visual;
  tween->layoutTarget = place;
  tween->startPosition = {0, -200, 0};
  return root;
}

engine::GameObject* BuildRewardView() {
  UI::Puzzles::RewardTween* tween = nullptr;
  engine::ui::RectTransform* visual = nullptr;
  auto* root = CardRoot("RewardView", tween, visual, {400, 380});
  auto* card = root->gameObject()->AddComponent<UI::Puzzles::RewardView>();
  card->rewardTween = tween;
  // The avatar side and the picture side cover the same area, each under its own canvas group.
  // RewardView::HighlightTile fades the first to 0 and the second to 1, which turns the card over.
  // Anything added to one side fades with it.
  auto* avatarSide = PuzzleViewTemplates::Rect("AvatarSide", visual, {0, 0}, {400, 380});
  card->avatarCanvas = avatarSide->gameObject()->AddComponent<engine::ui::CanvasGroup>();
  card->avatarView = PuzzleViewTemplates::BuildAvatarView(avatarSide, {0, 40});
  auto* puzzleSide = PuzzleViewTemplates::Rect("PuzzleSide", visual, {0, 0}, {400, 380});
  card->puzzleCanvas = puzzleSide->gameObject()->AddComponent<engine::ui::CanvasGroup>();
  card->puzzleView = PuzzleViewTemplates::BuildPuzzleView(puzzleSide, {0, 40});
  // The title is a child of the picture side, so it appears together with the picture. Its text
  // stays empty until SetPuzzleActive fills in the girl's name.
  card->puzzleTitle = WindowTemplate::CreateLabel("Girl", puzzleSide, "", {0, 175}, {380, 40}, 28);
  card->defaultTileSprite = SpriteAt("Art/Chest/Tile");
  card->guaranteedTileSprite = SpriteAt("Art/Chest/TileGold");
  // The tile kind and the duplicate note below hang under `visual` and not under one of the sides,
  // so they stay readable while the sides cross-fade. SetRewardType later swaps the sprite between
  // the two loaded above.
  card->tileIcon = Icon("TileKind", visual, {-150, -160}, {60, 60}, "Art/Chest/Tile");
  card->duplicateText =
      WindowTemplate::CreateTermLabel("Duplicate", visual, "UIMetaTexts/DUPLICATE_TILE", {40, -160}, {300, 50}, 28)
          ->gameObject();
  tween->canvasesToHide = {card->avatarCanvas};
  return root->gameObject();
}

engine::GameObject* BuildCurrencyReward() {
  UI::Puzzles::RewardTween* tween = nullptr;
  engine::ui::RectTransform* visual = nullptr;
  auto* root = CardRoot("CurrencyReward", tween, visual, {220, 220});
  auto* card = root->gameObject()->AddComponent<UI::Puzzles::CurrencyReward>();
  card->rewardTween = tween;
  // One canvas group on `visual` covers the icons, their names and the amount, so a single entry
  // in canvasesToHide reaches the whole card.
  auto* group = visual->gameObject()->AddComponent<engine::ui::CanvasGroup>();
  tween->canvasesToHide = {group};
  // Each icon is named under it, so the screen tells what was paid.
  auto named = [&](const std::string& name, const std::string& sprite, const std::string& term) {
    // All four icons are stacked on the same spot. This works because CurrencyReward hides them in
    // Awake and its setters then switch on the one that was paid.
    engine::ui::Image* icon = Icon(name, visual, {0, 30}, {120, 120}, sprite);
    // The name is a child of its icon, so it is shown and hidden with it and needs no reference of
    // its own.
    WindowTemplate::CreateTermLabel("Name", icon->transform(), term, {0, -75}, {200, 36}, 26)->SetRaycastTarget(false);
    return icon->gameObject();
  };
  // The field letters do not follow the order of these lines: crystals belong to currencyC and
  // hearts to currencyB. CurrencyReward picks the icon by field, so swapping two of them would
  // show the wrong payment.
  card->currencyA = named("Coins", "Art/Minigames/Rewards/Coins", "UIMetaTexts/REWARD_COINS");
  card->currencyC = named("Crystals", "Art/Minigames/Rewards/Crystals", "UIMetaTexts/REWARD_CRYSTALS");
  card->currencyB = named("Hearts", "Art/Minigames/Rewards/Hearts", "UIMetaTexts/REWARD_HEARTS_BONUS");
  card->watches = named("TimeSkip", "Art/Minigames/Rewards/TimeSkip", "UIMetaTexts/REWARD_TIME_SKIP");
  // Its amount is seconds of the rooms' income.
  engine::ui::AccessibleLabel::On(card->watches.get(), "Labels/INCOME_SECONDS");
  // The amount is shared by all kinds of payment, so it hangs under `visual` and not under an icon
  // that may be hidden.
  card->currencyText = WindowTemplate::CreateLabel("Amount", visual, "", {0, -90}, {200, 40}, 34);
  return root->gameObject();
}

// The image has to sit on the root, because FlyThrough::FlyPuzzle looks for it on the copied
// object itself. It gets no sprite here, since each flight sets its own.
engine::GameObject* BuildFlyTile() {
  auto* rect = PuzzleViewTemplates::Rect("FlyTile", nullptr, {0, 0}, {64, 64});
  rect->gameObject()->AddComponent<engine::ui::Image>()->SetRaycastTarget(false);
  return rect->gameObject();
}

engine::GameObject* BuildBoosterPopup() {
  auto* popup = WindowTemplate::CreateRoot<BoosterPopup>(WindowsList::BoosterPopup);
  WindowBack* bar = WindowTemplate::CreateBar(popup, {0, 0, 0, 0.6f});
  engine::Transform* panel = WindowTemplate::CreatePanel(bar->transform(), {1500, 1000})->transform();
  bar->tittleLbl = WindowTemplate::CreateTermLabel("Title", panel, "UIMetaHeads/CHEST", {0, 440}, {900, 70}, 48);

  // Seven colours serve container types 0 to 6. By the popup's rule for larger types, type 9 takes
  // the colour at index 6, so a new chest type needs its colour added at the end.
  popup->chestColor = {{1, 1, 1, 1}, {0.55f, 0.8f, 1, 1}, {1, 0.85f, 0.3f, 1}, {0.85f, 0.5f, 1, 1},
                       {1, 0.45f, 0.55f, 1}, {0.5f, 1, 0.6f, 1}, {1, 0.65f, 0.3f, 1}};
  popup->normalTileSprite = SpriteAt("Art/Chest/Tile");
  popup->premiumTileSprite = SpriteAt("Art/Chest/TileGold");
  popup->diamond = SpriteAt("Art/Chest/Diamond");
  popup->kiss = SpriteAt("Art/Chest/Kiss");
  // The paths come from the same constants that Register uses, replacing the defaults in the
  // popup's header, so a path changed in ChestTemplates stays in step on both sides.
  popup->currencyReward = ChestTemplates::CurrencyRewardPath;
  popup->rewardAsset = ChestTemplates::RewardViewPath;

  // The button gets an empty action here; the popup receives the button itself through
  // onChestClicked.
  engine::ui::Button* chest =
      WindowTemplate::CreateButton("Chest", panel, "Buttons/OPEN_CHEST", {0, 200}, {420, 240}, {});
  popup->onChestClicked = chest;
  auto* skeletonRect = PuzzleViewTemplates::Rect("ChestSkeleton", chest->transform(), {0, 0}, {420, 240});
  auto* skeleton = skeletonRect->gameObject()->AddComponent<engine::SkeletonGraphic>();
  skeleton->SetSkeletonData("Chest");
  popup->skeletonGraphic = skeleton;

  // The number is a child of the badge, so switching stackBG on or off covers both. The badge
  // starts hidden because no count is known yet.
  auto* badge = PuzzleViewTemplates::Rect("Badge", panel, {240, 300}, {90, 90});
  badge->gameObject()->AddComponent<engine::ui::Image>()->SetColor({0.9f, 0.2f, 0.3f, 1});
  popup->stackCount = WindowTemplate::CreateLabel("Count", badge, "", {0, 0}, {90, 90}, 40);
  engine::ui::AccessibleLabel::On(popup->stackCount->gameObject(), "Labels/CHESTS_TO_OPEN");
  badge->gameObject()->SetActive(false);
  popup->stackBG = badge->gameObject();

  // The strip is the parent of the cards and is 1400 wide. Three tile cards take 3 * 400 + 2 * 20
  // = 1240 and fit at their built width; a fourth would need 1660.
  auto* strip = PuzzleViewTemplates::Rect("Rewards", panel, {0, -220}, {1400, 400});
  auto* layout = strip->gameObject()->AddComponent<engine::ui::HorizontalLayoutGroup>();
  layout->SetSpacing(20);
  layout->SetChildAlignment(engine::ui::TextAnchor::MiddleCenter);
  popup->rewardTransform = strip;

  // These small rects draw nothing; only their positions matter, as the ends of the currency
  // flights.
  popup->walletAnchors = {PuzzleViewTemplates::Rect("CoinsAnchor", panel, {-500, 440}, {10, 10}),
                          PuzzleViewTemplates::Rect("CrystalsAnchor", panel, {500, 440}, {10, 10})};
  auto* fly = PuzzleViewTemplates::Rect("FlyThrough", panel, {0, 0}, {10, 10});
  auto* flyThrough = fly->gameObject()->AddComponent<UI::Puzzles::FlyThrough>();
  flyThrough->tile = ChestTemplates::FlyTilePath;
  // This replaces the default of 0.6. With FlyThrough::Delay of 0.1 in front, a flight takes 0.6
  // seconds in all.
  flyThrough->time = 0.5f;
  popup->flyThrough = flyThrough;
  popup->chestAudioClip = engine::Resources::Load<engine::AudioClip>("Audio/Hotel/ChestOpen");
  popup->rewardAudioClip = engine::Resources::Load<engine::AudioClip>("Audio/Hotel/Reward");

  // The click goes to the bar and not to the popup. Both belong to the same tree, so the bound
  // pointer lives as long as the button.
  WindowTemplate::CreateButtonWithText("CloseButton", panel, "X", {700, 440}, {80, 80},
                                       engine::Bind<&WindowBack::OnCloseClick>(bar));
  return popup->gameObject();
}

}  // namespace

// This has to run before the popup is opened or a card is created. FlyPuzzle, for one, returns an
// empty sequence when its template is not found. The window's path is taken from
// WindowsManager::WindowPath and not spelled out, so it follows the manager's naming.
void ChestTemplates::Register() {
  engine::Resources::RegisterPrefab(RewardViewPath, &BuildRewardView);
  engine::Resources::RegisterPrefab(CurrencyRewardPath, &BuildCurrencyReward);
  engine::Resources::RegisterPrefab(FlyTilePath, &BuildFlyTile);
  engine::Resources::RegisterPrefab(WindowsManager::WindowPath(WindowsList::BoosterPopup), &BuildBoosterPopup);
}

}  // namespace UI::Windows
