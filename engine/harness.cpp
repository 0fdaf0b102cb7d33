/*
 * Swaps a private world in as the current one for the harness's lifetime and drives it in fixed
 * steps, scene loads included.
 */
#include "engine/harness.h"

#include <cmath>

#include "engine/log.h"

namespace engine {

Harness::Harness() : previous_(World::Current()) {
  World::SetCurrent(&world_);
  Log::SetQuiet(true);
}

Harness::~Harness() {
  // Another world made current since then is left alone. previous_ is read after world_ is built,
  // so it is checked against the dying world too.
  if (World::Current() == &world_) World::SetCurrent(previous_ == &world_ ? nullptr : previous_);
}

void Harness::StepFrames(int frames) {
  for (int i = 0; i < frames; ++i) world_.Step(kFrameSeconds);
}

void Harness::StepSeconds(double seconds) { StepFrames(int(std::lround(seconds / kFrameSeconds))); }

bool Harness::StepUntil(const std::function<bool()>& done, int max_frames) {
  for (int i = 0; i < max_frames; ++i) {
    if (done()) return true;
    world_.Step(kFrameSeconds);
  }
  // Counts a condition that the last step made true.
  return done();
}

bool Harness::LoadScene(const std::string& name, bool additive) {
  auto op = world_.LoadScene({.name = name, .additive = additive});
  StepUntil([&] { return op->IsDone(); });
  return op->IsDone() && !op->Failed();
}

SystemId Harness::AddInput(std::function<void(World&)> feed) {
  return world_.AddSystem(FramePhase::Input, std::move(feed));
}
}  // namespace engine
