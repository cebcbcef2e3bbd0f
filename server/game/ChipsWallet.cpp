#include "server/game/ChipsWallet.h"

#include <climits>

#include "server/core/ServerClock.h"
#include "server/json/JsonFields.h"
#include "server/storage/StorageStore.h"
#include "server/storage/Transaction.h"

namespace DevServer {

int ChipsWallet::Balance(const std::string& userId) {
  auto text = storage_.Value(Collection, Key, userId);
  if (!text) return 0;
  auto value = JsonFields::Parse(*text);
  if (!value) return 0;
  return std::max(0, JsonFields::StrictInt32(*value, "amount").value_or(0));
}

void ChipsWallet::Store(const std::string& userId, int balance) {
  Json value = Json::object();
  value["amount"] = balance;
  storage_.Put(Collection, Key, userId, value.dump(), 1, 0, clock_.NowSeconds());
}

ChipsWallet::Result ChipsWallet::Add(const std::string& userId, int64_t amount, int& balance) {
  Transaction tx(db_);
  balance = Balance(userId);
  if (amount <= 0 || amount > INT_MAX) return Result::InvalidAmount;
  if (amount > INT_MAX - balance) return Result::TooMuch;
  balance += static_cast<int>(amount);
  Store(userId, balance);
  tx.Commit();
  return Result::Done;
}

ChipsWallet::Result ChipsWallet::Subtract(const std::string& userId, int64_t amount, int& balance) {
  Transaction tx(db_);
  balance = Balance(userId);
  if (amount <= 0 || amount > INT_MAX) return Result::InvalidAmount;
  if (amount > balance) return Result::LowBalance;
  balance -= static_cast<int>(amount);
  Store(userId, balance);
  tx.Commit();
  return Result::Done;
}

}  // namespace DevServer
