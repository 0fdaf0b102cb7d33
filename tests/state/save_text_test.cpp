/*
 * Checks the text form of the save record in both directions: the writer against one exact
 * expected text, and the reader on the writer's output, on partial texts and on damaged ones. A
 * read can go wrong in two ways, which the tests keep apart. A text that is no record makes the
 * result false and fills its error. A record with damaged members is still read, with defaults in
 * their place or bad entries dropped, and the damage is listed in its warnings. Expected
 * date-times rest on the clock and zone that the fixture provides.
 */
#include "state/save_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <random>

#include "engine/date_time_text.h"
#include "state_test_env.h"

namespace {

using state::ReadSaveText;
using state::SaveData;
using state::WriteSaveText;

// Adds nothing to the inherited environment but a suite name. The tests need its clock to start at
// 2025-03-01 21:00:00 with a local offset of +03:30, and to stand still unless advanced: several
// of them compare a date-time that was read with the time now, for exact equality.
class SaveTextTest : public state_test::StateTestEnv {};

// Compared as a whole string, so member order, spelling, the two-space indent and the missing
// newline at the end are part of the expectation. Floats keep a point (900.0) while integers have
// none (5), an unset optional time is null, and empty collections stay on one line as {} and [].
constexpr const char* kNewRecordAt2100 = R"({
  "SaveVersion": 1,
  "Level": 0,
  "TempLevel": 0,
  "IsTempPassed": true,
  "DecorSurface": 0,
  "SFX": true,
  "Music": true,
  "Vibration": true,
  "Magnet": 4,
  "isFirstMagnet": false,
  "MagicWood": 4,
  "isFirstMagicWood": false,
  "Freeze": 4,
  "isFirstFreeze": false,
  "Shuffle": 4,
  "isFirstShuffle": false,
  "RichedBoxes": 0,
  "RichedCubeBoxes": 0,
  "UserName": "نام",
  "Gold": 0,
  "Cube": 0,
  "Coin": 0,
  "HeartCount": 5,
  "HeartTime": "2025-03-01T21:00:00.25+03:30",
  "LastHeartNeed": 5,
  "isLastHeartNeed": false,
  "comboFillAmount": 0.0,
  "Upgrade": 0,
  "UPGcount": 3,
  "UpgradeData": {},
  "Gem": 0,
  "isExtraMagnet": false,
  "ExtraMagnetC": 2,
  "ExtraMagnetDuration": 900.0,
  "ExtraMagnetTime": null,
  "isExtraTime": false,
  "ExtraTimeC": 2,
  "ExtraTimeDuration": 900.0,
  "ExtratimerTime": null,
  "isExtraStar": false,
  "ExtraStarC": 2,
  "ExtraStarTime": null,
  "isFirstExtraMagnet": false,
  "isFirstExtraTime": false,
  "isFirstExtraStar": false,
  "isInfinteHeart": false,
  "InfinteHeartDuration": 0.0,
  "InfiniteHeartTime": null,
  "ProfileIndex": 0,
  "DecorProgressIndex": 0,
  "isInviteGot": false,
  "isFirstInviteSat": false,
  "InviteTime": "2025-03-01T21:00:00.25+03:30",
  "isFortuneWhGot": false,
  "isFirstFortuneWhSat": false,
  "FortuneWhTime": "2025-03-01T21:00:00.25+03:30",
  "ProfsIndexes": [],
  "isRated": false,
  "HasFiredNotificationAtOnePM": false,
  "isQuit": false,
  "isInitPackShown": false,
  "InitPackLastTime": "2025-03-01T21:00:00.25+03:30",
  "RowPacksIndex": 0,
  "RowPackLastTime": "2025-03-01T21:00:00.25+03:30",
  "LevelPacksIndex": 0,
  "IsTutorialEnd": false,
  "FirstTimeShownLevel": 0,
  "AdsShown": false
})";

TEST_F(SaveTextTest, NewRecordIsWrittenInFileOrderWithLocalOffset) {
  // The clock moves before the record is built, because the default date-times come from the
  // clock. The quarter second puts a fraction into them, which is written as .25 without trailing
  // zeros and ahead of the offset.
  engine::WallClock::Advance(0.25);
  EXPECT_EQ(WriteSaveText(SaveData{}), kNewRecordAt2100);
}

