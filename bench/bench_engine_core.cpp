// One frame of a busy scene: 2,000 objects, 500 running tweens and 200
// waiting routines.
#include <benchmark/benchmark.h>

#include "engine/harness.h"
#include "engine/log.h"
#include "engine/object_tweens.h"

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

// 500 endless tweens on every fourth object (moves, scales, turns and plain
// values) so that all of them run in every measured frame.
void StartTweens(World& w, std::vector<float>& values) {
  std::vector<Spinner*> spinners = w.FindAll<Spinner>();
  values.assign(500, 0.0f);
  for (size_t n = 0; n < values.size() && 4 * n < spinners.size(); ++n) {
    Object& o = spinners[4 * n]->GetObject();
    float* v = &values[n];
    TweenPtr t;
    switch (n % 4) {
      case 0: t = LocalMoveTo(o, {100, 0, 0}, 1.0f); break;
      case 1: t = ScaleTo(o, 2, 0.75f); break;
      case 2: t = RotateTo(o, 720, 1.25f, RotateMode::FullTurn); break;
      default: t = To<float>(o, [v] { return *v; }, [v](float x) { *v = x; }, 1, 0.5f); break;
    }
    t->SetEase(Ease::InOutQuad).SetLoops(-1);
  }
}

void BM_CoreFrame(benchmark::State& state) {
  Log::SetQuiet(true);
  std::vector<float> values;  // before the world: tweens write into it
  Harness h;
  World& w = h.GetWorld();
  BuildScene(w);
  StartWaiters(w);
  StartTweens(w, values);
  h.StepFrames(2);
  for (auto _ : state) w.Step(kFrameSeconds);
  state.counters["objects"] = 2001;
  state.counters["routines"] = double(w.Routines().RunningCount());
  state.counters["tweens"] = Tweens(w).ActiveCount();
}
BENCHMARK(BM_CoreFrame)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
