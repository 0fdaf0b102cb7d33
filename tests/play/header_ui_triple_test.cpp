/*
 * Checks a level's header: its timer, progress count, win, board top-up and late extras. Open
 * builds a level session, sets the mode and then creates the header from the combo's coin and cube
 * parts, so it has to come before every other helper. Most tests then write the remaining time or
 * the progress text and call the header's methods directly instead of waiting for play. The
 * progress label itself holds the count: ExplodeDetection reads its "cleared/total" text, adds
 * three and acts on the result.
 */
#include "play/header_ui_triple.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "board/level_session.h"
#include "board/level_templates.h"
#include "engine/data_dir.h"
#include "engine/log.h"
#include "play/header_layout.h"
#include "play/loss_panels.h"
#include "tests/state/saved_file.h"

namespace play {
namespace {

// A level of the catalogue on the test clock with the header on its canvas.
class HeaderTest : public ::testing::Test {
 protected:
  // Sets the mode before the header exists, so the header's first frame already sees the extras
  // and the losing panel.
  void Open(int level, bool extraTime = false, bool extraMagnet = false) {
    engine::Log::SetQuiet(true);
    session_.reset();  // one world at a time: a harness restores the world current before it
    session_ = std::make_unique<board::LevelSession>(board::LevelSessionOptions{.level = level});
    state::GameMode& mode = session_->Mode();
    // The time-out makes its panel from this template, which the tests find as LosingPanel(Clone).
    mode.LosingPanel = MakeLosingPanel();
    mode.isExtraTime = extraTime;
    mode.isExtraMagnet = extraMagnet;
    board::Combo* combo = session_->GetCombo();
    header_ = &CreateHeader(World(), *World().Find("MainCanvasTriple"), combo->CoinText.get(), combo->CubeText.get(),
                            combo->CubeBackGround.get(), board::GetLevelTemplates().Clock);
    // One frame is enough for the first timer tick.
    Step(1);
  }
  engine::World& World() { return session_->GetWorld(); }
  void Step(int frames) { session_->GetHarness().StepFrames(frames); }
  [[nodiscard]] std::string Time() const { return header_->TimeTXT->Text(); }
  // The tests use white and red only, and the green channel tells them apart.
  [[nodiscard]] bool Red() const { return header_->TimeTXT->color.g == 0; }
  // Reads the part after the slash, so "0/87" gives 87.
  [[nodiscard]] int Total() const {
    const std::string p = header_->ProgressTXT->Text();
    return std::stoi(p.substr(p.find('/') + 1));
  }

