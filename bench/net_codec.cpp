// The per-message work of the game-server client on its network thread:
// reading a slot match message and an RPC reply, writing a match message,
// and reading the claims of a session token at login.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/net/client/Session.h"
#include "platform/net/detail/Base64.h"
#include "platform/net/detail/RealtimeCodec.h"

namespace {

using engine::net::Session;
using engine::net::detail::Base64Encode;
using engine::net::detail::RealtimeCodec;

// Builds the message in layers: the game's data is a JSON string inside the player's JSON, which
// is Base64-encoded into the data field. Base64 has no quotes or backslashes, so it can be joined
// in without escaping.
std::string MatchData() {
  const std::string player = R"({"error":"","jsonData":"{\"reels\":[[1,2,3],[4,5,6],[7,8,9],[1,2,3],[4,5,6)"
                             R"(]],\"win\":120,\"balance\":5000,\"lines\":[1,5,9]}"})";
  return R"({"match_data":{"match_id":"5b0c9c1e-0000-4000-8000-000000000001.nakama","op_code":"4","data":")" +
         Base64Encode(player) + R"(","reliable":true}})";
}

void BM_ReadMatchData(benchmark::State& state) {
  const std::string text = MatchData();
  for (auto _ : state) benchmark::DoNotOptimize(RealtimeCodec::Read(text));
  // Counts the whole message as received, Base64 included: 1000 iterations over 400 bytes would
  // report 400000 bytes.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ReadMatchData);

void BM_ReadRpcReply(benchmark::State& state) {
  // The reply nests JSON in strings twice, payload and then jsonData, so the innermost quotes
  // carry three backslashes.
  const std::string text =
      R"({"cid":"42","rpc":{"id":"joinSlots","payload":"{\"jsonData\":\"{\\\"value\\\":\\\"5b0c9c1e-0000-4000-)"
      R"(8000-000000000001.nakama\\\"}\",\"error\":\"\"}"}})";
  for (auto _ : state) benchmark::DoNotOptimize(RealtimeCodec::Read(text));
}
BENCHMARK(BM_ReadRpcReply);

void BM_WriteMatchDataSend(benchmark::State& state) {
  // Built outside the loop, so only the wrapping of the bet into a message is timed.
  const std::string bet = R"({"command":"bet","bet":10,"lines":40,"purchase":0})";
  for (auto _ : state)
    benchmark::DoNotOptimize(
        RealtimeCodec::MatchDataSend("5b0c9c1e-0000-4000-8000-000000000001.nakama", 0, bet, {}));
}
BENCHMARK(BM_WriteMatchDataSend);

// The token has three parts separated by dots, and the claims shown below are the middle one. Its
// exp is 3600 seconds after iat (4102444800 - 4102441200), and both lie far in the future, so the
// result does not depend on when the benchmark runs.
void BM_RestoreSession(benchmark::State& state) {
  // {"tid":"…","uid":"6f3c…","usn":"abcDEFghiJ","exp":4102444800,"iat":4102441200}
  const std::string token =
      "eyJhbGciOiJIUzI1NiIsInR5cCI6IkpXVCJ9."
      "eyJ0aWQiOiJhMWIyYzNkNC0wMDAwLTQwMDAtODAwMC0wMDAwMDAwMDAwMDAiLCJ1aWQiOiI2ZjNjMDAwMC0wMDAwLTQwMDAtODAwMC0w"
      "MDAwMDAwMDAwMDEiLCJ1c24iOiJhYmNERUZnaGlKIiwiZXhwIjo0MTAyNDQ0ODAwLCJpYXQiOjQxMDI0NDEyMDB9."
      "c2lnbmF0dXJl";
  for (auto _ : state) benchmark::DoNotOptimize(Session::Restore(token));
}
BENCHMARK(BM_RestoreSession);

}  // namespace
