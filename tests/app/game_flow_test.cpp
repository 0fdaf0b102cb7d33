// The game from start to a level and back, through the real scenes, on the test clock.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/game_scenes.h"
#include "board/player_triple.h"
#include "board/shelf.h"
#include "engine/audio_device.h"
#include "engine/button.h"
#include "engine/data_dir.h"
#include "engine/draw_list.h"
#include "engine/image.h"
#include "engine/harness.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/presentation.h"
#include "engine/rect_transform.h"
#include "engine/input.h"
#include "play/cut_out_image_mover.h"
#include "play/first_level0.h"
#include "play/header_ui_triple.h"
#include "play/tutorial_manager.h"
#include "engine/wall_clock.h"
#include "state/game_mode.h"
#include "state/save_load.h"
#include "state/scene_controller.h"
#include "state/transition_screen.h"

namespace {

class GameFlowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetQuiet(true);
    engine::AudioDevice::SetPreferredBackend(engine::AudioBackend::Silent);
    dir_ = std::filesystem::temp_directory_path() / ("velumbra-flow-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir_);
    engine::DataDir::Override(dir_);
    engine::Prefs::Reload();  // the stored copy of the record is read back on load
  }
  void TearDown() override {
    harness_.reset();
    engine::DataDir::Override({});
    engine::Prefs::Reload();
    std::filesystem::remove_all(dir_);
  }
  // Starts the game as the app does and waits for the start-up cover to lift.
  void Start(const app::GameOptions& options = {}) {
    harness_.reset();
    harness_ = std::make_unique<engine::Harness>();
    engine::InstallPresentation(World());
    app::StartGame(World(), options);
    Seconds(3);
  }
  engine::World& World() { return harness_->GetWorld(); }
  void Seconds(double s) { harness_->StepSeconds(s); }
  state::GameMode& Mode() { return *state::GameMode::Instance; }
  [[nodiscard]] std::string HomeLevel() {
    engine::Object* label = World().Find("LevelTXT");
    return label ? label->GetComponent<engine::Label>()->Text() : "";
  }
  void Click(const char* name) {
    engine::Object* o = World().Find(name);
    ASSERT_NE(o, nullptr) << name;
    o->GetComponent<engine::Button>()->Click();
  }
  // The play button opens the start panel, whose start button enters the
  // level; on level 0 the home's intro panel is passed first.
  void EnterLevel() {
    if (Mode().Level == 0) {
      ASSERT_TRUE(harness_->StepUntil([this] { return World().Find("FirstButton") != nullptr; }, 600));
      Click("FirstButton");
    }
    Click("PlayBTN");
    Seconds(0.5);
    Click("GoToTripleBTN");
    Seconds(3);
    ASSERT_TRUE(World().IsSceneLoaded(state::kTripleScene));
  }

  std::filesystem::path dir_;
  std::unique_ptr<engine::Harness> harness_;
};

// Every object of the home scene named `name`, shown or not.
int CountNamed(const engine::World& world, const std::string& name) {
  int n = 0;
  std::vector<const engine::Object*> open;
  for (engine::Object* root : world.RootObjects(state::kDecorScene)) open.push_back(root);
  while (!open.empty()) {
    const engine::Object* o = open.back();
    open.pop_back();
    n += o->Name() == name ? 1 : 0;
    for (const engine::Object* child : o->Children()) open.push_back(child);
  }
  return n;
}

TEST_F(GameFlowTest, OnlyADeveloperStartHasTheTestPanelAndTheTestButtons) {
  const char* const kTestParts[] = {"Cheat2", "AddGemBTN", "AddHeartBTN", "AddCoinBTN", "TestButtons"};
  Start();
  ASSERT_TRUE(World().IsSceneLoaded(state::kDecorScene));
  for (const char* name : kTestParts) EXPECT_EQ(CountNamed(World(), name), 0) << name << " in a normal start";
  Start({.devTools = true});
  ASSERT_TRUE(World().IsSceneLoaded(state::kDecorScene));
  EXPECT_EQ(CountNamed(World(), "Cheat2"), 1);
  EXPECT_EQ(CountNamed(World(), "AddCoinBTN"), 2) << "the shop's test panel and the home's test button";
  EXPECT_EQ(CountNamed(World(), "AddGemBTN"), 2);
  EXPECT_EQ(CountNamed(World(), "AddHeartBTN"), 1);
}

