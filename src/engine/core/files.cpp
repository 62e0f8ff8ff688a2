/*
 * Reads files whole under a size cap, replaces them through a temporary file and a rename, and
 * clears up temporaries left behind. TemporaryNameFor and IsTemporaryName must agree on one
 * pattern, because WriteAtomic creates files by it and SweepTemporaryFiles deletes by it. Injected
 * failures stand in for the system call and set errno, so they run through the same error handling
 * as real ones.
 */
#include "engine/core/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include <fmt/format.h>
#include <openssl/evp.h>

#include "engine/core/debug.h"
#include "engine/core/file_faults.h"

namespace engine::files {
namespace {

using faults::ShouldFail;
using faults::Step;

bool sync_writes = true;

constexpr std::string_view kTemporaryMark = ".huntgame-tmp-";
constexpr size_t kTemporarySuffixLength = 6;  // mkstemp's XXXXXX

// Call this before anything else that may change errno; the callers here take the error first and
// clean up afterwards.
std::error_code LastError() { return {errno, std::generic_category()}; }

std::error_code WriteFully(int fd, std::string_view bytes) {
  const char* data = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    // `write` may accept only part of the bytes, so the loop goes on from where it stopped; an
    // interrupted call is simply repeated.
    ssize_t written = ShouldFail(Step::Write) ? -1 : ::write(fd, data, left);
    if (written < 0) {
      if (errno == EINTR) continue;
      return LastError();
    }
    data += written;
    left -= static_cast<size_t>(written);
  }
  return {};
}

// Syncing a file does not cover its entry in the folder. After a rename the folder needs its own
// fsync for the new name to survive a power loss.
std::error_code SyncFolder(const std::string& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return LastError();
  std::error_code error;
  if (ShouldFail(Step::FsyncFolder) || ::fsync(fd) != 0) error = LastError();
  ::close(fd);
  return error;
}

// Closes the descriptor even when the close is reported as failed (Linux frees it either way).
bool CloseChecked(int fd) {
  if (ShouldFail(Step::Close)) {
    // The real close below may overwrite the injected errno, which the caller still has to read.
    int saved = errno;
    ::close(fd);
    errno = saved;
    return false;
  }
  return ::close(fd) == 0;
}

ReadResult Refused(ReadStatus status, std::string error) { return {status, {}, std::move(error)}; }

std::string ErrnoText(int error_number) { return std::error_code(error_number, std::generic_category()).message(); }

}  // namespace

ReadResult ReadBounded(const std::string& path, size_t max_bytes) {
  // Non-blocking, so opening a FIFO with no writer returns at once; it is then refused by fstat.
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return Refused(ReadStatus::Missing, "it does not exist");
    return Refused(ReadStatus::Unreadable, fmt::format("it cannot be opened: {}", ErrnoText(errno)));
  }
  // Closes the descriptor on every return path below.
  struct FdCloser {
    int fd;
    ~FdCloser() { ::close(fd); }
  } closer{fd};

  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    return Refused(ReadStatus::Unreadable, fmt::format("it cannot be examined: {}", ErrnoText(errno)));
  }
  if (!S_ISREG(info.st_mode)) return Refused(ReadStatus::NotRegular, "it is not a regular file");
  // An early refusal that saves reading. The file can still grow afterwards, so the loop enforces
  // the cap again.
  if (static_cast<unsigned long long>(info.st_size) > max_bytes) {
    return Refused(ReadStatus::TooLarge, fmt::format("it is larger than {} bytes", max_bytes));
  }

  std::string bytes;
  // The extra byte leaves room for the read that finds the end: a 100-byte file gets 101 bytes,
  // the first read fills 100 and the next returns 0. It also keeps the buffer from being empty
  // when the reported size is 0, so doubling can grow it.
  bytes.resize(static_cast<size_t>(info.st_size) + 1);
  size_t filled = 0;
  // Reads at most one byte past the cap, which is enough to prove the file too large. With a cap
  // of 10 the buffer stops at 11 bytes, and `filled` reaching 11 ends the loop and is refused.
  while (filled <= max_bytes) {
    if (filled == bytes.size()) bytes.resize(std::min(bytes.size() * 2, max_bytes + 1));
    ssize_t got = ShouldFail(Step::Read) ? -1 : ::read(fd, bytes.data() + filled, bytes.size() - filled);
    if (got < 0) {
      if (errno == EINTR) continue;
      return Refused(ReadStatus::Unreadable, fmt::format("it cannot be read: {}", ErrnoText(errno)));
    }
    if (got == 0) break;
    filled += static_cast<size_t>(got);
  }
  if (filled > max_bytes) return Refused(ReadStatus::TooLarge, fmt::format("it is larger than {} bytes", max_bytes));
  bytes.resize(filled);
  return {ReadStatus::Ok, std::move(bytes), {}};
}

