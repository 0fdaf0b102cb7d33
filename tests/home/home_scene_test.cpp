// The home scene as a player finds it: counters, the play button, the footer tabs.
#include <SDL.h>
#include <gtest/gtest.h>

#include <ostream>

#include "engine/analytics.h"
#include "engine/canvas.h"
#include "engine/platform_events.h"
#include "engine/rect_transform.h"
#include "home/footer_controller.h"
#include "home/rooms/catalog_panel.h"
#include "home/rooms/room_layouts.h"
#include "home/rooms/room_pictures.h"
#include "home/rooms/room_tables.h"
#include "home/shop/shop_panel.h"
#include "home/shop/shop_screens.h"
#include "home/social/prof_shop_panel.h"
#include "home/social/setting.h"
#include "home/widgets/home_art.h"
#include "home/widgets/popups.h"
#include "state/save_load.h"
#include "tests/home/home_fixture.h"
#include "tests/engine/window_events.h"
#include "tests/state/saved_file.h"

namespace home_test {
namespace {

// Plays the home scene as a user would and checks what is shown, where it lies and what the save
// holds. A test writes its player state through StartWith, presses buttons, then steps time so
// that a tab change, a panel or a scene load can finish before it looks. HomeTest presses by
// injected pointer events, while HomeWindowTest sends SDL mouse events through the window's
// scaling. The layout tests turn rectangles and drawn glyphs into world units, with the canvas
// centre at 0, so that objects under different parents can be compared. The last suite runs one
// countdown on four screens, each from its own start.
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
  // Level counts from 0 and the label from 1, so a saved 4 reads as 5.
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
  // The panel made last is the canvas's last child, which is how the test finds it without a
  // pointer from the home.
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
  // Found by name, this is the start panel's button; the home's own one was just seen to be off.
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
  // Outlasts the marker's 0.2 s, so the marker has arrived and the presses in the loop below are
  // accepted.
  Seconds(0.3);
  EXPECT_NEAR(footer.MoverIMG->GetTransform().Position().x,
              footer.FooterBTN[home::kShopTab]->GetTransform().Position().x, 0.5f);

