// The reader against files written by the runtime's own BinaryFormatter
// (read in place from the shared vectors), compared with the values their
// README gives.
#include <gtest/gtest.h>

#include <string>

#include "platform/serial/core/SerializationException.h"
#include "platform/serial/nrbf/NrbfDocument.h"
#include "platform/serial/nrbf/NrbfReader.h"
#include "tests/platform/serial/NrbfTestSupport.h"
#include "tests/platform/serial/VectorRecords.h"
#include "tests/support/EngineTest.h"

namespace {

using serial::NrbfDocument;
using serial::NrbfReader;
using Value = NrbfDocument::Value;
using nrbf_test::Doc;
using nrbf_test::Floating;
using nrbf_test::Signed;

// Fixture for the vector tests: each one loads a file through Vector, then checks either the
// decoded document, a typed record filled from it, or both.
class NrbfVectorTest : public testing_support::EngineTest {
 protected:
  // GTEST_SKIP in SetUp keeps the test body from running, so a checkout without the shared files
  // reports skipped tests, not failed reads. The message from SharedMissing doubles as the flag:
  // empty means the files are there. The base SetUp comes first.
  void SetUp() override {
    EngineTest::SetUp();
    if (const std::string missing = SharedMissing("nrbf-vectors"); !missing.empty()) GTEST_SKIP() << missing;
  }
  static std::vector<uint8_t> Vector(const std::string& name) {
    return nrbf_test::ReadFile(SharedFile("nrbf-vectors/" + name));
  }
};

// Checks where parsing stops. A file with a validLength has its message end at that offset, so
// empty_string.dat must end at 0x9E, byte 158; the others must be consumed to their last byte.
TEST_F(NrbfVectorTest, EveryVectorDecodesAndStopsAtMessageEnd) {
  struct Case {
    const char* file;
    size_t validLength;  // 0: the whole file
  };
  const Case cases[] = {
      {"tvarney/primitives.dat", 0x160},       {"tvarney/empty_string.dat", 0x9E},
      {"tvarney/string_array.dat", 0},         {"tvarney/game_data.dat", 0},
      {"tvarney/primitive_arrays.dat", 0x379}, {"tvarney/binary_arrays.dat", 0x2C0},
      {"dotnet-runtime/int32_maxvalue.bin", 0},
      {"dotnet-runtime/custom_class_sealed_42_null_84.bin", 0},
      {"dotnet-runtime/autoproperty_tree_int_42.bin", 0},
      {"dotnet-runtime/enum_root_graphicsunit_pixel.bin", 0},
      {"dotnet-runtime/enum_fields_font.bin", 0},
      {"dotnet-runtime/keyvaluepair_int_string.bin", 0},
      {"dotnet-runtime/object_members_dictionaryentry_key_5.bin", 0},
      {"dotnet-runtime/arraylist_boxed_ints_1_to_40.bin", 0},
      {"dotnet-runtime/list_int_in_collection_netcore.bin", 0},
      {"dotnet-runtime/list_int_in_collection_netfx.bin", 0},
      {"dotnet-runtime/dictionary_int_string_in_readonlydictionary_netfx.bin", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // Kept in a variable because the size and a cut copy are needed after the parse.
    auto bytes = Vector(c.file);
    NrbfDocument document = NrbfDocument::Parse(bytes);
    EXPECT_EQ(document.end(), c.validLength ? c.validLength : bytes.size());
    EXPECT_EQ(document.rootId(), 1);
    if (c.validLength) {
      // What lies after MessageEnd does not matter, not even its absence.
      std::vector<uint8_t> exact(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(c.validLength));
      // The same message cut right after its end must still parse and give as many records, which
      // fails if the reader looks ahead past the end.
      EXPECT_EQ(NrbfDocument::Parse(exact).records().size(), document.records().size());
    }
  }
}

// Reads the file twice: into a typed record for the plain fields, then as a document for the
// decimal. The values sit near the ends of their ranges or below zero, so a wrong width or sign
// shows up; 61937, for instance, would read as -3599 if taken as a signed short.
TEST_F(NrbfVectorTest, PrimitivesReadIntoTheirFields) {
  auto primitives = NrbfReader::Read<vectors::Primitives>(Vector("tvarney/primitives.dat"));
  ASSERT_TRUE(primitives);
  EXPECT_TRUE(primitives->bool_v);
  EXPECT_EQ(primitives->byte_v, 75);
  EXPECT_EQ(primitives->sbyte_v, -39);
  EXPECT_EQ(primitives->short_v, -30754);
  EXPECT_EQ(primitives->ushort_v, 61937);
  EXPECT_EQ(primitives->int_v, -2019964829);
  EXPECT_EQ(primitives->uint_v, 4082738291u);
  EXPECT_EQ(primitives->long_v, -9122372936854775843LL);
  EXPECT_EQ(primitives->ulong_v, 17446744973709521615ULL);
  // Exact comparison works because the stored bits and the literal are the same nearest float; the
  // f suffix is needed, as the double 745.01 is a different number.
  EXPECT_EQ(primitives->float_v, 745.01f);
  EXPECT_EQ(primitives->double_v, 829.0192);
  EXPECT_EQ(primitives->datetime_v.Ticks(), 1010101010);
  // Ticks and kind share one 64-bit value in the format, with the kind in the top two bits. Both
  // are checked, since kind bits left in place would spoil the tick count.
  EXPECT_EQ(primitives->datetime_v.Kind(), engine::DateTimeKind::Local);
  EXPECT_EQ(primitives->timespan_v.Ticks(), 324161010);

  NrbfDocument document = NrbfDocument::Parse(Vector("tvarney/primitives.dat"));
  Doc doc{document};
  const Value& decimal = doc.Member(doc.Root(), "decimal_v");
  EXPECT_EQ(decimal.primitive, serial::nrbf::PrimitiveType::Decimal);
  // A decimal is compared as text: its 28 digits are more than a double can hold.
  EXPECT_EQ(document.Text(decimal), "4310865659943.575646355933126");
}

TEST_F(NrbfVectorTest, EmptyStringEntity) {
  auto entity = NrbfReader::Read<vectors::Entity>(Vector("tvarney/empty_string.dat"));
  ASSERT_TRUE(entity);
  EXPECT_EQ(entity->entityName, "");
  EXPECT_EQ(entity->level, 1);
  EXPECT_EQ(entity->xp, 2u);
}

// Checks the typed read first and then, on the same bytes, how the repeated string is stored.
TEST_F(NrbfVectorTest, StringArrayWithNullRunsAndSharedStrings) {
  auto bytes = Vector("tvarney/string_array.dat");
  serial::Array<std::optional<std::string>> strings;
  NrbfReader::ReadRoot(NrbfDocument::Parse(bytes), serial::TypeOf<decltype(strings)>(), &strings);
  // Null and the empty string must stay apart. Nulls stand at 2 and at 4 to 6; if the run of three
  // took only one slot, the second "Hello World" would land at 5 instead of 7.
  const std::optional<std::string> expected[] = {"Hello World", "This is a test string", std::nullopt, "",
                                                 std::nullopt, std::nullopt, std::nullopt, "Hello World", ""};
  // Fatal on a mismatch, because the loop below indexes nine elements.
  ASSERT_EQ(strings.size(), 9u);
  for (size_t i = 0; i < 9; ++i) EXPECT_EQ(strings[i], expected[i]) << i;

  NrbfDocument document = NrbfDocument::Parse(bytes);
  Doc doc{document};
  auto elements = doc.Elements(doc.Root());
  EXPECT_EQ(elements[0].index, elements[7].index);  // the repeated string is one object
  // The later occurrence is a reference to the first string, and Elements keeps that flag on the
  // value although its index leads to the same object.
  EXPECT_TRUE(elements[7].reference);
}

// Walks the raw graph first and then reads it into records. The ids show the breadth-first order:
// map and entities, both members of the root, are 3 and 4, while tiles and _items one level down
// are 5 and 6.
TEST_F(NrbfVectorTest, GameDataBreadthFirstWithNegativeIdsAndSharedObjects) {
  auto bytes = Vector("tvarney/game_data.dat");
  NrbfDocument document = NrbfDocument::Parse(bytes);
  Doc doc{document};
  const auto& root = doc.Root();
  EXPECT_EQ(doc.ClassName(root), "TestData.GameData");
  const auto& map = doc.Object(root, "map");
  EXPECT_EQ(map.id, 3);
  EXPECT_EQ(Signed(doc.Member(map, "width")), 10);
  const auto& tiles = doc.Object(map, "tiles");
  EXPECT_EQ(tiles.id, 5);
  // A two-dimensional array keeps its lengths per dimension, while Elements returns the cells as
  // one flat list of 10 * 10 = 100.
  EXPECT_EQ(document.array(tiles).lengths, (std::vector<int32_t>{10, 10}));
  EXPECT_EQ(document.ArrayTypeName(tiles), "TestData.Tile[,]");
  auto cells = doc.Elements(tiles);
  ASSERT_EQ(cells.size(), 100u);
  // Object ids can be negative, so a lookup must not treat them as positions or reject them as
  // invalid.
  EXPECT_EQ(doc.Of(cells[0]).id, -7);
  EXPECT_EQ(Signed(doc.Member(doc.Of(cells[0]), "tile_id")), 5);
  const auto& entities = doc.Object(root, "entities");
  EXPECT_EQ(entities.id, 4);
  EXPECT_EQ(Signed(doc.Member(entities, "_size")), 2);
  const auto& items = doc.Object(entities, "_items");
  EXPECT_EQ(items.id, 6);
  // The backing array has four slots but _size is 2, so the slots from index 2 on are spare
  // capacity and read as null.
  EXPECT_EQ(document.array(items).length, 4u);
  auto listed = doc.Elements(items);
  EXPECT_EQ(doc.Of(listed[0]).id, 31);
  EXPECT_EQ(doc.Of(listed[1]).id, 86);
  EXPECT_EQ(listed[2].kind, Value::Kind::Null);
  // The entities sit in tiles too, and share one empty name string.
  EXPECT_EQ(doc.Member(doc.Of(listed[0]), "entityName").index, doc.Member(doc.Of(listed[1]), "entityName").index);

  auto game = NrbfReader::Read<vectors::GameData>(bytes);
  // Both pointers are checked before the lines below follow them.
  ASSERT_TRUE(game && game->map);
  EXPECT_EQ(game->map->height, 10u);
  // The typed read gives two entities, not the four slots of the backing array.
  ASSERT_EQ(game->entities.size(), 2u);
  EXPECT_EQ(game->entities[0]->entityName, "");
}

// Dates and time spans are stored here as primitive array elements, not as objects, and must come
// back with the same ticks and kind as single fields would.
TEST_F(NrbfVectorTest, PrimitiveArraysIncludingDatesAndSpans) {
  auto arrays = NrbfReader::Read<vectors::PrimitiveArrays>(Vector("tvarney/primitive_arrays.dat"));
  ASSERT_TRUE(arrays);
  EXPECT_EQ(arrays->bytes, (serial::Array<uint8_t>{0, 1, 2, 3, 4}));
  EXPECT_EQ(arrays->ints, (serial::Array<int32_t>{0, 1, 2, 3, 4}));
  EXPECT_EQ(arrays->doubles[0], 8.29);
  // Fatal on a mismatch, because elements 1 and 4 are read below.
  ASSERT_EQ(arrays->datetimes.size(), 5u);
  EXPECT_EQ(arrays->datetimes[1].Ticks(), 1000020);
  EXPECT_EQ(arrays->datetimes[1].Kind(), engine::DateTimeKind::Local);
  EXPECT_EQ(arrays->timespans[4].Ticks(), 40);

  NrbfDocument document = NrbfDocument::Parse(Vector("tvarney/primitive_arrays.dat"));
  Doc doc{document};
  auto decimals = doc.Elements(doc.Object(doc.Root(), "decimals"));
  EXPECT_EQ(document.Text(decimals[4]), "104.10101010101");
  auto bools = doc.Elements(doc.Object(doc.Root(), "bools"));
  // Primitive elements carry their value in bits, so true is 1 and false is 0.
  EXPECT_EQ(bools[0].bits, 1u);
  EXPECT_EQ(bools[1].bits, 0u);
}

// Takes the member names from the class record itself, so each array in the file is visited
// without a list here; SCOPED_TRACE names the one that failed.
TEST_F(NrbfVectorTest, BinaryArraysOfEveryShapeDecode) {
  NrbfDocument document = NrbfDocument::Parse(Vector("tvarney/binary_arrays.dat"));
  Doc doc{document};
  const auto& root = doc.Root();
  for (const auto& name : document.classInfo(root).memberNames) {
    SCOPED_TRACE(name);
    const auto& array = doc.Object(root, std::string(name));
    EXPECT_GT(document.array(array).length, 0u);
  }
  const auto& rect = doc.Object(root, "rect");
  EXPECT_EQ(document.array(rect).lengths, (std::vector<int32_t>{5, 5}));
  // Flat index 7 in a 5 by 5 array is row 1, column 2, since 1 * 5 + 2 = 7 with the last dimension
  // running fastest. Column-first order would give row 2, column 1.
  EXPECT_EQ(Signed(doc.Elements(rect)[7]), 12);
}

// One small file per shape: boxed value, null string, enum, pair, object members, lists and a
// dictionary.
TEST_F(NrbfVectorTest, RuntimeTestBlobsReadIntoRecords) {
  auto boxed = NrbfReader::Read<vectors::BoxedInt32>(Vector("dotnet-runtime/int32_maxvalue.bin"));
  EXPECT_EQ(boxed->m_value, 2147483647);
  // Without a record type the same bytes yield the plain integer in an ObjectRef, not an object
  // with an m_value member.
  EXPECT_EQ(NrbfReader::ReadObject(Vector("dotnet-runtime/int32_maxvalue.bin")), serial::ObjectRef(2147483647));

  auto sealed = NrbfReader::Read<vectors::SealedObjectWithIntStringFields>(
      Vector("dotnet-runtime/custom_class_sealed_42_null_84.bin"));
  EXPECT_EQ(sealed->Member1, 42);
  // A null string member reads as nullopt, which an empty string would not equal.
  EXPECT_EQ(sealed->Member2, std::nullopt);
  EXPECT_EQ(sealed->Member3, "84");

  auto tree = NrbfReader::Read<vectors::Tree>(Vector("dotnet-runtime/autoproperty_tree_int_42.bin"));
  EXPECT_EQ(tree->value, 42);
  EXPECT_EQ(tree->left, nullptr);

  auto unit = NrbfReader::Read<vectors::GraphicsUnitBox>(Vector("dotnet-runtime/enum_root_graphicsunit_pixel.bin"));
  // An enum as the root is an object whose number sits in value__; in the font below, enums are
  // members and read straight into enum fields.
  EXPECT_EQ(unit->value__, 2);

  auto font = NrbfReader::Read<vectors::Font>(Vector("dotnet-runtime/enum_fields_font.bin"));
  EXPECT_EQ(font->Name, "coreFxAwesomeFont");
  EXPECT_EQ(font->Size, 8.5f);
  EXPECT_EQ(font->Style, vectors::FontStyle::Strikeout);
  EXPECT_EQ(font->Unit, vectors::GraphicsUnit::Pixel);

  auto pair = NrbfReader::Read<vectors::KeyValuePairIntString>(Vector("dotnet-runtime/keyvaluepair_int_string.bin"));
  EXPECT_EQ(pair->key, 5);
  EXPECT_EQ(pair->value, "five");

  auto entry = NrbfReader::Read<vectors::DictionaryEntry>(Vector("dotnet-runtime/object_members_dictionaryentry_key_5.bin"));
  EXPECT_EQ(entry->_key, serial::ObjectRef("key"));
  EXPECT_EQ(entry->_value, serial::ObjectRef(5));

  auto list = NrbfReader::Read<vectors::ArrayList>(Vector("dotnet-runtime/arraylist_boxed_ints_1_to_40.bin"));
  // Fatal, so that index 39 is only read when 40 items were reported.
  ASSERT_EQ(list->_size, 40);
  EXPECT_EQ(list->_items[39], serial::ObjectRef(40));

  // The files of both runtimes must read into the same record type with the same 20 items.
  for (const char* file : {"dotnet-runtime/list_int_in_collection_netcore.bin", "dotnet-runtime/list_int_in_collection_netfx.bin"}) {
    SCOPED_TRACE(file);
    auto collection = NrbfReader::Read<vectors::CollectionOfInt>(Vector(file));
    ASSERT_EQ(collection->items.size(), 20u);  // _size, not the capacity
    EXPECT_EQ(collection->items[19], 20);
  }

  auto readOnly = NrbfReader::Read<vectors::ReadOnlyDictionaryIntString>(
      Vector("dotnet-runtime/dictionary_int_string_in_readonlydictionary_netfx.bin"));
  const auto& dictionary = readOnly->m_dictionary;
  ASSERT_EQ(dictionary.size(), 2u);
  EXPECT_EQ(dictionary.At(1), "test");
  EXPECT_EQ(dictionary.At(2), "another test");
  EXPECT_EQ(dictionary.begin()->first, 1);
  // Version and bucket count are part of the serialized dictionary, so they are checked beside the
  // entries. Here they are 2 and 3 for two entries.
  EXPECT_EQ(dictionary.Version(), 2);
  EXPECT_EQ(dictionary.BucketCount(), 3);
}

// FAIL catches the case that nothing is thrown, and another exception type would escape and fail
// the test. The message must name the class found in the file, not just say that the types differ.
TEST_F(NrbfVectorTest, RootOfAnotherClassIsRejected) {
  try {
    NrbfReader::Read<vectors::Entity>(Vector("dotnet-runtime/custom_class_sealed_42_null_84.bin"));
    FAIL() << "no exception";
  } catch (const serial::SerializationException& error) {
    EXPECT_NE(std::string(error.what()).find("SealedObjectWithIntStringFields"), std::string::npos) << error.what();
  }
}

}  // namespace
