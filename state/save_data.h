/*
 * Describes the saved record once, as a macro list, and expands that list wherever the members are
 * needed. SaveData expands it into fields with their defaults, and ForEachSaveMember into one call
 * per member, so names, types and order cannot drift apart between the two. Other code can expand
 * either list with its own three-argument macro. A default-built SaveData is a complete new
 * record, which the load stores when it finds nothing to read and HoldToLimits uses as its source
 * of replacement values.
 */
#pragma once
// The saved player record. The member list below is the save file: its order
// is the order of the members in the file, its names are the keys.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/ordered_map.hpp>

#include "engine/wall_clock.h"

namespace state {

// Item name to chosen look; enumerates in insertion order, as the file lists it.
using UpgradeMap = nlohmann::ordered_map<std::string, int>;
using UpgradeMapRef = std::shared_ptr<UpgradeMap>;
using IntListRef = std::shared_ptr<std::vector<int>>;
using OptionalDateTime = std::optional<engine::DateTime>;

// X(type, name, default) for each member, in file order. "now" defaults are
// the local time at which the record is made. All but SaveVersion are
// mirrored by the player state under the same names and types.
#define VELUMBRA_SAVE_MEMBERS(X) \
  X(int, SaveVersion, 1)         \
  VELUMBRA_MIRRORED_MEMBERS(X)

// The name column becomes both the field and the key, so respelling one, even
// InfinteHeartDuration, changes the key. A type with a comma outside parentheses would split into
// two macro arguments and needs an alias first, as UpgradeMap gives the two-parameter map. Each
// row but the last ends in a backslash, and a // comment on a row would swallow the rows after it.
// HoldToLimits resets a number to its default without checking that default, so one listed here
// must lie within the range held there: UPGcount starts at 3, the top of 0 to 3.
#define VELUMBRA_MIRRORED_MEMBERS(X)                                  \
  X(int, Level, 0)                                                    \
  X(int, TempLevel, 0)                                                \
  X(bool, IsTempPassed, true)                                         \
  X(int, DecorSurface, 0)                                             \
  X(bool, SFX, true)                                                  \
  X(bool, Music, true)                                                \
  X(bool, Vibration, true)                                            \
  X(int, Magnet, 4)                                                   \
  X(bool, isFirstMagnet, false)                                       \
  X(int, MagicWood, 4)                                                \
  X(bool, isFirstMagicWood, false)                                    \
  X(int, Freeze, 4)                                                   \
  X(bool, isFirstFreeze, false)                                       \
  X(int, Shuffle, 4)                                                  \
  X(bool, isFirstShuffle, false)                                      \
  X(int, RichedBoxes, 0)                                              \
  X(int, RichedCubeBoxes, 0)                                          \
  X(std::string, UserName, "نام")                                     \
  X(int, Gold, 0)                                                     \
  X(int, Cube, 0)                                                     \
  X(int, Coin, 0)                                                     \
  X(int, HeartCount, 5)                                               \
  X(engine::DateTime, HeartTime, engine::WallClock::Now())            \
  X(int, LastHeartNeed, 5)                                            \
  X(bool, isLastHeartNeed, false)                                     \
  X(float, comboFillAmount, 0.0f)                                     \
  X(int, Upgrade, 0)                                                  \
  X(int, UPGcount, 3)                                                 \
  X(UpgradeMapRef, UpgradeData, std::make_shared<UpgradeMap>())       \
  X(int, Gem, 0)                                                      \
  X(bool, isExtraMagnet, false)                                       \
  X(int, ExtraMagnetC, 2)                                             \
  X(float, ExtraMagnetDuration, 900.0f)                               \
  X(OptionalDateTime, ExtraMagnetTime, std::nullopt)                  \
  X(bool, isExtraTime, false)                                         \
  X(int, ExtraTimeC, 2)                                               \
  X(float, ExtraTimeDuration, 900.0f)                                 \
  X(OptionalDateTime, ExtratimerTime, std::nullopt)                   \
  X(bool, isExtraStar, false)                                         \
  X(int, ExtraStarC, 2)                                               \
  X(OptionalDateTime, ExtraStarTime, std::nullopt)                    \
  X(bool, isFirstExtraMagnet, false)                                  \
  X(bool, isFirstExtraTime, false)                                    \
  X(bool, isFirstExtraStar, false)                                    \
  X(bool, isInfinteHeart, false)                                      \
  X(float, InfinteHeartDuration, 0.0f)                                \
  X(OptionalDateTime, InfiniteHeartTime, std::nullopt)                \
  X(int, ProfileIndex, 0)                                             \
  X(int, DecorProgressIndex, 0)                                       \
  X(bool, isInviteGot, false)                                         \
  X(bool, isFirstInviteSat, false)                                    \
  X(engine::DateTime, InviteTime, engine::WallClock::Now())           \
  X(bool, isFortuneWhGot, false)                                      \
  X(bool, isFirstFortuneWhSat, false)                                 \
  X(engine::DateTime, FortuneWhTime, engine::WallClock::Now())        \
  X(IntListRef, ProfsIndexes, std::make_shared<std::vector<int>>())   \
  X(bool, isRated, false)                                             \
  X(bool, HasFiredNotificationAtOnePM, false)                         \
  X(bool, isQuit, false)                                              \
  X(bool, isInitPackShown, false)                                     \
  X(engine::DateTime, InitPackLastTime, engine::WallClock::Now())     \
  X(int, RowPacksIndex, 0)                                            \
  X(engine::DateTime, RowPackLastTime, engine::WallClock::Now())      \
  X(int, LevelPacksIndex, 0)                                          \
  X(bool, IsTutorialEnd, false)                                       \
  X(int, FirstTimeShownLevel, 0)                                      \
  X(bool, AdsShown, false)

// A plain record; the two collections are shared, so that the player state
// and its record hold the very same ones.
struct SaveData {
// X(int, Magnet, 4) becomes int Magnet = 4; here. These initializers run anew for each
// default-built record, so each gets its own empty collections and its own readings of the clock.
// Copying a record does not run them: the copy points to the same collections as its source, and
// an entry added through one shows in the other.
#define VELUMBRA_DECLARE_MEMBER(type, name, init) type name = init;
  // A field added by hand beside this expansion would compile but never reach ForEachSaveMember,
  // so new members belong in the list. The clock is read once for each "now" default, in field
  // order, so those times within one record need not be equal.
  VELUMBRA_SAVE_MEMBERS(VELUMBRA_DECLARE_MEMBER)
#undef VELUMBRA_DECLARE_MEMBER
};

// Calls visit(name, member) for every member in file order.
template <class Record, class Visit>
void ForEachSaveMember(Record& record, Visit&& visit) {
// X(int, Level, 0) becomes visit("Level", record.Level); and the default is dropped unevaluated.
// The member is passed as an lvalue of the record's own constness, so a visitor can fill a
// SaveData in place or just read a const one. It must accept every type in the list: int, bool,
// float, std::string, engine::DateTime, OptionalDateTime, UpgradeMapRef and IntListRef.
#define VELUMBRA_VISIT_MEMBER(type, name, init) visit(#name, record.name);
  // The calls run from SaveVersion to AdsShown. visit is used by name and not forwarded, because
  // the same visitor is called again for each member and may keep state between calls.
  VELUMBRA_SAVE_MEMBERS(VELUMBRA_VISIT_MEMBER)
#undef VELUMBRA_VISIT_MEMBER
}

}  // namespace state
