// What the reader may hold stays in proportion to the file, and whatever the
// writer writes the reader reads back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/serial/core/SerializationException.h"
#include "platform/serial/nrbf/NrbfDocument.h"
#include "platform/serial/nrbf/NrbfReader.h"
#include "platform/serial/nrbf/NrbfWriter.h"
#include "tests/platform/serial/GameRecords.h"
#include "tests/support/EngineTest.h"
#include "tests/support/NrbfStream.h"

namespace {

using Managers::SaveSystem::SaveContainer;
using serial::NrbfReader;

struct Wide {
  static constexpr std::string_view NetClassName = "Test.Wide";
  int32_t a = 0, b = 0, c = 0, d = 0;
  std::string name;
  std::vector<int32_t> numbers;
  template <class V>
  void Fields(V& v) {
    v("a", a);
    v("b", b);
    v("c", c);
    v("d", d);
    v("name", name);
    v("numbers", numbers);
  }
};

struct Rows {
  static constexpr std::string_view NetClassName = "Test.Rows";
  std::vector<Wide> rows;
  template <class V>
  void Fields(V& v) { v("rows", rows); }
};

struct Text {
  static constexpr std::string_view NetClassName = "Test.Text";
  std::string text;
  std::vector<std::string> more;
  template <class V>
  void Fields(V& v) {
    v("text", text);
    v("more", more);
  }
};

class NrbfBoundsTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    game_records::Register();
  }
};

void PutI32(std::vector<uint8_t>& bytes, size_t at, int32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + static_cast<size_t>(i)] = static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * i));
}

// A List of inline records whose items are one run of nulls: each null is a
// whole default record, so a few bytes could ask for gigabytes. `padding`
// bytes of an unused string inside the message, `trailing` bytes after it.
std::vector<uint8_t> WideList(int32_t size, size_t padding, size_t trailing) {
  Rows rows;
  rows.rows.resize(1);
  std::vector<uint8_t> bytes = serial::NrbfWriter::Write(rows);
  // The items: BinaryArray 07 id(4) Single(1) rank 1(4) length(4) Class 04 "Test.Wide" library(4), elements.
  size_t array = 0;
  for (; array + 16 < bytes.size(); ++array)
    if (bytes[array] == 7 && bytes[array + 5] == 0 && bytes[array + 6] == 1 && bytes[array + 14] == 4 && bytes[array + 15] == 9)
      break;
  EXPECT_LT(array + 16, bytes.size());
  PutI32(bytes, array + 10, size);
  const size_t elements = array + 15 + 10 + 4;
  std::vector<uint8_t> out(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(elements));
  out.push_back(14);  // ObjectNullMultiple
  out.insert(out.end(), 4, 0);
  PutI32(out, out.size() - 4, size);
  // The List's values just before: 09 <items id> _size _version.
  const size_t items = array - 13;
  EXPECT_EQ(out[items], 9);
  PutI32(out, items + 5, size);
  if (padding > 0) {
    const std::vector<uint8_t> text = testing_support::NrbfStream().U8(6).I32(1000).Text(std::string(padding, 'x')).bytes;
    out.insert(out.end(), text.begin(), text.end());
  }
  out.push_back(11);  // MessageEnd
  out.insert(out.end(), trailing, 0x55);
  return out;
}