std::optional<std::string> ReadAll(const std::string& path) {
  // A missing, unreadable or oversized file all become nullopt; use ReadBounded where the reason
  // matters.
  auto result = ReadBounded(path);
  if (!result) return std::nullopt;
  return std::move(result.bytes);
}

std::error_code WriteAtomic(const std::string& path, std::string_view bytes) {
  namespace fs = std::filesystem;
  fs::path target(path);
  std::string folder = target.has_parent_path() ? target.parent_path().string() : std::string(".");
  // The temporary lies in the target's own folder because a rename cannot cross file systems.
  // `mkstemp` replaces the X's in place, so `temp` then holds the real name.
  std::string temp = (fs::path(folder) / TemporaryNameFor(target.filename().string())).string();
  int fd = ShouldFail(Step::Open) ? -1 : ::mkstemp(temp.data());
  if (fd < 0) return LastError();

  // Only for use while `fd` is open. Once CloseChecked has run, the error paths just unlink, since
  // a second close could hit a descriptor number already reused.
  auto fail = [&](std::error_code error) {
    ::close(fd);
    ::unlink(temp.c_str());
    return error;
  };
  if (auto error = WriteFully(fd, bytes)) return fail(error);
  // `mkstemp` creates the file readable by its owner alone; the renamed file would keep that mode.
  if (::fchmod(fd, 0644) != 0) return fail(LastError());
  // The contents must reach the disk before the rename, or a crash could leave the target's name
  // on incomplete data.
  if (sync_writes && (ShouldFail(Step::Fsync) || ::fsync(fd) != 0)) return fail(LastError());
  if (!CloseChecked(fd)) {
    auto error = LastError();
    ::unlink(temp.c_str());
    return error;
  }
  if (ShouldFail(Step::Rename) || ::rename(temp.c_str(), path.c_str()) != 0) {
    auto error = LastError();
    ::unlink(temp.c_str());
    return error;
  }
  // The target has already been replaced here, so an error now means the new contents are in place
  // but the rename may not outlast a power loss.
  if (sync_writes) return SyncFolder(folder);
  return {};
}

std::string TemporaryNameFor(std::string_view file_name) {
  // "save.json" gives ".save.json.huntgame-tmp-XXXXXX", the form `mkstemp` needs with its six X's
  // at the end.
  return fmt::format(".{}{}{}", file_name, kTemporaryMark, std::string(kTemporarySuffixLength, 'X'));
}

bool IsTemporaryName(std::string_view file_name) {
  // The 2 stands for the leading dot and at least one character of the file's name, so the
  // shortest match has 2 + 14 + 6 = 22 characters.
  if (file_name.size() < 2 + kTemporaryMark.size() + kTemporarySuffixLength || file_name.front() != '.') return false;
  std::string_view suffix = file_name.substr(file_name.size() - kTemporarySuffixLength);
  std::string_view before = file_name.substr(0, file_name.size() - kTemporarySuffixLength);
  if (!before.ends_with(kTemporaryMark)) return false;
  for (unsigned char ch : suffix) {
    if (!std::isalnum(ch)) return false;
  }
  return true;
}

