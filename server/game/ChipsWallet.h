#pragma once
// The chips of every player: the storage object "RemoteWallet"/"D" {"amount"},
// readable by its owner and written only by the server. A balance is a 32-bit
// count that never goes below zero.
//
// Credits a client asks for itself (chips bought for crystals, which live on
// the client, and the chips of rewarded videos) are bounded: at most
// `maxCredit` chips in one request, and a credit of exactly `videoChips` is a
// video's, of which a player gets `videosPerDay` in a UTC day (counted in the
// player's "RemoteWallet"/"VideoCredits" {"day", "count"}, which no client
// reads or writes).
#include <cstdint>
#include <string>

#include "server/storage/RowCache.h"

namespace DevServer {

class Database;
class ServerClock;
class StorageStore;

// What a client may credit itself with (ServerOptions has the settings).
struct ChipsCreditLimits {
  int maxCredit = 13000;
  int videoChips = 400;
  int videosPerDay = 3;
};

class ChipsWallet {
 public:
  using CreditLimits = ChipsCreditLimits;
  static constexpr const char* Collection = "RemoteWallet";
  static constexpr const char* Key = "D";

  static constexpr const char* VideoCreditsKey = "VideoCredits";

  ChipsWallet(Database& db, StorageStore& storage, const ServerClock& clock, CreditLimits limits = {})
      : db_(db), storage_(storage), clock_(clock), limits_(limits), balances_(db) {}

  enum class Result { Done, InvalidAmount, LowBalance, TooMuch, AboveMaxCredit, NoVideoCreditsLeft };

  // 0 without a record. Read once and then held with every Store: the
  // record is written only here.
  int Balance(const std::string& userId);
  // Inside the caller's transaction.
  void Store(const std::string& userId, int balance);
  // Each in a transaction of its own; `balance` is the balance afterwards (or as it stays).
  Result Add(const std::string& userId, int64_t amount, int& balance);
  Result Subtract(const std::string& userId, int64_t amount, int& balance);
  // A credit the client asked for, within the limits.
  Result Credit(const std::string& userId, int64_t amount, int& balance);
  const CreditLimits& Limits() const { return limits_; }

 private:
  // The video credits of the user today, and the day.
  int VideoCreditsToday(const std::string& userId, int64_t& day);

  Database& db_;
  StorageStore& storage_;
  const ServerClock& clock_;
  CreditLimits limits_;
  RowCache<int> balances_;
};

}  // namespace DevServer
