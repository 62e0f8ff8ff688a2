/*
 * Loads the game-over reasons, with their icon textures, into a vector whose positions are the
 * reason indices. Each visited entry is appended once, whether or not its icon loads, and
 * KeepAsEmpty has malformed entries visited as well.
 */
#include "content/scenes/game_play/reason_content.h"

#include <fmt/format.h>

#include "content/scenes/game_play/content_reader.h"
#include "engine/core/debug.h"
#include "engine/core/resources.h"

namespace hunt::content {

std::vector<GameOverReason> LoadReasons() {
  constexpr const char* kAsset = "Content/GamePlay/Reasons";
  auto asset = LoadContentAsset(kAsset);
  std::vector<GameOverReason> reasons;
  ContentReader(asset, kAsset)
      .ForEach(
          "Reasons",
          [&](const ContentReader& entry, int) {
            GameOverReason reason;
            entry.Read("Reason", reason.Reason);
            std::string icon;
            // An entry that gives no icon path skips the lookup, so the error below concerns just
            // paths that lead to no texture.
            if (entry.Read("Icon", icon)) {
              reason.Icon = engine::Resources::LoadTexture(icon);
              if (!reason.Icon) {
                engine::Debug::LogError(
                    fmt::format("{}: no texture at \"{}\"; the reason has no icon", entry.context(), icon));
              }
            }
            reasons.push_back(std::move(reason));
          },
          ContentReader::BadElements::KeepAsEmpty);
  return reasons;
}

}  // namespace hunt::content
