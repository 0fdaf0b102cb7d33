// The heart counter as every screen of the home shows it: one rule on the
// home, the shop tab, the profile shop and the catalogue.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/wall_clock.h"
#include "home/footer_controller.h"
#include "home/rooms/catalog_panel.h"
#include "home/shop/shop_panel.h"
#include "home/social/prof_shop_panel.h"
#include "home/widgets/heart_counter.h"
#include "state/save_load.h"
#include "tests/home/home_fixture.h"

namespace home_test {
namespace {

// Runs the same three checks on the heart counter of four screens. The table gives each screen its
// tab, the component that takes the tick and a way to reach the counter's fields. A test starts
// the home once and walks the table: it shows the tab, writes the case into the player state and
// the fields, ticks by hand and reads the labels back. The player state is shared by all passes,
// so each pass sets again the values its case depends on.
struct Screen {
  const char* name;
  int tab;
  // The screen's component (it ticks by the name "TimerHeart") and its counter's fields.
  std::function<engine::Component&(home::HomeScene&)> component;
  std::function<home::HeartCounterFields(home::HomeScene&)> fields;
};

home::HeartCounterFields Of(home::HeartCounter& c) {
  return {c.HeartCountText, c.HeartTimeText, c.InfiniteIMG, c.isEnabled, c.timeToNextHeart};
}

// The lookups run when called, not when the table is built, so the rows hold no pointer into a
// scene that a later start replaces.
const Screen kScreens[] = {
    {"home", home::kHomeTab, [](home::HomeScene& s) -> engine::Component& { return *s.panel; },
     [](home::HomeScene& s) {
       home::DecorPanel& p = *s.panel;
       return home::HeartCounterFields{p.HeartCountText, p.HeartTimeText, p.InfiniteIMG, p.isEnabled,
                                       p.timeToNextHeart};
     }},
    {"shop", home::kShopTab,
     [](home::HomeScene& s) -> engine::Component& { return *s.tabs[home::kShopTab]->GetComponent<home::ShopPanel>(); },
     [](home::HomeScene& s) { return Of(s.tabs[home::kShopTab]->GetComponent<home::ShopPanel>()->hearts); }},
    {"profile shop", home::kProfileShopTab,
     [](home::HomeScene& s) -> engine::Component& {
       return *s.tabs[home::kProfileShopTab]->GetComponent<home::ProfShopPanel>();
     },
     [](home::HomeScene& s) { return Of(s.tabs[home::kProfileShopTab]->GetComponent<home::ProfShopPanel>()->hearts); }},
    {"catalogue", home::kCatalogTab,
     [](home::HomeScene& s) -> engine::Component& {
       return *s.tabs[home::kCatalogTab]->GetComponent<home::CatalogPanel>();
     },
     [](home::HomeScene& s) { return Of(s.tabs[home::kCatalogTab]->GetComponent<home::CatalogPanel>()->Hearts); }},
};

class HeartCounterTest : public HomeTest {
 protected:
  // The 0.3 s outlast the footer marker's 0.2 s, during which a further footer press is dropped.
  void ShowTab(int tab) {
    scene_.footer->ChooseNewPanel(tab);
    Seconds(0.3);
    ASSERT_TRUE(scene_.tabs[size_t(tab)]->ActiveSelf());
  }
  void Tick(const Screen& s) { ASSERT_EQ(s.component(scene_).Call("TimerHeart"), engine::CallResult::Done); }
};

TEST_F(HeartCounterTest, EachScreenSkipsTheFirstTickAfterAShowThenCountsDown) {
  StartWith([](state::GameMode& m) { m.Level = 3; });
  for (const Screen& s : kScreens) {
    SCOPED_TRACE(s.name);
    ShowTab(s.tab);
    Mode().HeartCount = 3;
    Mode().LastHeartNeed = 3;
    // The struct is const but its members refer to the counter's own, so the writes below reach
    // the screen.
    const home::HeartCounterFields f = s.fields(scene_);
    f.timeToNextHeart = 200;  // 200 s to the next heart, as just asked by a show
    f.isEnabled = true;
    f.HeartTimeText->SetText("x");
    Tick(s);
    EXPECT_EQ(f.HeartTimeText->Text(), "x") << "the first tick after a show changes nothing";
    Tick(s);
    // The numbers fit a tick of 0.1 s with the fraction dropped: 200 - 0.1 = 199.9 reads 03:19,
    // and ten more ticks give 198.9, 03:18.
    EXPECT_EQ(f.HeartTimeText->Text(), "03:19");
    for (int i = 0; i < 10; ++i) Tick(s);
    EXPECT_EQ(f.HeartTimeText->Text(), "03:18");
  }
}

TEST_F(HeartCounterTest, EachScreenEndsUnlimitedHeartsThatRanOutAndSavesFullHearts) {
  StartWith([](state::GameMode& m) { m.Level = 3; });
  for (const Screen& s : kScreens) {
    SCOPED_TRACE(s.name);
    ShowTab(s.tab);
    Mode().HeartCount = 5;
    Mode().isInfinteHeart = true;
    Mode().InfinteHeartDuration = 60;
    // A 60 s grant begun 120 s ago ended 60 s ago. It is saved as still running, so the cleared
    // flag read from the save below can only come from the tick.
    Mode().InfiniteHeartTime = engine::WallClock::Now().AddSeconds(-120);
    Mode().Saving();
    const home::HeartCounterFields f = s.fields(scene_);
    // Puts the screen in its unlimited look by hand, so the tick has to switch both objects back.
    f.HeartCountText->GetObject().SetActive(false);
    f.InfiniteIMG->SetActive(true);
    Tick(s);
    EXPECT_EQ(f.HeartTimeText->Text(), "کامل");
    EXPECT_EQ(f.HeartCountText->Text(), "5");
    EXPECT_TRUE(f.HeartCountText->GetObject().ActiveSelf());
    EXPECT_FALSE(f.InfiniteIMG->ActiveSelf());
    const state::SaveData saved = state::SaveLoad::Load();
    EXPECT_FALSE(saved.isInfinteHeart);
    EXPECT_EQ(saved.HeartCount, 5);
  }
}

TEST_F(HeartCounterTest, EachScreenShowsUnlimitedHeartsStillRunningAsTheSignAndFull) {
  StartWith([](state::GameMode& m) { m.Level = 3; });
  for (const Screen& s : kScreens) {
    SCOPED_TRACE(s.name);
    ShowTab(s.tab);
    Mode().isInfinteHeart = true;
    Mode().InfinteHeartDuration = 3600;
    // Begun now with 3600 s to run, so the tick must leave the flag set.
    Mode().InfiniteHeartTime = engine::WallClock::Now();
    const home::HeartCounterFields f = s.fields(scene_);
    f.HeartTimeText->SetText("x");
    Tick(s);
    EXPECT_EQ(f.HeartTimeText->Text(), "کامل");
    EXPECT_FALSE(f.HeartCountText->GetObject().ActiveSelf());
    EXPECT_TRUE(f.InfiniteIMG->ActiveSelf());
    EXPECT_TRUE(Mode().isInfinteHeart);
  }
}

}  // namespace
}  // namespace home_test
