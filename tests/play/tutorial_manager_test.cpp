// The tutorial machine: step order, stage flags from the board, instances.
#include "play/tutorial_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/harness.h"
#include "engine/log.h"
#include "engine/world.h"
#include "play/cut_out_image_mover.h"

namespace play {
namespace {

using Calls = std::vector<std::string>;

// A step that records what the machine asks of it.
class ProbeStep final : public engine::ComponentOf<ProbeStep, TutorialStep> {
 public:
  // Prefixes each record; Make hands out one letter per step, so "B.Enter" tells which step was
  // asked and what for.
  std::string name;
  // One log shared by the steps of a test, so the order of calls across different steps can be
  // compared as a single list.
  std::shared_ptr<Calls> calls;
  bool mayEnter = true;
  bool done = false;
  // The comma operator records the call first and then yields the flag, so a refused question
  // still shows up in the log.
  bool CheckEnter() override { return Record("CheckEnter"), mayEnter; }
  void Enter() override {
    Record("Enter");
    // The step itself marks that it has begun; ResetSteps has to take this mark back, which the
    // reset test reads through HasTutorialStarted.
    SetHasTutorialStarted(true);
  }
  bool CheckExit() override { return Record("CheckExit"), done; }
  void Exit() override { Record("Exit"); }

 private:
  void Record(const char* what) { calls->push_back(name + "." + what); }
};

class TutorialManagerTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Log::SetQuiet(true); }
  engine::World& World() { return harness_.GetWorld(); }
  // A manager over steps named A, B, ... starting at `first`.
  TutorialManager& Make(size_t steps, int first = 0) {
    // The steps sit on objects of their own; the manager reaches them through TutorialSteps, in
    // the order they are pushed.
    engine::Object& o = World().CreateObject(kTutorialManagerName);
    auto& manager = o.AddComponent<TutorialManager>();
    // Written before the first frame is stepped, because that frame is when the machine first
    // looks at its start index.
    manager.PlayerTutorialStep = first;
    for (size_t i = 0; i < steps; ++i) {
      auto& step = World().CreateObject("Step").AddComponent<ProbeStep>();
      // Index 0 gives "A", 1 gives "B"; the names stay letters up to 26 steps.
      step.name = std::string(1, char('A' + i));
      step.calls = calls_;
      steps_.push_back(&step);
      manager.TutorialSteps.push_back(&step);
    }
    return manager;
  }
  // Empties the shared vector in place instead of replacing the pointer, so the steps go on
  // writing to the same log and each expectation sees just the calls since the last take.
  Calls TakeCalls() { return std::exchange(*calls_, {}); }

  engine::Harness harness_;
  // Destroyed before harness_, as it is declared after it; the steps hold shares of their own, so
  // the log outlives any step still alive in the world.
  std::shared_ptr<Calls> calls_ = std::make_shared<Calls>();
  // Borrowed pointers: the world owns the steps.
  std::vector<ProbeStep*> steps_;
};

TEST_F(TutorialManagerTest, StepsRunInOrderAndTheMachineFinishesAfterTheLast) {
  TutorialManager& m = Make(2);
  harness_.StepFrames(1);
  EXPECT_EQ(TakeCalls(), (Calls{"A.CheckEnter", "A.Enter"}));
  EXPECT_EQ(m.GetCurrentStep(), 0);

  m.CheckTutorialStep();
  EXPECT_EQ(TakeCalls(), (Calls{"A.CheckExit"})) << "a running step that is not done stays";

  steps_[0]->done = true;
  // One check carries the machine over the whole change: A is asked, left, and B is asked and
  // entered without a further call.
  m.CheckTutorialStep();
  EXPECT_EQ(TakeCalls(), (Calls{"A.CheckExit", "A.Exit", "B.CheckEnter", "B.Enter"}));
  EXPECT_EQ(m.PlayerTutorialStep, 1);
  EXPECT_EQ(m.GetCurrentStep(), 1);

  steps_[1]->done = true;
  m.CheckTutorialStep();
  EXPECT_EQ(TakeCalls(), (Calls{"B.CheckExit", "B.Exit"}));
  // The stored index moves from 1 to 2, the number of steps, while GetCurrentStep keeps 1. The
  // finish takes one more check, which turns the 2 into -1.
  EXPECT_EQ(m.PlayerTutorialStep, 2) << "past the last step";
  EXPECT_EQ(m.GetCurrentStep(), 1) << "no step 2: the current one stays";

  m.CheckTutorialStep();
  EXPECT_EQ(m.PlayerTutorialStep, -1);
  m.CheckTutorialStep();
  EXPECT_TRUE(TakeCalls().empty()) << "a finished machine asks nothing";
  EXPECT_FALSE(m.isChecking);
}

