#pragma once
// The JSON bodies of the HTTP API: requests written, answers read. Readers
// take the server's conventions (zero values left out, int64 as strings or
// numbers, unknown members ignored) and throw FormatException on text that is
// not the expected JSON.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/net/api/Account.h"
#include "platform/net/api/LeaderboardRecord.h"
#include "platform/net/api/LeaderboardRecordList.h"
#include "platform/net/api/StorageObject.h"
#include "platform/net/api/StorageObjectAcks.h"
#include "platform/net/api/StorageObjectId.h"
#include "platform/net/api/StorageObjectList.h"
#include "platform/net/api/WriteStorageObject.h"

namespace engine::net::detail {

struct SessionTokens {
  std::string token;
  std::string refreshToken;
  bool created = false;
};

// The error body of a failed call; `code` -1 and `message` empty when the
// body holds neither.
struct ErrorBody {
  int code = -1;
  std::string message;
};

struct AccountUpdate {
  std::optional<std::string> username, displayName, avatarUrl, langTag, location, timezone;
};

class ApiCodec {
 public:
  static std::string DeviceAuthentication(const std::string& id, const std::map<std::string, std::string>& vars);
  static std::string SessionRefresh(const std::string& refreshToken, const std::map<std::string, std::string>& vars);
  static SessionTokens ReadSession(std::string_view body);

  static std::string AccountUpdateBody(const AccountUpdate& update);
  static Account ReadAccount(std::string_view body);

  static std::string StorageRead(const std::vector<StorageObjectId>& ids);
  static StorageObjectList ReadStorageObjects(std::string_view body);
  static std::string StorageWrite(const std::vector<WriteStorageObject>& objects);
  static StorageObjectAcks ReadStorageAcks(std::string_view body);

  // The payload as a JSON string (the RPC route's double encoding).
  static std::string RpcBody(const std::string& payload);
  static std::string ReadRpcPayload(std::string_view body);

  static std::string LeaderboardWrite(int64_t score, int64_t subscore, const std::string& metadata);
  static LeaderboardRecord ReadLeaderboardRecord(std::string_view body);
  static LeaderboardRecordList ReadLeaderboardRecords(std::string_view body);

  // Never throws: a body that is not an error object gives the defaults.
  static ErrorBody ReadError(std::string_view body);
};

}  // namespace engine::net::detail
