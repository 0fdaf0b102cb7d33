// The home scene as a player finds it: counters, the play button, the footer tabs.
#include <SDL.h>
#include <gtest/gtest.h>

#include <ostream>

#include "engine/canvas.h"
#include "engine/platform_events.h"
#include "home/footer_controller.h"
#include "home/rooms/catalog_panel.h"
#include "home/shop/shop_panel.h"
#include "home/social/prof_shop_panel.h"
#include "tests/home/home_fixture.h"
#include "tests/engine/window_events.h"
#include "tests/state/saved_file.h"

namespace home_test {
namespace {

[[nodiscard]] int VisiblePanels(const home::HomeScene& s) {
  int n = 0;
  for (engine::Object* tab : s.tabs) n += tab->ActiveSelf() ? 1 : 0;
  return n;
}

TEST_F(HomeTest, TheHomeTabShowsTheCountersAndTheLevel) {
  StartWith([](state::GameMode& m) {
    m.Level = 4;
    m.Coin = 120;
    m.Gem = 7;
    m.HeartCount = 5;
  });
  EXPECT_EQ(World().Find(home::kDecorMainCanvas)->FindChild(home::kMainPanel), &Home().GetObject());
  EXPECT_EQ(TextOf(Home().LevelText), "مرحله 5");
  EXPECT_EQ(TextOf(Home().CoinText), "120");
  EXPECT_EQ(TextOf(Home().GemText), "7");
  EXPECT_EQ(TextOf(Home().HeartCountText), "5");
  EXPECT_EQ(TextOf(Home().HeartTimeText), "کامل");
  EXPECT_EQ(TextOf(Home().AwardText), "0/250");
  EXPECT_EQ(VisiblePanels(scene_), 1);
  ASSERT_NE(Home().CurrentRoom(), nullptr);
  EXPECT_EQ(Home().CurrentRoom()->Parent(), scene_.canvas) << "the room in view is a child of the canvas";
}

TEST_F(HomeTest, ThePlayButtonOpensTheStartPanelTitledWithTheLevel) {
  StartWith([](state::GameMode& m) { m.Level = 2; });
  Press(*Home().GoToTripleBTN);
  engine::Object* panel = scene_.canvas->LastChild();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->Name(), "StartPanel(Clone)");
  ASSERT_NE(panel->GetComponent<engine::Canvas>(), nullptr);
  EXPECT_GT(panel->GetComponent<engine::Canvas>()->sortingOrder, home::kButtonOverTutorial)
      << "drawn over the play button, even while a tutorial lifts it";
  EXPECT_FALSE(Home().GoToTripleBTN->GetComponent<engine::Button>()->interactable) << "the home's buttons are off";
  engine::Object* title = panel->FindChild("Card/Head/Title");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->GetComponent<engine::Label>()->Text(), "مرحله 3");
  Seconds(0.2);
  Press("GoToTripleBTN");
  Seconds(3);
  EXPECT_TRUE(World().IsSceneLoaded(state::kTripleScene));
}

TEST_F(HomeTest, FooterTabsSwitchOnceAtATime) {
  StartWith([](state::GameMode& m) { m.Level = 3; });
  home::FooterController& footer = *scene_.footer;
  Press(*footer.FooterBTN[home::kShopTab]);
  Press(*footer.FooterBTN[home::kCatalogTab]);  // within the marker's 0.2 s: dropped
  EXPECT_TRUE(scene_.tabs[home::kShopTab]->ActiveSelf());
  EXPECT_FALSE(scene_.tabs[home::kCatalogTab]->ActiveSelf());
  EXPECT_EQ(VisiblePanels(scene_), 1);
  Seconds(0.3);
  EXPECT_NEAR(footer.MoverIMG->GetTransform().Position().x,
              footer.FooterBTN[home::kShopTab]->GetTransform().Position().x, 0.5f);

  for (int tab : {home::kCatalogTab, home::kCatalogTab, home::kHomeTab}) {
    SCOPED_TRACE(tab);
    Press(*footer.FooterBTN[size_t(tab)]);
    Seconds(0.3);
    EXPECT_TRUE(scene_.tabs[size_t(tab)]->ActiveSelf());
    EXPECT_EQ(VisiblePanels(scene_), 1);
    int locked = 0;
    for (const auto& button : footer.FooterBTN) locked += button->GetComponent<engine::Button>()->interactable ? 0 : 1;
    EXPECT_EQ(locked, 1) << "only the chosen tab's button is off";
    EXPECT_FALSE(footer.FooterBTN[size_t(tab)]->GetComponent<engine::Button>()->interactable);
  }
}

