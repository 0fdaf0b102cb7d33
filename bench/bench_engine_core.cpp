// One frame of a busy scene: 2,000 objects and 200 waiting routines.
#include <benchmark/benchmark.h>

#include "engine/harness.h"
#include "engine/log.h"

namespace {
using namespace engine;

// Most scene objects carry a component whose per-frame work is small.
class Spinner : public ComponentOf<Spinner> {
 private:
  void OnFrame() override {
    Transform& t = GetTransform();
    Vec3 e = t.LocalEulerAngles();
    e.z += 0.5f;
    t.SetLocalEulerAngles(e);
  }
};

class Waiter : public ComponentOf<Waiter> {
 public:
  bool go = false;
};

// 100 panels of 20 objects each, two levels deep.
void BuildScene(World& w) {
  for (int p = 0; p < 100; ++p) {
    Object& panel = w.CreateObject("Panel" + std::to_string(p));
    panel.AddComponent<Spinner>();
    Object* row = &panel;
    for (int i = 0; i < 19; ++i) {
      Object& o = w.CreateObject("Item" + std::to_string(i), i % 5 == 0 ? &panel : row);
      o.AddComponent<Spinner>();
      if (i % 5 == 0) row = &o;
    }
  }
}

void StartWaiters(World& w) {
  Object& holder = w.CreateObject("Waiters");
  auto& waiter = holder.AddComponent<Waiter>();
  for (int i = 0; i < 100; ++i) waiter.StartRoutine([]() -> Routine { co_await Seconds(1e6f); });
  for (int i = 0; i < 100; ++i)
    waiter.StartRoutine([&waiter]() -> Routine { co_await Until([&waiter] { return waiter.go; }); });
}

void BM_CoreFrame(benchmark::State& state) {
  Log::SetQuiet(true);
  Harness h;
  World& w = h.GetWorld();
  BuildScene(w);
  StartWaiters(w);
  // The tweens of the animation layer (500 running) are added here.
  h.StepFrames(2);
  for (auto _ : state) w.Step(kFrameSeconds);
  state.counters["objects"] = 2001;
  state.counters["routines"] = double(w.Routines().RunningCount());
}
BENCHMARK(BM_CoreFrame)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
