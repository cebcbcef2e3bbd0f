#pragma once
// The records of the slot match: the "joinSlots" body and reply, the client's
// match messages, the envelope of every server match message and the chips
// balance it carries for op codes 0, 2 and 4. JSON member names are the field
// names, in this order.
#include <string>

#include "framework/server/BaseDTO.h"

namespace Gameplay::Slots::Server {

// Body of "joinSlots": the slot type's name.
class JoinData : public GameServer::BaseDTO {
 public:
  JoinData() = default;
  explicit JoinData(std::string slot) : slot(std::move(slot)) {}
  std::string slot;
  template <class V>
  void Fields(V& v) {
    v("slot", slot);
  }
};

// Reply of "joinSlots": the match id.
struct StringValue {
  std::string value;
  template <class V>
  void Fields(V& v) {
    v("value", value);
  }
};

// "bet" and "addBalance".
struct MatchData {
  std::string command;
  int bet = 0;
  int lines = 0;
  int purchase = 0;
  template <class V>
  void Fields(V& v) {
    v("command", command);
    v("bet", bet);
    v("lines", lines);
    v("purchase", purchase);
  }
};

// "bonus": the chips won in a local bonus game.
struct BonusData {
  std::string command;
  int winAmount = 0;
  template <class V>
  void Fields(V& v) {
    v("command", command);
    v("winAmount", winAmount);
  }
};

// The envelope of a server match message; `jsonData` is a JSON document as
// text. `error` is not read.
struct Response {
  std::string error;
  std::string jsonData;
  template <class V>
  void Fields(V& v) {
    v("error", error);
    v("jsonData", jsonData);
  }
};

// The chips balance; on joining (op code 0) also the free-spin run the
// server keeps for this theme: the spins left and the bet per line they are
// played at (0 and 0 without a run).
struct Player {
  int balance = 0;
  int freeSpinsCount = 0;
  int freeSpinBet = 0;
  template <class V>
  void Fields(V& v) {
    v("balance", balance);
    v("freeSpinsCount", freeSpinsCount);
    v("freeSpinBet", freeSpinBet);
  }
};

}  // namespace Gameplay::Slots::Server