// The root an object hangs from.
const engine::Object& RootOf(const engine::Object& o) {
  const engine::Object* r = &o;
  while (r->Parent()) r = r->Parent();
  return *r;
}

// The player sees the splash until the first cover has come in over it, never
// the home for a moment in between; the splash goes while the cover is still up.
TEST_F(GameFlowTest, TheSplashHidesTheHomeUntilTheCoverHasComeInOverIt) {
  harness_ = std::make_unique<engine::Harness>();
  engine::InstallPresentation(World());
  app::StartGame(World());
  ASSERT_TRUE(harness_->StepUntil([&] { return World().IsSceneLoaded(state::kDecorScene); }, 60));
  int framesWithTheHomeMade = 0;
  while (World().Find("Splash") != nullptr && framesWithTheHomeMade < 600) {
    // Over the splash's backdrop only the splash and the cover are drawn.
    const auto items = engine::CollectDrawList(World());
    const auto backdrop = std::find_if(items.begin(), items.end(), [](const engine::DrawItem& i) {
      return i.object->Name() == "Backing" && RootOf(*i.object).Name() == "Splash";
    });
    ASSERT_NE(backdrop, items.end());
    for (auto it = backdrop; it != items.end(); ++it) {
      const std::string& root = RootOf(*it->object).Name();
      ASSERT_TRUE(root == "Splash" || root == "TransitionScreen") << it->object->Name() << " of " << root;
    }
    harness_->StepFrames(1);
    ++framesWithTheHomeMade;
  }
  EXPECT_GT(framesWithTheHomeMade, 1);
  ASSERT_TRUE(state::TransitionScreen::IsTransiting()) << "the cover is still up as the splash goes";
  const engine::Object* cover = state::TransitionScreen::instance->coverGraphic.get();
  ASSERT_NE(cover, nullptr);
  EXPECT_TRUE(cover->ActiveInHierarchy());
  EXPECT_FLOAT_EQ(cover->GetComponent<engine::Image>()->color.a, 1.0f) << "it has come in whole";
  // Then it lifts off the home.
  ASSERT_TRUE(harness_->StepUntil([] { return !state::TransitionScreen::IsTransiting(); }, 600));
  EXPECT_NE(World().Find("MainPanel"), nullptr);
}

TEST_F(GameFlowTest, StartsAtHomeEntersALevelWinsItAndComesBackOneLevelOn) {
  Start();
  EXPECT_TRUE(World().IsSceneLoaded(state::kDecorScene));
  EXPECT_EQ(World().Find("Splash"), nullptr) << "the start-up scene's own objects are hidden";
  EXPECT_EQ(HomeLevel(), "مرحله 1");
  EnterLevel();
  play::HeaderUITriple* header = play::HeaderUITriple::Instance.get();
  ASSERT_NE(header, nullptr);
  EXPECT_EQ(World().Find("MainPanel"), nullptr) << "home is hidden during the level";
  EXPECT_TRUE(Mode().isInTripleSc);
  const float before = header->TimeRemaining;
  Seconds(1);
  EXPECT_LT(header->TimeRemaining, before) << "the timer runs";

  // Every triple of the level cleared.
  const std::string text = header->ProgressTXT->Text();
  const int total = std::stoi(text.substr(text.find('/') + 1));
  header->ProgressTXT->SetText(std::to_string(total - 3) + "/" + std::to_string(total));
  header->ExplodeDetection();
  EXPECT_EQ(Mode().Level, 1);
  // The win sequence ends on the finish panel, whose home button leads home.
  Seconds(10);
  Click("HomeBTN");
  Seconds(3);
  EXPECT_FALSE(World().IsSceneLoaded(state::kTripleScene));
  EXPECT_EQ(HomeLevel(), "مرحله 2");
  EXPECT_FALSE(Mode().isGamePaused) << "the level is let go";

  // A restart keeps the level reached.
  Start();
  EXPECT_EQ(HomeLevel(), "مرحله 2");
  EXPECT_EQ(Mode().HeartCount, 5);
}

