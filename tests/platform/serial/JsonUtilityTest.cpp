/*
 * Checks how JsonUtility turns records into JSON text and back. The structs at the top describe
 * their members through Fields, and the tests compare exact text when writing and single members
 * when reading. Many defaults are nonzero on purpose of the checks: a member that reading should
 * leave alone must still show its default afterwards. The last tests cover null and cyclic
 * references and records written through a base reference.
 */
#include "platform/serial/json/JsonUtility.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/serial/core/ObjectRef.h"
#include "platform/serial/core/SerializationException.h"
#include "tests/support/EngineTest.h"

namespace {

enum class Kind : int { None = 0, Some = 1, Many = 7 };

struct Inner {
  int level = 1;
  std::string name = "inner";
  template <class V>
  void Fields(V& v) {
    v("level", level);
    v("name", name);
  }
};

// Can refer to itself through next, which is null by default; the tests use it for endless
// expansion and for a true cycle.
struct Node {
  int value = 0;
  std::shared_ptr<Node> next;
  template <class V>
  void Fields(V& v) {
    v("value", value);
    v("next", next);
  }
};

struct Config {
  int count = 3;
  float ratio = 0.1f;
  double precise = 0.25;
  bool enabled = true;
  std::string title = "t";
  Kind kind = Kind::Some;
  Inner inner;
  std::vector<int> numbers{1, 2};
  serial::Array<std::string> words;
  std::vector<Inner> inners;
  std::shared_ptr<Inner> maybe;
  // Not representable by the engine utility:
  serial::Dictionary<std::string, int> map{{"a", 1}};
  engine::DateTime when{2020, 1, 2};
  bignum::BigInteger big = 5;
  serial::ObjectRef any = 4;
  int _hidden = 9;
  // The fields from here on are representable again: large and tiny do appear in the written text.
  uint64_t large = 0;
  int8_t tiny = 0;

  template <class V>
  void Fields(V& v) {
    v("count", count);
    v("ratio", ratio);
    v("precise", precise);
    v("enabled", enabled);
    v("title", title);
    v("kind", kind);
    v("inner", inner);
    v("numbers", numbers);
    v("words", words);
    v("inners", inners);
    v("maybe", maybe);
    v("map", map);
    v("when", when);
    v("big", big);
    v("any", any);
    v("_hidden", _hidden, serial::NonPublic);
    v("large", large);
    v("tiny", tiny);
  }
};

struct Empty {
  template <class V>
  void Fields(V&) {}
};

struct StringBody {
  std::string value;
  template <class V>
  void Fields(V& v) {
    v("value", value);
  }
};

struct BaseBody : serial::Object {
  int id = 1;
  template <class V>
  void Fields(V& v) {
    v("id", id);
  }
};

struct DerivedBody final : BaseBody {
  std::string extra = "x";
  template <class V>
  void Fields(V& v) {
    // Base first, so id comes before extra in the text; the order of calls here is the order of
    // keys.
    BaseBody::Fields(v);
    v("extra", extra);
  }
};

struct Lists {
  std::vector<int> a{1, 2};
  std::vector<int> b;
  template <class V>
  void Fields(V& v) {
    v("a", a);
    v("b", b);
  }
};

struct Numbers {
  float f = 745.01f;
  double d = 829.0192;
  float whole = 3.0f;
  // Zero divided by zero gives NaN, for which JSON has no number.
  float nan = 0.0f / 0.0f;
  template <class V>
  void Fields(V& v) {
    v("f", f);
    v("d", d);
    v("whole", whole);
    v("nan", nan);
  }
};

using serial::JsonUtility;

class JsonUtilityTest : public testing_support::EngineTest {};

TEST_F(JsonUtilityTest, WritesPublicRepresentableFieldsInOrderWithoutBlanks) {
  Config config;
  config.words = {"w"};
  // The member maybe is null, yet it is written as a default Inner, not as null. The fields map,
  // when, big, any and _hidden are absent from the text altogether.
  EXPECT_EQ(JsonUtility::ToJson(config),
            R"({"count":3,"ratio":0.1,"precise":0.25,"enabled":true,"title":"t","kind":1,)"
            R"("inner":{"level":1,"name":"inner"},"numbers":[1,2],"words":["w"],"inners":[],)"
            R"("maybe":{"level":1,"name":"inner"},"large":0,"tiny":0})");
}

TEST_F(JsonUtilityTest, BodiesOfTheServerMessages) {
  EXPECT_EQ(JsonUtility::ToJson(Empty{}), "{}");
  EXPECT_EQ(JsonUtility::ToJson(StringBody{"abc"}), R"({"value":"abc"})");
  // Quote, backslash and newline have short escapes; the control character 1 has none and takes
  // the four-digit form.
  EXPECT_EQ(JsonUtility::ToJson(StringBody{"q\"\\\n\x01"}), R"({"value":"q\"\\\n\u0001"})");
}

