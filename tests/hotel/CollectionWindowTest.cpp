// The collection window, the girl page and the puzzle views on the real
// puzzle collection, with the stand-in chest cards and registered ones.
#include "tests/hotel/HotelTest.h"

#include "hotel/collection/CollectionWindow.h"
#include "hotel/collection/GirlPage.h"
#include "hotel/collection/HelpPopup.h"
#include "hotel/collection/shop/ChestShopStandInCard.h"
#include "hotel/collection/views/AvatarView.h"
#include "hotel/collection/views/NameValuePair.h"
#include "hotel/collection/views/PuzzleView.h"
#include "platform/engine/objects/Behaviour.h"

namespace hotel_test {
namespace {

using UI::Puzzles::ChestShopStandInCard;
using UI::Windows::CollectionWindow;

// Offers: a generic chest, then the chests of girls 0, 3 and 14.
constexpr const char* Shop = R"({"configs":[
  {"chestId":0,"itemId":1,"nameKey":"Shop/CHEST_COMMON","descriptionKeys":[],"priceFormula":"100","currencyType":0,"spriteName":"","additionalSprite":1,"additionalId":-1},
  {"chestId":1,"itemId":5,"nameKey":"Shop/CHEST_GIRL_1","descriptionKeys":[],"priceFormula":"50","currencyType":0,"spriteName":"","additionalSprite":2,"additionalId":0},
  {"chestId":2,"itemId":5,"nameKey":"Shop/CHEST_GIRL_4","descriptionKeys":[],"priceFormula":"50","currencyType":0,"spriteName":"","additionalSprite":2,"additionalId":3},
  {"chestId":3,"itemId":5,"nameKey":"Shop/CHEST_GIRL_15","descriptionKeys":[],"priceFormula":"50","currencyType":0,"spriteName":"","additionalSprite":2,"additionalId":14}]})";

// A registered chest card, as the shop's own would be.
class CountingCard : public engine::Behaviour, public UI::Puzzles::IChestShopCard {
 public:
  // Keeps just the girl's id from the offer, which is what the window later compares; -1 means the
  // chest belongs to no girl.
  void Init(const Boosters::BoosterShopConfig& offer) override { subtype = offer.additionalId; }
  void UpdateCurrency() override { ++updates; }
  void ShowHighlight(bool show) override { highlighted = show; }
  int ChestSubtype() const override { return subtype; }
  int subtype = -1;
  int updates = 0;
  bool highlighted = false;
};

class CollectionWindowTest : public HotelTest {
 protected:
  // Both configs are set before a window is opened, since the window builds its chest cards and
  // girl pages from them.
  void SetUp() override {
    HotelTest::SetUp();
    StartEconomy(LevelsConfig(), PuzzleConfig(9));
    configs->SetLocalConfig("BoosterShopConfig", Shop);
    configs->SetLocalConfig("GirlConfig", Girls());
  }
  // Builds 27 records numbered from 1, while girl ids start at 0. Names use the plain number and
  // sprites two digits: record 5 gives Girls/NAME_5 and girl_05. Two description lines match the
  // two pictures of a chain.
  static std::string Girls() {
    std::string records;
    for (int i = 1; i <= 27; ++i)
      records += std::string(i > 1 ? "," : "") + R"({"name":"Girls/NAME_)" + std::to_string(i) +
                 R"(","height":"1","complexion":"c","bodyType":"b","weight":"w","description":["d1","d2"],"sprite":"girl_)" +
                 (i < 10 ? "0" : "") + std::to_string(i) + R"("})";
    return R"({"girlRecords":[)" + records + "]}";
  }
  // The window is made from its prefab and not by a manager, so its name is put into the open list
  // by hand. Prepare the collection before calling this, unless the test is about a change the
  // window has to notice.
  CollectionWindow* Open() {
    auto* prefab = engine::Resources::Load<engine::Prefab>("Prefabs/UI/Windows/WindowCollection");
    window = engine::Instantiate(prefab)->GetComponent<CollectionWindow>();
    windows->open.insert("WindowCollection");
    window->Init(windows.get(), {});
    engine::Engine::Step();
    return window.get();
  }
  // The ids come in display order, which the sorting test depends on. Empty places are skipped.
  std::vector<int> Grid() const {
    std::vector<int> ids;
    for (const auto& view : window->Avatars())
      if (view) ids.push_back(view->Id());
    return ids;
  }
  // The window's item list holds only the cards of girls' chests; the generic chest is never in it
  // and has to be looked up under the scroll content.
  std::vector<int> GirlCards() const {
    std::vector<int> ids;
    for (auto* card : window->Items()) ids.push_back(card->ChestSubtype());
    return ids;
  }
  // Goes through AddPuzzle, so an open window hears about it. The tile joins whichever picture the
  // girl is currently working on.
  void Tile(int girl, int tile) { puzzles->AddPuzzle({girl, puzzles->puzzles[girl]->CurrentPuzzle()->puzzleLevel, tile}); }
  // Writes the pieces straight into the pictures without AddPuzzle, so an open window would not
  // notice; the tests call it before opening. It does not mark the girl as met either.
  void CompleteChain(int girl) {
    for (auto& picture : puzzles->puzzles[girl]->puzzles) {
      picture->collectedPuzzles.clear();
      for (int t : picture->puzzlePieces) picture->collectedPuzzles.push_back(t);
    }
  }

  engine::Ref<CollectionWindow> window;
};

