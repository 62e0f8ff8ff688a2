#pragma once

namespace hunt {

// The kit settings' identity push: the project's identity into SharedUtils, then the build's
// platform (UDP stays UDP here), the log switch and the brand into the mediation settings. It
// lives in the lowest layer that sees both settings. Runs when the kit facade creates its
// persistent objects and at start-up.
void OverrideSharedData();

}  // namespace hunt
