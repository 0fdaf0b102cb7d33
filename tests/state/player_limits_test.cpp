/*
 * Checks how a record's numbers are held to what play can reach. The limits table drives one check
 * through single members, setting a value in a new record and comparing what HoldToLimits leaves
 * and warns. Further tests cover collection entries, grants that stop at a maximum, and start
 * times that lie in the future.
 */
#include "state/player_limits.h"

#include <gtest/gtest.h>

#include <climits>
#include <initializer_list>
#include <limits>
#include <string>
#include <variant>
#include <vector>

#include "player_limits_table.h"
#include "state_test_env.h"

namespace {

using state::SaveData;
using state_test::IntLimit;
using state_test::kFloatLimits;
using state_test::kIntLimits;
using state_test::FloatLimit;

class PlayerLimitsTest : public state_test::StateTestEnv {};

// A value within the limits stands; one beyond reads as the new record's
// default, with one warning naming the member.
template <class T>
void CheckLimit(const char* name, T SaveData::*member, T low, T high, std::initializer_list<T> values) {
  const SaveData fresh;
  for (const T v : values) {
    SCOPED_TRACE(std::string(name) + " = " + std::to_string(v));
    SaveData r;
    r.*member = v;
    const auto warnings = state::HoldToLimits(r);
    // NaN fails both comparisons and so takes the rejected path, while -0.0 counts as equal to a
    // low edge of 0 and stands.
    if (v >= low && v <= high) {
      EXPECT_EQ(r.*member, v);
      EXPECT_TRUE(warnings.empty());
      continue;
    }
    EXPECT_EQ(r.*member, fresh.*member);
    // Stops here on a wrong count, since the next lines read warnings[0].
    ASSERT_EQ(warnings.size(), 1u);
    // rfind with position 0 matches only at the start, so this is a prefix test.
    EXPECT_EQ(warnings[0].rfind(std::string("member ") + name + " is ", 0), 0u) << warnings[0];
    EXPECT_NE(warnings[0].find("; read as missing"), std::string::npos) << warnings[0];
  }
}

TEST_F(PlayerLimitsTest, ANumberBeyondWhatPlayReachesReadsAsMissingAndTheEdgesStand) {
  // The largest high in the table is 1000000000, so high + 1 still fits in an int.
  for (const IntLimit& l : kIntLimits)
    CheckLimit(l.name, l.member, l.low, l.high, {INT_MIN, -1, l.low, l.high, l.high + 1, INT_MAX});
  for (const FloatLimit& l : kFloatLimits)
    CheckLimit(l.name, l.member, l.low, l.high,
               {-3.4e38f, -5.0f, -0.0f, l.low, l.high, l.high * 1.001f, 3.4e38f, std::numeric_limits<float>::infinity(),
                std::numeric_limits<float>::quiet_NaN()});
  SaveData coin;
  coin.Coin = -1;
  EXPECT_EQ(state::HoldToLimits(coin), (std::vector<std::string>{"member Coin is -1, outside 0 to 1000000000; read as missing"}));
  // The level: only past its top here; below 0 the load holds it at 0.
  SaveData r;
  r.Level = 1000001;
  EXPECT_EQ(state::HoldToLimits(r).size(), 1u);
  EXPECT_EQ(r.Level, 0);
  r.Level = 1000000;
  EXPECT_TRUE(state::HoldToLimits(r).empty());
  EXPECT_EQ(r.Level, 1000000);
}

TEST_F(PlayerLimitsTest, ACollectionEntryBeyondPlayIsDroppedAndTheRestKept) {
  SaveData r;
  *r.UpgradeData = {{"L_Floor", 2}, {"K_Wall", 3}, {"A_Lamp", -1}, {"OldTheme", 0}, {"B_Bed", INT_MIN}};
  *r.ProfsIndexes = {3, -1, 1000, 999, INT_MAX};
  // Three entries of each collection are out of range, which makes six warnings. K_Wall is
  // reported first although A_Lamp sorts before it, so the entries go in the order they were
  // added. Warning 3 is the first for ProfsIndexes, and its "entry 1" is the zero-based place in
  // the list before anything was dropped.
  const auto warnings = state::HoldToLimits(r);
  std::vector<std::pair<std::string, int>> looks(r.UpgradeData->begin(), r.UpgradeData->end());
  EXPECT_EQ(looks, (std::vector<std::pair<std::string, int>>{{"L_Floor", 2}, {"OldTheme", 0}}));
  EXPECT_EQ(*r.ProfsIndexes, (std::vector<int>{3, 999}));
  EXPECT_EQ(warnings.size(), 6u);
  EXPECT_EQ(warnings[0], "member UpgradeData entry \"K_Wall\" is 3, outside 0 to 2; dropped");
  EXPECT_EQ(warnings[3], "member ProfsIndexes entry 1 is -1, outside 0 to 999; dropped");
}

TEST_F(PlayerLimitsTest, AGrantStopsAtItsLimitAndNeverWraps) {
  struct Case {
    int value, amount, max, sum;
  };
  // The sum is held at both ends: 99 + 3 stops at 100, and 3 - 5 stops at 0. The INT_MAX and
  // INT_MIN pairs would overflow if added as plain ints.
  for (const Case& c : {Case{5, 3, 100, 8}, Case{99, 3, 100, 100}, Case{1000000000, 1, 1000000000, 1000000000},
                        Case{INT_MAX, INT_MAX, 1000000000, 1000000000}, Case{3, -5, 100, 0},
                        Case{INT_MIN, INT_MIN, 1000000000, 0}, Case{0, 0, 13, 0}}) {
    SCOPED_TRACE(std::to_string(c.value) + " + " + std::to_string(c.amount));
    EXPECT_EQ(state::AddWithin(c.value, c.amount, c.max), c.sum);
    int field = c.value;
    state::Grant(field, c.amount, c.max);
    EXPECT_EQ(field, c.sum);
  }
  EXPECT_EQ(state::AddWithin(999999999, 5), 1000000000) << "currencies stop at a billion";
}

TEST_F(PlayerLimitsTest, TimeSinceAStartInTheFutureIsZeroAndTheStartMovesToNow) {
  const engine::DateTime now = engine::WallClock::Now();
  engine::DateTime start = now.AddSeconds(86400 * 30);
  EXPECT_EQ(state::SecondsSinceHeld(start, now), 0.0);
  // The start itself is changed, so later calls count from now instead of giving 0 for thirty
  // days.
  EXPECT_EQ(start, now);
  start = now.AddSeconds(-90);
  EXPECT_EQ(state::SecondsSinceHeld(start, now), 90.0);
  EXPECT_EQ(start, now.AddSeconds(-90));
}

}  // namespace
