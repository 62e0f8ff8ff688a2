#pragma once

#include <optional>
#include <string>

namespace engine {

// Checks that `folder` can hold the player's data: not empty, a folder (created when missing,
// with its parents), and one that a file can be written in. Returns false with `error` (one line,
// naming the folder) otherwise.
bool ValidateDataFolder(const std::string& folder, std::string& error);

// An exclusive lock on a data folder for as long as the object lives, so two running games never
// write one player's files over each other. The lock is a `flock` on ".huntgame.lock" in the
// folder; the system releases it when the process ends, however it ends.
class DataFolderLock {
 public:
  static constexpr const char* kFileName = ".huntgame.lock";

  // Takes the lock without waiting; nullopt with `error` set when another game (or another lock in
  // this process) holds it, or the lock file cannot be opened.
  static std::optional<DataFolderLock> Acquire(const std::string& folder, std::string& error);

  DataFolderLock(DataFolderLock&& other) noexcept;
  DataFolderLock& operator=(DataFolderLock&& other) noexcept;
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;
  ~DataFolderLock();

  const std::string& folder() const { return folder_; }

 private:
  DataFolderLock(std::string folder, int fd) : folder_(std::move(folder)), fd_(fd) {}
  void Release();

  std::string folder_;
  int fd_ = -1;
};

}  // namespace engine
