/*
 * Builds the quiz window and its parts in code: figures, reward item and thermometer mark.
 * Register ties a builder function to each resource path, and the window's builder looks the parts
 * up again by the same paths. The window's builder makes the bar and panel first, then the choose,
 * start and game pages, storing the controls in the fields of QuizGameWindow. Buttons created with
 * an empty action get no behaviour here. Girl ids from 0 to GirlsCount - 1 index the cards,
 * backgrounds and figures alike, so these must keep the same order.
 */
#include "minigames/quiz/QuizGameWindowTemplate.h"

#include <string>

#include "framework/ui/window/WindowBack.h"
#include "framework/ui/window/WindowsList.h"
#include "framework/ui/window/WindowsManager.h"
#include "framework/ui/windows/WindowTemplate.h"
#include "minigames/common/UiParts.h"
#include "minigames/locks/CardLockersManager.h"
#include "minigames/locks/LockTemplates.h"
#include "minigames/quiz/AnswerItem.h"
#include "minigames/quiz/GirlController.h"
#include "minigames/quiz/QuizGameWindow.h"
#include "minigames/quiz/QuizRewardView.h"
#include "minigames/quiz/QuizRewardsHolder.h"
#include "minigames/quiz/ThermometerController.h"
#include "platform/anim/particles/ParticleSystem.h"
#include "platform/audio/AudioClip.h"
#include "platform/services/localization/LocalizationManager.h"
#include "platform/ui/layout/VerticalLayoutGroup.h"

