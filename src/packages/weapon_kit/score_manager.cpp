/*
 * Keeps running totals of score, kills and head shots, plus the distance and body-part code of the
 * latest kill, and exposes them through Report.
 */
#include "packages/weapon_kit/score_manager.h"

#include "engine/core/report_fields.h"
#include "packages/weapon_kit/body_part_hit.h"

namespace weapon_kit {

// Counts one kill per call, so call it once for a death and not for each hit.
void ScoreManager::AddScore(int score, float distance, int suffix) {
  Score += score;
  Kills += 1;
  if (suffix == kHeadSuffix) HeadShots += 1;
  LastDistance = distance;
  LastSuffix = suffix;
}

void ScoreManager::Report(nlohmann::ordered_json& fields) const {
  static constexpr std::tuple kReported{
      engine::Field{"Score", &ScoreManager::Score}, engine::Field{"Kills", &ScoreManager::Kills},
      engine::Field{"HeadShots", &ScoreManager::HeadShots}, engine::Field{"LastDistance", &ScoreManager::LastDistance},
      engine::Field{"LastSuffix", &ScoreManager::LastSuffix}};
  engine::ReportFields(fields, *this, kReported);
}

}  // namespace weapon_kit