TEST_F(GameFlowTest, ATimeOutStopsPlayAndThePanelLeadsHome) {
  Start();
  EnterLevel();
  play::HeaderUITriple* header = play::HeaderUITriple::Instance.get();
  ASSERT_NE(header, nullptr);
  header->TimeRemaining = 0.3f;
  Seconds(1);
  EXPECT_TRUE(Mode().isGamePaused);
  EXPECT_TRUE(Mode().isTouchDisable);
  ASSERT_NE(World().Find("LosingPanel(Clone)"), nullptr);
  Click("GiveUpBTN");
  Seconds(0.5);
  EXPECT_EQ(Mode().HeartCount, 4) << "giving up costs a heart";
  Click("HomeBTN");
  Seconds(3);
  EXPECT_FALSE(World().IsSceneLoaded(state::kTripleScene));
  EXPECT_EQ(HomeLevel(), "مرحله 1");
  EXPECT_FALSE(Mode().isGamePaused);
  EXPECT_FALSE(Mode().isTouchDisable);
}

TEST_F(GameFlowTest, AFullBoardOnTheFirstLevelCostsAHeartAndItsPanelLeadsHome) {
  Start();
  EnterLevel();
  // Every shelf's front row full of three different kinds: no move is left.
  int kind = 0;
  for (board::Shelf* shelf : board::AllShelves(World())) {
    shelf->SetItemList({kind, kind + 1, kind + 2});
    shelf->HandleItemChange(false);
    kind = (kind + 3) % 60;
  }
  board::PlayerTriple* player = World().FindFirst<board::PlayerTriple>();
  ASSERT_NE(player, nullptr);
  player->CheckGameOverAfterAllProcessing();
  Seconds(2);
  ASSERT_NE(World().Find("RetryPanel(Clone)"), nullptr);
  EXPECT_EQ(Mode().HeartCount, 4);
  Click("HomeBTN");
  Seconds(3);
  EXPECT_FALSE(World().IsSceneLoaded(state::kTripleScene));
  EXPECT_EQ(HomeLevel(), "مرحله 1");
}

TEST_F(GameFlowTest, LeavingTheAppDuringALevelCostsAHeartAtTheNextStart) {
  Start();
  EnterLevel();
  Start();
  EXPECT_EQ(Mode().HeartCount, 4);
  EXPECT_FALSE(Mode().isQuit);
}

// A player who lost every heart 25 minutes ago, on a clock that runs with the game.
class HeartFlowTest : public GameFlowTest {
 protected:
  void SetUp() override {
    GameFlowTest::SetUp();
    engine::WallClock::SetFakeLocal(2025, 3, 1, 21, 0, 0, 3 * 3600 + 1800);
    state::SaveData record;
    record.HeartCount = 0;
    record.HeartTime = engine::WallClock::Now().AddSeconds(-25 * 60);
    state::SaveLoad::Save(record);
  }
  void TearDown() override {
    GameFlowTest::TearDown();
    engine::WallClock::ClearFake();
  }
  // Start() with the wall clock running at the pace of the frames.
  void StartWithRunningClock() {
    harness_ = std::make_unique<engine::Harness>();
    harness_->AddInput([](engine::World& w) { engine::WallClock::Advance(w.GetTime().UnscaledDeltaTime()); });
    engine::InstallPresentation(World());
    app::StartGame(World());
    Seconds(3);
  }
  std::string Label(const char* name) {
    engine::Object* o = World().Find(name);
    engine::Label* label = o ? o->GetComponentInChildren<engine::Label>() : nullptr;
    return label ? label->Text() : "";
  }
  // The countdown label in seconds, or -1 when it shows no mm:ss.
  int Countdown() {
    const std::string t = Label("HeartTimeText");
    if (t.size() != 5 || t[2] != ':') return -1;
    return std::stoi(t.substr(0, 2)) * 60 + std::stoi(t.substr(3));
  }
};

