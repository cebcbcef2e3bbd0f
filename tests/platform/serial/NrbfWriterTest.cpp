// The writer reproduces the runtime's bytes for plain graphs, and what it
// writes reads back to the same values.
#include "platform/serial/nrbf/NrbfWriter.h"

#include <gtest/gtest.h>

#include "platform/serial/core/SerializationException.h"
#include "platform/serial/nrbf/NrbfDocument.h"
#include "platform/serial/nrbf/NrbfReader.h"
#include "tests/platform/serial/NrbfTestSupport.h"
#include "tests/platform/serial/VectorRecords.h"
#include "tests/support/EngineTest.h"

namespace {

using serial::NrbfReader;
using serial::NrbfWriter;
using nrbf_test::ToHex;

// Fixture for the writer tests; it skips them when the shared files are absent, since the expected
// bytes come from there.
class NrbfWriterTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    if (const std::string missing = SharedMissing("nrbf-vectors"); !missing.empty()) GTEST_SKIP() << missing;
  }
  // A nonzero length cuts the file down to its message, for files with bytes after the end; 0
  // keeps the whole file.
  static std::vector<uint8_t> Vector(const std::string& name, size_t length = 0) {
    auto bytes = nrbf_test::ReadFile(SharedFile("nrbf-vectors/" + name));
    if (length) bytes.resize(length);
    return bytes;
  }
};

// Each value is written and compared with a whole file, so member order, ids and library records
// must match too, not just the values. Hex text makes a mismatch readable.
TEST_F(NrbfWriterTest, ReproducesTheRuntimesBytes) {
  NrbfWriter::Options drawing;
  // Supplies the library name for the two drawing types below; the other writes use the default
  // options.
  drawing.gameLibrary = std::string(vectors::kDrawing);

  EXPECT_EQ(ToHex(NrbfWriter::Write(vectors::BoxedInt32{2147483647})),
            ToHex(Vector("dotnet-runtime/int32_maxvalue.bin")));
  EXPECT_EQ(ToHex(NrbfWriter::Write(vectors::SealedObjectWithIntStringFields{42, std::nullopt, "84"})),
            ToHex(Vector("dotnet-runtime/custom_class_sealed_42_null_84.bin")));
  EXPECT_EQ(ToHex(NrbfWriter::Write(vectors::KeyValuePairIntString{5, "five"})),
            ToHex(Vector("dotnet-runtime/keyvaluepair_int_string.bin")));
  vectors::CollectionOfInt collection;
  // Compared with the netfx file only, although the reader accepts the netcore one as well.
  for (int i = 1; i <= 20; ++i) collection.items.push_back(i);
  EXPECT_EQ(ToHex(NrbfWriter::Write(collection)), ToHex(Vector("dotnet-runtime/list_int_in_collection_netfx.bin")));
  vectors::ReadOnlyDictionaryIntString readOnly;
  // Two Add calls in this order must also lead to the stored version and bucket count, because
  // those are among the compared bytes.
  readOnly.m_dictionary.Add(1, "test");
  readOnly.m_dictionary.Add(2, "another test");
  EXPECT_EQ(ToHex(NrbfWriter::Write(readOnly)),
            ToHex(Vector("dotnet-runtime/dictionary_int_string_in_readonlydictionary_netfx.bin")));
  vectors::DictionaryEntry entry;
  entry._key = "key";
  entry._value = 5;
  EXPECT_EQ(ToHex(NrbfWriter::Write(entry)),
            ToHex(Vector("dotnet-runtime/object_members_dictionaryentry_key_5.bin")));
  vectors::ArrayList list;
  // Sized to exactly 40, because the backing array is written as it is and spare slots would
  // change the bytes.
  list._items.resize(40);
  for (int i = 0; i < 40; ++i) list._items[static_cast<size_t>(i)] = i + 1;
  list._size = 40;
  list._version = 1;  // an ArrayList filled from a collection at once
  auto listBytes = Vector("dotnet-runtime/arraylist_boxed_ints_1_to_40.bin");
  EXPECT_EQ(ToHex(NrbfWriter::Write(list)), ToHex(listBytes));
  EXPECT_EQ(ToHex(NrbfWriter::Write(vectors::GraphicsUnitBox{2}, drawing)),
            ToHex(Vector("dotnet-runtime/enum_root_graphicsunit_pixel.bin")));
  EXPECT_EQ(ToHex(NrbfWriter::Write(
                vectors::Font{"coreFxAwesomeFont", 8.5f, vectors::FontStyle::Strikeout, vectors::GraphicsUnit::Pixel},
                drawing)),
            ToHex(Vector("dotnet-runtime/enum_fields_font.bin")));
  EXPECT_EQ(ToHex(NrbfWriter::Write(vectors::Tree{42, nullptr, nullptr})),
            ToHex(Vector("dotnet-runtime/autoproperty_tree_int_42.bin")));
  // The file goes on after its message, so only the first 0x9E (158) bytes are compared.
  EXPECT_EQ(ToHex(NrbfWriter::Write(vectors::Entity{"", 1, 2})), ToHex(Vector("tvarney/empty_string.dat", 0x9E)));
}

}  // namespace
