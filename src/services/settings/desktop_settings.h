#pragma once

// The settings a desktop player expects beside the kit's own panel: mouse look, field of view,
// fullscreen and the frame-rate cap. They live in their own file, "DesktopSettings.json" in the
// persistent data folder, so the save record and the preference store keep their shape.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "engine/core/member_table.h"

namespace hunt {

struct DesktopSettingsRecord {
  // Limits of the numbers; a value outside them (NaN included) is refused for the default.
  static constexpr float kMinSensitivity = 0.1f;
  static constexpr float kMaxSensitivity = 10.0f;
  static constexpr float kMinFieldOfView = 40.0f;
  static constexpr float kMaxFieldOfView = 100.0f;
  // Frame-rate caps a player can pick: 0 holds the game's target frame rate, -1 is no cap.
  static constexpr int32_t kTargetFrameRate = 0;
  static constexpr int32_t kUnlimited = -1;
  static constexpr std::array<int32_t, 6> kFrameRateCaps{kTargetFrameRate, 30, 60, 120, 144, kUnlimited};

  float MouseSensitivity = 1.0f;  // times the base look speed
  bool InvertLook = false;        // moving the mouse up looks down
  float FieldOfView = 60.0f;      // vertical, degrees
  bool Fullscreen = false;
  int32_t FrameRateCap = kTargetFrameRate;

  // Puts every member outside its limits back to its default; returns their names.
  std::vector<std::string_view> Repair();

  friend bool operator==(const DesktopSettingsRecord&, const DesktopSettingsRecord&) = default;
};

// The file's members, in file order; the same table reads, writes and reports the record.
constexpr auto FieldsOf(std::type_identity<DesktopSettingsRecord>) {
  return std::tuple{engine::Field{"MouseSensitivity", &DesktopSettingsRecord::MouseSensitivity},
                    engine::Field{"InvertLook", &DesktopSettingsRecord::InvertLook},
                    engine::Field{"FieldOfView", &DesktopSettingsRecord::FieldOfView},
                    engine::Field{"Fullscreen", &DesktopSettingsRecord::Fullscreen},
                    engine::Field{"FrameRateCap", &DesktopSettingsRecord::FrameRateCap}};
}

// The stored settings and the ones in force (the same, except while the panel previews a change).
// Main thread only; a run reads the file once, on first use, and World::Reset forgets it.
class DesktopSettings {
 public:
  static constexpr std::string_view kFileName = "DesktopSettings.json";
  static constexpr size_t kMaxFileBytes = 64u << 10;

  // The stored settings. A missing file gives the defaults. A file that is not a readable record,
  // or holds a member of the wrong kind or out of its limits, is logged and moved aside; the
  // members that read stay, the rest take their defaults, and a fresh file is written.
  static const DesktopSettingsRecord& Current();

  // Puts `record` (repaired, logged, if a member is out of its limits) in force without storing
  // it: the panel's live preview.
  static void Preview(DesktopSettingsRecord record);
  // Stores `record` (repaired as Preview does) as Current, writes the file and puts it in force.
  // False, logged, when the file cannot be written; the settings stay in force for this run.
  [[nodiscard]] static bool Save(DesktopSettingsRecord record);
  // Puts Current back in force (the panel's discard, and the start of a run): pushes the look
  // settings to the input layer.
  static void Apply();

  // The values in force, for those who read them: the window (fullscreen, frame-rate limit) and
  // the gameplay camera (field of view).
  static const DesktopSettingsRecord& InForce();
  static bool Fullscreen() { return InForce().Fullscreen; }
  static float FieldOfView() { return InForce().FieldOfView; }
  // Frames a second the window's loop holds to, or 0 for no limit: the cap, or with a cap of 0 the
  // application's target frame rate (0 when that is unset).
  static int FrameRateLimit();

  // The settings file's path in the persistent data folder.
  static std::string FilePath();
};

}  // namespace hunt
