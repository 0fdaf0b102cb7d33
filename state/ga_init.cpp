/*
 * Passes the component's creation on to the shared analytics object's Initialize.
 */
#include "state/ga_init.h"

#include "engine/analytics.h"

namespace state {

void GAInit::OnCreate() { engine::Analytics::Get().Initialize(); }

}  // namespace state
