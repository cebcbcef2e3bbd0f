#pragma once
// The chips of every player: the storage object "RemoteWallet"/"D" {"amount"},
// readable by its owner and written only by the server. A balance is a 32-bit
// count that never goes below zero.
#include <cstdint>
#include <string>

namespace DevServer {

class Database;
class ServerClock;
class StorageStore;

class ChipsWallet {
 public:
  static constexpr const char* Collection = "RemoteWallet";
  static constexpr const char* Key = "D";

  ChipsWallet(Database& db, StorageStore& storage, const ServerClock& clock)
      : db_(db), storage_(storage), clock_(clock) {}

  enum class Result { Done, InvalidAmount, LowBalance, TooMuch };

  // 0 without a record.
  int Balance(const std::string& userId);
  // Inside the caller's transaction.
  void Store(const std::string& userId, int balance);
  // Each in a transaction of its own; `balance` is the balance afterwards (or as it stays).
  Result Add(const std::string& userId, int64_t amount, int& balance);
  Result Subtract(const std::string& userId, int64_t amount, int& balance);

 private:
  Database& db_;
  StorageStore& storage_;
  const ServerClock& clock_;
};

}  // namespace DevServer
