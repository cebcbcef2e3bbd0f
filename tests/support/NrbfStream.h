#pragma once
// Writes MS-NRBF records by hand, for tests that feed the reader files the
// writer would never make.
#include <cstdint>
#include <string>
#include <vector>

namespace testing_support {

class NrbfStream {
 public:
  NrbfStream& U8(uint8_t v) {
    bytes.push_back(v);
    return *this;
  }
  NrbfStream& I32(int32_t v) {
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
    return *this;
  }
  NrbfStream& I64(int64_t v) {
    for (int i = 0; i < 8; ++i) bytes.push_back(static_cast<uint8_t>(static_cast<uint64_t>(v) >> (8 * i)));
    return *this;
  }
  // A length-prefixed string (7 bits a byte).
  NrbfStream& Text(const std::string& text) {
    uint32_t length = static_cast<uint32_t>(text.size());
    do {
      uint8_t b = length & 0x7F;
      length >>= 7;
      if (length) b |= 0x80;
      bytes.push_back(b);
    } while (length);
    bytes.insert(bytes.end(), text.begin(), text.end());
    return *this;
  }
  NrbfStream& Header(int32_t root = 1) { return U8(0).I32(root).I32(-1).I32(1).I32(0); }
  NrbfStream& Library(int32_t id, const std::string& name = "Lib") { return U8(12).I32(id).Text(name); }
  // ClassWithMembersAndTypes with members of the given binary types (additional info written by the caller).
  NrbfStream& Class(int32_t id, const std::string& name, std::vector<std::string> members, std::vector<uint8_t> types) {
    U8(5).I32(id).Text(name).I32(static_cast<int32_t>(members.size()));
    for (const auto& member : members) Text(member);
    for (uint8_t type : types) U8(type);
    return *this;
  }
  NrbfStream& End() { return U8(11); }
  std::vector<uint8_t> bytes;
};

}  // namespace testing_support
