// Big-integer arithmetic on amounts of the sizes the economy handles: early
// balances (6 digits), amounts near the 64-bit edge (18 digits) and late-game
// amounts (30 and 60 digits).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/bignum/BigInteger.h"

namespace {

using bignum::BigInteger;

// A positive amount with the given number of digits.
BigInteger Amount(int digits, int seed) {
  // Each digit falls in 1 to 9, so there is no leading zero and the length is exact. Amount(6, 1)
  // gives 297531. The seed must not be negative, or the remainder could leave that range.
  std::string text;
  for (int i = 0; i < digits; ++i) text += static_cast<char>('1' + (i * 7 + seed) % 9);
  return BigInteger::Parse(text);
}

// Some benchmarks subtract up to 4 from the size, so a size added here must stay above 4.
void AmountSizes(benchmark::internal::Benchmark* b) {
  for (int digits : {6, 18, 30, 60}) b->Arg(digits);
}

void BM_BigIntegerAdd(benchmark::State& state) {
  const BigInteger a = Amount(static_cast<int>(state.range(0)), 1);
  const BigInteger b = Amount(static_cast<int>(state.range(0)) - 1, 2);
  for (auto _ : state) {
    BigInteger sum = a + b;
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_BigIntegerAdd)->Apply(AmountSizes);

void BM_BigIntegerAddAssign(benchmark::State& state) {
  BigInteger balance = Amount(static_cast<int>(state.range(0)), 1);
  // The balance is not reset between passes and slowly outgrows its starting size: 297531 + 318 at
  // 6 digits reaches a seventh digit after about 2,200 additions.
  const BigInteger income = Amount(static_cast<int>(state.range(0)) - 3, 2);
  for (auto _ : state) {
    balance += income;
    benchmark::DoNotOptimize(balance);
  }
}
BENCHMARK(BM_BigIntegerAddAssign)->Apply(AmountSizes);

void BM_BigIntegerMultiply(benchmark::State& state) {
  const BigInteger income = Amount(static_cast<int>(state.range(0)) - 2, 3);
  // Two digits make up for the two taken from the income, so the product has the full size: 4297 *
  // 37 = 158989 at 6 digits.
  const BigInteger level = 37;
  for (auto _ : state) {
    BigInteger product = income * level;
    benchmark::DoNotOptimize(product);
  }
}
BENCHMARK(BM_BigIntegerMultiply)->Apply(AmountSizes);

void BM_BigIntegerCompare(benchmark::State& state) {
  const BigInteger balance = Amount(static_cast<int>(state.range(0)), 1);
  // Both have the same length, so the length cannot decide. The first digits do, 2 against 5, and
  // the answer is false at each size.
  const BigInteger price = Amount(static_cast<int>(state.range(0)), 4);
  for (auto _ : state) {
    bool affordable = balance >= price;
    benchmark::DoNotOptimize(affordable);
  }
}
BENCHMARK(BM_BigIntegerCompare)->Apply(AmountSizes);

// One frame of 27 rooms: each accrues its income, is capped, and its next
// price is compared with the balance.
void BM_BigIntegerRoomsFrame(benchmark::State& state) {
  const int digits = static_cast<int>(state.range(0));
  struct Room {
    BigInteger income, uncollected, cap, price;
  };
  std::vector<Room> rooms;
  // At 6 digits room 0 has an income of 18 and a cap of 1864290, ten times a 6-digit amount, so it
  // takes many frames to fill.
  for (int i = 0; i < 27; ++i)
    rooms.push_back({Amount(digits - 4, i), 0, Amount(digits, i) * 10, Amount(digits, i + 1)});
  const BigInteger balance = Amount(digits, 5);
  for (auto _ : state) {
    int affordable = 0;
    // What is uncollected carries over from frame to frame. Once a room is full, each later frame
    // passes the cap again and pays for the copy back to it.
    for (Room& room : rooms) {
      room.uncollected += room.income;
      if (room.uncollected > room.cap) room.uncollected = room.cap;
      // The seeds repeat modulo 9, and balance covers six of the nine price patterns, the equal
      // one included, so 18 of the 27 rooms count as affordable.
      if (balance >= room.price) ++affordable;
    }
    benchmark::DoNotOptimize(affordable);
  }
}
BENCHMARK(BM_BigIntegerRoomsFrame)->Apply(AmountSizes);

void BM_BigIntegerToString(benchmark::State& state) {
  const BigInteger value = Amount(static_cast<int>(state.range(0)), 6);
  for (auto _ : state) {
    std::string text = value.ToString();
    benchmark::DoNotOptimize(text);
  }
}
BENCHMARK(BM_BigIntegerToString)->Apply(AmountSizes);

}  // namespace
