#pragma once
// The room component on every room template: the room's items and, on the
// first frame of every room object, the recorded looks put back.
//
// Item layout: a single-look item keeps its parts under child 0; a
// style-able item has its three looks as children 0, 1 and 2 and a child
// "ObjectiveIndicatorPoint" for its marker; "OldTheme" holds the old look's
// pieces. A look is shown by showing its parts (the look objects stay active).
#include <memory>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/object.h"

namespace home {

using ItemList = std::vector<engine::Handle<engine::Object>>;
using ItemListRef = std::shared_ptr<ItemList>;

class Upgrade final : public engine::ComponentOf<Upgrade> {
 public:
  Upgrade() = default;
  // A copy owns its own lists (naming the copy's items), never the original's.
  Upgrade(const Upgrade& other);

  // Every item sold in the room; its count is the room's item count.
  ItemListRef AllUpgradeItems = std::make_shared<ItemList>();
  // Items not yet bought, in offer order; shared with whoever took the list.
  ItemListRef UpgradeItems = std::make_shared<ItemList>();
  // The style-able items.
  ItemListRef AllUpgrades = std::make_shared<ItemList>();

  // Shows every recorded item of this room in its recorded look.
  void loadSaveUpgardes();
  // Shows look `index` of `item` at rest and takes it off the offer.
  void LoadItem(engine::Object& item, int index);

  // The first item of `list` named `name`, or null.
  [[nodiscard]] static engine::Object* FindIn(const ItemList& list, std::string_view name);
  static void Remove(ItemList& list, const engine::Object& item);

 private:
  void OnFirstFrame() override { loadSaveUpgardes(); }
};

}  // namespace home
