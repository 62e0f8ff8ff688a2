#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace native_services::detail {

inline constexpr size_t kMaxClipboardBytes = 64u << 10;

// Puts `text` on the desktop clipboard through a copier program (wl-copy under Wayland, xclip
// otherwise), started without a shell and handed the text on its standard input. `done` runs once,
// from a later frame, with whether the copier took the text; a copier that cannot be started, a
// text over kMaxClipboardBytes or a copier that fails answers false (and logs).
void CopyToClipboard(std::string_view text, std::function<void(bool copied)> done);

// The copier program (looked up on PATH unless it holds a '/'); empty picks by the session. Tests
// put a stand-in here.
void SetClipboardProgram(std::string program);

}  // namespace native_services::detail
