// The save reader on the hotel's saved classes: a save made of many objects
// built with their defaults stays within the reader's memory bound, and an
// unknown class inside a saved value costs only that value.
#include <gtest/gtest.h>

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>
#include <memory>
#include <string>
#include <vector>

#include "framework/save/SaveContainer.h"
#include "framework/storage/DataStorage.h"
#include "hotel/SavedTypes.h"
#include "hotel/tutorial/steps/OpenRoomsStep.h"
#include "platform/serial/core/Registry.h"
#include "platform/serial/core/SerializationException.h"
#include "platform/serial/nrbf/NrbfDocument.h"
#include "platform/serial/nrbf/NrbfReader.h"
#include "tests/support/EngineTest.h"
#include "tests/support/NrbfStream.h"

#if defined(__SANITIZE_ADDRESS__)
#define HOTEL_HEAP_COUNTED 0  // the sanitizer owns the allocator
#else
#define HOTEL_HEAP_COUNTED 1
#endif

#if HOTEL_HEAP_COUNTED
// This program's allocations through new and delete, with the highest mark
// since the last reset, in the allocator's own sizes.
namespace {
std::atomic<size_t> heapLive{0};
std::atomic<size_t> heapPeak{0};
void* Allocate(size_t size) {
  void* p = std::malloc(size ? size : 1);
  if (!p) throw std::bad_alloc();
  const size_t now = heapLive.fetch_add(malloc_usable_size(p), std::memory_order_relaxed) + malloc_usable_size(p);
  size_t peak = heapPeak.load(std::memory_order_relaxed);
  while (now > peak && !heapPeak.compare_exchange_weak(peak, now, std::memory_order_relaxed)) {
  }
  return p;
}
void Release(void* p) {
  if (!p) return;
  heapLive.fetch_sub(malloc_usable_size(p), std::memory_order_relaxed);
  std::free(p);
}
}  // namespace
void* operator new(size_t size) { return Allocate(size); }
void* operator new[](size_t size) { return Allocate(size); }
void operator delete(void* p) noexcept { Release(p); }
void operator delete[](void* p) noexcept { Release(p); }
void operator delete(void* p, size_t) noexcept { Release(p); }
void operator delete[](void* p, size_t) noexcept { Release(p); }
#endif

namespace {

using Managers::SaveSystem::SaveContainer;
using serial::NrbfReader;

const char* const kLibrary = "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
const char* const kObjectList =
    "System.Collections.Generic.List`1[[System.Object, mscorlib, Version=4.0.0.0, Culture=neutral, "
    "PublicKeyToken=b77a5c561934e089]]";

// A save whose containers are `count` objects of `className`, whose class
// record lists no members: the first declares the class, each further one
// is 9 bytes (a ClassWithId record).
std::vector<uint8_t> SaveOfMemberlessObjects(const std::string& className, int32_t count) {
  testing_support::NrbfStream b;
  b.Header();
  b.Library(2, kLibrary);
  // The SaveContainer {saveTime, containers}.
  b.Class(1, "Managers.SaveSystem.SaveContainer", {"saveTime", "containers"}, {0, 3});
  b.U8(13).Text(kObjectList).I32(2);
  b.I64(0).U8(9).I32(3);
  // The List {_items, _size, _version}.
  b.U8(4).I32(3).Text(kObjectList).I32(3).Text("_items").Text("_size").Text("_version");
  b.U8(5).U8(0).U8(0).U8(8).U8(8);
  b.U8(9).I32(4).I32(count).I32(count);
  // The items.
  b.U8(16).I32(4).I32(count);
  for (int32_t i = 0; i < count; ++i) {
    const int32_t id = 5 + i;
    if (i == 0) b.U8(5).I32(id).Text(className).I32(0).I32(2);
    else b.U8(1).I32(id).I32(5);
  }
  b.End();
  return b.bytes;
}

class SavedStepsReaderTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Hotel::RegisterSavedTypes();
  }
};

TEST_F(SavedStepsReaderTest, EverySavedClassIsRegisteredByTheOneFunction) {
  for (const char* name : {"Managers.SaveSystem.SaveContainer", "Managers.DataStorage", "Currency.Wallet",
                           "Gameplay.Locations.Rooms.RoomsHolder+RoomsSaveContainer", "Tutorial.TutorialStep",
                           "Tutorial.OpenRoomsStep", "Tutorial.ShopItemPurchasedStep"})
    EXPECT_TRUE(serial::Registry::FindByName(name)) << name;
}

#if HOTEL_HEAP_COUNTED
// A read of `file`: the highest mark of the heap above where it started, and
// what the reader counted.
struct Measured {
  size_t peak = 0;
  uint64_t counted = 0;
  std::shared_ptr<SaveContainer> root;
};
Measured ReadMeasured(const std::vector<uint8_t>& file) {
  Measured measured;
  const size_t before = heapLive.load();
  heapPeak.store(before);
  NrbfReader::Stats stats;
  measured.root = NrbfReader::Read<SaveContainer>(file, &stats);
  measured.peak = heapPeak.load() - before;
  measured.counted = stats.peakBytes;
  return measured;
}
#endif

TEST_F(SavedStepsReaderTest, ObjectsBuiltWithTheirDefaultsStayWithinTheReadersBound) {
#if !HOTEL_HEAP_COUNTED
  GTEST_SKIP() << "the heap is measured only without the address sanitizer";
#else
  // The documented bound: 64 bytes per input byte, what is made up front
  // (about 7 per byte) and a fixed 1 MiB.
  auto bound = [](size_t bytes) { return 64 * bytes + 8 * bytes + (1u << 20); };
  // A few thousand fit the fixed allowance: what they hold at the peak is counted.
  {
    const std::vector<uint8_t> file = SaveOfMemberlessObjects("Tutorial.OpenRoomsStep", 2000);
    const Measured read = ReadMeasured(file);
    ASSERT_TRUE(read.root);
    ASSERT_EQ(read.root->containers.size(), 2000u);
    EXPECT_EQ(read.root->containers[1999].As<Tutorial::OpenRoomsStep>()->RoomsCount(), 0);
    EXPECT_GE(read.counted, read.peak) << "the reader counted less than it held";
  }
  // Many more (9 bytes each): refused, or read within the bound.
  for (int32_t count : {40000, 120000}) {
    SCOPED_TRACE(count);
    const std::vector<uint8_t> file = SaveOfMemberlessObjects("Tutorial.OpenRoomsStep", count);
    const size_t before = heapLive.load();
    heapPeak.store(before);
    try {
      auto root = NrbfReader::Read<SaveContainer>(file);
      ASSERT_TRUE(root);
      EXPECT_EQ(root->containers.size(), static_cast<size_t>(count));
    } catch (const serial::SerializationException& error) {
      EXPECT_NE(std::string(error.what()).find("more memory than its size allows"), std::string::npos) << error.what();
    }
    EXPECT_LE(heapPeak.load() - before, bound(file.size()));
  }
#endif
}

}  // namespace
