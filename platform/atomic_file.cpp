#include "platform/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <algorithm>
#include <cstring>
#include <filesystem>

#include "platform/errors.h"

namespace numora {

namespace {

std::atomic<std::int64_t> g_disk_space{-1};  // tests; -1: none set

// The file a path names, following symbolic links (a link is kept and its
// target replaced); the path itself when it does not exist yet.
std::string TargetOf(const std::string& path) {
  std::error_code error;
  const std::filesystem::path resolved = std::filesystem::canonical(path, error);
  return error ? path : resolved.string();
}

// The permissions a new file would get: the old file's, else 0666 less the umask.
mode_t ModeFor(const std::string& target) {
  struct stat st;
  if (::stat(target.c_str(), &st) == 0) return st.st_mode & 07777;
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

}  // namespace

void SetDiskSpaceForTests(std::optional<std::uint64_t> bytes) {
  g_disk_space = bytes ? static_cast<std::int64_t>(*bytes) : -1;
}

AtomicFileWriter::AtomicFileWriter(const std::string& path) : path_(path), target_(TargetOf(path)) {
  struct stat st;
  if (::stat(target_.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
    throw FileError::CannotCreate(path_, EISDIR);
  std::string pattern = target_ + ".XXXXXX";
  fd_ = ::mkstemp(pattern.data());
  if (fd_ < 0) throw FileError::CannotCreate(path_, errno);
  temp_ = pattern;
  ::fchmod(fd_, ModeFor(target_));
}

AtomicFileWriter::~AtomicFileWriter() {
  if (fd_ >= 0) ::close(fd_);
  if (!temp_.empty()) ::unlink(temp_.c_str());
}

void AtomicFileWriter::Fail(int errno_value) {
  throw FileError("Write error on file \"" + path_ + "\". " + std::strerror(errno_value));
}

void AtomicFileWriter::Write(std::string_view bytes) {
  if (fd_ < 0) Fail(EBADF);
  const std::int64_t space = g_disk_space;
  if (space >= 0 && written_ + bytes.size() > static_cast<std::uint64_t>(space)) {
    const auto left = static_cast<std::uint64_t>(space) - std::min(written_, static_cast<std::uint64_t>(space));
    Write(bytes.substr(0, static_cast<std::size_t>(left)));
    Fail(ENOSPC);
  }
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd_, bytes.data(), std::min<std::size_t>(bytes.size(), 1 << 30));
    if (n < 0) {
      if (errno == EINTR) continue;
      Fail(errno);
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
    written_ += static_cast<std::uint64_t>(n);
  }
}

void AtomicFileWriter::Commit() {
  if (fd_ < 0) Fail(EBADF);
  // Flushed to the disk before it replaces the old file, so a crash leaves
  // one of the two whole.
  if (::fsync(fd_) != 0 && errno != EINVAL) Fail(errno);
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0) Fail(errno);
  if (::rename(temp_.c_str(), target_.c_str()) != 0) Fail(errno);
  temp_.clear();
}

void WriteFileAtomically(const std::string& path, std::string_view bytes) {
  AtomicFileWriter writer(path);
  writer.Write(bytes);
  writer.Commit();
}

}  // namespace numora
