// A panel closes itself by its own root: whatever was made on the canvas after
// it (a coin's burst, a star's burst, a panel opened over it) stays.
#include <gtest/gtest.h>

#include <string>

#include "board/level_templates.h"
#include "engine/draw_list.h"
#include "engine/input.h"
#include "game_fixture.h"
#include "play/start_panel.h"
#include "play/timed_extras.h"

namespace play::testing {
namespace {

class PanelCloseTest : public GameFixture {
 protected:
  engine::Object& Burst() {
    return World().Instantiate(board::GetLevelTemplates().CoinBurst, World().Find("MainCanvasTriple"));
  }
  // The panel root whose tree holds the topmost object under `o`'s centre.
  engine::Object* TopPanelAt(engine::Object& o) {
    const engine::Vec2 at = o.GetTransform().Position().xy();
    const auto hits = engine::RaycastAll(World(), {at.x + 540, at.y + 960});
    if (hits.empty()) return nullptr;
    engine::Object* top = hits.front();
    while (top->Parent() && top->Parent()->Name() != "MainCanvasTriple") top = top->Parent();
    return top;
  }
  int LiveStartPanels() {
    int n = 0;
    for (StartPanel* p : World().FindAll<StartPanel>()) n += p->GetObject().IsDestroyed() ? 0 : 1;
    return n;
  }
};

TEST_F(PanelCloseTest, ResumeClosesThePauseMenuWhenACoinsBurstCameAfterIt) {
  Start();
  EnterLevel(5);
  Click(World().Find("PauseBTN"));
  Frames(2);
  engine::Handle<engine::Object> burst = &Burst();  // a coin landed while the menu was open
  Click(Find("PausePanel(Clone)", "ResumeBTN"));
  Frames(2);
  EXPECT_EQ(World().Find("PausePanel(Clone)"), nullptr);
  EXPECT_TRUE(burst) << "the burst plays on";
  EXPECT_FALSE(Mode().isGamePaused);
  const float left = Header().TimeRemaining;
  Seconds(1);
  EXPECT_NEAR(Header().TimeRemaining, left - 1, 0.15f) << "the timer runs with no menu over it";

  // The leave panel opened from the menu closes the same way.
  Click(World().Find("PauseBTN"));
  Frames(2);
  Click(Find("PausePanel(Clone)", "LeaveBTN"));
  Frames(2);
  engine::Handle<engine::Object> second = &Burst();
  Click(Find("LeavePanel(Clone)", "StayBTN"));
  Frames(2);
  EXPECT_EQ(World().Find("LeavePanel(Clone)"), nullptr);
  EXPECT_TRUE(second);
}

TEST_F(PanelCloseTest, TwoTapsOnAnExtrasCloseAtHomeLeaveOneStartPanelAndTheRoomButtons) {
  Start();
  Mode().Level = 11;
  Mode().ExtraMagnetC = 0;
  OpenStartPanel();
  Click(Find("StartPanel(Clone)", RuleOf(Extra::Magnet).name));
  Seconds(0.5);
  engine::Object* close = Find("BuyPanel(Clone)", "CloseBTN");
  Click(close);
  Click(close);
  Frames(2);
  EXPECT_EQ(World().Find("BuyPanel(Clone)"), nullptr);
  EXPECT_EQ(LiveStartPanels(), 1) << "the start panel comes back once";
  EXPECT_NE(World().Find("RoomViewButtons"), nullptr);
}

TEST_F(PanelCloseTest, TheTimeOutOfferOpensAboveItsPanelAndABoughtPackShowsOnIt) {
  Start();
  Mode().Coin = 30;
  EnterLevel(5);
  Header().TimeRemaining = 0.05f;
  Seconds(1);
  engine::Object* loss = World().Find("LosingPanel(Clone)");
  ASSERT_NE(loss, nullptr);
  for (const char* button : {"OfferBTN", "ContinueBTN"}) {  // its own button, and a continue without the coins
    SCOPED_TRACE(button);
    Click(Find("LosingPanel(Clone)", button));
    Seconds(0.5);
    engine::Object* offer = World().Find("GameOverPackPanel(Clone)");
    ASSERT_NE(offer, nullptr);
    engine::Object* buy = Below(offer, "BuyBTN");
    ASSERT_NE(buy, nullptr);
    EXPECT_EQ(TopPanelAt(*buy), offer) << "a player sees the offer and taps it";
    if (std::string(button) == "OfferBTN") {
      Click(Below(offer, "CloseBTN"));  // declined: home with a heart lost; start again
      Seconds(3);
      EXPECT_FALSE(InLevelScene());
      Mode().Coin = 30;
      EnterLevel(5);
      Header().TimeRemaining = 0.05f;
      Seconds(1);
    }
  }
  Click(Below(World().Find("GameOverPackPanel(Clone)"), "BuyBTN"));
  Frames(2);
  EXPECT_EQ(World().Find("GameOverPackPanel(Clone)"), nullptr);
  EXPECT_EQ(Text(Find("LosingPanel(Clone)", "CoinText")), "530") << "the loss panel shows the pack's coins";
  Click(Find("LosingPanel(Clone)", "ContinueBTN"));
  Frames(2);
  EXPECT_EQ(Mode().Coin, 410) << "the panel beneath takes taps again and continues";
  EXPECT_EQ(World().Find("LosingPanel(Clone)"), nullptr);
}

TEST_F(PanelCloseTest, TheRowPackOfferClosesItselfWhileTheStarsBurst) {
  Start();
  EnterLevel(11);  // won, it is the level shown as 12
  WinNow();
  for (int i = 0; i < 200 && !World().Find("NextPanel(Clone)"); ++i) Seconds(0.1);
  engine::Object* offer = World().Find("RowPack0(Clone)");
  ASSERT_NE(offer, nullptr);
  ASSERT_NE(World().Find("NextPanel(Clone)"), nullptr);
  Seconds(0.4);  // a star's burst is on the canvas after the offer
  Click(Below(offer, "CloseBTN"));
  Frames(2);
  EXPECT_EQ(World().Find("RowPack0(Clone)"), nullptr);
  EXPECT_NE(World().Find("NextPanel(Clone)"), nullptr);
}

}  // namespace
}  // namespace play::testing
