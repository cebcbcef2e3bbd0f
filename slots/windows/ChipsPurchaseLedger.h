#pragma once
// Chips bought for crystals. The crystals are taken when the purchase starts
// and the purchase is kept in the key-value store, and saved, before the
// chips are asked of the server. It stays open until its outcome is known,
// which may come after a time-out, over a new socket or in a later run: the
// crystals then stay spent when the chips arrived and are given back when
// they did not. One purchase is open at a time.
//
// The purchase's owner (the slot scene's purchase, the lobby's queue)
// settles it by the server's answer, or, when no answer can come any more,
// by the balance read afterwards: the chips arrived when the balance is at
// least the one before the request plus the chips bought. An open purchase
// nobody owns (its owner gone, or from an earlier run) is settled by the
// next balance the server reports that cannot come before it.
#include <optional>

namespace UI::Windows {

class ChipsPurchaseLedger {
 public:
  static constexpr const char* PriceKey = "ChipsPurchasePrice";
  static constexpr const char* AmountKey = "ChipsPurchaseAmount";
  static constexpr const char* ChipsBeforeKey = "ChipsPurchaseChipsBefore";
  // The chips before, until the request is sent.
  static constexpr int NotSent = -1;

  struct Purchase {
    int price = 0;   // crystals
    int amount = 0;  // chips
    int chipsBefore = NotSent;
  };

  // The open purchase, if any.
  static std::optional<Purchase> Open();
  // Takes `price` crystals and opens the purchase of `amount` chips, owned by
  // the caller; false, with nothing taken, when one is open already, the
  // crystals are short or there is no wallet or store.
  static bool Begin(int price, int amount);
  // The request goes out now; `chipsBefore` is the balance before it.
  static void Sending(int chipsBefore);
  // The chips arrived: the crystals stay spent.
  static void Credited();
  // The chips did not arrive: the crystals come back.
  static void Refund();
  // Settles by a balance the server reported after the request; true when
  // the chips arrived.
  static bool SettleByBalance(int chips);
  // The owner gives up. `anyBalance`: no answer can come any more, so any
  // later balance settles it; otherwise only the balance of a slot match's
  // join (which follows whatever was sent before it on the socket).
  static void Release(bool anyBalance);
  // Settles an open purchase nobody owns by `chips`; `afterJoin`: the
  // balance of a slot match's join.
  static void SettleOrphan(int chips, bool afterJoin);
  static bool Owned();

 private:
  static void Close();
  static void Save();
};

}  // namespace UI::Windows
