#pragma once
// The level header on "HeaderPanelTriple": level number, the level timer
// with its red warning under 11 s, the progress count "n/total" with its
// bar, the level's gold and cube counters, the end-of-level top-up of item
// kinds short of a triple, the extra time with its flying clock, and three
// shines passed on in turn. A count that reaches the total wins the level:
// the level is raised and the win paid (gold, one gem, cubes) in one save
// before anything else runs; the win sequence then shows the rewards
// arriving, from the old values to the stored ones.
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
#include "state/game_mode.h"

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
  // The win sequence's templates.
  engine::Template CongratsPanel, AwardPanel, NextPanel, explodeParticle, CoinTemplate, GemTemplate;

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
  // The win sequence: congratulation, award panel with the star walk, coin
  // shower and gem flight, then the finish panel with its three stars.
  void MakeNextPanel();
  // Counts `label` up from `from` to `to` over `duration`, as "n/target".
  engine::Routine CountRoutine(int from, int to, engine::Handle<engine::Label> label, float duration);
  // Moves on to the next level without a win (nothing is awarded): the level scene reloads.
  void NextLevel();
  // Count / 5 coins (at most 45) fly from the gold pile into the star bar, for show.
  engine::Routine MakeStars(engine::Handle<engine::Object> awardPanel, int Count, float duration);

  // The win as paid: filled by ExplodeDetection at the win.
  struct WinPay {
    int startGold = 0, startGem = 0;
    int gold = 0, cubes = 0;  // the level's counters with what was still flying to them
  };
  [[nodiscard]] const WinPay& Paid() const { return paid_; }

  static void RegisterOperations(engine::OperationTableOf<HeaderUITriple>& ops);

 private:
  void OnCreate() override;
  void OnFirstFrame() override;
  void ShowTime(float t);
  void PayWin(state::GameMode& mode);
  [[nodiscard]] bool CubesShown() const;
  engine::Routine WinSequence();
  void StarBurst(engine::Object* star);

  WinPay paid_;
};

}  // namespace play
