/*
 * Brings a room back to its saved state on its first frame. Each recorded item found in the room
 * is shown in its recorded look and taken off the offer. The lists are shared pointers edited in
 * place, so whoever holds one sees the removal.
 */
#include "home/rooms/upgrade.h"

#include <algorithm>

#include "engine/clip_player.h"
#include "state/game_mode.h"

namespace home {

namespace {

ItemListRef CopyList(const ItemListRef& list) {
  // Copying the handles one by one lets an instantiate point them at the copy.
  auto out = std::make_shared<ItemList>();
  // A null source still yields an empty list, so the copy's lists can be dereferenced.
  if (list)
    for (const auto& h : *list) out->push_back(h);
  return out;
}

void StopClips(engine::Object& o) {
  if (auto* clips = o.GetComponent<engine::ClipPlayer>()) clips->Stop();
  for (engine::Object* c : o.Children()) StopClips(*c);
}

}  // namespace

Upgrade::Upgrade(const Upgrade& other)
    : ComponentOf(other),
      AllUpgradeItems(CopyList(other.AllUpgradeItems)),
      UpgradeItems(CopyList(other.UpgradeItems)),
      AllUpgrades(CopyList(other.AllUpgrades)) {}

engine::Object* Upgrade::FindIn(const ItemList& list, std::string_view name) {
  for (const auto& h : list)
    if (engine::Object* o = h.get(); o && o->Name() == name) return o;
  return nullptr;
}

void Upgrade::Remove(ItemList& list, const engine::Object& item) {
  std::erase_if(list, [&](const engine::Handle<engine::Object>& h) { return h.get() == &item; });
}

void Upgrade::loadSaveUpgardes() {
  state::GameMode* mode = state::GameMode::Instance.get();
  if (!mode || !mode->UpgradeData || mode->UpgradeData->empty()) return;
  for (const auto& [name, look] : *mode->UpgradeData) {
    engine::Object* item = FindIn(*AllUpgradeItems, name);
    if (!item) continue;  // an item of another room
    // OldTheme is the old furniture, so once bought it is hidden whole instead of shown in a look.
    if (item->Name() == "OldTheme") {
      item->SetActive(false);
      Remove(*UpgradeItems, *item);
    } else {
      LoadItem(*item, look);
    }
  }
}

void Upgrade::LoadItem(engine::Object& item, int index) {
  // Four children mean three looks and a marker point; a single-look item has no rival look to
  // hide.
  if (item.ChildCount() >= 4) {
    for (size_t look = 0; look < 3; ++look)
      for (engine::Object* part : item.Child(look)->Children()) part->SetActive(false);
  }
  if (index >= 0 && size_t(index) < item.ChildCount()) {
    for (engine::Object* part : item.Child(size_t(index))->Children()) {
      part->SetActive(true);
      // Stopped after activation, so a clip that starts on showing is caught too.
      StopClips(*part);
    }
  }
  Remove(*UpgradeItems, item);
}

}  // namespace home
