/*
 * Shuffles the board by swapping entries between pairs of shelves, then corrects the number of
 * empty front slots. ShuffleStart drives it: it puts the shelves in random order, waits for
 * Exchange on one pair after another, runs CorrectEmpties, switches the layouts back on and
 * removes the object. Entries are read and written after UntilIdle, because a running clear would
 * shift them. Pairs must not overlap, as Exchange keeps its indices, values and flights in
 * members.
 */
#include "play/shuffle_option.h"

#include <algorithm>

#include "board/item_id.h"
#include "board/player_triple.h"
#include "board/shelf_pos_in_screen.h"
#include "board/spawn_shelfs.h"
#include "engine/layout_group.h"
#include "engine/object_tweens.h"
#include "engine/random.h"
#include "play/booster_kit.h"
#include "state/game_mode.h"

namespace play {

namespace {

// Ends the removal loop when tries keep finding no shelf with an empty slot, since such tries
// leave the count unchanged.
constexpr int kMaxRemovals = 100;

int FrontEmpties(const board::Shelf& s) { return s.Items().FreeFrontSlots(); }

bool Open(const board::Shelf& s) { return !s.IsClosed(); }

// Busy, or a clear started that has not taken its triple yet.
bool Busy(const board::Shelf& s) { return s.isProcessing() || s.Items().PendingClears() > 0; }

bool AnyBusy(engine::World& world) {
  for (board::Shelf* s : board::AllShelves(world))
    if (Busy(*s)) return true;
  return false;
}

// Waits for the whole board, so a clear on an unrelated shelf also holds the shuffle up.
engine::RoutineAwait UntilIdle(engine::World& world) {
  return engine::Until([&world] { return !AnyBusy(world); });
}

}  // namespace

void ShuffleOption::OnFirstFrame() {
  engine::World& world = GetWorld();
  StartBoardBooster(world);
  ShuffleSpeed = 1000;
  StartRoutine(ShuffleStart());
}

// Finds the shelf with the most empty slots among its first three entries, not the longest list.
// Closed and busy shelves are passed over, the first wins a tie, and null means no candidate has
// an empty front slot. Fronts with 1, 2 and 2 empties give the second.
board::Shelf* ShuffleOption::GetLongestList() {
  board::Shelf* best = nullptr;
  int most = 0;
  for (board::Shelf* s : board::AllShelves(GetWorld())) {
    if (!Open(*s) || Busy(*s)) continue;
    int empties = 0;
    const std::vector<int>& items = s->AllItemsID();
    for (size_t i = 0; i < 3 && i < items.size(); ++i) empties += board::IsEmpty(items[i]) ? 1 : 0;
    if (empties > most) {
      most = empties;
      best = s;
    }
  }
  return best;
}

engine::Routine ShuffleOption::Exchange(engine::Handle<board::Shelf> a, engine::Handle<board::Shelf> b) {
  engine::World& world = GetWorld();
  board::Shelf* A = a.get();
  board::Shelf* B = b.get();
  if (!A || !B || A->AllItemsID().size() < 2 || B->AllItemsID().size() < 2) co_return;
  auto pick = [](const board::Shelf& s, int& first, int& second) {
    // The first index stays within the six slot objects; the second is 0, or 1 when the first is
    // 0, so they differ. This needs the two entries tested above. A list of 9 can give 4 and 0.
    first = engine::Random::Range(0, int(std::min<size_t>(s.Items().AllItemsID().size(), 6)));
    second = first == 0 ? 1 : 0;
  };
  pick(*A, IndexA1, IndexA2);
  pick(*B, IndexB1, IndexB2);
  // A clear running now would move the entries between reading and writing.
  co_await UntilIdle(world);
  // Either shelf may have gone during the wait, so the handles are read again.
  A = a.get();
  B = b.get();
  if (!A || !B) co_return;
  ValA1 = A->Items().EntryAt(size_t(IndexA1));
  ValA2 = A->Items().EntryAt(size_t(IndexA2));
  ValB1 = B->Items().EntryAt(size_t(IndexB1));
  ValB2 = B->Items().EntryAt(size_t(IndexB2));
  flights_.clear();
  auto fly = [&](board::Shelf& from, int i, board::Shelf& to, int j) {
    engine::Object* slot = from.First6SpriteGO[size_t(i)].get();
    engine::Object* target = to.First6SpriteGO[size_t(j)].get();
    if (!slot || !target) return;
    const engine::Vec3 end = target->GetTransform().Position();
    const float d = engine::Vec3::Distance(slot->GetTransform().Position(), end);
    engine::TweenPtr t = engine::MoveTo(*slot, end, std::max(d / ShuffleSpeed, 0.01f));
    t->SetEase(engine::Ease::Linear);
    flights_.push_back(t);
  };
  // An active layout would pull the slots back while they fly. The layouts stay off until the end
  // of ShuffleStart.
  for (engine::Object* panel : {A->FrontPanel.get(), A->BackPanel.get(), B->FrontPanel.get(), B->BackPanel.get()})
    if (auto* layout = panel ? panel->GetComponent<engine::HorizontalLayoutGroup>() : nullptr) layout->SetEnabled(false);
  fly(*A, IndexA1, *B, IndexB1);
  fly(*A, IndexA2, *B, IndexB2);
  fly(*B, IndexB1, *A, IndexA1);
  fly(*B, IndexB2, *A, IndexA2);
  co_await engine::Until([this] {
    return std::none_of(flights_.begin(), flights_.end(), [](const engine::TweenPtr& t) { return t->IsActive(); });
  });
  co_await UntilIdle(world);
  // The values cross over: with 12 at IndexA1 and 7 at IndexB1, the first shelf ends with 7 there
  // and the second with 12.
  if (board::Shelf* s = a.get())
    s->ModifyItem({.index = IndexA1, .newValue = ValB1, .SecIndex = IndexA2, .SecValue = ValB2}, true);
  if (board::Shelf* s = b.get())
    s->ModifyItem({.index = IndexB1, .newValue = ValA1, .SecIndex = IndexB2, .SecValue = ValA2}, true);
}

engine::Routine ShuffleOption::CorrectEmpties() {
  engine::World& world = GetWorld();
  co_await UntilIdle(world);
  const board::SpawnShelfs* spawn = board::SpawnShelfs::Instance();
  const state::GameMode* mode = state::GameMode::Instance.get();
  const auto row = board::ShelfPosInScreen::LevelRow(spawn ? spawn->Level : (mode ? mode->Level : 0));
  const int target = row ? row->EmptySpace : 0;
  // Only open shelves count and take empties: a chain-locked one cannot be played into.
  int count = 0;
  for (auto& h : shelves_)
    if (board::Shelf* s = h.get(); s && Open(*s)) count += FrontEmpties(*s);
  // With 7 empties and a target of 5, two are removed; with 3, two are added. The steps wait for
  // an idle board again, as the one before may have set off a clear.
  if (count > target) {
    for (int tries = 0; tries < kMaxRemovals && count > target; ++tries) {
      co_await UntilIdle(world);
      if (board::Shelf* s = GetLongestList()) {
        s->RemoveItem(board::ShelfPosInScreen::EmptyKey, true, false);
        --count;
      }
    }
  } else {
    for (int i = count; i < target; ++i) {
      co_await UntilIdle(world);
      std::vector<board::Shelf*> open;
      for (auto& h : shelves_)
        if (board::Shelf* s = h.get(); s && Open(*s)) open.push_back(s);
      if (open.empty()) break;
      open[size_t(engine::Random::Range(0, int(open.size())))]->AddItem(0, board::ShelfPosInScreen::EmptyKey, true);
    }
  }
}

engine::Routine ShuffleOption::ShuffleStart() {
  engine::World& world = GetWorld();
  PlaySound(state::AudioNames::sound_Refresh);
  shelves_.clear();
  for (board::Shelf* s : board::AllShelves(world))
    if (!(s->BlueLockCh && s->BlueLockCh->ActiveSelf())) shelves_.push_back(s->Self());
  // Swaps the last of the first k shelves with a random one among them, then shrinks k, so the
  // pairs below are random.
  for (int k = int(shelves_.size()); k >= 2; --k) std::swap(shelves_[size_t(k - 1)], shelves_[size_t(engine::Random::Range(0, k))]);
  // An odd shelf at the end is not exchanged: with 5, the pairs are 0-1 and 2-3.
  for (size_t i = 0; i + 1 < shelves_.size(); i += 2) {
    const engine::RoutineHandle pair = StartRoutine(Exchange(shelves_[i], shelves_[i + 1]));
    co_await engine::Finished(pair);
  }
  const engine::RoutineHandle correct = StartRoutine(CorrectEmpties());
  co_await engine::Finished(correct);
  for (const char* tag : {"FrontPanel", "BackPanel"})
    for (engine::Object* panel : world.FindAllWithTag(tag))
      if (auto* layout = panel->GetComponent<engine::HorizontalLayoutGroup>()) {
        // Exchange moved the slot objects themselves and left the layouts off, so they are
        // switched on and arranged to put the slots back in their rows.
        layout->SetEnabled(false);
        layout->SetEnabled(true);
        layout->Arrange();
      }
  // A shuffle can leave no move: the board's check decides what follows.
  if (!LevelHeld(world))
    if (board::PlayerTriple* player = world.FindFirst<board::PlayerTriple>()) player->CheckGameOverAfterAllProcessing();
  world.Destroy(GetObject());
}

void ShuffleOption::OnDestroy() { EndBoardBooster(GetWorld()); }

engine::Template MakeShuffleTemplate() {
  return {"ShuffleOBJ", [](engine::Object& root) { root.AddComponent<ShuffleOption>(); }};
}

}  // namespace play
