/*
 * Builds the reply envelope as text, with the inner JSON stored as a string, so a reader parses
 * twice: the envelope first, then its jsonData.
 */
#include "server/runtime/CommandReply.h"

#include "server/json/JsonFields.h"

namespace DevServer {

std::string CommandReply::Success(const std::string& jsonData) {
  Json j = Json::object();
  j["jsonData"] = jsonData;
  j["error"] = "";
  return j.dump();
}

std::string CommandReply::Failure(int code, const std::string& message) {
  Json error = Json::object();
  error["Code"] = code;
  error["Message"] = message;
  Json j = Json::object();
  j["jsonData"] = error.dump();
  j["error"] = message;
  return j.dump();
}

}  // namespace DevServer
