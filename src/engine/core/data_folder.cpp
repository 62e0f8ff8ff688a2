#include "engine/core/data_folder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

#include <fmt/format.h>

#include "engine/core/files.h"

namespace engine {
namespace {

std::string ErrnoText(int error_number) { return std::error_code(error_number, std::generic_category()).message(); }

// Writing is the only test that holds for every reason a folder can refuse files (permissions,
// a read-only mount, ACLs, a full inode table).
bool CanCreateFileIn(const std::string& folder, std::string& reason) {
  std::string probe = files::Join(folder, files::TemporaryNameFor("write-check"));
  int fd = ::mkstemp(probe.data());
  if (fd < 0) {
    reason = ErrnoText(errno);
    return false;
  }
  ::close(fd);
  ::unlink(probe.c_str());
  return true;
}

}  // namespace

bool ValidateDataFolder(const std::string& folder, std::string& error) {
  namespace fs = std::filesystem;
  if (folder.empty()) {
    error = "the data folder path is empty";
    return false;
  }
  std::error_code failure;
  fs::create_directories(folder, failure);
  if (failure) {
    error = fmt::format("the data folder {} cannot be created: {}", folder, failure.message());
    return false;
  }
  if (!fs::is_directory(folder, failure)) {
    error = fmt::format("the data folder {} is not a folder", folder);
    return false;
  }
  std::string reason;
  if (!CanCreateFileIn(folder, reason)) {
    error = fmt::format("the data folder {} cannot be written: {}", folder, reason);
    return false;
  }
  return true;
}

std::optional<DataFolderLock> DataFolderLock::Acquire(const std::string& folder, std::string& error) {
  std::string path = files::Join(folder, kFileName);
  // O_NOFOLLOW: a link planted at the lock's name is refused rather than created through.
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd < 0) {
    error = fmt::format("the data folder {} cannot be locked: {}", folder, ErrnoText(errno));
    return std::nullopt;
  }
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    int failure = errno;
    ::close(fd);
    if (failure == EWOULDBLOCK) {
      error = fmt::format("the data folder {} is in use by another running game", folder);
    } else {
      error = fmt::format("the data folder {} cannot be locked: {}", folder, ErrnoText(failure));
    }
    return std::nullopt;
  }
  return DataFolderLock(folder, fd);
}

DataFolderLock::DataFolderLock(DataFolderLock&& other) noexcept : folder_(std::move(other.folder_)), fd_(other.fd_) {
  other.fd_ = -1;
}

DataFolderLock& DataFolderLock::operator=(DataFolderLock&& other) noexcept {
  if (this != &other) {
    Release();
    folder_ = std::move(other.folder_);
    fd_ = other.fd_;
    other.fd_ = -1;
  }
  return *this;
}

DataFolderLock::~DataFolderLock() { Release(); }

void DataFolderLock::Release() {
  // Closing the only descriptor of the open file drops the flock; the file itself stays.
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

}  // namespace engine
