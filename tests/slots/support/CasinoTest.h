/*
 * Brings up one slot test world in a fixed order: engine state, registered services, then canvas,
 * window manager and prefabs, and last a frame for the new objects. BuildMachine installs a match
 * factory that stores its FakeMatch in the fixture, so the test reads the machine's bets from that
 * object and steers the machine by raising the match's events. A bet gets no reply until the test
 * calls Answer. Popups opened under the two recorded keys land in a static list that set-up
 * empties.
 */
#pragma once
// The fixture of the slot scene's, the lobby's and the bonus games' tests:
// the start-up services they use (signal bus, key-value store, the built-in
// configurations, game clock, wallet, an in-process game server), a real
// window manager with the slot templates, and a slot match that the test
// answers by hand. "BoosterPopup" and "ShopWindow" are recording windows.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "economy/currency/Wallet.h"
#include "framework/configs/ConfigManager.h"
#include "framework/registry/ManagersHolder.h"
#include "framework/signals/SignalSystem.h"
#include "framework/storage/DataStorage.h"
#include "framework/time/TimeProvider.h"
#include "framework/ui/window/UIWindow.h"
#include "framework/ui/window/WindowsManager.h"
#include "framework/ui/windows/FrameworkWindowTemplates.h"
#include "framework/ui/windows/WindowTemplate.h"
#include "hotel/SavedTypes.h"
#include "platform/engine/Engine.h"
#include "platform/engine/core/Random.h"
#include "platform/engine/resources/Resources.h"
#include "platform/services/localization/LocalizationManager.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/core/Screen.h"
#include "platform/ui/events/PointerInput.h"
#include "slots/controller/Slot5x3Controller.h"
#include "slots/controller/SlotMachineBuilder.h"
#include "slots/protocol/SlotsMatchMaking.h"
#include "slots/scene/SlotTemplates.h"
#include "slots/tasks/GlobalMonoObject.h"
#include "tests/support/EngineTest.h"
#include "tests/support/SignalRecorder.h"
#include "tests/support/ServerDouble.h"

namespace casino_test {

using bignum::BigInteger;
using Currency::CurrencyType;
using GameCore::ManagersHolder;
using GameCore::UI::WindowSystem::WindowArgs;

using testing_support::Recorder;

// A window that remembers the arguments of every opening.
class RecordingWindow : public GameCore::UI::WindowSystem::UIWindow {
 public:
  // A function-local static, so the list is shared by all recording windows and outlives them;
  // tests can still read it after a window has closed.
  static std::vector<std::pair<std::string, WindowArgs>>& Openings() {
    static std::vector<std::pair<std::string, WindowArgs>> openings;
    return openings;
  }
  void Init(GameCore::UI::WindowSystem::IWindowManager* manager, const WindowArgs& args) override {
    UIWindow::Init(manager, args);
    // The key is stored with the arguments because both recorded popups write to this one list, in
    // the order they open.
    Openings().emplace_back(windowKey, args);
  }
};

// The slot match of a test: it records what the machine sends; the test answers.
class FakeMatch : public Gameplay::Slots::Server::SlotsMatchMaking {
 public:
  // The match starts outside the game: the joined flag is set by Initialize or Join.
  explicit FakeMatch(std::string slot) : SlotsMatchMaking(std::move(slot)) {}
  // Joined at once; Lose() and Join() move it out of and into the match.
  void Initialize() override { _joined = true; }
  void Lose() { _joined = false; }
  void Join(Gameplay::Slots::Server::Player player) {
    // The flag is set before the events, so a handler that looks at the match finds it joined. The
    // player goes out first, the reconnect second.
    _joined = true;
    OnGameStarted.Invoke(player);
    OnMatchReconnected.Invoke();
  }
  void Bet(int amount, int lines) override {
    // Recorded before the event is raised, so a handler that answers at once already finds its bet
    // in the list.
    bets.emplace_back(amount, lines);
    OnBetSent.Invoke();
  }
  void AddBalance(int amount) override { purchases.push_back(amount); }
  void BonusGameReward(int winAmount) override { bonusClaims.push_back(winAmount); }
  void Leave() override { left = true; }

