#pragma once
// Writes JSON text straight into a string, member by member, without building
// a tree first: the server's hot answers (the slot match's spin, the socket's
// envelopes) are written once, where they are sent from.
//
//   std::string out;
//   JsonWriter w(out);
//   w.BeginObject().Key("balance").Int(5000).EndObject();  // {"balance":5000}
//
// Commas come by themselves; the caller keeps objects and arrays balanced.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace DevServer {

class JsonWriter {
 public:
  explicit JsonWriter(std::string& out) : out_(out) {}

  JsonWriter& BeginObject();
  JsonWriter& EndObject();
  JsonWriter& BeginArray();
  JsonWriter& EndArray();
  JsonWriter& Key(std::string_view name);
  JsonWriter& String(std::string_view text);
  JsonWriter& Int(int64_t value);
  // The shortest text that reads back as the same double ("0.05", "2.0"); not
  // finite: null.
  JsonWriter& Double(double value);
  JsonWriter& Bool(bool value);
  // A value that is JSON text already.
  JsonWriter& Raw(std::string_view json);

  // `text` as a JSON string literal, quotes included.
  static void AppendString(std::string& out, std::string_view text);

 private:
  void Value();  // the comma before a value that is not a member's

  std::string& out_;
  std::vector<bool> first_;  // per open object or array: nothing written in it yet
  bool afterKey_ = false;
};

}  // namespace DevServer