// The mouse as a window of half the output's pixels reports it, read by the
// loop's own path.
class HomeWindowTest : public HomeTest {
 protected:
  void SetUp() override {
    HomeTest::SetUp();
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
  }
  void TearDown() override {
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
    HomeTest::TearDown();
  }
  void Click(engine::Object& o) {
    engine::Vec2 corners[4];
    engine::RectOf(o).WorldCorners(corners);
    const engine::Vec2 screen{(corners[0].x + corners[2].x) / 2 + 540, (corners[0].y + corners[2].y) / 2 + 960};
    for (Uint32 type : {Uint32(SDL_MOUSEBUTTONDOWN), Uint32(SDL_MOUSEBUTTONUP)}) {
      const SDL_Point at{int(screen.x / 2), int((1920 - screen.y) / 2)};
      ASSERT_TRUE(test_window::PushMouseButton(type, at)) << SDL_GetError();
      test_window::FeedQueuedEvents(World().Service<engine::Input>(), kScale);
      Frames(1);
    }
  }
  static constexpr engine::WindowScale kScale{{540, 960}, {1080, 1920}};
};

TEST_F(HomeWindowTest, TheMouseSwitchesTabsAndStartsALevelThroughTheStartPanel) {
  StartWith([](state::GameMode& m) { m.Level = 3; });
  Click(*scene_.footer->FooterBTN[home::kProfileShopTab]);
  Seconds(0.3);
  EXPECT_TRUE(scene_.tabs[home::kProfileShopTab]->ActiveSelf());
  EXPECT_FALSE(Home().GetObject().ActiveSelf());
  Click(*scene_.footer->FooterBTN[home::kHomeTab]);
  Seconds(0.3);
  ASSERT_TRUE(Home().GetObject().ActiveSelf());
  Click(*Home().GoToTripleBTN);
  Seconds(0.2);
  engine::Object* start = World().Find("GoToTripleBTN");
  ASSERT_NE(start, nullptr) << "the start panel is open";
  Click(*start);
  Seconds(3);
  EXPECT_TRUE(World().IsSceneLoaded(state::kTripleScene));
}

// The heart counter of each screen that shows one: a step begun at 3 hearts
// takes 2400 s; when its countdown runs out the heart is granted, shown and
// saved, and the next step (at 4 hearts, 3000 s) counts down.
struct HeartScreen {
  const char* name;
  int tab;
};
void PrintTo(const HeartScreen& h, std::ostream* os) { *os << h.name; }
class HeartScreenTest : public HomeTest, public ::testing::WithParamInterface<HeartScreen> {
 protected:
  struct Labels {
    engine::Label* count;
    engine::Label* time;
  };
  Labels Of(int tab) {
    const auto labels = [](const home::HeartCounter& h) { return Labels{h.HeartCountText.get(), h.HeartTimeText.get()}; };
    switch (tab) {
      case home::kShopTab: return labels(scene_.tabs[size_t(tab)]->GetComponent<home::ShopPanel>()->hearts);
      case home::kCatalogTab: return labels(scene_.tabs[size_t(tab)]->GetComponent<home::CatalogPanel>()->Hearts);
      case home::kProfileShopTab: return labels(scene_.tabs[size_t(tab)]->GetComponent<home::ProfShopPanel>()->hearts);
      default: return {Home().HeartCountText.get(), Home().HeartTimeText.get()};
    }
  }
};

TEST_P(HeartScreenTest, TheCountdownGrantsTheHeartShowsAndSavesIt) {
  StartWith([](state::GameMode& m) {
    m.Level = 10;
    m.isRated = true;
    m.HeartCount = 3;
    m.HeartTime = engine::WallClock::Now().AddSeconds(-2395);  // 5 s to go
    m.isLastHeartNeed = false;
  });
  if (GetParam().tab != home::kHomeTab) scene_.footer->ChooseNewPanel(GetParam().tab);
  Seconds(0.5);
  const Labels labels = Of(GetParam().tab);
  ASSERT_NE(labels.count, nullptr);
  ASSERT_NE(labels.time, nullptr);
  EXPECT_EQ(labels.count->Text(), "3");
  EXPECT_EQ(labels.time->Text().substr(0, 4), "00:0") << labels.time->Text();
  engine::WallClock::Advance(10);
  Seconds(6);
  EXPECT_EQ(Mode().HeartCount, 4);
  EXPECT_EQ(labels.count->Text(), "4");
  EXPECT_EQ(state_test::SavedRecord()["HeartCount"], 4);
  EXPECT_EQ(labels.time->Text().substr(0, 3), "49:") << labels.time->Text();
}

INSTANTIATE_TEST_SUITE_P(Screens, HeartScreenTest,
                         ::testing::Values(HeartScreen{"home", home::kHomeTab}, HeartScreen{"shop", home::kShopTab},
                                           HeartScreen{"profile shop", home::kProfileShopTab},
                                           HeartScreen{"catalogue", home::kCatalogTab}));

}  // namespace
}  // namespace home_test
