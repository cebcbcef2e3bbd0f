// The reader takes untrusted files: every malformed or hostile input ends in
// a SerializationException with a message, never a crash, a foreign
// exception or an allocation out of proportion to the input.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "platform/serial/core/SerializationException.h"
#include "platform/serial/nrbf/NrbfDocument.h"
#include "platform/serial/nrbf/NrbfReader.h"
#include "platform/serial/nrbf/NrbfWriter.h"
#include "tests/platform/serial/GameRecords.h"
#include "tests/platform/serial/NrbfTestSupport.h"
#include "tests/support/EngineTest.h"
#include "tests/support/NrbfStream.h"

namespace {

using Managers::SaveSystem::SaveContainer;
using serial::NrbfReader;
using serial::SerializationException;

// The reader and writer both go through Fields, which hands each .NET member name and a reference
// to its C++ field to whatever visitor V is passed. The shared pointer to its own type lets the
// tests build a cycle.
struct Node {
  static constexpr std::string_view NetClassName = "Test.Node";
  int32_t value = 0;
  std::shared_ptr<Node> next;
  template <class V>
  void Fields(V& v) {
    v("value", value);
    v("next", next);
  }
};

struct Holder {
  static constexpr std::string_view NetClassName = "Test.Holder";
  std::shared_ptr<GameServer::UserRole> role;
  std::vector<int32_t> numbers;
  std::string text;
  bignum::BigInteger big;
  template <class V>
  void Fields(V& v) {
    v("role", role);
    v("numbers", numbers);
    v("text", text);
    v("big", big);
  }
};

// Leaf, Mid and Top hold their lists by value and not by pointer. When a file refers to one object
// many times, each reference therefore becomes a copy in memory, which the test on
// disproportionate work depends on.
struct Leaf {
  static constexpr std::string_view NetClassName = "Test.Leaf";
  std::vector<int32_t> items;
  template <class V>
  void Fields(V& v) { v("items", items); }
};
struct Mid {
  static constexpr std::string_view NetClassName = "Test.Mid";
  std::vector<Leaf> leaves;
  template <class V>
  void Fields(V& v) { v("leaves", leaves); }
};
struct Top {
  static constexpr std::string_view NetClassName = "Test.Top";
  std::vector<Mid> mids;
  template <class V>
  void Fields(V& v) { v("mids", mids); }
};

// Puts a string where Holder has a pointer to an object.
struct TwinWithStringRole {
  static constexpr std::string_view NetClassName = "Test.Holder";
  std::string role = "admin";
  template <class V>
  void Fields(V& v) {
    v("role", role);
  }
};

// Here the member is an object as expected, but of another registered class, so only a check of
// the class itself can refuse it.
struct TwinWithOtherClass {
  static constexpr std::string_view NetClassName = "Test.Holder";
  std::shared_ptr<UI::Windows::DailyReward::DailyRewardData> role;
  template <class V>
  void Fields(V& v) {
    v("role", role);
  }
};

// Puts a dictionary where Holder has a list. Both are generic system collections, so the reader
// has to compare the full type and not just see an object.
struct TwinWithDictionary {
  static constexpr std::string_view NetClassName = "Test.Holder";
  serial::Dictionary<std::string, int32_t> numbers{{"a", 1}};
  template <class V>
  void Fields(V& v) {
    v("numbers", numbers);
  }
};

// Puts an int where Holder has text.
struct TwinWithNumberText {
  static constexpr std::string_view NetClassName = "Test.Holder";
  int32_t text = 5;
  template <class V>
  void Fields(V& v) {
    v("text", text);
  }
};

// Builds streams record by record.
using Stream = testing_support::NrbfStream;

class NrbfHardeningTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    game_records::Register();
  }

  // Reads as the save system does; true when it succeeded, false for a
  // SerializationException; anything else fails the test.
  static bool ReadSave(const std::vector<uint8_t>& bytes, std::string* message = nullptr) {
    try {
      auto root = NrbfReader::Read<SaveContainer>(bytes);
      // A null root skips the rewrite and still counts as a success.
      if (root) (void)serial::NrbfWriter::Write(*root);  // what was read can be written again
      return true;
    } catch (const SerializationException& error) {
      if (message) *message = error.what();
      // A rejection without any text is a test failure too, even for callers that pass no message
      // pointer.
      EXPECT_FALSE(std::string(error.what()).empty());
      return false;
    } catch (const std::exception& error) {
      // Handlers are tried from top to bottom, so this one has to stay last: what reaches it is
      // some other exception, and it is recorded as a failure rather than counted as a rejection.
      ADD_FAILURE() << "foreign exception: " << error.what();
      return false;
    }
  }

  // Returns the message of the rejection, or an empty string when the file was accepted. An empty
  // string contains no expected fragment, so the callers' EXPECT_NE against npos fails on accepted
  // input as well.
  template <class T>
  static std::string Failure(const std::vector<uint8_t>& bytes) {
    try {
      NrbfReader::Read<T>(bytes);
    } catch (const SerializationException& error) {
      return error.what();
    }
    return "";
  }

  static std::vector<std::vector<uint8_t>> Fixtures() {
    std::vector<std::vector<uint8_t>> all;
    for (const char* name : {"plain.dat", "tutorial.dat", "wallet.dat"})
      all.push_back(nrbf_test::ReadFile(SourceFile(std::string("tests/fixtures/nrbf/") + name)));
    return all;
  }
};

