/*
 * Supplies the debug console with a page of editable values and buttons that act on the running
 * game. StartConsole builds the page from the single DebugOptions instance; its properties change
 * fields such as CurrencyType and Amount, and the buttons read those fields when pressed. Each
 * action looks its managers up in the registry at that moment and does nothing if one it needs is
 * absent, so the page can be shown before start-up has finished. Records changed in the data
 * storage are read, edited and put back under the same key.
 */
#include "startup/debug/DebugOptions.h"

#include <cfloat>
#include <cmath>
#include <filesystem>
#include <memory>
#include <utility>

#include "economy/boosters/BoosterConfig.h"
#include "economy/boosters/records/DailyRewardData.h"
#include "economy/boosters/records/WheelAttemptData.h"
#include "economy/boosters/records/WheelConfig.h"
#include "economy/currency/Wallet.h"
#include "economy/numbers/Extensions.h"
#include "economy/puzzle/PuzzleCollection.h"
#include "economy/upgrades/UpgradesManager.h"
#include "framework/configs/ConfigManager.h"
#include "framework/registry/GameManagerReference.h"
#include "framework/save/ISaveSystem.h"
#include "framework/save/SaveSystem.h"
#include "framework/server/BaseDTO.h"
#include "framework/server/IServer.h"
#include "framework/signals/ISignalSystem.h"
#include "framework/signals/catalogue/Signals.h"
#include "framework/storage/DataStorage.h"
#include "framework/storage/DataStorageKeys.h"
#include "hotel/tutorial/TutorialController.h"
#include "platform/engine/app/Application.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/time/TimeSpan.h"