TEST_F(JsonUtilityTest, PrettyPrintIndentsByFourBlanks) {
  Inner inner;
  EXPECT_EQ(JsonUtility::ToJson(inner, true), "{\n    \"level\": 1,\n    \"name\": \"inner\"\n}");
  // An empty array stays on one line as a pair of brackets, even in pretty print.
  EXPECT_EQ(JsonUtility::ToJson(Lists{}, true), "{\n    \"a\": [\n        1,\n        2\n    ],\n    \"b\": []\n}");
}

TEST_F(JsonUtilityTest, FloatsUseTheShortestTextThatReadsBack) {
  // The float must be formatted as a float: 745.01f widened to double is 745.010009765625, and its
  // shortest text would be far longer. A whole number loses its fraction, so 3.0f becomes 3, and
  // NaN becomes null.
  EXPECT_EQ(JsonUtility::ToJson(Numbers{}), R"({"f":745.01,"d":829.0192,"whole":3,"nan":null})");
}

TEST_F(JsonUtilityTest, ReadingKeepsDefaultsForMissingKeysAndIgnoresUnknownOnes) {
  Config config = JsonUtility::FromJson<Config>(
      R"({"count":5,"unknown":{"deep":[1,2]},"kind":7,"inner":{"level":4},"numbers":[9],)"
      R"("words":["a","b"],"inners":[{"name":"n"},{}],"maybe":{"level":2},"map":{"b":2},)"
      R"("big":12,"any":"s","_hidden":1,"when":"x"})");
  EXPECT_EQ(config.count, 5);
  EXPECT_FLOAT_EQ(config.ratio, 0.1f);
  EXPECT_EQ(config.title, "t");
  EXPECT_EQ(config.kind, Kind::Many);
  EXPECT_EQ(config.inner.level, 4);
  EXPECT_EQ(config.inner.name, "inner");
  // The given array replaces the default {1, 2} instead of adding to it.
  EXPECT_EQ(config.numbers, (std::vector<int>{9}));
  EXPECT_EQ(config.words, (serial::Array<std::string>{"a", "b"}));
  ASSERT_EQ(config.inners.size(), 2u);
  EXPECT_EQ(config.inners[0].name, "n");
  EXPECT_EQ(config.inners[0].level, 1);
  // An empty object in the array still makes an element, with every member at its default.
  EXPECT_EQ(config.inners[1].name, "inner");
  ASSERT_NE(config.maybe, nullptr);
  EXPECT_EQ(config.maybe->level, 2);
  // Skipped: dictionaries, big integers, objects, dates, private fields.
  EXPECT_EQ(config.map, (serial::Dictionary<std::string, int>{{"a", 1}}));
  EXPECT_EQ(config.big, bignum::BigInteger(5));
  EXPECT_EQ(config.any, serial::ObjectRef(4));
  EXPECT_EQ(config._hidden, 9);
  EXPECT_EQ(config.when, engine::DateTime(2020, 1, 2));
}