TEST_F(TutorialManagerTest, AStepThatMayNotStartIsAskedAgainAtTheNextCheck) {
  TutorialManager& m = Make(1);
  steps_[0]->mayEnter = false;
  harness_.StepFrames(1);
  m.CheckTutorialStep();
  // The first question comes from the stepped frame, the second from the explicit check; no Enter
  // follows either of them.
  EXPECT_EQ(TakeCalls(), (Calls{"A.CheckEnter", "A.CheckEnter"}));
  steps_[0]->mayEnter = true;
  m.CheckTutorialStep();
  EXPECT_EQ(TakeCalls(), (Calls{"A.CheckEnter", "A.Enter"}));
}

TEST_F(TutorialManagerTest, ResetPutsTheStepBackToNotStartedAndClearsTheStageFlags) {
  TutorialManager& m = Make(1);
  harness_.StepFrames(1);
  // Raised by hand so that the reset has something to clear.
  m.isSec = m.isThird = m.isFirstLevTutorialFinished = true;
  // Drops the CheckEnter and Enter of the first frame, leaving the log to what happens after the
  // reset.
  TakeCalls();
  m.ResetSteps();
  EXPECT_FALSE(steps_[0]->HasTutorialStarted());
  EXPECT_FALSE(m.isSec || m.isThird || m.isFirstLevTutorialFinished);
  m.CheckTutorialStep();
  EXPECT_EQ(TakeCalls(), (Calls{"A.CheckEnter", "A.Enter"})) << "the step runs again from its start";
}

TEST_F(TutorialManagerTest, AnUnknownStartIndexLeavesNoCurrentStep) {
  // Index 5 with two steps is beyond even the "past the last" value 2, so the machine neither runs
  // nor finishes: the 5 stays stored, where a start at 2 becomes -1.
  TutorialManager& m = Make(2, 5);
  harness_.StepFrames(2);
  m.CheckTutorialStep();
  EXPECT_TRUE(TakeCalls().empty());
  EXPECT_EQ(m.GetCurrentStep(), -1);
  EXPECT_EQ(m.PlayerTutorialStep, 5);
}

TEST_F(TutorialManagerTest, StartingPastTheLastStepFinishesAtTheEndOfTheFirstFrame) {
  TutorialManager& m = Make(2, 2);
  harness_.StepFrames(1);
  EXPECT_EQ(m.PlayerTutorialStep, -1);
}

TEST_F(TutorialManagerTest, EachClearOfTheGuidedLevelSetsTheNextStageFlag) {
  struct Case {
    int clears;
    bool sec, third, finished;
  };
  // The fourth clear is there to show that the flags stay as the third left them.
  for (const Case c : {Case{1, true, false, false}, Case{2, true, true, false}, Case{3, true, true, true},
                       Case{4, true, true, true}}) {
    SCOPED_TRACE(c.clears);
    TutorialManager& m = Make(1);
    harness_.StepFrames(1);
    TakeCalls();
    // The message is matched by its name, so the spelling here has to be the one the manager
    // answers to.
    for (int i = 0; i < c.clears; ++i) m.GetObject().SendMessage("CheckFirsLevTutorial");
    EXPECT_EQ(m.isSec, c.sec);
    EXPECT_EQ(m.isThird, c.third);
    EXPECT_EQ(m.isFirstLevTutorialFinished, c.finished);
    // Builds a list of that many equal entries: the probe is running and never done, so three
    // clears give three "A.CheckExit" and nothing else.
    EXPECT_EQ(TakeCalls(), Calls(size_t(c.clears), "A.CheckExit"))
        << "each clear checks the running step";
  }
}

TEST_F(TutorialManagerTest, AFinishedMachineIsNotCheckedByAClear) {
  TutorialManager& m = Make(1);
  harness_.StepFrames(1);
  TakeCalls();
  // The value the machine itself stores when it finishes. The clear still raises the stage flag
  // but no longer asks the step.
  m.PlayerTutorialStep = -1;
  m.GetObject().SendMessage("CheckFirsLevTutorial");
  EXPECT_TRUE(m.isSec);
  EXPECT_TRUE(TakeCalls().empty());
}

TEST_F(TutorialManagerTest, TheNewestManagerAndTheFirstOverlayAreTheInstances) {
  // No steps are needed, since the instance is already set when the component is added; no frame
  // is stepped here.
  TutorialManager& first = Make(0);
  TutorialManager& second = Make(0);
  EXPECT_NE(&first, &second);
  EXPECT_EQ(TutorialManager::Instance.get(), &second);
  auto& overlay = World().CreateObject("Overlay").AddComponent<CutOutImageMover>();
  World().CreateObject("Overlay").AddComponent<CutOutImageMover>();
  EXPECT_EQ(CutOutImageMover::Instance.get(), &overlay);
}

}  // namespace
}  // namespace play
