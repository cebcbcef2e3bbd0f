// Formula evaluation and the amount helpers as the economy calls them: price
// formulas with a level placeholder, display forms across the suffix range,
// fractional factors.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "economy/numbers/Extensions.h"
#include "platform/bignum/BigInteger.h"

namespace {

using bignum::BigInteger;

// Price and income shapes: a base times a growth power over its scale, linear
// and polynomial forms, a power of ten.
const std::vector<const char*> kFormulas = {
    "(100*115^{0})/100^{0}",
    "(2500*107^{0})/(100^{0})+{0}*10",
    "25*{0}^3+1000*{0}+500",
    "5*10^{0}",
    "100*115^{0}/100^{0}",
};

void BM_ParseExpression(benchmark::State& state) {
  const char* formula = kFormulas[static_cast<size_t>(state.range(0))];
  const int level = static_cast<int>(state.range(1));
  for (auto _ : state) {
    BigInteger price = Extensions::ParseExpression(formula, level);
    benchmark::DoNotOptimize(price);
  }
  state.SetLabel(formula);
}
BENCHMARK(BM_ParseExpression)->ArgsProduct({{0, 1, 2, 3, 4}, {1, 50, 250}});

void BM_ParseExpressionBigArgument(benchmark::State& state) {
  const BigInteger income = BigInteger::Pow(10, static_cast<int>(state.range(0))) * 37;
  for (auto _ : state) {
    BigInteger reward = Extensions::ParseExpression("{0}*3/2+{1}", income, 250);
    benchmark::DoNotOptimize(reward);
  }
}
BENCHMARK(BM_ParseExpressionBigArgument)->Arg(6)->Arg(30)->Arg(120);

void BM_ToReadableString(benchmark::State& state) {
  const BigInteger value = BigInteger::Pow(10, static_cast<int>(state.range(0))) * 123 + 456;
  for (auto _ : state) {
    std::string text = Extensions::ToReadableString(value);
    benchmark::DoNotOptimize(text);
  }
}
BENCHMARK(BM_ToReadableString)->Arg(0)->Arg(3)->Arg(15)->Arg(45)->Arg(90)->Arg(168)->Arg(246)->Arg(300);

void BM_MultiplyByDouble(benchmark::State& state) {
  const BigInteger income = BigInteger::Pow(10, static_cast<int>(state.range(0))) * 7 + 12345;
  for (auto _ : state) {
    BigInteger boosted = Extensions::MultiplyByDouble(income, 1.37);
    benchmark::DoNotOptimize(boosted);
  }
}
BENCHMARK(BM_MultiplyByDouble)->Arg(3)->Arg(12)->Arg(30)->Arg(90);

void BM_Sqrt(benchmark::State& state) {
  const BigInteger earned = BigInteger::Pow(10, static_cast<int>(state.range(0))) * 3 + 1;
  for (auto _ : state) {
    BigInteger hearts = Extensions::Sqrt(Extensions::Sqrt(earned));
    benchmark::DoNotOptimize(hearts);
  }
}
BENCHMARK(BM_Sqrt)->Arg(12)->Arg(40)->Arg(120);

void BM_ToFloat(benchmark::State& state) {
  for (auto _ : state) {
    float factor = Extensions::ToFloat("0,02");
    benchmark::DoNotOptimize(factor);
  }
}
BENCHMARK(BM_ToFloat);

// Hostile formulas are refused quickly: a power past the result bound, deep
// nesting and a long power chain of 100 KB (past the length bound), and the
// same within the length bound (past the depth bound).
void BM_RefusedFormula(benchmark::State& state) {
  std::string text;
  switch (state.range(0)) {
    case 0: text = "3^21^7"; break;
    case 1: text = "10^999999999"; break;
    case 2: text = std::string(50000, '(') + "1" + std::string(50000, ')'); break;
    case 3:
      text = "1";
      for (int i = 0; i < 50000; ++i) text += "^1";
      break;
    case 4: text = std::string(16000, '(') + "1" + std::string(16000, ')'); break;
    default:
      text = "1";
      for (int i = 0; i < 16000; ++i) text += "^1";
  }
  for (auto _ : state) {
    bool refused = false;
    try {
      benchmark::DoNotOptimize(Extensions::ParseExpression(text));
    } catch (const std::exception&) {
      refused = true;
    }
    benchmark::DoNotOptimize(refused);
  }
}
BENCHMARK(BM_RefusedFormula)->DenseRange(0, 5);

// A factor far past the 64-bit range, converted exactly.
void BM_MultiplyByHugeFactor(benchmark::State& state) {
  const BigInteger price = 30;
  const double factor = std::pow(1.15, static_cast<double>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(Extensions::MultiplyByDouble(price, factor));
}
BENCHMARK(BM_MultiplyByHugeFactor)->Arg(100)->Arg(1000)->Arg(5000);

}  // namespace
