#pragma once
// The catalogue tab (footer tab 1): a card per room with its progress, and
// the coin, gem and heart counters with the next-heart countdown.
//
// Hooks: OnShow refreshes the counters and shows every card (which rebuilds
// it); OnHide hides the cards; OnFirstFrame starts the 0.1 s heart tick.
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/label.h"
#include "engine/object.h"
#include "home/widgets/heart_counter.h"

namespace home {

class CatalogPanel final : public engine::ComponentOf<CatalogPanel> {
 public:
  static engine::Handle<CatalogPanel> Instance;

  engine::Handle<engine::Label> CoinText, GemText;
  HeartCounter Hearts;  // the count and the countdown to the next heart
  engine::Handle<engine::Object> ScrollPanel;  // its direct children are the room cards

  void TimerHeart();

  static void RegisterOperations(engine::OperationTableOf<CatalogPanel>& ops);

 private:
  void OnCreate() override;
  void OnShow() override;
  void OnHide() override;
  void OnFirstFrame() override;
};

}  // namespace home