TEST_F(HeartFlowTest, HeartsLostComeBackAtHomeAndWhileItIsOpen) {
  StartWithRunningClock();
  EXPECT_NE(World().Find("HeartController"), nullptr) << "the start-up cover leaves the heart object alone";
  // One step of 600 s fitted into the 1500 s; the next one (1200 s) began 300 s ago.
  EXPECT_EQ(Mode().HeartCount, 1);
  EXPECT_EQ(Label("HeartCounter"), "1");
  const int left = Countdown();
  EXPECT_GE(left, 894);
  EXPECT_LE(left, 900);
  Seconds(10);
  EXPECT_NEAR(Countdown(), left - 10, 1) << "the label counts down";

  // The next heart arrives while the home is open, and the next step counts down.
  Seconds(left - 10 + 1);
  EXPECT_EQ(Mode().HeartCount, 2);
  EXPECT_EQ(Label("HeartCounter"), "2");
  Seconds(1.5);  // the new step's first whole second
  EXPECT_NEAR(Countdown(), 1800, 3);
  EnterLevel();
  EXPECT_EQ(Mode().HeartCount, 2) << "entering costs no heart";
}

TEST_F(HeartFlowTest, AStartAfterTwoDaysHasEveryHeartBack) {
  engine::WallClock::Advance(2 * 86400);
  Start();
  EXPECT_EQ(Mode().HeartCount, 5);
  EXPECT_EQ(Label("HeartCounter"), "5");
  EXPECT_EQ(Label("HeartTimeText"), "کامل");
  EnterLevel();
}

TEST_F(HeartFlowTest, UnlimitedHeartsThatRanOutWhileAwayEndAtHomeWithFiveHearts) {
  state::SaveData record;
  record.HeartCount = 5;
  record.isInfinteHeart = true;
  record.InfinteHeartDuration = 3600;
  record.InfiniteHeartTime = engine::WallClock::Now().AddSeconds(-2 * 3600);
  state::SaveLoad::Save(record);
  Start();
  EXPECT_FALSE(Mode().isInfinteHeart);
  EXPECT_EQ(Mode().InfinteHeartDuration, 0);
  EXPECT_FALSE(Mode().InfiniteHeartTime);
  EXPECT_EQ(Label("HeartCounter"), "5");
  EXPECT_EQ(World().Find("InfiniteIMG"), nullptr) << "the unlimited icon is put away";
  EXPECT_EQ(Label("HeartTimeText"), "کامل");
  const state::SaveData saved = state::SaveLoad::Load();
  EXPECT_FALSE(saved.isInfinteHeart);
  EXPECT_EQ(saved.HeartCount, 5);
}


// Level 0 is played by following the hand: each move goes from where the hand
// starts to where it swipes to, and nothing else on the board can be picked up.
class GuidedLevelTest : public GameFlowTest {
 protected:
  engine::Object& Hand() { return play::CutOutImageMover::Instance->HandImage->GetObject(); }
  std::vector<engine::Object*> FrontSlots() {
    std::vector<engine::Object*> slots;
    for (const auto& shelf : play::TutorialManager::Instance->shelves) {
      for (size_t i = 0; i < 3; ++i) slots.push_back(shelf->First6SpriteGO[i].get());
    }
    return slots;
  }
  [[nodiscard]] std::vector<std::string> FrontTags() {
    std::vector<std::string> tags;
    for (engine::Object* slot : FrontSlots()) tags.push_back(slot->Tag());
    return tags;
  }
  void Drag(engine::Vec2 from, engine::Vec2 to) {
    auto& input = World().Service<engine::Input>();
    const auto screen = [](engine::Vec2 c) { return engine::Vec2{c.x + 540, c.y + 960}; };
    input.Inject({engine::PointerEvent::Kind::Down, 0, screen(from)});
    harness_->StepFrames(2);
    for (int i = 1; i <= 6; ++i) {
      input.Inject({engine::PointerEvent::Kind::Move, 0, screen(engine::Vec2::Lerp(from, to, float(i) / 6.0f))});
      harness_->StepFrames(1);
    }
    input.Inject({engine::PointerEvent::Kind::Up, 0, screen(to)});
    harness_->StepFrames(1);
  }
  // Where the hand starts its swipe and where it swipes to: the first whole
  // glide within two loops (the jump back to the start is one frame).
  std::pair<engine::Vec2, engine::Vec2> HandSwipe() {
    std::vector<engine::Vec2> at{Hand().GetTransform().Position().xy()};
    for (int frame = 0; frame < 240; ++frame) {
      harness_->StepFrames(1);
      at.push_back(Hand().GetTransform().Position().xy());
    }
    const auto gliding = [&](size_t i) {
      const float step = engine::Vec2::Distance(at[i], at[i - 1]);
      return step > 0 && step < 40;
    };
    size_t first = 1;
    while (first < at.size() && (gliding(first) || !gliding(first + 1))) ++first;
    size_t last = first + 1;
    while (last + 1 < at.size() && gliding(last + 1)) ++last;
    return {at[first], at[last]};
  }
  [[nodiscard]] std::string Bubble() { return play::CutOutImageMover::Instance->InfoText->Text(); }
};

