#pragma once

namespace hunt::content {

// The loss-reason icons, generated: "Content/GamePlay/ReasonIcons/TimeUp", ".../OutOfAmmo" and
// ".../BirdsEscaped".
void RegisterReasonIcons();

}  // namespace hunt::content