TEST_F(NrbfHardeningTest, EveryTruncationFails) {
  for (const auto& file : Fixtures()) {
    // Runs from the empty file to one byte short of the whole. The last byte is the end record, so
    // even a file that lacks nothing else must be refused.
    for (size_t length = 0; length < file.size(); ++length) {
      std::vector<uint8_t> cut(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(length));
      std::string message;
      ASSERT_FALSE(ReadSave(cut, &message)) << "length " << length;
    }
  }
}

TEST_F(NrbfHardeningTest, RandomByteChangesNeverCrash) {
  // A fixed seed makes a failure repeatable. The standard fixes the output of mt19937 but not that
  // of the distribution classes, so the values are taken with % to get the same changes on each
  // library.
  std::mt19937 random(20240102);
  int accepted = 0;
  int rejected = 0;
  for (const auto& file : Fixtures()) {
    for (int round = 0; round < 3000; ++round) {
      std::vector<uint8_t> bytes = file;
      int changes = 1 + static_cast<int>(random() % 3);
      for (int i = 0; i < changes; ++i) {
        // The same byte can be picked twice or be given the value it already had, so a round may
        // leave the file unchanged.
        size_t at = random() % bytes.size();
        // A random byte, one flipped bit, or an extreme value. In the top byte of a little-endian
        // length of 5, 0x7F gives 2130706437 and 0xFF gives -16777211, which reach the checks for
        // huge and negative counts far more often than random bytes would.
        switch (random() % 3) {
          case 0: bytes[at] = static_cast<uint8_t>(random()); break;
          case 1: bytes[at] ^= static_cast<uint8_t>(1u << (random() % 8)); break;
          default: bytes[at] = (random() % 2) ? 0xFF : 0x7F; break;
        }
      }
      if (ReadSave(bytes)) ++accepted;
      else ++rejected;
    }
  }
  // Both counts must be above zero: if all rounds ended the same way, the loop would be exercising
  // only one side of the reader.
  EXPECT_GT(rejected, 0);
  EXPECT_GT(accepted, 0);  // changes inside values are legal files
}