namespace UI::Windows::QuizGame {
namespace {

using GameCore::UI::WindowSystem::WindowBack;
using GameCore::UI::WindowSystem::WindowsList;
using GameCore::UI::WindowSystem::WindowsManager;
using GameCore::UI::WindowSystem::WindowTemplate;
using Minigames::UiParts;
using engine::Vector2;

// Each page is a rect of this size at offset 0 in the panel, so the positions on the pages are
// offsets within a 1600 by 1000 area.
constexpr Vector2 PanelSize{1600, 1000};
constexpr Vector2 CardSize{300, 300};
constexpr Vector2 ButtonSize{420, 100};
constexpr Vector2 AnswerSize{700, 100};
constexpr int AnswersCount = 3;
constexpr int TitleFontSize = 48;
constexpr int TextFontSize = 34;
// The girls whose cards have locks, in the order of the lock table.
constexpr int LockedGirls[] = {4, 5, 6, 7};

std::string Translate(const std::string& term) { return engine::LocalizationManager::GetTranslation(term); }
std::string GirlNameTerm(int girl) { return "QuizGame/GIRL_" + std::to_string(girl); }
// Used both to register a figure and to look it up, so the two cannot drift apart; girl 3 gives
// "Prefabs/UI/QuizGame/Girl3".
std::string FigurePath(int girl) { return QuizGameWindowTemplate::FiguresPath + std::to_string(girl); }

// Stacks all the pictures of one girl at the same place and size, with only Part0 active, so a new
// figure starts at its first picture. Part 3 of girl 2 comes from the picture "Girl2_3"; raising
// FigureParts therefore needs one more picture for every girl.
engine::GameObject* BuildFigure(int girl) {
  auto* root = UiParts::CreateRect("Girl" + std::to_string(girl), nullptr, {0, 0}, {400, 800});
  root->gameObject()->AddComponent<GirlController>();
  for (int part = 0; part < QuizGameWindowTemplate::FigureParts; ++part) {
    engine::ui::Image* picture =
        UiParts::CreateImage("Part" + std::to_string(part), root,
                             "Art/Minigames/Quiz/Girls/Girl" + std::to_string(girl) + "_" + std::to_string(part),
                             {0, 0}, {400, 800});
    // A full-size picture would otherwise catch the clicks meant for controls beneath it.
    picture->SetRaycastTarget(false);
    picture->gameObject()->SetActive(part == 0);
  }
  return root->gameObject();
}

// The icon and label start out as a chest. QuizRewardsHolder::AddReward replaces both for the
// other rewards, but for a first chest it sets only the icon, so the CHEST label built here is the
// text the player sees.
engine::GameObject* BuildRewardView() {
  auto* root = UiParts::CreateRect("QuizRewardView", nullptr, {0, 0}, {120, 120});
  auto* view = root->gameObject()->AddComponent<QuizRewardView>();
  view->icon = UiParts::CreateImage("Icon", root, "Art/Minigames/Rewards/Chest0", {0, 15}, {80, 80});
  view->icon->SetRaycastTarget(false);
  view->message = WindowTemplate::CreateTermLabel("Message", root, "UIMetaTexts/CHEST", {0, -45}, {160, 36}, 26);
  return root->gameObject();
}

// As wide as the thermometer (60), so a mark crosses the whole scale.
engine::GameObject* BuildDivision() {
  engine::ui::Image* mark = UiParts::CreateImage("Division", nullptr, "Art/Minigames/Quiz/Division", {0, 0}, {60, 6});
  mark->SetRaycastTarget(false);
  return mark->gameObject();
}

// A page of the window: filling the panel, hidden until shown.
engine::GameObject* Page(const char* name, engine::Transform* panel, bool shown) {
  auto* page = UiParts::CreateRect(name, panel, {0, 0}, PanelSize);
  // A hidden page is both inactive and scaled to zero. Showing it takes both steps: activating it
  // alone would leave it invisible.
  if (!shown) {
    page->SetLocalScale(engine::Vector3::zero());
    page->gameObject()->SetActive(false);
  }
  return page->gameObject();
}

// The only page built visible, so it is what the player meets first.
void BuildChoosePage(QuizGameWindow* window, engine::Transform* panel) {
  engine::GameObject* page = Page("ChooseContent", panel, true);
  window->chooseContent = page;
  WindowTemplate::CreateTermLabel("Title", page->transform(), "UIMetaHeads/CHOOSE_GIRL", {0, 330}, {900, 70}, TitleFontSize);
  std::vector<engine::Transform*> cards;
  for (int girl = 0; girl < QuizGameWindowTemplate::GirlsCount; ++girl) {
    // Four cards to a row, 360 apart, which leaves 60 between cards 300 wide. Girl 5 is in column
    // 1 of the second row: x = -540 + 360 = -180, y = -250.
    const Vector2 position{-540.f + 360.f * static_cast<float>(girl % 4), girl < 4 ? 90.f : -250.f};
    // The lambda copies girl, so each card passes its own id and not the loop's last value.
    engine::ui::Button* card = WindowTemplate::CreateButton(
        "Card" + std::to_string(girl), page->transform(), GirlNameTerm(girl), position, CardSize,
        engine::Action<>::Owned(window, [window, girl] { window->OnGirlSelected(girl); }));
    card->image()->SetSprite(UiParts::Sprite("Art/Minigames/Quiz/Cards/Card" + std::to_string(girl)));
    cards.push_back(card->transform());
  }
  // Only the locked cards go into girlCards, so an index there is a place in the lock table and
  // not a girl id: entry 0 is the card of girl 4. An id in LockedGirls must be below GirlsCount,
  // since it indexes cards directly.
  for (int girl : LockedGirls) window->girlCards.emplace_back(cards[static_cast<size_t>(girl)]);
  auto* lockers = page->AddComponent<MiniGames::CardLockersManager>();
  lockers->border = UiParts::Template(MiniGames::LockTemplates::CardLockPath);
  window->cardLockersManager = lockers;
}

// Builds the page with the two ways to start, by video or by crystals. The title and the crystal
// button's label are created empty, for the window to fill.
void BuildStartPage(QuizGameWindow* window, engine::Transform* panel) {
  engine::GameObject* page = Page("StartContent", panel, false);
  window->startContent = page;
  engine::Transform* root = page->transform();
  window->startGameTitle = WindowTemplate::CreateLabel("StartGameTitle", root, "", {250, 250}, {900, 70}, TitleFontSize);
  // The term is stored in the window as well as translated for the first label, so the window
  // holds the term itself and not just the finished text.
  window->videoAdButtonAlias = "Buttons/WATCH_VIDEO";
  engine::ui::Button* video = WindowTemplate::CreateButtonWithText(
      "WatchAdButton", root, Translate(window->videoAdButtonAlias), {250, 40}, ButtonSize, {});
  window->watchAdButton = video;
  window->watchAdButtonText = UiParts::LabelOf(video);
  window->startPriceAlias = "Buttons/START_F";
  GameCore::UI::IAPRequestButton* paid = UiParts::CreateGemsButton("StartForCashButton", root, "", {250, -100}, ButtonSize);
  window->startForCashButton = paid;
  window->startPrice = UiParts::LabelOf(paid);
  window->infoTitleAlias = "UIMetaHeads/INFO";
  window->infoDescriptionAlias = "UIMetaTexts/QUIZ_INFO";
  window->infoButton = WindowTemplate::CreateButtonWithText("InfoButton", root, "?", {650, 330}, {80, 80}, {});
}

// Builds the page the questions are played on. The bar is passed in because the win button closes
// the window through it. Controls for the end of a run are built here too, but start inactive.
void BuildGamePage(QuizGameWindow* window, engine::Transform* panel, WindowBack* bar) {
  engine::GameObject* page = Page("GameContent", panel, false);
  window->gameContent = page;
  engine::Transform* root = page->transform();
  window->girlName = WindowTemplate::CreateLabel("GirlName", root, "", {-500, 440}, {500, 60}, TitleFontSize);

  engine::ui::Image* bubble = UiParts::CreateImage("Question", root, "Art/Minigames/Quiz/Bubble", {250, 320}, {900, 200});
  bubble->SetRaycastTarget(false);
  // The text is a child of the bubble, so animating this transform carries the text along.
  window->question = bubble->transform();
  window->questionText = WindowTemplate::CreateLabel("QuestionText", bubble->transform(), "", {0, 0}, {860, 180}, TextFontSize);

  auto* panelOfAnswers = UiParts::CreateRect("Answer", root, {250, -40}, {760, 380});
  window->answer = panelOfAnswers;
  window->defaultAnswerSprite = UiParts::Sprite("Art/Minigames/Quiz/AnswerDefault");
  window->validAnswerSprite = UiParts::Sprite("Art/Minigames/Quiz/AnswerValid");
  window->inValidAnswerSprite = UiParts::Sprite("Art/Minigames/Quiz/AnswerInvalid");
  // Rows are created from the top down, at y = 120, 0 and -120. With a height of 100 they span 170
  // to -170, which fits the 380 of the panel. An item's place in answers is its row, so the order
  // matters to code that uses the index.
  for (int i = 0; i < AnswersCount; ++i) {
    engine::ui::Button* button = WindowTemplate::CreateButtonWithText(
        "Answer" + std::to_string(i), panelOfAnswers, "", {0, 120.f - 120.f * static_cast<float>(i)}, AnswerSize, {});
    auto* item = button->gameObject()->AddComponent<AnswerItem>();
    item->answerText = UiParts::LabelOf(button);
    window->answers.emplace_back(item);
  }

  auto* scale = UiParts::CreateImage("Thermometer", root, "Art/Minigames/Quiz/Thermometer", {-180, -40}, {60, 600});
  scale->SetRaycastTarget(false);
  auto* thermometer = scale->gameObject()->AddComponent<ThermometerController>();
  engine::ui::Image* fill = UiParts::CreateImage("Progress", scale->transform(), "Art/Minigames/Quiz/ThermometerFill",
                                                 {0, 0}, {60, 600});
  // A filled vertical image shows only the share given by its fill amount, from 0 to 1; at 0 the
  // thermometer starts empty. It has the size of the scale picture, so a full fill covers it
  // exactly.
  fill->SetType(engine::ui::Image::Type::Filled);
  fill->SetFillMethod(engine::ui::Image::FillMethod::Vertical);
  fill->SetFillAmount(0);
  fill->SetRaycastTarget(false);
  thermometer->progress = fill;
  thermometer->fillDuration = 0.5f;
  auto* marks = UiParts::CreateRect("Divisions", scale->transform(), {0, 0}, {60, 600});
  auto* column = marks->gameObject()->AddComponent<engine::ui::VerticalLayoutGroup>();
  column->SetChildAlignment(engine::ui::TextAnchor::MiddleCenter);
  // Shares the spare height among the marks, so they spread along the scale whatever their number.
  column->SetChildForceExpandHeight(true);
  thermometer->divisions = marks;
  thermometer->division = UiParts::Template(QuizGameWindowTemplate::DivisionPath);
  window->thermometer = thermometer;

  auto* rewards = UiParts::CreateRect("Rewards", root, {0, 0}, PanelSize);
  auto* row = rewards->gameObject()->AddComponent<QuizRewardsHolder>();
  row->lipsIcon = UiParts::Sprite("Art/Minigames/Rewards/Lips");
  row->timeSkipIcon = UiParts::Sprite("Art/Minigames/Rewards/TimeSkip");
  row->crystalsIcon = UiParts::Sprite("Art/Minigames/Rewards/Crystals");
  row->chestIcon = UiParts::Sprite("Art/Minigames/Rewards/Chest0");
  row->source = UiParts::Template(QuizGameWindowTemplate::RewardViewPath);
  // Same offset as the answer panel, so rewards fly out from the answers to the lower left corner,
  // where the row begins.
  row->startTransform = UiParts::CreateRect("RewardsStart", rewards, {250, -40}, {10, 10});
  row->endTransform = UiParts::CreateRect("RewardsEnd", rewards, {-680, -430}, {10, 10});
  window->quizRewardsHolder = row;

  GameCore::UI::IAPRequestButton* again =
      UiParts::CreateGemsButton("ContinueForCashButton", root, Translate("Buttons/CONTINUE"), {0, -400}, ButtonSize);
  // Moves the caption left to make room for the price, which is centred at 150 and 120 wide. It
  // spans 90 to 210 and so ends exactly at the edge of the 420 wide button.
  UiParts::LabelOf(again)->rectTransform()->SetAnchoredPosition({-60, 0});
  window->continueForCashPrice = WindowTemplate::CreateLabel("Price", again->transform(), "", {150, 0}, {120, 60}, TextFontSize);
  again->gameObject()->SetActive(false);
  window->continueForCashButton = again;
  engine::ui::Button* exit = WindowTemplate::CreateButton("ExitButton", root, "Buttons/EXIT", {450, -400}, {300, 100}, {});
  exit->gameObject()->SetActive(false);
  window->exitButton = exit;

  engine::ui::Text* won = WindowTemplate::CreateTermLabel("WinText", root, "UIMetaHeads/AWESOME", {250, 80}, {700, 90}, 60);
  // Hidden twice, like a page: it needs activating and scaling up to be seen.
  won->transform()->SetLocalScale(engine::Vector3::zero());
  won->gameObject()->SetActive(false);
  window->winText = won->transform();
  auto* particles = UiParts::CreateRect("WinParticles", root, {250, 80}, {700, 300});
  particles->gameObject()->AddComponent<engine::ParticleSystem>();
  // Inactive, so no particles play until the object is switched on.
  particles->gameObject()->SetActive(false);
  window->winParticles = particles->gameObject();
  // The layout closes the window with the win button; the window itself adds the credit.
  engine::ui::Button* take = WindowTemplate::CreateButton("WinButton", root, "UIMetaHeads/TAKE_AND_EXIT", {250, -400},
                                                          ButtonSize, engine::Bind<&WindowBack::OnCloseClick>(bar));
  // This button spans x from 40 to 460 and would overlap the continue button (-210 to 210) and the
  // exit button (300 to 600) in the same row. It should not be shown together with either.
  take->gameObject()->SetActive(false);
  window->winButton = take;
  window->correctAnswerSound = engine::Resources::Load<engine::AudioClip>("Audio/Hotel/Reward");
}

// Puts the window together. The background and the girl holder are added to the panel before the
// pages, and the close button last, so the pages lie over the scenery and the close button over
// the pages.
engine::GameObject* BuildQuizGameWindow() {
  auto* window = WindowTemplate::CreateRoot<QuizGameWindow>(WindowsList::QuizGameWindow);
  WindowBack* bar = WindowTemplate::CreateBar(window);
  engine::Transform* panel = WindowTemplate::CreatePanel(bar->transform(), PanelSize)->transform();
  bar->tittleLbl = WindowTemplate::CreateTermLabel("Title", panel, "UIMetaHeads/QUIZ_GAME", {0, 470}, {600, 50}, 40);

  engine::ui::Image* background = UiParts::CreateImage("Background", panel, "", {0, 0}, PanelSize);
  background->SetRaycastTarget(false);
  // Hidden by scale alone; unlike the hidden pages, the background stays active.
  background->transform()->SetLocalScale(engine::Vector3::zero());
  window->background = background;
  // Both lists are filled in id order because the window picks from them by girl id.
  for (int girl = 0; girl < QuizGameWindowTemplate::GirlsCount; ++girl) {
    window->backgroundVariants.emplace_back(UiParts::Sprite("Art/Minigames/Quiz/Background" + std::to_string(girl)));
    window->girls.emplace_back(UiParts::Template(FigurePath(girl)));
  }
  // A child of the panel and not of a page, so switching pages does not hide the figure. Its size
  // matches the figure's root.
  window->girlHolder = UiParts::CreateRect("GirlHolder", panel, {-500, -60}, {400, 800});

  BuildChoosePage(window, panel);
  BuildStartPage(window, panel);
  BuildGamePage(window, panel, bar);
  window->closeButton = WindowTemplate::CreateButtonWithText("CloseButton", panel, "X", {760, 460}, {80, 80},
                                                             engine::Bind<&WindowBack::OnCloseClick>(bar));
  return window->gameObject();
}

}  // namespace

void QuizGameWindowTemplate::Register() {
  // The id is copied into the builder, which must not depend on the loop variable once the loop is
  // over.
  for (int girl = 0; girl < GirlsCount; ++girl) UiParts::RegisterTemplate(FigurePath(girl), [girl] { return BuildFigure(girl); });
  UiParts::RegisterTemplate(RewardViewPath, &BuildRewardView);
  UiParts::RegisterTemplate(DivisionPath, &BuildDivision);
  // The path comes from WindowsManager itself, so the template sits under the path the manager
  // forms for this window.
  UiParts::RegisterTemplate(WindowsManager::WindowPath(WindowsList::QuizGameWindow), &BuildQuizGameWindow);
}

}  // namespace UI::Windows::QuizGame
