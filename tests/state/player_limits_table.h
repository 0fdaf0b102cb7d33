#pragma once
// What play can reach, member by member, as the tests of the save check it.
// The edges are the game's own numbers: 13 cube boxes, 12 reward boxes on
// the star bar, three packs offered in turn, five hearts, three offers a
// batch, 170 catalogue levels, the extras' 900 s, the longest pack's 24 h.
#include "state/save_data.h"

namespace state_test {

struct IntLimit {
  const char* name;
  int state::SaveData::*member;
  int low, high;
};
struct FloatLimit {
  const char* name;
  float state::SaveData::*member;
  float low, high;
};

using state::SaveData;
inline constexpr IntLimit kIntLimits[] = {
    {"TempLevel", &SaveData::TempLevel, 0, 169},
    {"DecorSurface", &SaveData::DecorSurface, 0, 999},
    {"Magnet", &SaveData::Magnet, 0, 1000000000},
    {"MagicWood", &SaveData::MagicWood, 0, 1000000000},
    {"Freeze", &SaveData::Freeze, 0, 1000000000},
    {"Shuffle", &SaveData::Shuffle, 0, 1000000000},
    {"RichedBoxes", &SaveData::RichedBoxes, 0, 1000000},
    {"RichedCubeBoxes", &SaveData::RichedCubeBoxes, 0, 13},
    {"Gold", &SaveData::Gold, 0, 1000000000},
    {"Cube", &SaveData::Cube, 0, 1000000000},
    {"Coin", &SaveData::Coin, 0, 1000000000},
    {"LastHeartNeed", &SaveData::LastHeartNeed, 0, 5},
    {"Upgrade", &SaveData::Upgrade, 0, 999},
    {"UPGcount", &SaveData::UPGcount, 0, 3},
    {"Gem", &SaveData::Gem, 0, 1000000000},
    {"ExtraMagnetC", &SaveData::ExtraMagnetC, 0, 1000000000},
    {"ExtraTimeC", &SaveData::ExtraTimeC, 0, 1000000000},
    {"ExtraStarC", &SaveData::ExtraStarC, 0, 1000000000},
    {"ProfileIndex", &SaveData::ProfileIndex, 0, 999},
    {"DecorProgressIndex", &SaveData::DecorProgressIndex, 0, 12},
    {"RowPacksIndex", &SaveData::RowPacksIndex, 0, 2},
    {"LevelPacksIndex", &SaveData::LevelPacksIndex, 0, 2},
    {"FirstTimeShownLevel", &SaveData::FirstTimeShownLevel, 0, 1000000},
};
inline constexpr FloatLimit kFloatLimits[] = {
    {"comboFillAmount", &SaveData::comboFillAmount, 0, 1},
    {"ExtraMagnetDuration", &SaveData::ExtraMagnetDuration, 0, 900},
    {"ExtraTimeDuration", &SaveData::ExtraTimeDuration, 0, 900},
    {"InfinteHeartDuration", &SaveData::InfinteHeartDuration, 0, 86400},
};

}  // namespace state_test
