/*
 * Brings a freshly read record within the numbers play can reach, and does the sums that keep
 * later changes there. HoldToLimits passes the scalar members through one Holder, which resets a
 * bad one from a default-built record and gathers the warnings, then filters the two collections
 * into new ones. The load runs it right after reading a record, before its own handling of
 * negative levels, hearts and future date-times.
 */
#include "state/player_limits.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "state/heart_regen.h"
#include "state/save_text.h"

namespace state {
namespace {

std::string Shown(int v) { return std::to_string(v); }
std::string Shown(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", double(v));
  return buf;
}

struct Holder {
  SaveData& record;
  const SaveData fresh;  // the defaults a member missing from the file takes
  std::vector<std::string> warnings;

  // NaN is outside every range.
  template <class T>
  void Hold(const char* name, T SaveData::*member, T low, T high) {
    T& v = record.*member;
    // Tests for inside rather than outside because every ordered comparison with NaN is false: a
    // NaN fails here and is reset, while v < low || v > high would let it through.
    if (v >= low && v <= high) return;
    // LogWarnings in the load looks for the ending "read as missing" to add that the default is
    // kept, so those words must stay last.
    warnings.push_back(std::string("member ") + name + " is " + Shown(v) + ", outside " + Shown(low) + " to " +
                       Shown(high) + "; read as missing");
    // The default need not be the nearer bound: a Magnet of -3 becomes 4, not 0.
    v = fresh.*member;
  }
};

}  // namespace

std::vector<std::string> HoldToLimits(SaveData& record) {
  Holder h{record, SaveData{}, {}};
  // A level below 0 and the heart count are held by the load, not read as missing.
  if (record.Level > kMaxLevel) h.Hold("Level", &SaveData::Level, 0, kMaxLevel);
  // A limit on an index stops one below the table size, here 169, while a count such as
  // RichedCubeBoxes may equal it, 13.
  h.Hold("TempLevel", &SaveData::TempLevel, 0, kCatalogueLevels - 1);
  h.Hold("DecorSurface", &SaveData::DecorSurface, 0, kMaxSceneIndex);
  h.Hold("Magnet", &SaveData::Magnet, 0, kMaxAmount);
  h.Hold("MagicWood", &SaveData::MagicWood, 0, kMaxAmount);
  h.Hold("Freeze", &SaveData::Freeze, 0, kMaxAmount);
  h.Hold("Shuffle", &SaveData::Shuffle, 0, kMaxAmount);
  h.Hold("RichedBoxes", &SaveData::RichedBoxes, 0, kMaxLevel);
  h.Hold("RichedCubeBoxes", &SaveData::RichedCubeBoxes, 0, kCubeBoxes);
  h.Hold("Gold", &SaveData::Gold, 0, kMaxAmount);
  h.Hold("Cube", &SaveData::Cube, 0, kMaxAmount);
  h.Hold("Coin", &SaveData::Coin, 0, kMaxAmount);
  h.Hold("LastHeartNeed", &SaveData::LastHeartNeed, 0, kMaxHearts);
  h.Hold("comboFillAmount", &SaveData::comboFillAmount, 0.0f, 1.0f);
  h.Hold("Upgrade", &SaveData::Upgrade, 0, kMaxSceneIndex);
  h.Hold("UPGcount", &SaveData::UPGcount, 0, kBatchRows);
  h.Hold("Gem", &SaveData::Gem, 0, kMaxAmount);
  h.Hold("ExtraMagnetC", &SaveData::ExtraMagnetC, 0, kMaxAmount);
  h.Hold("ExtraMagnetDuration", &SaveData::ExtraMagnetDuration, 0.0f, kExtraMagnetSeconds);
  h.Hold("ExtraTimeC", &SaveData::ExtraTimeC, 0, kMaxAmount);
  h.Hold("ExtraTimeDuration", &SaveData::ExtraTimeDuration, 0.0f, kExtraTimeSeconds);
  h.Hold("ExtraStarC", &SaveData::ExtraStarC, 0, kMaxAmount);
  h.Hold("InfinteHeartDuration", &SaveData::InfinteHeartDuration, 0.0f, kMaxUnlimitedHeartSeconds);
  h.Hold("ProfileIndex", &SaveData::ProfileIndex, 0, kMaxSceneIndex);
  h.Hold("DecorProgressIndex", &SaveData::DecorProgressIndex, 0, kStarTargets);
  h.Hold("RowPacksIndex", &SaveData::RowPacksIndex, 0, kPacksInTurn - 1);
  h.Hold("LevelPacksIndex", &SaveData::LevelPacksIndex, 0, kPacksInTurn - 1);
  h.Hold("FirstTimeShownLevel", &SaveData::FirstTimeShownLevel, 0, kMaxLevel);

  if (record.UpgradeData) {
    auto held = std::make_shared<UpgradeMap>();
    for (const auto& [item, look] : *record.UpgradeData) {
      // Only kept entries count towards the limit, and the test comes before the add, so a map of
      // exactly that many passes without a warning.
      if (held->size() == kMaxCollectionEntries) {
        h.warnings.push_back("member UpgradeData has " + std::to_string(record.UpgradeData->size()) +
                             " entries, more than any player has; the first " +
                             std::to_string(kMaxCollectionEntries) + " are kept");
        break;
      }
      if (look < 0 || look >= kLooks) {
        h.warnings.push_back("member UpgradeData entry \"" + item + "\" is " + std::to_string(look) +
                             ", outside 0 to " + std::to_string(kLooks - 1) + "; dropped");
        continue;
      }
      (*held)[item] = look;
    }
    // Each kept entry adds one, so equal sizes mean nothing was dropped and the original shared
    // map stays in place.
    if (held->size() != record.UpgradeData->size()) record.UpgradeData = std::move(held);
  }
  if (record.ProfsIndexes) {
    auto held = std::make_shared<std::vector<int>>();
    for (size_t i = 0; i < record.ProfsIndexes->size(); ++i) {
      if (held->size() == kMaxCollectionEntries) {
        h.warnings.push_back("member ProfsIndexes has " + std::to_string(record.ProfsIndexes->size()) +
                             " entries, more than any player has; the first " +
                             std::to_string(kMaxCollectionEntries) + " are kept");
        break;
      }
      const int picture = (*record.ProfsIndexes)[i];
      if (picture < 0 || picture > kMaxSceneIndex) {
        h.warnings.push_back("member ProfsIndexes entry " + std::to_string(i) + " is " + std::to_string(picture) +
                             ", outside 0 to " + std::to_string(kMaxSceneIndex) + "; dropped");
        continue;
      }
      held->push_back(picture);
    }
    if (held->size() != record.ProfsIndexes->size()) record.ProfsIndexes = std::move(held);
  }
  return std::move(h.warnings);
}

int AddWithin(int value, int amount, int max) {
  // The sum is taken in 64 bits: 1,000,000,000 + 2,000,000,000 would overflow an int, but here it
  // gives 3,000,000,000 and is held to max. max must not be below 0, or clamp has no defined
  // result.
  return int(std::clamp<int64_t>(int64_t(value) + int64_t(amount), 0, max));
}

void Grant(int& field, int amount, int max) { field = AddWithin(field, amount, max); }

double SecondsSinceHeld(engine::DateTime& start, const engine::DateTime& now) {
  // Writes through to the caller's value, so later calls count from the moved start too.
  if (start.ticks > now.ticks) start = now;
  return now.SecondsSince(start);
}

}  // namespace state