// The keys go in as L, K, A, which is the reverse of alphabetical order, so a map that sorts its
// keys would fail both the text check and the check after reading back.
TEST_F(SaveTextTest, CollectionsKeepInsertionOrderAndIndent) {
  SaveData r;
  (*r.UpgradeData)["L_Floor"] = 2;
  (*r.UpgradeData)["K_Wall"] = 0;
  (*r.UpgradeData)["A_Lamp"] = 1;
  *r.ProfsIndexes = {3, 1};
  // One ten-millionth of a second is the last of seven fraction digits, so the six zeros before it
  // have to be written too. It also shows that the clock value is kept finer than a microsecond.
  r.ExtraStarTime = engine::WallClock::Now().AddSeconds(0.0000001);
  std::string text = WriteSaveText(r);
  // The pattern starts at the member's own indent and ends after the comma that follows the
  // closing brace, so it pins the four-space indent of the entries and the line breaks as well as
  // the order.
  EXPECT_NE(text.find("  \"UpgradeData\": {\n    \"L_Floor\": 2,\n    \"K_Wall\": 0,\n    \"A_Lamp\": 1\n  },\n"),
            std::string::npos);
  EXPECT_NE(text.find("  \"ProfsIndexes\": [\n    3,\n    1\n  ],\n"), std::string::npos);
  EXPECT_NE(text.find("\"ExtraStarTime\": \"2025-03-01T21:00:00.0000001+03:30\""), std::string::npos);

  auto back = ReadSaveText(text);
  // Fatal on purpose: the record is dereferenced next, and a failed read has none to offer.
  ASSERT_TRUE(back) << back.error;
  std::vector<std::string> keys;
  for (const auto& [k, v] : *back.record->UpgradeData) keys.push_back(k);
  EXPECT_EQ(keys, (std::vector<std::string>{"L_Floor", "K_Wall", "A_Lamp"}));
  EXPECT_EQ(*back.record->ProfsIndexes, (std::vector<int>{3, 1}));
  EXPECT_EQ(back.record->ExtraStarTime, r.ExtraStarTime);
  // Writing the record that was read must give the same text again, which also covers the members
  // that are not compared one by one above.
  EXPECT_EQ(WriteSaveText(*back.record), text);
}

// The texts are the shortest digits that still give the same float: a third needs 0.33333334,
// while 0.1 needs no more than that. Whole numbers get ".0", and in exponent form the point goes
// into the mantissa, so 1e20 becomes 1.0e+20.
TEST_F(SaveTextTest, FloatsKeepAPointAndReadBackExactly) {
  struct Case {
    float value;
    const char* text;
  };
  const Case cases[] = {
      {0.0f, "0.0"},     {900.0f, "900.0"},       {0.1f, "0.1"},          {-2.5f, "-2.5"},
      {1.0f / 3, "0.33333334"}, {16777216.0f, "16777216.0"}, {1e20f, "1.0e+20"}, {1.5e-7f, "1.5e-07"},
  };
  for (const auto& c : cases) {
    SaveData r;
    r.comboFillAmount = c.value;
    std::string text = WriteSaveText(r);
    // The comma and line break close the pattern. Without them "0.1" would also be found at the
    // start of a longer number such as 0.10000000149.
    EXPECT_NE(text.find(std::string("\"comboFillAmount\": ") + c.text + ",\n"), std::string::npos) << c.text;
    auto back = ReadSaveText(text);
    ASSERT_TRUE(back) << back.error;
    EXPECT_EQ(back.record->comboFillAmount, c.value) << c.text;
  }
}

