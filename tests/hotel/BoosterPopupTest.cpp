// The chest popup against the real booster holder and puzzle collection.
#include "tests/hotel/HotelTest.h"

#include "economy/boosters/BoosterHolder.h"
#include "economy/boosters/RewardManager.h"
#include "hotel/chest/BoosterPopup.h"
#include "hotel/chest/RewardView.h"
#include "framework/ui/window/WindowsManager.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/core/Canvas.h"

namespace hotel_test {
namespace {

using UI::Windows::BoosterPopup;

// Chest 0: one coin power-up; 1: a premium tile and a crystal power-up;
// 2: a specific tile of the subtype's girl; 3: two premium tiles and crystals.
constexpr const char* Rewards = R"({"rewards":[{"rewards":[0]},{"rewards":[2,0]},{"rewards":[3]},{"rewards":[2,2,0]}],
  "powerups":[{"type":0,"formula":"{0}","minValue":5,"maxValue":5},{"type":2,"formula":"{0}","minValue":7,"maxValue":7}],
  "chances":[{"rewardType":2,"rewardChance":1}],"defaultRewards":5})";
// Id 9 is the only room with a weight, so a premium tile goes to girl 9 and the tests can look for
// it there by index.
constexpr const char* Boosters = R"({"roomWeight":[{"id":9,"weight":1}],"tierWeight":[{"id":0,"weight":1},{"id":0,"weight":1}],
  "tileWeight":[{"id":0,"weight":1},{"id":1,"weight":1},{"id":2,"weight":1},{"id":3,"weight":1},{"id":4,"weight":1},{"id":5,"weight":1}],
  "presentTileCoefficient":1,"premiumTileCoefficient":1})";

class BoosterPopupTest : public HotelTest {
 protected:
  // The base set-up and the economy come first, then both configs, and only then the two managers,
  // so the configs are already in place when the holder is built and registered.
  void SetUp() override {
    HotelTest::SetUp();
    // Girl 9 and after start locked; the first nine are unlocked.
    StartEconomy(LevelsConfig(), PuzzleConfig(9));
    configs->SetLocalConfig("BoosterRewards", Rewards);
    configs->SetLocalConfig("BoosterConfig", Boosters);
    boosterHolder = std::make_shared<Boosters::BoosterHolder>();
    ManagersHolder::AddManager(boosterHolder);
    ManagersHolder::AddManager(std::make_shared<Boosters::RewardManager>());
  }

  // The arguments go by position: chest type, number of chests, subtype (-1 for none) and close
  // action; the tests leave out trailing ones they do not need. The popup is made straight from
  // its prefab, so its name is put into the open list by hand. The step after Init lets a close
  // requested during Init take effect before the caller looks.
  BoosterPopup* Open(WindowArgs args) {
    auto* prefab = engine::Resources::Load<engine::Prefab>("Prefabs/UI/Windows/BoosterPopup");
    popup = engine::Instantiate(prefab)->GetComponent<BoosterPopup>();
    windows->open.insert("BoosterPopup");
    popup->Init(windows.get(), args);
    engine::Engine::Step();
    return popup.get();
  }
  // Taps and lets every animation play out.
  void TapAndSettle() {
    popup->OnChestClick();
    // The reference is tested first because a tap can close the popup, and a destroyed popup must
    // not be asked about its animations. The 30.0 bounds the wait if they never end.
    engine::Engine::RunUntil([&] { return !popup || !popup->AnimationsRunning(); }, 30.0);
  }
  bool BadgeShown() const { return popup->stackBG && popup->stackBG->activeSelf(); }
  // Goes through text because the wallet holds big integers; fine for the small amounts here, but
  // std::stoi throws once a value no longer fits an int.
  int Crystals() const { return std::stoi(wallet->GetCurrency(CurrencyType::C).ToString()); }

  std::shared_ptr<Boosters::BoosterHolder> boosterHolder;
  engine::Ref<BoosterPopup> popup;
};

