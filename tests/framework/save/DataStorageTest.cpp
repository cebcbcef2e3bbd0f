/*
 * Pins down the rules of the key-value store. A read names the exact stored type: nothing is
 * converted, and a mismatch throws. Records are shared by pointer, not copied, so a change made
 * through one reader is seen by the next. The file ends with a short test of two string helpers.
 */
#include <gtest/gtest.h>

#include "framework/storage/DataStorage.h"
#include "framework/utils/StringExtensions.h"
#include "tests/support/EngineTest.h"

namespace {

using Managers::DataStorage;

struct Note : serial::Object {
  static constexpr std::string_view NetClassName = "Tests.Note";
  int value = 0;
  template <class V>
  void Fields(V& v) {
    v("value", value);
  }
};
struct Other : serial::Object {
  template <class V>
  void Fields(V&) {}
};

class DataStorageTest : public testing_support::EngineTest {};

TEST_F(DataStorageTest, ReadingAMissingKeyWithADefaultCreatesIt) {
  DataStorage store;
  int session = 5;
  EXPECT_FALSE(store.TryGetData("CurrentSession", session));
  // The output is reset even though the key was not found, so the 5 set before the call is lost.
  EXPECT_EQ(session, 0);
  // This overload returns the value itself, not whether it was found. It stores the default under
  // the absent key, which is why the read below succeeds.
  EXPECT_FALSE(store.TryGetData<bool>("privacyAccepted", false));
  EXPECT_TRUE(store.ContainsKey("privacyAccepted"));
  bool accepted = true;
  EXPECT_TRUE(store.TryGetData("privacyAccepted", accepted));
  EXPECT_FALSE(accepted);
}

TEST_F(DataStorageTest, TypesMustMatchExactly) {
  DataStorage store;
  store.PutData("count", 3);
  float asFloat = 0;
  EXPECT_THROW(store.TryGetData("count", asFloat), engine::InvalidCastException);
  std::shared_ptr<Note> asRecord;
  EXPECT_THROW(store.TryGetData("count", asRecord), engine::InvalidCastException);
  // Both classes are serial objects, but a stored Other does not pass as a Note.
  store.PutData("note", std::make_shared<Other>());
  EXPECT_THROW(store.TryGetData("note", asRecord), engine::InvalidCastException);
  store.PutData("nothing", nullptr);
  int value = 0;
  // A stored null has no number to give, so reading it as an int throws. Read as a record pointer
  // it counts as found and gives null.
  EXPECT_THROW(store.TryGetData("nothing", value), engine::NullReferenceException);
}

TEST_F(DataStorageTest, RecordsAreHandedOutThemselvesAndNullIsFound) {
  DataStorage store;
  auto note = std::make_shared<Note>();
  store.PutData("note", note);
  std::shared_ptr<Note> read;
  ASSERT_TRUE(store.TryGetData("note", read));
  EXPECT_EQ(read, note);
  read->value = 9;
  EXPECT_EQ(store.TryGetData<std::shared_ptr<Note>>("note", nullptr)->value, 9);
  store.PutData("empty", nullptr);
  // Starts out non-null, so the check below proves that the read overwrote it with null.
  std::shared_ptr<Note> empty = std::make_shared<Note>();
  EXPECT_TRUE(store.TryGetData("empty", empty));
  EXPECT_EQ(empty, nullptr);
}

TEST(StringExtensionsTest, NullOrEmptyAndNumeric) {
  using GameCore::Extensions::StringExtensions;
  EXPECT_TRUE(StringExtensions::IsNullOrEmpty(std::optional<std::string>()));
  EXPECT_TRUE(StringExtensions::IsNullOrEmpty(""));
  EXPECT_FALSE(StringExtensions::IsNullOrEmpty("a"));
  // An empty string has no character that fails the digit test, so it counts as numeric. A sign or
  // a decimal point does fail it, hence false for "-1" and "1.5".
  EXPECT_TRUE(StringExtensions::IsNumeric(""));
  EXPECT_TRUE(StringExtensions::IsNumeric("0123"));
  EXPECT_FALSE(StringExtensions::IsNumeric("-1"));
  EXPECT_FALSE(StringExtensions::IsNumeric("1.5"));
}

}  // namespace
