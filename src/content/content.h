#pragma once

namespace hunt::content {

// Registers every scene, template and generated texture of the game with the engine. Safe to call
// more than once.
void RegisterContent();

}  // namespace hunt::content
