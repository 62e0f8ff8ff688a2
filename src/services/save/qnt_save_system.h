#pragma once

// Writes the live save record to "SavedGame.json" in the persistent data folder, reads it back at
// start-up, and proves on every read that the file was not edited: the file carries the SHA-256
// digest of its protected content (the record without volumes and graphics quality). The bytes of
// the last load that verified are kept beside it as "SavedGame.json.last-good".

#include <string>
#include <string_view>

namespace hunt {

class QNT_SaveSystem {
 public:
  // Stamps the live record with the digest and writes it crash-safely (temporary file, fsync,
  // rename). On failure the old file stays, the in-memory record stays, an error is logged and the
  // result is false. A failure that leaves the file holding these very bytes (the folder's sync
  // after the rename, or a write over an identical file) is a warning and the result is true.
  // Refused (logged, false) for the rest of the run when the last load could not read the file or
  // could not move a damaged one aside, so that file is never replaced.
  static bool SaveProgress();

  // The protected content: the 4-space indented JSON of the live record's hashing copy.
  static std::string SaveObjectJSON();

  // Reads and verifies the file into the live record, or creates it when there is none.
  // - An edited file (digest mismatch) resets the progress and drops the last good copy.
  // - A damaged file (read, but not JSON or not a record) is moved aside, never deleted; the last
  //   good copy, when it verifies, is restored in its place, else the progress starts afresh.
  // - A file that cannot be read (an I/O error, not a regular file) is left alone: the run goes on
  //   with the record as it was, and saving is refused (see SaveProgress).
  static void LoadProgress();

  // Lower-case hexadecimal SHA-256 of the text's bytes (64 characters).
  static std::string HashGenerator(std::string_view saveContent);

  // Deletes the file and its last good copy, where they exist.
  static void DeleteProgress();

  // "SavedGame.json" in the persistent data folder.
  static std::string GetSavePath();
  // "SavedGame.json.last-good" beside it.
  static std::string GetLastGoodPath();
};

}  // namespace hunt