TEST_F(NrbfHardeningTest, StructuralFaultsAreNamed) {
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    const char* fragment;
  };
  std::vector<Case> cases;
  cases.push_back({"empty", {}, "not an MS-NRBF stream"});
  // The header is spelled out by hand to set the major version to 2: record type 0, root id 1,
  // header id -1, version 2.0.
  cases.push_back({"version", Stream().U8(0).I32(1).I32(-1).I32(2).I32(0).End().bytes, "unsupported format version"});
  cases.push_back({"unknown record", Stream().Header().U8(42).bytes, "unexpected record type 42"});
  // This record type gives member names without their types, and the reader does not take it.
  cases.push_back({"untyped class", Stream().Header().U8(3).I32(1).Text("X").I32(0).End().bytes, "unexpected record type 3"});
  cases.push_back({"no end", Stream().Header().bytes, "unexpected end of data"});
  cases.push_back({"missing root", Stream().Header(7).End().bytes, "root object 7 is missing"});
  // The length is stored seven bits per byte, low bits first: FF FF 03 is 127 + 127 * 128 + 3 *
  // 16384 = 65535, and no text follows.
  cases.push_back({"long string", Stream().Header().U8(6).I32(1).U8(0xFF).U8(0xFF).U8(0x03).bytes, "longer than the data left"});
  // Five bytes with the continuation bit set already go beyond what a 32-bit length can use, so
  // the reader must stop instead of shifting further.
  cases.push_back({"length prefix", Stream().Header().U8(6).I32(1).U8(0x80).U8(0x80).U8(0x80).U8(0x80).U8(0x80).U8(1).bytes,
                   "string length out of range"});
  // 0xC3 opens a two-byte sequence, and 0x28 cannot be its second byte.
  cases.push_back({"utf-8", Stream().Header().U8(6).I32(1).U8(2).U8(0xC3).U8(0x28).End().bytes, "not valid UTF-8"});
  cases.push_back({"negative length", Stream().Header().U8(15).I32(1).I32(-1).U8(8).End().bytes, "negative array length"});
  // The claimed Int32 elements would take 8589934588 bytes, so the count has to be checked against
  // the remaining data before anything is reserved.
  cases.push_back({"huge array", Stream().Header().U8(15).I32(1).I32(0x7FFFFFFF).U8(8).End().bytes, "more elements than the data can hold"});
  // A run of nulls takes five bytes however many it stands for. The run here matches the array's
  // length exactly, so the length itself has to be refused.
  cases.push_back({"null flood", Stream().Header().U8(16).I32(1).I32(0x7FFFFFFF).U8(14).I32(0x7FFFFFFF).End().bytes,
                   "more elements than the data can hold"});
  // Two elements, but a run of three nulls.
  cases.push_back({"run too long", Stream().Header().U8(16).I32(1).I32(2).U8(13).U8(3).End().bytes, "null run past the end"});
  cases.push_back({"member count", Stream().Header().Library(2).U8(5).I32(1).Text("X").I32(1000).bytes,
                   "member count larger than the data left"});
  cases.push_back({"duplicate id", Stream().Header().U8(6).I32(1).Text("a").U8(6).I32(1).Text("b").End().bytes,
                   "object id 1 defined twice"});
  // A reference may come before its object, so this can be reported only once the stream has ended
  // without object 99.
  cases.push_back({"dangling reference",
                   Stream().Header().Library(2).Class(1, "X", {"a"}, {2}).I32(2).U8(9).I32(99).End().bytes,
                   "reference to object 99 that never comes"});
  cases.push_back({"unknown library", Stream().Header().Class(1, "X", {}, {}).I32(5).End().bytes, "unknown library id 5"});
  cases.push_back({"unknown metadata", Stream().Header().U8(1).I32(1).I32(-3).End().bytes, "unknown class metadata id -3"});
  // The same run record is legal among array elements; a class member has room for a single value.
  cases.push_back({"null run in a member",
                   Stream().Header().Library(2).Class(1, "X", {"a"}, {2}).I32(2).U8(13).U8(2).End().bytes,
                   "run of nulls outside an array"});
  cases.push_back({"bad member type", Stream().Header().Library(2).Class(1, "X", {"a"}, {9}).I32(2).End().bytes,
                   "invalid member type 9"});
  cases.push_back({"bad primitive", Stream().Header().Library(2).Class(1, "X", {"a"}, {0}).U8(4).I32(2).End().bytes,
                   "invalid primitive type 4"});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      // Parse alone is enough for these cases: they concern the record structure, before records
      // are matched to C++ classes.
      serial::NrbfDocument::Parse(c.bytes);
      ADD_FAILURE() << "accepted";
    } catch (const SerializationException& error) {
      EXPECT_NE(std::string(error.what()).find(c.fragment), std::string::npos) << error.what();
      EXPECT_NE(std::string(error.what()).find("at offset"), std::string::npos) << error.what();
    }
  }
}

