/*
 * Builds the card game's window, the girls' pictures and the reward item in code, and files their
 * builders under resource paths. Register hands over the builders; the window's builder makes the
 * root, the bar and the panel, then lets two helpers lay the choose page and the game page over
 * the same panel. On the way they store the objects they make in the fields of CardGameWindow and
 * Card. The game page fetches the reward item and the pictures by path, so these have to be
 * registered before the window is built.
 */
#include "minigames/cards/CardGameWindowTemplate.h"

#include <string>

#include "framework/ui/window/WindowBack.h"
#include "framework/ui/window/WindowsList.h"
#include "framework/ui/window/WindowsManager.h"
#include "framework/ui/windows/WindowTemplate.h"
#include "minigames/cards/Card.h"
#include "minigames/cards/CardGameWindow.h"
#include "minigames/common/UiParts.h"
#include "minigames/locks/CardLockersManager.h"
#include "minigames/locks/LockTemplates.h"
#include "platform/anim/particles/ParticleSystem.h"
#include "platform/services/localization/LocalizationManager.h"
#include "platform/ui/core/AccessibleLabel.h"
#include "platform/ui/core/CanvasGroup.h"

namespace UI::Windows::CardGame {
namespace {

using GameCore::UI::WindowSystem::WindowBack;
using GameCore::UI::WindowSystem::WindowsList;
using GameCore::UI::WindowSystem::WindowsManager;
using GameCore::UI::WindowSystem::WindowTemplate;
using Minigames::UiParts;
using engine::Vector2;

constexpr Vector2 PanelSize{1600, 1000};
constexpr Vector2 GirlCardSize{220, 200};
constexpr Vector2 CardSize{170, 250};
constexpr Vector2 ItemSize{150, 120};
constexpr Vector2 ButtonSize{420, 100};
constexpr int TitleFontSize = 48;
constexpr int TextFontSize = 34;
// The girls whose cards have locks, in the order of the lock table.
constexpr int LockedGirls[] = {4, 5, 6, 7, 10};

// Used both to register a picture and to look it up, so the two sides cannot drift apart: girl 3
// gives "Prefabs/UI/CardGame/Girl3".
std::string PicturePath(int girl) { return CardGameWindowTemplate::PicturesPath + std::to_string(girl); }
std::string GirlNameTerm(int girl) { return "CardGame/GIRL_" + std::to_string(girl); }

// The girl and her garments: the picture's own image, then one image per garment.
engine::GameObject* BuildPicture(int girl) {
  const std::string art = "Art/Minigames/Cards/Girls/Girl" + std::to_string(girl);
  engine::ui::Image* root = UiParts::CreateImage("Girl" + std::to_string(girl), nullptr, art, {0, 0}, {400, 800});
  root->SetRaycastTarget(false);
  // Garment art is numbered from 1, while the girls count from 0: girl 3 takes "Girl3" for herself
  // and "Girl3_1" to "Girl3_6" for her garments. They share her position and size, so the layers
  // line up.
  for (int garment = 1; garment <= CardGameWindowTemplate::Garments; ++garment) {
    engine::ui::Image* piece = UiParts::CreateImage("Garment" + std::to_string(garment), root->transform(),
                                                    art + "_" + std::to_string(garment), {0, 0}, {400, 800});
    piece->SetRaycastTarget(false);
  }
  WindowTemplate::CreateTermLabel("Name", root->transform(), GirlNameTerm(girl), {0, -420}, {400, 50}, TextFontSize);
  return root->gameObject();
}

// A reward: one icon (with its kind's name) per reward kind, and the amount.
engine::GameObject* BuildRewardItem() {
  auto* root = UiParts::CreateRect("RewardItem", nullptr, {0, 0}, ItemSize);
  // What the amount beside each icon counts: coins (the rooms' income for
  // that many minutes), minutes of income, crystals, chests.
  static const char* const meanings[] = {"Labels/COINS", "Labels/INCOME_TIME", "Labels/CRYSTALS", "Labels/CHEST_0"};
  // The bound must match the length of meanings and the loop in BuildCard, which finds the icons
  // again by the name "Icon" plus the kind.
  for (int kind = 0; kind < 4; ++kind) {
    engine::ui::Image* icon = UiParts::CreateImage("Icon" + std::to_string(kind), root,
                                                   "Art/Minigames/Cards/Reward" + std::to_string(kind), {0, 20}, {80, 80});
    icon->SetRaycastTarget(false);
    engine::ui::AccessibleLabel::On(icon->gameObject(), meanings[kind]);
    WindowTemplate::CreateTermLabel("Kind", icon->transform(), "CardGame/REWARD_" + std::to_string(kind), {0, 0},
                                    {150, 30}, 22);
    // The four icons start hidden, so an item shows no kind until one of them is switched on.
    icon->gameObject()->SetActive(false);
  }
  // BuildCard finds this text by the name "Label"; renaming it here alone would leave the card's
  // text unset.
  WindowTemplate::CreateLabel("Label", root, "", {0, -40}, {150, 36}, 28);
  return root->gameObject();
}

Card* BuildCard(int index, engine::Transform* parent) {
  // Five cards at a step of 200 lie evenly about the group's middle: index 0 at -400, index 2 at
  // 0, index 4 at 400. With a width of 170, neighbours keep a gap of 30.
  const Vector2 position{-400.f + 200.f * static_cast<float>(index), 0};
  engine::ui::Image* face = UiParts::CreateImage("Card" + std::to_string(index), parent, "", position, CardSize);
  auto* card = face->gameObject()->AddComponent<Card>();
  engine::ui::AccessibleLabel::On(face->gameObject(), "Labels/CARD", {std::to_string(index + 1)});
  card->image = face;
  // The card starts face down: this sprite is the back, and it is put on the image below in place
  // of the empty path given at creation.
  card->defaultImage = UiParts::Sprite("Art/Minigames/Cards/Back");
  card->defaultBackground = UiParts::Sprite("Art/Minigames/Cards/Front");
  card->bustedBackground = UiParts::Sprite("Art/Minigames/Cards/Busted");
  face->SetSprite(card->defaultImage.get());
  engine::GameObject* item = UiParts::Create(UiParts::Template(CardGameWindowTemplate::RewardItemPath), face->transform());
  item->SetActive(false);
  card->cardItem = item;
  // Icons are appended in the order of the kinds, so that icons[kind] fits the kind. A name that
  // is not found is skipped, which would move the later icons down by one place.
  for (int kind = 0; kind < 4; ++kind)
    if (engine::Transform* icon = item->transform()->Find("Icon" + std::to_string(kind)))
      card->icons.emplace_back(icon->gameObject()->GetComponent<engine::ui::Image>());
  if (engine::Transform* label = item->transform()->Find("Label"))
    card->text = label->gameObject()->GetComponent<engine::ui::Text>();
  engine::ui::Text* bust = WindowTemplate::CreateTermLabel("Busted", face->transform(), "CardGame/BUST", {0, 0}, {170, 50}, 32);
  bust->SetRaycastTarget(false);
  bust->gameObject()->SetActive(false);
  card->bustedMark = bust->gameObject();
  auto* particles = UiParts::CreateRect("SelectedParticles", face->transform(), {0, 0}, CardSize);
  particles->gameObject()->AddComponent<engine::ParticleSystem>();
  particles->gameObject()->SetActive(false);
  card->selectedParticles = particles->gameObject();
  return card;
}

void BuildChoosePage(CardGameWindow* window, engine::Transform* panel) {
  auto* page = UiParts::CreateRect("ChooseContent", panel, {0, 0}, PanelSize);
  window->chooseContent = page->gameObject();
  WindowTemplate::CreateTermLabel("Title", page, "UIMetaHeads/CHOOSE_GIRL", {0, 330}, {900, 70}, TitleFontSize);
  std::vector<engine::Transform*> cards;
  for (int girl = 0; girl < CardGameWindowTemplate::GirlsCount; ++girl) {
    // Two rows of six: the remainder gives the column, and the first six go in the upper row. Girl
    // 8 has column 2, so x = -650 + 520 = -130 and y = -200.
    const Vector2 position{-650.f + 260.f * static_cast<float>(girl % 6), girl < 6 ? 100.f : -200.f};
    // The lambda copies girl, so the button keeps its own number after the loop has moved on.
    engine::ui::Button* card = WindowTemplate::CreateButton(
        "Girl" + std::to_string(girl), page, GirlNameTerm(girl), position, GirlCardSize,
        engine::Action<>::Owned(window, [window, girl] { window->SelectGirl(girl); }));
    card->image()->SetSprite(UiParts::Sprite("Art/Minigames/Cards/Choice/Girl" + std::to_string(girl)));
    cards.push_back(card->transform());
  }
  // girlsCards follows the order of LockedGirls, not the girls' numbers: its entry 4 is the card
  // of girl 10. The numbers must stay below GirlsCount, because cards is indexed without a check.
  for (int girl : LockedGirls) window->girlsCards.emplace_back(cards[static_cast<size_t>(girl)]);
  auto* lockers = page->gameObject()->AddComponent<MiniGames::CardLockersManager>();
  lockers->border = UiParts::Template(MiniGames::LockTemplates::CardLockPath);
  window->cardLockersManager = lockers;
}

void BuildGamePage(CardGameWindow* window, engine::Transform* panel) {
  auto* page = UiParts::CreateRect("Content", panel, {0, 0}, PanelSize);
  // Hidden twice, by zero scale and by being inactive; both have to be undone to show the page.
  // The choose page is left visible, so the window starts on that one.
  page->SetLocalScale(engine::Vector3::zero());
  page->gameObject()->SetActive(false);
  window->content = page->gameObject();
  engine::Transform* root = page;

  window->title = WindowTemplate::CreateLabel("GirlTitle", root, "", {250, 400}, {900, 60}, TitleFontSize);
  window->roundText = WindowTemplate::CreateLabel("Round", root, "", {250, 330}, {900, 50}, TextFontSize);
  window->girlContainer = UiParts::CreateRect("GirlContainer", root, {-550, -20}, {400, 800});
  // girls holds templates, not instances, and girlContainer starts empty. The list is in girl
  // order, so girls[n] belongs to the number n that a choice button passes to SelectGirl.
  for (int girl = 0; girl < CardGameWindowTemplate::GirlsCount; ++girl)
    window->girls.emplace_back(UiParts::Template(PicturePath(girl)));

  engine::ui::Image* bubble = UiParts::CreateImage("ReplicaBubble", root, "Art/Minigames/Cards/Bubble", {-550, 420}, {420, 120});
  bubble->SetRaycastTarget(false);
  bubble->transform()->SetLocalScale(engine::Vector3::zero());
  window->replicaBubble = bubble->transform();
  window->replicaText = WindowTemplate::CreateLabel("ReplicaText", bubble->transform(), "", {0, 0}, {400, 110}, TextFontSize);

  auto* group = UiParts::CreateRect("Cards", root, {250, 40}, {1000, 300});
  // Sitting on the common parent, the CanvasGroup covers all five cards, so fading or blocking
  // them takes one component.
  window->cardsGroup = group->gameObject()->AddComponent<engine::ui::CanvasGroup>();
  for (int i = 0; i < CardGameWindowTemplate::CardsCount; ++i) window->cards.emplace_back(BuildCard(i, group));

  engine::ui::Text* choose = WindowTemplate::CreateTermLabel("ChooseCardText", root, "UIMetaHeads/CHOOSE_CARD", {250, 230},
                                                             {700, 60}, TextFontSize);
  choose->transform()->SetLocalScale(engine::Vector3::zero());
  choose->gameObject()->SetActive(false);
  window->chooseCardText = choose->transform();

  auto* rewards = UiParts::CreateRect("Rewards", root, {0, 0}, PanelSize);
  window->rewardsHolder = rewards;
  engine::ui::Image* strip = UiParts::CreateImage("RewardsBackground", root, "Art/Minigames/Cards/RewardsRow", {100, -400},
                                                  {1300, 150});
  strip->SetRaycastTarget(false);
  // The strip is created after rewards and would be drawn over the won items. Taking the sibling
  // index of rewards puts it just before them, hence behind.
  strip->transform()->SetSiblingIndex(rewards->GetSiblingIndex());
  window->rewardsHolderBackground = strip->gameObject();
  window->firstRewardPos = UiParts::CreateRect("FirstRewardPos", rewards, {-420, -400}, {10, 10});
  window->rewardItem = UiParts::Template(CardGameWindowTemplate::RewardItemPath);

  // Two spots serve four buttons: this one shares {30, -250} with ContinueButton, and
  // StartForCashButton shares {480, -250} with ExitButton. ContinueButton and ExitButton start
  // inactive; showing both buttons of a pair would put one over the other.
  engine::ui::Button* video = WindowTemplate::CreateButton("WatchAdButton", root, "Buttons/WATCH_VIDEO", {30, -250}, ButtonSize, {});
  engine::ui::Image* icon = UiParts::CreateImage("VideoIcon", video->transform(), "Art/Icons/Video", {-170, 0}, {60, 60});
  icon->SetRaycastTarget(false);
  window->videoIcon = icon->gameObject();
  window->watchAdButton = video;
  if (engine::Transform* label = video->transform()->Find("Label"))
    window->watchAdLabel = label->gameObject()->GetComponent<engine::Localize>();
  window->videoStartAlias = "Buttons/WATCH_VIDEO";
  window->freeStartAlias = "Buttons/START_FREE";
  window->startPriceAlias = "Buttons/START_F";
  GameCore::UI::IAPRequestButton* paid = UiParts::CreateGemsButton("StartForCashButton", root, "", {480, -250}, ButtonSize);
  window->startForCashButton = paid;
  window->startPrice = UiParts::LabelOf(paid);

  GameCore::UI::IAPRequestButton* again =
      UiParts::CreateGemsButton("ContinueButton", root, engine::LocalizationManager::GetTranslation("Buttons/CONTINUE"),
                                {30, -250}, ButtonSize);
  // The caption moves 60 to the left to make room for the price. The price label is centred on 150
  // and 120 wide, so it spans 90 to 210 and ends at the edge of the 420 wide button.
  UiParts::LabelOf(again)->rectTransform()->SetAnchoredPosition({-60, 0});
  window->continuePrice = WindowTemplate::CreateLabel("Price", again->transform(), "", {150, 0}, {120, 60}, TextFontSize);
  again->gameObject()->SetActive(false);
  window->continueButton = again;

  engine::ui::Button* exit = WindowTemplate::CreateButtonWithText("ExitButton", root, "", {480, -250}, ButtonSize, {});
  window->exitText = UiParts::LabelOf(exit);
  exit->gameObject()->SetActive(false);
  window->exitButton = exit;

  engine::ui::Text* won = WindowTemplate::CreateTermLabel("WinText", root, "CardGame/WIN", {250, 40}, {900, 90}, 60);
  won->transform()->SetLocalScale(engine::Vector3::zero());
  won->gameObject()->SetActive(false);
  window->winText = won->transform();
  auto* particles = UiParts::CreateRect("WinParticles", root, {250, 40}, {900, 300});
  particles->gameObject()->AddComponent<engine::ParticleSystem>();
  particles->gameObject()->SetActive(false);
  window->winParticles = particles->gameObject();

  window->infoButton = WindowTemplate::CreateButtonWithText("InfoButton", root, "?", {660, 400}, {80, 80}, {});
}

engine::GameObject* BuildCardGameWindow() {
  auto* window = WindowTemplate::CreateRoot<CardGameWindow>(WindowsList::CardGameWindow);
  WindowBack* bar = WindowTemplate::CreateBar(window);
  engine::Transform* panel = WindowTemplate::CreatePanel(bar->transform(), PanelSize)->transform();
  bar->tittleLbl = WindowTemplate::CreateTermLabel("Title", panel, "UIMetaHeads/CARD_GAME", {0, 470}, {600, 50}, 40);
  BuildChoosePage(window, panel);
  BuildGamePage(window, panel);
  // Added to the panel after both pages, so it lies above them and remains there whichever page is
  // shown.
  window->closeButton = WindowTemplate::CreateButtonWithText("CloseButton", panel, "X", {760, 460}, {80, 80},
                                                             engine::Bind<&WindowBack::OnCloseClick>(bar));
  return window->gameObject();
}

}  // namespace

void CardGameWindowTemplate::Register() {
  // The parts go first and the window last, because the window's builder looks up their paths.
  UiParts::RegisterTemplate(RewardItemPath, &BuildRewardItem);
  // girl is captured by value, since the builder can run after the loop has ended, when a
  // reference would dangle. The paths run from Girl0 to Girl11.
  for (int girl = 0; girl < GirlsCount; ++girl) UiParts::RegisterTemplate(PicturePath(girl), [girl] { return BuildPicture(girl); });
  UiParts::RegisterTemplate(WindowsManager::WindowPath(WindowsList::CardGameWindow), &BuildCardGameWindow);
}

}  // namespace UI::Windows::CardGame
