/*
 * Runs the scene switches as routines that wait for loads and unloads. A public call checks that
 * nothing is under way, sets requested_ and asks for a cover; the cover's first callback clears
 * the flag and starts Enter or Leave, which count themselves in routines_. A reload chains the
 * two: Leave unloads the level and then starts Enter directly. The home scene stays loaded during
 * a level, with its root objects switched off.
 */
#include "state/scene_controller.h"

#include "engine/audio_source.h"
#include "engine/handle.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/random.h"
#include "engine/world.h"
#include "state/audio_controller.h"
#include "state/event_center.h"
#include "state/game_mode.h"
#include "state/transition_screen.h"

namespace state {

namespace {
constexpr float kTuneDelay = 2.0f;

void SetRootsActive(engine::World& world, const char* scene, bool active) {
  for (engine::Object* root : world.RootObjects(scene)) root->SetActive(active);
}

// By reference: a copy made for the call would be a temporary of the co_await expression.
engine::RoutineAwait Done(const std::shared_ptr<const engine::SceneOperation>& op) {
  // The lambda holds its own copy of the pointer, which keeps the operation alive while the
  // routine is suspended. A null operation counts as done.
  return engine::Until([op] { return !op || op->IsDone(); });
}
}  // namespace

SceneController* SceneController::Find() {
  engine::World* world = engine::World::Current();
  engine::Object* o = world ? world->FindWithTag(kSceneControllerTag) : nullptr;
  return o ? o->GetComponent<SceneController>() : nullptr;
}

void SceneController::OnCreate() {
  GetObject().SetTag(kSceneControllerTag);
  GetWorld().SurviveSceneLoads(GetObject());
}

void SceneController::OnFirstFrame() { StartRoutine(StartUp()); }

// requested_ spans the wait for the cover's first callback, routines_ the running routines, and
// IsTransiting the cover itself; dropping one would let a second switch start in that stretch.
bool SceneController::IsSwitching() const { return routines_ > 0 || requested_ || TransitionScreen::IsTransiting(); }

engine::Routine SceneController::StartUp() {
  ++routines_;
  // Held as handles, because the callback that hides these objects runs later, when some may
  // already be gone.
  std::vector<engine::Handle<engine::Object>> roots;
  for (engine::Object* o : GetWorld().RootObjects(kWarmingScene)) roots.emplace_back(o);
  // Temporaries inside a co_await expression are miscompiled by GCC 12: keep them in locals.
  auto load = GetWorld().LoadScene({.name = kDecorScene, .additive = true});
  co_await Done(load);
  co_await engine::NextFrame();
  --routines_;
  TransitionScreen::DoTransition(nullptr, [roots] {
    for (const auto& r : roots)
      if (engine::Object* o = r.get()) o->SetActive(false);
  });
  TransitionScreen::ContinueTransition();
}

void SceneController::TripleTransition(bool isRebuild) {
  if (IsSwitching()) {
    engine::Log::Warning("a scene switch is already running; the level entry asked for now is ignored");
    return;
  }
  if (isRebuild) {
    StartEntry();
    return;
  }
  // Set before the cover is asked for: if the callback ran within DoTransition, setting it
  // afterwards would leave it true and block all later switches.
  requested_ = true;
  // The callback may outlive this controller; through the handle it then does nothing.
  engine::Handle<SceneController> self = Self();
  TransitionScreen::DoTransition(
      [self] {
        if (SceneController* c = self.get()) {
          c->requested_ = false;
          c->StartEntry();
        }
      },
      nullptr);
  TransitionScreen::ContinueTransition();
}

void SceneController::DecorTransitionS(bool isRebuild, bool isGotoShop) {
  if (IsSwitching()) {
    engine::Log::Warning("a scene switch is already running; the way out of the level asked for now is ignored");
    return;
  }
  requested_ = true;
  engine::Handle<SceneController> self = Self();
  // The two flags are captured by value, since this call has returned by the time a later callback
  // reads them.
  TransitionScreen::DoTransition(
      [self, isRebuild, isGotoShop] {
        if (SceneController* c = self.get()) {
          c->requested_ = false;
          c->StartRoutine(c->Leave(isRebuild, isGotoShop));
        }
      },
      nullptr);
  TransitionScreen::ContinueTransition();
}

void SceneController::StartEntry() { StartRoutine(Enter()); }

engine::Routine SceneController::Enter() {
  ++routines_;
  EventCenter::InvokeOnSceneSwitching();
  SetRootsActive(GetWorld(), kDecorScene, false);
  auto load = GetWorld().LoadScene({.name = kTripleScene, .additive = true});
  co_await Done(load);
  // Looked up after the wait, so no pointer is kept across the suspension. The flags are set
  // before Saving so that they already hold when it runs.
  if (GameMode* mode = GameMode::Instance.get()) {
    mode->isInTripleSc = true;
    mode->isQuit = true;
    mode->Saving();
  }
  RunTutorial();
  EventCenter::InvokeOnSceneSwitched();
  PlayTune(BGTripleSounds);
  --routines_;
}

engine::Routine SceneController::Leave(bool isRebuild, bool isGotoShop) {
  ++routines_;
  EventCenter::InvokeOnSceneSwitching();
  auto unload = GetWorld().UnloadScene(kTripleScene);
  co_await Done(unload);
  // A reload skips all of this: the home scene stays hidden, and saving, tutorial and tune are
  // left to Enter.
  if (!isRebuild) {
    SetRootsActive(GetWorld(), kDecorScene, true);
    if (GameMode* mode = GameMode::Instance.get()) {
      mode->isInTripleSc = false;
      mode->isQuit = false;
      mode->Saving();
    }
    RunTutorial();
    PlayTune(BGDecorSounds);
    // Asking for the shop rules out the offer chain, even when OpenShop is empty.
    if (isGotoShop) {
      if (OpenShop) OpenShop();
    } else if (CheckForPackages) {
      CheckForPackages();
    }
  }
  // A reload sends both announcements twice, once from here and once from Enter, so listeners must
  // bear the repeat.
  EventCenter::InvokeOnSceneSwitched();
  --routines_;
  // Goes to StartEntry and not TripleTransition, whose guard would refuse the entry while the
  // cover is still running.
  if (isRebuild) StartEntry();
}

void SceneController::RunTutorial() {
  if (StepTutorial) StepTutorial();
}

void SceneController::PlayTune(const std::vector<AudioNames>& tunes) {
  AudioController* audio = AudioController::Instance.get();
  GameMode* mode = GameMode::Instance.get();
  if (!audio) return;
  // The list must be known to have entries before one is picked by index. With music off, no
  // GameMode or an empty list, the branch below stops the loop source instead.
  if (mode && mode->Music && !tunes.empty()) {
    const AudioNames tune = tunes[size_t(engine::Random::Range(0, int(tunes.size())))];
    if (engine::AudioSource* music = audio->GetAudioSourceOnLoop(tune)) music->PlayDelayed(kTuneDelay);
  } else if (engine::AudioSource* music = audio->GetAudioSourceOnLoop(AudioNames::NULL_)) {
    music->Stop();
  }
}

}  // namespace state
