#pragma once
// A slot machine of five reels set up as the slot scene does, with a game
// server double that answers through its match channel, the built-in
// "SlotsConfig", a wallet, and a notice responder standing in for the
// notification manager. Times are virtual.
#include <memory>
#include <string>
#include <vector>

#include "economy/currency/Wallet.h"
#include "framework/configs/ConfigManager.h"
#include "framework/registry/ManagersHolder.h"
#include "platform/engine/Engine.h"
#include "platform/engine/loop/Time.h"
#include "platform/serial/json/JsonValue.h"
#include "slots/controller/Slot5x3Controller.h"
#include "slots/controller/SlotMachineBuilder.h"
#include "tests/slots/support/MatchDouble.h"
#include "tests/slots/support/RecordingBonusGame.h"
#include "tests/slots/support/SlotTest.h"
#include "tests/slots/support/SlotsConfigText.h"

namespace slots_test {

using Tavrin::MiniGames::Slots::Slot5x3Controller;
using Tavrin::MiniGames::Slots::Data::Slot5x3State;

// A spin answer; the field is given reel by reel, rows top to bottom.
struct AnswerSpec {
  std::vector<int> combination = {0, 1, 2, 3, 4, 5, 6, 7, 8, 0, 1, 2, 3, 4, 5};
  std::string won;  // the JSON object of "won", empty for none
  int winAmount = 1000;
  int slotWinAmount = 0;
  int winRate = 0;
  int freeSpinsCount = 0;
  std::string bonusGameStages;  // the JSON object, empty for none

  std::string Json() const {
    std::string text = "{\"combination\":[";
    for (size_t i = 0; i < combination.size(); ++i) text += (i ? "," : "") + std::to_string(combination[i]);
    text += "]";
    if (!won.empty()) text += ",\"won\":" + won;
    text += ",\"winAmount\":" + std::to_string(winAmount) + ",\"slotWinAmount\":" + std::to_string(slotWinAmount) +
            ",\"winRate\":" + std::to_string(winRate) + ",\"coef\":0,\"bonuses\":0,\"freeSpinsCount\":" +
            std::to_string(freeSpinsCount) + ",\"bonusWinAmount\":0";
    if (!bonusGameStages.empty()) text += ",\"bonusGameStages\":" + bonusGameStages;
    return text + "}";
  }
};

class MachineTest : public SlotTest {
 protected:
  static constexpr const char* MatchId = "slot-1.nakama";
  static constexpr double Frame = engine::Engine::DefaultFrameSeconds;

  void SetUp() override {
    SlotTest::SetUp();
    server = std::make_shared<SlotServerDouble>();
    GameCore::ManagersHolder::AddManager(server);
    configs = std::make_shared<Managers::Configs::ConfigManager>("DefaultConfigs/DefaultConfig");
    configs->SetLocalConfig("SlotsConfig", BuiltInSlotsConfig());
    GameCore::ManagersHolder::AddManager(configs);
    wallet = std::make_shared<Currency::Wallet>();
    GameCore::ManagersHolder::AddManager(wallet);
    bus->Subscribe<Tavrin::MiniGames::Slots::SlotCreateNotificationSignal>(noticeHandler);
  }
  void TearDown() override {
    bus->Unsubscribe<Tavrin::MiniGames::Slots::SlotCreateNotificationSignal>(noticeHandler);
    SlotTest::TearDown();
  }

  // Builds and initialises the machine, joins the match and greets it with `balance`.
  void Open(int balance = 1000, bool withBonusGame = true,
            Tavrin::MiniGames::Slots::Data::SlotsType theme = Tavrin::MiniGames::Slots::Data::SlotsType::Alice) {
    Tavrin::MiniGames::Slots::SlotMachineLook look;
    look.icons = Sprites("icon");
    look.blurIcons = Sprites("blur");
    look.bonusIcon = engine::Sprite::Create("BonusGameIcon", {100, 100});
    machine = Tavrin::MiniGames::Slots::SlotMachineBuilder::Build(look);
    if (withBonusGame) {
      bonusGame = engine::GameObject::Create("BonusGame")->AddComponent<RecordingBonusGame>();
      machine->SetBonusGame(bonusGame);
    }
    machine->SlotStateChangedEvent += [this](Slot5x3State state) {
      states.push_back(state);
      stateTimes.push_back(engine::Time::timeAsDouble());
    };
    machine->OnError += [this](int code) { errors.push_back(code); };
    machine->Initialize(theme);
    server->Reply("joinSlots", std::string("{\"value\":\"") + MatchId + "\"}");
    if (balance >= 0) server->match.Deliver(MatchId, 0, "{\"balance\":" + std::to_string(balance) + "}");
    engine::Engine::RunFrames(1);
  }

  void Answer(const AnswerSpec& spec) { server->match.Deliver(MatchId, 1, spec.Json()); }
  // The bet messages sent so far.
  std::vector<serial::JsonValue> Bets() const {
    std::vector<serial::JsonValue> bets;
    for (const auto& sent : server->match.sent) {
      serial::JsonValue message = serial::JsonValue::Parse(sent.state);
      if (message["command"].AsString() == "bet") bets.push_back(message);
    }
    return bets;
  }
  double Now() const { return engine::Time::timeAsDouble(); }
  bool RunUntilState(Slot5x3State state, double timeout = 30) {
    return engine::Engine::RunUntil([&] { return machine->State() == state; }, timeout);
  }
  // Answers the pending notices after `noticeSeconds` (0: within the signal).
  void AnswerNotices() {
    if (GameCore::ISignalSystem* b = bus.get()) b->Fire(Tavrin::MiniGames::Slots::SlotNotificationCompletedSignal{});
  }

  std::shared_ptr<SlotServerDouble> server;
  std::shared_ptr<Managers::Configs::ConfigManager> configs;
  std::shared_ptr<Currency::Wallet> wallet;
  Slot5x3Controller* machine = nullptr;
  RecordingBonusGame* bonusGame = nullptr;
  std::vector<Slot5x3State> states;
  std::vector<double> stateTimes;
  std::vector<int> errors;
  std::vector<Tavrin::MiniGames::Slots::SlotCreateNotificationSignal> notices;
  // Notices answered at once unless the test holds them.
  bool holdNotices = false;
  engine::Action<const Tavrin::MiniGames::Slots::SlotCreateNotificationSignal&> noticeHandler =
      [this](const Tavrin::MiniGames::Slots::SlotCreateNotificationSignal& notice) {
        notices.push_back(notice);
        if (!holdNotices) AnswerNotices();
      };
};

}  // namespace slots_test
