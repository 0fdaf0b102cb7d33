/*
 * Copies object trees with World::Instantiate and checks what a copy takes over, what it points at
 * and when its hooks run. MakeShelf builds a tree whose Panel holds handles to parts of that tree,
 * to itself and to an object outside it; the tests then compare the copy with the original by the
 * same paths. Destroy only takes effect in a later frame step, so tests about lifetime call
 * Destroy, then StepFrames, and look at the handles last.
 */
#include <gtest/gtest.h>

#include "engine/harness.h"
#include "recorder.h"

namespace engine {
namespace {
using testing::CallList;
using testing::Recorder;

// A panel that names parts of its own hierarchy, as scene data does.
class Panel : public ComponentOf<Panel> {
 public:
  Handle<Object> front;
  Handle<Panel> self;
  Handle<Object> outside;
  std::vector<Handle<Object>> slots;
  std::vector<int> items;
};

class Unique : public ComponentOf<Unique> {
 public:
  // A unique_ptr member takes away the copy constructor, which is what makes this component
  // uncopyable.
  std::unique_ptr<int> data = std::make_unique<int>(1);
};

class InstantiateTest : public ::testing::Test {
 protected:
  // Members are initialised in this order: the harness has to exist before its world is taken, and
  // the world before the two objects are made in it.
  Harness h;
  World& w = h.GetWorld();
  Object& canvas = w.CreateObject("Canvas");
  Object& outside = w.CreateObject("Elsewhere");

  Object& MakeShelf() {
    Object& shelf = w.CreateObject("Shelf");
    shelf.SetTag("MainShelf");
    shelf.GetTransform().SetLocalPosition({3, 4, 0});
    Object& front = w.CreateObject("FrontPanel", &shelf);
    for (const char* n : {"0", "1", "2"}) w.CreateObject(n, &front);
    Object& back = w.CreateObject("BackPanel", &shelf);
    // One inactive child among active ones shows that the copy keeps the flag of the single
    // object.
    back.SetActive(false);
    auto& p = shelf.AddComponent<Panel>();
    p.front = &front;
    p.self = &p;
    p.outside = &outside;
    for (Object* s : front.Children()) p.slots.push_back(s);
    p.items = {1, 2, 3};
    return shelf;
  }
};

TEST_F(InstantiateTest, DeepCopyUnderAParentAsItsLastChild) {
  Object& shelf = MakeShelf();
  w.CreateObject("First", &canvas);
  Object& copy = w.Instantiate(shelf, &canvas);
  EXPECT_EQ(copy.Name(), "Shelf(Clone)");
  EXPECT_EQ(canvas.LastChild(), &copy);
  // "First" holds index 0, so the copy comes after it at 1.
  EXPECT_EQ(copy.SiblingIndex(), 1);
  EXPECT_EQ(copy.Tag(), "MainShelf");
  EXPECT_EQ(copy.GetTransform().LocalPosition(), Vec3(3, 4, 0));
  ASSERT_EQ(copy.ChildCount(), 2u);
  EXPECT_EQ(copy.Child(0)->Name(), "FrontPanel") << "only the root is renamed";
  EXPECT_EQ(copy.FindChild("FrontPanel/2")->Name(), "2");
  EXPECT_FALSE(copy.FindChild("BackPanel")->ActiveSelf());
  EXPECT_EQ(copy.GetComponent<Panel>()->items, (std::vector<int>{1, 2, 3}));
}

TEST_F(InstantiateTest, HandlesIntoTheOriginalPointIntoTheCopy) {
  Object& shelf = MakeShelf();
  Object& copy = w.Instantiate(shelf);
  auto* p = copy.GetComponent<Panel>();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->front.get(), copy.FindChild("FrontPanel"));
  EXPECT_EQ(p->self.get(), p);
  ASSERT_EQ(p->slots.size(), 3u);
  EXPECT_EQ(p->slots[2].get(), copy.FindChild("FrontPanel/2"));
  EXPECT_EQ(p->outside.get(), &outside) << "a handle outside the copied tree stays";
  // The original's own handle must still lead into the original, so the redirecting may touch the
  // copy's fields only.
  EXPECT_EQ(shelf.GetComponent<Panel>()->front.get(), shelf.FindChild("FrontPanel"));
}

TEST_F(InstantiateTest, StaleHandleStaysDeadInTheCopy) {
  Object& shelf = MakeShelf();
  Object& gone = w.CreateObject("Gone");
  shelf.GetComponent<Panel>()->outside = &gone;
  w.Destroy(gone);
  // The slot is freed in this step, not by Destroy; without it "Extra" could not take the slot
  // over.
  h.StepFrames(1);
  // The freed slot goes to a new part of the original; the copy must not
  // bring the dead reference back to life as that part's copy.
  w.CreateObject("Extra", &shelf);
  Object& copy = w.Instantiate(shelf);
  EXPECT_FALSE(copy.GetComponent<Panel>()->outside);
}

TEST_F(InstantiateTest, CopyIsANewObjectWithItsOwnLifetime) {
  Object& shelf = MakeShelf();
  Object& copy = w.Instantiate(shelf);
  Handle<Object> original = &shelf, clone = &copy;
  w.Destroy(shelf);
  h.StepFrames(1);
  EXPECT_FALSE(original);
  EXPECT_TRUE(clone);
}

TEST_F(InstantiateTest, CopyWakesAfterItIsComplete) {
  auto calls = std::make_shared<CallList>();
  Object& tmpl = w.CreateObject("Tmpl");
  // Made inactive before the recorders are added, so the template itself never notes a call in the
  // list it shares with the copy.
  tmpl.SetActive(false);
  tmpl.AddComponent<Recorder>(calls);
  w.CreateObject("Child", &tmpl).AddComponent<Recorder>(calls);
  Object& copy = w.Instantiate(tmpl);
  EXPECT_EQ(*calls, CallList{}) << "an inactive template makes an inactive copy";
  copy.SetActive(true);
  EXPECT_EQ(*calls, (CallList{"Tmpl(Clone):Create", "Tmpl(Clone):Show", "Child:Create", "Child:Show"}));
}

TEST_F(InstantiateTest, TemplateBuilderRunsHooksAtTheEnd) {
  struct Seen : ComponentOf<Seen> {
    int value = 0;
    // Starts at -1 so that a hook that never ran can be told from one that ran before the value
    // was set, which would leave 0.
    int at_create = -1;
    void OnCreate() override { at_create = value; }
  };
  Template tmpl{"Coin", [](Object& root) {
                  auto& s = root.AddComponent<Seen>();
                  s.value = 5;  // set after AddComponent, as scene data would be
                }};
  Object& coin = w.Instantiate(tmpl, &canvas);
  EXPECT_EQ(coin.Name(), "Coin(Clone)");
  EXPECT_EQ(coin.Parent(), &canvas);
  EXPECT_EQ(coin.GetComponent<Seen>()->at_create, 5);
}

TEST_F(InstantiateTest, UncopyableComponentIsLeftOutAndReported) {
  Bug::ScopedNonFatal quiet;
  Object& o = w.CreateObject("U");
  o.AddComponent<Unique>();
  Object& copy = w.Instantiate(o);
  EXPECT_EQ(copy.GetComponent<Unique>(), nullptr);
}
}  // namespace
}  // namespace engine
