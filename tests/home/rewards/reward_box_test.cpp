// The reward boxes: draws from their tables, grants by name, the column's
// counters and buttons, and the room-complete box of the upgrade panel.
#include <gtest/gtest.h>

#include <ostream>

#include "engine/clip_player.h"
#include "engine/log.h"
#include "engine/random.h"
#include "home/rewards/reward_boxes.h"
#include "home/rewards/right_main_panel.h"
#include "home/rewards/room_complete_box.h"
#include "tests/home/home_fixture.h"
#include "tests/state/saved_file.h"
#include "state/ui_kit.h"

namespace home_test {
namespace {

// Drives the reward boxes through the running home screen: a test sets up the game state, scripts
// the random draw, opens a box, claims it and compares the counts before and after. Script has to
// run before the box draws, and its source stays in place until the next Script call or the end of
// the test. Now reads the counts in memory and InTheSaveFile reads the same counts from the stored
// record, so the two can be compared directly. The parameterized suite at the end reuses these
// helpers to run one claim per test.
class RewardBoxTest : public HomeTest {
 protected:
  // The prize's index in a box's table, by the table's size (4, 5 or 7).
  void Script(std::map<int, int> bySize) {
    // The previous scoped source is released before its successor is installed, so two of them
    // never overlap.
    source_.reset();
    source_.emplace(std::make_unique<ScriptedInts>(std::move(bySize)));
  }
  home::RightMainPanel& Column() { return *World().FindFirst<home::RightMainPanel>(); }
  struct Owned {
    int magnet, magic, freeze, shuffle, extraMagnet, extraTime, coin;
    bool operator==(const Owned&) const = default;
  };
  Owned Now() {
    const state::GameMode& m = Mode();
    return {m.Magnet, m.MagicWood, m.Freeze, m.Shuffle, m.ExtraMagnetC, m.ExtraTimeC, m.Coin};
  }
  // The same counts as the save file holds them.
  static Owned InTheSaveFile() {
    const nlohmann::json r = state_test::SavedRecord();
    // The record is const, so looking up a key does not create it: all seven names have to be
    // present in the saved record.
    return {r["Magnet"], r["MagicWood"], r["Freeze"], r["Shuffle"], r["ExtraMagnetC"], r["ExtraTimeC"], r["Coin"]};
  }
  // The room-complete box on a stand-in upgrade panel, opened until its
  // award button takes a press; null when it never does.
  home::RoomCompleteBox* OpenRoomCompleteBox() {
    engine::Object& panel = state::ui::Node(World(), "UpgradePanel", *scene_.canvas, {1080, 1920}, {});
    panel.AddComponent<engine::Canvas>().overrideSorting = true;
    roomBg_ = &state::ui::Node(World(), "BG", panel, {1080, 1200}, {});
    home::RoomCompleteBox& box = home::BuildRoomCompleteBox(World(), panel, *roomBg_);
    // The flag is raised before Reset and the animation start. It falls again when the reveal is
    // over, which is what the room-complete test waits for.
    box.isRewardGave = true;
    box.Reset();
    (void)box.DoPrizeAnimation();
    // The wait is limited to 300 steps, so a button that never becomes usable gives null instead
    // of a hang. Callers check for null before they use the box.
    return harness_->StepUntil([&] { return box.AwardBtn->IsInteractable(); }, 300) ? &box : nullptr;
  }
  // Optional because no source is installed until Script is called. As a member of the derived
  // fixture it is destroyed before the HomeTest base.
  std::optional<engine::Random::ScopedSource> source_;
  engine::Object* roomBg_ = nullptr;  // the stand-in panel's background, where the box rests
};

TEST_F(RewardBoxTest, TheMysteryBoxGrantsABoosterWithFiveCoinsOrTenCoinsAlone) {
  struct Case {
    int draw;  // index into the table 0, 1, 2, 3, 6
    Owned (*expected)(Owned);
  };
  const Case cases[] = {
      {0, [](Owned o) { return o.magnet += 1, o.coin += 5, o; }},
      {1, [](Owned o) { return o.magic += 1, o.coin += 5, o; }},
      {2, [](Owned o) { return o.freeze += 1, o.coin += 5, o; }},
      {3, [](Owned o) { return o.shuffle += 1, o.coin += 5, o; }},
      {4, [](Owned o) { return o.coin += 10, o; }},
  };
  StartWith([](state::GameMode& m) {
    m.Level = 10;
    m.isRated = true;  // the once-only rate prompt would cover the column
  });
  ASSERT_EQ(TextOf(Column().FirstCountText), "2");
  int claimed = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.draw);
    // The claims so far use up 5 * claimed levels, so 10 levels are always left over and two boxes
    // are ready on every pass. On the third pass, level 20 with 2 claimed leaves 20 - 10 = 10.
    Mode().Level = 10 + 5 * claimed;  // one more box each time
    // Level was written straight into the game state, so the column has to recount before its
    // button is pressed.
    Column().CountMistryBox(false);
    const Owned before = Now();
    Script({{5, c.draw}});
    Press(*Column().FirstBTN);
    ASSERT_TRUE(IsOpen("MistryBoxPanel"));
    auto* claim = World().Find("MistryBoxPanel")->FindChild("ClaimBTN")->GetComponent<engine::Button>();
    Frames(10);
    EXPECT_FALSE(claim->IsInteractable()) << "no claim before the prize is drawn and shown";
    Claim("MistryBoxPanel");
    ++claimed;
    EXPECT_EQ(Now(), c.expected(before));
    EXPECT_EQ(Mode().RichedBoxes, claimed) << "booked in the same save as the prize";
    // Gives the panel time to close, since the next pass presses the column's button again and
    // expects the panel to open anew.
    Seconds(2);
    EXPECT_FALSE(IsOpen("MistryBoxPanel"));
  }
}

