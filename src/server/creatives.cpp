#include "creatives.h"

#include "form.h"

#include <array>
#include <fstream>
#include <iterator>
#include <utility>

namespace huntserver {
namespace {

constexpr std::size_t kMaxNameLength = 128;
constexpr std::uintmax_t kMaxCreativeBytes = 32u << 20;

constexpr std::array<std::pair<const char*, const char*>, 5> kTypes = {{{".png", "image/png"},
                                                                        {".jpg", "image/jpeg"},
                                                                        {".jpeg", "image/jpeg"},
                                                                        {".mp4", "video/mp4"},
                                                                        {".webm", "video/webm"}}};

bool IsNameCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '_';
}

// The first character must be a letter or digit, which rules out "..", hidden files and leading
// dashes. A slash is not a name character, so the name stays a single path component.
bool IsPlainName(const std::string& name) {
  if (name.empty() || name.size() > kMaxNameLength || !IsNameCharacter(name[0]) || name[0] == '.' || name[0] == '-' ||
      name[0] == '_')
    return false;
  for (char c : name)
    if (!IsNameCharacter(c)) return false;
  return true;
}

}  // namespace

std::string CreativeContentType(const std::string& name) {
  for (const auto& [extension, type] : kTypes) {
    const std::string ext = extension;
    // Needs at least one character before the extension, matched in lower case: "a.png" passes,
    // ".png" and "a.PNG" do not.
    if (name.size() > ext.size() && name.compare(name.size() - ext.size(), ext.size(), ext) == 0) return type;
  }
  return {};
}

bool IsCreativeFileName(const std::string& name) { return IsPlainName(name) && !CreativeContentType(name).empty(); }

std::optional<CreativeLink> ParseCreativeLink(const std::string& link) {
  const auto slash = link.find('/');
  if (slash == std::string::npos) return std::nullopt;
  const std::string folder = link.substr(0, slash);
  const auto project = DecimalInt(folder);
  // One spelling per folder: no sign, no leading zero.
  if (!project || *project < 0 || std::to_string(*project) != folder) return std::nullopt;
  // The split is at the first slash: "12/a.png" gives 12 and "a.png", while in "12/b/a.png" the
  // rest keeps a slash and is refused below.
  CreativeLink parsed{*project, link.substr(slash + 1)};
  if (!IsCreativeFileName(parsed.file)) return std::nullopt;
  return parsed;
}

// Joins link.file to the path as it stands, so pass a link that came from ParseCreativeLink.
std::optional<std::string> ReadCreative(const std::filesystem::path& folder, const CreativeLink& link) {
  std::error_code ec;
  const auto projectFolder = folder / std::to_string(link.project);
  // symlink_status does not follow links, so a linked project folder is refused, as is a linked
  // file below.
  if (!std::filesystem::is_directory(std::filesystem::symlink_status(projectFolder, ec))) return std::nullopt;
  const auto file = projectFolder / link.file;
  if (!std::filesystem::is_regular_file(std::filesystem::symlink_status(file, ec))) return std::nullopt;
  const auto size = std::filesystem::file_size(file, ec);
  if (ec || size > kMaxCreativeBytes) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A failed open sets the fail bit, so it gives nothing here instead of an empty creative.
  if (!in.good() && !in.eof()) return std::nullopt;
  return bytes;
}

}  // namespace huntserver
