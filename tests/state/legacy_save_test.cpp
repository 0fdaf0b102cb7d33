/*
 * Builds saves in the .NET binary serialization format and checks how they are read and imported.
 * LegacySave writes a valid record through NrbfWriter, and a Shape bends it in chosen places. One
 * group of tests hands bytes to ReadLegacySave or nrbf::Parse and looks at the record, error or
 * warnings; another puts them on disk and runs SaveLoad::PreLoad, following the files, Prefs and
 * log. Import tests depend on order: a store that succeeds removes the legacy file, so the JSON
 * save has to be written before it.
 */
#include "state/legacy_save.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <iterator>

#include "engine/date_time_text.h"
#include "state/nrbf_reader.h"
#include "state/save_load.h"
#include "state/save_text.h"
#include "nrbf_writer.h"
#include "state_test_env.h"

namespace {

namespace fs = std::filesystem;
using state::ReadLegacySave;
using state_test::NrbfWriter;
using W = NrbfWriter;

// Assembly part of a qualified type name; it opens with a comma so that it can follow the name
// directly. The strings below are built from it at start-up in the order of declaration, so it has
// to stay above them.
const std::string kCore = ", mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
const std::string kDict = "System.Collections.Generic.Dictionary`2[[System.String" + kCore + "],[System.Int32" + kCore + "]]";
const std::string kList = "System.Collections.Generic.List`1[[System.Int32" + kCore + "]]";
const std::string kPair = "System.Collections.Generic.KeyValuePair`2[[System.String" + kCore + "],[System.Int32" + kCore + "]]";
const std::string kNullable = "System.Nullable`1[[System.DateTime" + kCore + "]]";
const std::string kComparer = "System.Collections.Generic.GenericEqualityComparer`1[[System.String" + kCore + "]]";

// 2024-11-05 08:15:30 local, as the phone kept it.
const int64_t kHeartTicks = engine::DateTime::FromCivil(2024, 11, 5, 8, 15, 30).ticks;
const int64_t kMagnetTicks = engine::DateTime::FromCivil(2024, 11, 5, 9, 0, 0, 5'000'000).ticks;

// The defaults give a record that reads without error. A change to one field alters one thing, so
// a refusal or warning can be traced to it.
struct Shape {
  std::string rootName = "SaveData";
  bool levelAsString = false;
  int32_t listSize = 2;
  bool duplicateKey = false;
  uint8_t strayRecord = 0;  // when set, this record type stands for isQuit
};

// A record as the platform's serializer lays it out: the root class with its
// members, then the dictionary, the list and their parts as separate objects.
std::vector<uint8_t> LegacySave(const Shape& s = {}) {
  // Ids tie the stream together: 1 is the root, 2 the library it belongs to, and Ref(n) points at
  // the object numbered n, which may come later in the stream.
  W w;
  w.Header(1).Library(2, "Velumbra-Legacy, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null");
  // The members are named and typed once here; the values after it carry no names, so they must be
  // written in this same order. GoneInThisVersion must add no warning, since a later test compares
  // the warnings exactly.
  w.Class(1, s.rootName,
          {{"SaveVersion", W::kPrimitive, W::kInt32},
           {"Level", s.levelAsString ? W::kString : W::kPrimitive, W::kInt32},
           {"UserName", W::kString},
           {"HeartTime", W::kPrimitive, W::kDateTime},
           {"comboFillAmount", W::kPrimitive, W::kSingle},
           {"isQuit", W::kObject},
           {"UpgradeData", W::kSystemClass, 0, kDict},
           {"ExtraMagnetTime", W::kSystemClass, 0, kNullable},
           {"ExtratimerTime", W::kSystemClass, 0, kNullable},
           {"ProfsIndexes", W::kSystemClass, 0, kList},
           {"GoneInThisVersion", W::kPrimitive, W::kInt32}},
          2);
  w.I32(1);
  // Has to match the type declared for Level above, or the bytes that follow would be read out of
  // step.
  if (s.levelAsString) w.String(20, "23"); else w.I32(23);
  w.String(3, "مریم").DateTime(kHeartTicks, 2).Raw(0.5f);
  // isQuit is declared as an object, so its value is a record with its own type byte: 8 is a typed
  // primitive. Another type byte can therefore take its place without any change to the
  // declaration.
  if (s.strayRecord) w.U8(s.strayRecord).I32(0).I32(0);
  else w.U8(8).U8(W::kBoolean).U8(1);
  // The dictionary and the list are referred to before they are written, so a reader can resolve
  // them only once the later objects are in. The first nullable holds a boxed date, the second a
  // null.
  w.Ref(4).TypedDateTime(kMagnetTicks, 2).Null().Ref(5).I32(99);
  w.Class(4, kDict,
          {{"Version", W::kPrimitive, W::kInt32},
           {"Comparer", W::kSystemClass, 0, kComparer},
           {"HashSize", W::kPrimitive, W::kInt32},
           {"KeyValuePairs", W::kSystemClass, 0, kPair + "[]"}})
      .I32(2).Ref(6).I32(3).Ref(7);
  w.Class(5, kList, {{"_items", W::kPrimitiveArray, W::kInt32}, {"_size", W::kPrimitive, W::kInt32},
                     {"_version", W::kPrimitive, W::kInt32}})
      .Ref(8).I32(s.listSize).I32(2);
  w.Class(6, kComparer, {});
  w.ClassArray(7, 2, kPair);
  // The two pairs are the array's elements, written in place. The first brings the layout of its
  // class, and the second names the first's id, -9, to reuse it.
  w.Class(-9, kPair, {{"key", W::kString}, {"value", W::kPrimitive, W::kInt32}}).String(10, "L_Floor").I32(2);
  w.ClassWithId(-11, -9).String(12, s.duplicateKey ? "L_Floor" : "K_Wall").I32(0);
  // Four slots against a default size of two: 4 and 1 are the items, the zeros spare capacity.
  w.Int32Array(8, {4, 1, 0, 0});
  w.End();
  return w.bytes;
}

class LegacySaveTest : public state_test::StateTestEnv {};

TEST_F(LegacySaveTest, ReadsTheMembersOfASaveRecord) {
  auto r = ReadLegacySave(LegacySave());
  ASSERT_TRUE(r) << r.error;
  const auto& d = *r.record;
  EXPECT_EQ(d.Level, 23);
  EXPECT_EQ(d.UserName, "مریم");
  EXPECT_EQ(d.HeartTime.ticks, kHeartTicks);
  EXPECT_EQ(d.HeartTime.kind, engine::DateTimeKind::Local);
  // The stream holds ticks and a kind but no offset, so +03:30 has to come from the device's time
  // zone.
  EXPECT_EQ(d.HeartTime.offsetSeconds, state_test::kTehran);
  EXPECT_EQ(d.comboFillAmount, 0.5f);
  EXPECT_TRUE(d.isQuit);
  ASSERT_TRUE(d.ExtraMagnetTime);
  EXPECT_EQ(engine::FormatDateTime(*d.ExtraMagnetTime), "2024-11-05T09:00:00.5+03:30");
  EXPECT_FALSE(d.ExtratimerTime);
  // Copied to a vector to check the order too: L_Floor stays first as stored, where sorting by key
  // would put K_Wall first.
  std::vector<std::pair<std::string, int>> looks(d.UpgradeData->begin(), d.UpgradeData->end());
  EXPECT_EQ(looks, (std::vector<std::pair<std::string, int>>{{"L_Floor", 2}, {"K_Wall", 0}}));
  EXPECT_EQ(*d.ProfsIndexes, (std::vector<int>{4, 1}));
  // Members the old record lacked keep the new-record defaults.
  EXPECT_EQ(d.Magnet, 4);
  EXPECT_TRUE(d.SFX);
  EXPECT_EQ(d.InviteTime, engine::WallClock::Now());
}

TEST_F(LegacySaveTest, AListTakesAsManyItemsAsItsSizeUpToItsWholeArray) {
  // A size of 4 makes the two zeros real items. A size of 5 goes past the array and is tested with
  // the bad members.
  const std::vector<std::pair<int32_t, std::vector<int>>> cases{{0, {}}, {2, {4, 1}}, {4, {4, 1, 0, 0}}};
  for (const auto& [size, items] : cases) {
    auto r = ReadLegacySave(LegacySave({.listSize = size}));
    ASSERT_TRUE(r) << "size " << size << ": " << r.error;
    EXPECT_EQ(*r.record->ProfsIndexes, items) << "size " << size;
  }
}

// Prefixes run from zero bytes to one short of the whole, so even a cut in the closing record
// counts. rfind at position 0 tests how the message begins.
TEST_F(LegacySaveTest, EveryTruncationIsRefused) {
  const auto bytes = LegacySave();
  for (size_t n = 0; n < bytes.size(); ++n) {
    auto r = ReadLegacySave(std::span(bytes.data(), n));
    ASSERT_FALSE(r) << "prefix of " << n << " bytes";
    EXPECT_EQ(r.error.rfind("not a save record", 0), 0u) << r.error;
  }
}

TEST_F(LegacySaveTest, ForeignOrBrokenContentIsRefusedWithAReason) {
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* reason;
  };
  std::vector<uint8_t> versionTwo = LegacySave();
  // The header is a type byte and two 4-byte ids before this, 1 + 4 + 4 = 9, so index 9 is the low
  // byte of the major version.
  versionTwo[9] = 2;  // major version
  std::vector<uint8_t> json;
  for (char c : std::string("{\"Level\": 3}")) json.push_back(uint8_t(c));
  const Case cases[] = {
      {"other class", LegacySave({.rootName = "TestData.Entity"}), "root class is TestData.Entity"},
      {"method call record", LegacySave({.strayRecord = 21}), "unsupported record type 21"},
      {"object array record", LegacySave({.strayRecord = 16}), "unsupported record type 16"},
      {"format version", versionTwo, "version"},
      {"JSON text", json, "header"},
      {"nothing", {}, "ends early"},
  };
  for (const auto& c : cases) {
    auto r = ReadLegacySave(c.bytes);
    EXPECT_FALSE(r) << c.name;
    EXPECT_NE(r.error.find(c.reason), std::string::npos) << c.name << ": " << r.error;
  }
}