TEST_F(GuidedLevelTest, ANewPlayerWinsTheFirstLevelByFollowingTheHand) {
  Start();
  ASSERT_EQ(Mode().Level, 0);
  EnterLevel();
  play::TutorialManager* tutorial = play::TutorialManager::Instance.get();
  ASSERT_NE(tutorial, nullptr);
  ASSERT_EQ(tutorial->shelves.size(), 4u);
  ASSERT_TRUE(Hand().ActiveInHierarchy()) << "the hand shows the first move";

  // Shelf-major front slots: the source of each move is "Movable", its destination "Empty".
  const std::vector<size_t> sources{3, 4, 5}, destinations{11, 8, 2};
  const std::vector<const char*> texts{play::kFirstMoveText, play::kSecondMoveText, play::kThirdMoveText};
  for (size_t move = 0; move < 3; ++move) {
    SCOPED_TRACE(move);
    std::vector<std::string> expected(12, "Untagged");
    expected[sources[move]] = "Movable";
    expected[destinations[move]] = "Empty";
    EXPECT_EQ(FrontTags(), expected);
    EXPECT_EQ(Bubble(), texts[move]);

    // A front item the hand does not point at stays where it is.
    const size_t other = sources[move] == 3 ? 6 : 3;
    const auto before = tutorial->shelves[other / 3]->AllItemsID();
    Drag(FrontSlots()[other]->GetTransform().Position().xy(),
         FrontSlots()[destinations[move]]->GetTransform().Position().xy());
    Seconds(0.5);
    EXPECT_EQ(tutorial->shelves[other / 3]->AllItemsID(), before);

    const auto [from, to] = HandSwipe();
    EXPECT_LT(engine::Vec2::Distance(from, FrontSlots()[sources[move]]->GetTransform().Position().xy()), 5);
    Drag(from, to);
    Seconds(1.5);
  }
  EXPECT_TRUE(tutorial->isSec);
  EXPECT_TRUE(tutorial->isThird);
  EXPECT_TRUE(tutorial->isFirstLevTutorialFinished);
  EXPECT_FALSE(Hand().ActiveInHierarchy()) << "the overlay is put away after the last move";
  EXPECT_FALSE(play::CutOutImageMover::Instance->BackGroundUi->ActiveInHierarchy());
  EXPECT_EQ(Mode().Level, 1) << "the three guided clears win the level";
  Seconds(10);
  Click("HomeBTN");
  Seconds(3);
  EXPECT_EQ(HomeLevel(), "مرحله 2");
}

TEST_F(GuidedLevelTest, TheSkipButtonShowsOnlyAfterTheWindowHasBeenUpFiveSeconds) {
  Start();
  EnterLevel();
  play::CutOutImageMover* overlay = play::CutOutImageMover::Instance.get();
  ASSERT_NE(overlay, nullptr);
  engine::Object& skip = overlay->SkipButton->GetObject();
  overlay->ActivateCutOutImage(false);
  Seconds(6);
  EXPECT_FALSE(skip.ActiveSelf()) << "the window stayed hidden";

  overlay->ActivateCutOutImage(true);
  Seconds(4.5);
  EXPECT_FALSE(skip.ActiveSelf());
  overlay->ActivateCutOutImage(false);
  overlay->ActivateCutOutImage(true);
  Seconds(4.5);
  EXPECT_FALSE(skip.ActiveSelf()) << "hiding the window starts the wait again";
  Seconds(1);
  EXPECT_TRUE(skip.ActiveSelf());
  Click("SkipButton");
  EXPECT_FALSE(overlay->TransparentUi->ActiveSelf());
  EXPECT_FALSE(skip.ActiveSelf());
}

