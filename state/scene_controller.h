#pragma once
// The one way between the home scene and the level scene, behind the cover.
// Lives in the start-up scene under the tag "SceneController" and survives
// every scene load. On its first frame it loads the home scene, covers the
// screen, and hides the start-up scene's own objects when the cover lifts.
//
// Each switch announces itself (EventCenter), saves the player state, steps
// the tutorial and starts the scene's tune 2 s after its load or unload.
// A switch asked for while another one (or its cover) runs is ignored, so
// two level scenes never load at once.
#include <functional>
#include <vector>

#include "engine/component.h"
#include "engine/routine.h"
#include "state/audio_names.h"

namespace state {

inline constexpr const char* kWarmingScene = "WarmingScene";
inline constexpr const char* kDecorScene = "DecorScene";
inline constexpr const char* kTripleScene = "TripleScene";
inline constexpr const char* kSceneControllerTag = "SceneController";

class SceneController final : public engine::ComponentOf<SceneController> {
 public:
  std::vector<AudioNames> BGTripleSounds{AudioNames::TripleBG1, AudioNames::TripleBG3, AudioNames::TripleBG5};
  std::vector<AudioNames> BGDecorSounds{AudioNames::Decor1, AudioNames::Decor2};

  // What the other screens do at a switch (scene data wired by the app;
  // each may be empty). StepTutorial steps the tutorial when one runs.
  std::function<void()> StepTutorial;
  std::function<void()> OpenShop;          // the home screen's shop tab
  std::function<void()> CheckForPackages;  // the home screen's offer chain

  // The controller of the running game, found by its tag; null when none.
  [[nodiscard]] static SceneController* Find();

  // Enters the level scene behind a new cover; `isRebuild` starts the load
  // at once, under the cover of the unload before it.
  void TripleTransition(bool isRebuild);
  // Leaves the level scene behind a new cover: home (then the shop tab when
  // `isGotoShop`, else the offer chain), or with `isRebuild` a reload.
  void DecorTransitionS(bool isRebuild, bool isGotoShop);
  void ToTripleScene(bool isRebuild) { TripleTransition(isRebuild); }
  void ToDecoreScene(bool isRebuild, bool isGotoShop) { DecorTransitionS(isRebuild, isGotoShop); }

  // True from a switch's request until its routine and its cover are done.
  [[nodiscard]] bool IsSwitching() const;

 private:
  void OnCreate() override;
  void OnFirstFrame() override;
  engine::Routine StartUp();
  engine::Routine Enter();
  engine::Routine Leave(bool isRebuild, bool isGotoShop);
  void StartEntry();
  void PlayTune(const std::vector<AudioNames>& tunes);
  void RunTutorial();

  int routines_ = 0;
  bool requested_ = false;  // a cover was asked for whose first callback has not run yet
};

}  // namespace state
