/*
 * Holds two copies of the desktop settings, the stored one and the one in force, both filled from
 * a JSON file on first use. Preview changes only the copy in force, Save changes both and then
 * writes the file, and Apply copies the stored one back over a preview. Values are repaired
 * against their limits on the way in, whether they come from the file or from a caller.
 */
#include "services/settings/desktop_settings.h"

#include <algorithm>
#include <optional>
#include <utility>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "engine/core/application.h"
#include "engine/core/bounded_json.h"
#include "engine/core/debug.h"
#include "engine/core/files.h"
#include "engine/core/instance_registry.h"
#include "foundation/json_members.h"

namespace hunt {
namespace {

// The stored record and the one in force, once read this run.
struct Loaded {
  DesktopSettingsRecord stored;
  DesktopSettingsRecord in_force;
};

std::optional<Loaded>& State() {
  static std::optional<Loaded> state;
  return state;
}

// Emptying the state makes the next access read the file again; references handed out by Current
// or InForce do not survive it.
const engine::ResetHook kForgetOnReset{"DesktopSettings", [] { State().reset(); }};

// Both ends are allowed, and NaN fails both comparisons, so it counts as outside.
bool Within(float value, float low, float high) { return value >= low && value <= high; }

std::string FileText(const DesktopSettingsRecord& record) {
  return FieldsToJson(record, engine::TableOf<DesktopSettingsRecord>()).dump(2) + "\n";
}

bool Write(const DesktopSettingsRecord& record) {
  auto path = DesktopSettings::FilePath();
  if (auto failure = engine::files::WriteAtomic(path, FileText(record))) {
    engine::Debug::LogError(fmt::format("Cannot write the desktop settings file {}: {}", path, failure.message()));
    return false;
  }
  return true;
}

// The members of `bytes` that read, and what was wrong with the rest (empty when nothing was).
DesktopSettingsRecord Parse(const std::string& bytes, std::vector<std::string>& problems) {
  // Starts at the defaults, which is what the early returns below hand back.
  DesktopSettingsRecord record;
  std::string error;
  auto parsed = engine::json::ParseBounded(bytes, error, 4);
  if (!parsed) {
    problems.push_back(error);
    return record;
  }
  if (!parsed->is_object()) {
    problems.emplace_back("the text is not a JSON object");
    return record;
  }
  // A wrong member does not end the loop, so one warning can list every problem in the file.
  engine::ForEachField(engine::TableOf<DesktopSettingsRecord>(), [&](const auto& field) {
    if (ReadMember(*parsed, field.name, record.*field.member) == MemberRead::WrongType) {
      problems.push_back(fmt::format("member \"{}\" is not {}", field.name, ExpectedKind(record.*field.member)));
    }
  });
  // A value out of its limits counts as damage too: a FieldOfView of 120 becomes 60 and the file
  // is moved aside, while the other members keep what was read.
  for (auto name : record.Repair()) problems.push_back(fmt::format("member \"{}\" is out of its limits", name));
  return record;
}

DesktopSettingsRecord Load() {
  auto path = DesktopSettings::FilePath();
  auto read = engine::files::ReadBounded(path, DesktopSettings::kMaxFileBytes);
  // No file is created here; the first Save does that.
  if (read.status == engine::files::ReadStatus::Missing) return {};
  // A file that could not be read may still be good, so this returns before anything moves or
  // replaces it. One that is too large goes on and is treated as damaged, with all defaults.
  if (read.status != engine::files::ReadStatus::Ok && read.status != engine::files::ReadStatus::TooLarge) {
    engine::Debug::LogError(
        fmt::format("Cannot read the desktop settings file {} ({}); using the defaults", path, read.error));
    return {};
  }
  std::vector<std::string> problems;
  DesktopSettingsRecord record;
  if (read) {
    record = Parse(read.bytes, problems);
  } else {
    problems.push_back(read.error);
  }
  if (problems.empty()) return record;
  // The player's file is kept beside the fresh one, never lost.
  auto aside = engine::files::MoveAside(path);
  engine::Debug::LogWarning(fmt::format("Desktop settings file {} is damaged ({}); {}; the rest take their defaults",
                                        path, fmt::join(problems, "; "),
                                        aside ? fmt::format("moved it to {}", *aside) : "it could not be moved aside"));
  // Writing without a successful move would overwrite the player's only copy. A failed write is
  // already logged, and the record is used either way.
  if (aside) (void)Write(record);
  return record;
}

Loaded& Get() {
  auto& state = State();
  if (!state) {
    auto stored = Load();
    // Nothing is previewed yet, so both copies start equal.
    state = Loaded{stored, stored};
  }
  return *state;
}

void Repaired(DesktopSettingsRecord& record, std::string_view what) {
  auto names = record.Repair();
  if (names.empty()) return;
  engine::Debug::LogWarning(
      fmt::format("DesktopSettings.{}: {} out of limits; using the defaults", what, fmt::join(names, ", ")));
}

void PutInForce(const DesktopSettingsRecord& record) { Get().in_force = record; }

}  // namespace

// InvertLook and Fullscreen have no limits to break, so only the three numbers are checked.
std::vector<std::string_view> DesktopSettingsRecord::Repair() {
  const DesktopSettingsRecord defaults;
  std::vector<std::string_view> repaired;
  if (!Within(MouseSensitivity, kMinSensitivity, kMaxSensitivity)) {
    MouseSensitivity = defaults.MouseSensitivity;
    repaired.emplace_back("MouseSensitivity");
  }
  if (!Within(FieldOfView, kMinFieldOfView, kMaxFieldOfView)) {
    FieldOfView = defaults.FieldOfView;
    repaired.emplace_back("FieldOfView");
  }
  // The cap must equal a listed value; 90 lies between two of them and still goes back to the
  // default.
  if (std::find(kFrameRateCaps.begin(), kFrameRateCaps.end(), FrameRateCap) == kFrameRateCaps.end()) {
    FrameRateCap = defaults.FrameRateCap;
    repaired.emplace_back("FrameRateCap");
  }
  return repaired;
}

const DesktopSettingsRecord& DesktopSettings::Current() { return Get().stored; }

const DesktopSettingsRecord& DesktopSettings::InForce() { return Get().in_force; }

void DesktopSettings::Preview(DesktopSettingsRecord record) {
  Repaired(record, "Preview");
  PutInForce(record);
}

bool DesktopSettings::Save(DesktopSettingsRecord record) {
  Repaired(record, "Save");
  // Memory is updated before the write, so a failed write returns false with the new settings
  // already current and in force.
  Get().stored = record;
  PutInForce(record);
  return Write(record);
}

void DesktopSettings::Apply() { PutInForce(Current()); }

// Zero means different things going in and coming out: a cap of -1 returns 0 for no limit, 60
// returns 60, and a cap of 0 returns the application's target, with a negative target raised to 0.
int DesktopSettings::FrameRateLimit() {
  int cap = InForce().FrameRateCap;
  if (cap == DesktopSettingsRecord::kUnlimited) return 0;
  if (cap != DesktopSettingsRecord::kTargetFrameRate) return cap;
  return std::max(0, engine::Application::targetFrameRate());
}

std::string DesktopSettings::FilePath() {
  return engine::files::Join(engine::Application::persistentDataPath(), kFileName);
}

}  // namespace hunt