TEST_F(BoosterPopupTest, NoChestsClosesOnTheFirstTapOneFrameLaterWithoutOpening) {
  Recorder<Signals::ChestOpenedSignal> opened(*bus);
  Open({std::any(0), std::any(0)});
  EXPECT_FALSE(BadgeShown());
  const BigInteger coins = Coins();
  popup->OnChestClick();
  // The tap only asks for the close. The window list is still empty here and gets its entry during
  // the next frame.
  EXPECT_TRUE(windows->closed.empty());
  engine::Engine::Step();
  EXPECT_EQ(windows->closed, std::vector<std::string>{"BoosterPopup"});
  EXPECT_EQ(opened.count(), 0u);
  EXPECT_EQ(Coins(), coins);
}

TEST_F(BoosterPopupTest, TheBadgeCountsTheChestsLeftAndTheOpeningIsAnnouncedOnce) {
  Recorder<Signals::ChestOpenedSignal> opened(*bus);
  Open({std::any(0), std::any(3)});
  EXPECT_TRUE(BadgeShown());
  EXPECT_EQ(popup->stackCount->text(), "3");
  TapAndSettle();
  // With three chests the badge reads 3, then 2, and is hidden at one: a single chest needs no
  // count.
  EXPECT_EQ(popup->stackCount->text(), "2");
  TapAndSettle();
  EXPECT_FALSE(BadgeShown());
  TapAndSettle();
  EXPECT_EQ(opened.count(), 1u);
  EXPECT_EQ(popup->StackCount(), 0);
  // The third tap took the last chest but left the popup open to show its rewards; this fourth one
  // finds nothing to open and closes it.
  popup->OnChestClick();
  engine::Engine::Step();
  EXPECT_EQ(windows->closed.size(), 1u);
}

TEST_F(BoosterPopupTest, ATapWhileARewardIsOnItsWayOnlySpeedsUp) {
  Open({std::any(1), std::any(2)});
  popup->OnChestClick();
  // The tile's card is not animated yet: the next tap must not open chest two.
  EXPECT_TRUE(popup->AnimationsRunning());
  // The first tap took the stack from 2 to 1. This one must leave it at 1 and only set the
  // fast-forward flag.
  popup->OnChestClick();
  EXPECT_EQ(popup->StackCount(), 1);
  EXPECT_TRUE(popup->WasFastForwarded());
  engine::Engine::RunUntil([&] { return !popup->AnimationsRunning(); }, 30.0);
  // Both rewards of the first chest arrived: one tile, seven crystals.
  EXPECT_EQ(puzzles->puzzles[9]->puzzles[0]->collectedPuzzles.size(), 1u);
  // Each chest of this type holds one lot of seven crystals, so 14 here would mean the second
  // chest was opened too.
  EXPECT_EQ(Crystals(), 7);
}

TEST_F(BoosterPopupTest, ANewTileJoinsTheCollectionOneFrameAfterItsReward) {
  Recorder<Puzzle::PuzzleUpdatedSignal> updated(*bus);
  Open({std::any(2), std::any(1), std::any(10)});
  popup->OnChestClick();
  // The third argument, 10, chose the girl. Her picture is still empty right after the tap, as the
  // tile is added during the next frame.
  EXPECT_TRUE(puzzles->puzzles[10]->puzzles[0]->collectedPuzzles.empty());
  engine::Engine::Step();
  EXPECT_EQ(puzzles->puzzles[10]->puzzles[0]->collectedPuzzles.size(), 1u);
  EXPECT_EQ(updated.count(), 1u);
}

TEST_F(BoosterPopupTest, RewardsThatGrantNothingAreSkippedAndTheRestStillArrives) {
  // Every girl complete: the two premium tiles have no candidate.
  for (auto& holder : puzzles->puzzles)
    for (auto& picture : holder->puzzles) {
      // Cleared first so that a piece she already had is not listed twice.
      picture->collectedPuzzles.clear();
      for (int t : picture->puzzlePieces) picture->collectedPuzzles.push_back(t);
    }
  Open({std::any(3), std::any(1)});
  TapAndSettle();
  EXPECT_EQ(Crystals(), 7);
}

