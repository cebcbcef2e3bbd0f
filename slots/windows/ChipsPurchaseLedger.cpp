/*
 * Keeps one chips purchase as three integers in the key-value store, so that it survives a
 * restart, plus two flags in memory that say who may settle it. The path is Begin, Sending, then
 * Credited or Refund, either called directly or chosen by SettleByBalance. Release gives up
 * ownership, after which SettleOrphan may settle the purchase. Price and amount above zero mean
 * open; closing writes zeros rather than removing the keys.
 */
#include "slots/windows/ChipsPurchaseLedger.h"

#include <string>

#include "economy/currency/Wallet.h"
#include "framework/registry/GameManagerReference.h"
#include "framework/save/ISaveSystem.h"
#include "framework/storage/DataStorage.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/objects/WeakHandle.h"

namespace UI::Windows {
namespace {

// What only this run knows of the open purchase, for the store it lives in.
struct RunState {
  // Identifies the store the flags below belong to.
  engine::WeakHandle<Managers::DataStorage> storage;
  bool owned = false;
  // True by default, so a purchase left by an earlier run can be settled by any reported balance.
  bool anyBalance = true;
};

RunState& State() {
  static RunState state;
  return state;
}

// Every access to the store goes through here, so the flags are reset before they are used with a
// different store.
Managers::DataStorage* Storage() {
  GameCore::GameManagerReference<Managers::DataStorage> storage;
  Managers::DataStorage* current = storage.Value();
  RunState& state = State();
  // A purchase found in another store is one of an earlier run.
  if (current && !state.storage.Holds(current)) {
    state.storage.Reset(current);
    state.owned = false;
    state.anyBalance = true;
  }
  return current;
}

int ReadInt(Managers::DataStorage& storage, const char* key, int fallback) {
  int value = fallback;
  // Returns the fallback itself on a failed read, whatever the read may have left in value.
  return storage.ReadData(key, value) ? value : fallback;
}

std::string Describe(const ChipsPurchaseLedger::Purchase& p) {
  return std::to_string(p.amount) + " chips for " + std::to_string(p.price) + " crystals";
}

}  // namespace

std::optional<ChipsPurchaseLedger::Purchase> ChipsPurchaseLedger::Open() {
  Managers::DataStorage* storage = Storage();
  if (!storage) return std::nullopt;
  Purchase purchase;
  purchase.price = ReadInt(*storage, PriceKey, 0);
  purchase.amount = ReadInt(*storage, AmountKey, 0);
  purchase.chipsBefore = ReadInt(*storage, ChipsBeforeKey, NotSent);
  // Covers both a store that was never written and a purchase closed with zeros.
  if (purchase.price <= 0 || purchase.amount <= 0) return std::nullopt;
  return purchase;
}

bool ChipsPurchaseLedger::Begin(int price, int amount) {
  Managers::DataStorage* storage = Storage();
  GameCore::GameManagerReference<Currency::Wallet> walletRef;
  Currency::Wallet* wallet = walletRef.Value();
  if (!storage || !wallet || price <= 0 || amount <= 0) return false;
  // Checked before any crystals are taken, since the single set of keys would otherwise be
  // overwritten and the open purchase lost.
  if (Open()) {
    engine::Log::Warning("[ChipsPurchase] A chips purchase is still open: another waits for its outcome");
    return false;
  }
  if (wallet->GetCurrency(Currency::CurrencyType::C) < price) return false;
  wallet->Decrease(price, Currency::CurrencyType::C);
  storage->PutData(PriceKey, serial::ObjectRef(price));
  storage->PutData(AmountKey, serial::ObjectRef(amount));
  storage->PutData(ChipsBeforeKey, serial::ObjectRef(NotSent));
  State().owned = true;
  // While the owner is waiting, an arbitrary balance proves nothing about this purchase; Release
  // decides whether that changes.
  State().anyBalance = false;
  // Saved only when the payment and all three keys are in place, so the saved purchase is
  // complete.
  Save();
  return true;
}

void ChipsPurchaseLedger::Sending(int chipsBefore) {
  Managers::DataStorage* storage = Storage();
  if (!storage || !Open()) return;
  // A negative balance is stored as 0, because -1 is NotSent and would make the request look as if
  // it had never gone out.
  storage->PutData(ChipsBeforeKey, serial::ObjectRef(chipsBefore < 0 ? 0 : chipsBefore));
  Save();
}

void ChipsPurchaseLedger::Credited() {
  const auto open = Open();
  if (!open) return;
  engine::Log::Info("[ChipsPurchase] Credited: " + Describe(*open));
  Close();
  Save();
}

void ChipsPurchaseLedger::Refund() {
  const auto open = Open();
  if (!open) return;
  engine::Log::Info("[ChipsPurchase] The chips did not arrive; refunded: " + Describe(*open));
  GameCore::GameManagerReference<Currency::Wallet> wallet;
  if (Currency::Wallet* owner = wallet.Value()) owner->Increase(open->price, Currency::CurrencyType::C);
  Close();
  Save();
}

bool ChipsPurchaseLedger::SettleByBalance(int chips) {
  const auto open = Open();
  if (!open) return false;
  // With 1000 chips before and 500 bought, a balance of 1500 counts as arrived and 1499 is
  // refunded. A purchase never sent is refunded at any balance. The sum is made in long long so
  // that it cannot overflow int.
  const bool arrived = open->chipsBefore != NotSent &&
                       static_cast<long long>(chips) >= static_cast<long long>(open->chipsBefore) + open->amount;
  if (arrived)
    Credited();
  else
    Refund();
  return arrived;
}

// Leaves the purchase open in the store and changes only who may settle it.
void ChipsPurchaseLedger::Release(bool anyBalance) {
  if (!Storage()) return;
  State().owned = false;
  State().anyBalance = anyBalance;
}

void ChipsPurchaseLedger::SettleOrphan(int chips, bool afterJoin) {
  if (!Storage() || !Open()) return;
  const RunState& state = State();
  // An owned purchase is left to its owner, even after a join. An unowned one is settled by a join
  // balance, or by any other when anyBalance is set.
  if (state.owned || (!afterJoin && !state.anyBalance)) return;
  SettleByBalance(chips);
}

bool ChipsPurchaseLedger::Owned() { return Storage() && Open() && State().owned; }

void ChipsPurchaseLedger::Close() {
  if (Managers::DataStorage* storage = Storage()) {
    storage->PutData(PriceKey, serial::ObjectRef(0));
    storage->PutData(AmountKey, serial::ObjectRef(0));
    storage->PutData(ChipsBeforeKey, serial::ObjectRef(NotSent));
  }
  // Back to the defaults, so nothing carries over to the next purchase. Saving is left to the
  // caller.
  State().owned = false;
  State().anyBalance = true;
}

void ChipsPurchaseLedger::Save() {
  GameCore::GameManagerReference<Managers::SaveSystem::ISaveSystem> save;
  if (auto* system = save.Value()) system->Save();
}

}  // namespace UI::Windows