// Every finite float the writer writes reads back to the same bits: the ends
// of the range, the smallest ones, and a spread over all bit patterns.
TEST_F(SaveTextTest, EveryFloatTheWriterWritesReadsBack) {
  using Limits = std::numeric_limits<float>;
  // These picked values come first, and the loop below fills the list up to 4000. Negative zero is
  // among them because it equals 0.0f and differs in its sign bit alone.
  std::vector<float> values = {Limits::max(),        -Limits::max(), Limits::min(), -Limits::min(),
                               Limits::denorm_min(), -Limits::denorm_min(), std::nextafter(Limits::max(), 0.0f),
                               -0.0f,                1e-5f,          9.99999e14f,   1e15f};
  // The fixed seed gives the same sequence on each run, so a value that fails once fails again.
  std::mt19937 bits(7);
  while (values.size() < 4000) {
    const uint32_t b = uint32_t(bits());
    float f;
    // Copying the bits gives each exponent the same chance, so tiny and huge floats come up as
    // often as ordinary ones. Drawing by value would crowd the samples near the top of the range.
    std::memcpy(&f, &b, sizeof f);
    // A pattern whose exponent bits are all ones is an infinity or a NaN, about 1 in 256. It is
    // skipped without being counted, so the list still reaches its full size.
    if (std::isfinite(f)) values.push_back(f);
  }
  SaveData r;
  for (float v : values) {
    r.ExtraTimeDuration = v;
    auto back = ReadSaveText(WriteSaveText(r));
    ASSERT_TRUE(back) << back.error;
    // The message may index the first warning because it is evaluated only when the check fails,
    // and then the list is not empty.
    ASSERT_TRUE(back.warnings.empty()) << v << ": " << back.warnings[0];
    // Compared by bytes, since == would accept 0.0 where -0.0 was written.
    ASSERT_EQ(std::memcmp(&back.record->ExtraTimeDuration, &v, sizeof v), 0) << v;
  }
}

// The border is the midpoint between the largest float, about 3.40282347e38, and 2^128, that is
// about 3.4028235678e38. So 3.402823567e38 lies just below it and rounds down to the largest
// float, while 3.4028236e38 lies above it and gives no value.
TEST_F(SaveTextTest, NumbersJustPastTheLargestFloatRoundToItAndFartherOnesAreOutOfRange) {
  const float max = std::numeric_limits<float>::max();
  EXPECT_EQ(state::FloatFromNumber(3.4028235e38), max);
  EXPECT_EQ(state::FloatFromNumber(-3.40282356e38), -max);
  EXPECT_EQ(state::FloatFromNumber(3.402823567e38), max);
  EXPECT_EQ(state::FloatFromNumber(3.4028236e38), std::nullopt);
  EXPECT_EQ(state::FloatFromNumber(0x1.ffffffp127), std::nullopt);  // halfway to 2^128 rounds up
  EXPECT_EQ(state::FloatFromNumber(1e39), std::nullopt);
  EXPECT_EQ(state::FloatFromNumber(-1e300), std::nullopt);
}

TEST_F(SaveTextTest, MissingMembersKeepDefaultsAndUnknownOnesAreIgnored) {
  // The unknown member holds an object with an array inside, so ignoring it means passing over a
  // nested value and still finding UserName behind it.
  auto r = ReadSaveText(R"({"Coin": 120, "Level": 7, "FromAFutureVersion": {"x": [1, 2]}, "UserName": "سارا"})");
  ASSERT_TRUE(r) << r.error;
  EXPECT_EQ(r.record->Coin, 120);
  EXPECT_EQ(r.record->Level, 7);
  EXPECT_EQ(r.record->UserName, "سارا");
  EXPECT_EQ(r.record->Magnet, 4);
  EXPECT_EQ(r.record->ExtraMagnetDuration, 900.0f);
  // This time is optional and its default is no value, so a missing member leaves it unset, unlike
  // HeartTime below.
  EXPECT_FALSE(r.record->ExtraMagnetTime.has_value());
  // A missing date-time reads as the time of loading.
  EXPECT_EQ(r.record->HeartTime, engine::WallClock::Now());
}

