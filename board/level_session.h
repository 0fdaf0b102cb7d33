#pragma once
// A level played headless: a fresh world on the test clock with the
// presentation services, a player state (saving into a private folder) and
// the level scene loaded for one level and seed. Tests, the bot and the
// benchmark drive it through the same touch path a player uses.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <vector>

#include "board/basket.h"
#include "board/combo.h"
#include "board/player_triple.h"
#include "board/shelf.h"
#include "board/spawn_shelfs.h"
#include "engine/harness.h"
#include "engine/input.h"
#include "state/game_mode.h"

namespace board {

struct LevelSessionOptions {
  int level = 1;        // GameMode.Level at the start
  uint64_t seed = 1;    // the global generator's seed before the board is built
  int coins = 0;        // GameMode.Coin
  int shuffles = 0;     // GameMode.Shuffle
  bool loadLevel = true;
  // Adds what the level scene holds beyond the board (header, booster bar)
  // once the board's part is built; empty: the board alone.
  std::function<void(engine::World&)> extendScene = {};
  // The player state saves here; empty: a new folder under the system's temp folder.
  std::filesystem::path dataFolder = {};
  // With a record already saved in dataFolder, its level, coins and shuffles
  // stand (the options above set only a new record's).
  bool keepSavedPlayer = false;
};

class LevelSession {
 public:
  explicit LevelSession(const LevelSessionOptions& options = {});
  ~LevelSession();
  LevelSession(const LevelSession&) = delete;
  LevelSession& operator=(const LevelSession&) = delete;

  [[nodiscard]] engine::Harness& GetHarness() { return harness_; }
  [[nodiscard]] engine::World& GetWorld() { return harness_.GetWorld(); }
  [[nodiscard]] state::GameMode& Mode() { return *mode_; }
  // Loads the level scene (done by the constructor unless loadLevel is false).
  bool LoadLevel();

  // ---- the board as it stands --------------------------------------------
  [[nodiscard]] std::vector<Shelf*> Shelves() { return AllShelves(GetWorld()); }
  [[nodiscard]] std::vector<Basket*> Baskets() { return GetWorld().FindAll<Basket>(); }
  [[nodiscard]] Combo* GetCombo() { return Combo::Instance(); }
  [[nodiscard]] PlayerTriple* Player();
  [[nodiscard]] int Coins() { return Combo::CounterValue(GetCombo() ? GetCombo()->CoinText.get() : nullptr); }
  [[nodiscard]] int Cubes() { return Combo::CounterValue(GetCombo() ? GetCombo()->CubeText.get() : nullptr); }
  // Items left on shelves and in baskets.
  [[nodiscard]] int ItemsLeft();
  [[nodiscard]] bool AnyBusy();

  // ---- touches, in canvas units -------------------------------------------
  void Press(engine::Vec2 canvas);
  void MoveTo(engine::Vec2 canvas);
  void Release(engine::Vec2 canvas);
  // Press at `from`, drag in a few frames to `to`, release there, step one frame.
  void Drag(engine::Vec2 from, engine::Vec2 to, int frames = 6);
  // Press and release `frames` frames apart without moving.
  void Tap(engine::Vec2 at, int frames = 2);
  // Steps until nothing is held and no shelf is busy (at most max_frames).
  bool Settle(int max_frames = 600);

  // The canvas point of a slot, a shelf's body (below its front row) or a basket item.
  [[nodiscard]] static engine::Vec2 CenterOf(const engine::Object& object);
  [[nodiscard]] static engine::Vec2 Screen(engine::Vec2 canvas) { return {canvas.x + 540, canvas.y + 960}; }

 private:
  void Inject(engine::PointerEvent::Kind kind, engine::Vec2 canvas);
  engine::Harness harness_;
  state::GameMode* mode_ = nullptr;
  std::filesystem::path folder_;
  bool ownFolder_ = false;
};

}  // namespace board
