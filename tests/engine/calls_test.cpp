/*
 * Checks delayed, repeated and by-name calls on components, stepping a headless world by hand so
 * that results depend on game time and not on the real clock. Ticker registers its methods under
 * string names, and the tests reach them through Invoke, SendMessage or Call, then read what it
 * recorded. Plain registers nothing and stands for a component without operations. The two
 * parameterised suites run one body over a table of cases.
 */
#include <gtest/gtest.h>

#include "engine/harness.h"
#include "engine/log.h"

namespace engine {
namespace {

class Ticker : public ComponentOf<Ticker> {
 public:
  std::vector<double> ticks;  // game time of each call
  std::vector<int> items;
  int coins = 0;
  void Tick() { ticks.push_back(GetWorld().GetTime().Now()); }
  void SetItemList(std::vector<int> list) { items = std::move(list); }
  void AddCoin(int n) { coins += n; }
  void Stop() { CancelInvoke("Tick"); }
  static void RegisterOperations(OperationTableOf<Ticker>& ops) {
    ops.Add("Tick", &Ticker::Tick);
    ops.Add("SetItemList", &Ticker::SetItemList);
    ops.Add("AddCoin", &Ticker::AddCoin);
    ops.Add("Stop", &Ticker::Stop);
  }
};

class Plain : public ComponentOf<Plain> {};

class CallsTest : public ::testing::Test {
 protected:
  // Order matters here: members are initialised as declared, and each reference below is obtained
  // from the one above it.
  Harness h;
  World& w = h.GetWorld();
  Object& obj = w.CreateObject("T");
  Ticker& t = obj.AddComponent<Ticker>();
};

struct InvokeCase {
  // Becomes the test's name suffix, so it may hold only letters, digits and underscores.
  const char* name;
  float delay, rate, scale;
  double seconds;           // real time stepped
  size_t expected_calls;
};
// GoogleTest finds this by argument lookup and prints the case by name in failures instead of
// dumping its bytes.
void PrintTo(const InvokeCase& c, std::ostream* os) { *os << c.name; }


class InvokeTimingTest : public CallsTest, public ::testing::WithParamInterface<InvokeCase> {};

TEST_P(InvokeTimingTest, CallsFollowGameTime) {
  const InvokeCase& c = GetParam();
  w.GetTime().SetTimeScale(c.scale);
  // A rate of 0 in the table selects the single call. Delays count scaled time: 1.9 real seconds
  // at scale 0.5 give 0.95 game seconds, short of the delay of 1. At scale 2 one real second
  // covers beats 0 to 2.0, so 21 calls. At scale 0 only the beat due at once is made.
  ASSERT_TRUE(c.rate > 0 ? t.InvokeRepeating("Tick", c.delay, c.rate) : t.Invoke("Tick", c.delay));
  h.StepSeconds(c.seconds);
  EXPECT_EQ(t.ticks.size(), c.expected_calls);
}

INSTANTIATE_TEST_SUITE_P(
    Timing, InvokeTimingTest,
    ::testing::Values(InvokeCase{"OnceAfterDelay", 1, 0, 1, 2, 1},
                      InvokeCase{"NotBeforeItsDelay", 1, 0, 1, 0.95, 0},
                      InvokeCase{"DelayStretchedByHalfScale", 1, 0, 0.5f, 1.9, 0},
                      InvokeCase{"RepeatedFirstAtOnce", 0, 0.1f, 1, 1.0, 11},
                      InvokeCase{"RepeatedAtDoubleScale", 0, 0.1f, 2, 1.0, 21},
                      InvokeCase{"RepeatedHeldByPause", 0, 0.1f, 0, 1.0, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CallsTest, RepeatedCallKeepsItsBeatOverLongFrames) {
  t.InvokeRepeating("Tick", 0, 0.1f);
  // A quarter-second frame holds two and a half beats: no beat is lost.
  for (int i = 0; i < 4; ++i) w.Step(0.25);
  // Four frames reach 1.0 s, and the beats 0, 0.1 and so on up to 1.0 make 11, though only four
  // frames ran.
  EXPECT_EQ(t.ticks.size(), 11u);
}

TEST_F(CallsTest, CancelOneNameOrAll) {
  t.InvokeRepeating("Tick", 0, 0.1f);
  // Ticker cancels its own repeat from inside a scheduled call, before the beat at 0.4.
  t.Invoke("Stop", 0.35f);
  h.StepSeconds(1);
  // Beats at 0, 0.1, 0.2, 0.3 (each in the first frame at or after it).
  EXPECT_EQ(t.ticks.size(), 4u);
  EXPECT_FALSE(t.IsInvoking("Tick"));
  t.InvokeRepeating("Tick", 0.5f, 1);
  EXPECT_TRUE(t.IsInvoking());
  t.CancelInvoke();
  EXPECT_FALSE(t.IsInvoking());
}

TEST_F(CallsTest, CallsGoOnWhileHiddenAndEndWithTheComponent) {
  t.InvokeRepeating("Tick", 0, 0.1f);
  obj.SetActive(false);
  h.StepSeconds(0.5);
  const size_t hidden = t.ticks.size();
  EXPECT_GE(hidden, 5u);
  Handle<Ticker> handle = &t;
  // Destroying the object also ends the component, so t must not be used from here on; the handle
  // and the world's count are asked instead.
  w.Destroy(obj);
  h.StepSeconds(0.5);
  EXPECT_FALSE(handle);
  EXPECT_EQ(w.Invokes().Count(), 0u);
}

TEST_F(CallsTest, UnknownNameIsRefusedAndLogged) {
  EXPECT_FALSE(t.Invoke("Tock", 0));
  EXPECT_TRUE(Log::Contains("Tock"));
  auto& p = obj.AddComponent<Plain>();
  // The Ticker on the same object does have Tick, but Invoke looks only at the component it is
  // called on.
  EXPECT_FALSE(p.InvokeRepeating("Tick", 0, 1));
}

TEST_F(CallsTest, MessageReachesEveryComponentThatHasTheOperation) {
  auto& second = obj.AddComponent<Ticker>();
  obj.AddComponent<Plain>();
  // The result counts the components that took the message, so Plain adds nothing to it.
  EXPECT_EQ(obj.SendMessage("SetItemList", std::vector<int>{4, 4, 444, 5666}), 2);
  EXPECT_EQ(t.items, (std::vector<int>{4, 4, 444, 5666}));
  EXPECT_EQ(second.items, t.items);
}

TEST_F(CallsTest, MessageToAnInactiveObjectIsNotDelivered) {
  obj.SetActive(false);
  EXPECT_EQ(obj.SendMessage("SetItemList", std::vector<int>{1}), 0);
  EXPECT_TRUE(t.items.empty());
}

struct CallCase {
  const char* name;
  const char* op;
  std::any arg;
  CallResult expected;
  int coins;
};
void PrintTo(const CallCase& c, std::ostream* os) { *os << c.name; }


class CallByNameTest : public CallsTest, public ::testing::WithParamInterface<CallCase> {};

TEST_P(CallByNameTest, ReportsWhatHappened) {
  const CallCase& c = GetParam();
  // The type inside the std::any must match exactly: 10.0f is not converted to int. Refused cases
  // expect 0 coins, which shows the method did not run.
  EXPECT_EQ(t.Call(c.op, c.arg), c.expected);
  EXPECT_EQ(t.coins, c.coins);
}

INSTANTIATE_TEST_SUITE_P(
    ByName, CallByNameTest,
    ::testing::Values(CallCase{"WithArgument", "AddCoin", std::any(10), CallResult::Done, 10},
                      CallCase{"MissingName", "AddGem", std::any(10), CallResult::NoSuchName, 0},
                      CallCase{"WrongArgumentType", "AddCoin", std::any(10.0f), CallResult::WrongArgument, 0},
                      CallCase{"MissingArgument", "AddCoin", std::any(), CallResult::WrongArgument, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CallsTest, TypeWithoutOperationsHasNone) {
  auto& p = obj.AddComponent<Plain>();
  EXPECT_EQ(p.Call("AddCoin", 1), CallResult::NoSuchName);
  EXPECT_EQ(p.Operations(), nullptr);
}
}  // namespace
}  // namespace engine
