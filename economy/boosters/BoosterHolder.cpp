/*
 * Carries out chest rewards by reading the configuration, drawing at random where the reward calls
 * for it, crediting the wallet or the rooms, and firing a signal with the result. ApplyReward is
 * the dispatcher: currency rewards end in FirePowerUp, tile rewards in GivePlayerTile. The draws
 * share one weighted walk, GetRandomValue, whose -1 means that nothing was drawn. A missing
 * manager, configuration or row ends a reward early, before anything is credited, except that a
 * missing signal system only drops the announcement.
 */
#include "economy/boosters/BoosterHolder.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>

#include "economy/boosters/RewardManager.h"
#include "economy/currency/Wallet.h"
#include "economy/numbers/Extensions.h"
#include "economy/puzzle/PuzzleCollection.h"
#include "economy/rooms/RoomsHolder.h"
#include "framework/configs/ConfigManager.h"
#include "framework/shared/CurrencyType.h"
#include "framework/signals/ISignalSystem.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/core/Random.h"
#include "platform/engine/core/StringFormat.h"
#include "platform/engine/math/Saturate.h"

namespace Boosters {
namespace {

using bignum::BigInteger;
using Currency::CurrencyType;
using Puzzle::PuzzleCollection;
using Puzzle::TileGlobalId;

// The value as an int, stopping at the int range.
int Saturated(const BigInteger& value) {
  // ToInt32 is used only for values that fit; others go through double and are clamped, so
  // 3000000000 becomes 2147483647.
  return value.FitsInt32() ? value.ToInt32() : engine::Saturate<int>(value.ToDouble());
}

// The girl's current picture; null for an unknown girl or an empty chain.
std::shared_ptr<Puzzle::Puzzle> CurrentPuzzleOf(const PuzzleCollection& puzzles, int puzzleId) {
  // A girl's id is her index in the collection. The -1 of a failed draw lands here too and gives
  // null, which callers treat as no tile.
  if (puzzleId < 0 || static_cast<size_t>(puzzleId) >= puzzles.puzzles.size()) return nullptr;
  const std::shared_ptr<Puzzle::PuzzleHolder>& holder = puzzles.puzzles[puzzleId];
  return holder ? holder->CurrentPuzzle() : nullptr;
}

// The weight at a position of a configured list; 0 past its end.
float WeightAt(const serial::Array<IdValuePair>& weights, int position) {
  // A position past the list is no error: it weighs 0, so a short list simply leaves the later
  // levels or tiles without weight.
  if (position < 0 || static_cast<size_t>(position) >= weights.size()) return 0;
  return weights[position].weight;
}

}  // namespace

BoosterRewards::RewardContent BoosterHolder::GetRewards(int containerType) const {
  const std::shared_ptr<BoosterRewards> rewards = ReadRewards();
  if (!rewards) return {};
  if (containerType < 0 || static_cast<size_t>(containerType) >= rewards->rewards.size()) {
    engine::Log::Error(engine::Format("[BoosterHolder] No rewards for container type {0}", containerType));
    return {};
  }
  return rewards->rewards[containerType];
}

// The tile cases draw first and then give, and a draw that found nothing passes through
// GivePlayerTile without effect. A value outside the cases does nothing.
void BoosterHolder::ApplyReward(RewardType reward, int roomId) {
  switch (reward) {
    case RewardType::PowerUp: return GetPowerUp();
    case RewardType::Tile: return GivePlayerTile(GetTileFromBooster(), RewardType::Tile);
    case RewardType::PremiumTile: return GivePlayerTile(GetPremiumTile(), RewardType::PremiumTile);
    case RewardType::SpecificTile: return GivePlayerTile(GetSpecificTile(roomId), RewardType::SpecificTile);
    case RewardType::BCurrencyMultiplier: return ApplyMultiplier();
    case RewardType::ACurrencyMultiplier: return ApplyACurrencyMultiplier();
  }
}

void BoosterHolder::GetPowerUp() {
  const std::shared_ptr<BoosterRewards> rewards = ReadRewards();
  if (!rewards) return;
  std::vector<IdValuePair> chances;
  // The type travels as the id of the pair, so the same weighted walk serves power-ups, girls and
  // tiles; it is cast back after the draw.
  for (const auto& [type, chance] : rewards->rewardChances) chances.push_back(IdValuePair{static_cast<int>(type), chance});
  const int drawn = GetRandomValue(chances);
  // Tested before the cast, since -1 is a failed draw and not a power-up type.
  if (drawn < 0) return;
  const PowerUpType type = static_cast<PowerUpType>(drawn);
  const BoosterRewards::PowerupConfig* config = Row(*rewards, type);
  if (!config) return;
  switch (type) {
    case PowerUpType::Currency: return GetCoinsFromConfig(*config);
    case PowerUpType::Timer: return GetTimeSkip(*config);
    case PowerUpType::Crystal: return GetPremiumFromConfig(*config);
    default: return;
  }
}

// From 1 to 3 the call is Range(1, 4), which can give 1, 2 or 3. When maxValue is the largest int,
// adding one would overflow, so the range is moved down by one and the result back up: a minimum
// of 5 draws from 4 and adds 1.
BigInteger BoosterHolder::GetValueFromConfig(const BoosterRewards::PowerupConfig& config) const {
  // Both ends included; the engine's integer range excludes its top.
  const int value = config.maxValue < INT32_MAX ? engine::Random::Range(config.minValue, config.maxValue + 1)
                    : config.minValue > INT32_MIN ? engine::Random::Range(config.minValue - 1, config.maxValue) + 1
                                                  : engine::Random::Range(config.minValue, config.maxValue);
  return Extensions::ParseExpression(config.formula, value);
}

void BoosterHolder::GetCoinsFromConfig(const BoosterRewards::PowerupConfig& config) {
  // The formula yields seconds of income here, not coins; the reward manager turns them into the
  // amount.
  const int seconds = Saturated(GetValueFromConfig(config));
  const RewardManager* rewardManager = _rewardManager.Value();
  Currency::Wallet* wallet = _wallet.Value();
  // Both managers are needed before the wallet changes, so no signal goes out for coins that were
  // not paid.
  if (!rewardManager || !wallet) return;
  const BigInteger amount = rewardManager->GetRewardByIncome(seconds);
  wallet->Increase(amount, CurrencyType::A);
  FirePowerUp(PowerUpType::Currency, amount, 0);
}

void BoosterHolder::GetTimeSkip(const BoosterRewards::PowerupConfig& config) {
  // A negative result of the formula counts as no time at all.
  const int seconds = std::max(Saturated(GetValueFromConfig(config)), 0);
  Gameplay::Locations::Rooms::RoomsHolder* rooms = _roomsHolder.Value();
  if (!rooms) return;
  rooms->GetIncomeForSeconds(seconds);
  // The signal carries the seconds skipped, not the income they brought.
  FirePowerUp(PowerUpType::Timer, seconds, 0);
}

void BoosterHolder::GetPremiumFromConfig(const BoosterRewards::PowerupConfig& config) {
  // Stays a big integer all the way to the wallet, without the int limit that applies to seconds.
  const BigInteger amount = GetValueFromConfig(config);
  Currency::Wallet* wallet = _wallet.Value();
  if (!wallet) return;
  wallet->Increase(amount, CurrencyType::C);
  FirePowerUp(PowerUpType::Crystal, amount, 0);
}

void BoosterHolder::ApplyMultiplier() {
  const std::shared_ptr<BoosterRewards> rewards = ReadRewards();
  const BoosterRewards::PowerupConfig* row = rewards ? Row(*rewards, PowerUpType::BCurrencyBonus) : nullptr;
  Currency::Wallet* wallet = _wallet.Value();
  if (!row || !wallet) return;
  // The percentage is the row's minValue as it stands; no random value is drawn.
  const int bonus = row->minValue;
  // The balance is read in currency B and the reward paid in A; B itself is not spent. The
  // division comes first and drops the remainder: 250 with a bonus of 30 gives 2 * 30 = 60, and a
  // balance under 100 gives 0.
  const BigInteger amount = wallet->GetCurrency(CurrencyType::B) / 100 * bonus;
  wallet->Increase(amount, CurrencyType::A);
  FirePowerUp(PowerUpType::Currency, amount, bonus);
}

void BoosterHolder::ApplyACurrencyMultiplier() {
  const std::shared_ptr<BoosterRewards> rewards = ReadRewards();
  const BoosterRewards::PowerupConfig* row = rewards ? Row(*rewards, PowerUpType::ACurrencyBonus) : nullptr;
  Currency::Wallet* wallet = _wallet.Value();
  if (!row || !wallet) return;
  const int bonus = row->minValue;
  const BigInteger scaled = wallet->GetCurrency(CurrencyType::A) / 100 * bonus;
  // Unlike ApplyMultiplier, the scaled balance goes through the row's formula as its argument, and
  // the formula's result is what gets paid. The signal still reports the plain percentage.
  const BigInteger amount = Extensions::ParseExpression(row->formula, scaled);
  wallet->Increase(amount, CurrencyType::A);
  FirePowerUp(PowerUpType::Currency, amount, bonus);
}

// Draws in two stages, first a girl and then a tile of her current picture, so the number of tiles
// in a picture does not change how likely its girl is.
std::optional<TileGlobalId> BoosterHolder::GetTileFromBooster() const {
  const std::shared_ptr<BoosterConfig> config = ReadConfig();
  const PuzzleCollection* puzzles = _puzzleCollection.Value();
  if (!config || !puzzles) return std::nullopt;
  std::vector<IdValuePair> girls = GetEligibleRooms(*config);
  if (girls.empty()) {
    engine::Log::Error("No available puzzles");
    return std::nullopt;
  }
  // Scales the copies from GetEligibleRooms, not the configuration. A girl of weight 10 at level 2
  // with a factor of 0.5 there enters the draw with 5; a level past the list gives 0.
  for (IdValuePair& girl : girls) girl.weight *= WeightAt(config->tierWeight, GetPuzzleTier(girl.id, *puzzles));
  const int girl = GetRandomValue(girls);
  // Also catches a failed draw, and a configured girl who has no current picture.
  const std::shared_ptr<Puzzle::Puzzle> picture = CurrentPuzzleOf(*puzzles, girl);
  if (!picture) return std::nullopt;
  std::vector<IdValuePair> tiles;
  for (int tile : picture->puzzlePieces)
    tiles.push_back(GetTileWeight(TileGlobalId{girl, picture->puzzleLevel, tile}, *config, *puzzles));
  const int tile = GetRandomValue(tiles);
  if (tile < 0) return std::nullopt;
  return TileGlobalId{girl, picture->puzzleLevel, tile};
}

std::optional<TileGlobalId> BoosterHolder::GetPremiumTile() const {
  const std::shared_ptr<BoosterConfig> config = ReadConfig();
  const PuzzleCollection* puzzles = _puzzleCollection.Value();
  if (!config || !puzzles) return std::nullopt;
  std::vector<TileGlobalId> candidates;
  for (int girl = 0; static_cast<size_t>(girl) < puzzles->puzzles.size(); ++girl) {
    const std::shared_ptr<Puzzle::Puzzle> picture = CurrentPuzzleOf(*puzzles, girl);
    // Only unfinished pictures of girls who may receive tiles take part. Candidates keep the order
    // of the girls and their pieces, and the walk below depends on that order.
    if (!picture || picture->IsPuzzleCompleted() || !CanReceivePuzzle(girl)) continue;
    for (int tile : picture->puzzlePieces)
      if (!picture->IsCollected(tile)) candidates.push_back(TileGlobalId{girl, picture->puzzleLevel, tile});
  }
  if (candidates.empty()) {
    engine::Log::Error("All puzzles are completed");
    return std::nullopt;
  }
  // Below zero (or not a number) no step can take a candidate: skip the walk.
  const float coefficient = config->premiumTileCoefficient;
  if (coefficient >= 0) {
    // Each step takes its candidate with the configured chance. At 0.25 the first is taken at once
    // in 25% of draws and the second in 0.75 * 0.25 = 18.75%. After the last candidate the walk
    // starts over: with three candidates, step 3 tries the first again.
    for (long long step = 0; step < PremiumTileSteps; ++step)
      if (coefficient >= engine::Random::Value()) return candidates[static_cast<size_t>(step) % candidates.size()];
  }
  engine::Log::Error("Couldn't get a guaranteed tile");
  return std::nullopt;
}

// Unlike the other draws, this one uses no weights and does not ask whether the girl may receive a
// tile; each missing tile is equally likely.
std::optional<TileGlobalId> BoosterHolder::GetSpecificTile(int roomId) const {
  const PuzzleCollection* puzzles = _puzzleCollection.Value();
  const std::shared_ptr<Puzzle::Puzzle> picture = puzzles ? CurrentPuzzleOf(*puzzles, roomId) : nullptr;
  if (!picture) return std::nullopt;
  std::vector<int> candidates;
  for (int tile : picture->puzzlePieces)
    if (!picture->IsCollected(tile)) candidates.push_back(tile);
  if (candidates.empty()) return std::nullopt;
  // The top of the range is excluded, so pick is a valid index; the list is known not to be empty
  // here.
  const int pick = engine::Random::Range(0, static_cast<int>(candidates.size()));
  return TileGlobalId{roomId, picture->puzzleLevel, candidates[pick]};
}

void BoosterHolder::GivePlayerTile(const std::optional<TileGlobalId>& tile, RewardType type) {
  if (!tile) return;
  int crystals = 0;
  const PuzzleCollection* puzzles = _puzzleCollection.Value();
  // Ownership is tested before the signal goes out, because whoever hears the signal may add the
  // tile to the collection.
  if (puzzles && IsTilePresent(*tile, *puzzles)) {
    const std::shared_ptr<BoosterRewards> rewards = ReadRewards();
    if (Currency::Wallet* wallet = _wallet.Value()) {
      // The amount is set only where a wallet exists to pay it; without one the signal reports 0
      // crystals.
      crystals = rewards ? rewards->defaultRewards : 0;
      wallet->Increase(crystals, CurrencyType::C);
    }
  }
  GetPuzzleTileSignal signal;
  signal.GlobalId = *tile;
  signal.DefaultGemsReward = crystals;
  // True for premium and specific tiles, false for the ordinary weighted draw.
  signal.IsGuaranteed = type != RewardType::Tile;
  if (GameCore::ISignalSystem* signals = _signalSystem.Value()) signals->Fire(signal);
}

std::vector<IdValuePair> BoosterHolder::GetEligibleRooms(const BoosterConfig& config) const {
  std::vector<IdValuePair> eligible;
  // Entries are copied with their weights, so callers may change them freely. A girl listed twice
  // stays in twice and counts with both weights.
  for (const IdValuePair& entry : config.roomWeight)
    if (CanReceivePuzzle(entry.id)) eligible.push_back(entry);
  return eligible;
}

bool BoosterHolder::CanReceivePuzzle(int id) const {
  const PuzzleCollection* puzzles = _puzzleCollection.Value();
  if (!puzzles) return false;
  const int roomId = puzzles->GetRoomIdByPuzzleId(id);
  // Room 10 and above pass without a look at the rooms; room 9 and below must exist and have been
  // opened at some time.
  if (roomId > FirstLocationRooms) return true;
  const Gameplay::Locations::Rooms::RoomsHolder* rooms = _roomsHolder.Value();
  const std::shared_ptr<Gameplay::Locations::Rooms::Room> room = rooms ? rooms->GetRoom(roomId) : nullptr;
  return room && room->WasEverOpened();
}

IdValuePair BoosterHolder::GetTileWeight(const TileGlobalId& tile, const BoosterConfig& config,
                                         const PuzzleCollection& puzzles) {
  float weight = WeightAt(config.tileWeight, tile.tileId);
  // A tile of weight 4 with a factor of 0.5 counts as 2 once owned; a factor of 0 adds nothing to
  // the total.
  if (IsTilePresent(tile, puzzles)) weight *= config.presentTileCoefficient;
  return IdValuePair{tile.tileId, weight};
}

bool BoosterHolder::IsTilePresent(const TileGlobalId& tile, const PuzzleCollection& puzzles) {
  // Looks only at the girl's current picture; the level stored in the tile is not compared.
  const std::shared_ptr<Puzzle::Puzzle> picture = CurrentPuzzleOf(puzzles, tile.puzzleId);
  return picture && picture->IsCollected(tile.tileId);
}

int BoosterHolder::GetPuzzleTier(int puzzleId, const PuzzleCollection& puzzles) {
  const std::shared_ptr<Puzzle::Puzzle> picture = CurrentPuzzleOf(puzzles, puzzleId);
  // WeightAt turns this -1 into a weight of 0.
  return picture ? picture->puzzleLevel : -1;
}

// For an empty list the walk has nothing to visit, so the result is the logged -1.
int BoosterHolder::GetRandomValue(std::span<const IdValuePair> values) {
  float sum = 0;
  for (const IdValuePair& value : values) sum += value.weight;
  return GetRandomValue(values, engine::Random::Range(0.0f, sum));
}

int BoosterHolder::GetRandomValue(std::span<const IdValuePair> values, float r) {
  // r - w0 - ... - w(i-1) <= wi, compared as r <= w0 + ... + wi: summed in the
  // order of the total, the last sum is the total, so an r drawn up to the
  // total always ends the walk.
  float reached = 0;
  // With weights 2, 3 and 5 and r = 4, the sums are 2 and then 5, so the second id is returned. If
  // all the weights are 0, r is 0 as well and the first entry wins.
  for (const IdValuePair& value : values) {
    reached += value.weight;
    if (r <= reached) return value.id;
  }
  engine::Log::Error("Algorithm error");
  return -1;
}

std::shared_ptr<BoosterRewards> BoosterHolder::ReadRewards() const {
  const Managers::Configs::ConfigManager* configs = _configManager.Value();
  std::shared_ptr<BoosterRewards> rewards = configs ? configs->TryGetConfig<BoosterRewards>(RewardsConfigName) : nullptr;
  if (!rewards) {
    engine::Log::Warning(std::string("[BoosterHolder] No configuration ") + RewardsConfigName);
    return nullptr;
  }
  // Runs on every read, before a caller looks at the chances, rows or reward lists.
  rewards->OnAfterDeserialize();
  return rewards;
}

std::shared_ptr<BoosterConfig> BoosterHolder::ReadConfig() const {
  const Managers::Configs::ConfigManager* configs = _configManager.Value();
  std::shared_ptr<BoosterConfig> config = configs ? configs->TryGetConfig<BoosterConfig>(ConfigName) : nullptr;
  if (!config) engine::Log::Warning(std::string("[BoosterHolder] No configuration ") + ConfigName);
  // Null after the warning; both tile draws that use it check for that.
  return config;
}

// The pointer leads into the given rewards, so the caller must hold on to its shared pointer for
// as long as it uses the row.
const BoosterRewards::PowerupConfig* BoosterHolder::Row(const BoosterRewards& rewards, PowerUpType type) const {
  const BoosterRewards::PowerupConfig* row = rewards.powerupConfigs.Find(type);
  if (!row) engine::Log::Warning(engine::Format("[BoosterHolder] No power-up row {0}", std::string(ToString(type))));
  return row;
}

// Called after the credit has been made, so without a signal system the player keeps the reward
// and only the announcement is lost. A bonus of 0 marks a reward that was not scaled from a
// balance.
void BoosterHolder::FirePowerUp(PowerUpType type, const BigInteger& amount, int bonus) {
  GetPowerUpSignal signal;
  signal.PowerUp = type;
  signal.Amount = amount;
  signal.Bonus = bonus;
  if (GameCore::ISignalSystem* signals = _signalSystem.Value()) signals->Fire(signal);
}

}  // namespace Boosters
