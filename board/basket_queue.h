#pragma once
// The queue of one basket: it shows its first item, which the player may
// drag away, and counts down a number that starts at the level's basket size
// (not at the queue's length).
#include <optional>
#include <utility>
#include <vector>

namespace board {

// The item a basket shows.
struct ShownItem {
  int kind = 0;
  bool cube = false;  // the cube mark is shown
  bool operator==(const ShownItem&) const = default;
};

class BasketQueue {
 public:
  BasketQueue() = default;
  explicit BasketQueue(std::vector<int> items) : items_(std::move(items)) {}

  // The queue itself; entry 0 is the shown item. Others may write entries in
  // place and then show the first item again.
  [[nodiscard]] std::vector<int>& AllItemsID() { return items_; }
  [[nodiscard]] const std::vector<int>& AllItemsID() const { return items_; }
  // Takes the given list as the basket's own.
  void SetItemList(std::vector<int> items) { items_ = std::move(items); }

  // First frame: the counter starts at basketItemCount and empties leave the queue.
  void Start(int basketItemCount);

  // The first item; none when the queue is empty (the image is then clear
  // and untagged, the cube mark hidden).
  [[nodiscard]] std::optional<ShownItem> Shown() const;
  [[nodiscard]] int Counter() const { return counter_; }
  // Of pipCount pips, how many at the end stay hidden at the start.
  [[nodiscard]] int HiddenPips(int pipCount) const;

  // Takes the shown item out. Returns the pip whose fill goes to 0 (the
  // counter then drops by one); none when the counter is already 0.
  std::optional<int> RemoveItem();
  // Takes out the first entry of that kind, plain or carrying a cube; the
  // pip and counter as RemoveItem.
  std::optional<int> MagnetRemoveItem(int kind);

 private:
  std::optional<int> CountDown();

  std::vector<int> items_;
  int counter_ = 0;
};

}  // namespace board
