#pragma once
// The members of a JSON object read without building a tree: what a match
// command needs, its plain values (strings, numbers, booleans, null) by
// name. Arrays and objects are checked and skipped. A repeated name reads as
// its last value, as the tree would read it.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace DevServer {

class PlainMembers {
 public:
  // Nothing when the text is not a JSON object.
  static std::optional<PlainMembers> Parse(std::string_view text);

  // A string member; nothing when absent or of another type.
  std::optional<std::string> String(std::string_view name) const;
  // A JSON integer (not a float, not a string) that fits in 32 bits, as
  // JsonFields::StrictInt32 reads it.
  std::optional<int32_t> StrictInt32(std::string_view name) const;

 private:
  enum class Kind { Null, Bool, Signed, Unsigned, Float, String, Nested };
  struct Member {
    std::string name;
    Kind kind = Kind::Null;
    std::string text;
    int64_t signedValue = 0;
    uint64_t unsignedValue = 0;
  };
  const Member* Find(std::string_view name) const;

  std::vector<Member> members_;
  friend class PlainMembersReader;
};

}  // namespace DevServer
