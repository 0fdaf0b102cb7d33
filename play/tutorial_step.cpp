/*
 * Stores the manager's handle in the step, as TutorialManager::OnFirstFrame also does directly.
 */
#include "play/tutorial_step.h"

#include "play/tutorial_manager.h"

namespace play {

void TutorialStep::Initialize(TutorialManager& tutorial) { Tutorial = tutorial.Self(); }

}  // namespace play
