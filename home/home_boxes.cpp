#include "home/home_boxes.h"

namespace home {

void BuildRightColumn(engine::World&, engine::Object&, DecorPanel&) {}
void BuildRewardBoxes(engine::World&, engine::Object&, DecorPanel&, DecorProgressBar&) {}

}  // namespace home
