#pragma once
// Turns one chest reward into its effect: a power-up (coins worth seconds of
// income, a time skip, crystals), a puzzle tile drawn by weight, a premium or
// a specific tile, or coins scaled from a balance. Currency is credited here;
// every granted reward is announced with one of the two signals below, which
// the chest window turns into cards. A new tile is added to the collection
// by the chest window, not here. Keeps no state; the configurations are read
// on every call.
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "economy/boosters/BoosterConfig.h"
#include "economy/boosters/BoosterRewards.h"
#include "economy/boosters/IdValuePair.h"
#include "framework/registry/GameManagerReference.h"
#include "framework/registry/IGameManager.h"
#include "framework/shared/BoosterTypes.h"
#include "framework/shared/TileGlobalId.h"
#include "framework/signals/catalogue/FrameworkSignals.h"
#include "platform/bignum/BigInteger.h"

namespace Currency {
class Wallet;
}
namespace GameCore {
class ISignalSystem;
}
namespace Gameplay::Locations::Rooms {
class RoomsHolder;
}
namespace Managers::Configs {
class ConfigManager;
}
namespace Puzzle {
class PuzzleCollection;
}

namespace Boosters {

class RewardManager;

class BoosterHolder : public virtual GameCore::IGameManager {
 public:
  using RewardSignal = ::Boosters::RewardSignal;
  using GetPowerUpSignal = ::Boosters::GetPowerUpSignal;
  using GetPuzzleTileSignal = ::Boosters::GetPuzzleTileSignal;

  static constexpr const char* ConfigName = "BoosterConfig";
  static constexpr const char* RewardsConfigName = "BoosterRewards";
  // Girls whose room lies in the first location need it opened once.
  static constexpr int FirstLocationRooms = 9;
  // The longest walk of a premium tile draw.
  static constexpr long long PremiumTileSteps = 1000000000;

  // The rewards of a chest type, in order; none for an unknown type.
  BoosterRewards::RewardContent GetRewards(int containerType) const;
  // Applies one reward; roomId is the chest's subtype (the girl of a specific tile).
  void ApplyReward(RewardType reward, int roomId);

  // A power-up drawn by its chance.
  void GetPowerUp();
  // The row's formula with "{0}" = a random integer from minValue to maxValue.
  bignum::BigInteger GetValueFromConfig(const BoosterRewards::PowerupConfig& config) const;
  void GetCoinsFromConfig(const BoosterRewards::PowerupConfig& config);
  void GetTimeSkip(const BoosterRewards::PowerupConfig& config);
  void GetPremiumFromConfig(const BoosterRewards::PowerupConfig& config);
  // Coins scaled from the hearts, and from the coins.
  void ApplyMultiplier();
  void ApplyACurrencyMultiplier();

  // A tile by the configured weights; may be one the player owns.
  std::optional<Puzzle::TileGlobalId> GetTileFromBooster() const;
  // A tile the player does not own, the first candidates the likeliest.
  std::optional<Puzzle::TileGlobalId> GetPremiumTile() const;
  // A tile the player does not own of the current picture of girl `roomId`.
  std::optional<Puzzle::TileGlobalId> GetSpecificTile(int roomId) const;
  // Pays the crystals of a tile already owned and fires GetPuzzleTileSignal;
  // no tile does nothing.
  void GivePlayerTile(const std::optional<Puzzle::TileGlobalId>& tile, RewardType type);

  // The configured girls, in order, that may receive a tile.
  std::vector<IdValuePair> GetEligibleRooms(const BoosterConfig& config) const;
  // A girl whose room is beyond the first location, or whose room was ever opened.
  bool CanReceivePuzzle(int id) const;
  // The tile's configured weight (0 without one), times the owned-tile factor
  // when the player has it.
  static IdValuePair GetTileWeight(const Puzzle::TileGlobalId& tile, const BoosterConfig& config,
                                   const Puzzle::PuzzleCollection& puzzles);
  // The tile is among the collected tiles of its girl's current picture.
  static bool IsTilePresent(const Puzzle::TileGlobalId& tile, const Puzzle::PuzzleCollection& puzzles);
  // The level of the girl's current picture; -1 for an unknown girl.
  static int GetPuzzleTier(int puzzleId, const Puzzle::PuzzleCollection& puzzles);

  // A weighted draw: r from 0 to the sum of the weights, then the walk. -1
  // (and "Algorithm error") when the walk ends without an id.
  static int GetRandomValue(std::span<const IdValuePair> values);
  // The walk with a given r.
  static int GetRandomValue(std::span<const IdValuePair> values, float r);

 private:
  std::shared_ptr<BoosterRewards> ReadRewards() const;
  std::shared_ptr<BoosterConfig> ReadConfig() const;
  const BoosterRewards::PowerupConfig* Row(const BoosterRewards& rewards, PowerUpType type) const;
  void FirePowerUp(PowerUpType type, const bignum::BigInteger& amount, int bonus);

  GameCore::GameManagerReference<Managers::Configs::ConfigManager> _configManager;
  GameCore::GameManagerReference<Currency::Wallet> _wallet;
  GameCore::GameManagerReference<Gameplay::Locations::Rooms::RoomsHolder> _roomsHolder;
  GameCore::GameManagerReference<Puzzle::PuzzleCollection> _puzzleCollection;
  GameCore::GameManagerReference<RewardManager> _rewardManager;
  GameCore::GameManagerReference<GameCore::ISignalSystem> _signalSystem;
};

}  // namespace Boosters