TEST_F(RewardBoxTest, TheMysteryButtonDoesNothingWhileNoBoxIsReady) {
  StartWith([](state::GameMode& m) { m.Level = 4; });
  EXPECT_EQ(TextOf(Column().FirstText), "4/5");
  EXPECT_EQ(TextOf(Column().FirstCountText), "0");
  Press(*Column().FirstBTN);
  EXPECT_FALSE(IsOpen("MistryBoxPanel"));
}

TEST_F(RewardBoxTest, ACubeBoxTakesItsPriceAndTheCounterFollows) {
  StartWith([](state::GameMode& m) {
    m.Level = 20;
    m.Cube = 10;
    m.isRated = true;
  });
  // Of the 10 cubes, 9 pay for the first box and the remaining 1 already counts toward the 14 of
  // the second.
  EXPECT_EQ(TextOf(Column().SecText), "1/14");
  EXPECT_EQ(TextOf(Column().SecCountText), "1");
  const Owned before = Now();
  Script({{4, 2}});
  Press(*Column().SecBTN);
  Claim("CubeBoxPanel");
  Owned expected = before;
  expected.freeze += 1;
  expected.coin += 10;
  EXPECT_EQ(Now(), expected);
  // The claim takes the price of 9 from the 10 cubes. The progress text stays "1/14" because it
  // had already left out the ready box's price; only the ready count drops, from 1 to 0.
  EXPECT_EQ(Mode().Cube, 1);
  EXPECT_EQ(Mode().RichedCubeBoxes, 1);
  EXPECT_EQ(TextOf(Column().SecText), "1/14");
  EXPECT_EQ(TextOf(Column().SecCountText), "0");
}

TEST_F(RewardBoxTest, AfterTheLastCubeBoxNothingOpensForFree) {
  StartWith([](state::GameMode& m) {
    m.Level = 200;
    m.Cube = 50000;
    // All 13 boxes are claimed, so no price is left to pay. The 50000 cubes must neither open a
    // box nor be spent.
    m.RichedCubeBoxes = 13;
  });
  EXPECT_EQ(TextOf(Column().SecCountText), "0");
  const Owned before = Now();
  Press(*Column().SecBTN);
  EXPECT_FALSE(IsOpen("CubeBoxPanel"));
  EXPECT_EQ(Now(), before);
  EXPECT_EQ(Mode().Cube, 50000);
}

