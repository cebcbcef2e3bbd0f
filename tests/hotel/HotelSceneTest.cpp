// The hotel scene end to end: taps and drags on the room cards through the
// pointer, the real rooms holder and wallet behind them.
#include "tests/hotel/HotelTest.h"

#include "hotel/hud/MainUIManager.h"
#include "hotel/locations/CurtainsController.h"
#include "hotel/rooms/RoomView.h"
#include "hotel/rooms/UpgradeModePanelView.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/graphics/Text.h"

namespace hotel_test {
namespace {

using Signals::RoomClickedSignal;

std::string TextAt(const engine::GameObject* go) {
  auto* text = go ? go->GetComponent<engine::ui::Text>() : nullptr;
  return text ? text->text() : "<none>";
}

class HotelSceneTest : public HotelTest {
 protected:
  // Dereferences the card unchecked, so the scene must be built and the id must lie in 1 to 27.
  UI::RoomView* View(int roomId) const { return Card(roomId)->GetComponent<UI::RoomView>(); }
  std::string Shown(int roomId, const std::string& child) const {
    engine::Transform* t = Card(roomId)->transform()->Find(child);
    return t && t->gameObject()->activeInHierarchy() ? TextAt(t->gameObject()) : "<hidden>";
  }
};

TEST_F(HotelSceneTest, ThreeLocationsOfNineCardsWithTheFirstShown) {
  StartHotel();
  for (int id = 1; id <= 27; ++id) {
    engine::GameObject* card = Card(id);
    ASSERT_NE(card, nullptr) << id;
    EXPECT_EQ(card->GetComponent<UI::RoomView>()->roomId, id);
    // Cards 10 to 27 are built as well but sit in locations that are switched off, so they exist
    // and are inactive.
    EXPECT_EQ(card->activeInHierarchy(), id <= 9) << id;
  }
  EXPECT_EQ(parts.rooms.size(), 27u);
  // Room 2 lies in the middle of the ground floor.
  std::vector<UI::Direction> directions = View(2)->GetRoomDirections();
  // Vectors compare in order, so the sequence top, left, right is part of what is checked. Bottom
  // is missing because no row lies below the ground floor.
  EXPECT_EQ(directions, (std::vector<UI::Direction>{UI::Direction::Top, UI::Direction::Left, UI::Direction::Right}));
  // Rows are three cards wide and ids grow upwards: above room 2 is 2 + 3 = 5, and below room 14
  // is 14 - 3 = 11.
  EXPECT_EQ(View(2)->GetNextRoom(UI::Direction::Top), 5);
  EXPECT_EQ(View(2)->GetNextRoom(UI::Direction::Left), 1);
  // With no neighbour on that side the room's own id comes back, so a caller must treat an
  // unchanged id as "nowhere to go".
  EXPECT_EQ(View(2)->GetNextRoom(UI::Direction::Bottom), 2);
  EXPECT_EQ(View(14)->GetNextRoom(UI::Direction::Right), 15);
  EXPECT_EQ(View(14)->GetNextRoom(UI::Direction::Bottom), 11);
}

TEST_F(HotelSceneTest, ATapOpensRoomOneItsIncomeIsCollectedAndItsLevelBought) {
  StartHotel();
  engine::Engine::RunFrames(2);
  Recorder<RoomClickedSignal> clicks(*bus);
  Recorder<Signals::RoomOpenedSignal> opened(*bus);
  Recorder<Signals::FlyToWalletSignal> flights(*bus);
  // Room 1 costs nothing although its configured price is 100 like the others, which lets a player
  // with an empty wallet open it with the first tap.
  EXPECT_EQ(Shown(1, "Locked/Price"), "0");
  EXPECT_EQ(Shown(2, "Locked/Price"), "100");
  EXPECT_EQ(Shown(1, "Info/Income"), "<hidden>");

  ASSERT_TRUE(TapCard(1));
  ASSERT_EQ(clicks.count(), 1u);
  EXPECT_EQ(clicks.fired[0].RoomId, 1);
  EXPECT_FALSE(clicks.fired[0].Swipe);
  ASSERT_EQ(opened.count(), 1u);
  EXPECT_EQ(RoomOf(1)->RoomLevel(), 1);
  EXPECT_FALSE(Card(1)->transform()->Find("Locked")->gameObject()->activeSelf());
  EXPECT_EQ(audio->Count("RoomCurtains"), 1u);

  // One two-second cycle pays 10 coins into the room.
  engine::Engine::RunFor(2.1);
  // 2.1 seconds cover one cycle of 2 seconds and not a second one, hence exactly one income of 10.
  // It waits in the room, and the wallet stays at 0 until a tap collects it.
  EXPECT_EQ(RoomOf(1)->CurrentValue(), BigInteger(10));
  EXPECT_EQ(Shown(1, "Info/Income"), "10");
  EXPECT_EQ(Coins(), BigInteger(0));
  // The curtains have been drawn open and hidden.
  EXPECT_FALSE(Card(1)->transform()->Find("Curtains")->gameObject()->activeSelf());

  ASSERT_TRUE(TapCard(1));
  EXPECT_EQ(Coins(), BigInteger(10));
  EXPECT_EQ(RoomOf(1)->CurrentValue(), BigInteger(0));
  EXPECT_EQ(Shown(1, "Info/Income"), "<hidden>");
  EXPECT_EQ(audio->Count("Collect"), 1u) << "the press sound of a room with income";
  ASSERT_EQ(flights.count(), 1u);
  const engine::Vector3 coin = Card(1)->transform()->Find("Info/Coin")->position();
  // The flight has to start at the card's coin icon, so the position is compared with the icon's
  // and not with the card's.
  EXPECT_FLOAT_EQ(flights.fired[0].Position.x, coin.x);
  EXPECT_FLOAT_EQ(flights.fired[0].Position.y, coin.y);
  EXPECT_EQ(flights.fired[0].CurrencyType, CurrencyType::A);

  // Upgrade mode: the panel offers level 2 for 110, which 10 coins do not cover.
  ASSERT_TRUE(TapPath("Canvas/Hud/BottomPanel/UpgradeMode"));
  EXPECT_EQ(Shown(1, "UpgradePanel/Level"), "1");
  // The price grows by the factor 1.1 per level: 100 * 1.1 = 110 for level 2, then 110 * 1.1 = 121
  // for level 3.
  EXPECT_EQ(Shown(1, "UpgradePanel/Upgrade/Price"), "110");
  auto* button = Card(1)->transform()->Find("UpgradePanel/Upgrade")->gameObject()->GetComponent<engine::ui::Button>();
  EXPECT_FALSE(button->interactable());
  EXPECT_EQ(Shown(1, "Info"), "<hidden>");
  // The tap's result is left unchecked because the button is disabled here; the unchanged level
  // shows that nothing was bought.
  TapPath("Hotel/Location 1/Room 1/UpgradePanel/Upgrade");
  EXPECT_EQ(RoomOf(1)->RoomLevel(), 1);

  // 10 + 100 = 110 is exactly the price, so this also checks that an equal balance is enough and
  // that the purchase leaves 0.
  wallet->Increase(BigInteger(100), CurrencyType::A);
  EXPECT_TRUE(button->interactable());
  ASSERT_TRUE(TapPath("Hotel/Location 1/Room 1/UpgradePanel/Upgrade"));
  EXPECT_EQ(RoomOf(1)->RoomLevel(), 2);
  EXPECT_EQ(Coins(), BigInteger(0));
  EXPECT_EQ(Shown(1, "UpgradePanel/Level"), "2");
  EXPECT_EQ(Shown(1, "UpgradePanel/Upgrade/Price"), "121");
  EXPECT_FALSE(button->interactable());
  // The gift icon flies up from the panel, then falls and is gone.
  engine::Engine::RunFrames(3);
  engine::Transform* flyIcons = Card(1)->transform()->Find("UpgradePanel/FlyIcons");
  EXPECT_EQ(flyIcons->childCount(), 1);
  engine::Engine::RunFor(2.0);
  EXPECT_EQ(flyIcons->childCount(), 0);

  // A tap in upgrade mode on an open room buys, never collects.
  engine::Engine::RunFor(2.1);
  TapCard(1);
  EXPECT_EQ(Coins(), BigInteger(0));
  // The 20 coins still in the room, with the wallet at 0, prove that the tap neither collected nor
  // found the money to buy.
  EXPECT_EQ(RoomOf(1)->CurrentValue(), BigInteger(20));
}

TEST_F(HotelSceneTest, ADragAcrossOpenCardsCollectsEveryOneOfThem) {
  StartHotel();
  // Opens the rooms directly, without a tap and without charging the wallet, so the total checked
  // below comes from the swipe alone.
  for (int id : {1, 2, 3, 6}) RoomOf(id)->Upgrade(true, 1);
  engine::Engine::RunFor(2.1);
  Recorder<RoomClickedSignal> clicks(*bus);
  using engine::ui::PointerInput;
  const engine::Vector2 from = *PointerInput::ScreenPointOf(Card(1));
  PointerInput::Press(from);
  engine::Vector2 at = from;
  // The path runs right along 1, 2, 3 and then up to 6, so it goes from one open card to the next.
  for (int id : {2, 3, 6}) {
    const engine::Vector2 to = *PointerInput::ScreenPointOf(Card(id));
    // Five even moves per leg, at 0.2, 0.4 and so on up to 1.0 of the way. The start point `at`
    // must stay fixed during the leg and is moved on after it, or the steps would bunch up.
    for (int step = 1; step <= 5; ++step) PointerInput::Move(at + (to - at) * (step / 5.0f));
    at = to;
  }
  PointerInput::Release();
  // A set, because the check is about which rooms were swiped and not about how often a card
  // reported it.
  std::set<int> swiped;
  for (const auto& click : clicks.fired)
    if (click.Swipe) swiped.insert(click.RoomId);
  EXPECT_EQ(swiped, (std::set<int>{1, 2, 3, 6}));
  // Four rooms with one income of 10 each.
  EXPECT_EQ(Coins(), BigInteger(40));
  for (int id : {1, 2, 3, 6}) EXPECT_EQ(RoomOf(id)->CurrentValue(), BigInteger(0)) << id;
  // A swipe buys nothing: the closed rooms it crossed stay closed.
  wallet->Increase(BigInteger(1000), CurrencyType::A);
  PointerInput::Drag(Card(4), {520, 0}, 0.3f);
  // The wallet holds 40 + 1000 coins by now, more than both rooms cost, so they stay closed
  // because of the swipe and not for lack of money.
  EXPECT_TRUE(RoomOf(4)->IsClosed());
  EXPECT_TRUE(RoomOf(5)->IsClosed());
}

TEST_F(HotelSceneTest, CardsStartedWhileTheRoomsLoadBindWhenLoadingEnds) {
  StartEconomy();
  ASSERT_TRUE(holder->IsLoading());
  // A short first frame: the cards start before the holder's first wait ends.
  engine::SceneManager::LoadScene("Main");
  engine::Engine::Step(0.001);
  // The cards have started and wait in the holder's list.
  ASSERT_TRUE(holder->IsLoading());
  EXPECT_EQ(View(1)->room(), nullptr);
  // Nine and not 27: cards in the switched-off locations have not started, so they have not joined
  // the list.
  EXPECT_EQ(holder->onInitialized.Count(), 9u);
  EXPECT_EQ(Shown(1, "Locked/Price"), "");
  ASSERT_TRUE(LoadRooms());
  // Binding happens while the rooms finish loading; the test needs no extra frame between the end
  // of loading and this check.
  EXPECT_EQ(View(1)->room(), RoomOf(1));
  EXPECT_EQ(Shown(1, "Locked/Price"), "0");
  EXPECT_EQ(holder->onInitialized.Count(), 0u) << "the cards leave the holder's list once bound";
}

TEST_F(HotelSceneTest, CardsLetGoOfTheirRoomsWhenTheSceneGoes) {
  StartHotel();
  engine::Engine::RunFrames(2);
  // Shows that the card did subscribe. Without this the zero counts after the scene change would
  // prove nothing.
  EXPECT_GT(RoomOf(1)->OnInfoChanged.Count(), 0u);
  engine::SceneManager::RegisterScene("Other", [] {});
  engine::SceneManager::LoadScene("Other");
  engine::Engine::RunFrames(2);
  EXPECT_EQ(RoomOf(1)->OnInfoChanged.Count(), 0u);
  EXPECT_EQ(RoomOf(1)->OnCollected.Count(), 0u);
  // The rooms go on without cards.
  RoomOf(1)->Upgrade(true, 1);
  engine::Engine::RunFor(2.1);
  // No card is left to tap, so the click is sent by hand. The holder listens to the signal itself
  // and pays the 10 coins of one cycle.
  RoomClickedSignal click;
  click.RoomId = 1;
  Fire(click);
  EXPECT_EQ(Coins(), BigInteger(10));
}

TEST_F(HotelSceneTest, WithoutARoomsHolderTheCardsStayInert) {
  StartEconomy();
  ASSERT_TRUE(LoadRooms());
  // Takes the holder out of the registry alone. The component lives on behind the fixture's
  // pointer, which is why RoomOf still works below.
  ManagersHolder::RemoveManager(holder);
  LoadMain();
  engine::Engine::RunFrames(3);
  EXPECT_EQ(View(1)->room(), nullptr);
  EXPECT_EQ(Shown(1, "Locked/Price"), "");
  // The cards found no holder when they started, so none of them subscribed to the room.
  EXPECT_EQ(RoomOf(1)->OnInfoChanged.Count(), 0u);
  // Its taps still reach the holder, which goes on without cards.
  Recorder<RoomClickedSignal> clicks(*bus);
  EXPECT_TRUE(TapCard(1));
  EXPECT_EQ(clicks.count(), 1u);
}

}  // namespace
}  // namespace hotel_test
