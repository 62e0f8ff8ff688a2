#pragma once

// Writes the live save record to "SavedGame.json" in the persistent data folder, reads it back at
// start-up, and proves on every read that the file was not edited: the file carries the SHA-256
// digest of its protected content (the record without volumes and graphics quality).

#include <string>
#include <string_view>

namespace hunt {

class QNT_SaveSystem {
 public:
  // Stamps the live record with the digest and writes it crash-safely (temporary file, fsync,
  // rename). On failure the old file stays, the in-memory record stays, an error is logged and the
  // result is false.
  static bool SaveProgress();

  // The protected content: the 4-space indented JSON of the live record's hashing copy.
  static std::string SaveObjectJSON();

  // Reads and verifies the file into the live record, or creates it. An edited file (digest
  // mismatch) resets the progress; a file that cannot be read as a save record is moved aside
  // (never deleted) and then treated the same way.
  static void LoadProgress();

  // Lower-case hexadecimal SHA-256 of the text's bytes (64 characters).
  static std::string HashGenerator(std::string_view saveContent);

  // Deletes the file if there is one.
  static void DeleteProgress();

  // "SavedGame.json" in the persistent data folder.
  static std::string GetSavePath();
};

}  // namespace hunt