TEST_F(RewardBoxTest, AClaimGrantsOnceHoweverOftenItIsPressed) {
  StartWith([](state::GameMode& m) { m.Level = 5; });
  Script({{5, 4}});
  Press(*Column().FirstBTN);
  Claim("MistryBoxPanel");
  const Owned after = Now();
  // Calls the component directly, so the button's own state cannot be what stops the second grant.
  // The claimed count has to stay at 1 as well.
  World().Find("MistryBoxPanel")->GetComponent<home::MistryBoxPanel>()->Claim();
  EXPECT_EQ(Now(), after);
  EXPECT_EQ(Mode().RichedBoxes, 1);
}

TEST_F(RewardBoxTest, AnUnknownPrizeNameIsLoggedAndGrantsNothing) {
  StartWith([](state::GameMode& m) { m.Level = 5; });
  auto* box = World().FindFirst<home::MistryBoxPanel>();
  // The panel is closed at this point, so when the plain search finds nothing the wider search,
  // with true passed, supplies it.
  if (!box) box = World().FindAll<home::MistryBoxPanel>(true).front();
  const Owned before = Now();
  // Emptying the log first ensures that the message found below comes from this call.
  engine::Log::Clear();
  EXPECT_FALSE(box->CallFunctionByName("AddRocket"));
  EXPECT_EQ(Now(), before);
  EXPECT_TRUE(engine::Log::Contains("تابع پیدا نشد: AddRocket"));
  // A known name returns true and passes its argument on: 7 adds seven coins, with no draw or
  // claim involved.
  EXPECT_TRUE(box->CallFunctionByName("AddCoin", 7));
  EXPECT_EQ(Mode().Coin, before.coin + 7);
}

TEST_F(RewardBoxTest, TheProgressBoxNeverAddsCoinsToABooster) {
  StartWith([](state::GameMode& m) { m.Level = 3; });
  auto* box = World().FindAll<home::ProgressBox>(true).front();
  // Covers the six booster entries of FuncNames. The seventh, index 6, is the coin prize and is
  // left out because it does change the coins.
  for (int prize = 0; prize < 6; ++prize) {
    SCOPED_TRACE(prize);
    const int coins = Mode().Coin;
    EXPECT_TRUE(box->CallFunctionByName(box->FuncNames[size_t(prize)]));
    EXPECT_EQ(Mode().Coin, coins);
  }
  // Taken after the loop, whose calls by name have already granted boosters that would otherwise
  // be counted in the claim's result.
  const Owned before = Now();
  Script({{7, 5}});
  box->GetObject().SetActive(true);
  Claim("ProgressBox");
  Owned expected = before;
  expected.extraTime += 1;
  EXPECT_EQ(Now(), expected);
}

TEST_F(RewardBoxTest, TheInvitationBoxPaysTenCoinsAndRestartsTheInvitation) {
  StartWith([](state::GameMode& m) {
    m.Level = 3;
    m.isInviteGot = true;
  });
  auto* box = World().FindAll<home::InviteBoxPanel>(true).front();
  bool restarted = false;
  // The box reports the restart through this callback, so the test needs no real countdown to see
  // that the claim asked for one.
  box->RestartInviteCountdown = [&restarted] { restarted = true; };
  const int coins = Mode().Coin;
  box->GetObject().SetActive(true);
  Claim("InviteBoxPanel");
  EXPECT_EQ(Mode().Coin, coins + 10);
  EXPECT_FALSE(Mode().isInviteGot);
  EXPECT_TRUE(restarted);
}

