/*
 * Sells room items for gems. OnShow takes the room's shared lists and FillPanel builds the rows of
 * the current batch; a buy tap goes to DoUpgrade, which checks the price and starts PlayUpgrade
 * for the gem flights and the closing of the panel. FindUpdate then hands a style-able item to
 * StyleController, whose confirm charges for it, or starts BackToMain, which charges for a
 * single-look one. The purchase that completes the room is charged earlier, in
 * SaveCompletingPurchase, and completionSaved_ keeps it from being charged again.
 */
#include "home/rooms/upgrade_panel.h"

#include <charconv>

#include "engine/canvas.h"
#include "engine/clip_player.h"
#include "engine/log.h"
#include "engine/object_tweens.h"
#include "engine/rect_transform.h"
#include "home/rooms/room_list.h"
#include "home/rooms/room_tables.h"
#include "home/rooms/style_controller.h"
#include "state/button_extension.h"
#include "state/collectible_ui.h"
#include "state/game_mode.h"

namespace home {

namespace {

using engine::Object;

// The whole text must be a number: "12" gives 12, while "12a", an empty text or a value too large
// for int gives the fallback.
int ParseInt(const std::string& text, int fallback = 0) {
  int value = fallback;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size() ? value : fallback;
}

engine::Object* ChildOf(engine::Object* o, size_t i) { return o && i < o->ChildCount() ? o->Child(i) : nullptr; }

// One step of the batch of three: 3, 2, 1, 3, ...
int NextBatchCount(int count) { return count == 1 ? 3 : count - 1; }

}  // namespace

const std::map<std::string, ItemInfo, std::less<>>& UpgradePanel::ItemData() {
  static const auto data = [] {
    std::map<std::string, ItemInfo, std::less<>> m;
    for (const ItemRow& r : ItemRows()) m.emplace(r.name, ItemInfo(r.index, r.displayName, r.stage));
    return m;
  }();
  return data;
}

int UpgradePanel::ItemCount() const { return AllUpgradeItems ? int(AllUpgradeItems->size()) : 0; }

// Rows carry their item's name, set in FillUpgradeItem. Rows already destroyed are passed over, so
// a leftover from the last opening is not taken for the new row.
engine::Object* UpgradePanel::Row(std::string_view name) const {
  Object* view = ViewPanel.get();
  if (!view) return nullptr;
  for (Object* row : view->Children())
    if (row->Name() == name && !row->IsDestroyed()) return row;
  return nullptr;
}

void UpgradePanel::OnShow() {
  SetActive(Particles.get(), false);
  if (auto* backdrop = GetObject().GetComponent<engine::Image>()) engine::ColorTo(*backdrop, {0, 0, 0, 0.9607843f}, 0.2f);
  Upgrade* room = FirstRoom();
  CurrentDecor = room;
  if (!room) return;
  state::GameMode* mode = state::GameMode::Instance.get();
  // -1 means no prize was picked; PlayUpgrade tests it to decide whether to play the usual closing
  // clips.
  PrizeNum = -1;
  SetActive(BG.get(), true);
  for (Object* picture : {OptionIMG.get(), CoinIMG.get()}) {
    if (!picture) continue;
    picture->GetTransform().SetLocalScale({0, 0, 1});
    engine::RectOf(*picture).SetAnchoredPosition({0, -350.5f});
  }
  // These are the room's own lists, not copies: an item removed through the room also leaves the
  // panel's offer.
  AllUpgradeItems = room->AllUpgradeItems;
  UpgradeItems = room->UpgradeItems;
  AllUpgrades = room->AllUpgrades;
  if (Object* close = CloseButton ? &CloseButton->GetObject() : nullptr) close->GetComponent<engine::Button>()->interactable = true;
  if (Title && mode) Title->SetText(RoomName(mode->DecorSurface));
  // The panel's own gem counter, which the gem flights count down.
  if (Object* gems = GemBG.get(); gems && mode && gems->ChildCount() > 0)
    if (auto* label = gems->Child(0)->GetComponent<engine::Label>()) label->SetText(std::to_string(mode->Gem));
  FillPanel();
  // Comes after FillPanel, which enables the ForDisable buttons; this call turns off only buttons
  // with neither tag.
  EnableDisableBTNS(false);
  const bool firstPurchase = mode && mode->Level == 1 && mode->Upgrade < 1;
  SetActive(FirstUpgradeTutorial.get(), firstPurchase);
  if (firstPurchase) {
    // Row 0 and its buy button exist only once FillPanel has run.
    Object* buy = ChildOf(ChildOf(ViewPanel.get(), 0), 2);
    if (auto* canvas = buy ? buy->GetComponent<engine::Canvas>() : nullptr) canvas->overrideSorting = true;
  }
  for (Object* picture : {OptionIMG.get(), CoinIMG.get()}) {
    if (picture) engine::RectOf(*picture).SetSize({140, 140});
  }
  if (Object* c = ChildOf(OptionIMG.get(), 0)) c->GetTransform().SetLocalScale({1, 1, 1});
  if (Object* c = ChildOf(CoinIMG.get(), 1)) c->GetTransform().SetLocalScale({1, 1, 1});
}

// FillPanel only adds rows, so the old ones must go here or the next opening would list them
// beside the new ones.
void UpgradePanel::OnHide() {
  if (Object* view = ViewPanel.get())
    for (Object* row : view->Children()) GetWorld().Destroy(*row);
}

void UpgradePanel::FillPanel() {
  state::GameMode* mode = state::GameMode::Instance.get();
  if (!mode || !UpgradeItems) return;
  if (mode->UPGcount <= 0) {
    mode->UPGcount = 3;
    mode->Saving();
  }
  const int n = ItemCount();
  if (Progessbar && n > 0) Progessbar->SetFillAmount(float(mode->Upgrade) / float(n));
  if (ProgessText) ProgessText->SetText(std::to_string(mode->Upgrade) + "/" + std::to_string(n));
  if (UpgradesSprite.empty() && UpgradesSpriteSource) UpgradesSprite = UpgradesSpriteSource();
  // With 20 items and 5 bought, 15 remain and the batch count decides, so UPGcount 2 gives two
  // rows. With 18 bought, the two remaining items are both offered whatever the batch count says.
  int k = n - mode->Upgrade;
  if (k >= 3) k = mode->UPGcount;
  // The list can be shorter than the count says only when the room and the save disagree.
  k = std::min(k, int(UpgradeItems->size()));
  Object* view = ViewPanel.get();
  for (int i = 0; i < k && view; ++i) {
    Object* item = (*UpgradeItems)[size_t(i)].get();
    if (!item) continue;
    Object& row = GetWorld().Instantiate(UpgradeItemPref, view);
    SetPanelItemInfo(row, item->Name());
  }
  EnableDisablePanelBTNS(true);
}

void UpgradePanel::SetPanelItemInfo(engine::Object& Item, const std::string& name) {
  const auto& data = ItemData();
  auto it = data.find(name);
  if (it == data.end()) {
    engine::Log::Error("Item '" + name + "' not found in ItemData.");
    return;
  }
  FillUpgradeItem(Item, it->second.Index(), it->second.DisplayName(), name, it->second.Stage());
}

void UpgradePanel::FillUpgradeItem(engine::Object& Item, int SpriteIndex, const std::string& Title,
                                   const std::string& name, int Cost) {
  // DoUpgrade and PlayUpgrade find the row again by this name.
  Item.SetName(name);
  if (auto* icon = ChildOf(&Item, 0) ? Item.Child(0)->GetComponent<engine::Image>() : nullptr)
    if (SpriteIndex >= 0 && size_t(SpriteIndex) < UpgradesSprite.size()) icon->sprite = UpgradesSprite[size_t(SpriteIndex)];
  if (auto* label = ChildOf(&Item, 1) ? Item.Child(1)->GetComponent<engine::Label>() : nullptr) label->SetText(Title);
  Object* buy = ChildOf(&Item, 2);
  if (!buy) return;
  // The price travels through the button as text, and DoUpgrade parses it back.
  const std::string price = std::to_string(Cost);
  if (auto* label = ChildOf(ChildOf(buy, 0), 0) ? buy->Child(0)->Child(0)->GetComponent<engine::Label>() : nullptr)
    label->SetText(price);
  if (auto* button = buy->GetComponent<engine::Button>()) {
    engine::Handle<UpgradePanel> self = this;
    state::ButtonExtension::TwoParameter(*button, name, price, [self](const std::string& n, const std::string& c) {
      if (UpgradePanel* p = self.get()) p->DoUpgrade(n, c);
    });
  }
}

// Works on the enabled state of ForDisable buttons, while EnableDisableBTNS works on the
// interactable flag of buttons with neither tag. The two sets do not overlap, and NotForDisable
// buttons are touched by neither, so locking the whole panel takes both calls.
void UpgradePanel::EnableDisablePanelBTNS(bool Condition) {
  engine::World* world = engine::World::Current();
  if (!world) return;
  for (engine::Button* b : world->FindAll<engine::Button>())
    if (b->GetObject().CompareTag("ForDisable")) b->SetEnabled(Condition);
}

void UpgradePanel::EnableDisableBTNS(bool Condition) {
  engine::World* world = engine::World::Current();
  if (!world) return;
  for (engine::Button* b : world->FindAll<engine::Button>()) {
    const Object& o = b->GetObject();
    if (!o.CompareTag("NotForDisable") && !o.CompareTag("ForDisable")) b->interactable = Condition;
  }
}

// Only tests the price; gems are taken later, once the purchase is recorded. isSelected goes up
// before anything else, so a second tap cannot start another purchase. It comes down here when the
// price is not met, otherwise in FindUpdate.
void UpgradePanel::DoUpgrade(const std::string& Name, const std::string& Cost) {
  if (isSelected) return;
  state::GameMode* mode = state::GameMode::Instance.get();
  if (!mode) return;
  isSelected = true;
  PlayButtonSound(state::AudioNames::pause_touch);
  Object* buy = ChildOf(Row(Name), 2);
  if (auto* button = buy ? buy->GetComponent<engine::Button>() : nullptr) button->SetEnabled(false);
  EnableDisablePanelBTNS(false);
  EnableDisableBTNS(false);
  // A price that does not parse becomes -1, fails the test below and takes the same path as too
  // few gems.
  const int price = ParseInt(Cost, -1);
  if (price >= 0 && mode->Gem >= price) {
    SetActive(FirstUpgradeTutorial.get(), false);
    if (CloseButton) CloseButton->interactable = false;
    StartRoutine(PlayUpgrade(Name, price));
    return;
  }
  if (OpenGemOffer) OpenGemOffer();
  EnableDisablePanelBTNS(true);
  EnableDisableBTNS(true);
  isSelected = false;
}

void UpgradePanel::SaveCompletingPurchase(const std::string& name, int cost) {
  state::GameMode* mode = state::GameMode::Instance.get();
  if (!mode) return;
  mode->Gem -= cost;
  mode->Upgrade += 1;
  mode->UPGcount = NextBatchCount(mode->UPGcount);
  // Look 0 stands in until a style-able item's confirm records the chosen look; an existing record
  // is kept.
  if (mode->UpgradeData->count(name) == 0) (*mode->UpgradeData)[name] = 0;
  mode->Saving();
  // Read by FindUpdate, which passes it on as isPaid, and by BackToMain, which then skips its own
  // charge.
  completionSaved_ = true;
  if (RefreshCounters) RefreshCounters();
}

// Name is taken by value because the routine outlives the tap that passed it. The row and its buy
// button are held by handles, since either may be gone after a wait.
engine::Routine UpgradePanel::PlayUpgrade(std::string Name, int Cost) {
  state::GameMode* mode = state::GameMode::Instance.get();
  engine::World& world = GetWorld();
  Object* rowObject = Row(Name);
  engine::Handle<Object> row = rowObject;
  engine::Handle<Object> buy = ChildOf(rowObject, 2);
  completionSaved_ = false;

  // Gems fly from the counter to the row; the counter counts down as they leave.
  engine::Handle<UpgradePanel> self = this;
  // One flight leaves every 0.1 s, so a price of 5 takes half a second. Only the label's text
  // drops, say from "12" to "11"; mode->Gem is untouched until the purchase is recorded.
  for (int i = 0; i < Cost; ++i) {
    Object* gemBG = GemBG.get();
    if (gemBG && !GemFlight.name.empty() && buy) {
      const engine::Vec3 target = buy->GetTransform().Position();
      state::CollectibleUI::Create(world, GemFlight, gemBG, {}, target, [self, buy] {
        UpgradePanel* p = self.get();
        Object* b = buy.get();
        if (!p || !b) return;
        if (!p->explodeParticle.name.empty()) {
          Object& burst = p->GetWorld().Instantiate(p->explodeParticle, b->Parent());
          burst.GetTransform().SetPosition(b->GetTransform().Position());
          burst.GetTransform().SetEulerAngles({});
          burst.AddComponent<engine::SortingGroup>().sortingOrder = 1000;
          engine::ScaleTo(burst, 5.5f, 0.5f);
        }
        PlayCoinSound(state::AudioNames::UpgradeDecor);
        SetActive(ChildOf(b, 0), false);
      }, 0, 1);
    }
    if (auto* label = ChildOf(gemBG, 0) ? gemBG->Child(0)->GetComponent<engine::Label>() : nullptr)
      label->SetText(std::to_string(ParseInt(label->Text()) - 1));
    co_await engine::Seconds(0.1f);
  }
  co_await engine::Seconds(0.4f);

  const int n = ItemCount();
  SetActive(ChildOf(buy.get(), 1), true);
  // The bar and text run one ahead of the record: with 4 of 20 bought they already show 5/20.
  if (Progessbar && n > 0) engine::FillTo(*Progessbar, float(mode->Upgrade + 1) / float(n), 0.2f);
  if (ProgessText) ProgessText->SetText(std::to_string(mode->Upgrade + 1) + "/" + std::to_string(n));
  co_await engine::Seconds(0.5f);

  if (Object* r = row.get()) {
    // The joined tweens run together for up to 0.7 s, but the wait below is 0.6 s, so the next
    // step begins just before the row has fully closed.
    engine::SequencePtr close = engine::CreateSequence(*r);
    close->Join(engine::ScaleTo(*r, 0.0f, 0.65f));
    for (size_t c = 0; c < 3; ++c)
      if (Object* part = ChildOf(r, c)) close->Join(engine::ScaleTo(*part, 0.0f, 0.65f));
    close->Join(engine::SizeTo(engine::RectOf(*r), {0, 0}, 0.7f));
  }
  co_await engine::Seconds(0.6f);

  if (mode->Upgrade + 1 == n) {
    // Paid and recorded first: quitting during the box or the look choice
    // finds the room complete and opens no second box.
    SaveCompletingPurchase(Name, Cost);
    // Raised before the callback, so a prize animation can lower it even before returning. With no
    // callback it is lowered at once, or the wait below would never end.
    isRewardGave = true;
    PlaySound(state::AudioNames::DecorComplete);
    if (DoPrizeAnimation) DoPrizeAnimation(*this);
    else isRewardGave = false;
  }
  while (isRewardGave) co_await engine::NextFrame();

  if (PrizeNum == -1) {
    PlayClip(ChildOf(buy.get(), 1));
    co_await engine::Seconds(0.45f);
    if (PlayClip(BG.get(), "UpgradePanel"))
      while (ClipPlaying(BG.get())) co_await engine::NextFrame();
  }

  // Hidden by scale, not switched off: the panel stays active, so OnHide does not destroy the rows
  // yet. BackToMain and StyleController::TakeAshot put the scale back.
  GetObject().GetTransform().SetLocalScale({0, 0, 1});
  if (Object* bg = BG.get()) bg->GetTransform().SetLocalScale({13.6f, 13.6f, 1});
  Edges.Play(false);
  while (ClipPlaying(Edges.Right())) co_await engine::NextFrame();

  SetActive(MainPanel.get(), false);
  // Null for a single-look item, which is revealed right here; a style-able item waits for the
  // chooser.
  UpgradeItem = AllUpgrades ? Upgrade::FindIn(*AllUpgrades, Name) : nullptr;

  Object* item = UpgradeItems ? Upgrade::FindIn(*UpgradeItems, Name) : nullptr;
  engine::Handle<Object> bought = item;
  if (item && !UpgradeItem) {
    // The old pieces play their clips 0.1 s apart; the item as a whole is hidden afterwards, in
    // FindUpdate.
    if (Name == "OldTheme") {
      for (Object* piece : std::vector<Object*>(item->Children())) {
        if (!piece->ActiveInHierarchy()) piece->SetActive(true);
        PlayClip(ChildOf(piece, 0));
        co_await engine::Seconds(0.1f);
      }
    } else if (Object* look = ChildOf(item, 0)) {
      std::vector<engine::Handle<Object>> parts(look->Children().begin(), look->Children().end());
      for (const auto& part : parts) {
        SetActive(part.get(), true);
        co_await engine::Seconds(0.2f);
      }
    }
    co_await engine::Seconds(0.1f);
  }
  FindUpdate(bought.get(), Cost);
}

// Unlocks the panel first, so the buttons come back even when the bought item was not found. With
// an item, the style-able list decides between the chooser and BackToMain.
void UpgradePanel::FindUpdate(engine::Object* Object, int gem) {
  EnableDisableBTNS(true);
  isSelected = false;
  if (!Object) return;
  UpgradeItem = AllUpgrades ? Upgrade::FindIn(*AllUpgrades, Object->Name()) : nullptr;
  if (!UpgradeItem) {
    if (Object->Name() == "OldTheme") Object->SetActive(false);
    StartRoutine(BackToMain(Object, gem));
    return;
  }
  engine::Object* theme = ThemePanel.get();
  auto* chooser = theme ? theme->GetComponent<StyleController>() : nullptr;
  if (!chooser) return;
  // StyleIcones and CheckEnableTheme both read UpgradeItem, so it is set before they run.
  chooser->UpgradeItem = UpgradeItem;
  chooser->NeddedGem = gem;
  chooser->isFirst = true;
  chooser->isPaid = completionSaved_;
  chooser->StyleIcones();
  chooser->CheckEnableTheme();
  if (engine::Object* first = ChildOf(theme, 0)) {
    if (auto* b = first->GetComponent<engine::Button>()) b->interactable = false;
    // The loop below activates every child, so child 0 is hidden by zero alpha and made deaf to
    // taps instead of being switched off.
    if (auto* img = first->GetComponent<engine::Image>()) img->color = {1, 1, 1, 0};
  }
  for (engine::Object* c : theme->Children()) c->SetActive(true);
  theme->SetActive(true);
  PlayClip(theme, "ThemePanel");
  SetActive(RoomPanel.get(), true);
}

engine::Routine UpgradePanel::BackToMain(engine::Handle<engine::Object> Object, int gem) {
  co_await engine::Seconds(0.5f);
  state::GameMode* mode = state::GameMode::Instance.get();
  engine::Object* item = Object.get();
  // The item leaves the offer even when the purchase was saved early, because
  // SaveCompletingPurchase does not touch the list.
  if (Upgrade* room = CurrentDecor.get(); room && item) {
    Upgrade::Remove(*room->UpgradeItems, *item);
    UpgradeItems = room->UpgradeItems;
  }
  // Records the single look as 0 and charges in the same save. An item that vanished during the
  // wait is neither recorded nor charged.
  if (mode && item && !completionSaved_) {
    (*mode->UpgradeData)[item->Name()] = 0;
    mode->Gem -= gem;
    mode->Upgrade += 1;
    mode->UPGcount = NextBatchCount(mode->UPGcount);
    mode->Saving();
  }
  completionSaved_ = false;
  SetActive(MainPanel.get(), true);
  Edges.Play(true);
  GetObject().SetActive(false);
  GetObject().GetTransform().SetLocalScale({1, 1, 1});
  // Runs last, when the new count is saved and the home panel is back.
  if (CheckDecorUpgrades) CheckDecorUpgrades();
}

void UpgradePanel::closePanel() {
  PlayButtonSound(state::AudioNames::pause_touch);
  GetObject().SetActive(false);
  // Gives back the buttons that OnShow turned off.
  EnableDisableBTNS(true);
}

void UpgradePanel::RegisterOperations(engine::OperationTableOf<UpgradePanel>& ops) {
  ops.Add("closePanel", &UpgradePanel::closePanel);
  ops.Add("FillPanel", &UpgradePanel::FillPanel);
}

}  // namespace home
