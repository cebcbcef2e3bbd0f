/*
 * Collects the root object's members from nlohmann's parser events. PlainMembersReader tracks the
 * nesting in depth_ and the latest root key in key_, and files each value met at depth 1 under
 * that key. Parse hands the finished list over, and String and StrictInt32 search it through Find,
 * one member after another.
 */
#include "server/json/PlainMembers.h"

#include <climits>
#include <nlohmann/json.hpp>
#include <utility>

namespace DevServer {

// Takes the parser's events: the root's members, each value noted by kind,
// nested values only counted through.
class PlainMembersReader {
 public:
  using json = nlohmann::json;

  bool null() { return Value(PlainMembers::Kind::Null); }
  bool boolean(bool) { return Value(PlainMembers::Kind::Bool); }
  // The parser reports integers with a minus sign here and the others through number_unsigned,
  // which is why StrictInt32 has to look at both kinds.
  bool number_integer(json::number_integer_t value) {
    if (PlainMembers::Member* m = Plain(PlainMembers::Kind::Signed)) m->signedValue = value;
    return true;
  }
  bool number_unsigned(json::number_unsigned_t value) {
    if (PlainMembers::Member* m = Plain(PlainMembers::Kind::Unsigned)) m->unsignedValue = value;
    return true;
  }
  bool number_float(json::number_float_t, const std::string&) { return Value(PlainMembers::Kind::Float); }
  bool string(std::string& value) {
    if (PlainMembers::Member* m = Plain(PlainMembers::Kind::String)) m->text = std::move(value);
    return true;
  }
  bool binary(json::binary_t&) { return false; }
  bool start_object(size_t) { return Open(true); }
  bool start_array(size_t) { return Open(false); }
  bool end_object() { return Close(); }
  bool end_array() { return Close(); }
  bool key(std::string& name) {
    if (depth_ == 1) key_ = std::move(name);
    return true;
  }
  bool parse_error(size_t, const std::string&, const nlohmann::detail::exception&) { return false; }

  bool rootIsObject = false;
  PlainMembers read;

 private:
  // The member the value at the root's level belongs to, its kind set.
  PlainMembers::Member* Plain(PlainMembers::Kind kind) {
    // Deeper values belong to no root member, and at depth 0 the root itself is a bare value. The
    // elements of an array root do pass this test and are filed under an empty name, but Parse
    // then rejects the whole result.
    if (depth_ != 1) return nullptr;
    for (auto& m : read.members_)
      if (m.name == key_) {
        // A repeated name replaces the whole member, not just its kind: after {"a":1,"a":"x"} the
        // number is back to 0 and only the text is set.
        m = PlainMembers::Member{std::move(m.name), kind, {}, 0, 0};
        return &m;
      }
    read.members_.push_back({std::move(key_), kind, {}, 0, 0});
    // The pointer is good only until the next member is added, so callers fill in the value at
    // once.
    return &read.members_.back();
  }
  bool Value(PlainMembers::Kind kind) {
    Plain(kind);
    return true;
  }
  // The container is noted as Nested while depth_ is still its parent's, and only then is the
  // depth raised. In {"a":[1]} the array is filed under "a" at depth 1, and the 1 arrives at depth
  // 2 and is ignored.
  bool Open(bool object) {
    if (depth_ == 0) rootIsObject = object;
    else Plain(PlainMembers::Kind::Nested);
    ++depth_;
    return true;
  }
  bool Close() {
    --depth_;
    return true;
  }

  int depth_ = 0;
  std::string key_;
};

std::optional<PlainMembers> PlainMembers::Parse(std::string_view text) {
  PlainMembersReader reader;
  // An error inside a skipped array or object fails the whole text too, because parse_error
  // returns false.
  if (!nlohmann::json::sax_parse(text.begin(), text.end(), &reader) || !reader.rootIsObject) return std::nullopt;
  return std::move(reader.read);
}

const PlainMembers::Member* PlainMembers::Find(std::string_view name) const {
  for (const Member& m : members_)
    if (m.name == name) return &m;
  return nullptr;
}

std::optional<std::string> PlainMembers::String(std::string_view name) const {
  const Member* m = Find(name);
  if (!m || m->kind != Kind::String) return std::nullopt;
  return m->text;
}

std::optional<int32_t> PlainMembers::StrictInt32(std::string_view name) const {
  const Member* m = Find(name);
  if (!m) return std::nullopt;
  if (m->kind == Kind::Unsigned) {
    // Checked before the cast, so that 2147483648 gives nothing instead of a negative number.
    if (m->unsignedValue > static_cast<uint64_t>(INT32_MAX)) return std::nullopt;
    return static_cast<int32_t>(m->unsignedValue);
  }
  if (m->kind != Kind::Signed || m->signedValue < INT32_MIN || m->signedValue > INT32_MAX) return std::nullopt;
  return static_cast<int32_t>(m->signedValue);
}

}  // namespace DevServer