  // The catalogue comes twice on purpose: the second press lands on the button of the tab already
  // chosen, which is off, and must change nothing.
  for (int tab : {home::kCatalogTab, home::kCatalogTab, home::kHomeTab}) {
    SCOPED_TRACE(tab);
    Press(*footer.FooterBTN[size_t(tab)]);
    Seconds(0.3);
    EXPECT_TRUE(scene_.tabs[size_t(tab)]->ActiveSelf());
    EXPECT_EQ(VisiblePanels(scene_), 1);
    // Counting all the buttons catches a tab left behind with its button still off, which looking
    // at the chosen one alone would miss.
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
    // The mouse events travel through SDL's queue, so its event subsystem has to be up before the
    // first click.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
  }
  void TearDown() override {
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
    HomeTest::TearDown();
  }
  // Turns the middle of the object into a window point. Adding 540 and 960 moves the origin from
  // the canvas centre to the lower left; the window has half the pixels and its y runs down. World
  // (0, -800) becomes (540, 160) on the screen and (270, 880) in the window.
  void Click(engine::Object& o) {
    engine::Vec2 corners[4];
    engine::RectOf(o).WorldCorners(corners);
    const engine::Vec2 screen{(corners[0].x + corners[2].x) / 2 + 540, (corners[0].y + corners[2].y) / 2 + 960};
    for (Uint32 type : {Uint32(SDL_MOUSEBUTTONDOWN), Uint32(SDL_MOUSEBUTTONUP)}) {
      const SDL_Point at{int(screen.x / 2), int((1920 - screen.y) / 2)};
      ASSERT_TRUE(test_window::PushMouseButton(type, at)) << SDL_GetError();
      test_window::FeedQueuedEvents(World().Service<engine::Input>(), kScale);
      // A frame after each event lets the scene see the button down before it sees it up.
      Frames(1);
    }
  }
  // Must agree with the halving in Click: the window's 540 x 960 is scaled up to the output's 1080
  // x 1920, which brings the point back to where the object is.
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
  // Looked up only now, because the start panel is made by the click above.
  engine::Object* start = World().Find("GoToTripleBTN");
  ASSERT_NE(start, nullptr) << "the start panel is open";
  Click(*start);
  Seconds(3);
  EXPECT_TRUE(World().IsSceneLoaded(state::kTripleScene));
}

// Lowest and highest y of an object's rectangle, world units.
std::pair<float, float> YSpan(engine::Object& o) {
  engine::Vec2 c[4];
  engine::RectOf(o).WorldCorners(c);
  // Starting from a corner, not from 0, keeps the result right for a rectangle wholly above or
  // below the centre, and taking all four makes their order irrelevant.
  float lo = c[0].y, hi = c[0].y;
  for (const engine::Vec2& p : c) {
    lo = std::min(lo, p.y);
    hi = std::max(hi, p.y);
  }
  return {lo, hi};
}

TEST_F(HomeTest, NoRoomItemReachesTheCountersOrTheStarBar) {
  const auto& rooms = home::RoomLayouts();
  for (size_t r = 0; r < rooms.size(); ++r) {
    SCOPED_TRACE(rooms[r].DecorName);
    // The room in view is built from the saved DecorSurface, so each room needs a start of its
    // own. The scene is new each time, which is why the bar and the room are fetched again inside
    // the loop.
    StartWith([r](state::GameMode& m) {
      m.Level = 40;
      m.DecorSurface = int(r);
    });
    engine::Object* bar = Home().GetObject().FindChild("MainTop/StarBar");
    ASSERT_NE(bar, nullptr);
    // The bar's lowest y is the limit: the highest y of an item must stay strictly below it. World
    // units make the two comparable although the bar hangs under MainTop and the item under the
    // room.
    const float barBottom = YSpan(*bar).first;
    engine::Object* room = Home().CurrentRoom();
    ASSERT_NE(room, nullptr);
    for (const home::Placement& item : rooms[r].items) {
      // The wall and the floor are the room's backdrop, drawn behind everything.
      if (item.layer <= 1) continue;
      engine::Object* o = room->FindChild(item.name);
      ASSERT_NE(o, nullptr) << item.name;
      EXPECT_LT(YSpan(*o).second, barBottom) << item.name << " reaches up into the star bar";
    }
  }
}

TEST_F(HomeTest, EveryNumberOnTheHomeIsInOneDigitSystemAndAmountsReadWithTimes) {
  StartWith([](state::GameMode& m) { m.Level = 40; });
  // The popups made on demand, opened once each.
  for (const engine::Template& popup : {home::MakeInvitePopup(), home::MakeWheelPopup(), home::MakeRatePanel()})
    (void)World().Instantiate(popup, scene_.canvas);
  Frames(1);
  // Counted so that the test fails if the search finds few labels, when the loop would otherwise
  // pass with nothing to check.
  int labels = 0;
  // The true takes in hidden labels too, so the other tabs are checked without being opened.
  for (engine::Label* label : World().FindAll<engine::Label>(true)) {
    ++labels;
    const std::string& text = label->Text();
    // An amount is to be written with a times sign, so an asterisk in a label counts as a failure.
    EXPECT_EQ(text.find('*'), std::string::npos) << label->GetObject().Name() << ": " << text;
    // Persian and Arabic-Indic digits (U+06F0.., U+0660..) start with these two bytes.
    for (size_t i = 0; i + 1 < text.size(); ++i) {
      // The casts matter: where char is signed, the byte 0xDB would compare as -37 and never
      // match. The Persian five, U+06F5, is the bytes DB B5, and the Arabic-Indic five, U+0665, is
      // D9 A5. The loop stops one byte early because it reads pairs, and i + 1 keeps an empty text
      // from wrapping the unsigned size.
      const auto a = uint8_t(text[i]), b = uint8_t(text[i + 1]);
      const bool persian = a == 0xDB && b >= 0xB0 && b <= 0xB9;
      const bool arabic = a == 0xD9 && b >= 0xA0 && b <= 0xA9;
      EXPECT_FALSE(persian || arabic) << label->GetObject().Name() << ": " << text << " (numbers are Latin digits)";
    }
  }
  EXPECT_GT(labels, 100) << "the home scene and its panels are built";
}

// Every object of that name with a rectangle, shown or not.
std::vector<engine::Object*> Named(engine::World& w, std::string_view name) {
  // A name is not unique here, since several tabs have a HeartTimeText, for example. The caller
  // narrows the result by parent or by children; when nothing matches it is empty.
  std::vector<engine::Object*> out;
  for (engine::RectTransform* rt : w.FindAll<engine::RectTransform>(true))
    if (rt->GetObject().Name() == name) out.push_back(&rt->GetObject());
  return out;
}

// The world rectangle of an object: left, bottom, right, top.
std::array<float, 4> Bounds(engine::Object& o) {
  engine::Vec2 c[4];
  engine::RectOf(o).WorldCorners(c);
  // Seeded with the first corner and then widened by each one, so the result does not depend on
  // the order of the corners.
  std::array<float, 4> b{c[0].x, c[0].y, c[0].x, c[0].y};
  for (const engine::Vec2& p : c) {
    b[0] = std::min(b[0], p.x);
    b[1] = std::min(b[1], p.y);
    b[2] = std::max(b[2], p.x);
    b[3] = std::max(b[3], p.y);
  }
  return b;
}

// The ink of a label in world units (left, bottom, right, top), from its drawn quads.
std::array<float, 4> Ink(engine::Label& label) {
  // Lays the text out at once, so a text set just before is measured without stepping a frame.
  const engine::TextLayout& drawn = label.ForceMeshUpdate();
  const engine::Rect box = engine::RectOf(label.GetObject()).LocalRect();
  const std::array<float, 4> at = Bounds(label.GetObject());
  // Starts inside out so that the first quad sets all four sides. A label that draws no quads
  // keeps left at 1e9 and right at -1e9.
  std::array<float, 4> ink{1e9f, 1e9f, -1e9f, -1e9f};
  for (const engine::GlyphQuad& q : drawn.quads) {
    // A quad lies in the label's local space, so its distance from the local box is added to the
    // box's place in the world. With box.x = -100, the world left at 200 and a quad at -80 that is
    // 30 wide, the ink runs from 220 to 250. Only the position is carried over, so the label must
    // be neither scaled nor turned.
    ink[0] = std::min(ink[0], at[0] + q.dest.x - box.x);
    ink[1] = std::min(ink[1], at[1] + q.dest.y - box.y);
    ink[2] = std::max(ink[2], at[0] + q.dest.x + q.dest.width - box.x);
    ink[3] = std::max(ink[3], at[1] + q.dest.y + q.dest.height - box.y);
  }
  return ink;
}

TEST_F(HomeTest, TheRoomCardsNameStaysInsideItsBorderForEveryRoom) {
  StartWith([](state::GameMode& m) { m.Level = 40; });
  engine::Label& name = *Home().RoomBTNText;
  const std::array<float, 4> card = Bounds(*Home().RoomBTN);
  // The ink must keep this many world units from the card's left, right and bottom edges.
  constexpr float kBorder = 6;
  for (const std::string& room : {std::string("اتاق نشیمن"), std::string("سالن جدید"), std::string("به زودی ..."),
                                  std::string("اتاق پذیرایی")}) {
    SCOPED_TRACE(room);
    // The names are put straight into the label, so one start serves for all of them; Ink lays out
    // each new text itself.
    name.SetText(room);
    const std::array<float, 4> ink = Ink(name);
    EXPECT_GE(ink[0], card[0] + kBorder);
    EXPECT_GE(ink[1], card[1] + kBorder) << "the name crosses the card's bottom border";
    EXPECT_LE(ink[2], card[2] - kBorder);
  }
}

TEST_F(HomeTest, APacksContentLinesStayClearOfTheirIcons) {
  StartWith([](state::GameMode& m) { m.Level = 40; });
  int rows = 0;
  // Takes rows that are not on show as well, so the shop tab need not be opened first.
  for (engine::Object* row : Named(World(), "Row")) {
    engine::Object* icon = row->FindChild("Icon");
    engine::Object* text = row->FindChild("Text");
    // Other objects may be called Row too; only those with both an icon and a text label are
    // measured.
    if (!icon || !text || !text->GetComponent<engine::Label>()) continue;
    ++rows;
    engine::Label& label = *text->GetComponent<engine::Label>();
    SCOPED_TRACE(label.Text());
    const std::array<float, 4> ink = Ink(label), pictured = Bounds(*icon), box = Bounds(*text);
    // The words stand to the left of the icon, so the right end of the ink must not pass the
    // icon's left edge. It is the ink that counts and not the text's box, as a long line can draw
    // beyond its box.
    EXPECT_LE(ink[2], pictured[0]) << "the words run under the icon";
    EXPECT_GE(ink[0], box[0] - 1) << "the words run out of their row";
  }
  EXPECT_GT(rows, 20) << "the shop's packs are built";
}

TEST_F(HomeTest, TheLeftColumnsLabelsSitOnADarkPill) {
  StartWith([](state::GameMode& m) { m.Level = 40; });
  for (const char* path : {"InviteBTN/LabelBG", "WheelBTN/LabelBG"}) {
    SCOPED_TRACE(path);
    engine::Object* pill = scene_.MainLeft->FindChild(std::string("LeftMainPanel/") + path);
    ASSERT_NE(pill, nullptr);
    const engine::Color c = pill->GetComponent<engine::Graphic>()->color;
    // The weights give perceived brightness, green counting most: a grey of 0.2 in all three
    // channels gives 0.2 and passes, pure green gives 0.59 and fails. The alpha check below keeps
    // the pill from being dark but nearly see-through.
    EXPECT_LT(0.3f * c.r + 0.59f * c.g + 0.11f * c.b, 0.3f);
    EXPECT_GT(c.a, 0.7f);
    engine::Object* label = pill->FindChild("Label");
    ASSERT_NE(label, nullptr);
    const std::array<float, 4> ink = Ink(*label->GetComponent<engine::Label>()), back = Bounds(*pill);
    EXPECT_GE(ink[0], back[0]);
    EXPECT_LE(ink[2], back[2]);
    // The canvas is 1080 wide and centred on 0, so -540 is the left edge of the screen.
    EXPECT_GE(back[0], -540) << "the pill stays on the screen";
  }
}

TEST_F(HomeTest, TheSettingsTabShowsAGearAndEveryTabPutsTheHeartTimeUnderItsPill) {
  StartWith([](state::GameMode& m) { m.Level = 40; });
  engine::Object* icon = scene_.footer->FooterBTN[4]->FindChild("Icon");
  ASSERT_NE(icon, nullptr);
  // Compares the bitmaps by identity, not by pixels, so it relies on HomeArt giving the same
  // bitmap each time it is asked for a name.
  EXPECT_EQ(icon->GetComponent<engine::Image>()->sprite.bitmap, home::HomeArt("gear").bitmap);
  EXPECT_NE(icon->GetComponent<engine::Image>()->sprite.bitmap, home::HomeArt("trophy").bitmap);
  // Shop, rooms and profile tabs: the countdown is centred under the heart pill.
  for (int tab : {0, 1, 3}) {
    SCOPED_TRACE(tab);
    engine::Object* time = nullptr;
    engine::Object* pill = nullptr;
    for (engine::Object* o : Named(World(), "HeartTimeText"))
      if (o->IsChildOf(*scene_.tabs[size_t(tab)])) time = o;
    for (engine::Object* o : Named(World(), "HeartTime"))
      if (o->IsChildOf(*scene_.tabs[size_t(tab)])) time = o;
    // The pill goes by either of two names. The Graphic check leaves out a plain container of the
    // same name, whose rectangle need not be the one that is drawn.
    for (const char* name : {"HeartCounter", "Hearts"})
      for (engine::Object* o : Named(World(), name))
        if (o->IsChildOf(*scene_.tabs[size_t(tab)]) && o->GetComponent<engine::Graphic>()) pill = o;
    ASSERT_NE(time, nullptr);
    ASSERT_NE(pill, nullptr);
    const std::array<float, 4> t = Bounds(*time), p = Bounds(*pill);
    EXPECT_NEAR((t[0] + t[2]) / 2, (p[0] + p[2]) / 2, 40) << "centred under the pill";
    // The top of the time may overlap the pill by up to 30 units: with a pill from 800 to 860, a
    // time whose top is at 830 still passes and one at 840 does not.
    EXPECT_LE(t[3], p[1] + 30) << "below the pill, not beside it";
  }
}

TEST(MarkerArt, AWallOrFloorMarkerIsAFramedSwatchNotABlank) {
  const auto& icons = home::MarkerIcons();
  for (const home::MarkerRow& row : home::MarkerRows()) {
    const std::string name = row.name;
    if (!name.ends_with("_Wall") && !name.ends_with("_Floor")) continue;
    SCOPED_TRACE(name);
    // The cast also catches a negative index, which turns into a huge one and fails here before it
    // is used.
    ASSERT_LT(size_t(row.icon), icons.size());
    const engine::Bitmap& bm = *icons[size_t(row.icon)].bitmap;
    // Some dark ink near the edge: the frame that sets the pale surface off the marker's disc.
    int dark = 0;
    for (int y = 0; y < bm.height; ++y)
      for (int x = 0; x < bm.width; ++x) {
        const engine::Color32 c = bm.At(x, y);
        // Adds 1 for a pixel that is nearly opaque and dark in all three channels, so transparent
        // black around the swatch is not taken for ink.
        dark += c.a > 200 && c.r < 90 && c.g < 90 && c.b < 90;
      }
    // The limit grows with the picture: one 64 pixels wide needs at least 129 dark pixels, more
    // than two full rows.
    EXPECT_GT(dark, bm.width * 2);
  }
}

// Whether the middle of `o` lies inside the view `view` on the screen.
[[nodiscard]] bool InView(engine::Object& o, engine::Object& view) {
  engine::Vec2 card[4], frame[4];
  engine::RectOf(o).WorldCorners(card);
  engine::RectOf(view).WorldCorners(frame);
  // Only the height of the middle is compared, so a card cut by the view's edge still counts as in
  // view while its middle is inside.
  const float y = (card[0].y + card[2].y) / 2;
  return y > std::min(frame[0].y, frame[2].y) && y < std::max(frame[0].y, frame[2].y);
}

TEST_F(HomeWindowTest, ALockedRoomsCardAndTheNextRoomsCloseAnswerTheMouse) {
  StartWith([](state::GameMode& m) {
    m.Level = 30;
    m.Upgrade = 21;  // the living room is complete
    m.isRated = true;
  });
  Click(*scene_.footer->FooterBTN[home::kCatalogTab]);
  Seconds(0.3);
  // The card is kept over the next click, because the tap is expected to leave the catalogue open
  // and show the hint on this same card.
  engine::Object* card = scene_.tabs[home::kCatalogTab]->FindChild("ScrollPanel/Room2");
  ASSERT_NE(card, nullptr);
  Click(*card->FindChild("Choose"));
  Seconds(0.3);
  EXPECT_TRUE(scene_.tabs[home::kCatalogTab]->ActiveSelf()) << "the tap stays in the catalogue";
  EXPECT_TRUE(card->FindChild("LockHint")->ActiveSelf()) << "and says why";

  Click(*scene_.footer->FooterBTN[home::kHomeTab]);
  Seconds(0.3);
  // With the current room complete, the room button opens the panel that offers the next one.
  Click(*Home().RoomBTN);
  Seconds(0.3);
  ASSERT_TRUE(Home().UnlockDecorPanel->ActiveSelf());
  Click(*Home().UnlockDecorPanel->FindChild("Card/CloseBTN"));
  EXPECT_FALSE(Home().UnlockDecorPanel->ActiveSelf());
  // Closing the panel must not move the player on: the save still has the first room.
  EXPECT_EQ(state::SaveLoad::Load().DecorSurface, 0);
}

// Keeps the analytics events in a list that belongs to the test. The analytics take ownership of
// the recorder itself, so the test could not safely read a list held inside it.
class RecordingEvents final : public engine::AnalyticsService {
 public:
  explicit RecordingEvents(std::vector<std::pair<std::string, double>>& events) : events_(events) {}
  void Initialize() override {}
  // The events of the home's two buttons (the shop announces itself at each start).
  void Event(std::string_view name, double value) override {
    if (name == "LevelID" || name == "DecorSurface") events_.emplace_back(name, value);
  }

