/*
 * Keeps scripted answers queued per player, and sends held back per user until they are released.
 * Next takes the entry that fits a command; Hold, Release and PostAfter decide when a send runs,
 * and ParseQueue turns JSON into entries without touching the queues. One mutex guards the queues,
 * the held sends and the post function, and it is let go before a send or the post function is
 * called.
 */
#include "server/game/SlotScript.h"

#include <algorithm>

#include "server/json/JsonFields.h"

namespace DevServer {

void SlotScript::Push(const std::string& player, ScriptedAnswer answer) {
  std::lock_guard<std::mutex> lock(mutex_);
  queues_[player].push_back(std::move(answer));
}

std::optional<ScriptedAnswer> SlotScript::Next(const std::string& userId, const std::string& username,
                                               const std::string& command) {
  std::lock_guard<std::mutex> lock(mutex_);
  static const std::string anyone = "*";
  // Entries under the user id come first, then those under the username, then those for "*". A
  // queue with no entry for this command does not stop the search.
  for (const std::string* name : {&userId, &username, &anyone}) {
    auto it = queues_.find(*name);
    if (it == queues_.end()) continue;
    auto& queue = it->second;
    // Takes the first entry for this command even when others stand before it; those keep their
    // places for their own commands.
    auto entry =
        std::find_if(queue.begin(), queue.end(), [&](const ScriptedAnswer& a) { return a.command == command; });
    if (entry == queue.end()) continue;
    ScriptedAnswer answer = std::move(*entry);
    queue.erase(entry);
    return answer;
  }
  return std::nullopt;
}

size_t SlotScript::Pending(const std::string& player) const {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = queues_.find(player);
  return it == queues_.end() ? 0 : it->second.size();
}

// Held sends are dropped without being run.
void SlotScript::Clear() {
  std::lock_guard<std::mutex> lock(mutex_);
  queues_.clear();
  held_.clear();
}

void SlotScript::Hold(const std::string& userId, Send send) {
  std::lock_guard<std::mutex> lock(mutex_);
  held_[userId].push_back(std::move(send));
}

size_t SlotScript::Held(const std::string& userId) const {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = held_.find(userId);
  return it == held_.end() ? 0 : it->second.size();
}

void SlotScript::Release(const std::string& userId) {
  // Moved out under the lock and posted after it: PostAfter locks the same mutex, which is not
  // recursive, so calling it inside the block would deadlock.
  std::vector<Send> sends;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = held_.find(userId);
    if (it == held_.end()) return;
    sends = std::move(it->second);
    held_.erase(it);
  }
  for (Send& send : sends) PostAfter(0, std::move(send));
}

void SlotScript::SetPost(Post post) {
  std::lock_guard<std::mutex> lock(mutex_);
  post_ = std::move(post);
}

void SlotScript::PostAfter(double delaySeconds, Send send) const {
  // Called from a copy outside the lock, so that a send may itself use this script. With no post
  // function set, the send runs at once on the calling thread and the delay is ignored.
  Post post;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    post = post_;
  }
  if (post) post(delaySeconds, std::move(send));
  else send();
}

// Entries are appended as they pass, so on false the list may already hold those before the bad
// one. Members left out keep the defaults of ScriptedAnswer.
bool SlotScript::ParseQueue(const std::string& json, std::vector<ScriptedAnswer>& out, std::string& error) {
  auto parsed = JsonFields::Parse(json);
  if (!parsed || !parsed->is_array()) {
    error = "the queue is not a JSON array";
    return false;
  }
  for (const Json& entry : *parsed) {
    if (!entry.is_object()) {
      error = "an entry is not an object";
      return false;
    }
    ScriptedAnswer answer;
    if (entry.contains("command")) {
      if (!entry["command"].is_string() || (entry["command"] != Bet && entry["command"] != AddBalance &&
                                          entry["command"] != Bonus)) {
        error = "command must be \"bet\", \"addBalance\" or \"bonus\"";
        return false;
      }
      answer.command = entry["command"].get<std::string>();
    }
    if (entry.contains("combination")) {
      const Json& c = entry["combination"];
      if (!c.is_array() || c.size() != 15) {
        error = "combination must be 15 icon ids";
        return false;
      }
      std::array<int, 15> field{};
      for (size_t i = 0; i < 15; ++i) {
        // The range is checked in 64 bits before narrowing to int; otherwise 4294967296 could turn
        // into 0 and pass as an icon.
        if (!c[i].is_number_integer() || c[i].get<int64_t>() < 0 || c[i].get<int64_t>() > 11) {
          error = "combination must be 15 icon ids from 0 to 11";
          return false;
        }
        field[i] = c[i].get<int>();
      }
      answer.combination = field;
    }
    if (entry.contains("jsonData")) {
      if (!entry["jsonData"].is_string()) {
        error = "jsonData must be a string";
        return false;
      }
      answer.jsonData = entry["jsonData"].get<std::string>();
    }
    if (entry.contains("opCode")) {
      if (!entry["opCode"].is_number_integer()) {
        error = "opCode must be a whole number";
        return false;
      }
      answer.opCode = entry["opCode"].get<int64_t>();
    }
    if (entry.contains("delay")) {
      if (!entry["delay"].is_number() || entry["delay"].get<double>() < 0 || entry["delay"].get<double>() > 60) {
        error = "delay must be 0 to 60 seconds";
        return false;
      }
      answer.delaySeconds = entry["delay"].get<double>();
    }
    // Pairs each name with the member it sets, so both flags share one check and one error text.
    for (auto [name, flag] : {std::pair{"withhold", &answer.withhold}, std::pair{"dropSocket", &answer.dropSocket}}) {
      if (!entry.contains(name)) continue;
      if (!entry[name].is_boolean()) {
        error = std::string(name) + " must be true or false";
        return false;
      }
      *flag = entry[name].get<bool>();
    }
    out.push_back(std::move(answer));
  }
  return true;
}

}  // namespace DevServer
