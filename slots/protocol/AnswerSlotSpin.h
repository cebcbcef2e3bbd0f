#pragma once
// The server's answer to a bet: the stopped field (index reel * 3 + row), the
// won lines by line name, the balance after the spin (negative for a failed
// spin), the spin's win and win class, the free spins granted or left, and
// the bonus-game data when the spin started a bonus game.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/serial/core/Dictionary.h"
#include "platform/serial/json/ReadReport.h"
#include "slots/model/BonusGameResult.h"
#include "slots/protocol/SlotsConfig.h"

namespace Gameplay::Slots::Server {

// One win on one line.
struct WonObj {
  int id = 0;
  int num = 0;
  int payoff = 0;
  int winAmount = 0;
  template <class V>
  void Fields(V& v) {
    v("id", id);
    v("num", num);
    v("payoff", payoff);
    v("winAmount", winAmount);
  }
};

// A win joined with its configured line (made by the client, never sent).
struct WonLine {
  std::string name;
  int winAmount = 0;
  int num = 0;
  std::vector<ReelItem> items;
};

class AnswerSlotSpin {
 public:
  static constexpr int Reels = 5;
  static constexpr int Rows = 3;
  static constexpr int FieldSize = Reels * Rows;
  static constexpr const char* BonusWin = "bonus_win";
  static constexpr const char* BonusStage = "stage_{0}";
  static constexpr const char* BonusStageWin = "stage_{0}_win";
  static constexpr const char* BonusStageKey = "stage_{0}_{1}";
  static constexpr const char* BonusMulKey = "mul";
  static constexpr const char* BonusPrizeKey = "prize";
  // The highest win class: the big-win notice has a word for classes 1 to 5.
  static constexpr int MaxWinRate = 5;

  using Field = std::array<std::array<int, Reels>, Rows>;        // [row][reel]
  using WinField = std::array<std::array<bool, Reels>, Rows>;    // [row][reel]
  using Stages = serial::Dictionary<std::string, std::string>;

  std::vector<int> combination;
  serial::Dictionary<std::string, std::vector<WonObj>> won;
  int winAmount = 0;
  int slotWinAmount = 0;
  int winRate = 0;
  float coef = 0;
  int bonuses = 0;
  int freeSpinsCount = 0;
  int bonusWinAmount = 0;
  // Absent when the spin started no bonus game.
  std::optional<Stages> bonusGameStages;
  // The members FromJson could not take (not sent, not compared).
  serial::ReadReport unread;

  // Reads an answer; SerializationException for text that is not a JSON
  // object. Members of the wrong type or out of range are kept in `unread`.
  static AnswerSlotSpin FromJson(std::string_view json);

  // Fifteen icon ids, none negative.
  bool HasFullField() const;
  // The check at the protocol boundary: false, with the reason, for an
  // answer with a member FromJson could not take, or a field that is not 15
  // ids from 0 to iconCount - 1; clamps the win class to 0 to
  // MaxWinRate and the free-spin count to 0 and up (with a warning).
  bool Check(int iconCount, std::string& why);
  // For the log: "[1, 2, ...]" and "{line: [num x winAmount], ...}".
  std::string CombinationText() const;
  std::string WonText() const;
  // grid[row][reel] = combination[reel * 3 + row]; -1 where the answer has no id.
  Field GetField() const;
  // Every win of every entry of `won`, in order, joined with the first
  // configured line of the entry's name ("SlotsConfig", looked up anew on
  // each call); a win whose line is not configured, or whose line is not
  // five cells of reels 0-4 and rows 0-2, is left out with a warning; `num`
  // is clamped to 0 to the line's length.
  std::vector<WonLine> GetWonLines() const;
  // The first `num` cells of every won line's items.
  WinField GetWinItemsField() const;
  // The bonus game of the answer, or null without "bonus_win".
  std::shared_ptr<Tavrin::MiniGames::Slots::Data::BonusGameResult> GetBonusGameResult() const;

  template <class V>
  void Fields(V& v) {
    v("combination", combination);
    v("won", won);
    v("winAmount", winAmount);
    v("slotWinAmount", slotWinAmount);
    v("winRate", winRate);
    v("coef", coef);
    v("bonuses", bonuses);
    v("freeSpinsCount", freeSpinsCount);
    v("bonusWinAmount", bonusWinAmount);
  }
};

}  // namespace Gameplay::Slots::Server
