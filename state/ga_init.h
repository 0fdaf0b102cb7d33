#pragma once
// Initialises the analytics client once, when the component is created.
#include "engine/component.h"

namespace state {

class GAInit final : public engine::ComponentOf<GAInit> {
 private:
  void OnCreate() override;
};

}  // namespace state