  // A spin answer: fifteen icons (reel * 3 + row), no wins unless given.
  void Answer(std::vector<int> icons, int balanceAfter, int win = 0, int freeSpins = 0) {
    AnswerSlotSpin answer;
    answer.combination = std::move(icons);
    // The balance travels in winAmount and the win itself in slotWinAmount: Answer(icons, 1150,
    // 200) sends winAmount 1150 and slotWinAmount 200.
    answer.winAmount = balanceAfter;
    answer.slotWinAmount = win;
    answer.freeSpinsCount = freeSpins;
    // The bet's acknowledgement precedes the spin result, and both are raised within this call.
    OnBetResponse.Invoke();
    OnSpinResponse.Invoke(answer);
  }

  // The server's answer to the oldest chips purchase.
  void AnswerPurchase(bool credited, int balance) {
    // Two events per answer: AnswerPurchase(true, 1500) raises the purchase answer and then a
    // balance of 1500, while a refusal raises the purchase answer and then a match error. The
    // entry in purchases stays.
    OnPurchaseAnswered.Invoke(credited, balance);
    if (credited) OnBalanceUpdated.Invoke(balance);
    else OnMatchError.Invoke();
  }

  // One (amount, lines) pair per Bet call, oldest first; nothing here clears it.
  std::vector<std::pair<int, int>> bets;
  std::vector<int> purchases;
  std::vector<int> bonusClaims;
  bool left = false;
};

class CasinoTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Hotel::RegisterSavedTypes();
    engine::LocalizationManager::SetLanguageAndCode("English", "en");
    engine::ui::Screen::SetResolution(1920, 1080);
    // A fixed seed makes the random draws repeat from run to run.
    engine::Random::InitState(7);
    // The list is static and would otherwise still hold the openings of the test before.
    RecordingWindow::Openings().clear();

    // Registered first, so the bus is there for any service built after it.
    bus = std::make_shared<GameCore::SignalSystem>();
    ManagersHolder::AddManager(bus);
    storage = std::make_shared<Managers::DataStorage>();
    ManagersHolder::AddManager(storage);
    configs = std::make_shared<Managers::Configs::ConfigManager>("DefaultConfigs/DefaultConfig");
    // Init finishes asynchronously, so frames run until it is done, for at most one second. If
    // that fails, the ASSERT leaves SetUp and googletest skips the test body.
    engine::Task<> written = configs->Init();
    ASSERT_TRUE(engine::Engine::RunUntil([&] { return written.IsCompleted(); }, 1.0));
    ManagersHolder::AddManager(configs);
    ManagersHolder::AddManager(std::make_shared<PelluxUtils::TimeProvider>());
    server = std::make_shared<testing_support::ServerDouble>();
    ManagersHolder::AddManager(server);
    wallet = std::make_shared<Currency::Wallet>();
    ManagersHolder::AddManager(wallet);
    // Needs the server double from above, since chips live in its storage.
    SetChips(1000);

