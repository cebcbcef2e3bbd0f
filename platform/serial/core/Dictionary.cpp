/*
 * Picks the bucket count a Dictionary reports after it grows. NextBucketCount doubles the current
 * count, and GetPrime rounds that up to a prime, from the table or, past its end, by trial
 * division. Starting from 0 the counts run 3, 7, 17, 37.
 */
#include "platform/serial/core/Dictionary.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace serial::detail {
namespace {

// The runtime's table of bucket counts.
constexpr int32_t kPrimes[] = {
    3,       7,       11,      17,      23,      29,      37,      47,      59,      71,      89,
    107,     131,     163,     197,     239,     293,     353,     431,     521,     631,     761,
    919,     1103,    1327,    1597,    1931,    2333,    2801,    3371,    4049,    4861,    5839,
    7013,    8419,    10103,   12143,   14591,   17519,   21023,   25229,   30293,   36353,   43627,
    52361,   62851,   75431,   90523,   108631,  130363,  156437,  187751,  225307,  270371,  324449,
    389357,  467237,  560689,  672827,  807403,  968897,  1162687, 1395263, 1674319, 2009191, 2411033,
    2893249, 3471899, 4166287, 4999559, 5999471, 7199369};
constexpr int32_t kHashPrime = 101;
constexpr int32_t kMaxPrimeArrayLength = 0x7FEFFFFD;

bool IsPrime(int32_t candidate) {
  if ((candidate & 1) == 0) return candidate == 2;
  int32_t limit = static_cast<int32_t>(std::sqrt(static_cast<double>(candidate)));
  for (int32_t divisor = 3; divisor <= limit; divisor += 2)
    if (candidate % divisor == 0) return false;
  return true;
}

int32_t GetPrime(int32_t min) {
  for (int32_t prime : kPrimes)
    if (prime >= min) return prime;
  // Setting the low bit starts the search on an odd number, so steps of 2 skip the even ones. A
  // prime one above a multiple of 101 is passed over.
  for (int32_t i = min | 1; i < std::numeric_limits<int32_t>::max(); i += 2)
    if (IsPrime(i) && (i - 1) % kHashPrime != 0) return i;
  return min;
}

}  // namespace

int32_t NextBucketCount(int32_t current) {
  if (current <= 0) return GetPrime(0);
  // Doubled in 64 bits, because twice a large count would overflow int32_t before the limit below
  // could be applied.
  int64_t doubled = 2 * static_cast<int64_t>(current);
  if (doubled > kMaxPrimeArrayLength && kMaxPrimeArrayLength > current) return kMaxPrimeArrayLength;
  return GetPrime(static_cast<int32_t>(std::min<int64_t>(doubled, std::numeric_limits<int32_t>::max())));
}

}  // namespace serial::detail
