// Touch hit order, layout positions, buttons and the text field, headless.
#include <gtest/gtest.h>

#include <functional>

#include "engine/button.h"
#include "engine/draw_list.h"
#include "engine/event_system.h"
#include "engine/layout_group.h"
#include "engine/text_input.h"
#include "engine/world.h"
#include "ui_fixture.h"

namespace engine {
namespace {

using testing::UiFixture;

// Keeps the order of the hits, so a comparison with a list of names checks both which objects were
// hit and which one lies on top.
std::vector<std::string> Names(const std::vector<Object*>& objects) {
  std::vector<std::string> out;
  for (const Object* o : objects) out.push_back(o->Name());
  return out;
}

// Three overlapping boxes A, B, C (C is B's child) and a probe point inside all of them.
struct RaycastCase {
  const char* name;
  std::function<void(UiFixture&, Object& a, Object& b, Object& c)> setup;
  std::vector<std::string> expected;  // topmost first
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// RaycastCase; a failed case then prints its name instead of raw bytes.
void PrintTo(const RaycastCase& c, std::ostream* os) { *os << c.name; }

class RaycastOrder : public ::testing::TestWithParam<RaycastCase> {};

// The probe at (0, 0) lies in all three boxes before setup. Setup runs ahead of the stepped frame,
// so the hit test sees a tree that has been through one frame with the case's change in place.
TEST_P(RaycastOrder, HitsComeTopmostFirst) {
  UiFixture ui;
  Object& a = ui.Box("A", {-100, -100, 200, 200});
  Object& b = ui.Box("B", {-80, -80, 160, 160});
  Object& c = ui.Box("C", {-40, -40, 80, 80}, &b);
  GetParam().setup(ui, a, b, c);
  ui.harness.StepFrames(1);
  EXPECT_EQ(Names(RaycastAll(ui.world(), UiFixture::Screen({0, 0}))), GetParam().expected);
}

// Both fields matter: the sorting order counts once overrideSorting is on. The nested canvas case
// below sets an order of 9 without the flag and keeps plain hierarchy order.
Canvas& OwnCanvas(Object& o, int order) {
  Canvas& c = o.AddComponent<Canvas>();
  c.overrideSorting = true;
  c.sortingOrder = order;
  return c;
}

// With nothing changed the order is C, B, A: a child lies over its parent and a later sibling over
// an earlier one. Sorting orders come before that, so A at 5 goes ahead of C and B, while C at -1
// drops behind A although its parent B stays in front.
INSTANTIATE_TEST_SUITE_P(
    Ui, RaycastOrder,
    ::testing::Values(
        RaycastCase{"hierarchy", [](auto&, auto&, auto&, auto&) {}, {"C", "B", "A"}},
        RaycastCase{"later sibling moved first", [](auto&, Object&, Object& b, auto&) { b.SetAsFirstSibling(); },
                    {"A", "C", "B"}},
        RaycastCase{"override sorting lifts a canvas", [](auto&, Object& a, auto&, auto&) { OwnCanvas(a, 5); },
                    {"A", "C", "B"}},
        RaycastCase{"negative order sinks it", [](auto&, auto&, auto&, Object& c) { OwnCanvas(c, -1); },
                    {"B", "A", "C"}},
        RaycastCase{"nested canvas without override stays in order",
                    [](auto&, Object& a, auto&, auto&) { a.AddComponent<Canvas>().sortingOrder = 9; },
                    {"C", "B", "A"}},
        RaycastCase{"equal orders keep hierarchy order",
                    [](auto&, Object& a, Object& b, auto&) { OwnCanvas(a, 3); OwnCanvas(b, 3); },
                    {"C", "B", "A"}},
        RaycastCase{"group that does not block hides its subtree",
                    [](auto&, auto&, Object& b, auto&) { b.AddComponent<CanvasGroup>().blocksRaycasts = false; },
                    {"A"}},
        RaycastCase{"group that only turns interaction off still blocks",
                    [](auto&, auto&, Object& b, auto&) { b.AddComponent<CanvasGroup>().interactable = false; },
                    {"C", "B", "A"}},
        RaycastCase{"no raycast target", [](auto&, auto&, Object& b, auto&) {
                      // The flag belongs to B's own graphic, so its child C is still hit. Compare
                      // the group case above, where blocksRaycasts on B takes C away as well.
                      b.GetComponent<ShapeImage>()->raycastTarget = false; }, {"C", "A"}},
        RaycastCase{"inactive parent", [](auto&, auto&, Object& b, auto&) { b.SetActive(false); }, {"A"}},
        RaycastCase{"disabled graphic", [](auto&, Object& a, auto&, auto&) {
                      a.GetComponent<ShapeImage>()->SetEnabled(false); }, {"C", "B"}},
        RaycastCase{"rounded corner is a miss", [](auto&, auto&, auto&, Object& c) {
                      // The 80-wide box now spans -2 to 78 on both axes, so the probe is still
                      // inside its square. The distance to its centre is about 53.7, more than the
                      // circle's radius of 40, so the hit falls through to B and A.
                      c.GetTransform().SetPosition({38, 38, 0});
                      c.GetComponent<ShapeImage>()->circle = true; }, {"B", "A"}}),
    testing::CaseName<RaycastCase>);

TEST(RaycastOrderTest, TurnedAndScaledBoxesAreHitInTheirOwnShape) {
  UiFixture ui;
  Object& bar = ui.Box("Bar", {-100, -10, 200, 20});
  // The quarter turn makes the 200 by 20 bar cover x from -10 to 10 and y from -100 to 100. So (0,
  // 90) is inside and (90, 0) is outside, the reverse of the unturned box.
  bar.GetTransform().SetLocalEulerAngles({0, 0, 90});
  ui.harness.StepFrames(1);
  EXPECT_EQ(Names(RaycastAll(ui.world(), UiFixture::Screen({0, 90}))), std::vector<std::string>{"Bar"});
  EXPECT_TRUE(RaycastAll(ui.world(), UiFixture::Screen({90, 0})).empty());
  // Scale applies along the bar's own length, which now reaches 50 from the centre, so 90 misses.
  // No frame is stepped in between: the hit test has to use the transform as it is at the call.
  bar.GetTransform().SetLocalScale({0.5f, 1, 1});
  EXPECT_TRUE(RaycastAll(ui.world(), UiFixture::Screen({0, 90})).empty());
}

// Row children: three 100-wide boxes, spacing 10, centred in a 500-wide row.
struct LayoutFixture : ::testing::Test {
  void SetUp() override {
    Object& row = ui.world().CreateObject("Row", ui.canvasObject);
    RectOf(row).Place({0.5f, 0.5f}, {500, 120});
    layout = &row.AddComponent<HorizontalLayoutGroup>();
    layout->spacing = 10;
    for (const char* n : {"0", "1", "2"}) {
      Object& k = ui.world().CreateObject(n, &row);
      RectOf(k).Place({0.5f, 0.5f}, {100, 100});
      kids.push_back(&k);
    }
  }
  // Steps a frame first so that the layout can place the children, then reads local x in creation
  // order. Inactive children are listed too, so indexes match kids.
  std::vector<float> Xs() {
    ui.harness.StepFrames(1);
    std::vector<float> xs;
    for (Object* k : kids) xs.push_back(k->GetTransform().LocalPosition().x);
    return xs;
  }
  UiFixture ui;
  // The layout and the children belong to ui's world; these are plain pointers that are valid as
  // long as ui lives.
  HorizontalLayoutGroup* layout = nullptr;
  std::vector<Object*> kids;
};

TEST_F(LayoutFixture, ChildrenSitInARowCentredAndFollowSizeChanges) {
  // Three widths and two gaps make 320, so the row starts at -160 and the first centre is -160 +
  // 50 = -110.
  EXPECT_EQ(Xs(), (std::vector<float>{-110, 0, 110}));
  RectOf(*kids[0]).SetSize({40, 100});  // a child shrinking closes the gap
  // The row is now 40 + 10 + 100 + 10 + 100 = 260 wide and starts at -130. The centres follow at
  // -130 + 20, -80 + 50 and 30 + 50.
  EXPECT_EQ(Xs(), (std::vector<float>{-110, -30, 80}));
}

TEST_F(LayoutFixture, AlignmentPaddingAndPivot) {
  layout->horizontal = HorizontalLayoutGroup::Align::Start;
  layout->paddingLeft = 20;
  // From -230 the first centre is -180. The second box begins at -230 + 110 = -120 and the third
  // at -10, which puts its centre at 40. Moving the pivot changes the reported position, not the
  // room taken.
  RectOf(*kids[1]).pivot = {0, 0.5f};
  // The row starts at -250 + 20; the middle child's position is its left edge.
  EXPECT_EQ(Xs(), (std::vector<float>{-180, -120, 40}));
}

TEST_F(LayoutFixture, InactiveChildLeavesNoGapAndScaledChildTakesItsScaledWidth) {
  kids[1]->SetActive(false);
  kids[2]->GetTransform().SetLocalScale({0.5f, 0.5f, 1});
  const auto xs = Xs();
  // 100 + 10 + 50 wide, centred: starts at -80.
  EXPECT_EQ(xs[0], -30);
  // The last box begins at -80 + 100 + 10 = 30 and is 50 wide after scaling, so its centre is 55.
  // The value for the inactive child is left unchecked.
  EXPECT_EQ(xs[2], 55);
}

TEST_F(LayoutFixture, SwitchedOffItLeavesChildrenWhereTheyAre) {
  (void)Xs();
  layout->SetEnabled(false);
  kids[0]->GetTransform().SetLocalPosition({300, 0, 0});
  RectOf(*kids[1]).SetSize({10, 10});
  // The moved child stays at 300, and the shrunken one does not pull its neighbour in: 110 is left
  // over from the first layout.
  EXPECT_EQ(Xs(), (std::vector<float>{300, 0, 110}));
  layout->SetEnabled(true);
  // Switching it on again applies both changes at once: 100 + 10 + 10 + 10 + 100 = 230, so the row
  // starts at -115 and the moved child is taken back to -65.
  EXPECT_EQ(Xs(), (std::vector<float>{-65, 0, 65}));
}

TEST_F(LayoutFixture, AHeldChildKeepsItsRoomAndGoesWhereItsHolderPutsIt) {
  (void)Xs();
  layout->AddHeld(*kids[1]);
  ASSERT_EQ(RowOf(*kids[1]), layout);
  kids[1]->GetTransform().SetLocalPosition({200, 40, 0});
  RectOf(*kids[0]).SetSize({40, 100});
  // The outer children stand where they would with the held one between them at -30, while the
  // held one stays at 200. Its y is checked below because the row must leave both axes to the
  // holder.
  EXPECT_EQ(Xs(), (std::vector<float>{-110, 200, 80}));
  EXPECT_EQ(kids[1]->GetTransform().LocalPosition().y, 40);
  // Letting go hands the position back to the row, so the next frame puts the child in the place
  // that was kept for it.
  layout->RemoveHeld(*kids[1]);
  EXPECT_EQ(Xs(), (std::vector<float>{-110, -30, 80}));
}

struct ButtonFixture : ::testing::Test {
  void SetUp() override {
    Object& o = ui.Box("Button", {-100, -50, 200, 100});
    button = &o.AddComponent<Button>();
    // Scene actions are kept apart from listeners added in code: they survive RemoveAllListeners
    // and are carried over to copies. The tests below rely on this to tell the two kinds apart in
    // the log.
    button->onClick.AddSceneAction([this] { log += "scene;"; });
  }
  UiFixture ui;
  Button* button = nullptr;
  std::string log;
};

TEST_F(ButtonFixture, RemovingListenersKeepsSceneActions) {
  button->onClick.AddListener([this] { log += "code1;"; });
  button->onClick.RemoveAllListeners();
  button->onClick.AddListener([this] { log += "code2;"; });
  ui.Tap({0, 0});
  // The scene action runs before the code listener, and a listener added after the removal works
  // as usual.
  EXPECT_EQ(log, "scene;code2;");
}

TEST_F(ButtonFixture, CopyKeepsSceneActionsOnly) {
  button->onClick.AddListener([this] { log += "code;"; });
  Object& copy = ui.world().Instantiate(button->GetObject(), ui.canvasObject);
  button->GetObject().SetActive(false);
  ui.harness.StepFrames(1);
  // Invoked directly, without a pointer. The copied action still holds this fixture, so the copy
  // writes to the same log, and a listener that had been copied would show up there as "code;".
  copy.GetComponent<Button>()->onClick.Invoke();
  EXPECT_EQ(log, "scene;");
}

struct ClickCase {
  const char* name;
  std::function<void(ButtonFixture&)> act;
  bool clicked;
};

void PrintTo(const ClickCase& c, std::ostream* os) { *os << c.name; }

// WithParamInterface adds the parameter alone. TestWithParam would bring in a second
// ::testing::Test base next to the one from ButtonFixture.
class ButtonClick : public ButtonFixture, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(ButtonClick, ClickNeedsPressAndReleaseOverAnInteractableButton) {
  GetParam().act(*this);
  // The comparison is with exactly one entry, so a case that should click fails if the action runs
  // twice.
  EXPECT_EQ(log == "scene;", GetParam().clicked) << log;
}

using K = PointerEvent::Kind;
INSTANTIATE_TEST_SUITE_P(
    Ui, ButtonClick,
    ::testing::Values(
        ClickCase{"tap", [](ButtonFixture& f) { f.ui.Tap({10, 10}); }, true},
        ClickCase{"press and release in one frame", [](ButtonFixture& f) {
                    // Both events are queued before a frame runs, so a touch shorter than a frame
                    // must still count as a press followed by a release.
                    f.ui.Pointer(K::Down, {0, 0});
                    f.ui.Pointer(K::Up, {0, 0});
                    f.ui.harness.StepFrames(2); }, true},
        ClickCase{"released elsewhere", [](ButtonFixture& f) { f.ui.Swipe({0, 0}, {300, 0}); }, false},
        ClickCase{"pressed elsewhere", [](ButtonFixture& f) { f.ui.Swipe({300, 0}, {0, 0}); }, false},
        ClickCase{"cancelled touch", [](ButtonFixture& f) { f.ui.Swipe({0, 0}, {0, 0}, K::Cancel); }, false},
        ClickCase{"not interactable", [](ButtonFixture& f) { f.button->interactable = false; f.ui.Tap({0, 0}); }, false},
        ClickCase{"disabled", [](ButtonFixture& f) { f.button->SetEnabled(false); f.ui.Tap({0, 0}); }, false},
        ClickCase{"group not interactable", [](ButtonFixture& f) {
                    // The group sits on the canvas, an ancestor of the button: turning interaction
                    // off there reaches down to the button.
                    f.ui.canvasObject->AddComponent<CanvasGroup>().interactable = false;
                    f.ui.Tap({0, 0}); }, false},
        ClickCase{"covered by a panel", [](ButtonFixture& f) {
                    // Created later under the canvas, the panel lies over the button and takes the
                    // touch, though it has no button itself.
                    f.ui.Box("Panel", {-500, -500, 1000, 1000});
                    f.ui.Tap({0, 0}); }, false},
        ClickCase{"covered by a panel that lets touches through", [](ButtonFixture& f) {
                    f.ui.Box("Panel", {-500, -500, 1000, 1000}).AddComponent<CanvasGroup>().blocksRaycasts = false;
                    f.ui.Tap({0, 0}); }, true},
        ClickCase{"child graphic of the button", [](ButtonFixture& f) {
                    // The icon is the topmost hit at this point, so the click has to find its way
                    // up from the graphic to the button on its parent.
                    f.ui.Box("Icon", {-20, -20, 40, 40}, &f.button->GetObject());
                    f.ui.Tap({0, 0}); }, true}),
    testing::CaseName<ClickCase>);

TEST_F(ButtonFixture, PointerOverAndPressShowOnTheButtonAndLeaveNoTrace) {
  Graphic& g = *button->GetObject().GetComponent<ShapeImage>();
  Transform& t = button->GetTransform();
  ui.Pointer(K::Hover, {0, 0});
  ui.harness.StepFrames(2);
  EXPECT_EQ(g.tint, button->highlightedTint);
  ui.Pointer(K::Down, {0, 0});
  ui.harness.StepFrames(2);
  EXPECT_EQ(g.tint, button->pressedTint);
  EXPECT_FLOAT_EQ(t.LocalScale().x, button->pressedScale);
  ui.Pointer(K::Up, {0, 0});
  // The button ends at x = 100, so 400 is well off it. The hover has to move away, or the released
  // button would show its highlighted tint instead of the normal one.
  ui.Pointer(K::Hover, {400, 0});
  ui.harness.StepFrames(3);
  EXPECT_EQ(g.tint, button->normalTint);
  EXPECT_FLOAT_EQ(t.LocalScale().x, 1);
  // No pointer event follows, so the button has to notice the changed flag by itself within a
  // frame.
  button->interactable = false;
  ui.harness.StepFrames(1);
  EXPECT_EQ(g.tint, button->disabledTint);
}

// The hover is looked up again only when the pointer moves, presses or lets
// go; what changes under a pointer at rest still shows by the next press.
TEST_F(ButtonFixture, AButtonShownUnderAPointerAtRestTakesItsNextPress) {
  Object& other = ui.Box("Other", {200, -50, 200, 100});
  Button& late = other.AddComponent<Button>();
  // Hidden while the pointer comes to rest at 300, the middle of this box, so the hover finds
  // nothing there. Showing it later sends no pointer event.
  other.SetActive(false);
  ui.Pointer(K::Hover, {300, 0});
  ui.harness.StepFrames(2);
  other.SetActive(true);
  ui.harness.StepFrames(2);
  ui.Pointer(K::Down, {300, 0});
  ui.harness.StepFrames(2);
  EXPECT_EQ(other.GetComponent<ShapeImage>()->tint, late.pressedTint);
  EXPECT_FLOAT_EQ(other.GetTransform().LocalScale().x, late.pressedScale) << "pressed and under the pointer";
  ui.Pointer(K::Up, {300, 0});
  ui.harness.StepFrames(2);
  EXPECT_EQ(other.GetComponent<ShapeImage>()->tint, late.highlightedTint) << "let go, still under the pointer";
  EXPECT_FLOAT_EQ(other.GetTransform().LocalScale().x, 1);
}

TEST_F(ButtonFixture, PressSelectsTheButtonAndEmptySpaceClearsIt) {
  ui.Tap({0, 0});
  EXPECT_EQ(ui.world().Service<EventSystem>().CurrentSelected(), &button->GetObject());
  // Selection changes on a press that hits nothing too: it is cleared, not left on the last
  // button.
  ui.Tap({400, 800});
  EXPECT_EQ(ui.world().Service<EventSystem>().CurrentSelected(), nullptr);
}

TEST(InputTest, TouchPhasesFollowTheEvents) {
  UiFixture ui;
  Input& in = ui.world().Service<Input>();
  ui.Pointer(K::Down, {0, 0});
  // The third argument is the finger, so two touches are down at once. Moving just the first one
  // below must leave the other Stationary.
  ui.Pointer(K::Down, {50, 0}, 1);
  ui.harness.StepFrames(1);
  ASSERT_EQ(in.TouchCount(), 2);
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Began);
  ui.Pointer(K::Move, {10, 0});
  ui.harness.StepFrames(1);
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(in.GetTouch(0).deltaPosition, Vec2(10, 0));
  EXPECT_EQ(in.GetTouch(1).phase, TouchPhase::Stationary);
  ui.Pointer(K::Up, {10, 0});
  ui.harness.StepFrames(1);
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Ended);
  // An ended touch stays readable for one frame and is then dropped. The remaining finger moves up
  // to index 0 but keeps its id 1, so an index does not identify a finger across frames.
  ui.harness.StepFrames(1);
  ASSERT_EQ(in.TouchCount(), 1);
  EXPECT_EQ(in.GetTouch(0).fingerId, 1);
}

TEST(TextInputTest, TypingWhileSelectedChangesTheTextAndTellsListeners) {
  UiFixture ui;
  Object& field = ui.Box("Field", {-200, -40, 400, 80});
  auto& input = field.AddComponent<TextInput>();
  // The limit counts characters, not bytes: the three letters typed below take six bytes in UTF-8
  // and still fit.
  input.characterLimit = 4;
  std::vector<std::string> seen;
  input.AddChangeListener([&](const std::string& s) { seen.push_back(s); });
  Input& in = ui.world().Service<Input>();
  in.InjectText("سلام");  // typed before the field is selected: ignored
  ui.harness.StepFrames(1);
  ui.Tap({0, 0});
  in.InjectText("نام");
  ui.harness.StepFrames(1);
  in.InjectBackspace();
  // The backspace leaves two letters, so two of these four characters fit and the "!!" is dropped.
  // Both edits fall in one frame and reach the listener as a single change.
  in.InjectText("ما!!");
  ui.harness.StepFrames(1);
  EXPECT_EQ(seen, (std::vector<std::string>{"نام", "ناما"}));
  input.SetTextWithoutNotify("x");
  EXPECT_EQ(seen.size(), 2u);
}

}  // namespace
}  // namespace engine