TEST_F(SaveTextTest, DateTimesWrittenInAnotherZoneComeBackInTheLocalOne) {
  // Each date-time shows one form. 18:30 at +01:00 is 17:30 UTC and comes back as 21:00 at +03:30.
  // The one ending in Z stays UTC, and the one with neither offset nor Z keeps its clock reading
  // and gains no offset.
  auto r = ReadSaveText(R"({"HeartTime": "2025-03-01T18:30:00+01:00", "InviteTime": "2025-03-01T17:30:00Z",
                            "FortuneWhTime": "2025-03-01T17:30:00.5"})");
  ASSERT_TRUE(r) << r.error;
  EXPECT_EQ(engine::FormatDateTime(r.record->HeartTime), "2025-03-01T21:00:00+03:30");
  EXPECT_EQ(r.record->InviteTime.kind, engine::DateTimeKind::Utc);
  EXPECT_EQ(engine::FormatDateTime(r.record->InviteTime), "2025-03-01T17:30:00Z");
  EXPECT_EQ(engine::FormatDateTime(r.record->FortuneWhTime), "2025-03-01T17:30:00.5");
}

TEST_F(SaveTextTest, TextsThatAreNoRecordAreRefusedWithAReason) {
  struct Case {
    std::string text;
    std::string reason;
  };
  // Blank space alone counts as empty, not as broken JSON. An array and a bare string are valid
  // JSON but hold no members. In the last case the name by itself fills the limit, and the 16
  // bytes of text around it push the whole over.
  const Case cases[] = {
      {"", "empty"},
      {"  \n", "empty"},
      {"{\"Level\": 3", "not JSON"},
      {"[1, 2]", "not a JSON object"},
      {"\"SaveData\"", "not a JSON object"},
      // Over the limit, though well formed: no real record comes near it.
      {"{\"UserName\": \"" + std::string(state::kMaxSaveTextBytes, 'a') + "\"}",
       "over the limit of " + std::to_string(state::kMaxSaveTextBytes) + " bytes"},
  };
  for (const auto& c : cases) {
    auto r = ReadSaveText(c.text);
    // The cut to 40 characters keeps the oversized case from flooding the failure message.
    EXPECT_FALSE(r) << c.text.substr(0, 40);
    EXPECT_NE(r.error.find(c.reason), std::string::npos) << c.text.substr(0, 40) << " -> " << r.error;
  }
}

