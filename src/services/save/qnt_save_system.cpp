#include "services/save/qnt_save_system.h"

#include <memory>
#include <optional>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/application.h"
#include "engine/core/debug.h"
#include "engine/core/files.h"
#include "engine/core/trace.h"
#include "foundation/shared_utils.h"
#include "services/save/save_data.h"

namespace hunt {
namespace {

constexpr std::string_view kFileName = "SavedGame.json";
constexpr std::string_view kResetWarning = "Save file modification detected, Resetting your progress !";
// The engine's JSON writer this format was made with indents by four spaces.
constexpr int kIndent = 4;

std::string Text(const SaveData& record) { return record.ToJson().dump(kIndent); }

// Why the file on disk cannot be used as a save record, or nullopt when it was read into `record`.
std::optional<std::string> ReadInto(const std::string& path, SaveData& record) {
  auto text = engine::files::ReadAll(path);
  if (!text) return "it cannot be read";
  auto json = nlohmann::ordered_json::parse(*text, nullptr, /*allow_exceptions=*/false);
  if (json.is_discarded()) return "it is not valid JSON";
  std::string problem;
  if (!record.OverlayJson(json, problem)) return problem;
  return std::nullopt;
}

// In place, so a pointer to the live record taken before the load stays valid.
void ResetToFreshRecord() { *SaveData::Instance() = SaveData(); }

void LogLoaded(const std::string& path) {
  SharedUtils::ShowMessage_QNT("Game save file successfully loaded from: " + path);
}

// The unreadable file is kept beside the new one so nothing of the player's is thrown away.
void RecoverFromUnreadable(const std::string& path, std::string_view reason) {
  auto aside = engine::files::MoveAside(path);
  ResetToFreshRecord();
  if (!aside) {
    // Writing now would replace the only copy; keep it and run on the fresh record in memory.
    engine::Debug::LogError(
        fmt::format("Save file {} is unusable ({}) and could not be moved aside; leaving it in place", path, reason));
    engine::Debug::LogWarning(kResetWarning);
    return;
  }
  engine::Debug::LogWarning(fmt::format("Save file {} is unusable ({}); moved it to {}", path, reason, *aside));
  bool written = QNT_SaveSystem::SaveProgress();
  engine::Debug::LogWarning(kResetWarning);
  if (written) LogLoaded(path);
}

}  // namespace

std::string QNT_SaveSystem::GetSavePath() {
  return engine::files::Join(engine::Application::persistentDataPath(), kFileName);
}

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
    engine::Debug::LogError("Game save file not written to " + path + ": there is no live save record");
    return false;
  }
  record->hashOfSaveData = HashGenerator(SaveObjectJSON());
  std::string bytes = Text(*record);
  if (auto error = engine::files::WriteAtomic(path, bytes)) {
    engine::Debug::LogError(fmt::format("Game save file could not be written to {}: {}", path, error.message()));
    return false;
  }
  if (engine::Trace::Enabled()) {
    engine::Trace::Emit("save", {{"path", path}, {"sha256", engine::files::Sha256Hex(bytes)}});
  }
  return true;
}

void QNT_SaveSystem::LoadProgress() {
  if (!SaveData::Instance()) SaveData::SetInstance(std::make_unique<SaveData>());
  std::string path = GetSavePath();
  if (!engine::files::Exists(path)) {
    if (SaveProgress()) SharedUtils::ShowMessage_QNT("Game save file successfully created at: " + path);
    return;
  }

  // Read into a copy so that a file failing half-way changes nothing.
  SaveData read = *SaveData::Instance();
  if (auto reason = ReadInto(path, read)) {
    RecoverFromUnreadable(path, *reason);
    return;
  }
  *SaveData::Instance() = std::move(read);

  // The digest is recomputed from the record as read, so re-indented or reordered files still verify.
  if (HashGenerator(SaveObjectJSON()) != SaveData::Instance()->hashOfSaveData) {
    ResetToFreshRecord();
    DeleteProgress();
    bool written = SaveProgress();
    engine::Debug::LogWarning(kResetWarning);
    if (!written) return;
  }
  LogLoaded(path);
}

void QNT_SaveSystem::DeleteProgress() {
  std::string path = GetSavePath();
  if (!engine::files::Exists(path)) return;
  if (auto error = engine::files::Remove(path)) {
    engine::Debug::LogError(fmt::format("Game save file {} could not be deleted: {}", path, error.message()));
  }
}

}  // namespace hunt
