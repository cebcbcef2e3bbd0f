/*
 * Makes random UUIDs and usernames and checks the UUID text form. Both generators draw from one
 * seeded engine, whose state changes with each draw, so they hold the mutex while using it.
 * Neither looks for duplicates.
 */
#include "server/core/IdGenerator.h"

#include <cctype>

namespace DevServer {

IdGenerator::IdGenerator() {
  std::random_device device;
  std::seed_seq seq{device(), device(), device(), device(), device(), device(), device(), device()};
  engine_.seed(seq);
}

std::string IdGenerator::NewUuid() {
  std::lock_guard lock(mutex_);
  uint64_t hi = engine_(), lo = engine_();
  // Replaces the 13th hex digit with 4; the next line limits the 17th to 8, 9, a or b.
  hi = (hi & ~0xF000ull) | 0x4000ull;                     // version 4
  lo = (lo & 0x3FFFFFFFFFFFFFFFull) | 0x8000000000000000ull;  // variant 10
  static const char* hex = "0123456789abcdef";
  std::string text;
  for (int i = 0; i < 32; ++i) {
    const uint64_t word = i < 16 ? hi : lo;
    // Takes the highest digit first: i = 0 shifts by 60, i = 15 by 0, and i = 16 starts again at
    // the top of lo.
    text += hex[(word >> (60 - 4 * (i % 16))) & 15];
    if (i == 7 || i == 11 || i == 15 || i == 19) text += '-';
  }
  return text;
}

std::string IdGenerator::NewUsername() {
  static const char* letters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
  std::lock_guard lock(mutex_);
  // Both bounds are inclusive, matching the 52 letters.
  std::uniform_int_distribution<int> pick(0, 51);
  std::string name;
  for (int i = 0; i < 10; ++i) name += letters[pick(engine_)];
  return name;
}

// Checks only the length, dashes and hex digits: either letter case passes, and so does any
// version or variant.
bool IdGenerator::IsUuid(std::string_view text) {
  if (text.size() != 36) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (i == 8 || i == 13 || i == 18 || i == 23) {
      if (c != '-') return false;
    } else if (!std::isxdigit(static_cast<unsigned char>(c))) {
      return false;
    }
  }
  return true;
}

}  // namespace DevServer
