#pragma once
// Makes each listed panel once at start-up, invisible at scale 0, and throws
// it away 1.5 s later, so the first real opening of a panel finds its
// pictures and text already prepared.
#include <vector>

#include "engine/component.h"
#include "engine/world.h"

namespace state {

class WarmUpManager final : public engine::ComponentOf<WarmUpManager> {
 public:
  std::vector<engine::Template> Panels;  // scene data

  void WarmupPanels();
  // Reads the touch count and pointer once; nothing calls it.
  void WarmupTouch();

 private:
  void OnCreate() override;
  void OnFirstFrame() override;
};

}  // namespace state
