#pragma once
// The three small popups of the home screen: the cross-promotion popup,
// the rate popup and the test panel that adds coins, gems and hearts.
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/label.h"

namespace home {

// Cross-promotion: Open shows the other game's store page; the popup stays.
class Advertisement final : public engine::ComponentOf<Advertisement> {
 public:
  void Open();
  void Close();
  static void RegisterOperations(engine::OperationTableOf<Advertisement>& ops);
};

// Rating: Rate opens this game's store page and closes the popup.
class RateUs final : public engine::ComponentOf<RateUs> {
 public:
  void Rate();
  void Close();
  static void RegisterOperations(engine::OperationTableOf<RateUs>& ops);
};

// Closes a home popup the way each of them does: the button sound, the
// canvas's last child destroyed, the home screen's buttons on again.
void CloseHomePopup(engine::World& world);

// The test panel.
class Cheat2 final : public engine::ComponentOf<Cheat2> {
 public:
  engine::Handle<engine::Label> GemText, CoinText, HeartCount, HeartText;
  void AddGem();
  void AddHeart();
  void AddCoin();
  static void RegisterOperations(engine::OperationTableOf<Cheat2>& ops);
};

}  // namespace home
