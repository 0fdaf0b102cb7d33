#pragma once
// The star bar: gold toward the next progress box. Fillprogress counts the
// bar up by the gold just added; at the target the progress box opens. The
// target is taken off the gold, and the index moved on, only when that box
// is claimed (TakeReachedTarget, in the same save as its prize), so a box
// left open when the app ends opens again at the next start.
#include <array>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/image.h"
#include "engine/label.h"
#include "engine/object.h"
#include "home/rewards/home_rules.h"

namespace home {

class DecorProgressBar final : public engine::ComponentOf<DecorProgressBar> {
 public:
  static engine::Handle<DecorProgressBar> Instance;

  std::array<int, 12> ProgressNum = kProgressNum;
  engine::Handle<engine::Image> PBarImage;
  engine::Handle<engine::Label> PBarText;  // "count/target"
  engine::Handle<engine::Label> StarText;  // the gold being added
  engine::Handle<engine::Object> Star, Explosion, Box;
  engine::Handle<engine::Object> MistryBoxPanel;  // the progress box

  // Counts the bar up by `GoldAmount`, gold already in GameMode.Gold but not yet shown.
  void Fillprogress(int GoldAmount);
  // The progress box's claim: the target off the gold, the next target on
  // the bar. The caller saves (with the prize).
  void TakeReachedTarget();
  // True while a count-up or an open box is under way.
  [[nodiscard]] bool IsCounting() const { return counting_; }

 private:
  void OnCreate() override;
  void OnHide() override;
  void OnDestroy() override;
  void EndBelowTarget();
  void SetBar(int count, int target, float fill);
  engine::Routine StarAnim(int to, float duration);
  engine::Routine CountRoutine(int to, float duration);

  bool counting_ = false;
};

}  // namespace home
