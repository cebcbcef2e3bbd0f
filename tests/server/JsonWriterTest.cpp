// The server's hot answers are written without a JSON tree: what they write
// reads back as the tree would have written it.
#include "server/json/JsonWriter.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "server/core/Crypto.h"
#include "server/json/JsonFields.h"
#include "server/json/PlainMembers.h"
#include "server/realtime/MatchHandler.h"

namespace server_test {
namespace {

using DevServer::JsonWriter;
using nlohmann::json;

TEST(JsonWriterTest, WrittenValuesReadBackTheSame) {
  const std::string tricky = "quote \" backslash \\ slash / tab \t newline \n bell \x07 \x1f end \xc3\xa9";
  // 2.0 and 0.0 matter most here: written as bare 2 and 0 they would read back as integers.
  const double values[] = {0.05, 2.0, -1.5, 1e-5, 1e20, 123456789.125, 0.0};
  std::string text;
  JsonWriter w(text);
  // This number is -(2^53 + 1), which a double cannot hold exactly, so it comes back unchanged
  // only if it is written as an integer throughout.
  w.BeginObject().Key("s").String(tricky).Key("n").Int(-9007199254740993).Key("list").BeginArray();
  for (double d : values) w.Double(d);
  // Empty containers followed by a sibling test the commas: one is needed after the closing
  // bracket of the inner array but none after an opening one.
  w.EndArray().Key("empty").BeginObject().EndObject().Key("nested").BeginArray().BeginArray().EndArray().Int(1);
  // Raw puts finished JSON text in as a value without quoting it, so it reads back as an object
  // and not as a string.
  w.EndArray().Key("b").Bool(false).Key("raw").Raw(R"({"x":[1]})").Key(tricky).Bool(true).EndObject();

  const json read = json::parse(text);
  EXPECT_EQ(read["s"], tricky);
  EXPECT_EQ(read["n"].get<int64_t>(), -9007199254740993);
  ASSERT_EQ(read["list"].size(), std::size(values));
  for (size_t i = 0; i < std::size(values); ++i) {
    EXPECT_TRUE(read["list"][i].is_number_float()) << values[i] << " keeps a decimal point";
    // Compared exactly, so the writer has to print enough digits for each double to be restored
    // bit for bit.
    EXPECT_EQ(read["list"][i].get<double>(), values[i]);
  }
  EXPECT_EQ(read["empty"], json::object());
  EXPECT_EQ(read["nested"], json::parse("[[],1]"));
  EXPECT_EQ(read["b"], false);
  EXPECT_EQ(read["raw"]["x"][0], 1);
  EXPECT_EQ(read[tricky], true);

  std::string notFinite;
  // JSON has no notation for infinity or NaN, so null stands in and the text remains valid.
  JsonWriter(notFinite).BeginArray().Double(std::numeric_limits<double>::infinity()).Double(std::nan("")).EndArray();
  EXPECT_EQ(notFinite, "[null,null]");
}

// Each character that must be escaped, at every place in runs of plain
// text longer than the eight bytes taken at a time, and the plain bytes next
// to them, come out as a character-by-character escape writes them.
TEST(JsonWriterTest, StringsAreEscapedWhereverTheCharacterStands) {
  const auto reference = [](const std::string& text) {
    std::string out = "\"";
    // The bytes are taken as unsigned; with a signed char, those from 0x80 up would be negative
    // and fall under the test for control characters.
    for (unsigned char c : text) {
      if (c == '"') out += "\\\"";
      else if (c == '\\') out += "\\\\";
      else if (c == '\b') out += "\\b";
      else if (c == '\f') out += "\\f";
      else if (c == '\n') out += "\\n";
      else if (c == '\r') out += "\\r";
      else if (c == '\t') out += "\\t";
      else if (c < 0x20) {
        // The escape takes six characters and a terminating zero, so eight bytes are enough.
        char code[8];
        std::snprintf(code, sizeof code, "\\u%04x", c);
        out += code;
      } else {
        out += static_cast<char>(c);
      }
    }
    return out + "\"";
  };
  // Besides the quote and the backslash this holds their neighbours in the character table, the
  // space just above the control range, and the bytes 0x7f, 0x80 and 0xff, which must all pass
  // through unchanged.
  std::string specials = "\"\\ \x7f\x80\xff!#[]";
  // Adds all 32 control characters, including the zero byte, which appending a char keeps as
  // ordinary content.
  for (int c = 0; c < 0x20; ++c) specials += static_cast<char>(c);
  for (char special : specials)
    for (size_t at = 0; at < 20; ++at) {
      // Twenty characters make two full blocks of eight and a tail of four, so the special
      // character visits each place in both.
      std::string text(20, 'a');
      text[at] = special;
      // A second special character follows after 0 to 8 plain ones, so the distance between two
      // escapes varies as well. For `at` = 10 the specials stand at 10 and 21 in a text of 22
      // characters.
      text += std::string(at % 9, 'z') + special;
      std::string written;
      JsonWriter::AppendString(written, text);
      EXPECT_EQ(written, reference(text)) << "character " << static_cast<int>(special) << " at " << at;
    }
}

// A match command read without a tree reads as the tree reads it: the
// command's text and its whole numbers, whatever the text holds.
TEST(JsonWriterTest, PlainMembersReadAsTheTreeReadsThem) {
  // The texts cover the 32-bit limits and one step beyond, values of other types, nested members
  // that share a name with an outer one, repeated names, an escaped letter, roots that are not
  // objects, and broken text. For a repeated name the tree keeps the last value, so the plain
  // reader must do so too.
  const std::vector<std::string> texts = {
      R"({"command":"bet","bet":1,"lines":40,"purchase":0})",
      R"({"command":"bet","bet":-2147483648,"lines":2147483647})",
      R"({"command":"bet","bet":2147483648,"lines":-2147483649})",
      R"({"command":"bet","bet":1.0,"lines":"40","purchase":null})",
      R"({"command":"bet","bet":1e2,"lines":true,"purchase":18446744073709551615})",
      R"({"command":"bet","bet":{"bet":1},"lines":[40],"command":"bonus"})",
      R"({"command":{"command":"bet"},"winAmount":5})",
      R"({"command":"addBalance","purchase":1,"purchase":2})",
      R"({"command":"bet","bet":[1,{"lines":2}],"lines":40,"bet":3})",
      R"({"command":"b\u0065t","bet":1})",
      R"({"command":5})",
      R"({"bet":1})",
      R"({})",
      R"([{"command":"bet"}])",
      R"("command")",
      R"({"command":"bet","bet":1)",
      R"({"command":"bet","bet":1e400})",
      R"({"command":"bet"} {})",
      "",
      "not json",
  };
  for (const std::string& text : texts) {
    const auto tree = DevServer::JsonFields::Parse(text);
    const auto plain = DevServer::PlainMembers::Parse(text);
    const bool isObject = tree && tree->is_object();
    // The plain reader must give a result exactly when the text is a valid object. This is an
    // ASSERT because `plain` is dereferenced below.
    ASSERT_EQ(plain.has_value(), isObject) << text;
    if (!isObject) continue;
    const DevServer::Json* command = DevServer::JsonFields::Find(*tree, "command");
    // The expected value is taken from the tree: no result if `command` is absent or is not a
    // string.
    EXPECT_EQ(plain->String("command"),
              command && command->is_string() ? std::optional<std::string>(command->get<std::string>()) : std::nullopt)
        << text;
    for (const char* name : {"bet", "lines", "purchase", "winAmount"})
      EXPECT_EQ(plain->StrictInt32(name), DevServer::JsonFields::StrictInt32(*tree, name)) << text << " " << name;
  }
}

TEST(JsonWriterTest, TheMatchEnvelopeAndItsBase64AreWrittenPieceByPiece) {
  std::string envelope;
  DevServer::MatchOutput::AppendEnvelope(envelope, "Not \"enough\" chips.", R"({"balance":12})");
  const json read = json::parse(envelope);
  EXPECT_EQ(read["error"], "Not \"enough\" chips.");
  // `jsonData` is a string inside the envelope, so its object appears only after a second parse.
  EXPECT_EQ(json::parse(read["jsonData"].get<std::string>())["balance"], 12);

  // Every split of the bytes into pieces gives the one-piece encoding.
  static constexpr char raw[] = "\x00\xff any bytes of some length";
  // The length is given explicitly because the first byte is zero: built from the pointer alone,
  // the string would be empty. The -1 leaves out the literal's terminating zero.
  const std::string bytes(raw, sizeof raw - 1);
  for (bool urlSafe : {false, true})
    for (size_t cut = 0; cut <= bytes.size(); ++cut) {
      std::string out;
      DevServer::Base64Appender appender(out, urlSafe);
      appender.Append(std::string_view(bytes).substr(0, cut));
      appender.Append(std::string_view(bytes).substr(cut));
      // Finish has to come before the comparison, since it closes the encoding after the last
      // piece.
      appender.Finish();
      EXPECT_EQ(out, DevServer::Crypto::Base64Encode(bytes, urlSafe)) << cut;
      EXPECT_EQ(DevServer::Crypto::Base64Decode(out), bytes);
    }
}

}  // namespace
}  // namespace server_test