TEST_F(NrbfHardeningTest, RecordsFindTheClassOfAnyIdTheyRepeat) {
  // Classes declared under small, negative, far and extreme ids, each
  // repeated by a later record; the last member repeats an id that is a
  // string, not a class.
  const int32_t far = 0x7FFFFFF0;
  const int32_t lowest = std::numeric_limits<int32_t>::min();
  auto stream = [&](int32_t lastMetadata) {
    Stream s;
    s.Header().Library(2);
    s.Class(1, "Root", {"a", "b", "c", "d", "e", "f", "g", "h"}, {2, 2, 2, 2, 2, 2, 2, 2}).I32(2);
    // The members are written inline, one after the other: this declares a class with one Int32
    // member (0 is primitive, 8 is Int32) in library 2 and is followed at once by its value, 11.
    s.Class(-5, "Neg", {"x"}, {0}).U8(8).I32(2).I32(11);
    s.Class(far, "Far", {"y"}, {0}).U8(8).I32(2).I32(22);
    s.Class(lowest, "Min", {"z"}, {0}).U8(8).I32(2).I32(33);
    // Its own id is -6 and its class is that of -5. Names and types are taken from there, so the
    // value 44 follows directly.
    s.U8(1).I32(-6).I32(-5).I32(44);
    s.U8(1).I32(-7).I32(far).I32(55);
    s.U8(1).I32(-8).I32(lowest).I32(66);
    s.U8(6).I32(-9).Text("text");
    s.U8(1).I32(-10).I32(lastMetadata).I32(77);
    return s.End().bytes;
  };
  const serial::NrbfDocument document = serial::NrbfDocument::Parse(stream(-5));
  const auto& root = *document.Find(1);
  // In the order of Root's members. The entry without a name stands for the string.
  const std::pair<const char*, int32_t> expected[] = {{"Neg", 11}, {"Far", 22}, {"Min", 33}, {"Neg", 44},
                                                      {"Far", 55}, {"Min", 66}, {nullptr, 0}, {"Neg", 77}};
  ASSERT_EQ(document.values(root).size(), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(i);
    // A value holds the position of its record in the document, not the record's id.
    const auto& member = document.record(document.values(root)[i].index);
    if (!expected[i].first) {
      EXPECT_EQ(document.text(member), "text");
      continue;
    }
    EXPECT_EQ(document.classInfo(member).name, expected[i].first);
    ASSERT_EQ(document.values(member).size(), 1u);
    EXPECT_EQ(static_cast<int32_t>(document.values(member)[0].bits), expected[i].second);
  }
  // Root, Neg, Far and Min. The records that repeat a class must not add one.
  EXPECT_EQ(document.classCount(), 4u);

  // -9 is the string, 7 and far - 2 were never declared, and -7 is an object that only borrowed
  // its class from far and so cannot lend it on.
  for (const int32_t id : {-9, 7, -7, far - 2}) {
    SCOPED_TRACE(id);
    try {
      serial::NrbfDocument::Parse(stream(id));
      ADD_FAILURE() << "accepted";
    } catch (const SerializationException& error) {
      EXPECT_NE(std::string(error.what()).find("unknown class metadata id " + std::to_string(id)), std::string::npos)
          << error.what();
    }
  }
}