namespace GameCore {
namespace {

using bignum::BigInteger;

// The assignable filter lets an interface such as ISignalSystem or IServer find the registered
// class that implements it. The result is null when there is none.
template <class T>
T* Service() {
  T* found = nullptr;
  ManagersHolder::TryGetManager<T>(found, GetManagerFilter::AnyAssignable);
  return found;
}

// Not zero by the runtime's approximate comparison.
bool IsNotZero(float weight) {
  // For ordinary numbers the relative part is far below the weight itself, so the fixed bound
  // decides: FLT_MIN * 8, about 9.4e-38. A weight of 0.01 passes; 0 does not.
  return std::fabs(weight) > std::max(1e-6f * std::fabs(weight), FLT_MIN * 8);
}

// Accepts text only if the whole of it is an int. For "12a" stoi stops after two of three
// characters, so the text is refused; empty or out-of-range text throws and is refused too. On
// failure the value keeps its old content.
bool ParseInt(const std::string& text, int& value) {
  try {
    size_t used = 0;
    const int parsed = std::stoi(text, &used);
    if (used != text.size()) return false;
    value = parsed;
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace

// The page's callbacks capture this instance, so it has to live as long as the console can call
// them; a static does.
DebugOptions& DebugOptions::Current() {
  static DebugOptions options;
  return options;
}

void DebugOptions::StartConsole() {
  // The page is set before the console is enabled, so the console does not come up without its
  // options.
  engine::DebugConsole::SetOptions(Current().BuildPage());
  engine::DebugConsole::SetEnabled(true);
}

void DebugOptions::AddPropertyChanged(PropertyChanged handler) {
  if (!handler) return;
  _propertyChanged.push_back(handler);
  // The new handler is called once right away, so it can take the current state without waiting
  // for a change.
  handler(*this, "");
}

// Adds to the balance of the selected currency. The amount travels as decimal text and is parsed
// into a BigInteger, so it is not limited to the range of a built-in integer.
void DebugOptions::AddCurrency(const std::string& amount) {
  if (auto* wallet = Service<Currency::Wallet>()) wallet->Increase(BigInteger::Parse(amount), CurrencyType);
}
void DebugOptions::Add100() { AddCurrency("100"); }
void DebugOptions::Add1000000() { AddCurrency("1000000"); }
void DebugOptions::Add1T() { AddCurrency("1000000000000"); }
// "1aa" is 1 followed by 15 zeros, a thousand times Add1T.
void DebugOptions::Add1AA() { AddCurrency("1000000000000000"); }

void DebugOptions::SetCurrency() {
  // Amount may be a formula; it is evaluated here, without arguments, and the result replaces the
  // balance instead of being added to it.
  const BigInteger value = Extensions::ParseExpression(Amount, std::vector<engine::FormatArg>{});
  if (auto* wallet = Service<Currency::Wallet>()) wallet->SetCurrency(value, CurrencyType);
}

void DebugOptions::InviteFakeFriend() {
  auto* server = Service<GameServer::IServer>();
  // The server object can exist without a communication channel, so both are checked before the
  // request is sent.
  if (!server || !server->ServerCommunication()) return;
  server->ServerCommunication()->SendRequest("inviteFakeFriend", GameServer::NullDTO::Default());
}

void DebugOptions::SkipTutorial() {
  if (auto* tutorial = Service<Tutorial::TutorialController>()) tutorial->SkipTutorial();
}

void DebugOptions::BuyUpgrade() { (void)Service<Managers::Upgrades::UpgradesManager>(); }

void DebugOptions::SkipToNextDailyReward() {
  auto* storage = Service<Managers::DataStorage>();
  if (!storage) return;
  std::shared_ptr<UI::Windows::DailyReward::DailyRewardData> data;
  if (!storage->ReadData(Managers::DataStorageKeys::DailyRewardData, data) || !data) return;
  // Moves the last collection back by one day: a reward collected 3 hours ago counts as collected
  // 27 hours ago. Each press moves it one day further. Without a stored record nothing happens.
  data->lastTimeCollected = data->lastTimeCollected - engine::TimeSpan::FromDays(1);
  storage->PutData(Managers::DataStorageKeys::DailyRewardData, serial::ObjectRef(data));
}

void DebugOptions::SetWheelAttempts() {
  auto* configs = Service<Managers::Configs::ConfigManager>();
  auto* storage = Service<Managers::DataStorage>();
  if (!configs || !storage) return;
  auto wheel = configs->TryGetConfig<UI::Windows::Wheel::WheelConfig>(UI::Windows::Wheel::WheelConfig::ConfigName);
  if (!wheel) return;
  // Used when no wheel record is stored yet; it already carries the configured number of spins.
  auto fallback = std::make_shared<UI::Windows::Wheel::WheelAttemptData>();
  fallback->attemptsCount = wheel->spinsCount;
  std::shared_ptr<UI::Windows::Wheel::WheelAttemptData> data =
      storage->ReadData<std::shared_ptr<UI::Windows::Wheel::WheelAttemptData>>(Managers::DataStorageKeys::WheelCountdown, std::as_const(fallback));
  // A stored value can itself be null, which the fallback passed to ReadData need not cover.
  if (!data) data = fallback;
  // Only the count is reset; the other fields of an existing record stay as they were.
  data->attemptsCount = wheel->spinsCount;
  storage->PutData(Managers::DataStorageKeys::WheelCountdown, serial::ObjectRef(data));
}

void DebugOptions::OpenAllPuzzles() {
  auto* collection = Service<Puzzle::PuzzleCollection>();
  auto* configs = Service<Managers::Configs::ConfigManager>();
  if (!collection || !configs) return;
  auto boosters = configs->TryGetConfig<Boosters::BoosterConfig>("BoosterConfig");
  if (!boosters) return;
  // A holder's position in the collection is also its id in roomWeight: the holder at index 2
  // takes its weight from the first entry with id 2.
  for (size_t i = 0; i < collection->puzzles.size(); ++i) {
    const auto& holder = collection->puzzles[i];
    if (!holder) continue;
    const Boosters::IdValuePair* weight = nullptr;
    for (const auto& entry : boosters->roomWeight)
      if (entry.id == static_cast<int>(i)) {
        weight = &entry;
        break;
      }
    // Puzzles without a weight entry, or with a weight of zero, are skipped and keep their state.
    if (!weight || !IsNotZero(weight->weight)) continue;
    // Replaces the collected pieces with the full set instead of appending, so pressing the button
    // twice creates no duplicates.
    for (const auto& puzzle : holder->puzzles)
      if (puzzle) puzzle->collectedPuzzles.assign(puzzle->puzzlePieces.begin(), puzzle->puzzlePieces.end());
    holder->isUnlocked = true;
  }
  // Fired once after the loop, so listeners see all the puzzles already changed.
  if (auto* bus = Service<ISignalSystem>()) bus->Fire(Signals::RoomsUpdateSignal{});
}

// Deletes the save and quits. The concrete SaveSystem removes its own files; with another save
// system, or none, the files are removed here by name.
void DebugOptions::RemoveSave() {
  auto* saves = Service<Managers::SaveSystem::ISaveSystem>();
  if (auto* system = dynamic_cast<Managers::SaveSystem::SaveSystem*>(saves)) {
    // Drops a save still waiting for the writer before the files go.
    system->DeleteSave();
  } else {
    const std::filesystem::path folder = engine::Application::persistentDataPath();
    const std::string name = Managers::SaveSystem::SaveSystem::FileName;
    std::error_code ignored;
    // The temporary and the corrupt copy go together with the save. The error_code overload keeps
    // a file that does not exist from raising an exception.
    for (const std::string& file : {name, name + ".tmp", name + ".corrupt"})
      std::filesystem::remove(folder / file, ignored);
    if (saves) saves->RemoveAllSaveables();
  }
  engine::Application::Quit();
}

void DebugOptions::Save() {
  if (auto* saves = Service<Managers::SaveSystem::ISaveSystem>()) saves->Save();
}

void DebugOptions::SetFps(int fps) { engine::Application::SetTargetFrameRate(fps); }
void DebugOptions::SetFps30() { SetFps(30); }
void DebugOptions::SetFps20() { SetFps(20); }
void DebugOptions::SetFps10() { SetFps(10); }
void DebugOptions::SetFps5() { SetFps(5); }

// Brings the remote balance to RCAmount. The wallet offers adding and subtracting, so the current
// balance is read first and only the difference is sent.
engine::Task<> DebugOptions::SetRemoteCurrency() {
  auto* wallet = Service<Currency::Wallet>();
  if (!wallet) co_return;
  const int current = co_await wallet->GetRemoteCurrency(Currency::RemoteCurrencyType::D);
  // The wallet may be gone after the read.
  wallet = Service<Currency::Wallet>();
  if (!wallet) co_return;
  // Read after the await, so an edit made in the console during the request still counts.
  const int target = RCAmount;
  // With a target of 50 and a balance of 80, 30 is subtracted; with the two swapped, 30 is added.
  // Both calls thus receive an amount that is not negative.
  if (target < current)
    wallet->SubtractRemoteCurrency(current - target);
  else
    wallet->AddRemoteCurrency(target - current);
}

// The callbacks hold this instance and not copies of its fields, so a button pressed later uses
// the values entered by then.
engine::DebugConsole::Page DebugOptions::BuildPage() {
  using Property = engine::DebugConsole::Property;
  using Button = engine::DebugConsole::Button;
  engine::DebugConsole::Page page;
  page.properties.push_back(Property{
      "Currency", "CurrencyType", 0, [this] { return std::string(Currency::ToString(CurrencyType)); },
      [this](const std::string& text) {
        // Takes exactly one letter in either case: "b" selects B, while "AB" is refused and leaves
        // the selection alone. The cast to unsigned char is needed because toupper is undefined
        // for negative char values.
        for (auto type : {Currency::CurrencyType::A, Currency::CurrencyType::B, Currency::CurrencyType::C})
          if (text.size() == 1 && std::toupper(static_cast<unsigned char>(text[0])) == Currency::ToString(type)[0]) {
            CurrencyType = type;
            return true;
          }
        return false;
      }});
  page.properties.push_back(Property{"Currency", "Value (can be formula)", 1, [this] { return Amount; },
                                     [this](const std::string& text) {
                                       // Kept as typed and not checked here; it is evaluated when
                                       // "Set currency" is pressed.
                                       Amount = text;
                                       return true;
                                     }});
  page.properties.push_back(Property{"Upgrades", "UpgradeId", 0, [this] { return std::to_string(UpgradeId); },
                                     [this](const std::string& text) { return ParseInt(text, UpgradeId); }});
  page.properties.push_back(Property{"Slots", "Amount", 0, [this] { return std::to_string(RCAmount); },
                                     [this](const std::string& text) { return ParseInt(text, RCAmount); }});
  auto button = [&](const char* category, const char* name, int priority, void (DebugOptions::*method)()) {
    // The method pointer is captured by value, since the helper's parameters are gone when the
    // button is pressed.
    page.buttons.push_back(Button{category, name, priority, [this, method] { (this->*method)(); }});
  };
  button("Currency", "Add 100", 1, &DebugOptions::Add100);
  button("Currency", "Add 1M", 2, &DebugOptions::Add1000000);
  button("Currency", "Add 1T", 3, &DebugOptions::Add1T);
  button("Currency", "Add 1aa", 4, &DebugOptions::Add1AA);
  button("Currency", "Set currency", 5, &DebugOptions::SetCurrency);
  button("Social", "Invite Fake Friend", 0, &DebugOptions::InviteFakeFriend);
  button("Tutorial", "Skip", 0, &DebugOptions::SkipTutorial);
  button("Upgrades", "Buy upgrade", 1, &DebugOptions::BuyUpgrade);
  button("Daily Rewards", "Skip to next reward", 0, &DebugOptions::SkipToNextDailyReward);
  button("Wheel Of Fortune", "Reset attempts", 0, &DebugOptions::SetWheelAttempts);
  button("Puzzles", "Open allPuzzles", 0, &DebugOptions::OpenAllPuzzles);
  button("Saves", "Delete save & quit", 0, &DebugOptions::RemoveSave);
  button("Saves", "Save", 1, &DebugOptions::Save);
  button("Test", "FPS 30", 0, &DebugOptions::SetFps30);
  button("Test", "FPS 20", 1, &DebugOptions::SetFps20);
  button("Test", "FPS 10", 2, &DebugOptions::SetFps10);
  button("Test", "FPS 5", 3, &DebugOptions::SetFps5);
  // Added directly because SetRemoteCurrency returns a task and does not fit the helper's void
  // method pointer. The task is started and not awaited.
  page.buttons.push_back(Button{"Slots", "SetBalance (works in main scene)", 1, [this] { SetRemoteCurrency(); }});
  return page;
}

}  // namespace GameCore
