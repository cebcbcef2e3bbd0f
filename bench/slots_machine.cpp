// The slot machine's own work on the main thread: reading a spin answer, a
// frame of five spinning reels, a frame of the machine presenting a
// five-line win (reels, line renderers, icon tweens, the big-win notice),
// and a whole spin cycle on virtual time.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "framework/configs/ConfigManager.h"
#include "framework/pool/ScenePoolManager.h"
#include "framework/registry/ManagersHolder.h"
#include "framework/signals/SignalSystem.h"
#include "platform/engine/Engine.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/resources/Sprite.h"
#include "slots/controller/SlotMachineBuilder.h"
#include "slots/model/SlotLineRenderer.h"
#include "slots/presentation/lines/SlotWinLineController.h"
#include "slots/presentation/notifications/NotificationNumberItem.h"
#include "slots/presentation/notifications/SlotNotificationManager.h"
#include "slots/protocol/AnswerSlotSpin.h"
#include "slots/tasks/GlobalMonoObject.h"

#include <fstream>
#include <sstream>

namespace {

using Gameplay::Slots::Server::AnswerSlotSpin;
using Tavrin::MiniGames::Slots::Slot5x3Controller;
using Tavrin::MiniGames::Slots::Data::Slot5x3State;

std::string SlotsConfigText() {
  std::ifstream in(std::string(HOTEL_SOURCE_DIR) + "/resources/DefaultConfigs/SlotsConfig.json");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Five won lines (rows 1, 0, 2 and two zigzags), a big win, bonus stages.
const char* kAnswer =
    R"({"combination":[4,4,4,4,4,4,4,4,4,1,2,3,5,6,7],"won":{"1":[{"id":4,"num":3,"payoff":15,"winAmount":15}],)"
    R"("2":[{"id":4,"num":3,"payoff":15,"winAmount":15}],"3":[{"id":4,"num":3,"payoff":15,"winAmount":15}],)"
    R"("4":[{"id":4,"num":3,"payoff":15,"winAmount":15}],"5":[{"id":4,"num":3,"payoff":15,"winAmount":15}]},)"
    R"("winAmount":2035,"slotWinAmount":75,"winRate":1,"coef":1.875,"bonuses":0,"freeSpinsCount":0,)"
    R"("bonusWinAmount":0,"bonusGameStages":{"bonus_win":"40","stage_1":"1,2,3,5,8,10,15","stage_1_win":"5"}})";

void BM_SlotAnswerParse(benchmark::State& state) {
  const std::string text = kAnswer;
  for (auto _ : state) {
    AnswerSlotSpin answer = AnswerSlotSpin::FromJson(text);
    std::string why;
    benchmark::DoNotOptimize(answer.Check(12, why));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_SlotAnswerParse);

// A machine as the slot scene builds it, with no game server: the match's
// events are raised by the benchmark itself.
struct Machine {
  std::shared_ptr<GameCore::SignalSystem> bus = std::make_shared<GameCore::SignalSystem>();
  std::shared_ptr<Managers::Configs::ConfigManager> configs =
      std::make_shared<Managers::Configs::ConfigManager>("DefaultConfigs/DefaultConfig");
  Slot5x3Controller* slot = nullptr;

  Machine() {
    engine::Log::SetConsoleEnabled(false);
    engine::Engine::Reset();
    GameCore::ManagersHolder::Clear();
    GameCore::ManagersHolder::AddManager(bus);
    configs->SetLocalConfig("SlotsConfig", SlotsConfigText());
    GameCore::ManagersHolder::AddManager(configs);
    engine::GameObject::Create("GlobalMonoObject")->AddComponent<Gameplay::Slots::GlobalMonoObject>();
    Gameplay::Slots::SlotLineRenderer::RegisterTemplate();
    Tavrin::MiniGames::Slots::Notifications::NotificationNumberItem::RegisterTemplate();
    auto container = std::make_shared<GameCore::Pool::PrePoolContainer>();
    container->prePoolObjects.push_back(GameCore::Pool::PrePoolObject{
        engine::Resources::Load<engine::Prefab>(Gameplay::Slots::SlotLineRenderer::TemplatePath), 5});
    container->prePoolObjects.push_back(GameCore::Pool::PrePoolObject{
        engine::Resources::Load<engine::Prefab>(Tavrin::MiniGames::Slots::Notifications::NotificationNumberItem::TemplatePath),
        8});
    engine::Build([&] {
      auto* go = engine::GameObject::Create("Pool");
      go->AddComponent<GameCore::Pool::ScenePoolManager>()->prePoolContainer = container;
      return go;
    });
    engine::GameObject::Create("Lines")->AddComponent<Tavrin::MiniGames::Slots::SlotWinLineController>();
    Tavrin::MiniGames::Slots::SlotNotificationManager::Create(nullptr);
    Tavrin::MiniGames::Slots::SlotMachineLook look;
    for (int i = 0; i < 12; ++i) {
      look.icons.push_back(engine::Sprite::Create("icon" + std::to_string(i), {200, 200}));
      look.blurIcons.push_back(engine::Sprite::Create("blur" + std::to_string(i), {200, 200}));
    }
    slot = Tavrin::MiniGames::Slots::SlotMachineBuilder::Build(look);
    slot->Initialize(Tavrin::MiniGames::Slots::Data::SlotsType::Egypt);
    Gameplay::Slots::Server::Player player;
    player.balance = 1000000000;
    slot->MatchMaking()->OnGameStarted.Invoke(player);
    engine::Engine::RunFrames(1);
  }
  ~Machine() {
    engine::Engine::Reset();
    GameCore::ManagersHolder::Clear();
  }
  void Answer(const std::string& text) { slot->MatchMaking()->OnSpinResponse.Invoke(AnswerSlotSpin::FromJson(text)); }
};

// One frame of five reels spinning at full speed (wraps, sprite shifts).
void BM_SlotFrameFiveSpinningReels(benchmark::State& state) {
  Machine machine;
  machine.slot->Spin();
  engine::Engine::RunFor(1.5);
  if (machine.slot->State() != Slot5x3State::Spinning) return state.SkipWithError("the reels are not spinning");
  for (auto _ : state) engine::Engine::Step();
}
BENCHMARK(BM_SlotFrameFiveSpinningReels);

// One frame of the machine presenting a five-line win: the win tweens and
// half fades of 15 cells, five drawn lines fading, the big-win notice with
// its counting digits. The presentation is restarted when it ends.
void BM_SlotFrameFiveLineWin(benchmark::State& state) {
  Machine machine;
  auto present = [&] {
    machine.slot->Spin();
    machine.Answer(kAnswer);
    engine::Engine::RunUntil([&] { return machine.slot->State() == Slot5x3State::Winning; }, 30);
  };
  present();
  if (machine.slot->State() != Slot5x3State::Winning) return state.SkipWithError("no win shown");
  for (auto _ : state) {
    engine::Engine::Step();
    if (machine.slot->State() != Slot5x3State::Winning) {
      state.PauseTiming();
      engine::Engine::RunFor(0.1);
      present();
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_SlotFrameFiveLineWin);

// A whole spin cycle on virtual time, from Spin to Idle: spin-up, the
// answer at the 2.5 s mark, the stop reel by reel and the win chain with
// its big-win notice (about 12 s of game time, 720 frames).
void BM_SlotSpinCycleVirtualTime(benchmark::State& state) {
  Machine machine;
  for (auto _ : state) {
    machine.slot->Spin();
    machine.Answer(kAnswer);
    if (!engine::Engine::RunUntil([&] { return machine.slot->State() == Slot5x3State::Idle; }, 60))
      return state.SkipWithError("the cycle did not end");
  }
}
BENCHMARK(BM_SlotSpinCycleVirtualTime)->Unit(benchmark::kMillisecond);

}  // namespace
