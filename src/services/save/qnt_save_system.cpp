#include "services/save/qnt_save_system.h"

#include <memory>
#include <optional>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/application.h"
#include "engine/core/bounded_json.h"
#include "engine/core/debug.h"
#include "engine/core/files.h"
#include "engine/core/instance_registry.h"
#include "engine/core/trace.h"
#include "foundation/shared_utils.h"
#include "services/save/save_data.h"

namespace hunt {
namespace {

constexpr std::string_view kFileName = "SavedGame.json";
constexpr std::string_view kLastGoodSuffix = ".last-good";
constexpr std::string_view kResetWarning = "Save file modification detected, Resetting your progress !";
// The engine's JSON writer this format was made with indents by four spaces.
constexpr int kIndent = 4;
// A record is fifteen members and one small entry per hunter (about 55 bytes each); the engine's
// cap leaves room for a few hundred thousand hunters, so nothing our writer writes is refused.
constexpr size_t kMaxSaveBytes = engine::files::kDefaultMaxFileBytes;

// Set while the file at the save path must not be replaced: it could not be read, or it is damaged
// and could not be moved aside. Cleared by the next load and by the run reset.
bool refuse_saving = false;
const engine::ResetHook kAllowSavingOnReset{"QNT_SaveSystem", [] { refuse_saving = false; }};

std::string Text(const SaveData& record) { return record.ToJson().dump(kIndent); }

// Why the bytes are not a save record, or nullopt when they were read into `record`.
std::optional<std::string> ParseInto(std::string_view bytes, SaveData& record) {
  std::string problem;
  auto json = engine::json::ParseBounded(bytes, problem);
  if (!json) return problem;
  if (!record.OverlayJson(*json, problem)) return problem;
  return std::nullopt;
}

bool Verifies(const SaveData& record) {
#ifdef HUNTGAME_FUZZ_SKIP_SAVE_DIGEST
  // Fuzz builds only: fuzzed records would never carry a matching digest.
  (void)record;
  return true;
#endif
  return QNT_SaveSystem::HashGenerator(Text(record.SaveObjectCreator())) == record.hashOfSaveData;
}

// In place, so a pointer to the live record taken before the load stays valid.
void ResetToFreshRecord() { *SaveData::Instance() = SaveData(); }

void LogLoaded(const std::string& path) {
  SharedUtils::ShowMessage_QNT(fmt::format("Game save file successfully loaded from: {}", path));
}

// The bytes of a load that verified, kept so a file damaged later can be restored. Skipped when the
// copy already holds them; a failure costs only the backup.
void KeepLastGood(const std::string& bytes) {
  std::string path = QNT_SaveSystem::GetLastGoodPath();
  auto current = engine::files::ReadBounded(path, kMaxSaveBytes);
  if (current && current.bytes == bytes) return;
  if (auto error = engine::files::WriteAtomic(path, bytes)) {
    engine::Debug::LogWarning(fmt::format("Last good save copy could not be written to {}: {}", path, error.message()));
  }
}

// The last good copy read onto `record` when it is a record whose digest verifies.
bool RestoreLastGood(SaveData& record) {
  std::string path = QNT_SaveSystem::GetLastGoodPath();
  auto read = engine::files::ReadBounded(path, kMaxSaveBytes);
  if (read.status == engine::files::ReadStatus::Missing) return false;
  std::optional<std::string> problem = read ? ParseInto(read.bytes, record) : read.error;
  if (!problem && !Verifies(record)) problem = "its digest does not match";
  if (problem) {
    engine::Debug::LogWarning(fmt::format("Last good save copy {} cannot be used ({})", path, *problem));
    return false;
  }
  return true;
}

// Nothing of the file can be trusted or replaced: the run goes on with the record in memory.
void RefuseSavingThisRun(const std::string& path, std::string_view why) {
  refuse_saving = true;
  engine::Debug::LogError(fmt::format("Game save file {} {}; progress will not be saved this run", path, why));
}

// A file that was read and is not a save record: kept aside, then the last good copy or a fresh
// record takes its place. If it cannot be moved, it stays and nothing replaces it this run.
void RecoverFromDamaged(const std::string& path, std::string_view reason, const SaveData& before) {
  auto aside = engine::files::MoveAside(path);
  if (aside) {
    engine::Debug::LogWarning(fmt::format("Save file {} is unusable ({}); moved it to {}", path, reason, *aside));
  } else {
    RefuseSavingThisRun(path,
                        fmt::format("is unusable ({}) and could not be moved aside; it is left in place", reason));
  }
  SaveData restored = before;
  bool from_copy = RestoreLastGood(restored);
  if (from_copy) {
    *SaveData::Instance() = std::move(restored);
    engine::Debug::LogWarning(fmt::format("Restored the last good save from {}", QNT_SaveSystem::GetLastGoodPath()));
  } else {
    ResetToFreshRecord();
  }
  bool written = aside && QNT_SaveSystem::SaveProgress();
  if (!from_copy) engine::Debug::LogWarning(kResetWarning);
  if (written) LogLoaded(path);
}

// Logs a failure; a missing file is not one.
void RemoveFile(const std::string& path, std::string_view what) {
  if (auto error = engine::files::Remove(path)) {
    engine::Debug::LogError(fmt::format("{} {} could not be deleted: {}", what, path, error.message()));
  }
}

// An edited file resets the progress, its last good copy with it, so damaging the file afterwards
// cannot bring the progress back. The fresh record replaces the file atomically: if that write
// fails, the old file is still there.
void ResetEdited(const std::string& path) {
  ResetToFreshRecord();
  RemoveFile(QNT_SaveSystem::GetLastGoodPath(), "Last good save copy");
  bool written = QNT_SaveSystem::SaveProgress();
  engine::Debug::LogWarning(kResetWarning);
  if (written) LogLoaded(path);
}

}  // namespace

std::string QNT_SaveSystem::GetSavePath() {
  return engine::files::Join(engine::Application::persistentDataPath(), kFileName);
}

std::string QNT_SaveSystem::GetLastGoodPath() { return GetSavePath() + std::string(kLastGoodSuffix); }

std::string QNT_SaveSystem::HashGenerator(std::string_view saveContent) {
  return engine::files::Sha256Hex(saveContent);
}

std::string QNT_SaveSystem::SaveObjectJSON() {
  const SaveData* record = SaveData::Instance();
  if (!record) {
    engine::Debug::LogError("SaveObjectJSON: there is no live save record");
    return {};
  }
  return Text(record->SaveObjectCreator());
}

bool QNT_SaveSystem::SaveProgress() {
  SaveData* record = SaveData::Instance();
  std::string path = GetSavePath();
  if (!record) {
    engine::Debug::LogError(fmt::format("Game save file not written to {}: there is no live save record", path));
    return false;
  }
  if (refuse_saving) {
    engine::Debug::LogError(
        fmt::format("Game save file not written to {}: the file there could not be read or moved aside at start and is "
                    "kept as it is",
                    path));
    return false;
  }
  record->hashOfSaveData = HashGenerator(SaveObjectJSON());
  std::string bytes = Text(*record);
  if (auto error = engine::files::WriteAtomic(path, bytes)) {
    // A failure after the rename (the folder's fsync) leaves the new file in place, and a failed
    // write over identical bytes changes nothing: either way the save took effect, and reporting
    // it as failed would leave the caller at odds with the disk.
    if (engine::files::ReadBounded(path, kMaxSaveBytes).bytes != bytes) {
      engine::Debug::LogError(fmt::format("Game save file could not be written to {}: {}", path, error.message()));
      return false;
    }
    engine::Debug::LogWarning(
        fmt::format("Game save file {} holds this save, but its write reported: {}; a power cut may bring back the "
                    "one before",
                    path, error.message()));
  }
  if (engine::Trace::Enabled()) {
    engine::Trace::Emit("save", {{"path", path}, {"sha256", engine::files::Sha256Hex(bytes)}});
  }
  return true;
}

void QNT_SaveSystem::LoadProgress() {
  if (!SaveData::Instance()) SaveData::SetInstance(std::make_unique<SaveData>());
  refuse_saving = false;
  std::string path = GetSavePath();
  auto file = engine::files::ReadBounded(path, kMaxSaveBytes);
  using engine::files::ReadStatus;
  switch (file.status) {
    case ReadStatus::Missing:
      if (SaveProgress()) SharedUtils::ShowMessage_QNT(fmt::format("Game save file successfully created at: {}", path));
      return;
    case ReadStatus::NotRegular:
    case ReadStatus::Unreadable:
      // Not known to be damaged: it may read again next time, so it is neither moved nor replaced.
      RefuseSavingThisRun(path, fmt::format("could not be read ({})", file.error));
      return;
    case ReadStatus::TooLarge:
    case ReadStatus::Ok:
      break;
  }

  // Read into a copy so that a file failing half-way changes nothing.
  const SaveData before = *SaveData::Instance();
  SaveData read = before;
  std::optional<std::string> damage = file ? ParseInto(file.bytes, read) : file.error;
  if (damage) {
    RecoverFromDamaged(path, *damage, before);
    return;
  }
  *SaveData::Instance() = std::move(read);

  // The digest is recomputed from the record as read, so re-indented or reordered files still verify.
  if (!Verifies(*SaveData::Instance())) {
    ResetEdited(path);
    return;
  }
  KeepLastGood(file.bytes);
  LogLoaded(path);
}

void QNT_SaveSystem::DeleteProgress() {
  // The player's reset: the last good copy would otherwise bring the progress back.
  RemoveFile(QNT_SaveSystem::GetLastGoodPath(), "Last good save copy");
  std::string path = GetSavePath();
  if (engine::files::Exists(path)) RemoveFile(path, "Game save file");
}

}  // namespace hunt