 private:
  // A reference, so the list must outlive the recorder; the test sets the backend back to null
  // before its list goes out of scope.
  std::vector<std::pair<std::string, double>>& events_;
};

TEST_F(HomeWindowTest, ThePlayAndRoomButtonsSendTheLevelAndTheRoom) {
  StartWith([](state::GameMode& m) {
    m.Level = 16;  // shown as 17: the event carries the index
    m.DecorSurface = 1;
    m.isRated = true;
  });
  std::vector<std::pair<std::string, double>> events;
  engine::Analytics::SetBackend(std::make_unique<RecordingEvents>(events));
  Click(*Home().RoomBTN);
  Seconds(1);
  EXPECT_EQ(events, (std::vector<std::pair<std::string, double>>{{"DecorSurface", 1}}));
  events.clear();
  // Starts again to get a home with nothing open over it. Only the room is edited: Level 16 comes
  // from the save of the first start, which is why the event below still carries 16.
  StartWith([](state::GameMode& m) { m.DecorSurface = 0; });
  Click(*Home().GoToTripleBTN);
  EXPECT_EQ(events, (std::vector<std::pair<std::string, double>>{{"LevelID", 16}}));
  engine::Analytics::SetBackend(nullptr);
}

TEST_F(HomeWindowTest, ThePlusOfACounterOpensTheShopOnThePacksThatSellItAndGrantsNothing) {
  StartWith([](state::GameMode& m) {
    m.Level = 3;
    m.Coin = 120;
    m.Gem = 7;
  });
  struct Case {
    const char* counter;
    const char* packOnView;   // a pack of the row that sells it
    const char* packOffView;  // a pack of the other row
  };
  // Each counter is paired with a pack that must be in view and one that must not, so a shop that
  // opens at the same place for both counters fails one of the two.
  for (const Case c : {Case{"CoinCounter", "Pack6", "Pack0"}, Case{"GemCounter", "Pack0", "Pack10"}}) {
    SCOPED_TRACE(c.counter);
    // The pass before ended on the shop tab, and the plus can only be clicked with the home on
    // show.
    Click(*scene_.footer->FooterBTN[home::kHomeTab]);
    Seconds(0.3);
    engine::Object* plus = scene_.MainTop->FindChild(std::string(c.counter) + "/Plus");
    ASSERT_NE(plus, nullptr);
    Click(*plus);
    Seconds(0.3);
    EXPECT_TRUE(scene_.tabs[home::kShopTab]->ActiveSelf()) << "the shop tab is shown";
    EXPECT_FALSE(Home().GetObject().ActiveSelf());
    engine::Object* view = scene_.tabs[home::kShopTab]->FindChild("Packs");
    ASSERT_NE(view, nullptr);
    engine::Object* on = view->FindChild(std::string("Content/") + c.packOnView);
    engine::Object* off = view->FindChild(std::string("Content/") + c.packOffView);
    ASSERT_TRUE(on && off);
    EXPECT_TRUE(InView(*on, *view)) << c.packOnView << " is in view";
    EXPECT_FALSE(InView(*off, *view)) << c.packOffView << " is scrolled away";
    // Read from the save. Both passes share one start, so the amounts must be unchanged after the
    // second plus as well.
    const state::SaveData saved = state::SaveLoad::Load();
    EXPECT_EQ(saved.Coin, 120) << "nothing is granted";
    EXPECT_EQ(saved.Gem, 7);
  }
}

TEST_F(HomeWindowTest, AnOwnedPictureIsChosenByATapShownOnTheHomeAndSettingsAndKeptAfterARestart) {
  StartWith([](state::GameMode& m) {
    m.Level = 3;
    m.Gem = 7;
  });
  // Tells whether an image shows an avatar by comparing bitmap identity, and is false for an empty
  // handle. Home() is looked up at each call, so this still works after the restart below, when
  // the scene is a new one.
  const auto shows = [this](const engine::Handle<engine::Image>& image, int avatar) {
    return image && image->sprite.bitmap == Home().ProfileIMG.at(size_t(avatar)).bitmap;
  };
  auto card = [this](int avatar) { return scene_.tabs[home::kProfileShopTab]->FindChild("Prof" + std::to_string(avatar)); };
  auto inUse = [&](int avatar) { return card(avatar)->FindChild("InUse")->ActiveSelf(); };

  Click(*scene_.footer->FooterBTN[home::kProfileShopTab]);
  Seconds(0.3);
  EXPECT_TRUE(inUse(0)) << "the card in use says so";
  Click(*card(2));  // 5 gems: bought, not chosen
  // 7 gems less the price of 5 leave 2. The first tap only buys, so the saved picture is still 0.
  EXPECT_EQ(state::SaveLoad::Load().Gem, 2);
  EXPECT_EQ(state::SaveLoad::Load().ProfileIndex, 0);
  Click(*card(2));  // owned now: chosen
  EXPECT_EQ(state::SaveLoad::Load().Gem, 2) << "choosing costs nothing";
  EXPECT_EQ(state::SaveLoad::Load().ProfileIndex, 2);
  EXPECT_TRUE(inUse(2));
  EXPECT_FALSE(inUse(0));
  EXPECT_TRUE(shows(Home().MainFormprofile, 2)) << "the home's picture";
  Click(*scene_.footer->FooterBTN[home::kFifthTab]);
  Seconds(0.3);
  ASSERT_NE(home::Setting::Instance.get(), nullptr);
  EXPECT_TRUE(shows(home::Setting::Instance->MainFormprofile, 2)) << "the settings page's picture";
  Click(*scene_.footer->FooterBTN[home::kProfileShopTab]);
  Seconds(0.3);
  Click(*card(1));  // a free one
  EXPECT_EQ(state::SaveLoad::Load().ProfileIndex, 1);
  EXPECT_EQ(state::SaveLoad::Load().Gem, 2);
  // Goes back to the bought picture, so that the restart has to bring back a choice that is not
  // the default 0.
  Click(*card(2));

  // Start and not StartWith, which would save the state itself: what the new home shows is what
  // the taps have saved.
  Start();
  EXPECT_TRUE(shows(Home().MainFormprofile, 2)) << "kept after a restart";
  Click(*scene_.footer->FooterBTN[home::kProfileShopTab]);
  Seconds(0.3);
  EXPECT_TRUE(inUse(2));
  EXPECT_FALSE(inUse(1));
}

// The heart counter of each screen that shows one: a step begun at 3 hearts
// takes 2400 s; when its countdown runs out the heart is granted, shown and
// saved, and the next step (at 4 hearts, 3000 s) counts down.
struct HeartScreen {
  const char* name;
  int tab;
};
// GoogleTest finds this by the argument's namespace and prints the screen's name for a parameter,
// where it would otherwise print raw bytes.
void PrintTo(const HeartScreen& h, std::ostream* os) { *os << h.name; }
class HeartScreenTest : public HomeTest, public ::testing::WithParamInterface<HeartScreen> {
 protected:
  // Plain pointers into the current scene, so they are good only until the next start.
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
      // The home panel holds its two labels itself, while the three tabs above hold theirs in a
      // counter object.
      default: return {Home().HeartCountText.get(), Home().HeartTimeText.get()};
    }
  }
};

