/*
 * Keeps local balances in three maps, current, earned and spent, and forwards chip changes to the
 * server. Local changes are immediate: the maps are updated first, then a signal reports the new
 * balance and the difference. Chip changes are requests whose outcome arrives later through
 * handlers that fire their own signals. The heart payout is computed from the spent total and the
 * balance of A, so what each mutator does to the totals decides what a reset pays.
 */
#include "economy/currency/Wallet.h"

#include "economy/numbers/Extensions.h"
#include "framework/registry/ManagersHolder.h"
#include "framework/save/ISaveSystem.h"
#include "framework/signals/catalogue/FrameworkSignals.h"
#include "framework/signals/catalogue/Signals.h"
#include "framework/storage/DataStorageKeys.h"
#include "platform/engine/core/Log.h"

namespace Currency {

using bignum::BigInteger;

namespace {
// The currencies that get a zero entry in each map. A new local currency has to be added here, and
// to the range check in RewardManager's CurrencyOf.
constexpr CurrencyType kCurrencies[] = {CurrencyType::A, CurrencyType::B, CurrencyType::C};
}

// The maps are filled with zeros before the first possible return, so the wallet is complete even
// without a save system. Saved maps then replace them whole.
Wallet::Wallet() {
  AddAllCurrencies(_wallet);
  AddAllCurrencies(_totalIncome);
  AddAllCurrencies(_totalSpend);
  Managers::SaveSystem::ISaveSystem* saveSystem = nullptr;
  if (!GameCore::ManagersHolder::TryGetManager(saveSystem)) return;
  saveSystem->AddSaveable(this);
  if (auto saved = saveSystem->TryGetSave<Wallet>()) {
    _wallet = Amounts(saved->_wallet);
    _totalIncome = Amounts(saved->_totalIncome);
    _totalSpend = Amounts(saved->_totalSpend);
    // An older file may lack a currency; it counts as zero.
    AddAllCurrencies(_wallet);
    // Relies on TryAdd leaving existing entries alone; otherwise this would wipe the amounts just
    // loaded.
    AddAllCurrencies(_totalIncome);
    AddAllCurrencies(_totalSpend);
  }
}

// For the object a reader fills through Fields. It must not do the default constructor's work,
// which would register this temporary wallet for saving and look up the save again.
Wallet::Wallet(serial::ForReading) {}

void Wallet::AddAllCurrencies(Amounts& amounts) {
  for (CurrencyType type : kCurrencies) amounts.TryAdd(type, BigInteger());
}

// A missing entry reads as zero and is not inserted, unlike operator[] in the mutators.
BigInteger Wallet::ValueOf(const Amounts& amounts, CurrencyType type) {
  const BigInteger* value = amounts.Find(type);
  return value ? *value : BigInteger();
}

BigInteger Wallet::GetCurrency(CurrencyType type) const { return ValueOf(_wallet, type); }
BigInteger Wallet::TotalIncome(CurrencyType type) const { return ValueOf(_totalIncome, type); }
BigInteger Wallet::TotalSpend(CurrencyType type) const { return ValueOf(_totalSpend, type); }

void Wallet::Increase(const BigInteger& value, CurrencyType type) {
  _wallet[type] += value;
  _totalIncome[type] += value;
  FireCurrencyUpdatedEvent(type, value);
}

// Spending 30 from 100 leaves 70, adds 30 to the spent total and reports a delta of -30. For A,
// the balance plus the spent total is unchanged, so buying something does not lower the next heart
// payout.
void Wallet::Decrease(const BigInteger& value, CurrencyType type) {
  _wallet[type] -= value;
  _totalSpend[type] += value;
  FireCurrencyUpdatedEvent(type, -value);
}

// Leaves both totals alone. The difference must be taken before the assignment, since balance
// refers to the map entry itself: from 100 to 40 it is -60.
void Wallet::SetCurrency(const BigInteger& value, CurrencyType type) {
  BigInteger& balance = _wallet[type];
  const BigInteger delta = value - balance;
  balance = value;
  FireCurrencyUpdatedEvent(type, delta);
}

// Reads the current value from the map, so callers must update the map first. Without a signal
// system the change stands but is not announced.
void Wallet::FireCurrencyUpdatedEvent(CurrencyType type, const BigInteger& delta) {
  GameCore::ISignalSystem* signals = nullptr;
  if (!GameCore::ManagersHolder::TryGetManager(signals)) return;
  Signals::WalletUpdatedSignal signal;
  signal.CurrencyType = type;
  signal.CurrentValue = GetCurrency(type);
  signal.Delta = delta;
  signals->Fire(signal);
}

float Wallet::BCurrencyMultiplier() const {
  Managers::DataStorage* storage = _dataStorage.Value();
  return storage ? storage->ReadData(Managers::DataStorageKeys::BCurrencyMultiplier, DefaultBCurrencyMultiplier)
                 : DefaultBCurrencyMultiplier;
}

void Wallet::SetBCurrencyMultiplier(float value) {
  if (Managers::DataStorage* storage = _dataStorage.Value())
    storage->PutData(Managers::DataStorageKeys::BCurrencyMultiplier, value);
}

// With 600000 spent and 400000 held, the roots of 1000000 are 1000 and then 31. A stored bonus of
// 1 and an upgrade bonus of 1.5 make 46, because each multiplication drops the fraction.
BigInteger Wallet::GetBCurrency() const {
  const BigInteger earned = TotalSpend(CurrencyType::A) + GetCurrency(CurrencyType::A);
  BigInteger hearts = Extensions::Sqrt(Extensions::Sqrt(earned));
  Managers::DataStorage* storage = _dataStorage.Value();
  const float bonus = storage ? storage->ReadData(Managers::DataStorageKeys::BCurrencyBonus, DefaultBCurrencyBonus)
                              : DefaultBCurrencyBonus;
  hearts = Extensions::MultiplyByDouble(hearts, bonus);
  // Without the upgrades there is no bonus of theirs.
  const ICurrencyBonusProvider* upgrades = _upgradesManager.Value();
  return Extensions::MultiplyByDouble(hearts, upgrades ? upgrades->GetCurrencyBonus(CurrencyType::B) : 1.0);
}

// The payout comes first because it reads the balance, spent total and bonus that the later lines
// clear. Handlers of its signal therefore still see the old balance of A. The spent total is
// cleared by hand, as SetCurrency does not touch it; the income total of A is kept.
void Wallet::DoReset() {
  Increase(GetBCurrency(), CurrencyType::B);
  _totalSpend[CurrencyType::A] = BigInteger();
  SetCurrency(BigInteger(), CurrencyType::A);
  if (Managers::DataStorage* storage = _dataStorage.Value())
    storage->PutData(Managers::DataStorageKeys::BCurrencyBonus, DefaultBCurrencyBonus);
  SetBCurrencyMultiplier(DefaultBCurrencyMultiplier);
}

engine::Task<int> Wallet::GetRemoteCurrency(RemoteCurrencyType type, engine::Action<> onError) {
  GameServer::IServer* server = _serverConnection.Value();
  if (!server) {
    onError.InvokeIfAlive();
    co_return 0;
  }
  // The read reports its own failures; the wallet reports only a silent miss.
  auto reported = std::make_shared<bool>(false);
  engine::Action<> reportOnce = [onError, reported] {
    *reported = true;
    onError.InvokeIfAlive();
  };
  std::shared_ptr<ServerData> data =
      co_await server->ReadDataAsync<ServerData>(RemoteWalletCollection, std::string(ToString(type)), reportOnce);
  if (data) co_return data->amount;
  if (!*reported) onError.InvokeIfAlive();
  co_return 0;
}

GameServer::IServerCommunication* Wallet::ServerCommunication() const {
  GameServer::IServer* server = _serverConnection.Value();
  return server ? server->ServerCommunication() : nullptr;
}

void Wallet::AddRemoteCurrency(int amount) { SendRemoteCurrency(AddCurrencyCommand, amount, _addListenedOn); }

void Wallet::SubtractRemoteCurrency(int amount) { SendRemoteCurrency(SubCurrencyCommand, amount, _subListenedOn); }

// The pointer is taken by reference so that each command remembers its own channel. A second
// request on the same channel skips registration; registering again would fire the signal twice
// per reply. The handlers are added before the request is sent, so they are in place when the
// reply comes.
void Wallet::SendRemoteCurrency(const char* command, int amount, GameServer::IServerCommunication*& listenedOn) {
  GameServer::IServerCommunication* communication = ServerCommunication();
  if (!communication) {
    engine::Log::Warning(std::string("[Wallet] No server for ") + command);
    // With no channel the failure signal fires at once, before the caller gets control back.
    OnRemoteCurrencyFailed(GameServer::ErrorValue{10, "Not connected"});
    return;
  }
  // Every reply reaches every handler of its command: one registration per channel.
  if (listenedOn != communication) {
    communication->AddListener<ServerData>(command, engine::Bind<&Wallet::OnRemoteCurrencyUpdated>(this),
                                           engine::Bind<&Wallet::OnRemoteCurrencyFailed>(this));
    listenedOn = communication;
  }
  communication->SendRequest(command, ServerData(amount));
}

// The amount in the reply is not used; the signal only tells which currency changed.
void Wallet::OnRemoteCurrencyUpdated(const ServerData&) {
  if (GameCore::ISignalSystem* signals = _signalSystem.Value()) {
    RemoteCurrencyUpdatedSignal signal;
    signal.CurrencyType = RemoteCurrencyType::D;
    signals->Fire(signal);
  }
}

void Wallet::OnRemoteCurrencyFailed(const GameServer::ErrorValue&) {
  if (GameCore::ISignalSystem* signals = _signalSystem.Value()) {
    RemoteCurrencyFailedSignal signal;
    signal.CurrencyType = RemoteCurrencyType::D;
    signals->Fire(signal);
  }
}

// shared_from_this throws std::bad_weak_ptr while no shared_ptr owns the wallet, which includes
// the whole of the constructor that registers it.
serial::ObjectRef Wallet::GetSaveContainer() { return serial::ObjectRef(shared_from_this()); }

}  // namespace Currency
