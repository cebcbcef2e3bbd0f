#pragma once
// Replaces a file so that a crash or a power loss leaves either the old or the
// new content: the bytes go to "<path>.tmp", which is synced to the disk,
// renamed over the file, and then the folder is synced so that the rename
// itself survives.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class DurableFile {
 public:
  // False with `error` set when any step fails; the temporary file is then removed.
  static bool Replace(const std::string& path, const std::vector<uint8_t>& bytes, std::string* error = nullptr);

  // The temporary file Replace uses for `path`.
  static std::string TempPath(const std::string& path) { return path + ".tmp"; }

  // Files and folders synced so far by this process (for tests).
  static uint64_t SyncCount();
};

}  // namespace engine
