#pragma once
// The pack catalogue's grant, on the object "ShopController", which survives
// every scene load once it has started so that the offers of both scenes
// find it by name. Its first frame sends the analytics event "ShopPanel".
#include "engine/component.h"
#include "engine/operations.h"

namespace home {

inline constexpr const char* kShopControllerName = "ShopController";

class ShopController final : public engine::ComponentOf<ShopController> {
 public:
  // The catalogue of the running game, found by its object's name; null when none.
  [[nodiscard]] static ShopController* Find(engine::World& world);

  // Grants catalogue entry `index` (0-16) at once, saves and refreshes the
  // counters on screen; in a level it also closes the offer that sold it.
  // An index off the catalogue is refused (logged) and changes nothing.
  void HandleSuccessfullPurchase(int index);

  static void RegisterOperations(engine::OperationTableOf<ShopController>& ops);

 private:
  void OnCreate() override;
  void OnFirstFrame() override;
};

// Makes the object "ShopController" (a root that survives scene loads) unless one exists.
ShopController& CreateShopController(engine::World& world);

}  // namespace home
