// Writing and reading a save graph of the game's real size (six containers,
// 27 rooms, three upgrade catalogues) and one a hundred times larger. The
// records are shaped like the game's save classes; their names carry a
// "BenchSave." prefix so that they never meet the game's own registrations.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/serial/core/Describe.h"
#include "platform/serial/core/ObjectRef.h"
#include "platform/serial/core/Registry.h"
#include "platform/serial/nrbf/NrbfReader.h"
#include "platform/serial/nrbf/NrbfWriter.h"

namespace {

using bignum::BigInteger;
using engine::DateTime;

enum class Currency : int { A = 0, B = 1, C = 2 };
constexpr std::string_view NetClassName(Currency) { return "BenchSave.CurrencyType"; }
enum class Kind : int { AutoCollect = 0, IncreaseRoomIncome = 1 };
constexpr std::string_view NetClassName(Kind) { return "BenchSave.UpgradeType"; }

struct Role : serial::Object {
  static constexpr std::string_view NetClassName = "BenchSave.UserRole";
  int role = 3;
  template <class V> void Fields(V& v) { v("role", role); }
};

struct Storage : serial::Object {
  static constexpr std::string_view NetClassName = "BenchSave.DataStorage";
  serial::Dictionary<std::string, serial::ObjectRef> _data;
  template <class V> void Fields(V& v) { v("_data", _data); }
};

struct Wallet : serial::Object {
  static constexpr std::string_view NetClassName = "BenchSave.Wallet";
  serial::Dictionary<Currency, BigInteger> _wallet, _totalIncome, _totalSpend;
  template <class V> void Fields(V& v) {
    v("_wallet", _wallet);
    v("_totalIncome", _totalIncome);
    v("_totalSpend", _totalSpend);
  }
};

struct Upgrade {
  static constexpr std::string_view NetClassName = "BenchSave.Upgrade";
  int sortPriority = 0, id = 0;
  Kind upgradeType = Kind::AutoCollect;
  serial::Array<BigInteger> price;
  BigInteger defaultPrice, coef;
  std::string titleKey, descKey;
  int iconId = 0;
  std::vector<std::string> values;
  int level = 0;
  template <class V> void Fields(V& v) {
    v("sortPriority", sortPriority); v("id", id); v("upgradeType", upgradeType); v("price", price);
    v("defaultPrice", defaultPrice); v("coef", coef); v("titleKey", titleKey); v("descKey", descKey);
    v("iconId", iconId); v("values", values); v("level", level);
  }
};

struct RoomUpgrade {
  static constexpr std::string_view NetClassName = "BenchSave.RoomUpgrade";
  int roomId = 0;
  float incomeMultiplier = 1, tickDivider = 1;
  bool autoCollect = false;
  template <class V> void Fields(V& v) {
    v("roomId", roomId); v("incomeMultiplier", incomeMultiplier); v("tickDivider", tickDivider); v("autoCollect", autoCollect);
  }
};

using Catalogue = serial::Dictionary<Currency, std::vector<std::shared_ptr<Upgrade>>>;

struct Upgrades : serial::Object {
  static constexpr std::string_view NetClassName = "BenchSave.UpgradesSaveContainer";
  Catalogue purchasedUpgrades, upgrades;
  std::vector<std::shared_ptr<RoomUpgrade>> tempUpgrades;
  serial::Dictionary<Currency, double> globalCurrencyUpgrades, tempCurrencyUpgrades;
  int globalCurrencyUpgradesCounter = 0;
  template <class V> void Fields(V& v) {
    v("purchasedUpgrades", purchasedUpgrades); v("upgrades", upgrades); v("tempUpgrades", tempUpgrades);
    v("globalCurrencyUpgrades", globalCurrencyUpgrades); v("tempCurrencyUpgrades", tempCurrencyUpgrades);
    v("globalCurrencyUpgradesCounter", globalCurrencyUpgradesCounter);
  }
};

struct GlobalTemp {
  static constexpr std::string_view NetClassName = "BenchSave.GlobalTempUpgrade";
  Currency currencyType = Currency::A;
  int multiplier = 2;
  float secondsLeft = 120;
  template <class V> void Fields(V& v) { v("currencyType", currencyType); v("multiplier", multiplier); v("secondsLeft", secondsLeft); }
};

struct Temp {
  static constexpr std::string_view NetClassName = "BenchSave.TempUpgrade";
  Currency currencyType = Currency::A;
  int multiplier = 2;
  DateTime expireDate;
  template <class V> void Fields(V& v) { v("currencyType", currencyType); v("multiplier", multiplier); v("expireDate", expireDate); }
};

struct TempUpgrades : serial::Object {
  static constexpr std::string_view NetClassName = "BenchSave.TempUpgradesManager+TempUpgradesSaveContainer";
  std::vector<std::shared_ptr<Temp>> tempUpgrades;
  serial::Dictionary<std::string, std::shared_ptr<GlobalTemp>> globalUpgrades;
  template <class V> void Fields(V& v) { v("tempUpgrades", tempUpgrades); v("globalUpgrades", globalUpgrades); }
};

struct Puzzle {
  static constexpr std::string_view NetClassName = "BenchSave.Puzzle";
  int puzzleLevel = 0;
  std::vector<int> collectedPuzzles;
  serial::Array<int> puzzlePieces;
  template <class V> void Fields(V& v) { v("puzzleLevel", puzzleLevel); v("collectedPuzzles", collectedPuzzles); v("puzzlePieces", puzzlePieces); }
};

struct PuzzleHolder {
  static constexpr std::string_view NetClassName = "BenchSave.PuzzleHolder";
  int puzzleId = 0;
  serial::Array<std::shared_ptr<Puzzle>> puzzles;
  bool isUnlocked = true;
  template <class V> void Fields(V& v) { v("puzzleId", puzzleId); v("puzzles", puzzles); v("isUnlocked", isUnlocked); }
};

struct Puzzles : serial::Object {
  static constexpr std::string_view NetClassName = "BenchSave.PuzzleCollection";
  serial::Array<std::shared_ptr<PuzzleHolder>> puzzles;
  serial::Dictionary<int, int> chestsOpened;
  bool isPuzzleCollectionUnlocked = true;
  std::vector<int> roomPuzzleMap;
  serial::Array<int> puzzleRoomMap;
  std::vector<int> puzzlePriority;
  template <class V> void Fields(V& v) {
    v("puzzles", puzzles); v("chestsOpened", chestsOpened); v("isPuzzleCollectionUnlocked", isPuzzleCollectionUnlocked);
    v("roomPuzzleMap", roomPuzzleMap); v("puzzleRoomMap", puzzleRoomMap); v("puzzlePriority", puzzlePriority);
  }
};

struct RoomConfig {
  static constexpr std::string_view NetClassName = "BenchSave.RoomConfig";
  int roomId = 0, offset = 0, cycleTime = 10;
  std::string startUpgradePrice = "100*2^3";
  float upgradePriceCoef = 1.07f;
  int startIncome = 5;
  template <class V> void Fields(V& v) {
    v("roomId", roomId); v("offset", offset); v("cycleTime", cycleTime); v("startUpgradePrice", startUpgradePrice);
    v("upgradePriceCoef", upgradePriceCoef); v("startIncome", startIncome);
  }
};

struct Room {
  static constexpr std::string_view NetClassName = "BenchSave.Room";
  int RoomId = 0, RoomLevel = 0;
  BigInteger CurrentValue;
  bool WasEverOpened = false;
  BigInteger SoftIncome, Income, UpgradeCost;
  float TickDelay = 10;
  bool alreadyCollect = false;
  int Offset = 0, IconId = -1;
  float deltaTime = 0;
  std::shared_ptr<RoomConfig> _config;
  bool _isAuto = false;
  double _globalIncomeMultiplier = 1;
  float _globalTickDivider = 1;
  int _previousKeyLevel = 0;
  bool _isClosed = false;
  template <class V> void Fields(V& v) {
    v("<RoomId>k__BackingField", RoomId); v("<RoomLevel>k__BackingField", RoomLevel);
    v("<CurrentValue>k__BackingField", CurrentValue); v("<WasEverOpened>k__BackingField", WasEverOpened);
    v("<SoftIncome>k__BackingField", SoftIncome); v("<Income>k__BackingField", Income);
    v("<UpgradeCost>k__BackingField", UpgradeCost); v("<TickDelay>k__BackingField", TickDelay);
    v("<alreadyCollect>k__BackingField", alreadyCollect); v("<Offset>k__BackingField", Offset);
    v("<IconId>k__BackingField", IconId); v("deltaTime", deltaTime); v("_config", _config); v("_isAuto", _isAuto);
    v("_globalIncomeMultiplier", _globalIncomeMultiplier); v("_globalTickDivider", _globalTickDivider);
    v("_previousKeyLevel", _previousKeyLevel); v("_isClosed", _isClosed);
  }
};

struct Rooms : serial::Object {
  static constexpr std::string_view NetClassName = "BenchSave.RoomsHolder+RoomsSaveContainer";
  std::vector<std::shared_ptr<Room>> rooms;
  template <class V> void Fields(V& v) { v("rooms", rooms); }
};

struct Save {
  static constexpr std::string_view NetClassName = "BenchSave.SaveContainer";
  DateTime saveTime;
  std::vector<serial::ObjectRef> containers;
  template <class V> void Fields(V& v) { v("saveTime", saveTime); v("containers", containers); }
};

void RegisterAll() {
  serial::Register<Role>();
  serial::Register<Storage>();
  serial::Register<Wallet>();
  serial::Register<Upgrades>();
  serial::Register<TempUpgrades>();
  serial::Register<Puzzles>();
  serial::Register<Rooms>();
  serial::Register<serial::Boxed<std::vector<int>>>();
  serial::Register<serial::Boxed<serial::Dictionary<std::string, int>>>();
}

BigInteger Amount(int digits, int seed) {
  std::string text;
  for (int i = 0; i < digits; ++i) text += static_cast<char>('1' + (i * 7 + seed) % 9);
  return BigInteger::Parse(text);
}

// A save of the game's size times `scale`.
Save MakeSave(int scale) {
  const DateTime now(2024, 3, 1, 12, 0, 0, 0, engine::DateTimeKind::Local);
  Save save;
  save.saveTime = now;

  auto storage = std::make_shared<Storage>();
  for (int i = 0; i < 10 * scale; ++i) {
    storage->_data.Set("flag" + std::to_string(i), i % 2 == 0);
    storage->_data.Set("count" + std::to_string(i), i * 3);
    storage->_data.Set("factor" + std::to_string(i), 0.02f * static_cast<float>(i));
    storage->_data.Set("date" + std::to_string(i), now.AddDays(-i));
  }
  storage->_data.Set("PlayerRole", std::make_shared<Role>());
  std::vector<int> opened;
  for (int i = 1; i <= 27 * scale; ++i) opened.push_back(i);
  storage->_data.Set("OpenedRooms", serial::ObjectRef::Box(opened));
  serial::Dictionary<std::string, int> notifications;
  for (int i = 1; i <= 30 * scale; ++i) notifications.Set("daily_" + std::to_string(i), i);
  storage->_data.Set("anroid_notification_ids", serial::ObjectRef::Box(notifications));
  save.containers.push_back(storage);

  auto wallet = std::make_shared<Wallet>();
  for (Currency c : {Currency::A, Currency::B, Currency::C}) {
    wallet->_wallet.Set(c, Amount(30, static_cast<int>(c)));
    wallet->_totalIncome.Set(c, Amount(32, static_cast<int>(c) + 1));
    wallet->_totalSpend.Set(c, Amount(31, static_cast<int>(c) + 2));
  }
  save.containers.push_back(wallet);

  auto upgrades = std::make_shared<Upgrades>();
  for (Currency c : {Currency::A, Currency::B, Currency::C}) {
    auto& catalogue = upgrades->upgrades[c];
    auto& bought = upgrades->purchasedUpgrades[c];
    for (int i = 0; i < 30 * scale; ++i) {
      auto upgrade = std::make_shared<Upgrade>();
      upgrade->id = i;
      upgrade->sortPriority = i;
      upgrade->upgradeType = i % 2 ? Kind::IncreaseRoomIncome : Kind::AutoCollect;
      for (int level = 0; level < 8; ++level) upgrade->price.push_back(Amount(6 + level * 3, i));
      upgrade->defaultPrice = Amount(12, i);
      upgrade->coef = 3;
      upgrade->titleKey = "Upgrades/TITLE_" + std::to_string(i);
      upgrade->descKey = "Upgrades/DESC_" + std::to_string(i);
      upgrade->values = {std::to_string(i % 9 + 1), "1.5"};
      upgrade->level = i % 3;
      catalogue.push_back(upgrade);
      if (i % 2 == 0) bought.push_back(upgrade);  // one object in both maps
    }
    upgrades->globalCurrencyUpgrades.Set(c, 1.25);
    upgrades->tempCurrencyUpgrades.Set(c, 1.0);
  }
  for (int i = 1; i <= 27 * scale; ++i) {
    auto roomUpgrade = std::make_shared<RoomUpgrade>();
    roomUpgrade->roomId = i;
    upgrades->tempUpgrades.push_back(roomUpgrade);
  }
  save.containers.push_back(upgrades);

  auto temp = std::make_shared<TempUpgrades>();
  for (int i = 0; i < 3 * scale; ++i) {
    auto dated = std::make_shared<Temp>();
    dated->expireDate = now.AddHours(i);
    temp->tempUpgrades.push_back(dated);
    temp->globalUpgrades.Set("WatchUpgrade" + std::to_string(i), std::make_shared<GlobalTemp>());
  }
  save.containers.push_back(temp);

  auto puzzles = std::make_shared<Puzzles>();
  for (int h = 0; h < 27 * scale; ++h) {
    auto holder = std::make_shared<PuzzleHolder>();
    holder->puzzleId = h;
    for (int p = 0; p < 5; ++p) {
      auto puzzle = std::make_shared<Puzzle>();
      puzzle->puzzleLevel = p;
      for (int t = 0; t < 16; ++t) puzzle->puzzlePieces.push_back(t);
      for (int t = 0; t < (h + p) % 17; ++t) puzzle->collectedPuzzles.push_back(t);
      holder->puzzles.push_back(puzzle);
    }
    puzzles->puzzles.push_back(holder);
    puzzles->roomPuzzleMap.push_back(h);
    puzzles->puzzleRoomMap.push_back(h + 1);
    puzzles->puzzlePriority.push_back(h);
  }
  for (int i = 0; i < 10; ++i) puzzles->chestsOpened.Set(i, i * 2);
  save.containers.push_back(puzzles);

  auto rooms = std::make_shared<Rooms>();
  for (int i = 1; i <= 27 * scale; ++i) {
    auto room = std::make_shared<Room>();
    room->RoomId = i;
    room->RoomLevel = i * 3;
    room->CurrentValue = Amount(12 + i % 20, i);
    room->SoftIncome = Amount(10 + i % 15, i);
    room->Income = Amount(11 + i % 15, i);
    room->UpgradeCost = Amount(14 + i % 20, i);
    room->_config = std::make_shared<RoomConfig>();
    room->_config->roomId = i;
    rooms->rooms.push_back(room);
  }
  save.containers.push_back(rooms);
  return save;
}

void BM_NrbfWriteSave(benchmark::State& state) {
  RegisterAll();
  const Save save = MakeSave(static_cast<int>(state.range(0)));
  size_t bytes = 0;
  for (auto _ : state) {
    std::vector<uint8_t> file = serial::NrbfWriter::Write(save);
    bytes = file.size();
    benchmark::DoNotOptimize(file.data());
  }
  state.counters["file_bytes"] = static_cast<double>(bytes);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_NrbfWriteSave)->Arg(1)->Arg(100)->Unit(benchmark::kMicrosecond);

void BM_NrbfReadSave(benchmark::State& state) {
  RegisterAll();
  const std::vector<uint8_t> file = serial::NrbfWriter::Write(MakeSave(static_cast<int>(state.range(0))));
  for (auto _ : state) {
    auto save = serial::NrbfReader::Read<Save>(file);
    benchmark::DoNotOptimize(save.get());
  }
  state.counters["file_bytes"] = static_cast<double>(file.size());
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * file.size()));
}
BENCHMARK(BM_NrbfReadSave)->Arg(1)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
