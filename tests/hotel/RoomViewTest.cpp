// What a room card shows of its room, and its upgrade panel.
#include "tests/hotel/HotelTest.h"

#include <algorithm>
#include <cmath>

#include "economy/rooms/GiftIconsProvider.h"
#include "hotel/hud/BubbleButton.h"
#include "hotel/locations/CurtainsController.h"
#include "hotel/locations/LocationController.h"
#include "hotel/rooms/RoomView.h"
#include "hotel/rooms/UpgradeModePanelView.h"
#include "platform/engine/core/Random.h"
#include "platform/ui/graphics/Graphic.h"
#include "platform/ui/graphics/Text.h"

namespace hotel_test {
namespace {

// Gives access to the view and upgrade panel of a card by room id. The card must exist and carry a
// room view, since its result is dereferenced unchecked.
class RoomViewTest : public HotelTest {
 protected:
  UI::RoomView* View(int roomId) const { return Card(roomId)->GetComponent<UI::RoomView>(); }
  UI::UpgradeModePanelView* Panel(int roomId) const { return View(roomId)->upgradeModePanelView.get(); }
  // Null counts as inactive in both overloads. A negative check therefore also passes for a part
  // that isn't there, which is why the tests pair it with a positive one where presence matters.
  static bool Active(const engine::Component* c) { return c && c->gameObject()->activeSelf(); }
  static bool Active(const engine::Ref<engine::GameObject>& go) { return go && go->activeSelf(); }
  static float ScaleOf(const engine::Component* c) { return c->transform()->localScale().x; }
};

// Follows the income label from hidden to its first appearance, where it grows past its normal
// size and settles back at 1. A fast room shows the label at normal size from the start.
TEST_F(RoomViewTest, IncomePopsInWhenItFirstAppearsExceptInAFastRoom) {
  StartHotel(LevelsConfig({}, {{2, {1, "100", 10, 50}}}));
  engine::Engine::RunFrames(2);
  UI::RoomView* view = View(1);
  engine::ui::Text* label = view->currentValueText.get();
  engine::ui::Image* coin = view->currencyIcon.get();
  RoomOf(1)->Upgrade(true, 1);
  EXPECT_FALSE(Active(label));
  EXPECT_FALSE(Active(coin));
  EXPECT_EQ(view->progressBar->color(), view->defaultProgressColor);

  ASSERT_TRUE(engine::Engine::RunUntil([&] { return Active(label); }, 3.0));
  EXPECT_TRUE(Active(coin));
  EXPECT_EQ(label->text(), "10");
  float top = 0;
  // The peak lies somewhere between frames, so the largest scale over 40 frames is kept. The
  // tolerance below allows for the frame on which the peak was sampled.
  for (int frame = 0; frame < 40; ++frame) {
    engine::Engine::Step();
    top = std::max(top, ScaleOf(label));
  }
  EXPECT_NEAR(top, UI::RoomView::MaxIconScale, 0.02f);
  EXPECT_FLOAT_EQ(ScaleOf(label), 1);
  EXPECT_FLOAT_EQ(ScaleOf(coin), 1);

  // Room 2 at level 50 ticks every quarter second: no pop, a full bar, the fast colour.
  RoomOf(2)->Upgrade(true, 1);
  // The upgrade opened the room at level 1, and 49 more levels make 50.
  holder->IncreaseRoomLevel(2, 49);
  ASSERT_TRUE(RoomOf(2)->FastProgress());
  engine::ui::Text* fast = View(2)->currentValueText.get();
  ASSERT_TRUE(engine::Engine::RunUntil([&] { return Active(fast); }, 1.0));
  EXPECT_FLOAT_EQ(ScaleOf(fast), 1);
  // One more frame shows that no pop starts late either.
  engine::Engine::Step();
  EXPECT_FLOAT_EQ(ScaleOf(fast), 1);
  EXPECT_FLOAT_EQ(View(2)->progressBar->fillAmount(), 1);
  EXPECT_EQ(View(2)->progressBar->color(), View(2)->fastProgressColor);
}

// The card goes through three states: collected tiles out of four, then the price at reduced
// opacity while money is short, then the price at full opacity with the ribbon gone.
TEST_F(RoomViewTest, ALockedGirlShowsHerPictureUntilItIsCompleteThenThePrice) {
  StartHotel(LevelsConfig(), PuzzleConfig(9));
  // Card 10 belongs to the second location, which is hidden at the start; it is shown directly so
  // that the card starts up.
  parts.locationViews[1]->gameObject()->SetActive(true);
  engine::Engine::RunFrames(2);
  UI::RoomView* view = View(10);
  UI::CurtainsController* curtains = view->curtainsController.get();
  EXPECT_EQ(view->unlockPriceText->text(), "0/4");
  EXPECT_EQ(view->priceIcon->sprite(), view->lockPriceSprite.get());
  EXPECT_TRUE(curtains->IsRibbon());
  EXPECT_FLOAT_EQ(view->lockedObject->alpha(), 1);

  // The first number of a tile is the girl, counted from 0, so girl 9 is the one in room 10.
  for (int tile = 0; tile < 3; ++tile) puzzles->AddPuzzle({9, 0, tile});
  EXPECT_EQ(view->unlockPriceText->text(), "3/4");
  puzzles->AddPuzzle({9, 0, 3});
  // The girl is free: the opening price, dimmed while currency A is short.
  EXPECT_EQ(view->unlockPriceText->text(), "1,0 K");
  EXPECT_EQ(view->priceIcon->sprite(), view->defaultPriceSprite.get());
  EXPECT_FLOAT_EQ(view->lockedObject->alpha(), 0.7f);
  EXPECT_TRUE(curtains->IsRibbon());
  // Exactly the price of "1,0 K", so having just enough already counts as affordable.
  wallet->Increase(BigInteger(1000), CurrencyType::A);
  EXPECT_FLOAT_EQ(view->lockedObject->alpha(), 1);
  EXPECT_FALSE(curtains->IsRibbon());
  // A tile of another girl changes nothing here.
  wallet->Decrease(BigInteger(1000), CurrencyType::A);
  // Money is short again at this point, but the picture stays complete: the label keeps the price
  // and doesn't go back to counting tiles.
  puzzles->AddPuzzle({11, 0, 0});
  EXPECT_EQ(view->unlockPriceText->text(), "1,0 K");
}

TEST_F(RoomViewTest, TheUpgradePanelShowsTheWayToTheNextKeyLevelAndGreysWhenShort) {
  StartHotel();
  RoomOf(1)->Upgrade(true, 1);
  // Level 1 from the upgrade plus 29 gives 30.
  holder->IncreaseRoomLevel(1, 29);
  engine::Engine::RunFor(2);
  UI::UpgradeModePanelView* panel = Panel(1);
  EXPECT_FALSE(Active(panel));
  FireUpgradeMode(true);
  ASSERT_TRUE(Active(panel));
  EXPECT_FALSE(Active(View(1)->infoPanel));
  EXPECT_EQ(panel->levelText->text(), "30");
  EXPECT_NEAR(panel->progressBar->fillAmount(), 0.2f, 1e-6f);
  EXPECT_EQ(panel->priceText->text(), "1,7 K");
  // 0 coins: grey, unpressable, no pointer hits, no press scale.
  EXPECT_EQ(panel->button->image()->material(), panel->greyscaleMaterial);
  EXPECT_EQ(panel->icon->material(), panel->greyscaleMaterial);
  EXPECT_FALSE(panel->button->interactable());
  // Every graphic inside the button stops taking pointer hits, not just its background, so a press
  // can't land on a child such as the icon or the text.
  for (auto* graphic : panel->button->GetComponentsInChildren<engine::ui::Graphic>()) EXPECT_FALSE(graphic->raycastTarget());
  EXPECT_FALSE(panel->bubbleButtonComponent->enabled());

  // Only the wallet changes here. The open panel has to follow it and undo each of the greyed
  // settings without upgrade mode being fired again.
  wallet->Increase(BigInteger(1000000), CurrencyType::A);
  EXPECT_EQ(panel->button->image()->material(), engine::ui::Graphic::DefaultMaterial);
  EXPECT_TRUE(panel->button->interactable());
  for (auto* graphic : panel->button->GetComponentsInChildren<engine::ui::Graphic>()) EXPECT_TRUE(graphic->raycastTarget());
  EXPECT_TRUE(panel->bubbleButtonComponent->enabled());

  // Held for 0.75 s the button buys at 0.5, 0.6 and 0.7 s, and once more on release.
  Recorder<Signals::RoomUpgradeSignal> upgrades(*bus);
  // Three purchases during the hold and one on release take the room from level 30 to 34.
  ASSERT_TRUE(engine::ui::PointerInput::Hold(panel->button->gameObject(), 0.75f));
  EXPECT_EQ(upgrades.count(), 4u);
  EXPECT_EQ(RoomOf(1)->RoomLevel(), 34);
  EXPECT_EQ(panel->levelText->text(), "34");
  engine::Engine::RunFrames(3);
  // One icon for each purchase. The first throw is still in the air when the last begins, and two
  // seconds later all of them have been removed.
  EXPECT_EQ(panel->flyIconHolder->childCount(), 4) << "several throws fly at once";
  engine::Engine::RunFor(2.0);
  EXPECT_EQ(panel->flyIconHolder->childCount(), 0);

  FireUpgradeMode(false);
  EXPECT_FALSE(Active(panel));
  EXPECT_TRUE(Active(View(1)->infoPanel));
}

// Room 2 was never opened, so upgrade mode leaves its info panel in place. Zoom works on both
// cards: it hides the info panel, and zooming out brings it back even on room 1, where upgrade
// mode is still on.
TEST_F(RoomViewTest, AClosedCardIgnoresUpgradeModeAndZoomShowsTheInfoPanelRegardless) {
  StartHotel();
  RoomOf(1)->Upgrade(true, 1);
  engine::Engine::RunFrames(2);
  FireUpgradeMode(true);
  EXPECT_FALSE(Active(Panel(2)));
  EXPECT_TRUE(Active(View(2)->infoPanel));
  EXPECT_FALSE(Active(View(1)->infoPanel));

  Signals::ZoomClickedSignal zoom;
  zoom.Zoom = true;
  Fire(zoom);
  EXPECT_FALSE(Active(View(2)->infoPanel));
  zoom.Zoom = false;
  Fire(zoom);
  EXPECT_TRUE(Active(View(1)->infoPanel)) << "zooming out shows it beside the upgrade panel";
  EXPECT_TRUE(Active(Panel(1)));
}

TEST_F(RoomViewTest, AThrowAboveFiftyMirrorsItsPathAndTurnsTheOtherWay) {
  StartHotel();
  engine::Engine::RunFrames(2);
  // A fixed seed makes the 24 throws the same on each run, so the demand for both directions below
  // can't fail by chance.
  engine::Random::InitState(7);
  UI::UpgradeModePanelView* panel = Panel(1);
  panel->gameObject()->SetActive(true);
  const auto stored = panel->RandomPaths();
  panel->DoFly();
  // The first throw may need some frames before its icon appears. The loop reads the new icon
  // right after each throw, so it starts only once one has arrived.
  ASSERT_TRUE(engine::Engine::RunUntil([&] { return panel->flyIconHolder->childCount() == 1; }, 1.0));
  int mirrored = 0, plain = 0;
  for (int throwIndex = 0; throwIndex < 24; ++throwIndex) {
    panel->DoFly();
    // A new icon is added as the last child; earlier ones may still be flying in front of it.
    engine::Transform* fly = panel->flyIconHolder->GetChild(panel->flyIconHolder->childCount() - 1);
    const engine::Vector3 start = fly->localPosition();
    bool known = false;
    // A mirrored path starts at the negated x, so the sign is dropped before comparing with the
    // stored starts.
    for (const auto& path : stored) known = known || std::abs(std::abs(start.x) - path[0].x) < 1e-6f;
    EXPECT_TRUE(known) << start.x;
    EXPECT_FLOAT_EQ(start.y, 0);
    EXPECT_FLOAT_EQ(fly->localScale().x, panel->minMaxScale.y);
    engine::Engine::RunFor(0.5);
    const float angle = fly->localEulerAngles().z;
    // Euler angles are read as 0 to 360, so a small turn the other way appears as a large number:
    // 350 becomes -10.
    const float signedAngle = angle > 180 ? angle - 360 : angle;
    if (start.x < 0) {
      ++mirrored;
      EXPECT_GT(signedAngle, 0);
    } else {
      ++plain;
      EXPECT_LT(signedAngle, 0);
    }
  }
  // Without at least one throw of each kind, one branch of the loop would never have been checked.
  EXPECT_GT(mirrored, 0);
  EXPECT_GT(plain, 0);
  // The stored paths never change.
  EXPECT_FLOAT_EQ(panel->RandomPaths()[0][1].y, 18.7f);
  // Mirroring must flip a copy. If it changed the stored path, x would differ here and later
  // throws would start from the wrong side.
  for (size_t i = 0; i < stored.size(); ++i)
    for (size_t p = 0; p < 3; ++p) EXPECT_EQ(panel->RandomPaths()[i][p].x, stored[i][p].x);
  EXPECT_GT(panel->RandomPaths()[2][0].x, 0);
}

TEST_F(RoomViewTest, ACollectFlashesTheCardAndTheGiftIconFollowsTheRoom) {
  StartHotel();
  RoomOf(1)->Upgrade(true, 1);
  engine::Engine::RunFor(2.1);
  UI::RoomView* view = View(1);
  // A collect in another room comes first and must leave this card's flash transparent.
  Signals::RoomCollectedSignal other;
  other.RoomID = 2;
  Fire(other);
  engine::Engine::RunFrames(2);
  EXPECT_FLOAT_EQ(view->flash->color().a, 0);
  TapCard(1);
  // The flash is brief: it is visible after 0.04 s and has faded completely 0.4 s later.
  engine::Engine::RunFor(0.04);
  EXPECT_GT(view->flash->color().a, 0.05f);
  engine::Engine::RunFor(0.4);
  EXPECT_FLOAT_EQ(view->flash->color().a, 0);

  // The panel shows the room's gift; a new icon of the room replaces it.
  const auto icon = [](int id) {
    engine::Sprite* sprite = nullptr;
    // The id and the target are passed as parameters because those live in the coroutine's frame,
    // while captures would die with the temporary lambda. The two frames run below let the load
    // finish before the sprite is returned.
    [](int id, engine::Sprite*& out) -> engine::Task<> {
      out = co_await Gameplay::Locations::Rooms::GiftIconsProvider::GetIcon(id);
    }(id, sprite);
    engine::Engine::RunFrames(2);
    return sprite;
  };
  EXPECT_EQ(Panel(1)->icon->sprite(), icon(RoomOf(1)->IconId()));
  RoomOf(1)->SetIcon(5);
  engine::Engine::RunFrames(2);
  EXPECT_EQ(Panel(1)->icon->sprite(), icon(5));
}

TEST_F(RoomViewTest, AResetClosesTheCardAgain) {
  StartHotel();
  RoomOf(1)->Upgrade(true, 1);
  // Runs past the two-second opening, so the reset meets a card that is fully open.
  engine::Engine::RunFor(2.5);
  UI::RoomView* view = View(1);
  ASSERT_FALSE(Active(view->lockedObject.get()));
  Fire(Signals::ResetSignal{});
  EXPECT_TRUE(RoomOf(1)->IsClosed());
  EXPECT_TRUE(Active(view->lockedObject.get()));
  // The first room costs nothing to open.
  EXPECT_EQ(view->unlockPriceText->text(), "0");
  EXPECT_FALSE(view->curtainsController->IsOpened());
  engine::Engine::RunFor(2.2);
  // The closing has ended by now, but its name remains because closed curtains hold their last
  // pose.
  EXPECT_EQ(view->curtainsController->curtainsAnim->AnimationName(), "1__Close");
}

TEST_F(RoomViewTest, WithoutAWalletNoUpgradeIsAffordable) {
  StartEconomy();
  ASSERT_TRUE(LoadRooms());
  RoomOf(1)->Upgrade(true, 1);
  // The room is opened while the wallet still exists, and the wallet is removed before the main
  // scene loads, so the cards start up without one. The panel must then treat the price as out of
  // reach.
  ManagersHolder::RemoveManager(wallet.get());
  LoadMain();
  FireUpgradeMode(true);
  EXPECT_FALSE(Panel(1)->button->interactable());
}

}  // namespace
}  // namespace hotel_test
