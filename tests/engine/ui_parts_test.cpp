// Scroll lists, label hooks, screen conversions and tweens on UI components.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/bidi_runs.h"
#include "engine/text_system.h"

#include "engine/button.h"
#include "engine/image.h"
#include "engine/label.h"
#include "engine/layout_group.h"
#include "engine/object_tweens.h"
#include "engine/screen_space.h"
#include "engine/scroll_list.h"
#include "engine/world.h"
#include "ui_fixture.h"

namespace engine {
namespace {

using testing::UiFixture;
using K = PointerEvent::Kind;

// A 400 x 400 view over a 400 x 1000 list of content, with a button in it.
struct ScrollFixture : ::testing::Test {
  // The content hangs from the view's top: its anchors stretch it to the view's width and its
  // pivot is on its upper edge, so a sizeDelta of {0, 1000} means 400 wide and 1000 high, and the
  // anchored y is how far it has been scrolled up. That leaves 1000 - 400 = 600 to scroll.
  void SetUp() override {
    Object& view = ui.Box("View", {-200, -200, 400, 400});
    list = &view.AddComponent<ScrollList>();
    Object& c = ui.world().CreateObject("Content", &view);
    RectTransform& rt = RectOf(c);
    rt.anchorMin = {0, 1};
    rt.anchorMax = {1, 1};
    rt.pivot = {0.5f, 1};
    rt.sizeDelta = {0, 1000};
    rt.SetAnchoredPosition({0, 0});
    list->content = &rt;
    Object& b = ui.Box("Row", {-200, 0, 400, 200}, &c);
    // Measured from the content's pivot at canvas y 200, so the 200 high row covers y 0 to 200,
    // the upper half of the view.
    b.GetTransform().SetLocalPosition({0, -100, 0});
    b.AddComponent<Button>().onClick.AddListener([this] { ++clicks; });
    ui.harness.StepFrames(1);
  }
  Vec2 ContentAt() { return list->content->AnchoredPosition(); }
  UiFixture ui;
  ScrollList* list = nullptr;
  int clicks = 0;
};

TEST_F(ScrollFixture, DragMovesTheContentAndIsNoClick) {
  ui.Pointer(K::Down, {0, 100});
  ui.harness.StepFrames(1);
  ui.Pointer(K::Move, {0, 200});
  ui.harness.StepFrames(1);
  // The content follows the pointer by the full 100, measured from the press, and the row now
  // covers y 100 to 300.
  EXPECT_FLOAT_EQ(ContentAt().y, 100);
  ui.Pointer(K::Up, {0, 200});
  ui.harness.StepFrames(1);
  EXPECT_EQ(clicks, 0);
  list->StopMovement();
  ui.Tap({0, 50});  // the row moved up with the content, out of that point
  EXPECT_EQ(clicks, 0);
  ui.Tap({0, 150});
  EXPECT_EQ(clicks, 1);
  ui.Tap({0, 250});  // above the view the row is clipped away
  EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollFixture, ContentStaysWithinItsBounds) {
  ui.Swipe({0, 0}, {0, -300});  // pulling down at the top does nothing
  EXPECT_FLOAT_EQ(ContentAt().y, 0);
  // Two swipes of 380 ask for 760, more than the 600 there is, so the content must stop at its
  // end. Both start and finish 10 inside the view's edges.
  ui.Swipe({0, -190}, {0, 190});
  ui.Swipe({0, -190}, {0, 190});
  ui.harness.StepSeconds(2);  // the glide ends at the bottom
  EXPECT_FLOAT_EQ(ContentAt().y, 600);
  EXPECT_FLOAT_EQ(list->NormalizedPosition().y, 1);
  list->SetNormalizedPosition({0, 0.5f});
  EXPECT_FLOAT_EQ(ContentAt().y, 300);
}

TEST(LabelTest, BeforeDrawHooksMoveTheDrawnQuadsAndMayLayOutAgain) {
  UiFixture ui;
  Object& o = ui.world().CreateObject("Curved", ui.canvasObject);
  RectOf(o).Place({0.5f, 0.5f}, {600, 100});
  auto& label = o.AddComponent<Label>();
  label.SetText("مرحله ۱۲");
  int runs = 0;
  // The hook runs inside ForceMeshUpdate on the finished layout and may change it in place. It
  // calls ForceMeshUpdate itself; were that to start a new pass, the hook would run again and
  // never return.
  const int id = label.AddBeforeDraw([&](TextLayout& layout) {
    ++runs;
    (void)label.ForceMeshUpdate();  // re-entry gets the current pass, no loop
    for (GlyphQuad& q : layout.quads)
      for (Vec2& c : q.corners) c.y += 50;
  });
  const TextLayout& drawn = label.ForceMeshUpdate();
  ASSERT_FALSE(drawn.quads.empty());
  EXPECT_EQ(runs, 1);
  // The hook shifts the corners and leaves dest alone, so dest still tells where the quad was laid
  // out: corner 0 is its upper left, now 50 higher.
  EXPECT_FLOAT_EQ(drawn.quads[0].corners[0].y, drawn.quads[0].dest.y + drawn.quads[0].dest.height + 50);
  label.RemoveBeforeDraw(id);
  EXPECT_FLOAT_EQ(label.ForceMeshUpdate().quads[0].corners[0].y,
                  drawn.quads[0].dest.y + drawn.quads[0].dest.height);
}

// The drawn text as its characters (the clusters of its quads, in logical order).
std::vector<int> ShownClusters(const TextLayout& layout) {
  std::vector<int> out;
  for (const GlyphQuad& q : layout.quads) out.push_back(q.cluster);
  // Quads follow the order on screen, and unique drops only neighbouring repeats, so the sort must
  // come first. One character may give several quads.
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

// The ink in the glyph atlas: texels any glyph covers.
size_t AtlasInk(World& world) {
  const Bitmap& atlas = world.Service<TextSystem>().Get()->Atlas().Pixels();
  size_t ink = 0;
  // Alpha is the fourth byte of a texel, so the walk starts at 3 and goes on by 4: bytes 3, 7, 11.
  for (size_t i = 3; i < atlas.rgba.size(); i += 4) ink += atlas.rgba[i] != 0;
  return ink;
}

// Follows the ink and the atlas generation through a load, a scene change, a still stretch and two
// unloads. The Coins label lives outside both scenes, so it has to come through the renewals with
// fresh quads.
TEST(LabelTest, TheGlyphsOfAScreenLeaveTheAtlasWhenTheSceneChangesAndTheLabelsLeftAreLaidOutAfresh) {
  UiFixture ui;
  World& w = ui.world();
  testing::HeadlessScreen screen(w, 540, 960);
  auto text = [&](World& world, Object& canvas, const char* name, const char* words, float size) {
    Object& o = world.CreateObject(name, &canvas);
    RectOf(o).Place({0.5f, 0.5f}, {900, 300});
    auto& label = o.AddComponent<Label>();
    label.SetFontSize(size);
    label.SetText(words);
    return &label;
  };
  auto scene = [&](const char* name, const char* words, float size) {
    // This runs later, when the scene loads, so name, words and size are copied; text is taken by
    // reference and outlives the loads.
    w.RegisterScene(name, [&text, name, words, size](World& world) {
      Object& canvas = world.CreateObject(std::string(name) + "Canvas");
      canvas.AddComponent<Canvas>();
      text(world, canvas, "Text", words, size);
    });
  };
  scene("Cover", "ولومبرا", 150);
  scene("Level", "مرحله", 30);
  const Typesetter& ts = *w.Service<TextSystem>().Get();
  // Loading may take several frames: this steps until the operation reports done, up to a limit,
  // and then one frame more so that the labels now in view are laid out.
  auto settle = [&](const std::shared_ptr<const SceneOperation>& op) {
    ui.harness.StepUntil([&] { return op->IsDone(); }, 10);
    ui.harness.StepFrames(1);
  };
  Label* stays = text(w, *ui.canvasObject, "Coins", "سکه", 40);
  ui.harness.StepFrames(1);
  const size_t coinsInk = AtlasInk(w);
  settle(w.LoadScene({.name = "Cover", .additive = true}));
  const size_t withTitle = AtlasInk(w);
  ASSERT_GT(withTitle, coinsInk * 3) << "the title is drawn";

  // The cover is hidden as the level comes in, as the game does it: its title goes.
  uint32_t generation = ts.Atlas().Generation();
  // This has to come before the load: a title still in view would need its glyphs, and the ink
  // could not fall.
  w.Find("CoverCanvas")->SetActive(false);
  settle(w.LoadScene({.name = "Level", .additive = true}));
  EXPECT_EQ(ts.Atlas().Generation(), generation + 1);
  EXPECT_LT(AtlasInk(w), withTitle / 2);
  // A layout carries the generation it was made for. After a renewal its old source rectangles
  // could point at places that hold other glyphs, so the two numbers must agree.
  EXPECT_EQ(stays->ForceMeshUpdate().atlasGeneration, ts.Atlas().Generation()) << "laid out again";
  EXPECT_FALSE(stays->ForceMeshUpdate().quads.empty());

  generation = ts.Atlas().Generation();
  ui.harness.StepFrames(3);
  EXPECT_EQ(ts.Atlas().Generation(), generation) << "the screen stays: so does the atlas";

  settle(w.UnloadScene("Level"));
  settle(w.UnloadScene("Cover"));
  EXPECT_EQ(AtlasInk(w), coinsInk) << "only the label left is in the atlas";
}

TEST(LabelTest, AFittedLabelShrinksToItsFloorThenCutsWholeCharactersBeforeAnEllipsis) {
  UiFixture ui;
  Object& o = ui.world().CreateObject("Name", ui.canvasObject);
  RectOf(o).Place({0.5f, 0.5f}, {400, 80});
  auto& label = o.AddComponent<Label>();
  label.SetFontSize(50);
  // 50 is the wanted size and 30 the smallest allowed; characters are cut only when the text is
  // still too wide at 30.
  label.SetFit(30);
  const float box = 400;
  Typesetter& ts = *ui.world().Service<TextSystem>().Get();
  struct Case {
    const char* name;
    std::string text;
    bool shrinks, cut;
  };
  for (const Case& c : {Case{"short stays as it is", "Ali", false, false},
                        Case{"a little too wide shrinks", std::string(12, 'W'), true, false},
                        Case{"twenty W are cut", std::string(20, 'W'), true, true},
                        Case{"Persian is cut too", "محمدرضامحمدرضامحمدرضا محمدرضا", true, true},
                        Case{"three wide ligatures", "\uFDFD\uFDFD\uFDFD", true, true}}) {
    SCOPED_TRACE(c.name);
    label.SetText(c.text);
    const TextLayout& drawn = label.ForceMeshUpdate();
    ASSERT_FALSE(drawn.quads.empty());
    EXPECT_LE(drawn.width, box);
    for (const GlyphQuad& q : drawn.quads) {
      EXPECT_GE(q.dest.x, -box / 2 - 1);
      EXPECT_LE(q.dest.x + q.dest.width, box / 2 + 1);
    }
    EXPECT_EQ(label.Text(), c.text) << "the text itself is kept";
    const TextLayout natural = ts.Layout(c.text, label.Style(), {0, 0, 1e6f, 80});
    if (c.shrinks) {
      EXPECT_LT(drawn.width, natural.width);
    } else {
      EXPECT_FLOAT_EQ(drawn.width, natural.width);
    }
    // A cut drops the characters at the logical end and shows "…" in their place.
    const std::vector<int> shown = ShownClusters(drawn), all = ShownClusters(natural);
    if (c.cut) {
      const int count = int(DecodeUtf8(c.text).size());
      // count is in characters, as clusters are: of twenty W the last is 19, so the highest
      // cluster shown must be below 19. The ellipsis is looked for at that highest cluster.
      EXPECT_LT(shown.back(), count - 1);
      uint32_t last = 0;
      for (const GlyphQuad& q : drawn.quads)
        if (q.cluster == shown.back()) last = q.glyph;
      std::vector<uint32_t> ellipses;
      // Beside a Persian letter the ellipsis may come from another face and have another glyph
      // number, so both are accepted.
      for (const char* e : {"…", "ب…"})
        for (const GlyphQuad& q : ts.Layout(e, label.Style(), {0, 0, 1e6f, 80}).quads) ellipses.push_back(q.glyph);
      EXPECT_NE(std::find(ellipses.begin(), ellipses.end(), last), ellipses.end()) << "ends with an ellipsis";
    } else {
      EXPECT_EQ(shown, all);
    }
  }
  label.SetFit(0);
  label.SetText(std::string(20, 'W'));
  EXPECT_GT(label.ForceMeshUpdate().width, box) << "without fitting the text runs out";
}

TEST(ScreenSpaceTest, LetterboxedScreenPointsMapToTheCanvasAndBack) {
  UiFixture ui;
  ScreenSpace& s = ui.world().Service<ScreenSpace>();
  Viewport v;
  v.deviceWidth = 1000;  // wider than 9:16: bars left and right, 0.5 px per unit
  v.deviceHeight = 960;
  // A 9:16 canvas at height 960 is 540 wide, which leaves bars of (1000 - 540) / 2 = 230. So x 230
  // is the canvas's left edge, and 230 + 1080 / 2 = 770 its right.
  s.SetViewport(v);
  EXPECT_EQ(s.ScreenToWorld({500, 480}), Vec2(0, 0));
  EXPECT_EQ(s.ScreenToWorld({230, 0}), Vec2(-540, -960));  // lower-left corner of the canvas
  EXPECT_EQ(s.WorldToScreen({540, 960}), Vec2(770, 960));
  Object& parent = ui.world().CreateObject("Parent");
  parent.GetTransform().SetPosition({100, 0, 0});
  parent.GetTransform().SetLocalScale({2, 2, 1});
  EXPECT_EQ(s.ScreenToLocal(parent, {550, 480}), Vec2(0, 0));
  // The point is 100 right of and 100 above the screen's centre, canvas (200, 200); less the
  // parent's (100, 0) and divided by 2 that is (50, 100).
  EXPECT_EQ(s.ScreenToLocal(parent, {600, 580}), Vec2(50, 100));
}

TEST(UiTweenTest, FadeFillAndSizeTweensReachTheComponents) {
  UiFixture ui;
  Object& row = ui.world().CreateObject("Row", ui.canvasObject);
  RectOf(row).Place({0.5f, 0.5f}, {600, 100});
  row.AddComponent<HorizontalLayoutGroup>();
  Object& a = ui.world().CreateObject("A", &row);
  RectOf(a).Place({0.5f, 0.5f}, {100, 100});
  auto& img = a.AddComponent<Image>();
  img.type = Image::Type::Filled;
  Object& b = ui.world().CreateObject("B", &row);
  RectOf(b).Place({0.5f, 0.5f}, {100, 100});
  FadeTo(img, 0.0f, 0.5f);
  FillTo(img, 0.25f, 0.5f);
  SizeTo(RectOf(a), Vec2{0, 100}, 0.5f);
  ui.harness.StepSeconds(0.6);
  EXPECT_FLOAT_EQ(img.color.a, 0);
  EXPECT_FLOAT_EQ(img.GetFillAmount(), 0.25f);
  EXPECT_FLOAT_EQ(RectOf(a).Size().x, 0);
  // The shrunken neighbour leaves no gap: B sits in the middle.
  EXPECT_FLOAT_EQ(b.GetTransform().LocalPosition().x, 0);
}

TEST(LayoutGroup, ARightToLeftRowPutsTheFirstChildOnTheRight) {
  UiFixture ui;
  Object& row = ui.world().CreateObject("Row", ui.canvasObject);
  RectOf(row).Place({0.5f, 0.5f}, {600, 100});
  auto& layout = row.AddComponent<HorizontalLayoutGroup>();
  layout.rightToLeft = true;
  std::vector<Object*> kids;
  for (const char* name : {"First", "Second", "Third"}) {
    kids.push_back(&ui.world().CreateObject(name, &row));
    RectOf(*kids.back()).Place({0.5f, 0.5f}, {100, 100});
  }
  // Three children of 100 span 300 about the row's middle, with centres at -100, 0 and 100, and
  // rightToLeft deals them out from the right. Arrange is called directly, so no frame is needed.
  layout.Arrange();
  EXPECT_FLOAT_EQ(kids[0]->GetTransform().LocalPosition().x, 100);
  EXPECT_FLOAT_EQ(kids[1]->GetTransform().LocalPosition().x, 0);
  EXPECT_FLOAT_EQ(kids[2]->GetTransform().LocalPosition().x, -100);
}

TEST(LayoutGroup, EachFrameArrangesTheRowsInViewAndOnlyThose) {
  struct Case {
    const char* what;
    bool hiddenAtFirst, shownLater, switchedOff, copied;
    bool arranged;
  };
  const Case cases[] = {
      {"a row in view", false, false, false, false, true},
      {"a row first shown after some frames", true, true, false, false, true},
      {"a row never shown", true, false, false, false, false},
      {"a row switched off", false, false, true, false, false},
      {"a copy of a row", false, false, false, true, true},
  };
  for (const Case& c : cases) {
    UiFixture ui;
    Object& holder = ui.world().CreateObject("Holder", ui.canvasObject);
    if (c.hiddenAtFirst) holder.SetActive(false);
    Object* row = &ui.world().CreateObject("Row", &holder);
    RectOf(*row).Place({0.5f, 0.5f}, {600, 100});
    auto* layout = &row->AddComponent<HorizontalLayoutGroup>();
    if (c.copied) {
      // A frame passes first, so the original has been through an update when it is copied; the
      // copy must then be arranged in its own right.
      ui.harness.StepFrames(1);
      row = &ui.world().Instantiate(*row, &holder);
      layout = row->GetComponent<HorizontalLayoutGroup>();
    }
    for (const char* name : {"A", "B"}) RectOf(ui.world().CreateObject(name, row)).Place({0.5f, 0.5f}, {100, 100});
    if (c.switchedOff) layout->SetEnabled(false);
    ui.harness.StepFrames(2);
    if (c.shownLater) {
      holder.SetActive(true);
      ui.harness.StepFrames(1);
    }
    // Two children of 100 sit at -50 and 50 once arranged; in a row left alone the first keeps the
    // 0 it was placed at.
    EXPECT_EQ(row->Child(0)->GetTransform().LocalPosition().x, c.arranged ? -50.0f : 0.0f) << c.what;
  }
}

}  // namespace
}  // namespace engine
