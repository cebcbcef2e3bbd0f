#pragma once
// The reference save files of tests/fixtures/nrbf (made with mono by
// tools/nrbf-reference/make.sh) and the export of our own files of the same
// graphs, which make.sh hands back to mono (NRBF_EXPORT_DIR).
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "framework/save/SaveSystem.h"
#include "platform/engine/time/DateTime.h"

namespace economy_test {

inline std::vector<uint8_t> ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline std::filesystem::path FixturePath(const std::string& name) {
  return std::filesystem::path(HOTEL_SOURCE_DIR) / "tests/fixtures/nrbf" / name;
}

inline std::vector<uint8_t> Fixture(const std::string& name) { return ReadBytes(FixturePath(name)); }

// Puts a reference file in place of the game's "save.dat".
inline void InstallAsSaveFile(const std::string& name) {
  WriteBytes(Managers::SaveSystem::SaveSystem::SavePath(), Fixture(name));
}

// Writes our file of a reference graph where make.sh collects them.
inline void Export(const std::string& name, const std::vector<uint8_t>& bytes) {
  if (const char* folder = std::getenv("NRBF_EXPORT_DIR")) WriteBytes(std::filesystem::path(folder) / name, bytes);
}

inline engine::DateTime Local(int year, int month, int day, int hour, int minute, int second) {
  return engine::DateTime(year, month, day, hour, minute, second, 0, engine::DateTimeKind::Local);
}

}  // namespace economy_test
