/*
 * Spreads the three copies of an item kind over the board. SelectPattern turns a difficulty step
 * into a pattern, ChooseShelvesForPattern hands it to one of four choosers, and
 * ChooseDepthIndexForPattern gives the depth for one copy on one shelf. The choosers start from
 * SourceShelves and look at the current list lengths, so copies inserted between calls affect
 * later choices. Adding, dropping or reordering a random draw shifts the results after it.
 */
#include "board/placement_patterns.h"

#include <algorithm>
#include <cstdlib>

#include "engine/random.h"

namespace board {
namespace {

bool Contains(const std::vector<int>& list, int value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

// A random entry of a list the caller knows is not empty.
int DrawFrom(const std::vector<int>& list) {
  return list[engine::Random::Range(0, static_cast<int>(list.size()))];
}

// The entry with the smallest key, the first of equal ones.
template <class KeyFn>
int SmallestKey(const std::vector<int>& shelves, KeyFn key) {
  // Calls the key once per shelf, in list order: the keys draw random numbers, so a second call
  // would give another value. The list must not be empty.
  int best = shelves.front();
  float bestKey = key(best);
  for (size_t i = 1; i < shelves.size(); ++i) {
    float k = key(shelves[i]);
    if (k < bestKey) {
      best = shelves[i];
      bestKey = k;
    }
  }
  return best;
}

}  // namespace

PatternType SelectPattern(int dl) {
  switch (dl) {
    case 1: return PatternType::Cluster;
    case 2: return PatternType::ClusterPlus;
    case 3: return PatternType::ShortSpreadPlus;
    case 4: return PatternType::ShortSpread;
    case 5: return PatternType::MediumSpread;
    case 6: return PatternType::LongSpreadLite;
    case 7: return PatternType::LongSpread;
    default: return PatternType::MediumSpread;
  }
}

PlacementPatterns::PlacementPatterns(const std::vector<ItemList>& shelves, int shelfCapacity)
    : shelves_(shelves), capacity_(shelfCapacity) {}

std::vector<int> PlacementPatterns::GetAvailableShelves() const {
  std::vector<int> available;
  for (int i = 0; i < Count(); ++i)
    if (Length(i) < capacity_) available.push_back(i);
  return available;
}

const std::vector<int>& PlacementPatterns::SourceShelves() const {
  // Reused: a board asks for its source shelves once per item kind.
  source_.clear();
  for (int i = 0; i < Count(); ++i)
    if (Length(i) < capacity_) source_.push_back(i);
  // With every shelf full, all of them become sources, so the choosers still have something to
  // draw from. ChooseShelvesForPattern has already turned away an empty board.
  if (source_.empty())
    for (int i = 0; i < Count(); ++i) source_.push_back(i);
  return source_;
}

std::vector<int> PlacementPatterns::ChooseShelvesForPattern(PatternType pattern) const {
  if (Count() == 0) return {};
  switch (pattern) {
    case PatternType::Cluster:
    case PatternType::ClusterPlus: return ChooseCluster();
    case PatternType::ShortSpread:
    case PatternType::ShortSpreadPlus: return ChooseShortSpread();
    case PatternType::MediumSpread:
    case PatternType::LongSpreadLite: return ChooseMediumSpread();
    case PatternType::LongSpread: return ChooseLongSpread();
  }
  return {};
}

std::vector<int> PlacementPatterns::ChooseCluster() const {
  const int n = Count();
  const std::vector<int>& source = SourceShelves();
  const int centre = DrawFrom(source);
  int neighbour = centre;
  // The draw picks the side tried first. At an end of the board the other side is used, so centre
  // 0 pairs with 1 either way.
  if (engine::Random::Value() < 0.5f) {
    if (centre - 1 >= 0) neighbour = centre - 1;
    else if (centre + 1 < n) neighbour = centre + 1;
  } else {
    if (centre + 1 < n) neighbour = centre + 1;
    else if (centre - 1 >= 0) neighbour = centre - 1;
  }
  // A full neighbour gives way to a random shelf with room, near or not. If that draw hits the
  // centre, the full neighbour stays.
  if (Length(neighbour) >= capacity_) {
    const std::vector<int> available = GetAvailableShelves();
    if (!available.empty()) {
      int e = DrawFrom(available);
      if (e != centre) neighbour = e;
    }
  }
  if (neighbour == centre) {
    int best = -1;
    for (int s : source) {
      if (s == centre) continue;
      if (best < 0 || std::abs(s - centre) < std::abs(best - centre)) best = s;
    }
    if (best >= 0) neighbour = best;
  }
  return {centre, centre, neighbour};
}

std::vector<int> PlacementPatterns::ChooseShortSpread() const {
  const int a = DrawFrom(SourceShelves());
  std::vector<int> taken{a};
  // Neither aim can be taken yet, so both come back unchanged: a = 3 gives 3, then 4 or 2, then 5
  // or 1.
  int aim = engine::Random::Value() > 0.5f ? a + 1 : a - 1;
  taken.push_back(FindNearestAvailable(aim, taken));
  aim = engine::Random::Value() > 0.5f ? a + 2 : a - 2;
  taken.push_back(FindNearestAvailable(aim, taken));
  return taken;
}

std::vector<int> PlacementPatterns::ChooseMediumSpread() const {
  const int n = Count();
  // The random part decides between shelves of equal length; a list of 2 still goes before a list
  // of 4.
  const int first = SmallestKey(SourceShelves(), [&](int s) { return Length(s) + engine::Random::Value(); });
  std::vector<int> taken{first};
  // Range leaves out its upper end, so 16 shelves give steps of 1 to 3, and fewer than 12 give a
  // step of 1.
  const int largestStep = n / 4 > 2 ? n / 4 : 2;
  int from = first;
  for (int pick = 0; pick < 2; ++pick) {
    int step = engine::Random::Range(1, largestStep);
    int aim = engine::Random::Value() > 0.5f ? from + step : from - step;
    aim = std::clamp(aim, 0, n - 1);
    from = FindNearestAvailable(aim, taken);
    taken.push_back(from);
  }
  return taken;
}

std::vector<int> PlacementPatterns::ChooseLongSpread() const {
  constexpr float distanceWeight = 1.25f;
  constexpr float balanceWeight = 0.5f;
  constexpr int minGap = 2;
  constexpr float penaltyWeight = 0.9f;
  const int n = Count();
  // This refers to source_, so SourceShelves must not be called again while the picks below use
  // it.
  const std::vector<int>& availableShelves = SourceShelves();
  int maxCount = 0;
  for (int i = 0; i < n; ++i) maxCount = std::max(maxCount, Length(i));
  std::vector<int> chosen{
      SmallestKey(availableShelves, [&](int s) { return Length(s) + 0.7f * engine::Random::Value(); })};

  auto pick = [&](int aim) {
    int best = -1;
    float bestScore = 0;
    for (int i : availableShelves) {
      if (Contains(chosen, i)) continue;
      // Closeness costs 2.7 points but does not rule a shelf out. With chosen {0}, aim 4 and
      // maxCount 5, shelf 7 holding 3 scores 3.75 + 1 = 4.75 before the random part, while shelf 1
      // holding 3 gets 4.75 - 2.7 = 2.05.
      bool tooClose = std::any_of(chosen.begin(), chosen.end(), [&](int c) { return std::abs(c - i) < minGap; });
      // The distance term is added: a shelf far from the aim scores higher.
      float score = distanceWeight * static_cast<float>(std::abs(i - aim)) +
                    balanceWeight * static_cast<float>(maxCount - Length(i)) - (tooClose ? 3 * penaltyWeight : 0.0f) +
                    engine::Random::Range(0.0f, 0.8f);
      if (best < 0 || score > bestScore) {
        best = i;
        bestScore = score;
      }
    }
    if (best >= 0) return best;
    // No unchosen shelf is left. The answer may repeat a chosen one, which the last loop drops,
    // leaving fewer than three targets.
    return Contains(availableShelves, 0) ? 0 : DrawFrom(availableShelves);
  };

  for (int step = 0; step < 2; ++step) {
    // Each aim lies 2 to 5 places past the last pick, held at the last shelf.
    int aim = std::clamp(chosen.back() + engine::Random::Range(minGap, 6), 0, n - 1);
    chosen.push_back(pick(aim));
  }
  std::vector<int> targets;
  for (int c : chosen)
    if (!Contains(targets, c) && targets.size() < 3) targets.push_back(c);
  return targets;
}

int PlacementPatterns::FindNearestAvailable(int centerIndex, const std::vector<int>& exclude) const {
  const int n = Count();
  if (n == 0) return 0;
  // Looks outward from the centre: on six shelves with centre 3 and {2, 3} excluded, 2 is refused
  // and 4 returned.
  for (int i = 0; i < n; ++i) {
    int below = centerIndex - i;
    if (below >= 0 && !Contains(exclude, below)) return below;
    int above = centerIndex + i;
    if (above < n && !Contains(exclude, above)) return above;
  }
  for (int i = 0; i < n; ++i)
    if (!Contains(exclude, i) && Length(i) < capacity_) return i;
  return 0;
}

int PlacementPatterns::ChooseDepthIndexForPattern(PatternType pattern, int shelfIndex) const {
  if (shelfIndex < 0 || shelfIndex >= Count()) return 0;
  const int m = Length(shelfIndex);
  // One row deeper for every four items, up to 3: 9 items give 2, so ClusterPlus draws 0 to 2.
  const int deep = std::min(m / 4, 3);
  int depth = 0;
  switch (pattern) {
    case PatternType::Cluster: depth = engine::Random::Range(0, 2); break;
    case PatternType::ClusterPlus: depth = engine::Random::Range(0, deep + 1); break;
    case PatternType::ShortSpread: depth = engine::Random::Range(0, 3); break;
    case PatternType::ShortSpreadPlus: depth = engine::Random::Range(1, deep + 1); break;
    case PatternType::MediumSpread: depth = engine::Random::Range(0, 4); break;
    case PatternType::LongSpreadLite: depth = engine::Random::Range(1, 5); break;
    case PatternType::LongSpread: depth = engine::Random::Range(3, 8); break;
  }
  // A short list caps the draw: 6 drawn for a list of 2 becomes 2, its end.
  return std::clamp(depth, 0, m);
}

}  // namespace board