TEST_F(NrbfBoundsTest, AWideListCostsAtMostItsBoundAndFailsBeyond) {
  // A modest run reads, within the reader's bound of its size.
  {
    std::vector<uint8_t> file = WideList(2000, 0, 0);
    NrbfReader::Stats stats;
    auto rows = NrbfReader::Read<Rows>(file, &stats);
    ASSERT_TRUE(rows);
    EXPECT_EQ(rows->rows.size(), 2000u);
    EXPECT_LE(stats.peakBytes, 12 * (file.size() + 16) + stats.inputBytes * 64 + (1u << 20));
    EXPECT_GE(stats.peakBytes, 2000 * sizeof(Wide));
  }
  // A run of millions of records in a file of a few hundred kilobytes (most
  // of them after MessageEnd) is refused by the accounting before the list is made.
  std::vector<uint8_t> file = WideList(4000000, 0, 300000);
  try {
    NrbfReader::Read<Rows>(file);
    FAIL() << "accepted";
  } catch (const serial::SerializationException& error) {
    EXPECT_NE(std::string(error.what()).find("than the data can hold"), std::string::npos) << error.what();
  }
  // Within the slot limit but not the memory bound: the list is refused before it is made.
  std::vector<uint8_t> small = WideList(1000000, 100000, 0);
  try {
    NrbfReader::Read<Rows>(small);
    FAIL() << "accepted";
  } catch (const serial::SerializationException& error) {
    EXPECT_NE(std::string(error.what()).find("more memory than its size allows"), std::string::npos) << error.what();
  }
}

TEST_F(NrbfBoundsTest, ALegitimateLargeGraphStaysWithinASmallMultipleOfItsSize) {
  Rows rows;
  for (int i = 0; i < 5000; ++i) {
    Wide row;
    row.a = i;
    row.name = "row number " + std::to_string(i);
    row.numbers = {i, i + 1, i + 2};
    rows.rows.push_back(row);
  }
  std::vector<uint8_t> file = serial::NrbfWriter::Write(rows);
  NrbfReader::Stats stats;
  auto back = NrbfReader::Read<Rows>(file, &stats);
  ASSERT_EQ(back->rows.size(), 5000u);
  EXPECT_EQ(back->rows[4999].name, "row number 4999");
  EXPECT_EQ(stats.inputBytes, file.size());
  EXPECT_LT(stats.peakBytes, 64 * file.size());
  EXPECT_GE(stats.peakBytes, stats.documentBytes);
}

TEST_F(NrbfBoundsTest, BytesAfterTheEndDoNotRaiseTheSlotLimit) {
  // Arrays of nulls as many as 16 per byte of a file padded after MessageEnd.
  std::vector<uint8_t> bytes = {0, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0, 0, 0, 0, 0};
  bytes.push_back(16);  // ArraySingleObject id 1, 1000000 nulls
  bytes.insert(bytes.end(), {1, 0, 0, 0});
  bytes.insert(bytes.end(), {0x40, 0x42, 0x0F, 0});
  bytes.push_back(14);
  bytes.insert(bytes.end(), {0x40, 0x42, 0x0F, 0});
  bytes.push_back(11);
  bytes.insert(bytes.end(), 100000, 0);
  EXPECT_THROW(serial::NrbfDocument::Parse(bytes), serial::SerializationException);
}

TEST_F(NrbfBoundsTest, InvalidUtf8IsReplacedWhenWrittenSoTheFileReadsBack) {
  struct Case {
    std::string in;
    std::string out;
  };
  const std::string bad = "\xEF\xBF\xBD";
  const std::vector<Case> cases = {
      {"plain", "plain"},
      {"caf\xC3\xA9", "caf\xC3\xA9"},
      {"a\xFF" "b", "a" + bad + "b"},
      {"\xC3", bad},                                    // cut short at the end
      {"\xE2\x82" "x", bad + "x"},                      // a truncated sequence is one replacement
      {"\xED\xA0\x80", bad + bad + bad},                // a surrogate half
      {"\xC0\xAF", bad + bad},                          // an overlong form
      {"\xF0\x9F\x98\x80!", "\xF0\x9F\x98\x80!"},        // four bytes
      {"\xF4\x90\x80\x80", bad + bad + bad + bad},      // beyond U+10FFFF
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    Text text;
    text.text = c.in;
    text.more = {c.in, "ok"};
    auto back = NrbfReader::Read<Text>(serial::NrbfWriter::Write(text));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->text, c.out);
    EXPECT_EQ(back->more, (std::vector<std::string>{c.out, "ok"}));
  }
}

}  // namespace
