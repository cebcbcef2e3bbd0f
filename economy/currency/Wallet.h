#pragma once
// The player's money. The local currencies (A coins, B hearts, C crystals)
// are big integers kept here with what was ever added and spent; the chips
// (D) live on the game server and are read and changed there. Every change
// of a local balance fires WalletUpdatedSignal after the maps are updated.
// Decrease does not check the balance: spenders compare first.
//
// The wallet is its own save container; create it with std::make_shared
// (GetSaveContainer hands out the shared object).
#include <memory>
#include <string>
#include <string_view>

#include "economy/currency/ICurrencyBonusProvider.h"
#include "framework/registry/GameManagerReference.h"
#include "framework/save/ISaveable.h"
#include "framework/server/BaseDTO.h"
#include "framework/server/ErrorValue.h"
#include "framework/server/IServer.h"
#include "framework/shared/CurrencyType.h"
#include "framework/shared/IWallet.h"
#include "framework/signals/ISignalSystem.h"
#include "framework/storage/DataStorage.h"
#include "platform/bignum/BigInteger.h"
#include "platform/engine/async/Task.h"
#include "platform/engine/core/Delegate.h"
#include "platform/engine/objects/Lifetime.h"
#include "platform/serial/core/Describe.h"
#include "platform/serial/core/Dictionary.h"
#include "platform/serial/core/Object.h"

namespace Currency {

class Wallet : public serial::Object,
               public IWallet,
               public Managers::SaveSystem::ISaveable,
               public engine::Lifetime,
               public std::enable_shared_from_this<Wallet> {
 public:
  static constexpr std::string_view NetClassName = "Currency.Wallet";

  // The chips record of the server: storage value and command body.
  class ServerData : public GameServer::BaseDTO {
   public:
    ServerData() = default;
    explicit ServerData(int amount) : amount(amount) {}
    int amount = 0;
    template <class V>
    void Fields(V& v) {
      v("amount", amount);
    }
  };

  static constexpr float DefaultBCurrencyMultiplier = 0.02f;
  static constexpr float DefaultBCurrencyBonus = 1.0f;
  static constexpr const char* RemoteWalletCollection = "RemoteWallet";
  static constexpr const char* AddCurrencyCommand = "addCurrency";
  static constexpr const char* SubCurrencyCommand = "subCurrency";

  // Zero in every currency; registered with the save system when there is
  // one, taking over a saved wallet's balances and totals.
  Wallet();
  explicit Wallet(serial::ForReading);

  bignum::BigInteger GetCurrency(CurrencyType type) const override;
  void Increase(const bignum::BigInteger& value, CurrencyType type) override;
  void Decrease(const bignum::BigInteger& value, CurrencyType type) override;
  void SetCurrency(const bignum::BigInteger& value, CurrencyType type) override;
  void FireCurrencyUpdatedEvent(CurrencyType type, const bignum::BigInteger& delta);

  bignum::BigInteger TotalIncome(CurrencyType type) const;
  bignum::BigInteger TotalSpend(CurrencyType type) const;

  // The room income bonus per heart, stored as "BCurrencyMultiplier".
  float BCurrencyMultiplier() const;
  void SetBCurrencyMultiplier(float value);

  // The hearts a reset would pay now: the fourth root of what currency A
  // earned and spent since the last reset, times the stored bonus and the
  // upgrades' bonus of B.
  bignum::BigInteger GetBCurrency() const;
  // The currency part of the reset: pays the hearts and clears currency A.
  void DoReset();

  // The chips balance on the server; 0 (and onError, once) when it cannot be read.
  engine::Task<int> GetRemoteCurrency(RemoteCurrencyType type, engine::Action<> onError = nullptr);
  // Change the chips on the server; the reply fires RemoteCurrencyUpdatedSignal
  // or RemoteCurrencyFailedSignal.
  void AddRemoteCurrency(int amount);
  void SubtractRemoteCurrency(int amount);
  // The server's command channel; null without a server.
  GameServer::IServerCommunication* ServerCommunication() const;

  serial::ObjectRef GetSaveContainer() override;

  // LifeToken() expires with the wallet, so handlers registered elsewhere stop with it.

  template <class V>
  void Fields(V& v) {
    v("_wallet", _wallet, serial::NonPublic);
    v("_totalIncome", _totalIncome, serial::NonPublic);
    v("_totalSpend", _totalSpend, serial::NonPublic);
  }

 private:
  using Amounts = serial::Dictionary<CurrencyType, bignum::BigInteger>;

  static void AddAllCurrencies(Amounts& amounts);
  static bignum::BigInteger ValueOf(const Amounts& amounts, CurrencyType type);
  void SendRemoteCurrency(const char* command, int amount, GameServer::IServerCommunication*& listenedOn);
  void OnRemoteCurrencyUpdated(const ServerData& data);
  void OnRemoteCurrencyFailed(const GameServer::ErrorValue& error);

  GameCore::GameManagerReference<ICurrencyBonusProvider> _upgradesManager;
  GameCore::GameManagerReference<Managers::DataStorage> _dataStorage;
  GameCore::GameManagerReference<GameServer::IServer> _serverConnection;
  GameCore::GameManagerReference<GameCore::ISignalSystem> _signalSystem;
  Amounts _wallet;
  Amounts _totalIncome;
  Amounts _totalSpend;

  // The command channels the reply handlers are registered with, once each.
  GameServer::IServerCommunication* _addListenedOn = nullptr;
  GameServer::IServerCommunication* _subListenedOn = nullptr;
};

}  // namespace Currency