// One bad member costs only itself: it reads as missing, with a warning that
// names it, and the members around it are kept.
TEST_F(SaveTextTest, ABadMemberReadsAsMissingAndTheRestIsKept) {
  struct Case {
    const char* member;  // as it stands in the text
    const char* warning;
    // Tells whether the member fell back to its default. It gets the whole record, so each case
    // can look at its own member, and the defaults differ: 5 for HeartCount, true for SFX, 900 for
    // ExtraMagnetDuration.
    std::function<bool(const SaveData&)> holdsDefault;
  };
  // Nothing is converted to fit: "45" is no integer, 3.5 is not rounded and 1 is not true. A whole
  // number outside the int range is out of range instead, even as 1e10; -2147483649 is one below
  // the smallest int. February 30 is no date, and eight fraction digits are one too many. A
  // refused collection must still be there, and empty.
  const Case cases[] = {
      {R"("Level": "45")", "member Level is not an integer", [](const SaveData& d) { return d.Level == 0; }},
      {R"("Level": 3.5)", "member Level is not an integer", [](const SaveData& d) { return d.Level == 0; }},
      {R"("Level": null)", "member Level is not an integer", [](const SaveData& d) { return d.Level == 0; }},
      {R"("HeartCount": true)", "member HeartCount is not an integer",
       [](const SaveData& d) { return d.HeartCount == 5; }},
      {R"("Coin": 99999999999)", "member Coin is out of range", [](const SaveData& d) { return d.Coin == 0; }},
      {R"("Coin": -2147483649)", "member Coin is out of range", [](const SaveData& d) { return d.Coin == 0; }},
      {R"("Coin": 1e10)", "member Coin is out of range", [](const SaveData& d) { return d.Coin == 0; }},
      {R"("SFX": 1)", "member SFX is not true or false", [](const SaveData& d) { return d.SFX; }},
      {R"("UserName": 7)", "member UserName is not a string", [](const SaveData& d) { return d.UserName == "نام"; }},
      {R"("comboFillAmount": "half")", "member comboFillAmount is not a number",
       [](const SaveData& d) { return d.comboFillAmount == 0.0f; }},
      {R"("ExtraMagnetDuration": 1e39)", "member ExtraMagnetDuration is out of range",
       [](const SaveData& d) { return d.ExtraMagnetDuration == 900.0f; }},
      {R"("HeartTime": "yesterday")", "member HeartTime is not a date-time",
       [](const SaveData& d) { return d.HeartTime == engine::WallClock::Now(); }},
      {R"("HeartTime": null)", "member HeartTime is not a date-time",
       [](const SaveData& d) { return d.HeartTime == engine::WallClock::Now(); }},
      {R"("InviteTime": "2025-02-30T10:00:00+03:30")", "member InviteTime is not a date-time",
       [](const SaveData& d) { return d.InviteTime == engine::WallClock::Now(); }},
      {R"("ExtraStarTime": "2025-03-01T21:00:00.12345678+03:30")", "member ExtraStarTime is not a date-time",
       [](const SaveData& d) { return !d.ExtraStarTime; }},
      {R"("UpgradeData": [1])", "member UpgradeData is not an object",
       [](const SaveData& d) { return d.UpgradeData && d.UpgradeData->empty(); }},
      {R"("ProfsIndexes": {"a": 1})", "member ProfsIndexes is not an array",
       [](const SaveData& d) { return d.ProfsIndexes && d.ProfsIndexes->empty(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.member);
    // The bad member stands between two good ones, so Gem shows that what was read before it is
    // kept, and Magnet shows that reading goes on after it.
    auto r = ReadSaveText(std::string(R"({"Gem": 12, )") + c.member + R"(, "Magnet": 9})");
    ASSERT_TRUE(r) << r.error;
    EXPECT_EQ(r.record->Gem, 12);
    EXPECT_EQ(r.record->Magnet, 9);
    EXPECT_TRUE(c.holdsDefault(*r.record));
    // One fault must give exactly one warning. The check is fatal because the next line reads that
    // warning.
    ASSERT_EQ(r.warnings.size(), 1u) << ::testing::PrintToString(r.warnings);
    // Searching backwards from position 0 can match only at the start, so this tests a prefix and
    // leaves the end of the warning open.
    EXPECT_EQ(r.warnings[0].rfind(c.warning, 0), 0u) << r.warnings[0];
  }
}

TEST_F(SaveTextTest, ABadEntryOfACollectionCostsOnlyItself) {
  // A bad entry is left out, not replaced by 0: K_Wall is absent afterwards. The warnings number
  // array entries from 0 by their place in the text, so "2" is entry 1 and 1.5 is entry 2,
  // although neither takes a place in the result.
  auto r = ReadSaveText(R"({"UpgradeData": {"L_Floor": 2, "K_Wall": "gold", "A_Lamp": 1},
                            "ProfsIndexes": [3, "2", 1.5, 4]})");
  ASSERT_TRUE(r) << r.error;
  // Copied into a vector of pairs so that keys, values and order are compared in one step.
  std::vector<std::pair<std::string, int>> looks(r.record->UpgradeData->begin(), r.record->UpgradeData->end());
  EXPECT_EQ(looks, (std::vector<std::pair<std::string, int>>{{"L_Floor", 2}, {"A_Lamp", 1}}));
  EXPECT_EQ(*r.record->ProfsIndexes, (std::vector<int>{3, 4}));
  EXPECT_EQ(r.warnings, (std::vector<std::string>{"member UpgradeData entry \"K_Wall\" is not an integer; dropped",
                                                  "member ProfsIndexes entry 1 is not an integer; dropped",
                                                  "member ProfsIndexes entry 2 is not an integer; dropped"}));
}

TEST_F(SaveTextTest, NullCollectionsAndNameKeepTheirDefaults) {
  auto r = ReadSaveText(R"({"UserName": null, "UpgradeData": null, "ProfsIndexes": null, "ExtraMagnetTime": null})");
  ASSERT_TRUE(r) << r.error;
  EXPECT_EQ(r.record->UserName, "نام");
  // The collections sit behind something that can itself be empty. A null in the text must not
  // empty it, and this is checked before it is dereferenced.
  ASSERT_TRUE(r.record->UpgradeData);
  ASSERT_TRUE(r.record->ProfsIndexes);
  EXPECT_TRUE(r.record->UpgradeData->empty());
}

}  // namespace

