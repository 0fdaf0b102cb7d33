#include "engine/pixel_boxes.h"

#include <algorithm>
#include <cstdint>

namespace engine {

namespace {

// Pixels the join of a and b draws beyond the two apart: the pixels it
// adds that neither covers, less their overlap, drawn once instead of twice.
int64_t JoinCost(const PixelBox& a, const PixelBox& b) {
  return int64_t(a.Union(b).Area()) - a.Area() - b.Area();
}

// One pass joining every pair that costs at most `waste`; true when any did.
bool JoinPass(std::vector<PixelBox>& boxes, int64_t waste) {
  bool joined = false;
  for (size_t i = 0; i < boxes.size(); ++i) {
    for (size_t j = i + 1; j < boxes.size();) {
      if (JoinCost(boxes[i], boxes[j]) <= waste) {
        boxes[i] = boxes[i].Union(boxes[j]);
        boxes[j] = boxes.back();
        boxes.pop_back();
        joined = true;
        j = i + 1;  // the grown box may now reach ones already passed
      } else {
        ++j;
      }
    }
  }
  return joined;
}

}  // namespace

void MergeBoxes(std::vector<PixelBox>& boxes, int waste, size_t most) {
  std::erase_if(boxes, [](const PixelBox& b) { return b.Empty(); });
  // A swarm of small boxes (particles, a redrawn list) is joined in screen
  // order first, so that the pairwise passes below stay short.
  constexpr size_t kSwarm = 512;
  if (boxes.size() > kSwarm) {
    std::sort(boxes.begin(), boxes.end(), [](const PixelBox& a, const PixelBox& b) {
      return a.y0 != b.y0 ? a.y0 < b.y0 : a.x0 < b.x0;
    });
    std::vector<PixelBox> joined;
    for (const PixelBox& b : boxes) {
      if (!joined.empty() && JoinCost(joined.back(), b) <= waste) joined.back() = joined.back().Union(b);
      else joined.push_back(b);
    }
    boxes = std::move(joined);
  }
  int64_t allowed = waste;
  while (JoinPass(boxes, allowed)) {
  }
  while (boxes.size() > most) {
    allowed = allowed * 4 + 1;
    while (JoinPass(boxes, allowed)) {
    }
  }
}

int TotalArea(const std::vector<PixelBox>& boxes) {
  int total = 0;
  for (const PixelBox& b : boxes) total += b.Area();
  return total;
}

}  // namespace engine
