/*
 * Runs one player's play at one slot theme: it checks each message, applies it to the stored chips
 * and state, and answers. Data validates a command and passes it to Bet, AddChips or BonusWin, and
 * a scripted entry may replace, delay or hold back the usual course. Free spins and a pending
 * bonus live in the state store and chips in the wallet; the match keeps no copy of either and
 * reads them when a command needs them. A spin has to win a bonus game before a claim for it is
 * paid.
 */
#include "server/game/SlotMatch.h"

#include <algorithm>
#include <climits>

#include "server/core/ServerLog.h"
#include "server/game/ChipsWallet.h"
#include "server/game/PayLines.h"
#include "server/game/SlotScript.h"
#include "server/game/SlotState.h"
#include "server/game/SlotTypes.h"
#include "server/json/JsonFields.h"
#include "server/json/JsonWriter.h"
#include "server/json/PlainMembers.h"
#include "server/storage/Database.h"
#include "server/storage/Transaction.h"

namespace DevServer {

// machine_ is built from the member slot_, not the moved-from parameter, so slot_ must stay
// declared before machine_.
SlotMatch::SlotMatch(Services services, std::string matchId, std::string ownerId, std::string slot, uint64_t seed)
    : s_(services),
      matchId_(std::move(matchId)),
      ownerId_(std::move(ownerId)),
      slot_(std::move(slot)),
      machine_(SlotTypes::HasBonusGame(slot_), services.settings.payLines),
      rng_(seed) {}

std::optional<std::string> SlotMatch::JoinAttempt(const Presence& presence) {
  if (presence.userId != ownerId_) return std::string("This slot match belongs to another player.");
  return std::nullopt;
}

void SlotMatch::Joined(const Presence& presence) {
  // With the free-spin run this theme keeps, so the client plays it on.
  const SlotState state = s_.states.Load(ownerId_, slot_);
  Json player = Json::object();
  player["balance"] = s_.wallet.Balance(ownerId_);
  player["freeSpinsCount"] = state.freeSpins;
  // The bet of a finished run can remain in the state, so it is sent only while spins are left.
  player["freeSpinBet"] = state.freeSpins > 0 ? state.freeSpinBet : 0;
  Reply(presence, GameStarted, player.dump());
}

void SlotMatch::Reply(const Presence& to, int64_t opCode, const std::string& jsonData, const std::string& error) {
  Answer(to, opCode, jsonData, error, nullptr);
}

void SlotMatch::Answer(const Presence& to, int64_t opCode, const std::string& jsonData, const std::string& error,
                       const ScriptedAnswer* script) {
  if (!script || (!script->withhold && script->delaySeconds <= 0)) {
    s_.output.SendEnvelope(matchId_, to, opCode, error, jsonData);
    return;
  }
  // The closure holds copies and a reference to the output instead of this, so a late answer can
  // go out after the match has ended; the output has to outlive it.
  MatchOutput& output = s_.output;
  auto send = [&output, matchId = matchId_, to, opCode, error, jsonData] {
    output.SendEnvelope(matchId, to, opCode, error, jsonData);
  };
  if (script->withhold) {
    s_.log.Info("Slot match " + matchId_ + ": an answer is held back");
    s_.script.Hold(ownerId_, send);
  } else {
    s_.script.PostAfter(script->delaySeconds, send);
  }
}

// True means the script has dealt with the command and the caller must not spin or credit. An
// entry with only a combination, a delay or a hold gives false: the command runs as usual and the
// entry then shapes or times its answer.
bool SlotMatch::Scripted(const Presence& to, const ScriptedAnswer& script) {
  if (script.dropSocket) {
    s_.log.Info("Slot match " + matchId_ + ": the script drops the player's socket");
    if (s_.dropSocket) s_.dropSocket(to.sessionId);
    return true;
  }
  if (!script.opCode && !script.jsonData) return false;
  // Text without an op code goes out as a spin's answer. An op code without text gets a body made
  // here, with the real balance for the three codes that carry one.
  const int64_t op = script.opCode.value_or(SpinAnswer);
  std::string data;
  if (script.jsonData) {
    data = *script.jsonData;
  } else if (op == GameStarted || op == LowBalance || op == BalanceUpdated) {
    Json player = Json::object();
    player["balance"] = s_.wallet.Balance(ownerId_);
    data = player.dump();
  } else {
    data = "{}";
  }
  Answer(to, op, data, "", &script);
  return true;
}

void SlotMatch::SendBalance(const Presence& to, int64_t opCode, int balance, const std::string& error) {
  Json player = Json::object();
  player["balance"] = balance;
  Reply(to, opCode, player.dump(), error);
}

void SlotMatch::Data(const Presence& sender, int64_t opCode, const std::string& data) {
  if (opCode != 0) return;
  const auto message = PlainMembers::Parse(data);
  // A text that does not parse leaves the command empty and ends in the refusal below, so the
  // branches can use message without a check of their own.
  const std::string command = message ? message->String("command").value_or("") : std::string();
  auto refuse = [&](const std::string& why) {
    Json error = Json::object();
    error["Code"] = 5;
    error["Message"] = why;
    Reply(sender, MatchError, error.dump(), why);
  };
  try {
    if (command == "bet") {
      auto bet = message->StrictInt32("bet");
      auto lines = message->StrictInt32("lines");
      if (!bet || *bet < s_.settings.minBet || *bet > s_.settings.maxBet) return refuse("The bet is out of range.");
      // Every bet plays all the lines of "SlotsConfig", as the game does.
      if (!lines || *lines != s_.settings.lines) return refuse("The number of lines is not the game's.");
      Bet(sender, *bet, *lines);
    } else if (command == "addBalance") {
      auto purchase = message->StrictInt32("purchase");
      if (!purchase || *purchase <= 0) return refuse("The purchase must be a positive whole number.");
      AddChips(sender, *purchase);
    } else if (command == "bonus") {
      auto win = message->StrictInt32("winAmount");
      if (!win || *win < 0) return refuse("The bonus win must be a whole number of at least 0.");
      // Taken only after the amount is checked, so a refused message uses up no entry. Only the
      // drop and the hold matter for a claim; with other entries it is paid as usual. A drop
      // leaves the stored state as it was.
      if (const auto script = s_.script.Next(ownerId_, sender.username, SlotScript::Bonus)) {
        if (script->dropSocket) {
          Scripted(sender, *script);
          return;
        }
        if (script->withhold) {
          HoldClaim(sender, *win);
          return;
        }
      }
      BonusWin(sender, *win);
    } else {
      refuse("Unknown command.");
    }
  } catch (const std::exception& e) {
    s_.log.Error("Slot match " + matchId_ + " failed: " + e.what());
    Reply(sender, ServerError, "{}", "Internal error.");
  }
}

void SlotMatch::Bet(const Presence& to, int bet, int lines) {
  const std::optional<ScriptedAnswer> script = s_.script.Next(ownerId_, to.username, SlotScript::Bet);
  if (script && Scripted(to, *script)) return;
  Spin(to, bet, lines, script ? &*script : nullptr);
}

void SlotMatch::Spin(const Presence& to, int bet, int lines, const ScriptedAnswer* script) {
  // Spans the reads of state and chips and both writes, so stake, win and free-spin count are
  // committed together. The answer is built after the commit.
  Transaction tx(s_.db);
  SlotState state = s_.states.Load(ownerId_, slot_);
  const SlotState before = state;
  int64_t balance = s_.wallet.Balance(ownerId_);
  const bool free = state.freeSpins > 0;
  // A free spin plays the bet and lines that won the run, whatever the message asks for, and takes
  // no stake.
  const int playBet = free ? state.freeSpinBet : bet;
  const int playLines = free ? state.freeSpinLines : lines;
  const int64_t totalBet = static_cast<int64_t>(playBet) * playLines;
  if (!free) {
    if (balance < totalBet) {
      SendBalance(to, LowBalance, static_cast<int>(balance), "Not enough chips.");
      return;
    }
    balance -= totalBet;
  }
  // A claim after this spin is no repeat of the last one paid.
  state.bonusPaid = false;

  // A scripted field fixes only the icons; stake, win and state are handled as for a drawn one.
  const SpinOutcome outcome = script && script->combination
                                  ? machine_.Play(*script->combination, rng_, playBet, playLines)
                                  : machine_.Spin(rng_, playBet, playLines);
  balance += outcome.win;
  // The wallet is given an int, so the sum is capped while it is still 64 bits wide.
  if (balance > INT_MAX) {
    s_.log.Warning("Slot match " + matchId_ + ": a balance above the chips' limit was capped");
    balance = INT_MAX;
  }
  if (free) {
    // This spin uses up one and may add more: with 10 left, winning 15 leaves 24. A paid spin
    // below starts its run with the full award.
    state.freeSpins += outcome.freeSpinsAwarded - 1;
  } else if (outcome.freeSpinsAwarded > 0) {
    state.freeSpins = outcome.freeSpinsAwarded;
    state.freeSpinBet = bet;
    state.freeSpinLines = lines;
  }
  if (outcome.bonusGame) {
    state.bonusPending = true;
    // A bet of 10 on 40 lines stakes 400 and bounds the bonus at 2000. Another bonus game won
    // before the claim replaces the bound and does not add to it.
    state.bonusBound = static_cast<int>(std::min<int64_t>(INT_MAX, totalBet * BonusWinPerStake));
  }
  if (!(state == before)) s_.states.Save(ownerId_, slot_, state);
  s_.wallet.Store(ownerId_, static_cast<int>(balance));
  tx.Commit();

  std::string answer;
  JsonWriter json(answer);
  json.BeginObject().Key("combination").BeginArray();
  for (int icon : outcome.combination) json.Int(icon);
  json.EndArray();
  if (!outcome.wins.empty()) {
    // Each line once, its wins in the order they came.
    json.Key("won").BeginObject();
    // Marks wins already put under an earlier key; without it, a line name that came twice would
    // repeat its key in the object.
    std::vector<bool> written(outcome.wins.size(), false);
    for (size_t i = 0; i < outcome.wins.size(); ++i) {
      if (written[i]) continue;
      json.Key(outcome.wins[i].line).BeginArray();
      for (size_t k = i; k < outcome.wins.size(); ++k) {
        const auto& w = outcome.wins[k];
        if (written[k] || w.line != outcome.wins[i].line) continue;
        written[k] = true;
        json.BeginObject().Key("id").Int(w.symbol).Key("num").Int(w.count).Key("payoff").Int(w.payoff);
        json.Key("winAmount").Int(w.amount).EndObject();
      }
      json.EndArray();
    }
    json.EndObject();
  }
  // This key carries the balance after the spin; the spin's own win goes out as slotWinAmount.
  json.Key("winAmount").Int(balance);
  json.Key("slotWinAmount").Int(outcome.win);
  json.Key("winRate").Int(SlotMachine::WinRate(outcome.win, totalBet));
  // A win of 600 on a stake of 400 gives 1.5. For a free spin the stake is the run's, though none
  // was taken.
  json.Key("coef").Double(static_cast<double>(outcome.win) / static_cast<double>(totalBet));
  json.Key("bonuses").Int(outcome.bonusIcons);
  json.Key("freeSpinsCount").Int(state.freeSpins);
  json.Key("bonusWinAmount").Int(0);
  if (outcome.bonusGame) {
    json.Key("bonusGameStages").BeginObject();
    for (const auto& [key, value] : outcome.bonusStages) json.Key(key).String(value);
    json.EndObject();
  }
  json.EndObject();
  Answer(to, SpinAnswer, answer, "", script);
}

void SlotMatch::AddChips(const Presence& to, int amount) {
  const std::optional<ScriptedAnswer> script = s_.script.Next(ownerId_, to.username, SlotScript::AddBalance);
  // A scripted reply ends the command here, with no chips credited.
  if (script && Scripted(to, *script)) return;
  int balance = 0;
  const ChipsWallet::Result result = s_.wallet.Credit(ownerId_, amount, balance);
  if (result != ChipsWallet::Result::Done) {
    std::string why = "The chips would exceed their limit.";
    if (result == ChipsWallet::Result::AboveMaxCredit) why = "The amount is above the largest chips offer.";
    if (result == ChipsWallet::Result::NoVideoCreditsLeft) why = "No video credits are left today.";
    Json error = Json::object();
    error["Code"] = 5;
    error["Message"] = why;
    s_.log.Warning("Slot match " + matchId_ + ": a credit of " + std::to_string(amount) + " chips was refused");
    Reply(to, MatchError, error.dump(), why);
    return;
  }
  Json player = Json::object();
  player["balance"] = balance;
  Answer(to, BalanceUpdated, player.dump(), "", script ? &*script : nullptr);
}

// The stored flags decide: a pending bonus is paid, one already paid is answered with the balance,
// and with neither the claim is refused. This makes the result independent of when a held claim is
// released.
void SlotMatch::BonusWin(const Presence& to, int amount) {
  Transaction tx(s_.db);
  SlotState state = s_.states.Load(ownerId_, slot_);
  if (!state.bonusPending && state.bonusPaid) {
    s_.log.Info("Slot match " + matchId_ + ": a repeated bonus claim of " + std::to_string(amount) +
                " pays nothing more");
    SendBalance(to, BalanceUpdated, s_.wallet.Balance(ownerId_));
    return;
  }
  if (!state.bonusPending) {
    Json error = Json::object();
    error["Code"] = 5;
    error["Message"] = "No bonus game was won.";
    Reply(to, MatchError, error.dump(), "No bonus game was won.");
    return;
  }
  // Saved in the same transaction as the chips, so a second claim finds nothing pending and
  // bonusPaid set.
  state.bonusPending = false;
  // With a bound of 2000, a claim of 3000 is paid as 2000.
  if (amount > state.bonusBound) {
    s_.log.Warning("Slot match " + matchId_ + ": a bonus claim of " + std::to_string(amount) + " was paid as " +
                   std::to_string(state.bonusBound));
    amount = state.bonusBound;
  }
  state.bonusBound = 0;
  state.bonusPaid = true;
  // Added in 64 bits, since the sum of two ints could overflow before the cap applies.
  const int64_t balance = std::min<int64_t>(INT_MAX, static_cast<int64_t>(s_.wallet.Balance(ownerId_)) + amount);
  s_.states.Save(ownerId_, slot_, state);
  s_.wallet.Store(ownerId_, static_cast<int>(balance));
  tx.Commit();
  SendBalance(to, BalanceUpdated, static_cast<int>(balance));
}

void SlotMatch::HoldClaim(const Presence& from, int amount) {
  s_.log.Info("Slot match " + matchId_ + ": a bonus claim of " + std::to_string(amount) + " is held back");
  // The held call uses this, which may be gone when it is released. A weak pointer can tell
  // without keeping alive_ in existence itself.
  std::weak_ptr<char> alive = alive_;
  s_.script.Hold(ownerId_, [this, alive, from, amount] {
    if (alive.expired()) return;
    // Data has returned by the time this runs, so its catch does not cover the call.
    try {
      BonusWin(from, amount);
    } catch (const std::exception& e) {
      s_.log.Error("Slot match " + matchId_ + " failed: " + e.what());
      Reply(from, ServerError, "{}", "Internal error.");
    }
  });
}

}  // namespace DevServer