TEST_F(CollectionWindowTest, TheGridShowsTheGirlsMetSortedByRoom) {
  Tile(13, 0);                             // room 14 first
  // The upgrade has to succeed, because it is what makes girl 2 a girl the player has met. She
  // comes second in time but first in the grid, as room 3 lies before room 14.
  ASSERT_TRUE(RoomOf(3)->Upgrade(true, 1));  // then the girl of room 3
  Open();
  EXPECT_EQ(Grid(), (std::vector<int>{2, 13}));
  EXPECT_EQ(window->Avatars()[0]->Level(), 1);  // her first picture came complete
  EXPECT_EQ(window->Avatars()[1]->Level(), 0);
}

TEST_F(CollectionWindowTest, AFinishedChainShowsTheBackgroundAfterItsLastLevel) {
  // This list holds the girls met so far. Setting it directly spares the test the play that would
  // fill it.
  puzzles->puzzlePriority = {4};
  CompleteChain(4);
  Open();
  ASSERT_EQ(Grid(), std::vector<int>{4});
  // A chain has two pictures, levels 0 and 1, so a finished one stands at level 2, one past the
  // last.
  EXPECT_EQ(window->Avatars()[0]->Level(), 2);
  // Modifier 2 shows +100%.
  EXPECT_EQ(window->Avatars()[0]->modifier->text(), "+100%");
  EXPECT_TRUE(window->Avatars()[0]->modifierBG->activeSelf());
}

TEST_F(CollectionWindowTest, GirlsChestsAreOfferedOnlyToGirlsMetWithUnfinishedChains) {
  // Girl 0 is met but finished, girl 3 has an offer but is not met, and girl 14 is met and
  // unfinished, so only hers remains.
  puzzles->puzzlePriority = {0, 14};
  CompleteChain(0);
  Open();
  EXPECT_EQ(GirlCards(), std::vector<int>{14});
  // The argument true includes inactive objects, which is needed because the shop tab is not the
  // one shown on opening.
  auto cards = window->shopScrollContent->gameObject()->GetComponentsInChildren<ChestShopStandInCard>(true);
  ASSERT_EQ(cards.size(), 2u);  // the generic one and girl 14's
  EXPECT_EQ(cards[0]->ChestSubtype(), -1);
}

TEST_F(CollectionWindowTest, WalletChangesRefreshOnlyTheGirlsCards) {
  puzzles->puzzlePriority = {3};
  Open();
  auto cards = window->shopScrollContent->gameObject()->GetComponentsInChildren<ChestShopStandInCard>(true);
  ASSERT_EQ(cards.size(), 2u);
  EXPECT_FALSE(cards[0]->buyButton->interactable());
  // 500 would pay for both the generic chest at 100 and the girl's at 50. That the first button
  // stays off shows that its card was not refreshed.
  wallet->Increase(BigInteger(500), CurrencyType::A);
  EXPECT_EQ(cards[0]->updateCount, 0);  // the generic card keeps its state
  EXPECT_FALSE(cards[0]->buyButton->interactable());
  EXPECT_EQ(cards[1]->updateCount, 1);
  EXPECT_TRUE(cards[1]->buyButton->interactable());
}