TEST_F(NrbfHardeningTest, DeepNestingIsBounded) {
  // Each object is the inline value of its parent's only member, so every level takes the parser
  // one step deeper. A level costs nine bytes, which makes 5000 of them a file of about 45 KB.
  Stream deep;
  deep.Header().Library(2);
  const int levels = 5000;
  for (int i = 0; i < levels; ++i) {
    if (i == 0) deep.Class(1, "Deep", {"inner"}, {2}).I32(2);
    else deep.U8(1).I32(-i - 1).I32(1);  // ClassWithId, same class, value nested
  }
  // The null ends the chain as the innermost member's value, so depth is the one thing wrong with
  // the file.
  deep.U8(10).End();
  try {
    serial::NrbfDocument::Parse(deep.bytes);
    FAIL() << "accepted";
  } catch (const SerializationException& error) {
    EXPECT_NE(std::string(error.what()).find("nested deeper"), std::string::npos) << error.what();
  }
}

TEST_F(NrbfHardeningTest, TypeConfusionIsRejected) {
  Holder holder;
  holder.role = std::make_shared<GameServer::UserRole>();
  // The control: a genuine Holder with a role reads well, so the refusals below come from the
  // changed members.
  ASSERT_NE(NrbfReader::Read<Holder>(serial::NrbfWriter::Write(holder)), nullptr);

  TwinWithStringRole stringRole;
  EXPECT_NE(Failure<Holder>(serial::NrbfWriter::Write(stringRole)).find("Test.Holder.role: expected an object, found a string"),
            std::string::npos);
  TwinWithOtherClass otherClass;
  // The role must be set, because a null would carry no class for the reader to refuse.
  otherClass.role = std::make_shared<UI::Windows::DailyReward::DailyRewardData>();
  EXPECT_NE(Failure<Holder>(serial::NrbfWriter::Write(otherClass))
                .find("an object of UI.Windows.DailyReward.DailyRewardData where GameServer.UserRole is expected"),
            std::string::npos);
  TwinWithDictionary dictionary;
  EXPECT_NE(Failure<Holder>(serial::NrbfWriter::Write(dictionary))
                .find("expected an object of System.Collections.Generic.List`1[[System.Int32]], found "
                      "System.Collections.Generic.Dictionary`2"),
            std::string::npos);
  TwinWithNumberText number;
  EXPECT_NE(Failure<Holder>(serial::NrbfWriter::Write(number)).find("Test.Holder.text: expected a string, found a primitive"),
            std::string::npos);
}

TEST_F(NrbfHardeningTest, ValuesThatDoNotFitTheirFieldsAreRejected) {
  Holder holder;
  holder.numbers = {1, 2, 3};
  // 10^20 needs 67 bits and is therefore stored as three 32-bit words plus a sign. A small number
  // would keep its value in _sign itself, where 5 would be legal.
  holder.big = bignum::BigInteger::Parse("100000000000000000000");
  auto bytes = serial::NrbfWriter::Write(holder);
  // Overwrites four bytes in a copy, so the patches do not add up. The copied int has the host's
  // byte order, which must be little-endian like the file.
  auto patch = [&](size_t offset, int32_t value) {
    std::vector<uint8_t> copy = bytes;
    std::memcpy(copy.data() + offset, &value, 4);
    return copy;
  };
  // Find the List's _size and the BigInteger's _sign in the bytes.
  auto find = [&](const std::vector<uint8_t>& needle, size_t from = 0) {
    auto at = std::search(bytes.begin() + static_cast<std::ptrdiff_t>(from), bytes.end(), needle.begin(), needle.end());
    return static_cast<size_t>(at - bytes.begin());
  };
  size_t size = find({3, 0, 0, 0, 3, 0, 0, 0});  // _size 3, _version 3
  ASSERT_LT(size, bytes.size());
  EXPECT_NE(Failure<Holder>(patch(size, 9)).find("size exceeds its array"), std::string::npos);
  // A negative size needs its own case: converted to an unsigned type it would become huge, and
  // compared as signed it would pass a plain upper bound.
  EXPECT_NE(Failure<Holder>(patch(size, -1)).find("size exceeds its array"), std::string::npos);
  // The end of the BigInteger's member list: the name _bits, then primitive and primitive array as
  // member types, then Int32 and UInt32 as their element types.
  size_t sign = find({'_', 'b', 'i', 't', 's', 0, 7, 8, 0x0F});
  ASSERT_LT(sign, bytes.size());
  // The search starts at the member list because the bytes of an int 1 followed by a reference may
  // also occur earlier in the file.
  sign = find({1, 0, 0, 0, 9}, sign);  // _sign 1 then the reference to the words
  EXPECT_NE(Failure<Holder>(patch(sign, 5)).find("sign other than 1 or -1"), std::string::npos);
}

