/*
 * Turns request values into compact JSON text and the server's answers back into structs, holding
 * no state between calls. The writers build a small JSON tree and dump it. The answer readers
 * except ReadError go through Reading, which parses the body, requires an object at its root and
 * hands that to a lambda that copies the members out. A missing or null member becomes an empty or
 * zero value, while one of the wrong type throws FormatException. ReadError stands apart, since it
 * looks at bodies that may not be JSON at all.
 */
#include "platform/net/detail/ApiCodec.h"

#include "platform/net/detail/JsonRead.h"

namespace engine::net::detail {
namespace {

using json::Json;

// Parses `body` and returns what `read` makes of it. Exceptions of the JSON library are turned
// into FormatException, so callers have one type to catch; a FormatException thrown by `read`
// passes through unchanged.
template <class F>
auto Reading(std::string_view body, F read) {
  try {
    // The parsed tree is a temporary that dies with this statement, so `read` must return values
    // that own their data, not references or views into the tree.
    return read(json::ParseObject(body));
  } catch (const nlohmann::json::exception& e) {
    throw FormatException(std::string("The answer is malformed: ") + e.what());
  }
}

// Starts from an explicit object, because a default Json is null and an empty map would then be
// written as null instead of {}.
Json VarsObject(const std::map<std::string, std::string>& vars) {
  Json object = Json::object();
  for (const auto& [key, value] : vars) object[key] = value;
  return object;
}

// Shared by the elements of an object list. A permission the server left out reads as 0, the same
// as one sent as 0.
StorageObject ReadStorageObject(const Json& j) {
  StorageObject o;
  o.collection = json::String(j, "collection");
  o.key = json::String(j, "key");
  o.userId = json::String(j, "user_id");
  o.value = json::String(j, "value");
  o.version = json::String(j, "version");
  o.permissionRead = json::Int32(j, "permission_read");
  o.permissionWrite = json::Int32(j, "permission_write");
  o.createTime = json::String(j, "create_time");
  o.updateTime = json::String(j, "update_time");
  return o;
}

// Used for a single written record and for both lists of a record listing, so a new member needs
// adding only here.
LeaderboardRecord ReadRecord(const Json& j) {
  LeaderboardRecord r;
  r.leaderboardId = json::String(j, "leaderboard_id");
  r.ownerId = json::String(j, "owner_id");
  r.username = json::String(j, "username");
  r.score = json::Int64(j, "score");
  r.subscore = json::Int64(j, "subscore");
  r.numScore = json::Int32(j, "num_score");
  r.metadata = json::String(j, "metadata");
  r.rank = json::Int64(j, "rank");
  r.maxNumScore = json::Int32(j, "max_num_score");
  r.createTime = json::String(j, "create_time");
  r.updateTime = json::String(j, "update_time");
  r.expiryTime = json::String(j, "expiry_time");
  return r;
}

}  // namespace

std::string ApiCodec::DeviceAuthentication(const std::string& id, const std::map<std::string, std::string>& vars) {
  // The inner pair starts with a string, so the library builds an object, {"id": ...}, and not an
  // array.
  Json body = {{"id", id}};
  if (!vars.empty()) body["vars"] = VarsObject(vars);
  return json::Dump(body);
}

std::string ApiCodec::SessionRefresh(const std::string& refreshToken,
                                     const std::map<std::string, std::string>& vars) {
  Json body = {{"token", refreshToken}};
  if (!vars.empty()) body["vars"] = VarsObject(vars);
  return json::Dump(body);
}

SessionTokens ApiCodec::ReadSession(std::string_view body) {
  return Reading(body, [](const Json& j) {
    SessionTokens tokens;
    tokens.token = json::String(j, "token");
    tokens.refreshToken = json::String(j, "refresh_token");
    tokens.created = json::Bool(j, "created");
    // A missing token reads as an empty string, so without this check an answer of {} would pass
    // for a session.
    if (tokens.token.empty()) throw FormatException("The answer holds no session token.");
    return tokens;
  });
}

std::string ApiCodec::AccountUpdateBody(const AccountUpdate& update) {
  Json body = Json::object();
  // Writes only the fields that are set. An unset displayName is left out of the body, while one
  // set to an empty string is sent as "display_name":"". With nothing set the body is {}.
  auto put = [&](const char* name, const std::optional<std::string>& value) {
    if (value) body[name] = *value;
  };
  put("username", update.username);
  put("display_name", update.displayName);
  put("avatar_url", update.avatarUrl);
  put("lang_tag", update.langTag);
  put("location", update.location);
  put("timezone", update.timezone);
  return json::Dump(body);
}

Account ApiCodec::ReadAccount(std::string_view body) {
  return Reading(body, [](const Json& j) {
    Account account;
    // Refers into the parsed tree, or to a shared empty object when "user" is missing, in which
    // case the user's fields stay empty.
    const Json& u = json::Object(j, "user");
    account.user.id = json::String(u, "id");
    account.user.username = json::String(u, "username");
    account.user.displayName = json::String(u, "display_name");
    account.user.avatarUrl = json::String(u, "avatar_url");
    account.user.langTag = json::String(u, "lang_tag");
    account.user.location = json::String(u, "location");
    account.user.timezone = json::String(u, "timezone");
    account.user.metadata = json::String(u, "metadata");
    account.user.online = json::Bool(u, "online");
    account.user.createTime = json::String(u, "create_time");
    account.user.updateTime = json::String(u, "update_time");
    // Read as a string: JSON text inside it is handed on unparsed, and a nested object here would
    // throw.
    account.wallet = json::String(j, "wallet");
    account.email = json::String(j, "email");
    account.customId = json::String(j, "custom_id");
    for (const Json& device : json::Array(j, "devices")) account.deviceIds.push_back(json::String(device, "id"));
    return account;
  });
}

std::string ApiCodec::StorageRead(const std::vector<StorageObjectId>& ids) {
  Json list = Json::array();
  for (const auto& id : ids) {
    Json item = {{"collection", id.collection}, {"key", id.key}};
    // The owner is named only when there is one; an empty id leaves the member out instead of
    // sending "".
    if (!id.userId.empty()) item["user_id"] = id.userId;
    list.push_back(std::move(item));
  }
  return json::Dump(Json{{"object_ids", std::move(list)}});
}

StorageObjectList ApiCodec::ReadStorageObjects(std::string_view body) {
  return Reading(body, [](const Json& j) {
    StorageObjectList list;
    for (const Json& object : json::Array(j, "objects")) list.objects.push_back(ReadStorageObject(object));
    list.cursor = json::String(j, "cursor");
    return list;
  });
}

std::string ApiCodec::StorageWrite(const std::vector<WriteStorageObject>& objects) {
  Json list = Json::array();
  for (const auto& o : objects) {
    // The six pairs form one object per entry. Unlike the user id in StorageRead, an empty version
    // is written too.
    list.push_back({{"collection", o.collection},
                    {"key", o.key},
                    {"value", o.value},
                    {"version", o.version},
                    {"permission_read", o.permissionRead},
                    {"permission_write", o.permissionWrite}});
  }
  return json::Dump(Json{{"objects", std::move(list)}});
}

StorageObjectAcks ApiCodec::ReadStorageAcks(std::string_view body) {
  return Reading(body, [](const Json& j) {
    StorageObjectAcks acks;
    // An answer without "acks" gives an empty list, not an error.
    for (const Json& a : json::Array(j, "acks")) {
      StorageObjectAck ack;
      ack.collection = json::String(a, "collection");
      ack.key = json::String(a, "key");
      ack.version = json::String(a, "version");
      ack.userId = json::String(a, "user_id");
      ack.createTime = json::String(a, "create_time");
      ack.updateTime = json::String(a, "update_time");
      acks.acks.push_back(std::move(ack));
    }
    return acks;
  });
}

// For example, the payload {"a":1} is sent as "{\"a\":1}". The parentheses matter: Json{payload}
// can build a one-element array instead of a string.
std::string ApiCodec::RpcBody(const std::string& payload) { return json::Dump(Json(payload)); }

std::string ApiCodec::ReadRpcPayload(std::string_view body) {
  // The answer is an object around the payload. Only that outer layer is parsed, and the inner
  // text is returned as it is.
  return Reading(body, [](const Json& j) { return json::String(j, "payload"); });
}

std::string ApiCodec::LeaderboardWrite(int64_t score, int64_t subscore, const std::string& metadata) {
  // Sent as strings because JSON readers that hold numbers as doubles lose exactness above 2^53:
  // 9007199254740993 would become 9007199254740992.
  Json body = {{"score", std::to_string(score)}, {"subscore", std::to_string(subscore)}};
  if (!metadata.empty()) body["metadata"] = metadata;
  return json::Dump(body);
}

LeaderboardRecord ApiCodec::ReadLeaderboardRecord(std::string_view body) {
  return Reading(body, [](const Json& j) { return ReadRecord(j); });
}

LeaderboardRecordList ApiCodec::ReadLeaderboardRecords(std::string_view body) {
  return Reading(body, [](const Json& j) {
    LeaderboardRecordList list;
    for (const Json& r : json::Array(j, "records")) list.records.push_back(ReadRecord(r));
    // Kept apart from `records`; either list may be missing and is then empty.
    for (const Json& r : json::Array(j, "owner_records")) list.ownerRecords.push_back(ReadRecord(r));
    list.nextCursor = json::String(j, "next_cursor");
    list.prevCursor = json::String(j, "prev_cursor");
    list.rankCount = json::Int64(j, "rank_count");
    return list;
  });
}

ErrorBody ApiCodec::ReadError(std::string_view body) {
  ErrorBody error;
  // The last argument turns parse exceptions off: a body such as an HTML page gives a discarded
  // value, and the defaults are returned.
  const Json j = Json::parse(body, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return error;
  // Only a JSON integer counts, so a code sent as "5" leaves -1.
  if (const Json* code = json::Member(j, "code"); code && code->is_number_integer()) error.code = code->get<int>();
  // "message" wins whenever it is a string, even an empty one; "error" is looked at only
  // otherwise. {"code":5,"error":"x"} gives 5 and "x".
  if (const Json* message = json::Member(j, "message"); message && message->is_string())
    error.message = message->get<std::string>();
  else if (const Json* text = json::Member(j, "error"); text && text->is_string())
    error.message = text->get<std::string>();
  return error;
}

}  // namespace engine::net::detail