TEST_F(RewardBoxTest, TheClaimButtonStaysUnusableUntilItsClipHasEnded) {
  StartWith([](state::GameMode& m) {
    m.Level = 5;
    m.isRated = true;
  });
  Script({{5, 0}});
  const Owned before = Now();
  Press(*Column().FirstBTN);
  engine::Object* panel = World().Find("MistryBoxPanel");
  ASSERT_NE(panel, nullptr);
  engine::Object& claim = *panel->FindChild("ClaimBTN");
  auto& button = *claim.GetComponent<engine::Button>();
  auto& clips = *claim.GetComponent<engine::ClipPlayer>();
  // Waits for the clip to begin; otherwise the loop below could be skipped entirely and prove
  // nothing.
  ASSERT_TRUE(harness_->StepUntil([&] { return clips.IsPlaying("MistryBoxAward5"); }, 600)) << "the claim clip runs";
  int pressesWhilePlaying = 0;
  while (clips.IsPlaying("MistryBoxAward5")) {
    EXPECT_FALSE(button.IsInteractable());
    Press(claim);  // two frames each
    ++pressesWhilePlaying;
  }
  // Guards against an empty pass: at two frames a press, more than three presses means the clip
  // really was running while the button was tried.
  EXPECT_GT(pressesWhilePlaying, 3);
  EXPECT_EQ(Now(), before) << "nothing granted while the clip runs";
  EXPECT_TRUE(IsOpen("MistryBoxPanel"));
  // The button is checked one frame after the clip stops, which leaves the panel a frame to make
  // it usable.
  Frames(1);
  ASSERT_TRUE(button.IsInteractable()) << "usable once the clip has ended";
  Press(claim);
  Owned expected = before;
  expected.magnet += 1;
  expected.coin += 5;
  EXPECT_EQ(Now(), expected);
}

// The room-complete box on a stand-in upgrade panel.
TEST_F(RewardBoxTest, TheRoomCompleteBoxGrantsABoosterAndTenCoinsOnce) {
  StartWith([](state::GameMode& m) { m.Level = 3; });
  home::RoomCompleteBox* opened = OpenRoomCompleteBox();
  ASSERT_NE(opened, nullptr);
  home::RoomCompleteBox& box = *opened;
  const Owned before = Now();
  // Index 3 of the four-entry table is the shuffle booster, which PrizeNum confirms below.
  Script({{4, 3}});
  Press(box.AwardBtn->GetObject());
  box.PrizeClaim();  // a second press while the reveal runs
  Owned expected = before;
  expected.shuffle += 1;
  expected.coin += 10;
  // No waiting comes before this check: the prize is granted by the press itself, not at the end
  // of the reveal. The same comparison is repeated after the reveal to show that it adds nothing
  // more.
  EXPECT_EQ(Now(), expected);
  EXPECT_EQ(box.PrizeNum, 3);
  ASSERT_TRUE(harness_->StepUntil([&] { return !box.isRewardGave; }, 600));
  EXPECT_EQ(Now(), expected);
  // With the click flag cleared and the award back under its original parent, the box is in its
  // resting state again.
  EXPECT_FALSE(box.isBoxClicked);
  EXPECT_EQ(box.BoxAward->GetObject().Parent(), roomBg_) << "back to its resting place";
}

// Every box, every entry of its draw table: what the prize adds, in memory
// and in the save file.
enum class Box { Mystery, Cube, Progress, RoomComplete };
struct Draw {
  Box box;
  int draw;  // index into the box's draw table
  // The amounts are gains, not totals, and are listed in the same order as the fields of Owned.
  int magnet, magic, freeze, shuffle, extraMagnet, extraTime, coin;  // what the claim adds
};
void PrintTo(const Draw& d, std::ostream* os) {
  // Indexed by the enum's value, so the names have to keep the order in which Box declares its
  // members.
  static const char* const names[] = {"mystery", "cube", "progress", "room-complete"};
  *os << names[int(d.box)] << " draw " << d.draw;
}

class PrizeDrawTest : public RewardBoxTest, public ::testing::WithParamInterface<Draw> {
 protected:
  // Opens the box with the draw scripted and claims its prize.
  void OpenAndClaim(const Draw& d) {
    switch (d.box) {
      case Box::Mystery:
        Script({{5, d.draw}});
        Press(*Column().FirstBTN);
        Claim("MistryBoxPanel");
        break;
      case Box::Cube:
        Script({{4, d.draw}});
        Press(*Column().SecBTN);
        Claim("CubeBoxPanel");
        break;
      case Box::Progress:
        Script({{7, d.draw}});
        // The progress box has no column button in these tests, so activating its object is what
        // opens it.
        World().FindAll<home::ProgressBox>(true).front()->GetObject().SetActive(true);
        Claim("ProgressBox");
        break;
      case Box::RoomComplete: {
        home::RoomCompleteBox* box = OpenRoomCompleteBox();
        // A failed assertion here leaves only this helper, and the test body carries on. Its
        // comparisons then fail too, because every row expects some gain.
        ASSERT_NE(box, nullptr);
        Script({{4, d.draw}});
        // Pressing the award button is itself the claim, so this box needs no Claim helper.
        Press(box->AwardBtn->GetObject());
        break;
      }
    }
  }
};

