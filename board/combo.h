#pragma once
// The combo meter on the object "Combo": counts clears that follow each
// other within 8 s, praises each step, drains its bar, and flies the coins
// and cubes of every clear to the level's counters.
//
// Hooks: OnCreate takes Instance when unset.
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/image.h"
#include "engine/label.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/world.h"

namespace board {

class Combo final : public engine::ComponentOf<Combo> {
 public:
  // The meter of the running level scene.
  [[nodiscard]] static Combo* Instance();

  // ---- scene data ---------------------------------------------------------
  engine::Handle<engine::Object> image;  // the meter; shown while a combo runs
  engine::Handle<engine::Label> CountText;
  engine::Handle<engine::Object> Text1, Text2, Txt;  // clip animations of a step
  engine::Template Explode;                          // the step burst
  engine::Handle<engine::Image> fillImage;
  engine::Template CoinExplode;                      // the burst at the gold counter
  engine::Handle<engine::Object> CoinBackGround, CubeBackGround;
  engine::Template CoinFlight, CubeFlight;           // collectible templates
  engine::Handle<engine::Label> CoinText, CubeText;  // the level's counters
  engine::Handle<engine::Label> FrontText, BackText;

  int Count = 0;

  // One combo step; 0 or less ends the combo. Count rises by one whatever
  // `count` is; the label and the praise follow `count`.
  void UpdateCombo(int count);
  // The drain from `fillamount` to 0 over 8 s; the resume paths start it from
  // GameMode.comboFillAmount.
  engine::Routine FillAmountOverTime(float fillamount);
  // Starts the drain on the meter.
  void StartDrain(float fillamount);
  // A coin flies from `shelf` to the gold counter; counted unless isSecFinished.
  void MakeCoin(engine::Object& shelf, bool isSecFinished, bool isFirst);
  // Waits 0.25 s, then MakeCoin; start it on the caller's own component.
  static engine::Routine MakeSecCoin(engine::Handle<Combo> combo, engine::Handle<engine::Object> shelf,
                                     bool isSecFinished, bool isFirst);
  // A cube flies from `item` to `destination` (null: the cube counter).
  void MakeCube(engine::Object& item, engine::Object* destination, bool isSecFinished);

  // The number a counter label holds.
  [[nodiscard]] static int CounterValue(const engine::Label* label);

  // What the counted coins and cubes still flying (or about to leave) will
  // add to the counters, the coins at the combo as it stands: a win pays it
  // with the level, before they land.
  [[nodiscard]] int GoldOnTheWay() const;
  [[nodiscard]] int CubesOnTheWay() const { return cubesOnTheWay_; }

 private:
  void OnCreate() override;
  engine::Routine StepAnimation();
  engine::Routine CoinArrival(bool isFirst);
  void Burst(int sortingOrder);
  void Raise(engine::Label* label, int by);

  int coinsOnTheWay_ = 0, firstCoinsOnTheWay_ = 0, cubesOnTheWay_ = 0;
};

// Plays clip `name` of the object's clip player (the default clip when
// empty); nothing when it has none.
void PlayClip(engine::Object* object, std::string_view name = {});

// Copies `tmpl` at the world point `at` as the last child of the level
// canvas, in a sorting group at `sortingOrder`, its scale tweened to `scale` in 0.5 s.
engine::Object& SpawnBurst(engine::World& world, const engine::Template& tmpl, engine::Vec3 at, int sortingOrder,
                           float scale);

}  // namespace board
