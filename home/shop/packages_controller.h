#pragma once
// The home screen's offer chain: at most one popup per run, on a wall-clock
// schedule kept in the player state. The first pack every 12 hours from
// level 5 on until it is bought, the row packs in turn every 3 hours from
// level 10 on, and the cross-promotion popup at most twice. Each offer is
// time-stamped when it is shown.
#include <array>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/world.h"

namespace home {

inline constexpr double kInitPackHours = 12;
inline constexpr double kRowPackHours = 3;
inline constexpr int kInitPackAfterLevel = 4;   // shown from level 5
inline constexpr int kRowPackAfterLevel = 9;    // shown from level 10
inline constexpr int kAdFirstLevel = 25;
inline constexpr int kAdLevelsBetween = 15;

class PackagesController final : public engine::ComponentOf<PackagesController> {
 public:
  // The first one created.
  static engine::Handle<PackagesController> Instance;

  engine::Template InitPack;
  std::array<engine::Template, 3> RowPacks;
  engine::Template VennicAd;

  // Runs the chain once; does nothing without a player state or before the tutorial has ended.
  void CheckForPackages();

  static void RegisterOperations(engine::OperationTableOf<PackagesController>& ops);

 private:
  void OnCreate() override;
  void Open(const engine::Template& popup);
};

}  // namespace home
