// Panel roots: a panel closes through its own handle, and a button that acts
// once switches its panel's buttons off at the first accepted tap.
#include "engine/panel_root.h"

#include <gtest/gtest.h>

#include "engine/button.h"
#include "tests/engine/ui_fixture.h"

namespace engine::testing {
namespace {

class PanelRootTest : public ::testing::Test, public UiFixture {
 protected:
  // A panel with a buy button (acting once) and a toggle (not).
  PanelRootTest() : panel(Box("Panel", {-400, -400, 800, 800})) {
    PanelRoot::On(panel);
    buy = &Box("Buy", {-300, 0, 200, 100}, &panel).AddComponent<Button>();
    buy->actsOnce = true;
    buy->onClick.AddListener([this] { ++charges; });
    toggle = &Box("Toggle", {100, 0, 200, 100}, &panel).AddComponent<Button>();
    toggle->onClick.AddListener([this] { ++toggles; });
  }
  Object& panel;
  Button* buy = nullptr;
  Button* toggle = nullptr;
  int charges = 0, toggles = 0;
};

// Both fingers rest on Buy, which spans x -300 to -100, so two presses are already under way when
// the first release locks the panel; the second release must then count for nothing.
TEST_F(PanelRootTest, TheFirstAcceptedTapOfAnActingButtonLocksItsPanel) {
  // Two fingers lifted in the same frame.
  Pointer(PointerEvent::Kind::Down, {-200, 50}, 1);
  Pointer(PointerEvent::Kind::Down, {-190, 50}, 2);
  harness.StepFrames(1);
  Pointer(PointerEvent::Kind::Up, {-200, 50}, 1);
  Pointer(PointerEvent::Kind::Up, {-190, 50}, 2);
  harness.StepFrames(1);
  EXPECT_EQ(charges, 1);
  // This point lies on Toggle, which does not act once itself: the lock taken by Buy reaches it
  // through their shared panel, and the tap is lost, not kept until the unlock.
  Tap({200, 50});
  EXPECT_EQ(toggles, 0) << "every button of the panel is off";
  EXPECT_TRUE(buy->interactable) << "its own flag is left as it was";
  PanelRoot::Of(*buy->GetObject().Parent())->Unlock();
  Tap({200, 50});
  Tap({200, 50});
  EXPECT_EQ(toggles, 2) << "a plain button takes every tap";
}

TEST_F(PanelRootTest, AHeldLockLiftsByItselfAndACoverLockLiftsWhenTheCoverGoes) {
  PanelRoot& root = *panel.GetComponent<PanelRoot>();
  root.holdSeconds = 0.5f;
  // Clicks come at 0, 0.3 and 0.6 seconds against a hold of 0.5. A refused click must not start
  // the hold again: counted from 0.3 it would last until 0.8 and swallow the one at 0.6.
  buy->Click();
  buy->Click();
  harness.StepSeconds(0.3);
  buy->Click();
  EXPECT_EQ(charges, 1);
  harness.StepSeconds(0.3);
  buy->Click();
  EXPECT_EQ(charges, 2) << "a deliberate second purchase after the rest";

  root.holdSeconds = 0;
  Object& cover = Box("Offer", {-300, -300, 600, 600});
  root.LockWhileOpen(cover);
  // One second outlasts the earlier hold of 0.5, so the buttons are still off because of the
  // cover, not a timer.
  harness.StepSeconds(1);
  EXPECT_FALSE(toggle->IsInteractable());
  world().Destroy(cover);
  harness.StepFrames(2);
  EXPECT_TRUE(toggle->IsInteractable());
}

TEST_F(PanelRootTest, APanelClosesByItsOwnRootAndTakesItsOpenerAlongOnlyWhenAsked) {
  Object& beneath = Box("Beneath", {-400, -400, 800, 800});
  Object& over = Box("Over", {-400, -400, 800, 800});
  PanelRoot::On(over).opener = &beneath;
  Object& burst = Box("Burst", {0, 0, 10, 10});  // made after both
  Handle<Object> b = &beneath, o = &over, later = &burst;
  PanelRoot::On(over).Close();
  // The repeated Close comes before the frame that removes the panel, while the reference is still
  // usable, and must not pass on to the opener or to the newest object.
  PanelRoot::On(over).Close();
  harness.StepFrames(1);
  EXPECT_FALSE(o);
  EXPECT_TRUE(b);
  EXPECT_TRUE(later);

  Object& again = Box("Again", {-400, -400, 800, 800});
  PanelRoot::On(again).opener = &beneath;
  PanelRoot::On(again).CloseWithOpener();
  harness.StepFrames(1);
  EXPECT_FALSE(b);
  EXPECT_TRUE(later);
  EXPECT_EQ(PanelRoot::Of(burst), nullptr);
}

}  // namespace
}  // namespace engine::testing
