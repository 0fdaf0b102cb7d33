// Moves through injected touches: pick-up, drag, drops, refusals, fly-back,
// and the out-of-moves check.
#include <SDL.h>
#include <gtest/gtest.h>

#include "board_fixture.h"
#include "engine/button.h"
#include "engine/haptics.h"
#include "engine/image.h"
#include "engine/platform_events.h"
#include "engine/screen_space.h"
#include "tests/engine/window_events.h"

namespace board::testing {
namespace {

constexpr int E = 444;

class PlayerTripleTest : public BoardFixture {
 protected:
  void SetUp() override {
    BoardFixture::SetUp();
    session.Player()->GameOverPanel = LossPanel();
  }
  // A loss panel as the board and the player state open it: a backdrop, its menu with a way home.
  static engine::Template LossPanel() {
    return {"GameOverPanel", [](engine::Object& root) {
              engine::World& w = root.GetWorld();
              root.SetTag("GameOverPanel");
              root.AddComponent<engine::Image>().color = {0, 0, 0, 0};
              engine::Object& menu = w.CreateObject("Menu", &root);
              w.CreateObject("HomeBTN", &menu).AddComponent<engine::Button>();
              menu.SetActive(false);
            }};
  }
  // Nine full front rows of different kinds.
  static std::vector<std::vector<int>> FullBoard() {
    std::vector<std::vector<int>> lists(9);
    for (int i = 0; i < 9; ++i) lists[size_t(i)] = {i * 3 + 1, i * 3 + 2, i * 3 + 3};
    return lists;
  }
};

TEST_F(PlayerTripleTest, DropOnAnEmptySlotMovesTheItemBetweenShelves) {
  SetLists({{1, 2, E, 5, 6, 7}, {3, E, E}});
  Move(0, 1, 1, 2);
  session.Settle();
  EXPECT_EQ(List(0), (std::vector<int>{1, E, E, 5, 6, 7}));
  EXPECT_EQ(List(1), (std::vector<int>{3, E, 2}));
  EXPECT_EQ(ShelfAt(1).First6SpriteGO[2]->Tag(), "Movable");
  EXPECT_EQ(ShelfAt(0).First6SpriteGO[1]->Tag(), "Empty");
  EXPECT_EQ(Count("sound_putup"), 1);
  EXPECT_EQ(Count("sound_putdown"), 1);
  EXPECT_FALSE(session.Mode().isTouchDisable);
}

TEST_F(PlayerTripleTest, DropWithinItsOwnShelfIsOneEdit) {
  SetLists({{1, E, 2}});
  Move(0, 0, 0, 1);
  session.Settle();
  EXPECT_EQ(List(0), (std::vector<int>{E, 1, 2}));
}

TEST_F(PlayerTripleTest, DropOnAShelfBodyTakesTheEmptyFrontSlotNearestTheFinger) {
  SetLists({{1, 2, 3}, {E, 4, E}});
  // The body point lies right of the shelf's centre: slot 2 is nearer than slot 0.
  session.Drag(Slot(0, 0), Body(1));
  session.Settle();
  EXPECT_EQ(List(1), (std::vector<int>{E, 4, 1}));
  EXPECT_EQ(List(0), (std::vector<int>{E, 2, 3}));
}

struct RefusedCase {
  const char* name;
  std::vector<std::vector<int>> lists;
  int target;  // 0: own shelf body, 1: a full shelf's body, 2: off the board
};

class RefusedDropTest : public PlayerTripleTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedDropTest, TheItemFliesBackAndNoListChanges) {
  const RefusedCase& c = GetParam();
  SetLists(c.lists);
  const std::vector<int> before0 = List(0), before1 = List(1);
  const engine::Vec3 home = ShelfAt(0).First6SpriteGO[0]->GetTransform().Position();
  const engine::Vec2 to = c.target == 0 ? Body(0) : c.target == 1 ? Body(1) : engine::Vec2{-530, -940};
  session.Drag(Slot(0, 0), to);
  EXPECT_TRUE(session.Mode().isTouchDisable) << "touches stay off while the item flies back";
  ASSERT_TRUE(session.Settle());
  EXPECT_EQ(List(0), before0);
  EXPECT_EQ(List(1), before1);
  EXPECT_EQ(ShelfAt(0).First6SpriteGO[0]->GetTransform().Position(), home);
  EXPECT_EQ(Count("sound_touch_item"), 1);
  EXPECT_FALSE(session.Mode().isTouchDisable);
}

INSTANTIATE_TEST_SUITE_P(Refusals, RefusedDropTest,
                         ::testing::Values(RefusedCase{"own_shelf", {{1, 2, E}, {3, E, E}}, 0},
                                           RefusedCase{"full_shelf", {{1, 2, E}, {3, 4, 5}}, 1},
                                           RefusedCase{"off_the_board", {{1, 2, E}, {3, E, E}}, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

// What the phone's motor is asked for: pick-up, commit, fly-back and clear.
struct Buzz {
  int milliseconds, amplitude;
  bool operator==(const Buzz&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Buzz& b) { return out << b.milliseconds << "ms@" << b.amplitude; }

class RecordedHaptics final : public engine::HapticsService {
 public:
  explicit RecordedHaptics(std::vector<Buzz>& out) : out_(out) {}
  void Vibrate(int milliseconds, int amplitude) override { out_.push_back({milliseconds, amplitude}); }

 private:
  std::vector<Buzz>& out_;
};

struct VibrationCase {
  const char* name;
  bool vibration;
  std::vector<std::vector<int>> lists;
  // Shelf and slot of the pick-up, and of the release (a slot, or shelf 9 for off the board).
  size_t from, fromSlot, to, toSlot;
  std::vector<Buzz> expected;
};

class VibrationTest : public PlayerTripleTest, public ::testing::WithParamInterface<VibrationCase> {
 protected:
  void SetUp() override { engine::Haptics::SetBackend(std::make_unique<RecordedHaptics>(buzzes)); }
  void TearDown() override { engine::Haptics::SetBackend(nullptr); }
  std::vector<Buzz> buzzes;
};

TEST_P(VibrationTest, EachStepOfAMoveBuzzesAsTheSettingAllows) {
  const VibrationCase& c = GetParam();
  session.Mode().Vibration = c.vibration;
  SetLists(c.lists);
  const engine::Vec2 to = c.to < 9 ? Slot(c.to, int(c.toSlot)) : engine::Vec2{0, -900};
  session.Drag(Slot(c.from, int(c.fromSlot)), to);
  Step(2);
  EXPECT_EQ(buzzes, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Moves, VibrationTest,
    ::testing::Values(VibrationCase{"drop", true, {{1, 2, E}, {3, E, E}}, 0, 0, 1, 1, {{15, 20}, {30, 50}}},
                      VibrationCase{"fly_back", true, {{1, 2, E}, {3, E, E}}, 0, 0, 9, 0, {{15, 20}, {30, 50}}},
                      VibrationCase{"clear", true, {{5, 5, E}, {5, E, E}}, 1, 0, 0, 2, {{15, 20}, {30, 50}, {30, 255}}},
                      VibrationCase{"setting_off", false, {{5, 5, E}, {5, E, E}}, 1, 0, 0, 2, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The mouse as a window reports it: events pushed on the platform's queue and
// read by the loop's own path, in a window of half the output's pixels.
class WindowMouseTest : public PlayerTripleTest {
 protected:
  void SetUp() override { ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError(); }
  void TearDown() override { SDL_QuitSubSystem(SDL_INIT_EVENTS); }

  // A canvas point in window points (y down).
  static SDL_Point WindowPoint(engine::Vec2 canvas) {
    const engine::Vec2 screen = LevelSession::Screen(canvas);
    return {int(screen.x / 2), int((1920 - screen.y) / 2)};
  }
  // Where the loop's path puts that window point, in screen pixels.
  static engine::Vec2 ScreenOf(engine::Vec2 canvas) {
    const SDL_Point p = WindowPoint(canvas);
    return kScale.ToScreen({float(p.x), float(p.y)});
  }
  static void PushButton(Uint32 type, engine::Vec2 canvas) {
    ASSERT_TRUE(test_window::PushMouseButton(type, WindowPoint(canvas))) << SDL_GetError();
  }
  static void PushMotion(engine::Vec2 canvas, Uint32 buttons) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.state = buttons;
    e.motion.x = WindowPoint(canvas).x;
    e.motion.y = WindowPoint(canvas).y;
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  }
  // The app loop's step: every queued event, then one frame.
  void Frame() {
    test_window::FeedQueuedEvents(input(), kScale);
    session.GetHarness().StepFrames(1);
  }
  engine::Input& input() { return session.GetWorld().Service<engine::Input>(); }
  static constexpr engine::WindowScale kScale{{540, 960}, {1080, 1920}};
};

TEST_F(WindowMouseTest, AHeldItemFollowsTheMouseOnTheSpringAndDropsWhereItIsLetGo) {
  SetLists({{1, 2, E, 5, 6, 7}, {3, E, E}});
  engine::Object& item = *ShelfAt(0).First6SpriteGO[1];
  const engine::Vec2 home = Slot(0, 1);
  PushButton(SDL_MOUSEBUTTONDOWN, home);
  for (int i = 0; i < 3; ++i) Frame();
  ASSERT_EQ(session.Player()->TargetItem.get(), &item);
  const engine::Vec3 lifted = item.GetTransform().LocalPosition();
  EXPECT_FLOAT_EQ(lifted.y, 10) << "the pick-up lifts the item in its row";

  // 300 pixels to the right, held there.
  const engine::Vec2 to = {home.x + 300, home.y};
  const engine::Vec2 aim = session.GetWorld().Service<engine::ScreenSpace>().ScreenToLocal(*item.Parent(), ScreenOf(to));
  PushMotion(to, SDL_BUTTON_LMASK);
  Frame();
  // From rest the spring's first step covers 350 dt squared of the way.
  const float dt = float(engine::kFrameSeconds);
  EXPECT_NEAR(item.GetTransform().LocalPosition().x - lifted.x, (aim.x - lifted.x) * 350 * dt * dt, 0.01f);
  float furthest = 0;
  for (int i = 0; i < 90; ++i) {
    Frame();
    furthest = std::max(furthest, item.GetTransform().LocalPosition().x);
  }
  EXPECT_GT(furthest, aim.x + 1) << "the spring swings past the finger";
  EXPECT_NEAR(item.GetTransform().LocalPosition().x, aim.x, 0.5f);
  EXPECT_NEAR(item.GetTransform().LocalPosition().y, aim.y, 0.5f);
  EXPECT_NEAR(LevelSession::Screen(LevelSession::CenterOf(item)).x, ScreenOf(to).x, 0.5f) << "under the pointer";

  // Moving the mouse with no button held drags nothing.
  PushButton(SDL_MOUSEBUTTONUP, Slot(1, 2));
  for (int i = 0; i < 30; ++i) Frame();
  EXPECT_EQ(List(0), (std::vector<int>{1, E, E, 5, 6, 7}));
  EXPECT_EQ(List(1), (std::vector<int>{3, E, 2}));
  EXPECT_NEAR(LevelSession::CenterOf(item).x, home.x, 1) << "its slot is in its row again";
  PushMotion(Slot(1, 1), 0);
  Frame();
  EXPECT_EQ(input().TouchCount(), 0);
  EXPECT_FALSE(session.Player()->TargetItem);
}

TEST_F(PlayerTripleTest, ATapWithoutMovingUsesNoShelfBody) {
  SetLists({{1, 2, E}, {E, E, E, 3}});
  session.Tap(Slot(0, 0));
  session.Settle();
  EXPECT_EQ(List(0), (std::vector<int>{1, 2, E}));
}

TEST_F(PlayerTripleTest, AReleaseWithinTheScaleTweenKeepsTheItemHeld) {
  SetLists({{1, 2, E}, {E, E, E, 3}});
  ASSERT_EQ(List(1), (std::vector<int>{3}));
  // Frames of 4 ms: the release comes 4 ms after the pick-up, while its 0.01 s
  // scale tween runs.
  session.Press(Slot(0, 0));
  session.GetWorld().Step(0.004);
  ASSERT_TRUE(session.Player()->TargetItem);
  session.Release(Slot(0, 0));
  session.GetWorld().Step(0.004);
  session.GetHarness().StepFrames(30);
  EXPECT_TRUE(session.Player()->TargetItem) << "still held";
  EXPECT_FALSE(session.Mode().isTouchDisable) << "not flying back";
  session.Drag(Slot(0, 0), Slot(1, 1));
  session.Settle();
  EXPECT_EQ(List(0), (std::vector<int>{E, 2, E}));
  EXPECT_EQ(List(1), (std::vector<int>{3, 1})) << "the next release drops it";
}

TEST_F(PlayerTripleTest, ADropOntoAClearingShelfIsRefusedAndTheNextPickUpWorks) {
  SetLists({{7, 7, E, 8}, {7, E, E}, {9, E, E}});
  Move(1, 0, 0, 2);  // starts a clear of shelf 0
  ASSERT_TRUE(session.GetHarness().StepUntil([&] { return List(0).size() == 1; }));
  ASSERT_TRUE(ShelfAt(0).isProcessing()) << "the clear's cool-down";
  ASSERT_EQ(ShelfAt(0).First6SpriteGO[1]->Tag(), "Empty");
  session.Drag(Slot(2, 0), Slot(0, 1));
  session.Settle();
  EXPECT_EQ(List(2)[0], 9) << "the refused drop changed nothing";
  EXPECT_EQ(List(0), (std::vector<int>{8}));
  session.Drag(Slot(2, 0), Slot(1, 1));
  session.Settle();
  EXPECT_EQ(List(1), (std::vector<int>{E, 9})) << "the emptied shelf advanced, then took the drop";
}

TEST_F(PlayerTripleTest, TheItemsOfAClearingTripleCannotBePickedUp) {
  SetLists({{7, 7, E, 8, 8, 8}, {7, E, E}});
  Move(1, 0, 0, 2);
  Step(0.1);
  ASSERT_TRUE(ShelfAt(0).isProcessing());
  // Try to pull the middle item of the triple out during its merge.
  session.Drag(Slot(0, 1), Slot(1, 1), 2);
  session.Settle();
  EXPECT_TRUE(List(1).empty()) << "nothing left the clearing triple, so shelf 1 stayed empty";
  EXPECT_TRUE(List(0).empty()) << "both triples cleared, one after the other";
  EXPECT_EQ(session.GetCombo()->Count, 2);
}

TEST_F(PlayerTripleTest, AfterFiveIdleSecondsTheMostFrequentVisibleKindBlinksUntilATouch) {
  SetLists({{4, 4, 1}, {4, 2, E}, {2, 2, E}});
  Step(5.2);
  PlayerTriple& player = *session.Player();
  EXPECT_EQ(ShelfAt(0).SlotImage(0)->material, player.BlinkMaterial);
  EXPECT_EQ(ShelfAt(1).SlotImage(0)->material, player.BlinkMaterial);
  EXPECT_EQ(ShelfAt(0).SlotImage(2)->material, nullptr);
  EXPECT_EQ(ShelfAt(2).SlotImage(0)->material, nullptr) << "kind 2 shows three times too, but 4 was counted first";
  session.Press(Slot(0, 2));
  session.GetHarness().StepFrames(3);
  EXPECT_EQ(ShelfAt(0).SlotImage(0)->material, nullptr) << "holding an item stops the hint";
  session.Release(Slot(0, 2));
  session.Settle();
}

TEST_F(PlayerTripleTest, TwoOfEachKindBlinkNothing) {
  SetLists({{4, 4, 1}, {1, 2, E}, {2, E, E}});
  Step(5.5);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(ShelfAt(0).SlotImage(i)->material, nullptr);
}

TEST_F(PlayerTripleTest, AReleaseStopsOnlyACheckThatIsAlreadyCounting) {
  session.Mode().Level = 2;
  session.Mode().HeartCount = 3;
  SetLists(FullBoard());
  const engine::Vec2 nowhere{-500, 880};
  // A tap on nothing while the check waits: the check goes on and finds the board full.
  session.Player()->CheckGameOverAfterAllProcessing();
  session.Tap(nowhere, 1);
  Step(1.5);
  EXPECT_EQ(session.Mode().HeartCount, 2);
  // A tap on nothing while the check counts its frames stops it.
  session.Player()->CheckGameOverAfterAllProcessing();
  Step(0.2);
  session.Tap(nowhere, 1);
  Step(1.5);
  EXPECT_EQ(session.Mode().HeartCount, 2);
}

struct FullBoardCase {
  const char* name;
  int level;
  int shuffles;
  bool infinite;
  int heartsAfter;
  bool panel;         // a loss panel or the board-full panel
  bool boardFull;     // the board-full panel, which pauses the level
  bool shuffleOffer;
};

class FullBoardTest : public PlayerTripleTest, public ::testing::WithParamInterface<FullBoardCase> {};

TEST_P(FullBoardTest, AFullBoardEndsOrOffersByLevel) {
  const FullBoardCase& c = GetParam();
  session.Mode().Level = c.level;
  session.Mode().HeartCount = 3;
  session.Mode().Shuffle = c.shuffles;
  session.Mode().isInfinteHeart = c.infinite;
  session.Mode().GameOverPanel = LossPanel();
  engine::Object& offer = session.GetWorld().CreateObject("ShuffleTutorialPanel");
  offer.SetActive(false);
  session.Player()->ShuffleTutorialPanel = &offer;
  SetLists(FullBoard());
  session.Tap(Slot(1, 0));  // a release with no target starts the check
  Step(1.5);
  EXPECT_EQ(session.Mode().HeartCount, c.heartsAfter);
  engine::Object* panel = session.GetWorld().Find("GameOverPanel(Clone)");
  EXPECT_EQ(panel != nullptr, c.panel);
  if (panel) {
    // The player's way out of a lost level.
    engine::Object* home = panel->FindChild("Menu/HomeBTN");
    ASSERT_NE(home, nullptr);
    EXPECT_TRUE(home->ActiveInHierarchy());
    EXPECT_NE(home->GetComponent<engine::Button>(), nullptr);
  }
  EXPECT_EQ(session.Mode().isGamePaused, c.boardFull);
  EXPECT_EQ(offer.ActiveSelf(), c.shuffleOffer);
  EXPECT_EQ(Count("sound_game_lose"), c.panel && !c.boardFull ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, FullBoardTest,
    ::testing::Values(FullBoardCase{"level2_loses_a_heart", 2, 0, false, 2, true, false, false},
                      FullBoardCase{"level2_unlimited_hearts", 2, 0, true, 3, true, false, false},
                      FullBoardCase{"level5_offers_a_shuffle", 5, 2, false, 3, false, false, true},
                      FullBoardCase{"level5_without_shuffles", 5, 0, false, 3, true, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerTripleTest, TwoQuickReleasesOnAFullBoardCostOneHeartAndOnePanel) {
  session.Mode().Level = 2;
  session.Mode().HeartCount = 3;
  SetLists(FullBoard());
  session.Tap(Slot(1, 0));
  // The first item is still on its way home: wait for it, then release again
  // while the first check is pending.
  ASSERT_TRUE(session.Settle());
  ASSERT_TRUE(session.Player()->IsCheckPending());
  session.Tap(Slot(2, 0), 3);
  // And two checks started in the same frame, as two releases would.
  session.Player()->CheckGameOverAfterAllProcessing();
  session.Player()->CheckGameOverAfterAllProcessing();
  Step(2);
  EXPECT_EQ(session.Mode().HeartCount, 2);
  int panels = 0;
  for (engine::Object* root : session.GetWorld().Find("MainCanvasTriple")->Children())
    panels += root->Name() == "GameOverPanel(Clone)" ? 1 : 0;
  EXPECT_EQ(panels, 1);
}

}  // namespace
}  // namespace board::testing
