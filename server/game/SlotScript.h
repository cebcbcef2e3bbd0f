#pragma once
// The scripted mode of the slot matches, for tests and demonstrations: per
// player, a queue of canned answers to their next bets (or, for entries of
// that command, chips purchases, "addBalance", and bonus claims, "bonus"). An entry can stop the reels
// on a given field (scored and paid by the machine as usual), send a
// verbatim answer, force an op code, hold the answer back for a while or
// until released, or drop the player's socket instead of answering. A
// message without an entry of its command is handled as usual.
//
// Push, Release and the counts may be called from any thread; the matches
// use it on the network thread.
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace DevServer {

struct ScriptedAnswer {
  // The field to stop on, index reel * 3 + row.
  std::optional<std::array<int, 15>> combination;
  // Sent as the answer's "jsonData" as it is; no chips are taken or paid.
  std::optional<std::string> jsonData;
  // The reply's op code in place of the answer's (with `jsonData`, or the
  // balance for op codes 0, 2 and 4, or {}); no chips are taken or paid.
  std::optional<int64_t> opCode;
  // The reply goes out this many seconds after the bet.
  double delaySeconds = 0;
  // The reply is held until Release().
  bool withhold = false;
  // The player's socket is closed instead of answering (nothing is taken).
  bool dropSocket = false;
  // The message it answers: "bet", "addBalance" or "bonus". A purchase is
  // credited as usual unless the entry forces an op code or an answer, or
  // drops the socket (nothing is credited then); its answer is timed as the
  // entry says. Of a bonus claim's entry only `dropSocket` (the claim is then
  // not paid) and `withhold` apply: a held claim is neither paid nor answered
  // until Release() hands it to its match.
  std::string command = "bet";
};

class SlotScript {
 public:
  using Send = std::function<void()>;
  // Runs an action on the network thread, at once or after a delay.
  using Post = std::function<void(double delaySeconds, Send action)>;

  static constexpr const char* Bet = "bet";
  static constexpr const char* AddBalance = "addBalance";
  static constexpr const char* Bonus = "bonus";

  // Queues an answer for the player (their user id or user name).
  void Push(const std::string& player, ScriptedAnswer answer);
  // The first queued answer to `command` for one of the player's names
  // (user id, user name, then "*"); nothing when none is queued.
  std::optional<ScriptedAnswer> Next(const std::string& userId, const std::string& username,
                                     const std::string& command = Bet);
  size_t Pending(const std::string& player) const;
  void Clear();

  // Held replies (and claims): the match hands its send; Release posts every
  // held send of the player to the network thread, in order.
  void Hold(const std::string& userId, Send send);
  size_t Held(const std::string& userId) const;
  void Release(const std::string& userId);

  void SetPost(Post post);
  void PostAfter(double delaySeconds, Send send) const;

  // A queue given as JSON: [{"command": "bet", "combination": [...],
  // "jsonData": "...", "opCode": 3, "delay": 0.5, "withhold": true,
  // "dropSocket": true}, ...];
  // false with the reason when it is not one.
  static bool ParseQueue(const std::string& json, std::vector<ScriptedAnswer>& out, std::string& error);

 private:
  mutable std::mutex mutex_;
  std::map<std::string, std::deque<ScriptedAnswer>> queues_;
  std::map<std::string, std::vector<Send>> held_;
  Post post_;
};

}  // namespace DevServer
