// What the boosters show on the board and the header over time: the wand on
// a basket, the freeze's closing warning.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "board/basket.h"
#include "booster_fixture.h"
#include "engine/clip_player.h"
#include "engine/image.h"
#include "play/booster_kit.h"
#include "play/footer_ui_triple.h"

namespace play {
namespace {

using testing::BoosterFixture;
using List = std::vector<int>;

class BoosterEffectsTest : public BoosterFixture {};

// The wand converts a basket's whole queue; only the shown item moves (the
// sink before its redraw), and what the basket shows afterwards is its first entry.
TEST_F(BoosterEffectsTest, TheWandOnABasketAnimatesOnlyTheShownItemAndShowsTheNewFront) {
  constexpr int A = 1, B = 2, C = 3, R = 5, X = 7;
  struct Case {
    const char* name;
    List basket, after;
    bool sinks;  // the shown item moves
  };
  const Case cases[] = {
      {"the shown item is of a target kind", {A, X, A}, {R, X, R}, true},
      {"only deeper entries are", {X, A, B}, {X, R, R}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::Owned owned;
    owned.reference = R;
    Open(12, owned);
    ASSERT_FALSE(session_->Baskets().empty());
    SetBoard({{A, A, B}, {A, B, C}, {B, C, C}}, {c.basket});  // X is seen at most once: never a target
    board::Basket& basket = *session_->Baskets()[0];
    engine::Object* shown = basket.FrontPanel->Child(1);
    const float y0 = shown->GetTransform().LocalPosition().y;
    float lowest = y0;
    Press(Booster::MagicWood);
    ASSERT_TRUE(StepUntil([&] {
      if (engine::Object* s = basket.FrontPanel->Child(1)) lowest = std::min(lowest, s->GetTransform().LocalPosition().y);
      return !Running("MagicWoodOBJ(Clone)");
    }));
    session_->Settle();
    EXPECT_EQ(basket.AllItemsID(), c.after);
    EXPECT_EQ(lowest < y0 - 10, c.sinks);
    EXPECT_NEAR(basket.FrontPanel->Child(1)->GetTransform().LocalPosition().y, y0, 1) << "back in its place";
    // What it shows is what a fresh redraw of its queue shows.
    auto* image = basket.FrontPanel->Child(1)->GetComponentInChildren<engine::Image>();
    ASSERT_NE(image, nullptr);
    const auto before = image->sprite.bitmap;
    basket.HandleItemChange();
    EXPECT_EQ(basket.FrontPanel->Child(1)->GetComponentInChildren<engine::Image>()->sprite.bitmap, before);
  }
}

// The freeze's warning that it is ending plays from 20 s to its end, on the
// freeze itself and on the timer's background.
TEST_F(BoosterEffectsTest, TheFreezesWarningClipsPlayFromTwentySeconds) {
  testing::Owned owned;
  Open(8, owned);
  Press(Booster::Freeze);
  engine::Object* frozen = World().Find(kFrozenName);
  engine::Object* timer = World().Find("TimerBackGround");
  ASSERT_NE(frozen, nullptr);
  ASSERT_NE(timer, nullptr);
  auto playing = [](engine::Object* o) {
    auto* clips = o ? o->GetComponent<engine::ClipPlayer>() : nullptr;
    return clips && clips->IsPlaying();
  };
  Step(19.8);
  EXPECT_FALSE(playing(frozen));
  EXPECT_FALSE(playing(timer));
  Step(0.4);
  EXPECT_TRUE(playing(frozen));
  EXPECT_TRUE(playing(timer));
  Step(9.0);
  EXPECT_TRUE(playing(World().Find(kFrozenName))) << "all through the last 9.9 s";
}

}  // namespace
}  // namespace play