TEST_F(JsonUtilityTest, ValuesOfTheWrongTypeOrRangeLeaveTheField) {
  struct Case {
    const char* json;
    int count;
    int8_t tiny;
    uint64_t large;
    bool enabled;
  };
  // Each row lists the four members after reading, where 3, 0, 0 and true are the defaults.
  // Fractions are cut toward zero, so 2.9 gives 2 and -2.9 gives -2. Numbers out of range are not
  // clamped: 3000000000 exceeds an int and leaves 3, and 200 exceeds an int8_t and leaves 0. The
  // largest uint64_t must arrive exactly, which a path through double could not manage.
  const Case cases[] = {
      {R"({"count":"5"})", 3, 0, 0, true},
      {R"({"count":2.9})", 2, 0, 0, true},
      {R"({"count":-2.9})", -2, 0, 0, true},
      {R"({"count":3000000000})", 3, 0, 0, true},
      {R"({"tiny":200})", 3, 0, 0, true},
      {R"({"tiny":-128})", 3, -128, 0, true},
      {R"({"large":18446744073709551615})", 3, 0, UINT64_MAX, true},
      {R"({"large":-1})", 3, 0, 0, true},
      {R"({"enabled":1})", 3, 0, 0, true},
      {R"({"enabled":false})", 3, 0, 0, false},
      {R"({"count":null})", 3, 0, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    // A fresh Config for each row, so no value carries over from the row before.
    Config config = JsonUtility::FromJson<Config>(c.json);
    EXPECT_EQ(config.count, c.count);
    EXPECT_EQ(config.tiny, c.tiny);
    EXPECT_EQ(config.large, c.large);
    EXPECT_EQ(config.enabled, c.enabled);
  }
}

TEST_F(JsonUtilityTest, OverwriteChangesOnlyTheGivenKeys) {
  Config config;
  config.count = 10;
  config.numbers = {4, 5, 6};
  // Reads into an existing object: count keeps the 10 set above, not its class default of 3, while
  // the array is replaced whole.
  JsonUtility::FromJsonOverwrite(R"({"title":"new","numbers":[7]})", config);
  EXPECT_EQ(config.count, 10);
  EXPECT_EQ(config.title, "new");
  EXPECT_EQ(config.numbers, (std::vector<int>{7}));
}

TEST_F(JsonUtilityTest, MalformedTextAndNonObjectsRaise) {
  // The texts [1,2] and 5 are valid JSON but not objects, and x after a complete object counts as
  // an error too.
  for (const char* text : {"", "{", "{\"count\":}", "[1,2]", "5", "{\"a\":1} x", "nul"}) {
    SCOPED_TRACE(text);
    EXPECT_THROW(JsonUtility::FromJson<Config>(text), serial::SerializationException);
  }
  try {
    // If nothing were thrown here this block would pass silently; the loop above already requires
    // that this same text raises.
    JsonUtility::FromJson<Config>("{");
  } catch (const serial::SerializationException& error) {
    EXPECT_NE(std::string(error.what()).find("JSON parse error"), std::string::npos);
  }
}

TEST_F(JsonUtilityTest, RecursiveNullClassFieldsStopExpanding) {
  Node node;
  std::string json = JsonUtility::ToJson(node);
  // A null next is written as a default Node, whose own next is null again, so the text would
  // never end. The expansion stops at some depth with an empty object, which the next check looks
  // for.
  EXPECT_EQ(json.substr(0, 32), R"({"value":0,"next":{"value":0,"ne)");
  EXPECT_NE(json.find("{}"), std::string::npos);
  Node read = JsonUtility::FromJson<Node>(R"({"value":1,"next":{"value":2,"next":{"value":3}}})");
  ASSERT_TRUE(read.next && read.next->next);
  EXPECT_EQ(read.next->next->value, 3);
}

TEST_F(JsonUtilityTest, ReferenceCyclesRaiseInsteadOfRecursingForever) {
  auto a = std::make_shared<Node>();
  // The node now owns itself. Unlike the null case, this must raise instead of being cut off.
  a->next = a;
  EXPECT_THROW(JsonUtility::ToJson(*a), serial::SerializationException);
  // Breaks the cycle; otherwise the shared_ptr would keep its own node alive and leak it.
  a->next.reset();
}

TEST_F(JsonUtilityTest, TheRecordIsWrittenAsItsRuntimeClass) {
  // Registered first because the call below sees only a BaseBody reference, and Fields, being a
  // template, cannot be dispatched virtually.
  serial::Register<DerivedBody>();
  DerivedBody derived;
  const BaseBody& base = derived;
  EXPECT_EQ(JsonUtility::ToJson(base), R"({"id":1,"extra":"x"})");
  EXPECT_EQ(JsonUtility::ToJson(BaseBody{}), R"({"id":1})");
}

}  // namespace