TEST_F(BoosterPopupTest, WrongArgumentsCloseAtOnceAndStillRunTheCloseAction) {
  int ran = 0;
  // Typed as engine::Action<> before it goes into std::any, which keeps the exact type: a bare
  // lambda would be stored as its own closure type.
  engine::Action<> action = [&] { ++ran; };
  // The chest type is a string where an int is expected. The close is already recorded when Open
  // returns, because Open runs one frame after Init.
  Open({std::any(std::string("0")), std::any(1), std::any(-1), std::any(action)});
  EXPECT_EQ(windows->closed, std::vector<std::string>{"BoosterPopup"});
  EXPECT_EQ(ran, 1);
}

TEST_F(BoosterPopupTest, TheCloseActionRunsWhenThePopupCloses) {
  int ran = 0;
  engine::Action<> action = [&] { ++ran; };
  Open({std::any(0), std::any(1), std::any(-1), std::any(action)});
  TapAndSettle();
  // Opening the last chest does not run the action; only the close does.
  EXPECT_EQ(ran, 0);
  popup->Close();  // the close button is a tap
  engine::Engine::Step();
  EXPECT_EQ(ran, 1);
}

TEST_F(BoosterPopupTest, AChestTypeBeyondTheColoursTakesTheLastColour) {
  // No tap follows, since the reward table has entries for types 0 to 3 only; the colour is
  // already set on opening.
  Open({std::any(40), std::any(1)});
  EXPECT_EQ(popup->skeletonGraphic->color(), popup->chestColor.back());
}

TEST_F(BoosterPopupTest, AfterWrongArgumentsTheKeyIsFreeForTheNextChest) {
  using GameCore::UI::WindowSystem::WindowsManager;
  // A real windows manager replaces the recording one here, because the test is about its own
  // bookkeeping of open keys. It sits on a child of a canvas so that the windows it opens have a
  // UI parent.
  auto* manager = engine::Build([] {
                    auto* canvas = engine::ui::RectTransform::Create("Canvas");
                    canvas->gameObject()->AddComponent<engine::ui::Canvas>();
                    auto* go = engine::ui::RectTransform::Create("Windows", canvas)->gameObject();
                    go->AddComponent<WindowsManager>();
                    return go;
                  })->GetComponent<WindowsManager>();
  int ran = 0;
  engine::Action<> action = [&] { ++ran; };
  // A float is as wrong as a string for the chest type, so this popup closes itself during the
  // frames that follow.
  manager->Open("BoosterPopup", {std::any(1.5f), std::any(1), std::any(-1), std::any(action)});
  engine::Engine::RunFrames(3);
  EXPECT_FALSE(manager->IsOpen("BoosterPopup"));
  EXPECT_EQ(ran, 1);
  manager->Open("BoosterPopup", {std::any(0), std::any(1)});
  engine::Engine::RunFrames(3);
  ASSERT_TRUE(manager->IsOpen("BoosterPopup"));
  EXPECT_NE(manager->GetWindow("BoosterPopup"), nullptr);
}

TEST_F(BoosterPopupTest, ATileOfAnUnknownGirlIsPassedOverAndTheChestGoesOn) {
  // A tile signal for a girl the collection does not have: logged, no card.
  Open({std::any(0), std::any(1)});
  Boosters::GetPuzzleTileSignal unknown;
  unknown.GlobalId = {99, 0, 0};
  bus->Fire(unknown);
  engine::Engine::RunFrames(3);
  EXPECT_FALSE(popup->AnimationsRunning());
  TapAndSettle();
  // The chest was still unopened when the odd signal came, so its seven crystals show that the
  // popup kept working.
  EXPECT_EQ(Crystals(), 7);
}

}  // namespace
}  // namespace hotel_test
