#pragma once
// The game's reply envelope {"jsonData", "error"}: a success carries the reply
// record as JSON text, a failure the record {"Code", "Message"} and the message.
#include <string>

namespace DevServer {

class CommandReply {
 public:
  // The codes the game turns into messages.
  static constexpr int BadRequest = 1;
  static constexpr int AccessDenied = 2;
  static constexpr int InvalidParameters = 3;
  static constexpr int AlreadyInvited = 4;
  static constexpr int SlotError = 5;
  static constexpr int LowBalance = 6;
  static constexpr int IncorrectCode = 9;
  static constexpr int TooMany = 8;

  static std::string Success(const std::string& jsonData);
  static std::string Failure(int code, const std::string& message);
};

}  // namespace DevServer
