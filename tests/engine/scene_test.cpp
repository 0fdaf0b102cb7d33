/*
 * Checks scene loading and unloading in a stepped world, and which objects lookups find
 * afterwards. A scene is a name with a builder function; a load request returns an operation at
 * once, and the builder runs in a later frame, so tests step the harness before looking for
 * objects. Where only the result matters, the harness's own LoadScene does the waiting and reports
 * success. The fixture registers a scene with one root and a recording child, and one with three
 * tagged roots; both builders run only when a test loads them. Handles show whether an object was
 * really freed.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/harness.h"
#include "engine/log.h"
#include "recorder.h"

namespace engine {
namespace {
using testing::CallList;
using testing::Recorder;

// Has no behaviour; it gives the lookups by type something to find.
class Shelf : public ComponentOf<Shelf> {};

class SceneTest : public ::testing::Test {
 protected:
  Harness h;
  World& w = h.GetWorld();
  std::shared_ptr<CallList> calls = std::make_shared<CallList>();

  void SetUp() override {
    // The builder reads calls through the fixture when the scene is loaded, not when it is
    // registered.
    w.RegisterScene("Home", [this](World& world) {
      Object& canvas = world.CreateObject("DecorMainCanvas");
      world.CreateObject("MainPanel", &canvas).AddComponent<Recorder>(calls);
    });
    w.RegisterScene("Level", [](World& world) {
      for (const char* name : {"S0", "S1", "S2"}) {
        Object& s = world.CreateObject(name);
        s.SetTag("MainShelf");
        s.AddComponent<Shelf>();
      }
    });
  }
};

TEST_F(SceneTest, LoadCompletesInALaterFramePolledOnce) {
  auto op = w.LoadScene({.name = "Home", .additive = true});
  EXPECT_FALSE(op->IsDone());
  EXPECT_EQ(w.Find("MainPanel"), nullptr);
  h.StepFrames(1);
  EXPECT_TRUE(op->IsDone());
  EXPECT_FALSE(op->Failed());
  ASSERT_NE(w.Find("MainPanel"), nullptr);
  EXPECT_EQ(w.Find("MainPanel")->SceneName(), "Home");
  // Only the first three calls are compared, so hooks that follow in the same frame do not matter.
  EXPECT_EQ((CallList{calls->begin(), calls->begin() + 3}),
            (CallList{"MainPanel:Create", "MainPanel:Show", "MainPanel:FirstFrame"}));
}

TEST_F(SceneTest, LatencyDelaysCompletion) {
  w.SetSceneLatency(5);
  auto op = w.LoadScene({.name = "Level", .additive = true});
  // Four of the five frames: one short of completion, so that the next step shows the exact frame.
  h.StepFrames(4);
  EXPECT_FALSE(op->IsDone());
  h.StepFrames(1);
  EXPECT_TRUE(op->IsDone());
}

TEST_F(SceneTest, RoutinePollingALoadSeesItOneFrameAfterTheRequest) {
  struct Loader : ComponentOf<Loader> {
    uint64_t seen = 0;
  };
  auto& loader = w.CreateObject("SceneController").AddComponent<Loader>();
  loader.StartRoutine([&]() -> Routine {
    // This fixture steps no frame beforehand, so the request is made at frame 0. Seeing it done in
    // frame 1 means loads complete before waiting routines are checked in a frame.
    auto op = loader.GetWorld().LoadScene({.name = "Level", .additive = true});
    while (!op->IsDone()) co_await NextFrame();
    loader.seen = loader.GetWorld().GetTime().FrameCount();
  });
  h.StepFrames(3);
  EXPECT_EQ(loader.seen, 1u);
}

TEST_F(SceneTest, UnloadHidesAtOnceAndFreesAtTheEndOfThatFrame) {
  ASSERT_TRUE(h.LoadScene("Level"));
  // A handle and not a pointer, so it can be tested after the object is freed.
  Handle<Object> shelf = w.Find("S1");
  ASSERT_TRUE(shelf);
  EXPECT_TRUE(shelf->IsSceneLoaded());
  auto op = w.UnloadScene("Level");
  h.StepFrames(1);
  EXPECT_TRUE(op->IsDone());
  EXPECT_FALSE(w.IsSceneLoaded("Level"));
  EXPECT_FALSE(shelf);
  EXPECT_TRUE(w.FindAll<Shelf>().empty());
}

TEST_F(SceneTest, ReloadMakesFreshObjects) {
  ASSERT_TRUE(h.LoadScene("Level"));
  Handle<Object> old = w.Find("S0");
  w.UnloadScene("Level");
  // Requested while the old scene is still waiting to be unloaded. The two are carried out in
  // order in one frame, so three shelves remain, not six or none.
  auto op = w.LoadScene({.name = "Level", .additive = true});
  h.StepFrames(1);
  EXPECT_TRUE(op->IsDone());
  EXPECT_FALSE(old);
  EXPECT_EQ(w.FindAll<Shelf>().size(), 3u);
}

TEST_F(SceneTest, UnknownScenesFailAtOnce) {
  auto load = w.LoadScene({.name = "Nowhere", .additive = true});
  EXPECT_TRUE(load->IsDone());
  EXPECT_TRUE(load->Failed());
  // Level is registered but not loaded, and that is enough for an unload to fail.
  auto unload = w.UnloadScene("Level");
  EXPECT_TRUE(unload->Failed());
}

TEST_F(SceneTest, RootObjectsInOrderAndHidingThemHidesTheScene) {
  ASSERT_TRUE(h.LoadScene("Level"));
  std::vector<std::string> names;
  for (Object* r : w.RootObjects("Level")) names.push_back(r->Name());
  EXPECT_EQ(names, (std::vector<std::string>{"S0", "S1", "S2"}));
  for (Object* r : w.RootObjects("Level")) r->SetActive(false);
  // Lookup by tag passes over inactive objects, unlike the root list checked next.
  EXPECT_EQ(w.FindWithTag("MainShelf"), nullptr);
  EXPECT_EQ(w.RootObjects("Level").size(), 3u) << "root list includes hidden roots";
}

TEST_F(SceneTest, SurvivorsOutliveASingleLoad) {
  ASSERT_TRUE(h.LoadScene("Home", false));
  Object& shell = w.CreateObject("GameMode");
  Object& temp = w.CreateObject("Temp");
  EXPECT_EQ(shell.SceneName(), "Home") << "runtime roots go to the active scene";
  // Both objects are roots of Home; this call is the only difference between them, so it alone
  // decides which one outlives the load.
  w.SurviveSceneLoads(shell);
  Handle<Object> t = &temp, s = &shell;
  ASSERT_TRUE(h.LoadScene("Level", false));
  EXPECT_TRUE(s);
  EXPECT_FALSE(t);
  EXPECT_FALSE(w.IsSceneLoaded("Home"));
  EXPECT_EQ(w.ActiveScene().Name(), "Level");
  // Home is gone, yet the survivor still counts as being in a loaded scene.
  EXPECT_TRUE(shell.IsSceneLoaded());
}

TEST_F(SceneTest, ChildFollowsItsParentsScene) {
  ASSERT_TRUE(h.LoadScene("Home"));
  Object& loose = w.CreateObject("Loose");
  // Nothing but the parent is changed, and the scene goes with it.
  loose.SetParent(w.Find("DecorMainCanvas"));
  EXPECT_EQ(loose.SceneName(), "Home");
}

TEST_F(SceneTest, LookupsSeeActiveObjectsOfLoadedScenesInCreationOrder) {
  ASSERT_TRUE(h.LoadScene("Level"));
  Object& late = w.CreateObject("S3");
  late.SetTag("MainShelf");
  late.AddComponent<Shelf>();
  // Moving S0 to the end of the roots does not change creation order.
  w.Find("S0")->SetAsLastSibling();
  w.Find("S1")->SetActive(false);
  std::vector<std::string> tagged, typed;
  for (Object* o : w.FindAllWithTag("MainShelf")) tagged.push_back(o->Name());
  for (Shelf* s : w.FindAll<Shelf>()) typed.push_back(s->GetObject().Name());
  // S1 is missing because it is hidden, and S3 is last because it was made last.
  EXPECT_EQ(tagged, (std::vector<std::string>{"S0", "S2", "S3"}));
  EXPECT_EQ(typed, tagged);
  // Passing true brings hidden objects in, so S1 makes it four.
  EXPECT_EQ(w.FindAll<Shelf>(true).size(), 4u);
  EXPECT_EQ(w.FindFirst<Shelf>()->GetObject().Name(), "S0");
  EXPECT_EQ(w.Find("S1"), nullptr);
  EXPECT_EQ(w.FindWithTag("MainShelf")->Name(), "S0");
}

TEST_F(SceneTest, CreateHooksRunOnceTheWholeSceneIsBuilt) {
  struct FindsCombo : ComponentOf<FindsCombo> {
    Handle<Object> combo;
    // This finds the object only if the hook waits for the builder to return; run on adding the
    // component, it would leave the handle empty.
    void OnCreate() override { combo = GetWorld().Find("Combo"); }
  };
  w.RegisterScene("Board", [](World& world) {
    world.CreateObject("Shelf").AddComponent<FindsCombo>();
    world.CreateObject("Combo");  // made after the shelf, as scene order allows
  });
  ASSERT_TRUE(h.LoadScene("Board"));
  EXPECT_TRUE(w.Find("Shelf")->GetComponent<FindsCombo>()->combo);
}

// An additive load adds the scene beside the active one: the active scene
// stays, and objects made after the load are roots of it, not of the new one.
TEST_F(SceneTest, AnAdditiveLoadLeavesTheActiveSceneAndWhereNewRootsGo) {
  // False replaces the loaded scenes and makes Home the active one, which is the state the
  // additive load must not disturb.
  ASSERT_TRUE(h.LoadScene("Home", false));
  ASSERT_EQ(w.ActiveScene().Name(), "Home");
  ASSERT_TRUE(h.LoadScene("Level", true));
  EXPECT_EQ(w.ActiveScene().Name(), "Home");
  Object& later = w.CreateObject("Later");
  EXPECT_EQ(later.SceneName(), "Home");
  std::vector<std::string> levelRoots;
  for (Object* root : w.RootObjects("Level")) levelRoots.push_back(root->Name());
  EXPECT_EQ(levelRoots, (std::vector<std::string>{"S0", "S1", "S2"}));
  std::vector<std::string> homeRoots;
  for (Object* root : w.RootObjects("Home")) homeRoots.push_back(root->Name());
  EXPECT_EQ(homeRoots, (std::vector<std::string>{"DecorMainCanvas", "Later"}));
}

TEST_F(SceneTest, NewObjectsLandInTheSceneBeingBuilt) {
  w.RegisterScene("Nested", [](World& world) {
    Template tmpl{"Panel", [](Object& root) { root.AddComponent<Shelf>(); }};
    // The builder names no scene: the object lands in the one being built. Instances of a template
    // get (Clone) added to their name.
    world.Instantiate(tmpl);
  });
  ASSERT_TRUE(h.LoadScene("Nested"));
  ASSERT_NE(w.Find("Panel(Clone)"), nullptr);
  EXPECT_EQ(w.Find("Panel(Clone)")->SceneName(), "Nested");
}
// A builder that throws leaves the scene with what it made, and the build
// ends: objects made afterwards wake at once.
TEST_F(SceneTest, AThrowingBuilderStillEndsItsBuild) {
  w.RegisterScene("Broken", [this](World& world) {
    world.CreateObject("Made").AddComponent<Recorder>(calls);
    throw std::runtime_error("missing level data");
  });
  // The exception is caught inside the load, which still reports success; the failure shows only
  // in the log.
  ASSERT_NO_THROW(ASSERT_TRUE(h.LoadScene("Broken")));
  EXPECT_TRUE(Log::Contains("missing level data"));
  EXPECT_EQ(w.Find("Made")->SceneName(), "Broken");
  w.CreateObject("Later").AddComponent<Recorder>(calls);
  // Made went through a whole frame after its build. Later gets Create and Show as soon as it is
  // made, but no FirstFrame, as no frame is stepped after that.
  EXPECT_EQ(*calls, (CallList{"Made:Create", "Made:Show", "Made:FirstFrame", "Later:Create", "Later:Show"}));
}
}  // namespace
}  // namespace engine
