// The client's own work on a spin answer, on the thread that receives it:
// the game's envelope read, the answer read and checked, and the log lines
// the match client writes for it; beside them the reading of the same answer
// through the untyped JSON value.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/engine/core/Log.h"
#include "platform/engine/core/StringFormat.h"
#include "platform/serial/json/JsonUtility.h"
#include "platform/serial/json/JsonValue.h"
#include "slots/protocol/AnswerSlotSpin.h"
#include "slots/protocol/MatchMessages.h"

namespace {

using Gameplay::Slots::Server::AnswerSlotSpin;

// An answer as the development server writes it, with two won lines.
const std::string& Answer() {
  static const std::string text =
      R"({"combination":[1,2,3,4,5,6,7,8,0,1,2,3,4,5,6],"won":{"1":[{"id":4,"num":3,"payoff":2,"winAmount":2}],)"
      R"("7":[{"id":2,"num":4,"payoff":5,"winAmount":5}]},"winAmount":1999999962,"slotWinAmount":7,"winRate":0,)"
      R"("coef":0.175,"bonuses":0,"freeSpinsCount":0,"bonusWinAmount":0})";
  return text;
}

// The answer inside the game's envelope, as it comes in the match data.
std::string Envelope() {
  std::string escaped;
  for (char c : Answer()) {
    if (c == '"') escaped += '\\';
    escaped += c;
  }
  return R"({"error":"","jsonData":")" + escaped + R"("})";
}

void BM_SpinAnswerRead(benchmark::State& state) {
  for (auto _ : state) {
    AnswerSlotSpin answer = AnswerSlotSpin::FromJson(Answer());
    std::string why;
    benchmark::DoNotOptimize(answer.Check(9, why));
  }
}
BENCHMARK(BM_SpinAnswerRead);

void BM_SpinAnswerAsJsonValue(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(serial::JsonValue::Parse(Answer()));
}
BENCHMARK(BM_SpinAnswerAsJsonValue);

void BM_SpinEnvelopeRead(benchmark::State& state) {
  const std::string envelope = Envelope();
  for (auto _ : state)
    benchmark::DoNotOptimize(serial::JsonUtility::FromJson<Gameplay::Slots::Server::Response>(envelope));
}
BENCHMARK(BM_SpinEnvelopeRead);

// The three lines the match client writes for a spin answer: /0 with the
// console off and no sink, as the benchmarks and a quiet game run; /1 with
// a sink that takes every line, as the terminal front end's log file does.
void BM_SpinAnswerLogLines(benchmark::State& state) {
  engine::Log::SetConsoleEnabled(false);
  int sink = 0;
  if (state.range(0)) sink = engine::Log::AddSink([](const engine::LogEntry& entry) { benchmark::DoNotOptimize(entry); });
  const std::string envelope = Envelope();
  const AnswerSlotSpin answer = AnswerSlotSpin::FromJson(Answer());
  for (auto _ : state) {
    if (!engine::Log::Wants(engine::LogLevel::Info)) continue;
    engine::Log::Info(engine::Format("SocketOnReceivedMatchState: {0}; {1}", 1, envelope));
    engine::Log::Info("Response: " + Answer());
    engine::Log::Info(engine::Format(" ANSWER: {0} || {1} || {2} || {3}", answer.CombinationText(), answer.WonText(),
                                     answer.winAmount, answer.slotWinAmount));
  }
  if (sink) engine::Log::RemoveSink(sink);
}
BENCHMARK(BM_SpinAnswerLogLines)->Arg(0)->Arg(1);

}  // namespace