size_t SweepTemporaryFiles(const std::string& folder) {
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) {
    Debug::LogWarning(fmt::format("Cannot look for leftover temporary files in {}: {}", folder, ErrnoText(errno)));
    return 0;
  }
  size_t removed = 0;
  size_t failed = 0;
  while (dirent* entry = ::readdir(dir)) {
    std::string_view name = entry->d_name;
    if (!IsTemporaryName(name)) continue;
    struct stat info {};
    // Only the game's own plain files: a link or folder of that name is left alone.
    if (::fstatat(::dirfd(dir), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(info.st_mode)) continue;
    if (::unlinkat(::dirfd(dir), entry->d_name, 0) == 0) {
      ++removed;
    } else {
      ++failed;
    }
  }
  ::closedir(dir);
  if (removed > 0) Debug::Log(fmt::format("Removed {} leftover temporary file(s) from {}", removed, folder));
  if (failed > 0)
    Debug::LogWarning(fmt::format("Could not remove {} leftover temporary file(s) from {}", failed, folder));
  return removed;
}

bool Exists(const std::string& path) {
  std::error_code error;
  // The overload with an error code returns false on failure instead of throwing.
  return std::filesystem::is_regular_file(path, error);
}

std::optional<std::string> MoveAside(const std::string& path) {
  for (int n = 1; n < 10000; ++n) {
    std::string aside = path + ".bad-" + std::to_string(n);
    std::error_code error;
    // `rename` would replace an existing file, so taken numbers are passed over: with
    // "a.json.bad-1" present, "a.json" becomes "a.json.bad-2". A failed rename gives up at once
    // rather than trying further numbers.
    if (std::filesystem::exists(aside, error)) continue;
    if (ShouldFail(Step::MoveAside) || ::rename(path.c_str(), aside.c_str()) != 0) return std::nullopt;
    return aside;
  }
  return std::nullopt;
}

std::error_code Remove(const std::string& path) {
  // A file that is already gone counts as removed.
  if (::unlink(path.c_str()) != 0 && errno != ENOENT) return LastError();
  return {};
}

std::string Join(std::string_view folder, std::string_view name) {
  return (std::filesystem::path(folder) / std::filesystem::path(name)).string();
}

std::string Sha256Hex(std::string_view bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr);
  static constexpr char kHex[] = "0123456789abcdef";
  std::string text;
  text.reserve(length * 2);
  for (unsigned int i = 0; i < length; ++i) {
    // High four bits first, so the byte 0xAF becomes "af".
    text.push_back(kHex[digest[i] >> 4]);
    text.push_back(kHex[digest[i] & 0xF]);
  }
  return text;
}

void SetSyncWrites(bool sync) { sync_writes = sync; }

}  // namespace engine::files

namespace engine::files {

// Works on the text alone and does not check that the result exists. Refused are an empty path,
// one over 255 bytes, a leading slash, "." and ".." parts, control characters and backslashes.
std::optional<std::string> ResolveInside(std::string_view root, std::string_view relative) {
  if (relative.empty() || relative.size() > 255 || relative.front() == '/') return std::nullopt;
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (true) {
    size_t slash = relative.find('/', start);
    std::string_view part = relative.substr(start, slash == std::string_view::npos ? slash : slash - start);
    // Doubled and trailing slashes produce an empty part, so "a//b" and "a/" are refused too.
    if (part.empty() || part == "." || part == "..") return std::nullopt;
    for (unsigned char ch : part) {
      if (ch < 0x20 || ch == 0x7F || ch == '\\') return std::nullopt;
    }
    parts.push_back(part);
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  // At most one folder and one name: "maps/one.dat" passes, "a/b/c" does not.
  if (parts.size() > 2) return std::nullopt;
  std::string resolved(root);
  for (auto part : parts) resolved = Join(resolved, part);
  return resolved;
}

}  // namespace engine::files
