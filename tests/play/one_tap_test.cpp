// One tap, one effect: a double tap, or two fingers in one frame, on a button
// that charges, grants, takes a heart or closes acts once, in either scene.
// The taps come the way a player's do: as pointer events given to the input,
// and as window events read by the loop's own path.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/input.h"
#include "engine/platform_events.h"
#include "game_fixture.h"
#include "play/timed_extras.h"
#include "tests/engine/window_events.h"

namespace play::testing {
namespace {

// The last: two clicks in one frame, as a test's direct presses give them.
enum class Way { DoubleTap, TwoFingers, WindowDoubleClick, WindowTwoFingers, TwoClicksInOneFrame };

// Both sizes are equal, so a window point keeps its scale on the way in; only the vertical flip
// made in WindowMouse and WindowFinger remains.
constexpr engine::WindowScale kScale{{1080, 1920}, {1080, 1920}};

// Declared ahead because the two types depend on each other: Case's open takes a OneTapTest&, and
// OneTapTest inherits from an interface built on Param, which holds a Case.
class OneTapTest;
struct Case {
  const char* name;
  std::function<engine::Object*(OneTapTest&)> open;  // opens the panel, returns the button
  std::function<int()> value;                        // what one tap changes
  // Signed: negative for a charge or a lost heart, positive for a grant.
  int once;                                          // by how much
};
struct Param {
  Case c;
  Way way;
};
// GoogleTest finds this by argument lookup and prints it for a failing parameter. The names are
// indexed by the enum's value, so a new Way needs its name here at the same position, or the read
// runs past the array.
void PrintTo(const Param& p, std::ostream* os) {
  const char* ways[] = {"double tap", "two fingers", "window double click", "window two fingers",
                        "two clicks in one frame"};
  *os << p.c.name << ", " << ways[int(p.way)];
}

// The case table's lambdas are not members, so they can reach only what is public here; that is
// why the fixture's helpers are re-exported and the two panel openers sit in a public section.
class OneTapTest : public GameFixture, public ::testing::WithParamInterface<Param> {
 public:
  // For the case table.
  using GameFixture::Below;
  using GameFixture::Click;
  using GameFixture::EnterLevel;
  using GameFixture::Find;
  using GameFixture::Frames;
  using GameFixture::Header;
  using GameFixture::Mode;
  using GameFixture::OpenStartPanel;
  using GameFixture::Seconds;
  using GameFixture::Start;
  using GameFixture::World;

 protected:
  void SetUp() override {
    GameFixture::SetUp();
    // The window ways push real SDL events, which needs the event subsystem running. TearDown
    // releases it before the fixture goes, the reverse of this order.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
  }
  void TearDown() override {
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
    GameFixture::TearDown();
  }
  // Frames in which the window's queued events reach the input first, as in the app's loop.
  void WindowFrames(int n) {
    // Feeding comes before the frame, so an event pushed just before the call is already seen by
    // the first of the n frames.
    for (int i = 0; i < n; ++i) {
      test_window::FeedQueuedEvents(World().Service<engine::Input>(), kScale);
      Frames(1);
    }
  }
  // World positions count from the middle of the 1080 by 1920 screen, pointer positions from its
  // lower left corner. A button at (0, -600) is tapped at (540, 360).
  static engine::Vec2 ScreenOf(engine::Object& o) {
    const engine::Vec2 at = o.GetTransform().Position().xy();
    return {at.x + 540, at.y + 960};
  }
  void Inject(engine::PointerEvent::Kind kind, int finger, engine::Vec2 screen) {
    World().Service<engine::Input>().Inject({kind, finger, screen});
  }
  // Window y runs down from the top, so screen (540, 360) becomes window (540, 1560). The helper
  // returns void because ASSERT needs that.
  static void WindowMouse(Uint32 type, engine::Vec2 screen) {
    ASSERT_TRUE(test_window::PushMouseButton(type, {int(screen.x), int(1920 - screen.y)})) << SDL_GetError();
  }
  // SDL gives finger positions as fractions of the window: screen (540, 360) becomes (0.5,
  // 0.8125). SDL_PushEvent copies the event, so a local is enough, and it returns 1 only when the
  // event was queued.
  static void WindowFinger(Uint32 type, engine::Vec2 screen) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = 3;
    e.tfinger.x = screen.x / 1080;
    e.tfinger.y = (1920 - screen.y) / 1920;
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  }
  void Tap(engine::Object& button, Way way) {
    using K = engine::PointerEvent::Kind;
    // Read once before any press: the first tap may close the panel, and the second must still
    // land on the same spot.
    const engine::Vec2 at = ScreenOf(button);
    switch (way) {
      case Way::DoubleTap:
        for (int i = 0; i < 2; ++i) {
          Inject(K::Down, 0, at);
          Frames(2);
          Inject(K::Up, 0, at);
          Frames(2);
        }
        break;
      case Way::TwoFingers:
        // Both presses go in before a frame runs, under different finger numbers and 6 units
        // apart, so one frame sees two separate pointers on the same button.
        Inject(K::Down, 1, at);
        Inject(K::Down, 2, at + engine::Vec2{6, 0});
        Frames(2);
        Inject(K::Up, 1, at);
        Inject(K::Up, 2, at + engine::Vec2{6, 0});
        Frames(2);
        break;
      case Way::WindowDoubleClick:
        for (int i = 0; i < 2; ++i) {
          WindowMouse(SDL_MOUSEBUTTONDOWN, at);
          WindowFrames(2);
          WindowMouse(SDL_MOUSEBUTTONUP, at);
          WindowFrames(2);
        }
        break;
      case Way::WindowTwoFingers:
        // The mouse and a finger serve as the two pointers here. Both events are queued before
        // WindowFrames, so a single feed delivers them together.
        WindowMouse(SDL_MOUSEBUTTONDOWN, at);
        WindowFinger(SDL_FINGERDOWN, at);
        WindowFrames(2);
        WindowMouse(SDL_MOUSEBUTTONUP, at);
        WindowFinger(SDL_FINGERUP, at);
        WindowFrames(2);
        break;
      case Way::TwoClicksInOneFrame:
        // No frame runs between the two, so the second press arrives before any per-frame work the
        // first one left pending.
        Click(&button);
        Click(&button);
        Frames(2);
        break;
    }
  }