TEST_F(NrbfHardeningTest, CyclesAreCutAfterReadingSoNothingLeaks) {
  auto a = std::make_shared<Node>();
  auto b = std::make_shared<Node>();
  a->value = 1;
  b->value = 2;
  a->next = b;
  b->next = a;
  auto bytes = serial::NrbfWriter::Write(*a);
  // The source objects hold each other too. The cycle is opened here, after writing, or the test
  // itself would leak them.
  b->next.reset();
  auto back = NrbfReader::Read<Node>(bytes);
  ASSERT_TRUE(back && back->next);
  EXPECT_EQ(back->next->value, 2);
  EXPECT_EQ(back->next->next, nullptr);  // the reference back to the root is cut
  // Weak pointers watch both nodes without keeping them alive. Had the link back to the root
  // survived, neither would expire after the reset.
  std::weak_ptr<Node> first = back, second = back->next;
  back.reset();
  EXPECT_TRUE(first.expired());
  EXPECT_TRUE(second.expired());

  // A store that holds itself, through an object field.
  SaveContainer self;
  auto inner = std::make_shared<Managers::DataStorage>();
  inner->_data.Set("me", serial::ObjectRef(inner));
  inner->_data.Set("n", 4);
  self.containers.push_back(serial::ObjectRef(inner));
  auto loop = serial::NrbfWriter::Write(self);
  // Opens the source's own cycle once the bytes are made, as above.
  inner->_data.Clear();
  auto root = NrbfReader::Read<SaveContainer>(loop);
  ASSERT_EQ(root->containers.size(), 1u);
  auto read = root->containers[0].As<Managers::DataStorage>();
  ASSERT_TRUE(read);
  ASSERT_TRUE(read->_data.Find("me"));
  // The key stays in the dictionary with a null value; only the link is cut, and the entry next to
  // it keeps its 4.
  EXPECT_TRUE(read->_data.Find("me")->IsNull());
  EXPECT_EQ(read->_data.Find("n")->Get<int32_t>(), 4);
  std::weak_ptr<Managers::DataStorage> held = read;
  // The local pointer and the root each own the store, so both must go before the weak pointer can
  // expire.
  read.reset();
  root.reset();
  EXPECT_TRUE(held.expired());
}

// The counterpart of the cycle test: a second reference to an object that does not contain itself
// must be neither cut nor copied.
TEST_F(NrbfHardeningTest, SharedObjectsWithoutACycleKeepTheirIdentity) {
  auto inner = std::make_shared<Managers::DataStorage>();
  inner->_data.Set("n", 7);
  SaveContainer root;
  root.containers.push_back(serial::ObjectRef(inner));
  root.containers.push_back(serial::ObjectRef(inner));
  auto back = NrbfReader::Read<SaveContainer>(serial::NrbfWriter::Write(root));
  ASSERT_EQ(back->containers.size(), 2u);
  auto first = back->containers[0].As<Managers::DataStorage>();
  ASSERT_TRUE(first);
  // Compares pointers, so two equal copies would fail.
  EXPECT_EQ(first, back->containers[1].As<Managers::DataStorage>());
  EXPECT_EQ(first->_data.Find("n")->Get<int32_t>(), 7);
}