    canvas = engine::ui::RectTransform::Create<engine::ui::Canvas>("Canvas");
    windows = engine::ui::RectTransform::Create<GameCore::UI::WindowSystem::WindowsManager>("Windows", canvas->transform());
    GameCore::UI::WindowSystem::WindowTemplate::Stretch(static_cast<engine::ui::RectTransform*>(windows->transform()));
    GameCore::UI::RegisterFrameworkWindowTemplates();
    Gameplay::Slots::SlotTemplates::Register();
    // The lambda copies the pointer, and the pointer refers to a string literal, so the key is
    // still valid when the window is created later.
    for (const char* key : {"BoosterPopup", "ShopWindow"})
      engine::Resources::RegisterPrefab(GameCore::UI::WindowSystem::WindowsManager::WindowPath(key), [key] {
        return GameCore::UI::WindowSystem::WindowTemplate::CreateRoot<RecordingWindow>(key)->gameObject();
      });
    engine::GameObject::Create("GlobalMonoObject")->AddComponent<Gameplay::Slots::GlobalMonoObject>();
    engine::Engine::RunFrames(1);
  }

  // Chips are written as the server's stored record, so SetChips(1000) stores {"amount":1000}; the
  // crystals below go straight into the local wallet instead.
  void SetChips(int chips) { server->Store("RemoteWallet", "D", "{\"amount\":" + std::to_string(chips) + "}"); }
  void SetCrystals(int amount) { wallet->SetCurrency(BigInteger(amount), CurrencyType::C); }
  BigInteger Crystals() const { return wallet->GetCurrency(CurrencyType::C); }
  // The lookup's success is not passed on, so a missing key and a stored 0 look the same to the
  // test.
  int StoredInt(const char* key) {
    int value = 0;
    storage->TryGetData(key, value);
    return value;
  }

  // A machine with twelve named icons and a match of the test's.
  Tavrin::MiniGames::Slots::Slot5x3Controller* BuildMachine(
      Tavrin::MiniGames::Slots::Data::SlotsType theme = Tavrin::MiniGames::Slots::Data::SlotsType::Alice,
      bool initialize = true) {
    Tavrin::MiniGames::Slots::SlotMachineLook look;
    for (int i = 0; i < 12; ++i) {
      look.icons.push_back(engine::Sprite::Create("icon" + std::to_string(i), {200, 200}));
      look.blurIcons.push_back(engine::Sprite::Create("blur" + std::to_string(i), {200, 200}));
    }
    auto* machine = Tavrin::MiniGames::Slots::SlotMachineBuilder::Build(look);
    // Must be set before Initialize, because the factory is what fills `match`. With `initialize`
    // false, `match` is not set here, and a test has to initialise the machine before it uses the
    // match.
    machine->m_matchMakingFactory = [this](const std::string& slot) {
      match = std::make_shared<FakeMatch>(slot);
      return match;
    };
    if (initialize) {
      machine->Initialize(theme);
      // Raised directly rather than through Join, so the machine gets its opening balance of 1000
      // without a reconnect event.
      match->OnGameStarted.Invoke(Gameplay::Slots::Server::Player{1000});
      engine::Engine::RunFrames(1);
    }
    return machine;
  }

  // Waits up to one second for the window and then runs two more frames. The result is null if the
  // window did not open in time or is not a T, so callers should check it.
  template <class T>
  T* Open(const std::string& key, WindowArgs args = {}) {
    windows->Open(key, std::move(args));
    engine::Engine::RunUntil([&] { return windows->GetWindow(key) != nullptr; }, 1.0);
    engine::Engine::RunFrames(2);
    return dynamic_cast<T*>(windows->GetWindow(key));
  }
  bool IsOpen(const std::string& key) const { return windows->GetWindow(key) != nullptr; }
  // A null component gives false, so the result of a failed lookup can be passed straight in.
  template <class C>
  static bool Tap(const C* component) {
    return component && engine::ui::PointerInput::Tap(component->gameObject());
  }

  // The same instances that the registry hands out, so a change made through these members is seen
  // by the code under test.
  std::shared_ptr<GameCore::SignalSystem> bus;
  std::shared_ptr<Managers::DataStorage> storage;
  std::shared_ptr<Managers::Configs::ConfigManager> configs;
  std::shared_ptr<testing_support::ServerDouble> server;
  std::shared_ptr<Currency::Wallet> wallet;
  std::shared_ptr<FakeMatch> match;
  engine::ui::Canvas* canvas = nullptr;
  GameCore::UI::WindowSystem::WindowsManager* windows = nullptr;
};

}  // namespace casino_test
