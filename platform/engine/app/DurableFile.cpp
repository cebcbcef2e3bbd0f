/*
 * Replaces files through a synced temporary and a rename, and reads whole files under a size
 * limit. Both Replace overloads end in ReplaceBytes, which sends the data through WriteAll and
 * Sync. WriteAll asks Writable before each write, so a simulated full disk takes the same error
 * path as a real one. The sync counter is atomic and the simulated limit has its own mutex, as
 * both are shared by the whole process.
 */
#include "platform/engine/app/DurableFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <mutex>

namespace engine {
namespace {

std::atomic<uint64_t> syncs{0};

std::mutex freeSpaceMutex;
std::optional<uint64_t> freeSpace;

std::string Describe(const std::string& what, const std::string& path, int error) {
  return what + " " + path + ": " + std::strerror(error);
}

// Counts successes only and leaves errno from fsync for the caller. A successful Replace adds two:
// the file and its folder.
bool Sync(int fd) {
  if (::fsync(fd) != 0) return false;
  syncs.fetch_add(1, std::memory_order_relaxed);
  return true;
}

// How much of `wanted` the disk takes now (all of it unless a test limits it).
size_t Writable(size_t wanted) {
  std::lock_guard lock(freeSpaceMutex);
  // With a limit of 10, a request for 25 is granted 10 and the next one 0, which WriteAll reports
  // as ENOSPC.
  if (!freeSpace) return wanted;
  size_t allowed = wanted < *freeSpace ? wanted : static_cast<size_t>(*freeSpace);
  *freeSpace -= allowed;
  return allowed;
}

// Writes every byte, or returns the errno of the failure.
int WriteAll(int fd, const uint8_t* data, size_t size) {
  // A write may take fewer bytes than asked, so the loop goes on from where it stopped. Size 0
  // skips it and leaves an empty file.
  size_t written = 0;
  while (written < size) {
    size_t chunk = Writable(size - written);
    if (chunk == 0) return ENOSPC;
    ssize_t n = ::write(fd, data + written, chunk);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    written += static_cast<size_t>(n);
  }
  return 0;
}

bool ReplaceBytes(const std::string& path, const uint8_t* data, size_t size, std::string* error) {
  const std::string temp = DurableFile::TempPath(path);
  // Serves the steps up to the rename, while the temporary still exists. The message is built
  // before the call, so unlink cannot disturb the errno it describes.
  auto fail = [&](const std::string& message) {
    if (error) *error = message;
    ::unlink(temp.c_str());
    return false;
  };

  // Truncating drops whatever an interrupted write left under this name.
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return fail(Describe("cannot create", temp, errno));
  if (int failed = WriteAll(fd, data, size)) {
    ::close(fd);
    return fail(Describe("cannot write", temp, failed));
  }
  if (!Sync(fd)) {
    // Saved first, because close may overwrite errno.
    int failed = errno;
    ::close(fd);
    return fail(Describe("cannot sync", temp, failed));
  }
  // Some file systems report a late write error only at close, so it is checked before the old
  // file is given up.
  if (::close(fd) != 0) return fail(Describe("cannot close", temp, errno));
  if (::rename(temp.c_str(), path.c_str()) != 0) return fail(Describe("cannot rename", temp, errno));

  // The rename lives in the folder: sync it too.
  std::filesystem::path folder = std::filesystem::path(path).parent_path();
  // A bare name such as "prefs.json" has no parent path; its folder is the current one.
  if (folder.empty()) folder = ".";
  int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // From here on the new content already has its final name, so false means that the rename may
  // not have reached the disk.
  if (dir < 0) {
    if (error) *error = Describe("cannot open folder", folder.string(), errno);
    return false;
  }
  bool synced = Sync(dir);
  if (!synced && error) *error = Describe("cannot sync folder", folder.string(), errno);
  ::close(dir);
  return synced;
}

}  // namespace

uint64_t DurableFile::SyncCount() { return syncs.load(std::memory_order_relaxed); }

void DurableFile::SetFreeSpaceForTests(std::optional<uint64_t> bytes) {
  std::lock_guard lock(freeSpaceMutex);
  freeSpace = bytes;
}

bool DurableFile::Replace(const std::string& path, const std::vector<uint8_t>& bytes, std::string* error) {
  return ReplaceBytes(path, bytes.data(), bytes.size(), error);
}

bool DurableFile::Replace(const std::string& path, std::string_view text, std::string* error) {
  return ReplaceBytes(path, reinterpret_cast<const uint8_t*>(text.data()), text.size(), error);
}

int DurableFile::RemoveStrayTemporaries(const std::string& folder) {
  namespace fs = std::filesystem;
  std::error_code ec;
  int removed = 0;
  // A folder that cannot be opened sets ec, which ends the loop at once and gives 0.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path& file = it->path();
    if (file.extension() != ".tmp" || !it->is_regular_file(ec)) continue;
    std::error_code ignored;
    // A file that cannot be removed is not counted, and the walk goes on.
    if (fs::remove(file, ignored)) ++removed;
  }
  return removed;
}

DurableFile::ReadStatus DurableFile::Read(const std::string& path, uint64_t maxBytes, std::vector<uint8_t>& bytes,
                                          std::string* error) {
  bytes.clear();
  auto fail = [&](ReadStatus status, const std::string& message) {
    if (error) *error = message;
    bytes.clear();
    return status;
  };
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    // A missing file is an ordinary result: `error` stays untouched.
    if (errno == ENOENT) return ReadStatus::Missing;
    return fail(ReadStatus::Failed, Describe("cannot open", path, errno));
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    int failed = errno;
    ::close(fd);
    return fail(ReadStatus::Failed, Describe("cannot examine", path, failed));
  }
  // A directory can be opened read-only, so the type is checked on the open descriptor.
  if (!S_ISREG(info.st_mode)) {
    ::close(fd);
    return fail(ReadStatus::Failed, Describe("cannot read", path, S_ISDIR(info.st_mode) ? EISDIR : EINVAL));
  }
  // Checked before the buffer is sized, so an oversized file costs no memory.
  if (static_cast<uint64_t>(info.st_size) > maxBytes) {
    ::close(fd);
    return fail(ReadStatus::TooLarge, path + " holds " + std::to_string(info.st_size) + " bytes, more than " +
                                          std::to_string(maxBytes));
  }
  bytes.resize(static_cast<size_t>(info.st_size));
  size_t got = 0;
  // With a limit of 100 and a file of 100 bytes, the first read may fill the buffer; it then grows
  // to 101 and the next read returns 0, the end. Had the file gained a byte, 101 would exceed the
  // limit and give TooLarge.
  for (;;) {
    // Read one byte past the expected size: the file may have grown.
    if (got == bytes.size()) {
      if (bytes.size() > maxBytes) {
        ::close(fd);
        return fail(ReadStatus::TooLarge, path + " holds more than " + std::to_string(maxBytes) + " bytes");
      }
      bytes.resize(bytes.size() + 1);
    }
    ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
    if (n < 0) {
      if (errno == EINTR) continue;
      int failed = errno;
      ::close(fd);
      return fail(ReadStatus::Failed, Describe("cannot read", path, failed));
    }
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  ::close(fd);
  // Cuts off the unused extra byte, or the tail if the file shrank meanwhile.
  bytes.resize(got);
  return ReadStatus::Read;
}

}  // namespace engine