// A bad member costs only itself: it reads as missing with a warning naming
// it, and the rest of the record is kept.
TEST_F(LegacySaveTest, ABadMemberReadsAsMissingAndTheRestIsKept) {
  // 1e300 is a valid double but far above the largest float, about 3.4e38. Level follows it to
  // show that reading goes on after the bad value.
  W hugeFloat;
  hugeFloat.Header(1)
      .Class(1, "SaveData", {{"comboFillAmount", W::kPrimitive, W::kDouble}, {"Level", W::kPrimitive, W::kInt32}})
      .Raw(1e300)
      .I32(23)
      .End();
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    std::vector<std::string> warnings;
    std::function<bool(const state::SaveData&)> holdsDefault;
  };
  const Case cases[] = {
      {"wrong member type", LegacySave({.levelAsString = true}),
       {"member Level is not an integer; read as missing"}, [](const auto& d) { return d.Level == 0; }},
      {"list longer than its items", LegacySave({.listSize = 5}),
       {"member ProfsIndexes holds fewer items than its size; read as missing"},
       [](const auto& d) { return d.ProfsIndexes->empty(); }},
      {"key twice", LegacySave({.duplicateKey = true}),
       {"member UpgradeData entry \"L_Floor\" is a second one of its key; dropped"},
       [](const auto& d) { return d.UpgradeData->size() == 1 && d.UpgradeData->at("L_Floor") == 2; }},
      {"float beyond float range", hugeFloat.bytes, {"member comboFillAmount is out of range; read as missing"},
       [](const auto& d) { return d.comboFillAmount == 0.0f; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto r = ReadLegacySave(c.bytes);
    ASSERT_TRUE(r) << r.error;
    EXPECT_EQ(r.warnings, c.warnings);
    EXPECT_TRUE(c.holdsDefault(*r.record));
    // What the bad member does not touch stays.
    if (c.bytes != hugeFloat.bytes) {
      EXPECT_EQ(r.record->UserName, "مریم");
    }
    // One check for both outcomes: Level is 23 except where Level itself is the bad member.
    EXPECT_EQ(r.record->Level == 23, std::string(c.name) != "wrong member type");
  }
}

// A few bytes that would stand for far more memory than a save record
// needs are refused before the memory is taken.
TEST_F(LegacySaveTest, StreamsThatWouldMakeFarMoreThanTheyHoldAreRefused) {
  W nulls;
  nulls.Header(1);
  // Each array claims 1,048,576 elements and fills them with a single run-of-nulls record, so
  // three arrays of a few bytes stand for over three million entries.
  for (int32_t id = 1; id <= 3; ++id) nulls.ClassArray(id, 1 << 20, "X").Nulls(1 << 20);
  nulls.End();

  W copies;
  // The 65,536-byte member name is stored once, and 1,099 more objects reuse its class at a few
  // bytes apiece. A reader that copied the name into each object would need about 69 MiB.
  copies.Header(1).Class(1, "X", {{std::string(size_t(64) << 10, 'm'), W::kPrimitive, W::kBoolean}}).U8(1);
  for (int32_t id = 2; id <= 1100; ++id) copies.ClassWithId(id, 1).U8(1);
  copies.End();

  for (const auto* bytes : {&nulls.bytes, &copies.bytes}) {
    ASSERT_LT(bytes->size(), size_t(1) << 20);
    auto r = state::nrbf::Parse(*bytes);
    EXPECT_FALSE(r);
    EXPECT_NE(r.error.find("makes too much"), std::string::npos) << r.error;
  }
}

fs::path FixtureDir() {
  const char* root = std::getenv("VELUMBRA_SOURCE_DIR");
  return fs::path(root ? root : ".") / "tests" / "state" / "fixtures" / "nrbf";
}

// A sample that is missing fails the test: the samples travel with the sources.
std::vector<uint8_t> Fixture(const std::string& name) {
  std::ifstream in(FixtureDir() / name, std::ios::binary);
  // Non-fatal, as a fatal assertion cannot be used in a function that returns a value. The caller
  // gets an empty vector and stops on its own check.
  if (!in) ADD_FAILURE() << "missing serializer sample " << (FixtureDir() / name);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST_F(LegacySaveTest, RealSerializerOutputIsNoSaveRecord) {
  for (const char* name : {"primitives.dat", "primitive_arrays.dat", "binary_arrays.dat", "game_data.dat",
                           "empty_string.dat", "string_array.dat"}) {
    auto bytes = Fixture(name);
    ASSERT_FALSE(bytes.empty()) << name;
    auto r = ReadLegacySave(bytes);
    EXPECT_FALSE(r) << name;
    EXPECT_EQ(r.error.rfind("not a save record", 0), 0u) << name << ": " << r.error;
  }
}

TEST_F(LegacySaveTest, SamplePrimitivesDecodeToTheirValues) {
  auto parsed = state::nrbf::Parse(Fixture("primitives.dat"));
  ASSERT_TRUE(parsed) << parsed.error;
  using namespace state::nrbf;
  auto* root = std::get_if<ClassObject>(parsed.graph->Get(parsed.graph->rootId));
  ASSERT_TRUE(root);
  EXPECT_EQ(root->name, "TestData.Primitives");
  auto member = [&](const char* name) -> const Value& {
    static const Value none;
    const Value* v = root->Find(name);
    return v ? *v : none;
  };
  // Signed integers arrive as int64_t, unsigned ones as uint64_t and floats as double, whatever
  // their stored width. std::get throws on another alternative, so these lines check the type too.
  EXPECT_EQ(std::get<bool>(member("bool_v")), true);
  EXPECT_EQ(std::get<uint64_t>(member("byte_v")), 75u);
  EXPECT_EQ(std::get<int64_t>(member("sbyte_v")), -39);
  EXPECT_EQ(std::get<int64_t>(member("short_v")), -30754);
  EXPECT_EQ(std::get<uint64_t>(member("ushort_v")), 61937u);
  EXPECT_EQ(std::get<int64_t>(member("int_v")), -2019964829);
  EXPECT_EQ(std::get<uint64_t>(member("uint_v")), 4082738291u);
  EXPECT_EQ(std::get<int64_t>(member("long_v")), -9122372936854775843);
  EXPECT_EQ(std::get<uint64_t>(member("ulong_v")), 17446744973709521615u);
  EXPECT_EQ(std::get<double>(member("float_v")), double(745.01f));
  EXPECT_EQ(std::get<double>(member("double_v")), 829.0192);
  EXPECT_EQ(std::get<DecimalValue>(member("decimal_v")).text, "4310865659943.575646355933126");
  auto dt = std::get<DateTimeValue>(member("datetime_v"));
  EXPECT_EQ(dt.ticks, 1010101010);
  EXPECT_EQ(dt.kind, 2);  // local
  EXPECT_EQ(std::get<TimeSpanValue>(member("timespan_v")).ticks, 1010101010 - 685940000);
}

class LegacyImportTest : public state_test::StateTestEnv {
 protected:
  void WriteLegacy(const std::vector<uint8_t>& bytes) {
    state::SaveLoad::Flush();  // a store under way would take the legacy file for imported
    std::ofstream out(state::SaveLoad::GetPathOld(), std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  }
  std::string jsonAt4_;
  void SaveJsonAtLevel4() {
    state::SaveData r;
    r.Level = 4;
    Stored(r);
    jsonAt4_ = state::WriteSaveText(r);
  }
};

TEST_F(LegacyImportTest, LegacyRecordWinsAndIsStoredBeforeTheFileGoes) {
  SaveJsonAtLevel4();
  WriteLegacy(LegacySave());
  auto r = state::SaveLoad::PreLoad();
  EXPECT_EQ(r.Level, 23);
  EXPECT_FALSE(Exists("SaveData.zrq"));
  EXPECT_EQ(Read("SaveData.json"), state::WriteSaveText(r));
  EXPECT_EQ(engine::Prefs::GetString("PrefsSave"), Read("SaveData.json"));
  EXPECT_EQ(Read("SaveDataBak.bak"), jsonAt4_);
  EXPECT_TRUE(engine::Log::Contains("[SaveLoad] Importing the legacy save " + state::SaveLoad::GetPathOld() +
                                    " in place of SaveData.json, which becomes the backup " +
                                    File("SaveDataBak.bak").string()));
  // The replaced save outlives the backup's rotation.
  const std::string replaced = "SaveData.json.replaced-20250301-210000";
  EXPECT_TRUE(engine::Log::Contains("also kept as " + File(replaced).string()));
  // Two stores push the level 4 text out of SaveDataBak.bak; the dated copy must still have it.
  Stored(r);
  Stored(r);
  EXPECT_EQ(Read(replaced), jsonAt4_);
  engine::Prefs::Reload();
  EXPECT_EQ(state::SaveLoad::PreLoad().Level, 23);
}

// Never deleted: it may be all the player has, and a later version may read it.
TEST_F(LegacyImportTest, BrokenLegacyFileFallsBackToTheNormalLoadAndIsKeptAside) {
  auto half = LegacySave();
  half.resize(half.size() / 2);
  // A real record padded past the size limit is refused unread.
  auto huge = LegacySave();
  // The appended zeros make the file one byte too long; the record in front is whole, so size
  // alone is the reason.
  huge.resize(state::kMaxSaveTextBytes + 1);
  const std::pair<std::vector<uint8_t>, std::string> cases[] = {
      {half, "not a save record"}, {huge, "is " + std::to_string(huge.size()) + " bytes, over the limit of " +
                     std::to_string(state::kMaxSaveTextBytes) + " bytes"}};
  for (const auto& [bytes, reason] : cases) {
    SCOPED_TRACE(reason);
    // The clock does not move between cases, so both give the aside file the same name; the
    // directory and the log must start empty.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    engine::Log::Clear();
    SaveJsonAtLevel4();
    WriteLegacy(bytes);
    EXPECT_EQ(state::SaveLoad::PreLoad().Level, 4);
    EXPECT_FALSE(Exists("SaveData.zrq"));
    EXPECT_TRUE(engine::Log::Contains("[SaveLoad] Legacy save ignored ("));
    EXPECT_TRUE(engine::Log::Contains(reason));
    const std::string aside = "SaveData.zrq.unusable-20250301-210000";
    EXPECT_TRUE(engine::Log::Contains("is kept as " + File(aside).string()));
    EXPECT_EQ(Read(aside), std::string(bytes.begin(), bytes.end()));
    Stored(state::SaveData{});
    Stored(state::SaveData{});
    EXPECT_TRUE(Exists(aside));
  }
}

TEST_F(LegacyImportTest, LegacyFileStaysWhileTheImportCannotBeStored) {
  WriteLegacy(LegacySave());
  fs::create_directory(File("SaveData.json.tmp"));  // the store fails, even as root
  EXPECT_EQ(state::SaveLoad::PreLoad().Level, 23);
  EXPECT_TRUE(Exists("SaveData.zrq"));
  EXPECT_TRUE(Exists("save_error.log"));

  fs::remove(File("SaveData.json.tmp"));
  // A legacy file left behind would win the next load with Level 23, so the store of Level 24 has
  // to remove it.
  state::SaveData later;
  later.Level = 24;
  Stored(later);  // the first store that succeeds takes over
  EXPECT_FALSE(Exists("SaveData.zrq"));
  engine::Prefs::Reload();
  EXPECT_EQ(state::SaveLoad::PreLoad().Level, 24);
}

}  // namespace
