#pragma once
// The creative files under /varnelads/ads/: which links name one, and reading one from the
// creatives folder. A link is "<project>/<file name>", one folder level, nothing else.

#include <filesystem>
#include <optional>
#include <string>

namespace huntserver {

struct CreativeLink {
  int project = 0;
  std::string file;
};

// A plain file name of a served kind (.png, .jpg, .jpeg, .mp4, .webm): letters, digits, '.', '-'
// and '_', starting with a letter or digit, at most 128 characters.
bool IsCreativeFileName(const std::string& name);

// The content type a file name is served with; empty when it is not a served kind.
std::string CreativeContentType(const std::string& name);

// Reads "<project>/<file name>" with the project in canonical decimal; nothing for any other text.
std::optional<CreativeLink> ParseCreativeLink(const std::string& link);

// The bytes of a creative inside `folder`; nothing when it is not a regular file there (symbolic
// links are not followed) or is larger than the cap.
std::optional<std::string> ReadCreative(const std::filesystem::path& folder, const CreativeLink& link);

}  // namespace huntserver
