#include "platform/engine/app/DurableFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace engine {
namespace {

std::atomic<uint64_t> syncs{0};

std::string Describe(const std::string& what, const std::string& path) {
  return what + " " + path + ": " + std::strerror(errno);
}

bool Sync(int fd) {
  if (::fsync(fd) != 0) return false;
  syncs.fetch_add(1, std::memory_order_relaxed);
  return true;
}

}  // namespace

uint64_t DurableFile::SyncCount() { return syncs.load(std::memory_order_relaxed); }

bool DurableFile::Replace(const std::string& path, const std::vector<uint8_t>& bytes, std::string* error) {
  const std::string temp = TempPath(path);
  auto fail = [&](const std::string& message) {
    if (error) *error = message;
    ::unlink(temp.c_str());
    return false;
  };

  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return fail(Describe("cannot create", temp));
  size_t written = 0;
  while (written < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      std::string message = Describe("cannot write", temp);
      ::close(fd);
      return fail(message);
    }
    written += static_cast<size_t>(n);
  }
  if (!Sync(fd)) {
    std::string message = Describe("cannot sync", temp);
    ::close(fd);
    return fail(message);
  }
  if (::close(fd) != 0) return fail(Describe("cannot close", temp));
  if (::rename(temp.c_str(), path.c_str()) != 0) return fail(Describe("cannot rename", temp));

  // The rename lives in the folder: sync it too.
  std::filesystem::path folder = std::filesystem::path(path).parent_path();
  if (folder.empty()) folder = ".";
  int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) {
    if (error) *error = Describe("cannot open folder", folder.string());
    return false;
  }
  bool synced = Sync(dir);
  if (!synced && error) *error = Describe("cannot sync folder", folder.string());
  ::close(dir);
  return synced;
}

}  // namespace engine