  std::unique_ptr<board::LevelSession> session_;
  // Null until Open. It belongs to the world of session_, so each new Open replaces it.
  HeaderUITriple* header_ = nullptr;
};

TEST_F(HeaderTest, StartsWithTheLevelNumberTheCatalogueTimeAndAnEmptyCount) {
  Open(3);
  // Catalogue level 3: 29 kinds of three items, 540 s.
  EXPECT_EQ(header_->Level, 3);
  // The label shows the level's number plus one.
  EXPECT_EQ(header_->LevelTXT->Text(), "مرحله 4");
  // The total counts items, not triples: 29 kinds times 3 is 87.
  EXPECT_EQ(header_->ProgressTXT->Text(), "0/87");
  EXPECT_NEAR(header_->TimeRemaining, 539.9f, 1e-3) << "the first tick comes at once";
  EXPECT_EQ(HeaderUITriple::Instance.get(), header_);
  EXPECT_FALSE(header_->CubePanel->ActiveSelf()) << "cubes from level 10 on";
}

// Each row makes one tick of 0.1 s and the label drops the fraction: 120.0 becomes 119.9 and shows
// 1:59. The colour limit lies between the middle rows: 11.05 and 11.0 both show 0:10, but only the
// second turns red.
TEST_F(HeaderTest, TheTimerShowsMinutesAndSecondsAndTurnsRedFromElevenSeconds) {
  Open(1);
  struct Case {
    float before;
    const char* shown;
    bool red;
  };
  const Case cases[] = {
      {120.0f, "1:59", false}, {11.05f, "0:10", false}, {11.0f, "0:10", true}, {0.55f, "0:00", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.before);
    // Back to white, or the red of one row would carry over into the next.
    header_->TimeTXT->color = {1, 1, 1, 1};
    header_->TimeRemaining = c.before;
    header_->TimerClock();
    EXPECT_EQ(Time(), c.shown);
    EXPECT_EQ(Red(), c.red);
    EXPECT_NEAR(header_->TimeRemaining, c.before - 0.1f, 1e-4);
  }
  // Just below zero the label keeps what it showed.
  header_->TimeRemaining = 0.05f;
  header_->TimerClock();
  EXPECT_EQ(Time(), "0:00");
}

// Walks the timer through pause, time-out and continue. At zero the label jumps to 0:10 in its
// normal colour, the panel opens and the pause flag stops further ticks.
TEST_F(HeaderTest, APausedTimerStandsStillAndATimeOutOpensOnePanelAtTenSeconds) {
  Open(1);
  state::GameMode& mode = session_->Mode();
  mode.isGamePaused = true;
  header_->TimeRemaining = 50;
  header_->TimerClock();
  EXPECT_FLOAT_EQ(header_->TimeRemaining, 50);
  mode.isGamePaused = false;
  header_->TimeRemaining = 0;
  header_->TimerClock();
  EXPECT_EQ(Time(), "0:10");
  EXPECT_FALSE(Red());
  EXPECT_TRUE(mode.isGamePaused);
  EXPECT_NE(World().Find("LosingPanel(Clone)"), nullptr);
  Step(30);
  EXPECT_EQ(Time(), "0:10") << "the time-out keeps the level paused";
  // The time-out panel's continue sets 80 s and resumes.
  header_->TimeRemaining = 80;
  mode.isGamePaused = false;
  header_->TimerClock();
  EXPECT_EQ(Time(), "1:19");
}

TEST_F(HeaderTest, TheLastTripleWinsRaisesTheLevelAndSavesAtOnce) {
  Open(5);
  state::GameMode& mode = session_->Mode();
  // Set on purpose, so that the check below shows the win clearing it.
  mode.isQuit = true;
  const int total = Total();
  // Leaves one triple to go, so a single clear reaches the total.
  header_->ProgressTXT->SetText(std::to_string(total - 3) + "/" + std::to_string(total));
  header_->ExplodeDetection();
  EXPECT_EQ(header_->ProgressTXT->Text(), std::to_string(total) + "/" + std::to_string(total));
  EXPECT_EQ(mode.Level, 6);
  EXPECT_FALSE(mode.isQuit);
  EXPECT_EQ(state_test::SavedRecord()["Level"], 6);
  // The level is raised and saved inside the call itself, while the pause is checked a few frames
  // later.
  Step(6);
  EXPECT_TRUE(mode.isGamePaused) << "the win sequence pauses the level";
}

TEST_F(HeaderTest, EachTripleFillsOneKindsShareAndAnUnreadableCountDoesNothing) {
  Open(5);
  const int total = Total();
  header_->ExplodeDetection();
  EXPECT_EQ(header_->ProgressTXT->Text(), "3/" + std::to_string(total));
  EXPECT_NEAR(header_->ProgressBarIMG->GetFillAmount(), 3.0f / float(total), 1e-5);
  // A part that is no number, one part too many and no slash: each text must come through
  // unchanged and must not count as a win.
  for (const char* bad : {"x/30", "3/30/1", "30"}) {
    header_->ProgressTXT->SetText(bad);
    header_->ExplodeDetection();
    EXPECT_EQ(header_->ProgressTXT->Text(), bad);
  }
  EXPECT_EQ(session_->Mode().Level, 5);
}

// The top-up on a board set by hand: kinds short of a triple get their
// missing items behind their first front place.
class TopUpTest : public HeaderTest {
 protected:
  // Level 5 with a board of kinds short of a triple; the first three shelves.
  std::vector<board::Shelf*> ShortBoard() {
    Open(5);
    auto shelves = session_->Shelves();
    EXPECT_GE(shelves.size(), 3u);
    // With the baskets empty, the shelves alone decide how many of each kind there are.
    for (board::Basket* b : session_->Baskets()) b->AllItemsID().clear();
    // The top-up does not treat 444 as a kind short of a triple, as the expected rows below show.
    for (board::Shelf* s : shelves) s->AllItemsID().assign(3, 444);
    shelves[0]->AllItemsID() = {7, 8, 444};                // 7 twice, 8 once
    shelves[1]->AllItemsID() = {444, 7, 9 * 1000 + 666};   // 9 once, carrying a cube
    shelves[2]->AllItemsID() = {444, 444, 444, 5, 5, 444};  // 5 twice, only behind
    return shelves;
  }
};

// Missing items go into the same column of the rows behind, three places apart. Kind 8 stands at
// index 1 and lacks two, so they land at 4 and 7. Kind 7 lacks one, placed behind shelf 0 at index
// 3, and its second front place on shelf 1 gets nothing. Gaps are filled with 444.
TEST_F(TopUpTest, TheTopUpFillsKindsShortOfATripleBehindTheirFirstFrontPlace) {
  auto shelves = ShortBoard();
  ASSERT_GE(shelves.size(), 3u);
  header_->CheckUniqeItemsCount();
  EXPECT_EQ(shelves[0]->AllItemsID(), (std::vector<int>{7, 8, 444, 7, 8, 444, 444, 8}));
  EXPECT_EQ(shelves[1]->AllItemsID(), (std::vector<int>{444, 7, 9 * 1000 + 666, 444, 444, 9, 444, 444, 9}));
  EXPECT_EQ(shelves[2]->AllItemsID(), (std::vector<int>{444, 444, 444, 5, 5, 444})) << "no front place: nothing";
}

// A clear that brings the count to within 15 of the total tops the board up;
// the one before it does not, nor the one that wins.
TEST_F(TopUpTest, ClearsFromFifteenShortOfTheTotalTopTheBoardUp) {
  for (const int shortBy : {16, 15, 12}) {
    SCOPED_TRACE(shortBy);
    // Opens the level again for each round, so no round sees the items an earlier one added.
    auto shelves = ShortBoard();
    ASSERT_GE(shelves.size(), 3u);
    const int total = Total();
    // The first round starts 19 below the total, which must not give a negative count.
    ASSERT_GT(total, 18);
    // The clear adds three, so the count ends exactly shortBy below the total: 16 leaves the shelf
    // at 3 entries, 15 and 12 bring it to 8.
    header_->ProgressTXT->SetText(std::to_string(total - shortBy - 3) + "/" + std::to_string(total));
    header_->ExplodeDetection();
    EXPECT_EQ(shelves[0]->AllItemsID().size(), shortBy <= 15 ? 8u : 3u);
  }
}

// Goes the whole way from a shelf to the header: three of one kind on a shelf and the shelf's own
// change handler, with no direct call to the header.
TEST_F(HeaderTest, AShelfsClearReachesTheHeaderByName) {
  Open(5);
  board::Shelf* shelf = session_->Shelves().front();
  const int kind = 1;
  shelf->AllItemsID() = {kind, kind, kind};
  shelf->HandleItemChange(true);
  session_->Settle();
  EXPECT_EQ(header_->ProgressTXT->Text(), "3/" + std::to_string(Total()));
}

TEST_F(HeaderTest, TheShinePassesOnInTurn) {
  Open(1);
  // One digit for each shining object, 1 where its first child is active; "010" means that only
  // the second shines.
  auto shown = [&] {
    std::string s;
    for (auto& o : header_->ShineAnimated) s += o->Children()[0]->ActiveSelf() ? '1' : '0';
    return s;
  };
  std::string seen;
  for (int i = 0; i < 4; ++i) {
    header_->RandomizeAnimations();
    seen += shown() + " ";
  }
  EXPECT_EQ(seen, "100 010 001 100 ");
}

// One run of the extra time: how long to wait after the start and how many seconds must have been
// added by then.
struct ExtraCase {
  int level;
  bool magnet;
  float waitSeconds;
  float added;
};

// Level 13 gets nothing and level 14 gets 30 s within 4 s. With the extra magnet as well, the time
// comes later: not yet after 2.5 s, but within 6 s.
TEST_F(HeaderTest, TheExtraTimeFliesInFromLevelFourteenAndAddsThirtySeconds) {
  const ExtraCase cases[] = {{13, false, 4, 0}, {14, false, 4, 30}, {14, true, 2.5f, 0}, {14, true, 6, 30}};
  for (const ExtraCase& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level) + (c.magnet ? " with the extra magnet" : ""));
    Open(c.level, true, c.magnet);
    session_->Mode().isGamePaused = true;  // only the extra moves the time
    const float start = header_->TimeRemaining;
    session_->GetHarness().StepSeconds(c.waitSeconds);
    EXPECT_NEAR(header_->TimeRemaining, start + c.added, 1e-3);
  }
}

}  // namespace
}  // namespace play