TEST_P(PrizeDrawTest, TheDrawnPrizeIsGrantedAndSaved) {
  const Draw& d = GetParam();
  StartWith([](state::GameMode& m) {
    m.Level = 20;  // four mystery boxes ready
    m.Cube = 10;   // one cube box ready
    m.isRated = true;
  });
  const Owned before = Now();
  OpenAndClaim(d);
  const Owned expected{before.magnet + d.magnet,           before.magic + d.magic,
                       before.freeze + d.freeze,           before.shuffle + d.shuffle,
                       before.extraMagnet + d.extraMagnet, before.extraTime + d.extraTime,
                       before.coin + d.coin};
  EXPECT_EQ(Now(), expected);
  // Checked with no further frames stepped, so the save has to be written by the time the claim
  // returns.
  EXPECT_EQ(InTheSaveFile(), expected);
}

// One test runs per row, 5 + 4 + 7 + 4 = 20 in all. After the box and the draw index come the
// gains: {Box::Mystery, 2, 0, 0, 1, 0, 0, 0, 5} means index 2 adds one freeze and five coins. For
// the mystery box the second number is a position, so 4 selects the table's entry 6.
INSTANTIATE_TEST_SUITE_P(
    EveryBoxEveryDraw, PrizeDrawTest,
    ::testing::Values(
        // mystery: 0, 1, 2, 3, 6; a booster with 5 coins, or 10 coins alone
        Draw{Box::Mystery, 0, 1, 0, 0, 0, 0, 0, 5}, Draw{Box::Mystery, 1, 0, 1, 0, 0, 0, 0, 5},
        Draw{Box::Mystery, 2, 0, 0, 1, 0, 0, 0, 5}, Draw{Box::Mystery, 3, 0, 0, 0, 1, 0, 0, 5},
        Draw{Box::Mystery, 4, 0, 0, 0, 0, 0, 0, 10},
        // cube: 0 to 3, the booster and 10 coins
        Draw{Box::Cube, 0, 1, 0, 0, 0, 0, 0, 10}, Draw{Box::Cube, 1, 0, 1, 0, 0, 0, 0, 10},
        Draw{Box::Cube, 2, 0, 0, 1, 0, 0, 0, 10}, Draw{Box::Cube, 3, 0, 0, 0, 1, 0, 0, 10},
        // progress: 0 to 6; the booster alone, or 20 coins
        Draw{Box::Progress, 0, 1, 0, 0, 0, 0, 0, 0}, Draw{Box::Progress, 1, 0, 1, 0, 0, 0, 0, 0},
        Draw{Box::Progress, 2, 0, 0, 1, 0, 0, 0, 0}, Draw{Box::Progress, 3, 0, 0, 0, 1, 0, 0, 0},
        Draw{Box::Progress, 4, 0, 0, 0, 0, 1, 0, 0}, Draw{Box::Progress, 5, 0, 0, 0, 0, 0, 1, 0},
        Draw{Box::Progress, 6, 0, 0, 0, 0, 0, 0, 20},
        // room-complete: 0 to 3, the booster and 10 coins
        Draw{Box::RoomComplete, 0, 1, 0, 0, 0, 0, 0, 10}, Draw{Box::RoomComplete, 1, 0, 1, 0, 0, 0, 0, 10},
        Draw{Box::RoomComplete, 2, 0, 0, 1, 0, 0, 0, 10}, Draw{Box::RoomComplete, 3, 0, 0, 0, 1, 0, 0, 10}));

}  // namespace
}  // namespace home_test
