#pragma once
// The level header on "HeaderPanelTriple": level number, the level timer
// with its red warning under 11 s, the progress count "n/total" with its
// bar, the level's gold and cube counters, the end-of-level top-up of item
// kinds short of a triple, the extra time with its flying clock, and three
// shines passed on in turn. A count that reaches the total wins the level:
// the level is raised and saved before anything else runs.
//
// Hooks: OnCreate takes Instance when none is set; OnFirstFrame reads the
// catalogue row and starts the timer (at once, then every 0.1 s), the shine
// (after 1 s, then every 3 s) and the extra time.
#include <array>
#include <vector>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/image.h"
#include "engine/label.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/sprite.h"
#include "engine/world.h"

namespace play {

inline constexpr const char* kHeaderName = "HeaderPanelTriple";

class HeaderUITriple final : public engine::ComponentOf<HeaderUITriple> {
 public:
  // The header of the running level scene (false once its scene is gone).
  static engine::Handle<HeaderUITriple> Instance;

  engine::Handle<engine::Label> LevelTXT;
  engine::Handle<engine::Label> TimeTXT;  // carries the warning pulse clip
  engine::Handle<engine::Label> GoldTXT;  // the combo meter's coin counter
  engine::Handle<engine::Label> CubeTXT;  // the combo meter's cube counter
  engine::Handle<engine::Label> ProgressTXT;
  engine::Handle<engine::Image> ProgressBarIMG;
  engine::Handle<engine::Image> ClockIcon;
  engine::Sprite OldClk, NewClk;
  std::vector<engine::Handle<engine::Object>> ShineAnimated;  // three, each with a clip and a first child
  engine::Handle<engine::Object> CubePanel;
  engine::Template ClockTemplate;  // the flying extra-time clock
  engine::Template TimerExplode;   // the burst over the timer
  engine::Handle<engine::Object> AddTimeText;

  float TimeRemaining = 0;
  int Level = 0;
  std::array<int, 12> ProgressNum{250, 650, 900, 1200, 2200, 4500, 6500, 7000, 8000, 10000, 15000, 200000};
  int index = 0;

  // One tick of the level timer (0.1 s).
  void TimerClock();
  // Passes the shine on and plays one shine's clip.
  void RandomizeAnimations();
  // Three more items cleared: counts, tops up near the end, detects the win.
  void ExplodeDetection();
  // Gives each kind short of a full triple the items it lacks, behind its first front place.
  void CheckUniqeItemsCount();
  engine::Routine AddExtraTime();
  engine::Routine ExtraTimnEffect();
  // The win sequence. For now: the level pauses and play returns home shortly after.
  void MakeNextPanel();

  static void RegisterOperations(engine::OperationTableOf<HeaderUITriple>& ops);

 private:
  void OnCreate() override;
  void OnFirstFrame() override;
  void ShowTime(float t);
  engine::Routine WinThenHome();
};

}  // namespace play