TEST_F(CollectionWindowTest, ATileRebuildsBothListsAndReturnsToTheGrid) {
  puzzles->puzzlePriority = {3};
  Open();
  window->OnGirlClicked(3);
  EXPECT_FALSE(window->collectionView->activeSelf());
  // Girl 14 was not met before, so this one tile has to add her to the grid and her chest to the
  // shop, and also leave the page of girl 3.
  Tile(14, 0);
  EXPECT_TRUE(window->collectionView->activeSelf());
  EXPECT_FALSE(window->girlInfo->gameObject()->activeSelf());
  EXPECT_EQ(Grid(), (std::vector<int>{3, 14}));
  EXPECT_EQ(GirlCards(), (std::vector<int>{3, 14}));
}

TEST_F(CollectionWindowTest, TheBuyButtonFocusesTheGirlsCardOnTheShopTab) {
  puzzles->puzzlePriority = {0, 3, 14};
  Open();
  auto cards = window->shopScrollContent->gameObject()->GetComponentsInChildren<ChestShopStandInCard>(true);
  ASSERT_EQ(cards.size(), 4u);
  // Girl 0's card is lit beforehand, so the test also proves that a new focus takes the highlight
  // off the old card. The order is generic, then girls 0, 3 and 14.
  cards[1]->ShowHighlight(true);
  window->OnGirlClicked(3);
  window->girlInfo->BuyChest();
  EXPECT_TRUE(window->tabs->GetTab(CollectionWindow::ShopTab)->isSelected());
  EXPECT_TRUE(window->shopScrollContent->gameObject()->activeInHierarchy());
  EXPECT_FALSE(cards[1]->highlighted);
  EXPECT_TRUE(cards[2]->highlighted);
  EXPECT_FALSE(cards[3]->highlighted);
}

TEST_F(CollectionWindowTest, AFocusWithoutACardHighlightsNothing) {
  puzzles->puzzlePriority = {3};
  Open();
  CollectionWindow::SetChestFocus focus;
  // No card belongs to 20, so the window must cope with a search that finds nothing.
  focus.chestId = 20;
  Fire(focus);
  for (auto* card : window->shopScrollContent->gameObject()->GetComponentsInChildren<ChestShopStandInCard>(true))
    EXPECT_FALSE(card->highlighted);
}

TEST_F(CollectionWindowTest, RegisteredCardTemplatesTakeThePlaceOfTheStandIns) {
  // Registered before the window opens, because the cards are created from the template at that
  // time.
  engine::Resources::RegisterPrefab(std::string(UI::Puzzles::IChestShopCard::NamedTemplatePath), [] {
    auto* rect = engine::ui::RectTransform::Create("Card");
    rect->gameObject()->AddComponent<CountingCard>();
    return rect->gameObject();
  });
  puzzles->puzzlePriority = {3};
  Open();
  ASSERT_EQ(window->Items().size(), 1u);
  // The list gives the interface only. The cast yields null for any other card class, which is how
  // the test knows that the registered one was used.
  auto* card = dynamic_cast<CountingCard*>(window->Items()[0]);
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->subtype, 3);
  wallet->Increase(BigInteger(1), CurrencyType::A);
  EXPECT_EQ(card->updates, 1);
}

TEST_F(CollectionWindowTest, TheHelpTellsAboutTheVisibleTab) {
  Open();
  window->OnHelpClick();
  EXPECT_EQ(window->helpPopup->infoText->text(), engine::LocalizationManager::GetTranslation(CollectionWindow::GirlsHint));
  // The help text is chosen at each click from the tab then visible, so the same button gives
  // another text after the switch.
  window->tabs->SetTabActive(CollectionWindow::ShopTab);
  window->OnHelpClick();
  EXPECT_EQ(window->helpPopup->infoText->text(), engine::LocalizationManager::GetTranslation(CollectionWindow::ShopHint));
}

TEST_F(CollectionWindowTest, ClosingUnsubscribesAndPopsOut) {
  puzzles->puzzlePriority = {3};
  Open();
  window->Close();
  // The closing animation needs some time before the window reports itself closed.
  engine::Engine::RunFor(0.5f);
  EXPECT_EQ(windows->closed, std::vector<std::string>{"WindowCollection"});
  Tile(14, 0);  // no handler of the closing window runs
}