 public:
  // A button of the time-out panel of level 5, entered with 500 coins.
  engine::Object* TimeOutButton(const char* name) {
    Start();
    Mode().Coin = 500;
    EnterLevel(5);
    // Almost no time is left, so the second of play below runs the timer out and brings up the
    // losing panel.
    Header().TimeRemaining = 0.05f;
    Seconds(1);
    return Find("LosingPanel(Clone)", name);
  }
  // The level's purchase panel for the magnet, opened from the booster bar.
  engine::Object* MagnetPurchase(int coins) {
    Start();
    Mode().Coin = coins;
    // With no magnets owned, the bar's button leads to the purchase panel instead of using one.
    // The result may be null, which callers check before searching below it.
    Mode().Magnet = 0;
    EnterLevel(5);
    Click(World().Find("MagnetBTN"));
    Seconds(0.5);
    return World().Find("BuyPanel(Clone)");
  }
};

int Coins() { return state::GameMode::Instance->Coin; }
int Hearts() { return state::GameMode::Instance->HeartCount; }

// Where coins are charged, the starting balance covers two charges, so a doubled effect shows as a
// doubled difference instead of being refused: 500 coins at a price of 120 should end at 380, and
// a second charge would give 260.
const Case kCases[] = {
    {"a booster's buy, 50 coins",
     [](OneTapTest& t) {
       engine::Object* panel = t.MagnetPurchase(500);
       return panel ? OneTapTest::Below(panel, "continueBTN") : nullptr;
     },
     Coins, -50},
    {"the shop from a booster's panel, a heart",
     [](OneTapTest& t) -> engine::Object* {
       // The return type is spelled out because nullptr and an object pointer in separate returns
       // would not deduce to one type.
       engine::Object* panel = t.MagnetPurchase(0);
       if (!panel) return nullptr;
       OneTapTest::Click(OneTapTest::Below(panel, "continueBTN"));  // too few coins: the shop view
       t.Frames(2);
       return OneTapTest::Below(panel, "ShopBTN");
     },
     Hearts, -1},
    {"the time-out continue, 120 coins", [](OneTapTest& t) { return t.TimeOutButton("ContinueBTN"); }, Coins, -120},
    {"giving up, a heart", [](OneTapTest& t) { return t.TimeOutButton("GiveUpBTN"); }, Hearts, -1},
    {"a heart on the home's no-heart panel, 100 coins",
     [](OneTapTest& t) {
       t.Start();
       // An empty heart count makes the start button open the no-heart panel rather than the
       // level.
       t.Mode().HeartCount = 0;
       t.Mode().Coin = 500;
       t.OpenStartPanel();
       OneTapTest::Click(t.Find("StartPanel(Clone)", "GoToTripleBTN"));
       t.Seconds(0.5);
       return t.Find("NoHeartPanel(Clone)", "AddHeartBTN");
     },
     Coins, -100},
    {"an extra's buy at home, 80 coins",
     [](OneTapTest& t) -> engine::Object* {
       t.Start();
       // Level 11 is where the magnet extra is unlocked; with none owned, pressing it opens its
       // purchase panel.
       t.Mode().Level = 11;
       t.Mode().ExtraMagnetC = 0;
       t.Mode().Coin = 500;
       t.OpenStartPanel();
       OneTapTest::Click(t.Find("StartPanel(Clone)", RuleOf(Extra::Magnet).name));
       t.Seconds(0.5);
       return t.Find("BuyPanel(Clone)", "continueBTN");
     },
     Coins, -80},
    {"a shop tab's pack, 500 coins",
     [](OneTapTest& t) -> engine::Object* {
       t.Start();
       t.Mode().Coin = 0;
       OneTapTest::Click(t.World().Find("ShopBTN"));
       t.Seconds(1);
       engine::Object* pack = t.Find("ShopPanel", "Pack0");
       return pack ? OneTapTest::Below(pack, "BuyBTN") : nullptr;
     },
     Coins, 500},
};

TEST_P(OneTapTest, ADoubleTapOrTwoFingersActOnce) {
  const Param p = GetParam();
  engine::Object* button = p.c.open(*this);
  ASSERT_NE(button, nullptr);
  ASSERT_TRUE(button->GetComponent<engine::Button>()->IsInteractable());
  // Read after the panel is open, because opening it is what sets the balances.
  const int before = p.c.value();
  Tap(*button, p.way);
  // The wait lets delayed effects land, so a late second charge is counted too.
  Seconds(3);
  EXPECT_EQ(p.c.value() - before, p.c.once);
}

std::vector<Param> AllParams() {
  std::vector<Param> out;
  // Seven cases by five ways give 35 tests, and the index in a test's name is case * 5 + way: 17
  // is giving up (3) by a window double click (2).
  for (const Case& c : kCases)
    for (Way w : {Way::DoubleTap, Way::TwoFingers, Way::WindowDoubleClick, Way::WindowTwoFingers,
                  Way::TwoClicksInOneFrame})
      out.push_back({c, w});
  return out;
}
INSTANTIATE_TEST_SUITE_P(Buttons, OneTapTest, ::testing::ValuesIn(AllParams()));

}  // namespace
}  // namespace play::testing