TEST_P(HeartScreenTest, TheCountdownGrantsTheHeartShowsAndSavesIt) {
  StartWith([](state::GameMode& m) {
    m.Level = 10;
    m.isRated = true;
    m.HeartCount = 3;
    // 2400 s for the step less the 2395 s already gone leaves 5 s.
    m.HeartTime = engine::WallClock::Now().AddSeconds(-2395);  // 5 s to go
    m.isLastHeartNeed = false;
  });
  if (GetParam().tab != home::kHomeTab) scene_.footer->ChooseNewPanel(GetParam().tab);
  Seconds(0.5);
  const Labels labels = Of(GetParam().tab);
  ASSERT_NE(labels.count, nullptr);
  ASSERT_NE(labels.time, nullptr);
  EXPECT_EQ(labels.count->Text(), "3");
  // Only the start is compared, as some time passes during the start: 00:04 and 00:01 both fit.
  EXPECT_EQ(labels.time->Text().substr(0, 4), "00:0") << labels.time->Text();
  // The wall clock jumps past the moment the heart is due, and the 6 s of frames that follow let
  // the counter on the screen run out its 5 s as well.
  engine::WallClock::Advance(10);
  Seconds(6);
  EXPECT_EQ(Mode().HeartCount, 4);
  EXPECT_EQ(labels.count->Text(), "4");
  EXPECT_EQ(state_test::SavedRecord()["HeartCount"], 4);
  // The next step is 3000 s, or 50:00, and some seconds of it are gone by now: with 5 gone, 2995 s
  // reads 49:55.
  EXPECT_EQ(labels.time->Text().substr(0, 3), "49:") << labels.time->Text();
}

INSTANTIATE_TEST_SUITE_P(Screens, HeartScreenTest,
                         ::testing::Values(HeartScreen{"home", home::kHomeTab}, HeartScreen{"shop", home::kShopTab},
                                           HeartScreen{"profile shop", home::kProfileShopTab},
                                           HeartScreen{"catalogue", home::kCatalogTab}));

}  // namespace
}  // namespace home_test
