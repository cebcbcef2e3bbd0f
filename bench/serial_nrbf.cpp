// Writing and reading the save of a played game with the game's own classes:
// tests/fixtures/nrbf/played.dat is the "save.dat" left by the end-to-end
// script tests/e2e/hotel.script (all six containers, 27 rooms), and the large
// graph holds a hundred independent copies of its containers. The durable
// write (synced file and folder) is timed against a plain write of the same
// bytes.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "economy/rooms/RoomsHolder.h"
#include "framework/save/SaveContainer.h"
#include "minigames/SavedTypes.h"
#include "platform/engine/app/DurableFile.h"
#include "platform/engine/core/Log.h"
#include "platform/serial/nrbf/NrbfDocument.h"
#include "platform/serial/nrbf/NrbfReader.h"
#include "platform/serial/nrbf/NrbfWriter.h"

namespace {

using Managers::SaveSystem::SaveContainer;
using RoomsSaveContainer = Gameplay::Locations::Rooms::RoomsHolder::RoomsSaveContainer;

const std::vector<uint8_t>& PlayedSave() {
  static const std::vector<uint8_t> bytes = [] {
    engine::Log::SetConsoleEnabled(false);
    MiniGames::RegisterSavedTypes();
    std::ifstream in(std::string(HOTEL_SOURCE_DIR) + "/tests/fixtures/nrbf/played.dat", std::ios::binary);
    std::vector<uint8_t> file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    auto root = serial::NrbfReader::Read<SaveContainer>(file);
    if (!root || root->containers.size() != 6) throw std::runtime_error("played.dat: not the six containers of a save");
    auto rooms = root->containers[5].As<RoomsSaveContainer>();
    if (!rooms || rooms->rooms.size() != 27) throw std::runtime_error("played.dat: not the 27 rooms");
    return file;
  }();
  return bytes;
}

// The played save, or `copies` independent copies of its containers in one graph.
std::shared_ptr<SaveContainer> Graph(int copies) {
  auto root = serial::NrbfReader::Read<SaveContainer>(PlayedSave());
  for (int i = 1; i < copies; ++i) {
    auto copy = serial::NrbfReader::Read<SaveContainer>(PlayedSave());
    for (auto& container : copy->containers) root->containers.push_back(container);
  }
  return root;
}

void BM_NrbfWriteSave(benchmark::State& state) {
  auto graph = Graph(static_cast<int>(state.range(0)));
  size_t bytes = 0;
  for (auto _ : state) {
    auto out = serial::NrbfWriter::Write(*graph);
    bytes = out.size();
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_NrbfWriteSave)->Arg(1)->Arg(100)->Unit(benchmark::kMicrosecond);

void BM_NrbfReadSave(benchmark::State& state) {
  const std::vector<uint8_t> bytes = serial::NrbfWriter::Write(*Graph(static_cast<int>(state.range(0))));
  serial::NrbfReader::Stats stats;
  for (auto _ : state) {
    auto root = serial::NrbfReader::Read<SaveContainer>(bytes, &stats);
    benchmark::DoNotOptimize(root.get());
    // Freeing the game's objects is not part of reading them.
    state.PauseTiming();
    root.reset();
    state.ResumeTiming();
  }
  state.counters["bytes"] = static_cast<double>(bytes.size());
  state.counters["peak/byte"] = static_cast<double>(stats.peakBytes) / static_cast<double>(bytes.size());
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_NrbfReadSave)->Arg(1)->Arg(100)->Unit(benchmark::kMicrosecond);

// The first half of a read: decoding the records, before any object is made.
void BM_NrbfDecodeSave(benchmark::State& state) {
  const std::vector<uint8_t> bytes = serial::NrbfWriter::Write(*Graph(static_cast<int>(state.range(0))));
  for (auto _ : state) {
    auto document = serial::NrbfDocument::Parse(bytes);
    benchmark::DoNotOptimize(document.records().data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_NrbfDecodeSave)->Arg(1)->Arg(100)->Unit(benchmark::kMicrosecond);

// Writing the played save's bytes to a file: arg 0 a plain write, arg 1 the
// durable replacement the save system uses.
void BM_SaveFileWrite(benchmark::State& state) {
  const std::vector<uint8_t>& bytes = PlayedSave();
  const auto folder = std::filesystem::temp_directory_path() / ("hotel-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const std::string path = (folder / "save.dat").string();
  for (auto _ : state) {
    if (state.range(0) == 0) {
      std::ofstream out(path, std::ios::binary | std::ios::trunc);
      out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    } else if (!engine::DurableFile::Replace(path, bytes)) {
      state.SkipWithError("the durable write failed");
      break;
    }
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SaveFileWrite)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
