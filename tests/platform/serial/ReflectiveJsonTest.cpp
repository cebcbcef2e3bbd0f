/*
 * Checks JSON reading and writing for records that list their members in a Fields template, and
 * the untyped JsonValue tree beneath the same text. The first tests fill records and collect a
 * report of members that did not fit; later ones write records back and compare the exact text.
 * The last ones leave records aside and test JsonValue itself: member order, number kinds, nesting
 * depth, and agreement with nlohmann's parser on valid and malformed input. The records at the top
 * have default values that the tests rely on to show that a rejected member was left alone.
 */
#include "platform/serial/json/ReflectiveJson.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <cstdint>

#include <memory>
#include <string>
#include <vector>

#include "platform/serial/core/ObjectRef.h"
#include "platform/serial/core/SerializationException.h"
#include "platform/serial/json/JsonUtility.h"
#include "tests/support/EngineTest.h"

namespace {

struct WonObj {
  int id = 0;
  int num = 0;
  int payoff = 0;
  int winAmount = 0;
  // The visitor gets each member's JSON name and a reference to it, so it can fill or read the
  // member in place. The order of the calls is the order of the written members.
  template <class V>
  void Fields(V& v) {
    v("id", id);
    v("num", num);
    v("payoff", payoff);
    v("winAmount", winAmount);
  }
};

// Nests lists of records in a dictionary, so that report paths have several levels. The zero
// defaults are what a rejected winAmount or coef must still hold.
struct AnswerSlotSpin {
  serial::Array<int> combination;
  serial::Dictionary<std::string, std::vector<WonObj>> won;
  int winAmount = 0;
  float coef = 0;
  serial::Dictionary<std::string, std::string> bonusGameStages;
  template <class V>
  void Fields(V& v) {
    v("combination", combination);
    v("won", won);
    v("winAmount", winAmount);
    v("coef", coef);
    v("bonusGameStages", bonusGameStages);
  }
};

struct ErrorValue {
  int Code = 0;
  std::string Message;
  template <class V>
  void Fields(V& v) {
    v("Code", Code);
    v("Message", Message);
  }
};

// jsonData holds JSON as a string, so reading the envelope only unescapes it; the inner text needs
// a parse of its own.
struct Envelope {
  std::string jsonData;
  std::string error;
  template <class V>
  void Fields(V& v) {
    v("jsonData", jsonData);
    v("error", error);
  }
};

enum class Slot : int { Nope = 0, Egypt = 1 };

// Gathers the less usual member kinds: number and enum keys, an object, an untyped value, a
// pointer and a date. It derives from serial::Object and is itself stored in an ObjectRef by one
// test. error starts out non-null, so a null in the text can be seen to clear it.
struct Loose : serial::Object {
  serial::Dictionary<int, int> byId;
  serial::Dictionary<Slot, std::string> bySlot;
  serial::ObjectRef any;
  serial::JsonValue raw;
  std::shared_ptr<ErrorValue> error = std::make_shared<ErrorValue>();
  engine::DateTime when;
  template <class V>
  void Fields(V& v) {
    v("byId", byId);
    v("bySlot", bySlot);
    v("any", any);
    v("raw", raw);
    v("error", error);
    v("when", when);
  }
};

using serial::JsonValue;
using serial::ReflectiveJson;

class ReflectiveJsonTest : public testing_support::EngineTest {};

TEST_F(ReflectiveJsonTest, FillsTheMapsAndListsOfASpinAnswer) {
  // The adjacent literals join into one text. The second won entry lacks most members and "extra"
  // matches none, and neither may stop the read.
  auto answer = ReflectiveJson::FromJson<AnswerSlotSpin>(
      R"({"combination":[1,2,3,4,5,6,7,8,9,10,11,12,13,14,15],)"
      R"("won":{"line_3":[{"id":1,"num":3,"winAmount":40},{"num":2}],"line_1":[]},)"
      R"("winAmount":120,"coef":1.5,"bonusGameStages":{"bonus_win":"300","stage_1":"1,,2"},"extra":1})");
  EXPECT_EQ(answer.combination.size(), 15u);
  EXPECT_EQ(answer.combination[7], 8);
  ASSERT_EQ(answer.won.size(), 2u);
  auto first = answer.won.begin();
  EXPECT_EQ(first->first, "line_3");  // the map keeps the reply's order
  ASSERT_EQ(first->second.size(), 2u);
  EXPECT_EQ(first->second[0].winAmount, 40);
  EXPECT_EQ(first->second[1].num, 2);
  EXPECT_EQ(answer.winAmount, 120);
  EXPECT_FLOAT_EQ(answer.coef, 1.5f);
  // The value looks like a list but stays one string, with its empty middle part.
  EXPECT_EQ(answer.bonusGameStages.At("stage_1"), "1,,2");

  // Members missing from the text keep their defaults, so won stays empty.
  auto nothing = ReflectiveJson::FromJson<AnswerSlotSpin>(R"({"combination":[],"winAmount":-1})");
  EXPECT_TRUE(nothing.won.empty());
  EXPECT_EQ(nothing.winAmount, -1);
}

// Each case pairs a text with the exact problems expected, in order; an empty list means the read
// must be silent.
TEST_F(ReflectiveJsonTest, ReportsEveryMemberItCouldNotTakeAndLeavesItAsItWas) {
  struct Case {
    const char* json;
    std::vector<std::string> paths;
  };
  // The numbers are chosen by what the target can hold: 1099511627776 is 2^40 and does not fit an
  // int, 1e300 does not fit a float, and 7.5 is refused for an int where 2.0 is taken. Null is
  // reported for an int but not for a list or dictionary.
  const std::vector<Case> cases = {
      {R"({"combination":[1,"a",3],"winAmount":5})", {"combination[1] (wrong type)"}},
      {R"({"combination":[1099511627776]})", {"combination[0] (out of range)"}},
      {R"({"combination":[null,2]})", {"combination[0] (null)"}},
      {R"({"winAmount":1e20})", {"winAmount (out of range)"}},
      {R"({"winAmount":"lots"})", {"winAmount (wrong type)"}},
      {R"({"winAmount":null})", {"winAmount (null)"}},
      {R"({"winAmount":7.5})", {"winAmount (not a whole number)"}},
      {R"({"won":[{"id":1}]})", {"won (wrong type)"}},
      {R"({"won":{"line_1":[{"num":"3","winAmount":true}]}})",
       {"won.line_1[0].num (wrong type)", "won.line_1[0].winAmount (wrong type)"}},
      {R"({"won":{"line_1":{"num":3}}})", {"won.line_1 (wrong type)"}},
      {R"({"coef":"high"})", {"coef (wrong type)"}},
      {R"({"coef":1e300})", {"coef (out of range)"}},
      {R"({"bonusGameStages":{"bonus_win":5}})", {"bonusGameStages.bonus_win (wrong type)"}},
      {R"({"combination":5,"winAmount":false})", {"combination (wrong type)", "winAmount (wrong type)"}},
      // Nothing to report: nulls where nothing is needed, whole doubles, unknown members.
      {R"({"combination":null,"won":null,"winAmount":2.0,"coef":3,"bonusGameStages":null,"extra":"x"})", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    serial::ReadReport report;
    auto answer = ReflectiveJson::FromJson<AnswerSlotSpin>(c.json, &report);
    std::vector<std::string> paths;
    for (const auto& field : report.fields) paths.push_back(field.path + " (" + field.problem + ")");
    EXPECT_EQ(paths, c.paths);
    // Without a report the read is the same: what did not fit keeps its value.
    auto unasked = ReflectiveJson::FromJson<AnswerSlotSpin>(c.json);
    // Comparing the written text covers the whole record at once, so asking for a report must not
    // change what is read.
    EXPECT_EQ(ReflectiveJson::ToJson(unasked), ReflectiveJson::ToJson(answer));
  }
  serial::ReadReport report;
  auto answer = ReflectiveJson::FromJson<AnswerSlotSpin>(R"({"winAmount":"lots","coef":1e300})", &report);
  EXPECT_EQ(answer.winAmount, 0);
  EXPECT_EQ(answer.coef, 0.0f);
  // ToString joins the entries with a comma and a blank, in the order they were found.
  EXPECT_EQ(report.ToString(), "winAmount (wrong type), coef (out of range)");

  // Keys, objects and value records.
  report = {};
  // A key that is no number is shown in braces, as byId{x}, and only that entry is dropped,
  // leaving "3". The wrong Code is reported with the path through error.
  auto loose = ReflectiveJson::FromJson<Loose>(R"({"byId":{"3":30,"x":1},"any":[1],"error":{"Code":"c"}})", &report);
  EXPECT_EQ(loose.byId.size(), 1u);
  EXPECT_EQ(report.ToString(), "byId{x} (bad key), any (wrong type), error.Code (wrong type)");
  report = {};
  // Null is a proper value for a pointer or an object, and raw takes mixed content, so nothing is
  // reported.
  ReflectiveJson::FromJson<Loose>(R"({"error":null,"any":null,"raw":[1,"x"]})", &report);
  EXPECT_TRUE(report.Empty()) << report.ToString();
}

TEST_F(ReflectiveJsonTest, WritesAndReadsTheFailureRecord) {
  std::string text = ReflectiveJson::ToJson(ErrorValue{10, "Not connected"});
  // Compact text without blanks, with the members in the order of Fields.
  EXPECT_EQ(text, R"({"Code":10,"Message":"Not connected"})");
  ErrorValue back = ReflectiveJson::FromJson<ErrorValue>(text);
  EXPECT_EQ(back.Code, 10);
  EXPECT_EQ(back.Message, "Not connected");
}

// A missing error and a null one must both leave an empty string, so callers can test for failure
// with empty() alone.
TEST_F(ReflectiveJsonTest, EnvelopeWithoutErrorOrWithNullError) {
  auto envelope = ReflectiveJson::FromJson<Envelope>(R"({"jsonData":"{\"value\":\"m1\"}"})");
  EXPECT_TRUE(envelope.error.empty());
  EXPECT_EQ(envelope.jsonData, R"({"value":"m1"})");
  envelope = ReflectiveJson::FromJson<Envelope>(R"({"jsonData":"","error":null})");
  EXPECT_TRUE(envelope.error.empty());
}

// Keys are always strings in JSON, so "-4" must turn into the int -4 and "1" into Slot::Egypt.
TEST_F(ReflectiveJsonTest, KeysObjectsAndUntypedValues) {
  auto loose = ReflectiveJson::FromJson<Loose>(
      R"({"byId":{"3":30,"x":1,"-4":40},"bySlot":{"1":"egypt"},"any":12,)"
      R"("raw":{"b":1,"a":[true,null,2.5]},"error":null,"when":"2020"})");
  // Two of three entries remain, because "x" is no int.
  EXPECT_EQ(loose.byId.size(), 2u);
  EXPECT_EQ(loose.byId.At(-4), 40);
  EXPECT_EQ(loose.bySlot.At(Slot::Egypt), "egypt");
  EXPECT_EQ(loose.any, serial::ObjectRef(12));
  EXPECT_EQ(loose.raw.members()[0].first, "b");
  EXPECT_EQ(loose.raw["a"][2].AsDouble(), 2.5);
  // The null replaced the object that error holds by default.
  EXPECT_EQ(loose.error, nullptr);

  // Enum keys go back out as numbers and the entries keep their order. The date is given in the
  // input and listed in Fields, yet no "when" is written.
  EXPECT_EQ(ReflectiveJson::ToJson(loose),
            R"({"byId":{"3":30,"-4":40},"bySlot":{"1":"egypt"},"any":12,"raw":{"b":1,"a":[true,null,2.5]},"error":null})");
  // Reads each scalar into an object member and writes it back. 5000000000 is too large for 32
  // bits and must survive whole, while an array has no object form and leaves null.
  for (const char* any : {"true", "\"s\"", "1.5", "5000000000", "null", "[1]"}) {
    SCOPED_TRACE(any);
    auto read = ReflectiveJson::FromJson<Loose>(std::string(R"({"any":)") + any + "}");
    std::string expected = std::string(any) == "[1]" ? "null" : std::string(any) == "5000000000" ? "5000000000" : any;
    EXPECT_EQ(serial::JsonValue::Parse(ReflectiveJson::ToJson(read))["any"], JsonValue::Parse(expected));
  }
}

// The member is declared as an ObjectRef, but the members of the Loose inside are written. The
// inner error shows its default object and the outer one, reset here, shows null.
TEST_F(ReflectiveJsonTest, ObjectFieldsAreWrittenAsTheirRuntimeClass) {
  Loose loose;
  loose.any = std::make_shared<Loose>();
  loose.error.reset();
  EXPECT_EQ(ReflectiveJson::ToJson(loose),
            R"({"byId":{},"bySlot":{},"any":{"byId":{},"bySlot":{},"any":null,"raw":null,"error":{"Code":0,"Message":""}},"raw":null,"error":null})");
}

TEST_F(ReflectiveJsonTest, JsonValueKeepsMemberOrderAndNumberKinds) {
  JsonValue value = JsonValue::Parse(R"({"z":1,"a":-2,"m":18446744073709551615,"d":2.0,"s":"\u00e9","n":null,"z":3})");
  // Both "z" members are kept, which makes seven; only lookup by name settles on one.
  ASSERT_EQ(value.members().size(), 7u);
  EXPECT_EQ(value.members()[1].first, "a");
  EXPECT_EQ(value["z"].AsInt64(), 3);  // a repeated key reads as its last value
  // The largest unsigned 64-bit number is beyond the signed range and would lose digits as a
  // double.
  EXPECT_EQ(value["m"].AsUInt64(), UINT64_MAX);
  // The decimal point makes 2.0 a double although it is whole, and Dump must write it as 2.0
  // again.
  EXPECT_EQ(value["d"].type(), JsonValue::Type::Double);
  EXPECT_EQ(value["s"].AsString(), "\xc3\xa9");
  // Looking up an absent name gives null and does not throw; asking a value for the wrong kind, as
  // below, does.
  EXPECT_TRUE(value["missing"].IsNull());
  EXPECT_EQ(value.Dump(), R"({"z":1,"a":-2,"m":18446744073709551615,"d":2.0,"s":"é","n":null,"z":3})");
  EXPECT_EQ(JsonValue::Parse(value.Dump()), value);
  EXPECT_THROW(value["a"].AsString(), engine::InvalidOperationException);

  JsonValue built;
  built.Set("b", 1);
  built.Set("a", JsonValue::MakeArray({1, "x"}));
  // Set on an existing name replaces the value in place, so "b" stays first and is not doubled,
  // unlike a repeated key in parsed text.
  built.Set("b", 2);
  EXPECT_EQ(built.Dump(true), "{\n    \"b\": 2,\n    \"a\": [\n        1,\n        \"x\"\n    ]\n}");
}

// Tests both sides of the limit: MaxDepth nested arrays parse, one more raises. Text cut short and
// an array where a record is expected raise too, even though a member of the wrong type is only
// reported.
TEST_F(ReflectiveJsonTest, DeepNestingAndMalformedTextRaise) {
  std::string deep(JsonValue::MaxDepth + 1, '[');
  deep += std::string(JsonValue::MaxDepth + 1, ']');
  EXPECT_THROW(JsonValue::Parse(deep), serial::SerializationException);
  std::string fine(JsonValue::MaxDepth, '[');
  fine += std::string(JsonValue::MaxDepth, ']');
  EXPECT_NO_THROW(JsonValue::Parse(fine));
  EXPECT_THROW(ReflectiveJson::FromJson<ErrorValue>("{\"Code\":1"), serial::SerializationException);
  EXPECT_THROW(ReflectiveJson::FromJson<ErrorValue>("[]"), serial::SerializationException);
}

// The reader takes exactly what a strict JSON parser takes (nlohmann's as
// the reference), and reads each value as that kind.
TEST_F(ReflectiveJsonTest, JsonValueTakesStrictJsonOnly) {
  // Some numbers have digits and exponent that cancel out: a 1 with 400 zeros and e-401 is 0.1,
  // and 400 zeros after the point, then 1e401, is 1. Judging by the exponent alone would get these
  // wrong.
  const std::vector<std::string> texts = {
      "0", "-0", "12", "-12", " \t\r\n[ 1 , 2 ]\n", "{}", "[]", "{\"a\":{\"b\":[]}}", "\"\"", "true", "false",
      "null", "1.5", "-1.5e3", "1E+2", "2e-2", "1e400", "-1e400", "1e-400", "0.000e-400", "1e-99999999999999999999",
      "1" + std::string(400, '0') + "e-1", "0." + std::string(400, '0') + "1e401",
      "1" + std::string(400, '0') + "e-401", "9223372036854775807",
      "-9223372036854775808", "-9223372036854775809", "18446744073709551616", "\"\\u0000\"",
      "\"\\ud83d\\ude00\"", "\"\\\"\\\\\\/\\b\\f\\n\\r\\t\"", "\"\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80\"",
      "\xef\xbb\xbf{}", "\xef\xbb\xbf \"a\"", "\xef\xbb{}", "\xbb\xbf{}", " \xef\xbb\xbf{}",
      // and malformed ones
      "", " ", "01", "-", "+1", ".5", "1.", "1e", "1e+", "0x10", "NaN", "Infinity", "[1,]", "{\"a\":1,}",
      "[1 2]", "{\"a\" 1}", "{a:1}", "{\"a\":}", "'a'", "\"a", "\"\\x\"", "\"\\u12\"", "\"\\u12g4\"",
      "\"\\ud83d\"", "\"\\ud83dx\"", "\"\\ud83d\\u0041\"", "\"\\ude00\"", "\"a\tb\"", "\"\x01\"", "\"\xc0\xaf\"",
      "\"\xe0\x80\xaf\"", "\"\xed\xa0\x80\"", "\"\xf4\x90\x80\x80\"", "\"\xc3\"", "\"\xff\"", "\"\x80\"",
      "[1]]", "{} {}", "tru", "nulls", "[", "{", "{\"a\":1"};
  for (const std::string& text : texts) {
    // accept returns a bool and does not throw, so the expected outcome of each text comes from
    // the reference, not from a list kept here.
    const bool reference = nlohmann::ordered_json::accept(text);
    bool taken = true;
    try {
      JsonValue::Parse(text);
    } catch (const serial::SerializationException& e) {
      taken = false;
      // A refusal must be a SerializationException with this wording; another exception type would
      // escape the loop and fail the test.
      EXPECT_NE(std::string(e.what()).find("JSON parse error"), std::string::npos) << text;
    }
    EXPECT_EQ(taken, reference) << text;
  }
  EXPECT_EQ(JsonValue::Parse("-0").type(), JsonValue::Type::Integer);
  // 9223372036854775808 is 2^63, one above the signed maximum, and must still be held as an exact
  // integer. From 2^64 on, as two lines below, the value becomes a double.
  EXPECT_EQ(JsonValue::Parse("9223372036854775808").AsUInt64(), 9223372036854775808u);
  EXPECT_EQ(JsonValue::Parse("-9223372036854775808").AsInt64(), INT64_MIN);
  EXPECT_EQ(JsonValue::Parse("18446744073709551616").type(), JsonValue::Type::Double);
  EXPECT_EQ(JsonValue::Parse("-1.5e3").AsDouble(), -1500.0);
  EXPECT_EQ(JsonValue::Parse("1e-400").AsDouble(), 0.0);
  // Built with a count, because a string made from the literal "\0" would be empty.
  EXPECT_EQ(JsonValue::Parse("\"\\u0000\"").AsString(), std::string(1, '\0'));
  // The two surrogates combine into one code point, 0x1F600, which takes four UTF-8 bytes; written
  // separately they would be invalid UTF-8.
  EXPECT_EQ(JsonValue::Parse("\"\\ud83d\\ude00\\u00e9/\"").AsString(), "\xf0\x9f\x98\x80\xc3\xa9/");
  EXPECT_EQ(JsonValue::Parse(R"({"a" : [1, {"b":null}] , "c":true})").Dump(), R"({"a":[1,{"b":null}],"c":true})");
}

}  // namespace