class GirlPageTest : public CollectionWindowTest {
 protected:
  // The page belongs to the window and lives no longer than it does. Any progress has to be
  // prepared before this call, since it opens the window.
  UI::Puzzles::GirlPage* Page(int girl) {
    Open();
    window->OnGirlClicked(girl);
    return window->girlInfo.get();
  }
};

TEST_F(GirlPageTest, ItOpensOnTheFurthestStartedPictureWithTheBuyButtonOnTheCurrentOne) {
  // Girl 3: picture 0 complete (unlocked), picture 1 not started.
  UI::Puzzles::GirlPage* page = Page(3);
  // Pages count from 0, while the number on screen counts from 1, so page 1 is shown as 2.
  EXPECT_EQ(page->CurrentPage(), 0);
  EXPECT_EQ(page->MaxLevel(), 1);
  EXPECT_TRUE(page->next->button->interactable());
  EXPECT_FALSE(page->previous->button->interactable());
  EXPECT_FALSE(page->buy->gameObject()->activeSelf());
  page->NextPuzzle();
  EXPECT_EQ(page->CurrentPage(), 1);
  EXPECT_TRUE(page->buy->gameObject()->activeSelf());
  EXPECT_FALSE(page->next->button->interactable());
  EXPECT_EQ(page->numberText->text(), "2");
  // One finished picture frees one of the two description lines.
  EXPECT_EQ(page->descriptionCount->text(), "1/2");
  // Already on the last page, so this press must change nothing.
  page->NextPuzzle();
  EXPECT_EQ(page->CurrentPage(), 1);
}

TEST_F(GirlPageTest, AFinishedChainShowsEveryDescriptionLine) {
  CompleteChain(3);
  UI::Puzzles::GirlPage* page = Page(3);
  // Both pictures are started here, so the page opens on the second. No picture is left to work
  // on, hence no buy button.
  EXPECT_EQ(page->CurrentPage(), 1);
  EXPECT_EQ(page->descriptionCount->text(), "2/2");
  EXPECT_FALSE(page->buy->gameObject()->activeSelf());
  EXPECT_TRUE(page->descriptions[1]->gameObject()->activeSelf());
  EXPECT_FALSE(page->descriptionsLocked[1]->gameObject()->activeSelf());
}

TEST_F(GirlPageTest, ALockedGirlShowsTheLockedPortrait) {
  // Girl 14 is beyond the first nine and so still locked, and a single tile does not unlock her.
  // Her room label is her id plus one.
  Tile(14, 2);
  UI::Puzzles::GirlPage* page = Page(14);
  EXPECT_EQ(page->avatar->sprite(), page->defaultAvatar.get());
  EXPECT_EQ(page->roomLabel->text(), "15");
}

TEST(NameValuePairTest, TheLineIsColouredNameThenValue) {
  UI::Puzzles::NameValuePair pair;
  pair.color = {1, 0, 0.5f, 1};
  pair.nameAlias = "No/NAME";
  // The keys have no translation and come out unchanged. Each colour part becomes two hex digits,
  // alpha last: 0.5 of 255 is 127.5, rounded up to 128, which is 80.
  EXPECT_EQ(pair.SetText("No/VALUE"), "<color=#FF0080FF>No/NAME</color> No/VALUE");
}

TEST_F(CollectionWindowTest, AnUncollectedTileIsTransparentByDefault) {
  Tile(14, 1);
  Open();
  window->OnGirlClicked(14);
  UI::PuzzleView* view = window->girlInfo->puzzleView.get();
  ASSERT_NE(view, nullptr);
  // Tile 1 is the one collected, so it shows in plain white while tile 0 has no opacity. One of
  // the picture's four tiles gives 1/4.
  EXPECT_EQ(view->puzzlePieces[0].tiles[1]->color(), engine::Color::white());
  EXPECT_EQ(view->puzzlePieces[0].tiles[0]->color().a, 0);
  EXPECT_EQ(view->tilesText->text(), "1/4");
  // The highlight goes over a tile of a view made active.
  EXPECT_EQ(view->GetPuzzle(1, 0), view->puzzlePieces[0].tiles[1].get());
  EXPECT_TRUE(view->highlight->gameObject()->activeSelf());
}

}  // namespace
}  // namespace hotel_test
