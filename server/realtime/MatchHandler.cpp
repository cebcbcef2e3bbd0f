/*
 * Wraps an error text and a JSON text in one envelope and passes it to SendData; jsonData is
 * written as a string, so {} arrives as "{}" and the client parses it a second time.
 */
#include "server/realtime/MatchHandler.h"

#include "server/json/JsonWriter.h"

namespace DevServer {

void MatchOutput::AppendEnvelope(std::string& out, std::string_view error, std::string_view jsonData) {
  out += "{\"error\":";
  JsonWriter::AppendString(out, error);
  out += ",\"jsonData\":";
  JsonWriter::AppendString(out, jsonData);
  out += '}';
}

void MatchOutput::SendEnvelope(const std::string& matchId, const Presence& to, int64_t opCode,
                               std::string_view error, std::string_view jsonData) {
  std::string envelope;
  AppendEnvelope(envelope, error, jsonData);
  SendData(matchId, to, opCode, envelope);
}

}  // namespace DevServer