TEST_F(NrbfHardeningTest, WorkOutOfProportionToTheInputIsRefused) {
  // Every element of every list is the same object, copied into inline
  // records: the work multiplies with each level while the file stays small.
  Top top;
  top.mids.resize(1);
  top.mids[0].leaves.resize(1);
  top.mids[0].leaves[0].items.assign(4000, 7);
  auto bytes = serial::NrbfWriter::Write(top);
  // The control: 4000 numbers below three levels are accepted, so size and depth alone do not
  // trigger the refusal.
  ASSERT_EQ(NrbfReader::Read<Top>(bytes)->mids[0].leaves[0].items.size(), 4000u);

  // Now 2000 mids that are all the first one, each with 2000 references to its leaf.
  serial::NrbfDocument document = serial::NrbfDocument::Parse(bytes);
  Stream s;
  s.Header().Library(2, std::string(serial::NetNames::GameLibrary));
  const std::string list = "System.Collections.Generic.List`1[[";
  auto listOf = [&](const std::string& element) {
    return list + element + ", Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null]]";
  };
  // The graph is written by hand with these ids: Top 1, its list 3 over array 4, Mid 5, its list 6
  // over array 7, Leaf 8, its list 9 over array 10.
  s.Class(1, "Test.Top", {"mids"}, {3}).Text(listOf("Test.Mid")).I32(2).U8(9).I32(3);
  // A List has three members: _items refers to array 4, and _size and _version are both 2000.
  s.U8(4).I32(3).Text(listOf("Test.Mid")).I32(3).Text("_items").Text("_size").Text("_version").U8(4).U8(0).U8(0)
      .Text("Test.Mid[]").I32(2).U8(8).U8(8).U8(9).I32(4).I32(2000).I32(2000);
  s.U8(7).I32(4).U8(0).I32(1).I32(2000).U8(4).Text("Test.Mid").I32(2);
  // All 2000 elements are references to the one Mid, five bytes each. With the same again for the
  // leaf below, 20000 bytes of references ask for 2000 * 2000 = 4000000 copied leaves.
  for (int i = 0; i < 2000; ++i) s.U8(9).I32(5);
  s.Class(5, "Test.Mid", {"leaves"}, {3}).Text(listOf("Test.Leaf")).I32(2).U8(9).I32(6);
  s.U8(4).I32(6).Text(listOf("Test.Leaf")).I32(3).Text("_items").Text("_size").Text("_version").U8(4).U8(0).U8(0)
      .Text("Test.Leaf[]").I32(2).U8(8).U8(8).U8(9).I32(7).I32(2000).I32(2000);
  s.U8(7).I32(7).U8(0).I32(1).I32(2000).U8(4).Text("Test.Leaf").I32(2);
  for (int i = 0; i < 2000; ++i) s.U8(9).I32(8);
  s.Class(8, "Test.Leaf", {"items"}, {3}).Text(listOf("System.Int32")).I32(2).U8(9).I32(9);
  s.U8(4).I32(9).Text(listOf("System.Int32")).I32(3).Text("_items").Text("_size").Text("_version").U8(7).U8(0).U8(0)
      .U8(8).U8(8).U8(8).U8(9).I32(10).I32(0).I32(0);
  // The innermost array is empty, so the refusal must come from the number of copies and not from
  // the amount of numbers.
  s.U8(15).I32(10).I32(0).U8(8);
  s.End();
  EXPECT_NE(Failure<Top>(s.bytes).find("than its size allows"), std::string::npos) << Failure<Top>(s.bytes);
}

TEST_F(NrbfHardeningTest, UnknownClassesInObjectFieldsAreRejected) {
  SaveContainer root;
  auto storage = std::make_shared<Managers::DataStorage>();
  // A harmless entry, so that the renamed class is the only thing to object to.
  storage->_data.Set("x", 1);
  root.containers.push_back(storage);
  auto bytes = serial::NrbfWriter::Write(root);
  std::string file(bytes.begin(), bytes.end());
  size_t at = file.find("Managers.DataStorage");
  ASSERT_NE(at, std::string::npos);
  // Replaces one letter by another, so the length stored before the name stays right and the file
  // remains well formed.
  file[at] = 'X';
  std::string message;
  EXPECT_FALSE(ReadSave(std::vector<uint8_t>(file.begin(), file.end()), &message));
  EXPECT_NE(message.find("unknown class Xanagers.DataStorage"), std::string::npos) << message;
}

}  // namespace
