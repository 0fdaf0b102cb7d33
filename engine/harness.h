#pragma once
// A headless driver for tests: a fresh world on the test clock, stepped in
// exact frames of 1/60 s.
#include <functional>
#include <string>

#include "engine/world.h"

namespace engine {

class Harness {
 public:
  // Makes a fresh world and makes it current; the log stays quiet.
  Harness();
  ~Harness();
  Harness(const Harness&) = delete;
  Harness& operator=(const Harness&) = delete;

  [[nodiscard]] World& GetWorld() { return world_; }
  void StepFrames(int frames);
  // Whole frames covering `seconds` (rounded to the nearest frame).
  void StepSeconds(double seconds);
  // Steps until `done` holds, at most `max_frames`; true when it held.
  bool StepUntil(const std::function<bool()>& done, int max_frames = 600);
  // Loads a registered scene and steps until the load is done.
  bool LoadScene(const std::string& name, bool additive = true);
  // The seam for pointer input: `feed` runs first in every frame.
  SystemId AddInput(std::function<void(World&)> feed);

 private:
  World world_;
  World* previous_;
};

}  // namespace engine
