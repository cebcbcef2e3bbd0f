// The scene "SlotsMinigame" as the start-up registers it: every theme's
// machine and bonus game are built and wired to the HUD and the sound.
#include <gtest/gtest.h>

#include "platform/engine/scene/SceneManager.h"
#include "platform/tween/Tweens.h"
#include "slots/bonus/AliceBonusGame.h"
#include "slots/bonus/WildWestBonusGame.h"
#include "slots/scene/SlotGameLauncher.h"
#include "slots/scene/SlotGridView.h"
#include "slots/scene/SlotScene.h"
#include "tests/slots/support/CasinoTest.h"

namespace casino_test {
namespace {

using Gameplay::Slots::SlotGameLauncher;
using Tavrin::MiniGames::Slots::Data::SlotsType;

// Builds the real slot scene for a theme and plays it against a fake match instead of a server.
// Load picks the theme and loads the scene; as the machine is built, a hook gives it a factory
// that stores each new match in the fixture. A test then starts the game through that match,
// spins, sends the answer itself, and reads the machine's state or the field as text.
class SlotSceneTest : public CasinoTest {
 protected:
  void SetUp() override {
    CasinoTest::SetUp();
    engine::SceneManager::RegisterScene(Gameplay::Slots::SlotScene::SceneName, &Gameplay::Slots::SlotScene::Build);
    // Set before any scene is loaded, because the machine opens its match while the scene comes
    // up.
    SlotGameLauncher::machineHook() = [this](Tavrin::MiniGames::Slots::Slot5x3Controller& machine) {
      machine.m_matchMakingFactory = [this](const std::string& slot) {
        match = std::make_shared<FakeMatch>(slot);
        return match;
      };
    };
  }
  // The theme has to be written before the load, since the launcher reads it as it builds. Returns
  // null if the scene made no launcher, so callers assert on it.
  SlotGameLauncher* Load(SlotsType theme) {
    SlotGameLauncher::SlotType = theme;
    engine::SceneManager::LoadScene(Gameplay::Slots::SlotScene::SceneName);
    engine::Engine::RunFrames(3);
    engine::GameObject* object = engine::GameObject::Find("SlotGameLauncher");
    return object ? object->GetComponent<SlotGameLauncher>() : nullptr;
  }
};

TEST_F(SlotSceneTest, EveryThemeBuildsItsMachineAndOpensItsMatch) {
  for (SlotsType theme : {SlotsType::Egypt, SlotsType::Underwater, SlotsType::RoyalKing, SlotsType::Alice,
                          SlotsType::Heavenly, SlotsType::WildWest}) {
    SlotGameLauncher* launcher = Load(theme);
    ASSERT_TRUE(launcher) << static_cast<int>(theme);
    ASSERT_TRUE(launcher->Machine()) << static_cast<int>(theme);
    EXPECT_EQ(launcher->Machine()->GetSlotsType(), theme);
    ASSERT_TRUE(match);
    // The match outlives a pass of the loop, so its slot name is checked too: one left from the
    // theme before would not pass.
    EXPECT_EQ(match->SlotType(), Tavrin::MiniGames::Slots::Data::ToString(theme));
    EXPECT_EQ(launcher->slotsUI->Controller(), launcher->Machine());
    const bool hasBonus = theme == SlotsType::Alice || theme == SlotsType::WildWest;
    EXPECT_EQ(launcher->BonusGame() != nullptr, hasBonus) << static_cast<int>(theme);
    // 40 lines at $1 each.
    EXPECT_EQ(launcher->slotsUI->totalBetText->text(), "$ 40");
  }
}

TEST_F(SlotSceneTest, TheFieldShowsTheIconsAsTheyStandAndMarksTurningReels) {
  SlotGameLauncher* launcher = Load(SlotsType::Alice);
  ASSERT_TRUE(launcher && launcher->gridView);
  engine::Engine::RunFrames(2);
  const std::string idle = launcher->gridView->gridText->text();
  // A tilde marks a turning reel, so a field at rest has none.
  EXPECT_EQ(idle.find('~'), std::string::npos);
  EXPECT_EQ(std::count(idle.begin(), idle.end(), '\n'), 2) << "three rows";
  match->OnGameStarted.Invoke(Gameplay::Slots::Server::Player{1000});
  engine::Engine::RunFrames(1);
  launcher->Machine()->Spin();
  engine::Engine::RunFor(0.5);
  EXPECT_NE(launcher->gridView->gridText->text().find('~'), std::string::npos);
  // Icons go reel by reel, three to a reel, top row first. The top row is therefore entries 0, 3,
  // 6, 9 and 12, here icons 9, 0, 3, 6, 0, which the text shows as WILD, Alice, Cat, Watch, Alice.
  // 960 is 1000 less the bet of 40.
  match->Answer({9, 10, 11, 0, 1, 2, 3, 4, 5, 6, 7, 8, 0, 1, 2}, 960);
  engine::Engine::RunFor(12);
  const std::string stopped = launcher->gridView->gridText->text();
  EXPECT_EQ(stopped.find('~'), std::string::npos);
  EXPECT_EQ(stopped.substr(0, 9), "| WILD   ") << "reel 0, top row: icon 9";
  EXPECT_NE(stopped.find("| WILD      Alice     Cat       Watch     Alice     |"), std::string::npos)
      << "icons by the names of their pictures\n" << stopped;
  EXPECT_EQ(launcher->gridView->betText->text(), "Bet $1 x 40 lines");
}

TEST_F(SlotSceneTest, EveryWinPresentationEndsAndTheMachineSpinsAgain) {
  using State = Tavrin::MiniGames::Slots::Data::Slot5x3State;
  // Which tweens are killed once the presentation runs. The machine has to get back to Idle even
  // when a tween it started never finishes.
  enum class Kill { None, FirstCellTween, EveryTween };
  struct Case {
    const char* name;
    std::string won;
    int slotWinAmount;
    Kill kill = Kill::None;
    // Three icons to a reel, so the top row reads 4, 4, 4, 6, 6: three of icon 4 from the left, as
    // the won line in topRow says.
    std::vector<int> icons = {4, 6, 5, 4, 7, 5, 4, 8, 5, 6, 7, 8, 6, 7, 8};
  };
  const std::string topRow = "{\"2\":[{\"id\":4,\"num\":3,\"payoff\":15,\"winAmount\":15}]}";
  // Besides a plain win, the cases pair answers that do not fit together: chips without a line, a
  // line without chips, a line number the machine lacks, a line of no cells. Three lines of five
  // wilds cover all 15 cells.
  const std::vector<Case> cases = {
      {"a won line, win class 0", topRow, 15},
      {"a win without a won line", "{}", 15},
      {"only lines the machine does not have", "{\"99\":[{\"id\":4,\"num\":3,\"winAmount\":15}]}", 15},
      {"a won line of no cell", "{\"2\":[{\"id\":4,\"num\":0,\"winAmount\":15}]}", 15},
      {"won lines but no chips", topRow, 0},
      {"every cell a winning wild",
       "{\"1\":[{\"id\":9,\"num\":5,\"winAmount\":5}],\"2\":[{\"id\":9,\"num\":5,\"winAmount\":5}],"
       "\"3\":[{\"id\":9,\"num\":5,\"winAmount\":5}]}",
       15, Kill::None, std::vector<int>(15, 9)},
      {"the first cell's tween killed", topRow, 15, Kill::FirstCellTween},
      {"every tween killed", topRow, 15, Kill::EveryTween},
      {"every tween of the wilds killed",
       "{\"1\":[{\"id\":9,\"num\":5,\"winAmount\":5}],\"2\":[{\"id\":9,\"num\":5,\"winAmount\":5}],"
       "\"3\":[{\"id\":9,\"num\":5,\"winAmount\":5}]}",
       15, Kill::EveryTween, std::vector<int>(15, 9)},
  };
  SlotGameLauncher* launcher = Load(SlotsType::Alice);
  ASSERT_TRUE(launcher && launcher->Machine());
  Tavrin::MiniGames::Slots::Slot5x3Controller* machine = launcher->Machine();
  // Plenty for nine spins at 40 each.
  match->OnGameStarted.Invoke(Gameplay::Slots::Server::Player{100000});
  engine::Engine::RunFrames(1);
  int balance = 100000;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(machine->State(), State::Idle);
    machine->Spin();
    engine::Engine::RunFor(0.5);
    // Takes the bet and adds the win, so the first case gives 100000 + 15 - 40 = 99975. In the
    // answer, the outer winAmount carries this balance and slotWinAmount the win itself.
    balance += c.slotWinAmount - 40;
    std::string json = "{\"combination\":[";
    for (size_t i = 0; i < c.icons.size(); ++i) json += (i ? "," : "") + std::to_string(c.icons[i]);
    json += "],\"won\":" + c.won + ",\"winAmount\":" + std::to_string(balance) +
            ",\"slotWinAmount\":" + std::to_string(c.slotWinAmount) + ",\"winRate\":0,\"freeSpinsCount\":0}";
    // The bet is confirmed before the result of the spin, and both go straight to the machine
    // through the match's events.
    match->OnBetResponse.Invoke();
    match->OnSpinResponse.Invoke(Gameplay::Slots::Server::AnswerSlotSpin::FromJson(json));
    // The reels stop; an answer without a won line shows nothing.
    ASSERT_TRUE(engine::Engine::RunUntil(
        [&] { return machine->State() == State::Winning || machine->State() == State::Idle; }, 15));
    // Gives the presentation time to start its tweens, so that there is something to kill.
    engine::Engine::RunFrames(2);
    // Cell 1 is the top visible cell of the first reel, part of the won line.
    if (c.kill == Kill::FirstCellTween) engine::Tweens::Kill(machine->GetReels()[0]->GetCells()[1]);
    if (c.kill == Kill::EveryTween) engine::Tweens::KillAll();
    EXPECT_TRUE(engine::Engine::RunUntil([&] { return machine->State() == State::Idle; }, 5))
        << "the presentation lasts 1.95 s at most";
    // A failed EXPECT does not end the test, and a machine stuck outside Idle would fail each case
    // after it, so the test stops at the first.
    if (machine->State() != State::Idle) return;
  }
  // One bet for each case: no spin was lost or sent twice.
  EXPECT_EQ(match->bets.size(), cases.size());
}

}  // namespace
}  // namespace casino_test
