/*
 * Keeps the one live progress record in a slot, writes records out as JSON and overlays JSON onto
 * them, and formats the coin balance. The table kSaveFields drives both JSON directions and the
 * choice of members the digest covers. AddCoins changes the live record and then calls
 * QNT_SaveSystem, whose digest is taken over the text of SaveObjectCreator's copy, so a live
 * record must be set first.
 */
#include "services/save/save_data.h"

#include <cmath>
#include <limits>
#include <string_view>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "engine/core/debug.h"
#include "engine/core/instance_registry.h"
#include "foundation/cs_format.h"
#include "foundation/json_members.h"
#include "services/save/qnt_save_system.h"

namespace hunt {
namespace {

engine::RunLongInstance<SaveData>& Slot() {
  static engine::RunLongInstance<SaveData> slot("SaveData");
  return slot;
}

// The scaled amount decides the decimals, tested in 32-bit float arithmetic like the shipped game.
std::string FormatScaled(int32_t coins, float scale, const char* suffix) {
  // 1050 coins over 1000 give 1.05 and about 10.5 tenths, so two decimals; 1500 gives 1.5 and 15
  // tenths, so one; 2000 gives a whole 2, so none.
  float amount = static_cast<float>(coins) / scale;
  float tenths = amount * 10.0f;
  int decimals = 2;
  if (std::fmod(amount, 1.0f) == 0.0f) {
    decimals = 0;
  } else if (std::fmod(tenths, 1.0f) == 0.0f) {
    decimals = 1;
  }
  return FormatFixed(amount, decimals) + suffix;
}

// The shared kinds stay in the same overload set as this one wherever the name is looked up.
using hunt::ExpectedKind;
std::string_view ExpectedKind(const std::vector<PlayerData>&) { return "an array of {\"isUnlocked\": bool}"; }

// Evaluated at compile time: tagging a twelfth member kCoveredByDigest stops the build until the
// constructor follows. Only the number is compared, not which members they are.
constexpr size_t CountCoveredByDigest() {
  size_t count = 0;
  engine::ForEachField(kSaveFields, [&](const auto& field) { count += field.Has(kCoveredByDigest) ? 1 : 0; });
  return count;
}
// The eleven-value constructor sets exactly the members the digest covers.
static_assert(CountCoveredByDigest() == 11, "the eleven-value constructor and the digest table disagree");

}  // namespace

// The parameters are not in member order, and neighbouring bools or integers swapped by a caller
// still compile.
SaveData::SaveData(bool autofire, float sensitivity, bool tutorial, bool removeAds, bool unlockLevels,
                   bool unlockPlayers, int32_t level, int32_t coins, std::vector<PlayerData> playersData,
                   int32_t varnelAdsCounter, int32_t varnelAdsConditionalCounter)
    : Tutorial(tutorial),
      RemoveAds(removeAds),
      UnlockLevels(unlockLevels),
      UnlockPlayers(unlockPlayers),
      Level(level),
      Coins(coins),
      Sensitivity(sensitivity),
      AutoFire(autofire),
      PlayersData(std::move(playersData)),
      VarnelAdsCounter(varnelAdsCounter),
      VarnelAdsConditionalCounter(varnelAdsConditionalCounter) {}

SaveData* SaveData::Instance() { return Slot().Get(); }

void SaveData::SetInstance(std::unique_ptr<SaveData> record) { Slot().Set(std::move(record)); }

void SaveData::ResetInstance() { Slot().Reset(); }

SaveData SaveData::SaveObjectCreator() const {
  SaveData copy;
  // Members without the tag stay in the copy at their initial values, so moving a volume from 1.0
  // to 0.3 leaves the digest unchanged. A different initial value or table order would change the
  // hashed text, and existing files would no longer verify.
  engine::ForEachField(kSaveFields, [&](const auto& field) {
    if (field.Has(kCoveredByDigest)) copy.*field.member = this->*field.member;
  });
  return copy;
}

bool SaveData::AddCoins(int32_t C) {
  SaveData* live = Instance();
  if (!live) {
    engine::Debug::LogError("AddCoins: there is no live save record; coins not added");
    return false;
  }
  SaveData& record = *live;
  // Summed in 64 bits so the limits can be tested before narrowing: 2147483000 plus 1000 becomes
  // 2147483647. The new balance stays in memory even if the save then fails.
  int64_t sum = static_cast<int64_t>(record.Coins) + C;
  // Wrapping round would turn a rich player's balance negative.
  if (sum > std::numeric_limits<int32_t>::max()) sum = std::numeric_limits<int32_t>::max();
  if (sum < std::numeric_limits<int32_t>::min()) sum = std::numeric_limits<int32_t>::min();
  record.Coins = static_cast<int32_t>(sum);
  return QNT_SaveSystem::SaveProgress();
}

std::string SaveData::GetCoins() {
  if (const SaveData* live = Instance()) return FormatCoins(live->Coins);
  engine::Debug::LogError("GetCoins: there is no live save record");
  return FormatCoins(0);
}

std::string SaveData::FormatCoins(int32_t coins) {
  // Negative balances of any size also leave here, unscaled: -5000 stays "-5000".
  if (coins < 1000) return std::to_string(coins);
  if (coins < 1000000) return FormatScaled(coins, 1000.0f, "K");
  if (coins < 1000000000) return FormatScaled(coins, 1000000.0f, "M");
  return FormatScaled(coins, 1000000000.0f, "B");
}

nlohmann::ordered_json SaveData::ToJson() const { return FieldsToJson(*this, kSaveFields); }

bool SaveData::OverlayJson(const nlohmann::ordered_json& object, std::string& problem) {
  // The loop below skips every field once a problem is set, so a message left over from the caller
  // would make the overlay fail.
  problem.clear();
  if (!object.is_object()) {
    problem = "the text is not a JSON object";
    return false;
  }
  const SaveData initial;
  SaveData read = *this;
  std::vector<std::string_view> defaulted;
  engine::ForEachField(kSaveFields, [&](const auto& field) {
    if (!problem.empty() || ReadMember(object, field.name, read.*field.member) != MemberRead::WrongType) return;
    // Untagged hashOfSaveData is refused here along with the covered members; only hand-editable
    // ones fall through to their initial value.
    if (!field.Has(kHandEditable)) {
      problem = fmt::format("member \"{}\" is not {}", field.name, ExpectedKind(read.*field.member));
      return;
    }
    read.*field.member = initial.*field.member;
    defaulted.push_back(field.name);
  });
  if (!problem.empty()) return false;
  // Logged only once the whole record is accepted, so a refused one gives no warnings about
  // defaults.
  for (std::string_view name : defaulted) {
    engine::Debug::LogWarning(
        fmt::format("Save file member \"{}\" cannot be read; using its initial value and keeping the progress", name));
  }
  *this = std::move(read);
  return true;
}

}  // namespace hunt
