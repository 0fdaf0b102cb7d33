/*
 * Runs a level without a screen, by stepping the harness frame by frame and injecting pointer
 * events. The constructor fixes the order: data folder, services, scene builder, player state,
 * seed, then the level load. Touches go in as canvas points, are shifted to screen points and take
 * effect as frames are stepped. The board is read back by searching the world on each call, so
 * nothing goes stale after a reload.
 */
#include "board/level_session.h"

#include <unistd.h>

#include <atomic>
#include <string>
#include <system_error>

#include "board/item_id.h"
#include "board/level_scene.h"
#include "engine/data_dir.h"
#include "engine/latest_writer.h"
#include "engine/presentation.h"
#include "engine/random.h"
#include "engine/screen_space.h"

namespace board {
namespace {

std::filesystem::path NewFolder() {
  // The process id separates runs that go on side by side, and the counter separates sessions
  // within one run.
  static std::atomic<int> counter{0};
  std::error_code ec;
  std::filesystem::path base = std::filesystem::temp_directory_path(ec);
  if (ec) base = ".";
  return base / ("velumbra-level-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
}

}  // namespace

LevelSession::LevelSession(const LevelSessionOptions& options) {
  folder_ = options.dataFolder;
  if (folder_.empty()) {
    folder_ = NewFolder();
    ownFolder_ = true;
  }
  engine::DataDir::Override(folder_);
  engine::World& world = GetWorld();
  engine::InstallPresentation(world);
  RegisterLevelScene(world);
  if (options.extendScene) {
    // The builder is copied into the lambda because LoadLevel may be called long after the options
    // are gone.
    world.RegisterScene(kLevelSceneName, [extend = options.extendScene](engine::World& w) {
      BuildLevelScene(w);
      extend(w);
    });
  }
  std::error_code ec;
  // Checked before the player state runs, so the answer concerns a record that was already there
  // and not one this session writes.
  const bool saved = options.keepSavedPlayer && std::filesystem::exists(folder_ / "SaveData.json", ec);
  engine::Object& state = world.CreateObject("GameMode");
  mode_ = &state.AddComponent<state::GameMode>();
  harness_.StepFrames(1);  // the player state loads its record
  // Has to follow the frame above, or loading the record would replace these values.
  if (!saved) {
    mode_->Level = options.level;
    mode_->Coin = options.coins;
    mode_->Shuffle = options.shuffles;
  }
  // Seeded just before the load, so that earlier draws cannot shift the board a seed gives.
  engine::Random::Seed(options.seed);
  if (options.loadLevel) LoadLevel();
}

LevelSession::~LevelSession() {
  engine::LatestWriter::Flush();  // no save may still be on its way into the folder
  if (ownFolder_) {
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }
  engine::DataDir::Override({});
}

bool LevelSession::LoadLevel() {
  if (!harness_.LoadScene(kLevelSceneName)) return false;
  harness_.StepFrames(2);  // the board is built on the scene's first frame, the shelves draw on theirs
  return true;
}

PlayerTriple* LevelSession::Player() { return GetWorld().FindFirst<PlayerTriple>(); }

int LevelSession::ItemsLeft() {
  int n = 0;
  for (Shelf* s : Shelves())
    for (int id : s->AllItemsID()) n += IsEmpty(id) ? 0 : 1;
  for (Basket* b : Baskets())
    for (int id : b->AllItemsID()) n += IsEmpty(id) ? 0 : 1;
  return n;
}

bool LevelSession::AnyBusy() {
  for (Shelf* s : Shelves())
    if (s->isProcessing()) return true;
  return false;
}

void LevelSession::Inject(engine::PointerEvent::Kind kind, engine::Vec2 canvas) {
  // Canvas points count from the middle and screen points from a corner: (0, 0) goes in as (540,
  // 960).
  GetWorld().Service<engine::Input>().Inject({kind, 0, Screen(canvas)});
}

void LevelSession::Press(engine::Vec2 canvas) { Inject(engine::PointerEvent::Kind::Down, canvas); }
void LevelSession::MoveTo(engine::Vec2 canvas) { Inject(engine::PointerEvent::Kind::Move, canvas); }
void LevelSession::Release(engine::Vec2 canvas) { Inject(engine::PointerEvent::Kind::Up, canvas); }

void LevelSession::Drag(engine::Vec2 from, engine::Vec2 to, int frames) {
  Press(from);
  harness_.StepFrames(2);
  for (int i = 1; i <= frames; ++i) {
    // The last step has a fraction of exactly 1, so the pointer is at `to` before the release.
    // With the default 6 moves a drag takes 2 + 6 + 1 = 9 frames.
    MoveTo(engine::Vec2::Lerp(from, to, float(i) / float(frames)));
    harness_.StepFrames(1);
  }
  Release(to);
  harness_.StepFrames(1);
}

void LevelSession::Tap(engine::Vec2 at, int frames) {
  Press(at);
  harness_.StepFrames(frames);
  Release(at);
  harness_.StepFrames(1);
}

bool LevelSession::Settle(int max_frames) {
  return harness_.StepUntil(
      [this] {
        PlayerTriple* p = Player();
        // A world without a player counts as holding nothing.
        return (!p || !p->TargetItem) && !AnyBusy();
      },
      max_frames);
}

engine::Vec2 LevelSession::CenterOf(const engine::Object& object) { return object.GetTransform().Position().xy(); }

}  // namespace board
