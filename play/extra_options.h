#pragma once
// ExtraOptions: the three timed-extra buttons of the level-start panel (both
// scenes) and of the level scene's retry panel, with the start and retry
// buttons. Showing the panel is the only place where a running extra is
// found to have expired. A choice is the mark on an idle extra; it is read
// back when the level is started.
//
// Each extra button's children: 0 icon, 1 count badge (its child 0 the
// count), 2 buy badge, 3 mark (chosen or running), 4 lock.
#include <array>
#include <functional>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/object.h"
#include "engine/sprite.h"
#include "engine/world.h"
#include "play/buy_extra_option.h"
#include "play/timed_extras.h"

namespace play {

class ExtraOptions final : public engine::ComponentOf<ExtraOptions> {
 public:
  engine::Handle<engine::Object> MagnetBTN, TimeBTN, StarBTN;
  engine::Handle<engine::Object> StartBTN;
  std::array<engine::Sprite, 3> sprites;
  engine::Template NoHeartPanel;
  // The panel this component sits on, re-created after an extra is bought.
  engine::Template ReopenPanel;
  engine::Handle<engine::Object> FirstEnterTutorial;  // each hint optional
  engine::Handle<engine::Object> FirstExtramTutorial, FirstExtratTutorial, FirstExtrasTutorial;

  // The coin purchase panel's opener (a child of this panel).
  engine::Handle<BuyExtraOption> BuyPanel;

  void UpdateCount();
  void ExtraMagnet();
  void ExtraTime();
  void ExtraStar();
  void NextButton(bool isRebuild);
  void ResetButton();
  void BuyExtraPanel(const engine::Sprite& sprite, int price, int Index, float Scalewidth, float Scaleheight);
  void CheckExtraBTN(int level, engine::Object* btn, int Count);
  bool CheckRegistration(engine::Object* btn);
  void registration();

  // Whether the extra's mark is shown while it is not running: the player's choice.
  [[nodiscard]] bool Chosen(Extra e) const;
  [[nodiscard]] engine::Object* Button(Extra e) const;

  static void RegisterOperations(engine::OperationTableOf<ExtraOptions>& ops);

 private:
  void OnShow() override;
  void Press(Extra e);
  void SetFirstUseFlags();
  void OpenNoHeart(engine::Object* canvas);
};

// Turns an object's own drawing order on (above its panel's dim) or off.
void Highlight(engine::Object* o, bool on);

}  // namespace play
