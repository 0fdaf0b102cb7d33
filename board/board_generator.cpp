/*
 * Builds the plan of a level's board: which items lie on which shelf, what the baskets hold, which
 * shelves are locked and where each piece sits. Build sends level 0 to a fixed tutorial board; for
 * the others DistributeItems makes the shelf lists and PutShelfs turns them into a plan. Baskets
 * are filled by taking items off those lists, so no item is added or lost on the way. Apart from
 * the tutorial, the result depends on engine::Random, and adding, removing or reordering draws
 * changes the boards that a given random sequence yields.
 */
#include "board/board_generator.h"

#include <algorithm>
#include <numeric>
#include <string>

#include "board/first_ten_indexes.h"
#include "board/placement_patterns.h"
#include "engine/log.h"
#include "engine/random.h"

namespace board {
namespace {

constexpr int kEmpty = ShelfPosInScreen::EmptyKey;

int Size(const auto& list) { return static_cast<int>(list.size()); }

bool Contains(const std::vector<int>& list, int value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

int CountEmpty(const ItemList& list) { return static_cast<int>(std::count(list.begin(), list.end(), kEmpty)); }

// False for a list without entries as well as for one of empties only, since 0 < 0 fails;
// TakeBasketPool relies on this before it calls back().
bool HoldsItem(const ItemList& list) { return CountEmpty(list) < Size(list); }

void InsertAt(ItemList& list, int depth, int id) {
  // The clamp keeps the iterator valid: depth 5 in a list of 3 appends, and a negative depth
  // inserts in front.
  list.insert(list.begin() + std::clamp(depth, 0, Size(list)), id);
}

// A random available shelf, or any shelf when none is available.
int RandomShelf(const PlacementPatterns& patterns, int shelfCount) {
  const std::vector<int> available = patterns.GetAvailableShelves();
  if (available.empty()) return engine::Random::Range(0, shelfCount);
  return available[engine::Random::Range(0, Size(available))];
}

}  // namespace

BoardGenerator::BoardGenerator(engine::Vec2 canvas) : area_(BoardArea::Fit(canvas)) {}

std::optional<BoardPlan> BoardGenerator::Build(int catalogueLevel) const {
  if (catalogueLevel < 0 || catalogueLevel >= ShelfPosInScreen::LevelCount) {
    engine::Log::Error("BoardGenerator: no catalogue level " + std::to_string(catalogueLevel) +
                       "; choose the level with ChooseLevel");
    return std::nullopt;
  }
  if (catalogueLevel == 0) return SetFirstLevel();
  return PutShelfs(catalogueLevel, DistributeItems(catalogueLevel));
}

BoardPlan BoardGenerator::EmptyPlan(int catalogueLevel) const {
  BoardPlan plan;
  plan.CatalogueLevel = catalogueLevel;
  plan.CanvasSize = area_.CanvasSize;
  plan.PieceSize = area_.PieceSize;
  return plan;
}

PiecePlace BoardGenerator::Place(int token) const {
  // A bad token was logged by GetShelfLocation; the piece then sits in a corner.
  const engine::Vec2 centre = area_.PlaceCentre(ShelfPosInScreen::GetShelfLocation(token).value_or(engine::Vec2{}));
  return {token, centre, area_.PieceRect(centre)};
}

BoardPlan BoardGenerator::SetFirstLevel() const {
  std::vector<ItemList> lists = FirstLevelLists();
  BoardPlan plan = EmptyPlan(0);
  plan.IsTutorialBoard = true;
  const std::vector<int> tokens = ShelfPosInScreen::ParseTokens(ShelfPosInScreen::ShelfPos()[0]);
  // Stops at the shorter of the two, so each shelf gets both a list and a token.
  for (int i = 0; i < Size(lists) && i < Size(tokens); ++i)
    plan.Shelves.push_back({std::move(lists[i]), false, Place(tokens[i])});
  return plan;
}

std::vector<ItemList> BoardGenerator::DistributeItems(int catalogueLevel) {
  const ShelfPosInScreen::Vector4Int row = ShelfPosInScreen::LevelInfo()[catalogueLevel];
  const int n = row.ShelfCount;
  std::vector<ItemList> lists(n);

  // The pool is 34 kinds larger than needed: with UniItem 10, kinds 0 to 43 are shuffled and the
  // first 10 stay, which makes them distinct.
  std::vector<int> kinds(row.UniItem + 34);
  std::iota(kinds.begin(), kinds.end(), 0);
  engine::Random::Shuffle(kinds);
  kinds.resize(row.UniItem);

  std::vector<int> cubeKinds;
  if (row.Cube >= 1) {
    std::vector<int> order = kinds;
    engine::Random::Shuffle(order);
    // The modulo keeps the index in range when a row asks for more cubes than it has kinds.
    for (int i = 0; i < row.Cube; ++i) cubeKinds.push_back(order[i % row.UniItem]);
  }
  // Only the first copy placed of a cube kind carries the cube.
  auto nextCopy = [&](int kind) {
    auto it = std::find(cubeKinds.begin(), cubeKinds.end(), kind);
    if (it == cubeKinds.end()) return kind;
    // Forgetting the entry once used is what makes later copies come out plain, so call nextCopy
    // only for a copy that is then placed.
    cubeKinds.erase(it);
    return CubeItem(kind);
  };

  const int dl = static_cast<int>(row.Difficulty);
  const PatternType pattern = SelectPattern(dl);
  const PlacementPatterns patterns(lists);
  const float step = static_cast<float>(dl - 1) / 7.0f;
  // Squaring keeps the threshold low for middling levels: difficulty 1 gives 0, 4 gives about 0.18
  // and 8 gives 1. It is used at the end, for the deeper empties.
  const float deepThreshold = step * step;

  // Places three copies of each kind, the number CheckBoard expects. The pattern proposes shelves,
  // and random distinct ones top the list up to three; the tries are bounded because a repeated
  // shelf is not added.
  for (int kind : kinds) {
    std::vector<int> targets = patterns.ChooseShelvesForPattern(pattern);
    for (int tries = 0; Size(targets) < 3 && tries < 20; ++tries) {
      int shelf = RandomShelf(patterns, n);
      if (!Contains(targets, shelf)) targets.push_back(shelf);
    }
    int placed = 0;
    for (int k = 0; k < 3 && k < Size(targets); ++k) {
      int target = targets[k];
      const int id = nextCopy(kind);
      int depth = patterns.ChooseDepthIndexForPattern(pattern, target);
      // A target outside the shelves is swapped for an available one, and the depth is chosen
      // again because it depends on the shelf. With no shelf available the copy goes to the end of
      // a random list, so it is not lost.
      if (target < 0 || target >= n) {
        const std::vector<int> available = patterns.GetAvailableShelves();
        if (available.empty()) {
          lists[engine::Random::Range(0, n)].push_back(id);
          ++placed;
          continue;
        }
        target = available[engine::Random::Range(0, Size(available))];
        depth = patterns.ChooseDepthIndexForPattern(pattern, target);
      }
      InsertAt(lists[target], depth, id);
      ++placed;
    }
    // Makes up for missing targets. Each pass places a copy, so the count always reaches three;
    // unlike above, a shelf may be used twice here.
    for (int tries = 0; placed < 3 && tries < 50; ++tries) {
      const int shelf = RandomShelf(patterns, n);
      const int id = nextCopy(kind);
      InsertAt(lists[shelf], patterns.ChooseDepthIndexForPattern(pattern, shelf), id);
      ++placed;
    }
  }

  // Empties near the fronts: at most two per list, and a level may get fewer
  // than EmptySpace of them.
  std::vector<int> candidates(n);
  std::iota(candidates.begin(), candidates.end(), 0);
  int emptiesLeft = row.EmptySpace;
  // Each round counts towards the limit of ten whether or not it adds an empty, so a level gets
  // ten of these at most.
  for (int round = 0; round < 10 && emptiesLeft > 0 && !candidates.empty(); ++round) {
    const int pick = engine::Random::Range(0, Size(candidates));
    const int position = engine::Random::Range(0, 2);
    ItemList& list = lists[candidates[pick]];
    if (CountEmpty(list) <= 1) {
      // Held to the list's end: position 1 does not exist in an empty list.
      InsertAt(list, position, kEmpty);
      --emptiesLeft;
    }
    // A list that has reached two empties leaves the draw, so later rounds go to the others.
    if (CountEmpty(list) > 1) candidates.erase(candidates.begin() + pick);
  }

  // Adds empties from position 4 on, fewer as the difficulty rises. The size is read again after
  // each insertion, and a step of 2 passes the new empty and the item behind it: with threshold 0,
  // six items a to f become a b c d _ e _ f.
  for (ItemList& list : lists)
    for (int position = 4; position < Size(list); position += 2)
      if (engine::Random::Value() >= deepThreshold) list.insert(list.begin() + position, kEmpty);

  // The hand-made boards replace the drawn lists (the draws above still happen).
  if (catalogueLevel >= 1 && catalogueLevel <= 9) lists = FirstTenIndexes()[catalogueLevel - 1];
  return lists;
}

// The strict comparison keeps the first list on ties.
std::optional<size_t> BoardGenerator::GetLongestList(const std::vector<ItemList>& shelves) {
  if (shelves.empty()) return std::nullopt;
  size_t best = 0;
  for (size_t i = 1; i < shelves.size(); ++i)
    if (shelves[i].size() > shelves[best].size()) best = i;
  return best;
}

std::optional<int> BoardGenerator::GetLastPos(const std::vector<int>& tokens, int basketCount) {
  if (tokens.empty()) {
    engine::Log::Error("BoardGenerator.GetLastPos: List is empty.");
    return std::nullopt;
  }
  // Counts back from the end, past the pieces already placed there: with 10 tokens and 2 baskets,
  // the baskets use 9 and 8 and the first paid shelf gets 10 - 2 - 1 = 7.
  const int position = Size(tokens) - basketCount - 1;
  if (position < 0 || position >= Size(tokens)) {
    engine::Log::Error("BoardGenerator.GetLastPos: position " + std::to_string(position) +
                       " is outside the position string; it needs more tokens");
    return std::nullopt;
  }
  return position;
}

ItemList BoardGenerator::TakeBasketPool(std::vector<ItemList>& shelves, int count) {
  // Guarded: the longest list could hold only empties (redrawing among them
  // would never end, and a lone empty would put a hole into a basket), so the
  // first longest list that holds an item serves instead; the redraw is bounded.
  constexpr int kMaxRedraws = 256;
  ItemList pool;
  for (int k = 0; k < count; ++k) {
    constexpr size_t kNone = ~size_t{0};
    // Chosen anew for each entry, because every take shortens a list: lengths 7, 6, 6 give two
    // entries from the first list, then one from the second.
    size_t longest = GetLongestList(shelves).value_or(kNone);
    if (longest != kNone && !HoldsItem(shelves[longest])) {
      longest = kNone;
      for (size_t i = 0; i < shelves.size(); ++i)
        if (HoldsItem(shelves[i]) && (longest == kNone || shelves[i].size() > shelves[longest].size())) longest = i;
    }
    if (longest == kNone) {
      engine::Log::Error("BoardGenerator: the shelves ran out of items for the baskets; the level row asks for too many");
      break;
    }
    ItemList& list = shelves[longest];
    // Starts with the deepest entry; only when that is an empty does a random one from the same
    // list replace it.
    int entry = list.back();
    for (int redraw = 0; entry == kEmpty && Size(list) > 1 && redraw < kMaxRedraws; ++redraw)
      entry = list[engine::Random::Range(0, Size(list))];
    if (entry == kEmpty) {
      auto last = std::find_if(list.rbegin(), list.rend(), [](int id) { return id != kEmpty; });
      entry = *last;  // HoldsItem guarantees one
    }
    pool.push_back(entry);
    // The first equal entry goes: of two copies on one shelf, the nearer one.
    list.erase(std::find(list.begin(), list.end(), entry));
  }
  return pool;
}

// Shelves take tokens from the front of the position string, baskets from its end, and paid
// shelves the ones just before the baskets. The baskets must be filled first, since the shelf
// lists are moved into the plan afterwards.
BoardPlan BoardGenerator::PutShelfs(int catalogueLevel, std::vector<ItemList> shelves) const {
  const ShelfPosInScreen::Vector4Int row = ShelfPosInScreen::LevelInfo()[catalogueLevel];
  BoardPlan plan = EmptyPlan(catalogueLevel);
  const std::vector<int> tokens = ShelfPosInScreen::ParseTokens(ShelfPosInScreen::ShelfPos()[catalogueLevel]);
  auto token = [&](int position) { return position >= 0 && position < Size(tokens) ? tokens[position] : -1; };

  if (row.Basket >= 1) {
    const ItemList pool = TakeBasketPool(shelves, row.Basket * row.BasketItemCount);
    auto next = pool.begin();
    for (int j = 0; j < row.Basket; ++j) {
      // The minimum stops at the end of a short pool: 2 baskets of 4 with 6 entries get 4 and 2.
      auto end = next + std::min<std::ptrdiff_t>(row.BasketItemCount, pool.end() - next);
      plan.Baskets.push_back({ItemList(next, end), Place(token(Size(tokens) - 1 - j))});
      next = end;
    }
  }

  // Picks at most two of the first LockShelf shelves: 5 gives a shuffled 0 to 4, cut to two. The
  // max keeps a negative count from becoming a huge vector size.
  std::vector<int> lockable(std::max(row.LockShelf, 0));
  std::iota(lockable.begin(), lockable.end(), 0);
  engine::Random::Shuffle(lockable);
  if (lockable.size() > 2) lockable.resize(2);

  if (Size(shelves) != row.ShelfCount)
    engine::Log::Error("BoardGenerator: level " + std::to_string(catalogueLevel) + " has " +
                       std::to_string(shelves.size()) + " lists for " + std::to_string(row.ShelfCount) +
                       " shelves; its hand-made board needs fixing");
  // Brings the lists to the row's count so that the loop below stays in range; surplus lists are
  // dropped and missing ones become empty.
  shelves.resize(row.ShelfCount);
  for (int i = 0; i < row.ShelfCount; ++i)
    plan.Shelves.push_back({std::move(shelves[i]), Contains(lockable, i), Place(token(i))});

  for (int i = 0; i < row.AdShelf; ++i)
    if (std::optional<int> position = GetLastPos(tokens, i + row.Basket))
      plan.PaidShelves.push_back({Place(tokens[*position])});
  return plan;
}

}  // namespace board