namespace {

// A value that no JSON reader takes as it stands (a lone surrogate, bytes
// that are no UTF-8, a number beyond any double, a nesting a parser would
// recurse into) costs its member only: the rest of the record stands.
TEST_F(SaveTextTest, AValueThatIsNoJsonItselfCostsOnlyItsMember) {
  // 100000 arrays inside one another are well-formed JSON, but a reader that calls itself once per
  // level would need as many stack frames.
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  struct Case {
    std::string member;  // as it stands in the text
    std::string warning;
  };
  // The names hold a high surrogate alone, a low one alone, a high one followed by a plain letter,
  // bytes that UTF-8 does not allow, a raw tab, which JSON wants escaped, and \x, which is no JSON
  // escape. 1e400 is past the largest double, about 1.8e308, and is reported as out of range even
  // for the integer Level. 012 fails because JSON allows no leading zero.
  const Case cases[] = {
      {R"("UserName": "\ud800")", "member UserName is not a valid string"},
      {R"("UserName": "a\udc00b")", "member UserName is not a valid string"},
      {R"("UserName": "\ud800\u0041")", "member UserName is not a valid string"},
      {"\"UserName\": \"\xff\xfe\"", "member UserName is not a valid string"},
      {"\"UserName\": \"\xed\xa0\x80\"", "member UserName is not a valid string"},  // a surrogate in UTF-8
      {"\"UserName\": \"tab\there\"", "member UserName is not a valid string"},
      {R"("UserName": "\x41")", "member UserName is not a valid string"},
      {R"("comboFillAmount": 1e400)", "member comboFillAmount is out of range"},
      {R"("ExtraMagnetDuration": -1e400)", "member ExtraMagnetDuration is out of range"},
      {R"("InfinteHeartDuration": 1E+999)", "member InfinteHeartDuration is out of range"},
      {R"("Level": 1e400)", "member Level is out of range"},
      {R"("Level": 1.2.3)", "member Level is not an integer"},
      {R"("Level": 012)", "member Level is not an integer"},
      {R"("HeartTime": "\ud800")", "member HeartTime is not a date-time"},
      {"\"Level\": " + deep, "member Level is not an integer"},
      {"\"UpgradeData\": {\"L_Floor\": " + deep + "}", "member UpgradeData entry \"L_Floor\" is not an integer"},
  };
  for (const auto& c : cases) {
    // Cut short because the nested cases are 200000 characters long.
    SCOPED_TRACE(c.member.substr(0, 60));
    auto r = ReadSaveText(R"({"Gem": 12, )" + c.member + R"(, "Magnet": 9})");
    ASSERT_TRUE(r) << r.error;
    EXPECT_EQ(r.record->Gem, 12);
    EXPECT_EQ(r.record->Magnet, 9);
    // UserName and Level are checked in each round. Where one of them is the damaged member this
    // shows the fallback to its default; elsewhere it shows that the damage did not spread.
    EXPECT_EQ(r.record->UserName, "نام");
    EXPECT_EQ(r.record->Level, 0);
    ASSERT_EQ(r.warnings.size(), 1u) << ::testing::PrintToString(r.warnings);
    EXPECT_EQ(r.warnings[0].rfind(c.warning, 0), 0u) << r.warnings[0];
  }
  // Escapes that are allowed read as their characters.
  auto r = ReadSaveText(R"({"UserName": "\u0633\u0627\u0631\u0627 \ud83d\ude00 \"\\\/\n"})");
  ASSERT_TRUE(r) << r.error;
  EXPECT_TRUE(r.warnings.empty());
  EXPECT_EQ(r.record->UserName, "سارا 😀 \"\\/\n");
  // Deep nesting under a member nobody reads is ignored, not refused.
  EXPECT_TRUE(ReadSaveText("{\"Unknown\": " + deep + ", \"Level\": 4}"));
}

