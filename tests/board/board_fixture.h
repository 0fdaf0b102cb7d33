#pragma once
// A level played headless with a board the test lays out itself: level 1's
// nine shelves get the given lists, sounds are recorded, touches go through
// the same input path as a player's finger.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/level_session.h"
#include "board/sound_seam.h"
#include "engine/prefs.h"

namespace board::testing {

// The stored settings are held in memory across sessions: without a reload a
// session's fresh folder would give it the last test's stored copy of the save.
struct FreshPrefs {
  FreshPrefs() { engine::Prefs::Reload(); }
};

class BoardFixture : public ::testing::Test, private FreshPrefs {
 protected:
  explicit BoardFixture(LevelSessionOptions options = {.level = 1, .seed = 7}) : session(options) {
    session.GetWorld().Service<SoundSeam>().controller = [this](SoundCall, std::string_view name) {
      sounds.emplace_back(name);
    };
  }

  // Shelf i takes lists[i]; the remaining shelves are emptied. Drawn, not tested.
  void SetLists(const std::vector<std::vector<int>>& lists) {
    std::vector<Shelf*> shelves = session.Shelves();
    for (size_t i = 0; i < shelves.size(); ++i) {
      shelves[i]->SetItemList(i < lists.size() ? lists[i] : std::vector<int>{});
      shelves[i]->HandleItemChange(false);
    }
    session.Settle();
  }
  Shelf& ShelfAt(size_t i) { return *session.Shelves().at(i); }
  std::vector<int> List(size_t i) { return ShelfAt(i).AllItemsID(); }
  engine::Vec2 Slot(size_t shelf, int slot) {
    return LevelSession::CenterOf(*ShelfAt(shelf).First6SpriteGO[size_t(slot)]);
  }
  // A point on the shelf's body, below its front row and away from any slot.
  engine::Vec2 Body(size_t shelf) {
    const engine::Vec2 c = LevelSession::CenterOf(ShelfAt(shelf).GetObject());
    return {c.x + 150, c.y - 80};
  }
  void Move(size_t from, int fromSlot, size_t to, int toSlot) {
    session.Drag(Slot(from, fromSlot), Slot(to, toSlot));
  }
  void Step(double seconds) { session.GetHarness().StepSeconds(seconds); }
  int Count(const std::string& sound) const {
    int n = 0;
    for (const auto& s : sounds) n += s == sound ? 1 : 0;
    return n;
  }

  LevelSession session;
  std::vector<std::string> sounds;
};

}  // namespace board::testing
