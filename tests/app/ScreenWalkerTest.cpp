/*
 * Builds small scenes from canvases, buttons, texts and pictures and checks the text that
 * ScreenWalker makes of them. Capture turns the scene into a TextScreen: titled blocks with their
 * lines, and a numbered list of the things that can be touched. Render prints it, and Find leads
 * from a printed number back to the object. The clock, the current scene and the language are
 * static state, which tests set before they capture when the output hangs on a particular value.
 */
#include "app/screen/ScreenWalker.h"

#include <cmath>

#include <functional>

#include "framework/ui/window/AnimatedWindow.h"
#include "framework/ui/window/WindowBack.h"
#include "hotel/tutorial/components/TutorialHint.h"
#include "platform/anim/video/VideoPlayer.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/resources/Sprite.h"
#include "platform/services/localization/LocalizationManager.h"
#include "platform/services/store/Store.h"
#include "platform/ui/tween/UITweens.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/camera/Camera.h"
#include "platform/ui/controls/EventTrigger.h"
#include "platform/ui/controls/InputField.h"
#include "platform/ui/controls/ScrollRect.h"
#include "platform/ui/core/AccessibleLabel.h"
#include "platform/ui/controls/Toggle.h"
#include "platform/ui/core/CanvasGroup.h"
#include "platform/ui/events/KeyboardInput.h"
#include "platform/ui/events/PointerInput.h"
#include "platform/ui/physics/BoxCollider2D.h"
#include "platform/ui/physics/IMouseHandler.h"
#include "tests/app/AppTest.h"

