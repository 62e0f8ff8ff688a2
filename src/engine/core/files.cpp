#include "engine/core/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include <openssl/evp.h>

namespace engine::files {
namespace {

bool sync_writes = true;

std::error_code LastError() { return {errno, std::generic_category()}; }

std::error_code WriteFully(int fd, std::string_view bytes) {
  const char* data = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    ssize_t written = ::write(fd, data, left);
    if (written < 0) {
      if (errno == EINTR) continue;
      return LastError();
    }
    data += written;
    left -= static_cast<size_t>(written);
  }
  return {};
}

std::error_code SyncFolder(const std::string& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return LastError();
  std::error_code error;
  if (::fsync(fd) != 0) error = LastError();
  ::close(fd);
  return error;
}

}  // namespace

std::error_code WriteAtomic(const std::string& path, std::string_view bytes) {
  namespace fs = std::filesystem;
  fs::path target(path);
  std::string folder = target.has_parent_path() ? target.parent_path().string() : std::string(".");
  std::string temp_template = (fs::path(folder) / ("." + target.filename().string() + ".XXXXXX")).string();
  int fd = ::mkstemp(temp_template.data());
  if (fd < 0) return LastError();
  const std::string& temp = temp_template;

  auto fail = [&](std::error_code error) {
    ::close(fd);
    ::unlink(temp.c_str());
    return error;
  };
  if (auto error = WriteFully(fd, bytes)) return fail(error);
  if (::fchmod(fd, 0644) != 0) return fail(LastError());
  if (sync_writes && ::fsync(fd) != 0) return fail(LastError());
  if (::close(fd) != 0) {
    auto error = LastError();
    ::unlink(temp.c_str());
    return error;
  }
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    auto error = LastError();
    ::unlink(temp.c_str());
    return error;
  }
  if (sync_writes) return SyncFolder(folder);
  return {};
}

std::optional<std::string> ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream content;
  content << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return content.str();
}

bool Exists(const std::string& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(path, error);
}

std::optional<std::string> MoveAside(const std::string& path) {
  for (int n = 1; n < 10000; ++n) {
    std::string aside = path + ".bad-" + std::to_string(n);
    std::error_code error;
    if (std::filesystem::exists(aside, error)) continue;
    if (::rename(path.c_str(), aside.c_str()) != 0) return std::nullopt;
    return aside;
  }
  return std::nullopt;
}

std::error_code Remove(const std::string& path) {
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
    text.push_back(kHex[digest[i] >> 4]);
    text.push_back(kHex[digest[i] & 0xF]);
  }
  return text;
}

void SetSyncWrites(bool sync) { sync_writes = sync; }

}  // namespace engine::files

namespace engine::files {

std::optional<std::string> ResolveInside(std::string_view root, std::string_view relative) {
  if (relative.empty() || relative.size() > 255 || relative.front() == '/') return std::nullopt;
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (true) {
    size_t slash = relative.find('/', start);
    std::string_view part = relative.substr(start, slash == std::string_view::npos ? slash : slash - start);
    if (part.empty() || part == "." || part == "..") return std::nullopt;
    for (unsigned char ch : part) {
      if (ch < 0x20 || ch == 0x7F || ch == '\\') return std::nullopt;
    }
    parts.push_back(part);
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  if (parts.size() > 2) return std::nullopt;
  std::string resolved(root);
  for (auto part : parts) resolved = Join(resolved, part);
  return resolved;
}

}  // namespace engine::files
