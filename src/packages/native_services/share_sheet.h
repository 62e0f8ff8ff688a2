#pragma once

#include <functional>
#include <string>

namespace native_services {

enum class ShareResult { Done, Cancelled, Failed };

// Offers `text` for sharing. On the desktop it goes to the clipboard (xclip or wl-copy); headless
// runs only record it and answer Done. Traced as a "share" event (subject, text). `onComplete`
// runs on the main thread in a later frame, never inside this call.
void ShareText(std::string subject, std::string text, std::function<void(ShareResult)> onComplete);

}  // namespace native_services
