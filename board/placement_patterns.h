#pragma once
// Placement patterns: for one item kind, which shelves its three copies go to
// and how deep each copy goes. They only choose indices; the generator
// inserts the copies. Every draw comes from the global generator
// (engine/random.h), so a scripted source fixes each choice in tests.
#include <vector>

#include "board/item_id.h"

namespace board {

enum class PatternType {
  Cluster = 0,          // two copies on one shelf, the third on its neighbour, front rows
  ClusterPlus = 1,      // the same, a little deeper
  ShortSpread = 2,      // three shelves within two places of each other
  ShortSpreadPlus = 3,  // the same, never at the very front
  MediumSpread = 4,     // steps of up to a quarter of the board from the least filled shelf
  LongSpreadLite = 5,   // the same, deeper
  LongSpread = 6,       // scored picks at least two places apart, deep
};

// The pattern for a difficulty step; MediumSpread outside 1 to 7.
[[nodiscard]] PatternType SelectPattern(int dl);

class PlacementPatterns {
 public:
  static constexpr int kShelfCapacity = 6;

  // Reads `shelves` at every call and keeps a reference: `shelves` must outlive
  // this object. The list lengths are what the choices look at.
  explicit PlacementPatterns(const std::vector<ItemList>& shelves, int shelfCapacity = kShelfCapacity);

  // Indices of the lists shorter than the capacity, ascending.
  [[nodiscard]] std::vector<int> GetAvailableShelves() const;

  // At most three target shelves in order. The cluster patterns name their
  // centre twice; the short spreads may name -2, -1, n or n + 1 near the ends,
  // which the caller replaces.
  [[nodiscard]] std::vector<int> ChooseShelvesForPattern(PatternType pattern) const;

  // The nearest index to `centerIndex` not in `exclude`, lower side first,
  // lengths ignored; an index off the board comes back as it is unless excluded.
  [[nodiscard]] int FindNearestAvailable(int centerIndex, const std::vector<int>& exclude) const;

  // The insertion depth for one copy on `shelfIndex`, held within 0 to the
  // list's length; 0 without a draw for an index off the board.
  [[nodiscard]] int ChooseDepthIndexForPattern(PatternType pattern, int shelfIndex) const;

 private:
  [[nodiscard]] int Count() const { return static_cast<int>(shelves_.size()); }
  [[nodiscard]] int Length(int shelf) const { return static_cast<int>(shelves_[shelf].size()); }
  // The source shelves, filled into a buffer that the next call overwrites.
  [[nodiscard]] const std::vector<int>& SourceShelves() const;
  [[nodiscard]] std::vector<int> ChooseCluster() const;
  [[nodiscard]] std::vector<int> ChooseShortSpread() const;
  [[nodiscard]] std::vector<int> ChooseMediumSpread() const;
  [[nodiscard]] std::vector<int> ChooseLongSpread() const;

  const std::vector<ItemList>& shelves_;
  int capacity_;
  mutable std::vector<int> source_;
};

}  // namespace board
