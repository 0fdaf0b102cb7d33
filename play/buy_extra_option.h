#pragma once
// The coin purchase panel for one booster (purchase index 0 magic wand,
// 1 magnet, 2 shuffle, 3 freeze) or one timed extra (4 extra magnet,
// 5 extra time, 6 extra star). The same component is the opener (it holds
// the panel template and creates panels) and sits on every panel it
// creates. A booster's panel pauses the level while it is open; an
// extra's panel stands in for the panel that offered the extra and brings
// that panel back when it closes.
//
// Hooks: OnShow writes the player's coins into CoinText.
#include <array>
#include <string>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/label.h"
#include "engine/object.h"
#include "engine/sprite.h"
#include "engine/world.h"

namespace play {

inline constexpr const char* kHomeCanvas = "DecorMainCanvas";

class BuyExtraOption final : public engine::ComponentOf<BuyExtraOption> {
 public:
  engine::Handle<engine::Object> Menu;    // the first child of the panel just created (on the opener)
  engine::Template Panel;                 // the purchase panel
  engine::Handle<engine::Label> CoinText;
  engine::Template NextLevelPanel;        // the home's level-start panel
  engine::Template GameOverPanel;         // the level's retry panel that offers extras
  engine::Handle<engine::Object> ShopPanel;  // the not-enough-coins view
  engine::Handle<engine::Object> ByPanel;    // the buy view
  bool isExtraStarts = false;
  int Itemindex = 0;
  std::array<int, 7> Costs{40, 50, 80, 60, 80, 80, 80};

  // Opens a purchase panel as the last child of the canvas `ParentsName`.
  // Boosters (isextras false) pause the level first. The price shown is
  // the one charged, Costs[Index]: `price` is the caller's label text and
  // is not shown.
  void buyExtraOption(const engine::Sprite& sprite, const std::string& price, int Index, float Scalewidth,
                      float Scaleheight, bool isextras, const std::string& ParentsName);

  // The panel's buttons.
  void AddOption();  // buy: too few coins switch to the not-enough-coins view
  void close();
  void GotoShop();
  void CloseShop();  // back to the buy view

  // The price of purchase index `index` (0 for an index off the table).
  [[nodiscard]] int Cost(int index) const;

  static void RegisterOperations(engine::OperationTableOf<BuyExtraOption>& ops);

 private:
  void OnShow() override;
  [[nodiscard]] bool InLevel() const;
};

// The purchase panel's template: a backdrop that takes every touch, and the
// menu with "bg" (its child 0's child 0 shows the item), "continueBTN" (buy,
// its child 0 the price), the close button, the coins, and the two views.
[[nodiscard]] engine::Template MakeBuyExtraPanel();

// An opener under `parent` with the purchase panel and the home's start
// panel set; the caller sets GameOverPanel where it offers extras in a level.
BuyExtraOption& CreateBuyOpener(engine::World& world, engine::Object& parent);

}  // namespace play
