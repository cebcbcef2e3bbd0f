/*
 * Keeps each player's chip balance in a stored record and in an in-memory copy. Balance fills that
 * copy on first use and Store renews it with each write, so balance changes have to go through
 * Store. Add and Subtract check the amount, change the balance and commit; Credit puts the request
 * limits and the daily video count in front of Add.
 */
#include "server/game/ChipsWallet.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <optional>
#include <string_view>

#include "server/core/ServerClock.h"
#include "server/json/JsonFields.h"
#include "server/storage/StorageStore.h"
#include "server/storage/Transaction.h"

namespace DevServer {

namespace {

constexpr std::string_view kAmountPrefix = "{\"amount\":";

// The record as Store writes it, read without a JSON parse; nothing for any other form.
std::optional<int> Written(std::string_view text) {
  // The 2 stands for at least one digit and the closing brace.
  if (text.size() < kAmountPrefix.size() + 2 || text.substr(0, kAmountPrefix.size()) != kAmountPrefix ||
      text.back() != '}')
    return std::nullopt;
  const char* begin = text.data() + kAmountPrefix.size();
  const char* end = text.data() + text.size() - 1;
  int amount = 0;
  const auto [last, ec] = std::from_chars(begin, end, amount);
  // Digits must reach right up to the brace. A record with a further field, such as
  // {"amount":12,"x":1}, stops at the comma and is left to the JSON parse in Read.
  if (ec != std::errc() || last != end) return std::nullopt;
  return amount;
}

// The balance a stored record holds.
int Read(const std::optional<std::string>& text) {
  if (!text) return 0;
  if (const auto amount = Written(*text)) return std::max(0, *amount);
  auto value = JsonFields::Parse(*text);
  if (!value) return 0;
  return std::max(0, JsonFields::StrictInt32(*value, "amount").value_or(0));
}

}  // namespace

int ChipsWallet::Balance(const std::string& userId) {
  if (const int* held = balances_.Find(userId)) return *held;
  const int balance = Read(storage_.Value(Collection, Key, userId));
  balances_.Hold(userId, balance);
  return balance;
}

void ChipsWallet::Store(const std::string& userId, int balance) {
  storage_.Put(Collection, Key, userId, std::string(kAmountPrefix) + std::to_string(balance) + "}", 1, 0,
               clock_.NowSeconds());
  // Clamped as Read would clamp the written record, so the held balance matches what a fresh read
  // would give.
  balances_.Hold(userId, std::max(0, balance));
}

ChipsWallet::Result ChipsWallet::Add(const std::string& userId, int64_t amount, int& balance) {
  Transaction tx(db_);
  balance = Balance(userId);
  if (amount <= 0 || amount > INT_MAX) return Result::InvalidAmount;
  // Subtracting from INT_MAX avoids the overflow that balance + amount could cause: at INT_MAX -
  // 10, an amount of 11 is refused and 10 still fits.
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

int ChipsWallet::VideoCreditsToday(const std::string& userId, int64_t& day) {
  // Whole days since the Unix epoch: second 86399 is day 0 and second 86400 is day 1.
  day = clock_.NowSeconds() / 86400;
  auto object = storage_.Get(Collection, VideoCreditsKey, userId);
  if (!object) return 0;
  auto value = JsonFields::Parse(object->value);
  if (!value || !value->is_object()) return 0;
  const auto storedDay = JsonFields::StrictInt32(*value, "day");
  const auto count = JsonFields::StrictInt32(*value, "count");
  // A count from another day reads as 0, so the quota starts anew without a reset being written.
  if (!storedDay || !count || *storedDay != day) return 0;
  return std::max(0, *count);
}

ChipsWallet::Result ChipsWallet::Credit(const std::string& userId, int64_t amount, int& balance) {
  Transaction tx(db_);
  balance = Balance(userId);
  if (amount <= 0 || amount > INT_MAX) return Result::InvalidAmount;
  if (amount > limits_.maxCredit) return Result::AboveMaxCredit;
  // The amount alone marks a video credit.
  const bool video = amount == limits_.videoChips;
  int64_t day = 0;
  const int videos = video ? VideoCreditsToday(userId, day) : 0;
  if (video && videos >= limits_.videosPerDay) return Result::NoVideoCreditsLeft;
  const Result added = Add(userId, amount, balance);
  if (added != Result::Done) return added;
  if (video) {
    Json record = Json::object();
    // Written only after Add succeeded, so a refused credit does not use up one of the day's
    // videos.
    record["day"] = day;
    record["count"] = videos + 1;
    storage_.Put(Collection, VideoCreditsKey, userId, record.dump(), 0, 0, clock_.NowSeconds());
  }
  tx.Commit();
  return Result::Done;
}

}  // namespace DevServer
