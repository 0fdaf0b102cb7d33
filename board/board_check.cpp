/*
 * Compares a finished board plan with its catalogue row and takes simple measures of its shelves.
 * CheckBoard gathers a line for each mismatch and carries on; only a level outside the catalogue
 * ends it early, as there is no row to compare with. Shelves and baskets are tallied together,
 * because filling a basket moves items off the shelves. Levels up to 9 are also compared with
 * their hand-made lists.
 */
#include "board/board_check.h"

#include <algorithm>
#include <map>

#include "board/first_ten_indexes.h"
#include "board/shelf_pos_in_screen.h"

namespace board {
namespace {

using Tally = std::map<int, int>;

void Add(Tally& tally, const ItemList& list) {
  for (int id : list)
    if (!IsEmpty(id)) ++tally[id];
}

// Each search resumes just after the last match, so order counts: {2, 5} is found in {2, 7, 5},
// but {5, 2} is not.
bool IsSubsequence(const ItemList& part, const ItemList& whole) {
  auto it = whole.begin();
  for (int id : part) {
    it = std::find(it, whole.end(), id);
    if (it == whole.end()) return false;
    ++it;
  }
  return true;
}

// The lists a hand-made level starts from, before baskets take their items.
std::vector<ItemList> HandMadeLists(int level) {
  if (level == 0) return FirstLevelLists();
  // The table starts at level 1, so level 9 reads entry 8.
  return FirstTenIndexes()[level - 1];
}

void CheckHandMade(const BoardPlan& plan, std::vector<std::string>& problems) {
  const std::vector<ItemList> made = HandMadeLists(plan.CatalogueLevel);
  if (made.size() != plan.Shelves.size()) return;  // the shelf count is reported already
  Tally taken;
  for (size_t i = 0; i < made.size(); ++i) {
    if (!IsSubsequence(plan.Shelves[i].Items, made[i])) {
      problems.push_back("shelf " + std::to_string(i) + " is not its hand-made list less some entries");
      return;
    }
    // Adds the full list and then subtracts what the shelf still holds, leaving what was taken:
    // {4, 4, 7} with {4} left gives one 4 and one 7.
    Add(taken, made[i]);
    for (int id : plan.Shelves[i].Items)
      if (!IsEmpty(id)) --taken[id];
  }
  Tally inBaskets;
  for (const BasketPlan& basket : plan.Baskets) Add(inBaskets, basket.Items);
  // Map equality compares keys too, and inBaskets has no zero counts, so entries that came out at
  // 0 must go first.
  std::erase_if(taken, [](const auto& entry) { return entry.second == 0; });
  if (taken != inBaskets) problems.push_back("the baskets do not hold exactly what left the hand-made lists");
}

}  // namespace

std::vector<std::string> CheckBoard(const BoardPlan& plan) {
  std::vector<std::string> problems;
  if (plan.CatalogueLevel < 0 || plan.CatalogueLevel >= ShelfPosInScreen::LevelCount)
    return {"no catalogue level " + std::to_string(plan.CatalogueLevel)};
  const ShelfPosInScreen::Vector4Int row = ShelfPosInScreen::LevelInfo()[plan.CatalogueLevel];
  auto expectCount = [&](const char* what, size_t got, int want) {
    if (got != static_cast<size_t>(want))
      problems.push_back(std::string(what) + ": " + std::to_string(got) + " instead of " + std::to_string(want));
  };
  expectCount("shelf lists", plan.Shelves.size(), row.ShelfCount);
  expectCount("paid shelves", plan.PaidShelves.size(), row.AdShelf);
  expectCount("baskets", plan.Baskets.size(), row.Basket);
  for (const BasketPlan& basket : plan.Baskets) {
    expectCount("basket items", basket.Items.size(), row.BasketItemCount);
    if (std::any_of(basket.Items.begin(), basket.Items.end(), IsEmpty))
      problems.push_back("a basket holds an empty entry");
  }

  Tally kinds, cubes;
  auto tallyList = [&](const ItemList& list) {
    for (int id : list) {
      if (IsEmpty(id)) continue;
      // Counted by kind, so one cube copy and two plain ones still make 3.
      ++kinds[ItemKind(id)];
      if (IsCube(id)) ++cubes[ItemKind(id)];
    }
  };
  for (const ShelfPlan& shelf : plan.Shelves) tallyList(shelf.Items);
  for (const BasketPlan& basket : plan.Baskets) tallyList(basket.Items);
  for (const auto& [kind, count] : kinds) {
    if (count != 3) problems.push_back("kind " + std::to_string(kind) + " occurs " + std::to_string(count) + " times");
    // The tutorial board's kinds are fixed and lie outside the drawn range.
    const bool drawn = plan.CatalogueLevel != 0;
    // Matches the generator's draw from UniItem + 34 kinds numbered from 0: with UniItem 10 the
    // highest is 43.
    if (drawn && (kind < 0 || kind > row.UniItem + 33))
      problems.push_back("kind " + std::to_string(kind) + " is out of range");
  }
  expectCount("kinds", kinds.size(), row.UniItem);
  int cubeItems = 0;
  for (const auto& [kind, count] : cubes) {
    cubeItems += count;
    if (count > 1) problems.push_back("kind " + std::to_string(kind) + " carries " + std::to_string(count) + " cubes");
  }
  expectCount("cube items", static_cast<size_t>(cubeItems), row.Cube);

  int locks = 0;
  for (size_t i = 0; i < plan.Shelves.size(); ++i) {
    if (!plan.Shelves[i].Locked) continue;
    ++locks;
    // Locks may sit only on the first LockShelf shelves, and no more than two are expected: a
    // LockShelf of 5 allows shelves 0 to 4 but wants 2 locks.
    if (static_cast<int>(i) >= row.LockShelf) problems.push_back("shelf " + std::to_string(i) + " is locked");
  }
  expectCount("locked shelves", static_cast<size_t>(locks), std::min(2, row.LockShelf));

  if (plan.CatalogueLevel <= 9) CheckHandMade(plan, problems);
  return problems;
}

BoardStats MeasureBoard(const BoardPlan& plan) {
  BoardStats stats;
  bool first = true;
  for (const ShelfPlan& shelf : plan.Shelves) {
    const ItemList& items = shelf.Items;
    const int length = static_cast<int>(items.size());
    // ShortestList starts at 0, which min would never leave, so the first shelf sets it outright.
    stats.ShortestList = first ? length : std::min(stats.ShortestList, length);
    stats.LongestList = std::max(stats.LongestList, length);
    first = false;
    stats.Entries += length;
    // An entry beyond the end of a list counts as empty.
    auto front = [&](int slot) { return slot < length ? items[slot] : ShelfPosInScreen::EmptyKey; };
    int empties = 0;
    for (int slot = 0; slot < 3; ++slot) empties += IsEmpty(front(slot)) ? 1 : 0;
    stats.FrontEmpties += empties;
    if (empties == 3) stats.EmptyFrontRow = true;
    // Compares kinds, so a cube copy matches a plain one; the test for no empties keeps three
    // empty slots from passing as a triple.
    if (empties == 0 && ItemKind(front(0)) == ItemKind(front(1)) && ItemKind(front(1)) == ItemKind(front(2)))
      stats.FrontTriple = true;
  }
  return stats;
}

}  // namespace board