TEST_F(SaveTextTest, AMemberGivenTwiceTakesTheLastAndSaysSo) {
  // A repeated member gives one warning with the full count, 3 for Coin, not one per repeat.
  // Inside UpgradeData the warning names the key and gives no count.
  auto r = ReadSaveText(R"({"Coin": 5, "Level": 2, "Coin": 70, "Coin": 90,
                            "UpgradeData": {"L_Floor": 1, "L_Floor": 2}})");
  ASSERT_TRUE(r) << r.error;
  EXPECT_EQ(r.record->Coin, 90);
  EXPECT_EQ(r.record->Level, 2);
  EXPECT_EQ(r.record->UpgradeData->at("L_Floor"), 2);
  EXPECT_EQ(r.warnings, (std::vector<std::string>{"member Coin is given 3 times; the last one is read",
                                                  "member UpgradeData entry \"L_Floor\" is given again; the last one is read"}));
}

// A list far longer than any player's keeps its first entries, and the
// members after it still count.
TEST_F(SaveTextTest, AListLongerThanAnyPlayersKeepsItsFirstEntriesAndTheRestOfTheRecord) {
  std::string items = "{";
  // The first entry goes without a comma. At about 26 bytes an entry the object comes to some 2.6
  // million bytes, above the 2^21 = 2097152 asserted below, and the text must still be accepted.
  for (int i = 0; i < 100000; ++i) items += (i ? ",\n    \"Room_Item_" : "\n    \"Room_Item_") + std::to_string(i) + "\": 1";
  items += "\n  }";
  std::string pictures = "[";
  // The values repeat from 0 to 6, so a list that dropped duplicates would end up with 7 entries
  // and not the 1000 expected.
  for (int i = 0; i < 5000; ++i) pictures += (i ? ", " : "") + std::to_string(i % 7);
  pictures += "]";
  const std::string text = R"({"Level": 37, "UpgradeData": )" + items + R"(, "ProfsIndexes": )" + pictures +
                           R"(, "Gem": 12, "AdsShown": true})";
  ASSERT_GT(text.size(), size_t(1) << 21) << "well past the old limit of 1 MiB";
  auto r = ReadSaveText(text);
  ASSERT_TRUE(r) << r.error;
  EXPECT_EQ(r.record->Level, 37);
  EXPECT_EQ(r.record->Gem, 12);
  EXPECT_TRUE(r.record->AdsShown);
  ASSERT_EQ(r.record->UpgradeData->size(), 1000u);
  // The first and last names show that the kept entries are the head of the list in text order:
  // numbers 0 to 999.
  EXPECT_EQ(r.record->UpgradeData->begin()->first, "Room_Item_0");
  EXPECT_EQ(std::prev(r.record->UpgradeData->end())->first, "Room_Item_999");
  ASSERT_EQ(r.record->ProfsIndexes->size(), 1000u);
  EXPECT_EQ(r.warnings,
            (std::vector<std::string>{
                "member UpgradeData has 100000 entries, more than any player has; the first 1000 are kept",
                "member ProfsIndexes has 5000 entries, more than any player has; the first 1000 are kept"}));
}

TEST_F(SaveTextTest, BrokenStructureIsStillNoRecord) {
  // Here the shape of the text is broken, not a single value: a trailing comma, a missing colon,
  // an array closed by a brace, text after the end, an open string, a cut-off literal and single
  // quotes. Compare 012 and 1.2.3 above, which cost their member alone.
  for (const std::string text : {R"({"Level": 3,})", R"({"Level" 3})", R"({"Level": [1, 2})", R"({"Level": 3} x)",
                                 R"({"Level": "open)", R"({"Level": tru})", R"({'Level': 3})"}) {
    SCOPED_TRACE(text);
    auto r = ReadSaveText(text);
    EXPECT_FALSE(r);
    EXPECT_EQ(r.error, "the text is not JSON");
  }
  EXPECT_TRUE(ReadSaveText("\xEF\xBB\xBF{\"Level\": 3}")) << "a byte-order mark before the text is allowed";
}

}  // namespace