// What the new player sees: the guided shelves in a window of a dimmed
// screen, the tip on a bubble that holds it, a hand that changes picture.
TEST_F(GuidedLevelTest, TheGuidedShelvesShowThroughAWindowOfTheDimAndTheTipSitsOnItsBubble) {
  Start();
  EnterLevel();
  play::CutOutImageMover* overlay = play::CutOutImageMover::Instance.get();
  ASSERT_NE(overlay, nullptr);
  ASSERT_TRUE(overlay->TransparentUi->ActiveInHierarchy());
  ASSERT_TRUE(overlay->BackGroundUi->ActiveInHierarchy());
  const auto worldRect = [](engine::Object& o) {
    engine::Vec2 c[4];
    engine::RectOf(o).WorldCorners(c);
    return engine::Rect{std::min(c[0].x, c[2].x), std::min(c[0].y, c[2].y), std::abs(c[2].x - c[0].x),
                        std::abs(c[2].y - c[0].y)};
  };
  const auto inside = [](const engine::Rect& r, engine::Vec2 p) {
    return p.x >= r.x && p.x <= r.x + r.width && p.y >= r.y && p.y <= r.y + r.height;
  };
  const engine::Rect window = worldRect(*overlay->TransparentUi);
  std::vector<engine::Rect> dim;
  for (engine::Object* piece : overlay->BackGroundUi->Children()) dim.push_back(worldRect(*piece));
  ASSERT_EQ(dim.size(), 4u);
  for (const auto& shelf : play::TutorialManager::Instance->shelves) {
    const engine::Vec2 at = shelf->GetObject().GetTransform().Position().xy();
    EXPECT_TRUE(inside(window, at));
    for (const engine::Rect& piece : dim) EXPECT_FALSE(inside(piece, at)) << "the dim leaves the shelves clear";
  }
  const engine::Vec2 header = World().Find("HeaderArea")->GetTransform().Position().xy();
  EXPECT_TRUE(std::any_of(dim.begin(), dim.end(), [&](const engine::Rect& r) { return inside(r, header); }))
      << "the rest of the screen is dimmed";

  // The text box lies within the drawn face of the bubble.
  const engine::Rect text = worldRect(overlay->InfoText->GetObject());
  engine::Object* face = overlay->InfoImage->GetObject().FindChild("Face");
  ASSERT_NE(face, nullptr);
  const engine::Rect drawn = worldRect(*face);
  EXPECT_TRUE(inside(drawn, {text.x, text.y}) && inside(drawn, {text.x + text.width, text.y + text.height}));
  EXPECT_EQ(Bubble(), play::kFirstMoveText);

  // Idle and swipe are two pictures.
  std::vector<const engine::Bitmap*> pictures;
  for (int frame = 0; frame < 150; ++frame) {
    harness_->StepFrames(1);
    const engine::Bitmap* b = overlay->HandImage->sprite.bitmap.get();
    if (std::find(pictures.begin(), pictures.end(), b) == pictures.end()) pictures.push_back(b);
  }
  EXPECT_EQ(pictures.size(), 2u);
}

TEST_F(GuidedLevelTest, LaterLevelsAreNotGuided) {
  Start();
  Mode().Level = 1;
  Mode().Saving();
  Start();
  EnterLevel();
  play::TutorialManager* tutorial = play::TutorialManager::Instance.get();
  ASSERT_NE(tutorial, nullptr);
  EXPECT_TRUE(tutorial->shelves.empty()) << "only the guided board is handed over";
  EXPECT_EQ(tutorial->GetCurrentStep(), 0);
  EXPECT_FALSE(tutorial->TutorialSteps[0]->HasTutorialStarted());
  EXPECT_FALSE(Hand().ActiveInHierarchy());
  EXPECT_FALSE(play::CutOutImageMover::Instance->BackGroundUi->ActiveInHierarchy()) << "no dim";
}

}  // namespace
