/*
 * Tracks who invited whom and the rewards that inviters earn, in two tables. Redeem writes the
 * caller's row in invites and, through AddEntry, a numbered row in invite_rewards for the inviter.
 * RewardsList reports those rows, and Claim marks one as received by its number. The changes run
 * inside a Transaction, and a refusal returns before Commit.
 */
#include "server/game/FriendInvites.h"

#include <algorithm>

#include "server/core/ServerClock.h"
#include "server/json/JsonFields.h"
#include "server/runtime/CommandReply.h"
#include "server/storage/Database.h"
#include "server/storage/Statement.h"
#include "server/storage/Transaction.h"

namespace DevServer {

// Looks at the user from both sides: friendCode names the one who invited this user, while rewards
// lists what the user earned by inviting others. Without an inviter, or when that account is not
// found, friendCode is an empty string.
std::string FriendInvites::RewardsList(const std::string& userId) {
  Json reply = Json::object();
  std::string friendCode;
  auto st = db_.Prepare("SELECT inviter_id FROM invites WHERE user_id = ?1");
  st.Bind(1, userId);
  if (st.Step())
    if (auto inviter = accounts_.FindById(st.Text(0))) friendCode = inviter->username;
  reply["friendCode"] = friendCode;
  reply["rewards"] = Json::array();
  auto entries = db_.Prepare(
      "SELECT id, sort_order, reward_id, enabled, received FROM invite_rewards WHERE inviter_id = ?1 "
      "ORDER BY sort_order");
  entries.Bind(1, userId);
  while (entries.Step()) {
    Json e = Json::object();
    e["id"] = entries.Int(0);
    e["sortOrder"] = entries.Int(1);
    e["rewardId"] = entries.Int(2);
    e["isEnabled"] = entries.Int(3) != 0;
    e["isRecieved"] = entries.Int(4) != 0;
    reply["rewards"].push_back(e);
  }
  return reply.dump();
}

// Call it inside a transaction, as the number is read first and inserted afterwards.
void FriendInvites::AddEntry(const std::string& inviterId, const std::string& friendId) {
  auto st = db_.Prepare("SELECT COALESCE(MAX(sort_order), 0) FROM invite_rewards WHERE inviter_id = ?1");
  st.Bind(1, inviterId);
  // The result needs no check: an aggregate without GROUP BY yields exactly one row, and COALESCE
  // makes it 0 for an owner without entries, whose first number is then 1.
  st.Step();
  const int sortOrder = st.Int(0) + 1;
  db_.Prepare(
         "INSERT INTO invite_rewards (inviter_id, sort_order, reward_id, friend_id, enabled, received, create_time) "
         "VALUES (?1, ?2, ?3, ?4, 1, 0, ?5)")
      .Bind(1, inviterId)
      .Bind(2, sortOrder)
      .Bind(3, std::min(sortOrder, rewardsCount_))
      .Bind(4, friendId)
      .Bind(5, clock_.NowSeconds())
      .Run();
}

FriendInvites::Outcome FriendInvites::Redeem(const Account& caller, const std::string& code) {
  if (code.empty()) return {CommandReply::InvalidParameters, "The invite code is missing.", {}};
  auto inviter = accounts_.FindByUsername(code);
  if (!inviter || inviter->id == caller.id) return {CommandReply::IncorrectCode, "Incorrect code.", {}};
  Transaction tx(db_);
  auto st = db_.Prepare("SELECT 1 FROM invites WHERE user_id = ?1");
  st.Bind(1, caller.id);
  // One row per redeeming player is the limit, whoever the inviter was, so a second code from
  // another friend is refused too.
  if (st.Step()) return {CommandReply::AlreadyInvited, "An invite code was already used.", {}};
  db_.Prepare("INSERT INTO invites (user_id, inviter_id, create_time) VALUES (?1, ?2, ?3)")
      .Bind(1, caller.id)
      .Bind(2, inviter->id)
      .Bind(3, clock_.NowSeconds())
      .Run();
  AddEntry(inviter->id, caller.id);
  tx.Commit();
  return {0, {}, *inviter};
}

FriendInvites::Outcome FriendInvites::Claim(const std::string& userId, int64_t sortOrder) {
  Transaction tx(db_);
  auto st = db_.Prepare("SELECT enabled, received FROM invite_rewards WHERE inviter_id = ?1 AND sort_order = ?2");
  st.Bind(1, userId).Bind(2, sortOrder);
  if (!st.Step()) return {CommandReply::InvalidParameters, "There is no such reward.", {}};
  // Tested before the enabled column, so an entry that is both received and disabled is reported
  // as received.
  if (st.Int(1) != 0) return {CommandReply::AccessDenied, "The reward was already received.", {}};
  if (st.Int(0) == 0) return {CommandReply::AccessDenied, "The reward cannot be claimed yet.", {}};
  db_.Prepare("UPDATE invite_rewards SET received = 1 WHERE inviter_id = ?1 AND sort_order = ?2")
      .Bind(1, userId)
      .Bind(2, sortOrder)
      .Run();
  tx.Commit();
  return {};
}

void FriendInvites::AddFakeFriend(const std::string& userId) {
  Transaction tx(db_);
  // The empty friend id marks an entry with no account behind it; it takes the next number like a
  // real one.
  AddEntry(userId, "");
  tx.Commit();
}

}  // namespace DevServer
