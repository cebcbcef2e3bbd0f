#pragma once
// The game's files in its data folder (the save, the preferences, the
// configurations) are replaced so that a crash, a power loss or a full disk
// leaves either the old or the new content: the bytes go to "<path>.tmp",
// which is written with checked calls, synced to the disk and closed, then
// renamed over the file, and then the folder is synced so that the rename
// itself survives. Any failure keeps the old file and removes the temporary.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class DurableFile {
 public:
  // False with `error` set when any step fails.
  static bool Replace(const std::string& path, const std::vector<uint8_t>& bytes, std::string* error = nullptr);
  static bool Replace(const std::string& path, std::string_view text, std::string* error = nullptr);

  // The temporary file Replace uses for `path`.
  static std::string TempPath(const std::string& path) { return path + ".tmp"; }
  // Removes the temporaries ("*.tmp") that writes cut short left in `folder`;
  // the files they were replacing are whole. Returns how many were removed.
  static int RemoveStrayTemporaries(const std::string& folder);

  enum class ReadStatus { Read, Missing, TooLarge, Failed };
  // Reads a whole file of at most `maxBytes` bytes into `bytes`; a larger
  // file is not read. `error` tells why on TooLarge and Failed.
  static ReadStatus Read(const std::string& path, uint64_t maxBytes, std::vector<uint8_t>& bytes,
                         std::string* error = nullptr);

  // Files and folders synced so far by this process (for tests).
  static uint64_t SyncCount();

  // For tests: the disk takes only `bytes` more bytes of writes (then a write
  // fails as on a full disk); nullopt lifts the limit.
  static void SetFreeSpaceForTests(std::optional<uint64_t> bytes);
};

}  // namespace engine