namespace app_test {
namespace {

using App::ScreenWalker;
using App::TextScreen;

class ScreenWalkerTest : public AppTest {
 protected:
  // Captures anew at each call, so a change made to the scene shows up in the next result.
  static std::string Render() { return ScreenWalker::Capture().Render(); }
  static bool Shows(const std::string& text) { return Render().find(text) != std::string::npos; }
  // A picture that means something: a sprite with the term of its meaning.
  static Image* PictureAt(const std::string& name, Transform* parent, const std::string& term, Vector2 center,
                   Vector2 size = {40, 40}) {
    // The name and the term are kept apart on purpose: the screen should print what the term
    // translates to, and a name turning up in the output would show that the wrong one was used.
    Sprite* sprite = Sprite::Create(name, size);
    sprite->SetLabel(term);
    auto* image = Rect(name, parent, center, size)->gameObject()->AddComponent<Image>();
    image->SetSprite(sprite);
    // Left out of raycasts, so the picture cannot take a tap meant for what lies beneath it.
    image->SetRaycastTarget(false);
    return image;
  }
};

// Counts the taps that reach it. Together with a collider, the mouse handler is what earns a world
// object its number: in the test of touchable things, "Scenery" has a collider alone and is not
// listed.
struct Clicks : Behaviour, IMouseHandler {
  int clicks = 0;
  void OnMouseUpAsButton() override { ++clicks; }
};

TEST_F(ScreenWalkerTest, PrintsTextsButtonsAndBarsInDrawOrder) {
  // The header prints the date, weekday and time, so the clock is fixed before the whole output is
  // compared.
  Clock::SetNow(DateTime(2026, 3, 2, 9, 30, 0));
  SceneManager::RegisterScene("Lobby", [] {});
  SceneManager::LoadScene("Lobby");
  Canvas* canvas = MakeCanvas("Hud(Clone)");
  // The markup tags are dropped and only the word between them is printed.
  TextAt("Title", canvas->transform(), "<b>Hotel</b>");
  // Each line of a text gets an indented line of its own; the empty one in the middle and the
  // spaces at the end are lost.
  TextAt("Lines", canvas->transform(), "first\n\nsecond  ");
  ButtonAt("Shop", canvas->transform(), "Shop", {100, 100});
  auto* bar = Rect("Bar", canvas->transform(), {500, 100})->gameObject()->AddComponent<Image>();
  // The filled type is what makes an image a bar. At 0.5 it prints five of ten cells, while the
  // plain picture after it prints nothing.
  bar->SetType(Image::Type::Filled);
  bar->SetFillAmount(0.5f);
  Rect("Picture", canvas->transform(), {500, 200})->gameObject()->AddComponent<Image>();  // plain: not shown
  EXPECT_EQ(Render(),
            "== Lobby | Mon 2026-03-02 09:30:00 ==\n"
            "-- Hud --\n"
            "  Hotel\n"
            "  first\n"
            "  second\n"
            "  [1] Shop\n"
            "  [#####-----] 50%\n");
}

TEST_F(ScreenWalkerTest, SkipsWhatThePlayerCannotSee) {
  Canvas* canvas = MakeCanvas();
  Transform* root = canvas->transform();
  TextAt("Shown", root, "shown text");
  // The texts that must not appear all contain "hidden", so the one search for that word near the
  // end covers every case here.
  TextAt("Inactive", root, "hidden 1")->gameObject()->SetActive(false);
  {
    auto* faded = Rect("Faded", root, {500, 250}, {400, 400});
    // The group's alpha counts for everything below it. The button inside must also take no
    // number: TapZone, created later, is still expected to be [1].
    faded->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0);
    TextAt("Text", faded, "hidden 2");
    ButtonAt("Button", faded, "hidden button", {100, 100});
  }
  {
    auto* shrunk = Rect("Shrunk", root, {500, 250}, {400, 400});
    // One axis scaled to nothing is enough to hide what is inside, even though the other two stay
    // at 1.
    shrunk->SetLocalScale({0, 1, 1});
    TextAt("Text", shrunk, "hidden 3");
  }
  TextAt("NoSize", root, "hidden 4", {500, 100}, {0, 40});
  TextAt("Disabled", root, "hidden 5")->SetEnabled(false);
  TextAt("Clear", root, "hidden 6")->SetColor(Color(1, 1, 1, 0));
  {
    // A nested canvas heads a block of its own, so switching this one off must remove the "-- Off
    // --" heading as well as the text.
    Canvas* off = MakeCanvas("Off", 0, root);
    TextAt("Text", off->transform(), "hidden 7");
    off->SetEnabled(false);
  }
  {
    // A container without size shows its children.
    auto* holder = Rect("Holder", root, {500, 250}, {0, 0});
    TextAt("Text", holder, "child of an empty holder", {0, 0});
  }
  // Full transparency hides a text but not a button: this one has no caption and no colour, yet it
  // is listed because a tap still lands on it.
  ButtonAt("TapZone", root, "", {800, 400})->image()->SetColor(Color(1, 1, 1, 0));
  // An amount not yet set, whose label gives its unit.
  AccessibleLabel::On(TextAt("Amount", root, "", {500, 50}, {200, 40})->gameObject(), "Labels/COINS");
  const std::string screen = Render();
  EXPECT_NE(screen.find("shown text"), std::string::npos) << screen;
  EXPECT_NE(screen.find("child of an empty holder"), std::string::npos) << screen;
  // A line made of nothing but the two spaces of its indent would show up as this sequence.
  EXPECT_EQ(screen.find("\n  \n"), std::string::npos) << "a text that says nothing takes no line\n" << screen;
  EXPECT_NE(screen.find("[1] (blank)"), std::string::npos) << "a clear button still takes taps\n" << screen;
  EXPECT_EQ(screen.find("hidden"), std::string::npos) << screen;
  EXPECT_EQ(screen.find("-- Off --"), std::string::npos) << screen;
}

TEST_F(ScreenWalkerTest, TheLayerOnTopComesFirstAndIsNumberedFirst) {
  Canvas* hud = MakeCanvas("Hud", 0);
  Button* a = ButtonAt("A", hud->transform(), "A", {100, 50});
  Button* b = ButtonAt("B", hud->transform(), "B", {300, 50});
  // Has the same order as Hud, 0, but is nested in it and so lies above it. Popup beats both with
  // order 5, which gives Popup, ShopWindow, Hud from the top down.
  Canvas* window = MakeCanvas("ShopWindow(Clone)", 0, hud->transform());
  Button* d = ButtonAt("D", window->transform(), "D", {500, 50});
  Canvas* popup = MakeCanvas("Popup", 5);
  Button* c = ButtonAt("C", popup->transform(), "C", {700, 50});
  // Order 9 would put this canvas first, but it shows nothing and so gets no block.
  Canvas* empty = MakeCanvas("Empty", 9);
  (void)empty;

  const TextScreen screen = ScreenWalker::Capture();
  ASSERT_EQ(screen.blocks.size(), 3u) << "a canvas with nothing shown has no block";
  EXPECT_EQ(screen.blocks[0].title, "Popup");
  EXPECT_EQ(screen.blocks[1].title, "ShopWindow");
  EXPECT_EQ(screen.blocks[2].title, "Hud");
  ASSERT_EQ(screen.numbered.size(), 4u);
  // Numbers run through the blocks from the top layer down: C in Popup is 1, D in the window 2,
  // then A and B of Hud in drawing order, 3 and 4.
  const GameObject* expected[] = {c->gameObject(), d->gameObject(), a->gameObject(), b->gameObject()};
  for (int n = 1; n <= 4; ++n) EXPECT_EQ(screen.Find(n)->object.get(), expected[n - 1]) << n;
  // Numbers start at 1, and one outside the list gives null instead of an object.
  EXPECT_EQ(screen.Find(0), nullptr);
  EXPECT_EQ(screen.Find(5), nullptr);
  EXPECT_EQ(screen.blocks[2].lines, (std::vector<std::string>{"[3] A", "[4] B"}));
  EXPECT_EQ(ScreenWalker::Capture().Render(), screen.Render()) << "the same screen numbers the same way";
}

TEST_F(ScreenWalkerTest, ABlockIsHeadedByTheTitleItsWindowShowsElseByTheLabelOfItsLayer) {
  using GameCore::UI::WindowSystem::AnimatedWindow;
  using GameCore::UI::WindowSystem::WindowBack;
  Canvas* canvas = MakeCanvas("Canvas");
  AccessibleLabel::On(canvas->gameObject(), "Labels/MENU");
  ButtonAt("Shop", canvas->transform(), "Shop", {100, 400});
  // Nested in the canvas, so it lies above it and is block 0 in the checks below.
  Canvas* layer = MakeCanvas("ResetBonusWindow(Clone)", 0, canvas->transform());
  auto* window = layer->gameObject()->AddComponent<AnimatedWindow>();
  window->windowKey = "ResetBonusWindow";
  auto* bar = Rect("Back", layer->transform(), {500, 250}, {1000, 500})->gameObject()->AddComponent<WindowBack>();
  // The title is reached from the window through its back bar to tittleLbl, which is why some
  // cases change that pointer and not the text.
  window->back = bar;
  Text* title = TextAt("Title", bar->transform(), "Turn three cards", {500, 450});
  TextAt("Text", bar->transform(), "Three cards lie face down", {500, 350});
  AccessibleLabel* label = AccessibleLabel::On(layer->gameObject(), "Labels/RESET_BONUS");

  // The title heads the block and is not printed again below it; a text
  // that is not the bar's title stays a line.
  struct Case {
    const char* what;
    std::function<void()> set;
    const char* title;
    const char* firstLine;
  };
  const char* const text = "Three cards lie face down";
  // The heading is the bar's title if it is shown and not empty, else the translated label, else
  // the plain name. The first line follows from the same choice: an empty or hidden title prints
  // nowhere, but a text the bar no longer points to is an ordinary line and comes first.
  const Case cases[] = {
      {"the title on its bar", [] {}, "Turn three cards", text},
      {"an empty title", [&] { title->SetText(""); }, "Reset bonus", text},
      {"a hidden title", [&] { title->gameObject()->SetActive(false); }, "Reset bonus", text},
      {"a text the bar does not hold", [&] { bar->tittleLbl = nullptr; }, "Reset bonus", "Turn three cards"},
      {"no title and no label", [&] { bar->tittleLbl = nullptr, label->term.clear(); }, "ResetBonusWindow",
       "Turn three cards"},
  };
  for (const Case& c : cases) {
    // The cases change the same objects, so each round first restores all that any of them
    // touches; otherwise a title hidden in one case would stay hidden in the next.
    title->SetText("Turn three cards");
    title->gameObject()->SetActive(true);
    bar->tittleLbl = title;
    label->term = "Labels/RESET_BONUS";
    c.set();
    const TextScreen screen = ScreenWalker::Capture();
    ASSERT_EQ(screen.blocks.size(), 2u) << c.what;
    EXPECT_EQ(screen.blocks[0].title, c.title) << c.what;
    EXPECT_EQ(screen.blocks[0].layer.get(), layer->gameObject()) << c.what;
    // TitleOf works from the layer's object alone and has to agree with the heading of the
    // captured block.
    EXPECT_EQ(ScreenWalker::TitleOf(layer->gameObject()), c.title) << c.what;
    ASSERT_FALSE(screen.blocks[0].lines.empty()) << c.what;
    EXPECT_EQ(screen.blocks[0].lines.front(), c.firstLine) << c.what;
    EXPECT_EQ(screen.blocks[1].title, "Menu") << c.what;
  }
}

TEST_F(ScreenWalkerTest, ButtonsShowTheirLabelAndWhetherTheyCanBeTapped) {
  Canvas* canvas = MakeCanvas();
  Transform* root = canvas->transform();
  Button* buy = ButtonAt("Buy", root, "Buy", {100, 400}, {200, 80});
  // Further text inside a button joins its caption after " | ", and the line break becomes a
  // space, so the button keeps to one line.
  TextAt("Price", buy->transform(), "100\ncoins", {100, 20}, {200, 30});
  Button* sound = ButtonAt("SoundButton(Clone)", root, "", {400, 400});
  auto* icon = Rect("On", sound->transform(), {100, 25}, {40, 40})->gameObject()->AddComponent<Image>();
  // These sprites have no label, so the button has nothing to say and prints (blank); the sprite's
  // name is not used in its place.
  icon->SetSprite(Sprite::Create("sound_on", {40, 40}));
  auto* off = Rect("Off", sound->transform(), {100, 25}, {40, 40})->gameObject()->AddComponent<Image>();
  off->SetSprite(Sprite::Create("sound_off", {40, 40}));
  off->gameObject()->SetActive(false);
  // A button that is not interactable and one whose component is switched off both stay listed
  // with their number, marked as disabled, because the player still sees them.
  ButtonAt("Locked", root, "Locked", {700, 400})->SetInteractable(false);
  ButtonAt("Off", root, "Switched off", {900, 400})->SetEnabled(false);
  {
    auto* group = Rect("Group", root, {500, 250}, {1000, 100});
    // The flag is set on the group alone and reaches the button inside it, whose own setting is
    // left as it was.
    group->gameObject()->AddComponent<CanvasGroup>()->SetInteractable(false);
    ButtonAt("Grouped", group, "Grouped", {100, 50});
  }
  Button* card = ButtonAt("Card", root, "Card", {500, 100}, {300, 150});
  // A button within a button gets its own number and a deeper indent; its text is not drawn into
  // the caption of the card.
  Button* inner = ButtonAt("Inner", card->transform(), "Inner", {150, 30}, {100, 40});
  (void)inner;
  // Covered at its centre by a later sibling.
  ButtonAt("Under", root, "Under", {850, 100});
  // Unlike the images made by PictureAt, this one still takes raycasts, so a tap on the centre of
  // "Under" would land here.
  Rect("Cover", root, {850, 100}, {300, 100})->gameObject()->AddComponent<Image>();

  const TextScreen screen = ScreenWalker::Capture();
  EXPECT_EQ(screen.blocks.at(0).lines, (std::vector<std::string>{
                                           "[1] Buy | 100 coins",
                                           "[2] (blank)",
                                           "[3] Locked (disabled)",
                                           "[4] Switched off (disabled)",
                                           "[5] Grouped (disabled)",
                                           "[6] Card",
                                           "  [7] Inner",
                                           "[8] Under (covered)",
                                       }));
}

TEST_F(ScreenWalkerTest, TogglesAndInputFieldsShowTheirState) {
  Canvas* canvas = MakeCanvas();
  Transform* root = canvas->transform();
  auto* music = Rect("Music", root, {100, 400})->gameObject()->AddComponent<Toggle>();
  TextAt("Label", music->transform(), "Music", {100, 25});
  // Only this toggle is switched on; "Vibrate" keeps its starting state and prints the empty box.
  music->SetIsOn(true);
  auto* vibrate = Rect("Vibrate", root, {400, 400})->gameObject()->AddComponent<Toggle>();
  TextAt("Label", vibrate->transform(), "Vibrate", {100, 25});

  auto* field = Rect("CodeField", root, {500, 200}, {300, 60})->gameObject()->AddComponent<InputField>();
  // Gives the field a graphic for the tap below to land on.
  field->gameObject()->AddComponent<Image>();
  auto* text = TextAt("Text", field->transform(), "", {150, 30}, {300, 60});
  auto* placeholder = TextAt("Placeholder", field->transform(), "Enter code", {150, 30}, {300, 60});
  field->SetTextComponent(text);
  field->SetPlaceholder(placeholder);
  Engine::Step();

  auto lines = [] { return ScreenWalker::Capture().blocks.at(0).lines; };
  EXPECT_EQ(lines(), (std::vector<std::string>{"[1] [x] Music", "[2] [ ] Vibrate", "[3] (Enter code)"}))
      << "a field without a label shows its hint";
  // The tap comes first because typed characters go to the field that has the focus.
  PointerInput::Tap(field->gameObject());
  KeyboardInput::Type("AB12");
  EXPECT_EQ(lines().at(2), "[3] AB12_") << "a field being typed into shows the cursor";
  // One tap does two things: it turns the toggle off and takes the focus from the field, whose
  // cursor mark is gone in the second check.
  PointerInput::Tap(music->gameObject());
  EXPECT_EQ(lines().at(0), "[1] [ ] Music");
  EXPECT_EQ(lines().at(2), "[3] AB12");
  // A label goes in front of the typed text with a colon, so the value stays visible beside its
  // name.
  AccessibleLabel::On(field->gameObject(), "Labels/FRIEND_CODE");
  EXPECT_EQ(lines().at(2), "[3] Friend's code: AB12");
}

TEST_F(ScreenWalkerTest, OtherTouchableThingsAreNumberedByWhatTheyShow) {
  Camera* camera = GameObject::Create("Main Camera")->AddComponent<Camera>();
  camera->gameObject()->tag = "MainCamera";
  camera->transform()->SetPosition({0, 0, -10});
  // Half the height of the view in world units. The room at the origin is therefore on the screen,
  // and the one placed at x = 100 lies far outside it.
  camera->SetOrthographicSize(5);

  Canvas* canvas = MakeCanvas();
  auto* area = Rect("SwipeArea", canvas->transform(), {500, 250}, {400, 200});
  // The clear image still gives the area a surface to touch, and the text inside supplies its
  // name. Angle brackets mark a touchable thing that is not a button.
  area->gameObject()->AddComponent<Image>()->SetColor(Color(1, 1, 1, 0));
  area->gameObject()->AddComponent<EventTrigger>();
  TextAt("Hint", area, "swipe here", {200, 100});
  auto* card = Rect("Card0", canvas->transform(), {850, 100}, {100, 100});
  card->gameObject()->AddComponent<Image>();
  card->gameObject()->AddComponent<EventTrigger>();
  // The argument fills the place in the translated term, giving "Card 1" although the card holds
  // no text.
  AccessibleLabel::On(card->gameObject(), "Labels/CARD", {"1"});
  // A room's card shows its number, which its label says is the room's.
  auto* tile = Rect("Room 3", canvas->transform(), {850, 400}, {100, 100});
  tile->gameObject()->AddComponent<Image>();
  tile->gameObject()->AddComponent<EventTrigger>();
  // The label replaces the bare "3" with "Room 3", which becomes the tile's name; "Open" then
  // follows as a line beneath it.
  AccessibleLabel::On(TextAt("Number", tile, "3", {50, 70}, {90, 30})->gameObject(), "Labels/ROOM", {"3"});
  TextAt("State", tile, "Open", {50, 30}, {90, 30});
  // An amount first names nothing, with or without its unit.
  auto* prize = Rect("Prize", canvas->transform(), {600, 100}, {100, 100});
  prize->gameObject()->AddComponent<Image>();
  prize->gameObject()->AddComponent<EventTrigger>();
  // Since an amount cannot serve as a name, the prize is (blank) and "600 coins" is printed under
  // it.
  AccessibleLabel::On(TextAt("Amount", prize, "600", {50, 50}, {90, 30})->gameObject(), "Labels/COINS");
  auto* list = Rect("List", canvas->transform(), {100, 250}, {100, 400});
  list->gameObject()->AddComponent<Image>();
  // A scroll area is numbered without any EventTrigger, as [5].
  list->gameObject()->AddComponent<ScrollRect>();

  GameObject* room = GameObject::Create("Room(Clone)");
  room->AddComponent<BoxCollider2D>();
  Clicks* clicks = room->AddComponent<Clicks>();
  GameObject* far = GameObject::Create("FarRoom");
  far->transform()->SetPosition({100, 0, 0});
  far->AddComponent<BoxCollider2D>();
  far->AddComponent<Clicks>();
  GameObject::Create("Scenery")->AddComponent<BoxCollider2D>();

  const TextScreen screen = ScreenWalker::Capture();
  ASSERT_EQ(screen.blocks.size(), 2u) << screen.Render();
  EXPECT_EQ(screen.blocks[0].lines,
            (std::vector<std::string>{"[1] <swipe here>", "[2] <Card 1>", "[3] <Room 3>", "  Open", "[4] <(blank)>",
                                      "  600 coins", "[5] <(blank)>"}))
      << "named by their label, else by the word they show or what the number they show first is, never by the "
         "object's name";
  // World objects come after the interface and continue its numbering, so the room is 6.
  EXPECT_EQ(screen.blocks[1].title, "World");
  EXPECT_EQ(screen.blocks[1].lines, (std::vector<std::string>{"[6] <(blank)>"}))
      << "only what takes taps, and is on the screen; the interface on top does not stop mouse handlers";
  // Goes from the printed number to the object and taps it, which proves that the number leads to
  // the thing that reacts.
  PointerInput::Tap(screen.Find(6)->object.get());
  EXPECT_EQ(clicks->clicks, 1);
}

TEST_F(ScreenWalkerTest, BarsShowTenthsAndPercent) {
  struct Case {
    float fill;
    std::string bar;
  };
  // Cells and percent are rounded separately: 0.04 is 4% but fills no cell, 0.25 is 2.5 tenths and
  // fills three, and 0.999 rounds up to a full bar. Fills outside 0 to 1 are held to that range.
  // NAN counts as 0; it must be caught before a conversion to a whole number, which C++ leaves
  // undefined for it.
  const Case cases[] = {
      {0, "[----------] 0%"},      {0.04f, "[----------] 4%"},     {0.25f, "[###-------] 25%"},
      {0.5f, "[#####-----] 50%"},  {0.999f, "[##########] 100%"},  {1, "[##########] 100%"},
      {1.5f, "[##########] 100%"}, {-1, "[----------] 0%"},      {NAN, "[----------] 0%"},
  };
  for (const Case& c : cases) EXPECT_EQ(ScreenWalker::Bar(c.fill), c.bar) << c.fill;
}

TEST_F(ScreenWalkerTest, NamesLoseTheCloneMark) {
  EXPECT_EQ(ScreenWalker::CleanName("ShopWindow(Clone)"), "ShopWindow");
  EXPECT_EQ(ScreenWalker::CleanName("Item(Clone)(Clone)"), "Item");
  EXPECT_EQ(ScreenWalker::CleanName("Plain"), "Plain");
  // A name that is nothing but the mark is kept whole, since stripping it would leave an empty
  // name.
  EXPECT_EQ(ScreenWalker::CleanName("(Clone)"), "(Clone)");
}

TEST_F(ScreenWalkerTest, AnEmptyScreenSaysSo) {
  // Looked for anywhere in the output, so the test does not depend on what is printed around it.
  EXPECT_NE(Render().find("(nothing on the screen)"), std::string::npos);
}

TEST_F(ScreenWalkerTest, PicturesSayWhatTheyMeanAndGiveTheAmountBesideThemItsUnit) {
  Canvas* canvas = MakeCanvas();
  Transform* root = canvas->transform();
  // A button with only a picture is named by what it shows.
  Button* mode = ButtonAt("UpgradeMode", root, "", {100, 450});
  PictureAt("UpgradeModeOff", mode->transform(), "Labels/UPGRADE_MODE_OFF", {100, 25});
  Button* odd = ButtonAt("Odd", root, "", {300, 450});
  // An empty term gives the picture no meaning, so the button is (blank) and "Squiggle" never
  // appears.
  PictureAt("Squiggle", odd->transform(), "", {100, 25});
  // A tile: an amount, a picture of coins beside it, a plain background.
  RectTransform* tile = Rect("Tile", root, {500, 300}, {200, 200});
  tile->gameObject()->AddComponent<Image>();
  TextAt("Amount", tile, "600", {100, 40}, {100, 30});
  PictureAt("Coins", tile, "Labels/COINS", {100, 120});
  // A card whose price sits by its currency, its own picture further away.
  RectTransform* card = Rect("Card", root, {800, 300}, {300, 200});
  // The nearer picture gives the unit. From the price at (100, 40) it is 60 to the currency icon
  // at (40, 40) but about 121 to this picture at (150, 150), so the price reads "250 hearts".
  PictureAt("Picture", card, "Labels/INCOME_TIME", {150, 150}, {80, 80});
  TextAt("Price", card, "250", {100, 40}, {80, 30});
  PictureAt("CurrencyIcon", card, "Labels/HEARTS", {40, 40});
  // Lies only 50 from the large picture, yet takes no unit from it because the text is not an
  // amount.
  TextAt("Title", card, "Time skip", {150, 100}, {200, 30});
  // A price button: its amount takes the unit of the picture inside it.
  Button* buy = ButtonAt("Buy", root, "40", {150, 100});
  PictureAt("Icon", buy->transform(), "Labels/CRYSTALS", {20, 25});
  // A text with a meaning of its own.
  Text* seconds = TextAt("Seconds", root, "900", {500, 100}, {100, 30});
  // This label carries its own argument and replaces the text altogether: "900" becomes "15 min of
  // income", and the last check makes sure the raw number is gone.
  AccessibleLabel::On(seconds->gameObject(), "Labels/INCOME_MINUTES", {"15"});
  // Texts whose label is the unit of the amount they end with.
  AccessibleLabel::On(TextAt("Won", root, "You won: 1", {500, 200}, {300, 30})->gameObject(), "Labels/COINS");
  AccessibleLabel::On(TextAt("Chips", root, "2,0 K", {800, 200}, {200, 30})->gameObject(), "Labels/CHIPS");
  // A count out of a total is not an amount, so it stays "0/3" even with a unit as its label.
  AccessibleLabel::On(TextAt("Counter", root, "0/3", {800, 150}, {200, 30})->gameObject(), "Labels/CHIPS");
  // A sentence that starts with a number is no amount.
  RectTransform* offer = Rect("Offer", root, {300, 200}, {300, 100});
  TextAt("Text", offer, "+10 levels for rooms 1, 10", {100, 50}, {200, 30});
  PictureAt("Icon", offer, "Labels/HEARTS", {250, 50});

  const std::string screen = Render();
  // The line break at the end of each entry pins the end of the line: "0/3" followed by a unit
  // would not match.
  for (const char* line : {"[1] Upgrade mode: off\n", "[2] (blank)\n", "  600 coins\n", "  250 hearts\n",
                           "  Time skip\n", "[3] 40 crystals\n", "  15 min of income\n", "  You won: 1 coin\n",
                           "  2,0 K chips\n", "  0/3\n", "  +10 levels for rooms 1, 10\n"})
    EXPECT_NE(screen.find(line), std::string::npos) << line << "\n" << screen;
  EXPECT_EQ(screen.find("900"), std::string::npos) << screen;
}

TEST_F(ScreenWalkerTest, AmountsAndTheirUnitsAgreeInEitherLanguage) {
  Canvas* canvas = MakeCanvas();
  Text* amount = TextAt("Amount", canvas->transform(), "", {500, 400}, {300, 30});
  PictureAt("Coins", canvas->transform(), "Labels/COINS", {700, 400});
  Button* buy = ButtonAt("Buy", canvas->transform(), "", {500, 200});
  Text* price = TextAt("Price", buy->transform(), "", {100, 25}, {200, 30});
  // Two routes to a unit are tested together: the free amount takes it from the picture beside it,
  // the price from the picture inside its button.
  PictureAt("Icon", buy->transform(), "Labels/CRYSTALS", {20, 25});
  struct Case {
    const char* language;
    const char* amount;
    const char* coins;
    const char* crystals;
  };
  // English has one form for 1 and another for the rest. Russian goes by the last digits: 21 ends
  // in 1 and takes the form of 1, 3 has its own form, and 112 ends in 12 and so goes with 5. A
  // fraction such as 12,5 takes the form used with 3, but with K after it the amount takes the
  // form of 5.
  const Case cases[] = {
      {"English", "1", "1 coin", "Spin for 1 crystal"},
      {"English", "21", "21 coins", "Spin for 21 crystals"},
      {"English", "1,8 K", "1,8 K coins", "Spin for 1,8 K crystals"},
      {"Russian", "1", "1 монета", "Spin for 1 кристалл"},
      {"Russian", "3", "3 монеты", "Spin for 3 кристалла"},
      {"Russian", "5", "5 монет", "Spin for 5 кристаллов"},
      {"Russian", "21", "21 монета", "Spin for 21 кристалл"},
      {"Russian", "112", "112 монет", "Spin for 112 кристаллов"},
      {"Russian", "12,5", "12,5 монеты", "Spin for 12,5 кристалла"},
      {"Russian", "12,5 K", "12,5 K монет", "Spin for 12,5 K кристаллов"},
  };
  for (const Case& c : cases) {
    LocalizationManager::SetCurrentLanguage(c.language);
    amount->SetText(c.amount);
    // The words are set as plain text and stay English in each language; only the unit added
    // behind the number is translated.
    price->SetText(std::string("Spin for ") + c.amount);
    const std::string screen = Render();
    // The two spaces in front and the line break behind make this match a whole line; otherwise "1
    // монета" would also be found inside "21 монета".
    EXPECT_NE(screen.find(std::string("  ") + c.coins + "\n"), std::string::npos) << c.coins << "\n" << screen;
    EXPECT_NE(screen.find(std::string("[1] ") + c.crystals + "\n"), std::string::npos) << c.crystals << "\n" << screen;
  }
}

TEST_F(ScreenWalkerTest, ButtonsShownByASymbolSayWhatTheyDo) {
  Canvas* canvas = MakeCanvas();
  Transform* root = canvas->transform();
  ButtonAt("CloseButton", root, "X", {100, 450});
  ButtonAt("HelpButton", root, "?", {300, 450});
  ButtonAt("Up", root, "\u25B2", {500, 450});
  ButtonAt("Odd", root, "\u2603", {700, 450});
  // Starts with the same letter as the close button but keeps its caption as it is: a symbol
  // counts only when it is the whole caption.
  ButtonAt("Double", root, "X2", {900, 450});
  // On a button that shows a symbol the label is added in brackets, while on the bottle, which has
  // no caption, it becomes the name.
  AccessibleLabel::On(ButtonAt("Previous", root, "<", {100, 250})->gameObject(), "Labels/PREVIOUS_PICTURE");
  Button* bottle = ButtonAt("Bottle3", root, "", {300, 250});
  AccessibleLabel::On(bottle->gameObject(), "Labels/BOTTLE", {"3"});
  // While empty it adds nothing, not even the " | " that appears once a value is set.
  Text* value = TextAt("Value", bottle->transform(), "", {100, 25}, {100, 30});

  auto lines = [] { return ScreenWalker::Capture().blocks.at(0).lines; };
  EXPECT_EQ(lines(), (std::vector<std::string>{"[1] X (close)", "[2] ? (help)", "[3] \u25B2 (up)", "[4] \u2603",
                                               "[5] X2", "[6] < (previous picture)", "[7] Bottle 3"}))
      << "a symbol keeps its place before its meaning; a symbol of no known meaning and a word stay as they are; "
         "a label says what a symbol does, or names a button";
  value->SetText("$10");
  EXPECT_EQ(lines().at(6), "[7] Bottle 3 | $10") << "what a named button shows follows its name";
  // The same objects are captured again without being rebuilt, so the meanings must be translated
  // at the time of capture.
  LocalizationManager::SetCurrentLanguage("Russian");
  EXPECT_EQ(lines().at(0), "[1] X (закрыть)");
  EXPECT_EQ(lines().at(5), "[6] < (предыдущая картинка)");
  EXPECT_EQ(lines().at(6), "[7] Бутылка 3 | $10");
}

TEST_F(ScreenWalkerTest, TheHeaderSaysWhatThePlayerIsIn) {
  Clock::SetNow(DateTime(2026, 3, 2, 9, 30, 0));
  struct Case {
    const char* scene;
    const char* language;
    const char* header;
  };
  // Scenes with a wording of their own are shown by it in the current language; "Lobby" has none
  // and appears under its own name.
  const Case cases[] = {
      {"Startup", "English", "== Starting | Mon 2026-03-02 09:30:00 =="},
      {"Main", "English", "== Hotel | Mon 2026-03-02 09:30:00 =="},
      {"SlotsMinigame", "English", "== Casino | Mon 2026-03-02 09:30:00 =="},
      {"Main", "Russian", "== Отель | Mon 2026-03-02 09:30:00 =="},
      {"Lobby", "English", "== Lobby | Mon 2026-03-02 09:30:00 =="},
  };
  for (const Case& c : cases) {
    // The builder can be empty because the header needs only the scene's name.
    SceneManager::RegisterScene(c.scene, [] {});
    SceneManager::LoadScene(c.scene);
    Engine::Step();
    LocalizationManager::SetCurrentLanguage(c.language);
    const std::string screen = Render();
    // Compares just the first line, up to the first line break, and leaves the rest of the screen
    // out of it.
    EXPECT_EQ(screen.substr(0, screen.find('\n')), c.header) << c.scene;
  }
}

TEST_F(ScreenWalkerTest, AHintIsPrintedBesideWhatItPointsAt) {
  Canvas* canvas = MakeCanvas();
  Transform* panel = Rect("Panel", canvas->transform(), {500, 250}, {1000, 500});
  Button* shop = ButtonAt("Shop", panel, "Shop", {100, 400});
  ButtonAt("Wheel", panel, "Wheel", {100, 300});
  // The hint lies at the panel's end, beside the button it belongs to.
  Text* hint = TextAt("TutorialHint", panel, "Tap here", {100, 450}, {200, 30});
  auto* pointer = shop->gameObject()->AddComponent<Tutorial::TutorialHint>();
  // This reference, not the position, ties the hint to the button. In the panel the hint comes
  // after "Wheel", yet it must be printed on the line of "Shop".
  pointer->hint = hint->gameObject();
  Engine::Step();
  // Switched on after the frame in which the component starts, so the state tested is the one set
  // here.
  hint->gameObject()->SetActive(true);
  const std::string screen = Render();
  EXPECT_NE(screen.find("  [1] Shop  <- Tap here\n  [2] Wheel\n"), std::string::npos) << screen;
  // On the button's line a single space stands before "Tap here", so two spaces can only mean a
  // line of its own.
  EXPECT_EQ(screen.find("  Tap here"), std::string::npos) << "not printed on its own\n" << screen;
  hint->gameObject()->SetActive(false);
  EXPECT_EQ(Render().find("Tap here"), std::string::npos);
}

TEST_F(ScreenWalkerTest, APlayingVideoAndTheStoresPaymentWindowShowAsLayers) {
  Canvas* canvas = MakeCanvas();
  ButtonAt("Shop", canvas->transform(), "Shop", {100, 400});
  Canvas* layer = MakeCanvas("IntroVideo", 100);
  AccessibleLabel::On(layer->gameObject(), "Labels/INTRO_VIDEO");
  auto* player = Rect("Video", layer->transform(), {500, 250}, {1000, 500})->gameObject()->AddComponent<VideoPlayer>();
  auto clip = std::make_shared<VideoClip>("Test", 17.0);
  // Passes a bare pointer, so the test's shared_ptr has to keep the clip alive while the player
  // uses it. No separate call to play is made; setting the clip is enough.
  player->SetClip(clip.get());
  Engine::RunFor(5);
  std::string screen = Render();
  EXPECT_NE(screen.find("-- Intro video --\n  video playing, 12 s left\n"), std::string::npos) << screen;
  // 5 and 13 seconds make 18, past the clip's 17, so the line with the time left must be gone.
  Engine::RunFor(13);
  EXPECT_EQ(Render().find("video playing"), std::string::npos) << "it has ended";

  Store::Initialize();
  ASSERT_FALSE(Store::products().empty());
  Store::InitiatePurchase(Store::products().front()->definition().id);
  // The purchase stays pending until it is approved or failed, and it is this state that the
  // store's layer shows.
  ASSERT_TRUE(Store::pendingProduct());
  screen = Render();
  // Equal positions mean that the first store heading is followed at once by the payment line; the
  // next check then asks for the wording itself.
  EXPECT_EQ(screen.find("-- Store --\n  Payment of "), screen.find("-- Store")) << screen;
  EXPECT_NE(screen.find("is waiting: type 'store approve' to pay, 'store fail' to cancel"), std::string::npos) << screen;
  // The button keeps number 1, as the store's layer has no numbered lines, but it is marked as
  // covered although no canvas object was placed over it.
  EXPECT_NE(screen.find("[1] Shop (covered)"), std::string::npos) << "the payment window takes every touch\n" << screen;
}

TEST_F(ScreenWalkerTest, ACardTurningFromOneSideToTheOtherShowsOneSide) {
  Canvas* canvas = MakeCanvas();
  RectTransform* card = Rect("Card", canvas->transform(), {500, 250}, {300, 300});
  RectTransform* front = Rect("Front", card, {150, 150}, {300, 300});
  TextAt("Name", front, "Julia", {150, 150}, {200, 30});
  auto* frontGroup = front->gameObject()->AddComponent<CanvasGroup>();
  RectTransform* back = Rect("Back", card, {150, 150}, {300, 300});
  TextAt("Tiles", back, "1/4", {150, 150}, {200, 30});
  auto* backGroup = back->gameObject()->AddComponent<CanvasGroup>();
  // Front and back lie on the same spot, and the card starts with only the front visible.
  backGroup->SetAlpha(0);
  // With linear easing the two alphas mirror each other: after 0.1 s the front is at about 0.83
  // and the back at 0.17, and at 0.3 s both are near 0.5.
  UITweens::Fade(frontGroup, 0, 0.6f).SetEase(Ease::Linear);
  UITweens::Fade(backGroup, 1, 0.6f).SetEase(Ease::Linear);
  // The waits add up to 0.1, 0.3, 0.5 and 0.7 s: before, at and after the middle of the 0.6 s
  // fade, and once it is over.
  for (float t : {0.1f, 0.2f, 0.2f, 0.2f}) {
    Engine::RunFor(t);
    const std::string screen = Render();
    const bool name = screen.find("Julia") != std::string::npos, tiles = screen.find("1/4") != std::string::npos;
    // Exactly one of the two must be found, so a screen with both sides fails, and so does one
    // with neither.
    EXPECT_TRUE(name != tiles) << "one side at " << Time::time() << "\n" << screen;
  }
  EXPECT_NE(Render().find("1/4"), std::string::npos);
}

}  // namespace
}  // namespace app_test
