/*
 * Answers the game's commands from one table that pairs each id with a handler. Register wraps
 * each handler in a function that parses the payload, refuses anything but a JSON object, runs the
 * handler and returns its envelope. Handlers check their arguments, call the stores and game
 * services, and turn the results into CommandReply text. A refused command is still an
 * RpcResult::Ok, since the failure travels inside the envelope. Services holds references, so the
 * objects behind them must outlive the registered functions.
 */
#include "server/runtime/GameFunctions.h"

#include <memory>

#include "server/core/ServerLog.h"
#include "server/game/ChipsWallet.h"
#include "server/game/FriendInvites.h"
#include "server/game/Metrics.h"
#include "server/game/SlotMatchmaker.h"
#include "server/game/SlotTypes.h"
#include "server/game/UserRoles.h"
#include "server/json/JsonFields.h"
#include "server/runtime/CommandReply.h"
#include "server/runtime/RpcRegistry.h"
#include "server/storage/AccountStore.h"
#include "server/storage/StorageStore.h"

namespace DevServer {
namespace {

using Services = GameFunctions::Services;
using Handler = std::function<std::string(Services&, const RpcContext&, const Json& body)>;

// Wraps a single result as a reply record: "pong" becomes {"value":"pong"}, which Success then
// stores as text.
std::string Value(const Json& value) {
  Json j = Json::object();
  j["value"] = value;
  return j.dump();
}

std::string Invalid(const std::string& message) { return CommandReply::Failure(CommandReply::InvalidParameters, message); }

// A string member; nothing when absent or not a string.
std::optional<std::string> Text(const Json& body, const char* name) {
  auto it = body.find(name);
  if (it == body.end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

// Serves both addCurrency and subCurrency, with `add` choosing the wallet call. An amount of 0 or
// -5 is refused before the wallet is reached, so a sign can't reverse the direction.
std::string ChangeChips(Services& s, const RpcContext& ctx, const Json& body, bool add) {
  const auto amount = JsonFields::StrictInt32(body, "amount");
  if (!amount || *amount <= 0) return Invalid("The amount must be a positive whole number.");
  int balance = 0;
  const auto result =
      add ? s.wallet.Credit(ctx.userId, *amount, balance) : s.wallet.Subtract(ctx.userId, *amount, balance);
  switch (result) {
    case ChipsWallet::Result::Done: {
      Json reply = Json::object();
      // The reply's amount is the balance the wallet call wrote, not the chips moved: a credit of
      // 50 that leaves 150 answers 150.
      reply["amount"] = balance;
      s.log.Info(std::string(add ? "Chips added" : "Chips taken") + " for user " + ctx.userId + ": " +
                 std::to_string(*amount) + ", balance " + std::to_string(balance));
      return CommandReply::Success(reply.dump());
    }
    case ChipsWallet::Result::LowBalance:
      return CommandReply::Failure(CommandReply::LowBalance, "Not enough chips.");
    case ChipsWallet::Result::TooMuch:
      return Invalid("The chips would exceed their limit.");
    case ChipsWallet::Result::AboveMaxCredit:
      s.log.Warning("A credit of " + std::to_string(*amount) + " chips for user " + ctx.userId + " was refused");
      return Invalid("The amount is above the largest chips offer.");
    case ChipsWallet::Result::NoVideoCreditsLeft:
      return CommandReply::Failure(CommandReply::TooMany, "No video credits are left today.");
    case ChipsWallet::Result::InvalidAmount:
      break;
  }
  return Invalid("The amount must be a positive whole number.");
}

// The table is built at the first call and then reused. Handlers get a body already known to be an
// object, so they look up members without testing that again.
const std::vector<std::pair<const char*, Handler>>& Commands() {
  static const std::vector<std::pair<const char*, Handler>> commands = {
      {"ping", [](Services&, const RpcContext&, const Json&) { return CommandReply::Success(Value("pong")); }},
      {"saveMetrics",
       [](Services& s, const RpcContext& ctx, const Json& body) {
         const auto name = Text(body, "eventName");
         const auto data = Text(body, "jsonData");
         // An absent jsonData is accepted and saved as empty text, but one of another type, such
         // as a number, is refused. The limit of 128 counts bytes, not characters.
         if (!name || name->empty() || name->size() > 128 || (body.contains("jsonData") && !data))
           return Invalid("A metric needs an eventName.");
         if (!s.metrics.Save(ctx.userId, *name, data.value_or("")))
           return CommandReply::Failure(CommandReply::TooMany, "Too many metrics for this user.");
         return CommandReply::Success("{}");
       }},
      {"addCurrency",
       [](Services& s, const RpcContext& ctx, const Json& body) { return ChangeChips(s, ctx, body, true); }},
      {"subCurrency",
       [](Services& s, const RpcContext& ctx, const Json& body) { return ChangeChips(s, ctx, body, false); }},
      {"inviteFakeFriend",
       [](Services& s, const RpcContext& ctx, const Json&) {
         // Roles are compared by order, so those below Tester are turned away.
         if (s.roles.Get(ctx.userId) < UserRoles::Tester)
           return CommandReply::Failure(CommandReply::AccessDenied, "Access denied.");
         s.invites.AddFakeFriend(ctx.userId);
         return CommandReply::Success("{}");
       }},
      {"joinSlots",
       [](Services& s, const RpcContext& ctx, const Json& body) {
         const auto slot = Text(body, "slot");
         if (!slot || !SlotTypes::IsValid(*slot)) return Invalid("Unknown slot.");
         return CommandReply::Success(Value(s.slots.Join(ctx.userId, *slot)));
       }},
      {"rewardsList",
       [](Services& s, const RpcContext& ctx, const Json&) {
         return CommandReply::Success(s.invites.RewardsList(ctx.userId));
       }},
      {"invite",
       [](Services& s, const RpcContext& ctx, const Json& body) {
         const auto code = Text(body, "username");
         // The account is needed for Redeem and for the name in the notification; a caller without
         // one gets the same reply as a missing code.
         auto caller = s.accounts.FindById(ctx.userId);
         if (!code || !caller) return Invalid("The invite code is missing.");
         const auto outcome = s.invites.Redeem(*caller, *code);
         s.log.Info("Invite code " + *code + " from user " + caller->id + ": " +
                    (outcome.code != 0 ? outcome.message : std::string("redeemed")));
         if (outcome.code != 0) return CommandReply::Failure(outcome.code, outcome.message);
         Json content = Json::object();
         content["username"] = caller->username;
         // Reached only once the code is redeemed: the inviter learns who joined, and the caller
         // gets the inviter's name. Calling an empty std::function would throw, hence the test.
         if (s.notify) s.notify(outcome.inviter.id, "Friend joined", content.dump(), 1, caller->id);
         return CommandReply::Success(Value(outcome.inviter.username));
       }},
      {"confirmReward",
       [](Services& s, const RpcContext& ctx, const Json& body) {
         const auto id = JsonFields::StrictInt32(body, "id");
         if (!id) return Invalid("The reward id is missing.");
         const auto outcome = s.invites.Claim(ctx.userId, *id);
         if (outcome.code != 0) return CommandReply::Failure(outcome.code, outcome.message);
         // The id goes back as text: 7 answers {"value":"7"}.
         return CommandReply::Success(Value(std::to_string(*id)));
       }},
      {"collectionCount",
       [](Services& s, const RpcContext& ctx, const Json& body) {
         const auto collection = Text(body, "value");
         if (!collection || collection->empty()) return Invalid("The collection is missing.");
         return CommandReply::Success(Value(s.storage.Count(*collection, ctx.userId)));
       }},
      {"removeFromCollection",
       [](Services& s, const RpcContext& ctx, const Json& body) {
         const auto collection = Text(body, "collection");
         const auto key = Text(body, "elementKey");
         if (!collection || !key || collection->empty() || key->empty())
           return Invalid("The collection and the key are needed.");
         auto object = s.storage.Get(*collection, *key, ctx.userId);
         // An object with write permission 0 can't be removed by its own user. A missing object
         // isn't an error: it passes this check unless ServerOnly matches, and the Delete is
         // answered with success.
         if (StorageStore::ServerOnly(*collection, *key) || (object && object->write == 0))
           return CommandReply::Failure(CommandReply::AccessDenied, "Access denied.");
         s.storage.Delete(*collection, *key, ctx.userId);
         return CommandReply::Success("{}");
       }},
  };
  return commands;
}

}  // namespace

void GameFunctions::Register(RpcRegistry& registry, Services services) {
  // One copy of Services serves all the handlers and is kept alive by the lambdas that capture it.
  auto shared = std::make_shared<Services>(services);
  for (const auto& [id, handler] : Commands()) {
    // Decided once, at registration, and by exact case: "joinSlots" in droppedReplies matches,
    // "joinslots" doesn't, although the registry itself ignores case.
    const bool dropped = services.droppedReplies.count(id) > 0;
    registry.Register(id, [shared, handler = handler, dropped, id = std::string(id)](const RpcContext& ctx,
                                                                                      const std::string& payload) {
      // An empty payload counts as {}, so commands without arguments, such as ping, need no body.
      auto body = JsonFields::Parse(payload.empty() ? std::string_view("{}") : std::string_view(payload));
      if (!body || !body->is_object())
        return RpcResult::Ok(CommandReply::Failure(CommandReply::BadRequest, "Bad request."));
      std::string reply = handler(*shared, ctx, *body);
      if (!dropped) return RpcResult::Ok(std::move(reply));
      shared->log.Info("The reply to " + id + " is left empty");
      // The handler has already run, so its effects stand; even a failure is replaced by this
      // empty success.
      return RpcResult::Ok(CommandReply::Success(""));
    });
  }
}

}  // namespace DevServer
