/*
 * Sells one booster or extra for coins, with the same component type in two roles: an opener that
 * holds the templates, and the opened panel's own component that charges and closes.
 * buyExtraOption pauses the level for a booster, instantiates the panel and passes it the index,
 * prices and return templates. AddOption then buys and ends in close, or shows the shop view when
 * coins are short. `isExtraStarts` decides the way out: a booster's panel resumes the level, while
 * an extra's brings back the start or game-over panel. Coins and counts live in the shared
 * GameMode.
 */
#include "play/buy_extra_option.h"

#include <algorithm>

#include "board/combo.h"
#include "engine/animation_clip.h"
#include "engine/button.h"
#include "engine/canvas.h"
#include "engine/clip_player.h"
#include "engine/image.h"
#include "engine/log.h"
#include "engine/object_tweens.h"
#include "engine/panel_root.h"
#include "engine/rect_transform.h"
#include "play/booster_kit.h"
#include "play/footer_ui_triple.h"
#include "play/level_panels.h"
#include "play/magic_wood_option.h"
#include "play/start_panel.h"
#include "state/coin_label.h"
#include "state/game_mode.h"
#include "state/scene_controller.h"
#include "state/ui_kit.h"

namespace play {

using engine::Object;
using engine::World;
using state::ui::Rgb;

namespace {

constexpr int kExtraSortingOrder = 120;
constexpr float kBackdropFade = 0.1f;
// What each purchase index sells, as the panel names it.
constexpr const char* kItemNames[7] = {"عصای جادویی", "آهنربا", "جابه‌جایی", "یخ‌زدن",
                                       "آهنربای اضافه", "زمان اضافه", "ستاره‌ی اضافه"};

// Indices 0 to 3 are the boosters on the level's bar and 4 to 6 the extras, in the order of
// kItemNames. The pointer lets AddOption write the count in GameMode directly; null means there is
// nothing to sell under that index.
int* CountField(state::GameMode& mode, int index) {
  switch (index) {
    case 0: return &mode.MagicWood;
    case 1: return &mode.Magnet;
    case 2: return &mode.Shuffle;
    case 3: return &mode.Freeze;
    case 4: return &mode.ExtraMagnetC;
    case 5: return &mode.ExtraTimeC;
    case 6: return &mode.ExtraStarC;
    default: return nullptr;
  }
}

void FadeIn(Object& panel) {
  // The purchase panel's template gives its backdrop alpha 0, so without this fade it would stay
  // invisible while still catching touches.
  if (auto* backdrop = panel.GetComponent<engine::Image>()) (void)engine::ColorTo(*backdrop, engine::Color{0, 0, 0, 1}, kBackdropFade);
}

Object* BuildView(World& w, Object& menu, const char* name) {
  // The view has the menu's size and centre, so positions inside it can be read as positions in
  // the menu.
  Object& view = state::ui::Node(w, name, menu, {900, 1000}, {});
  return &view;
}

}  // namespace

int BuyExtraOption::Cost(int index) const {
  // An index outside Costs is priced 0, so the list must reach every index that is to be charged
  // for.
  return index >= 0 && size_t(index) < Costs.size() ? Costs[size_t(index)] : 0;
}

bool BuyExtraOption::InLevel() const {
  // Only the direct parent is looked at, so this is true for a panel instantiated straight under
  // the level canvas and false for a component deeper in the tree.
  const Object* parent = GetObject().Parent();
  return parent && parent->Name() == kLevelCanvas;
}

void BuyExtraOption::OnShow() {
  // An opener from CreateBuyOpener has no coin label and stops at this test; the panel's own
  // component gets one from the template.
  if (engine::Label* coins = CoinText.get())
    if (const state::GameMode* mode = state::GameMode::Instance.get()) coins->SetText(std::to_string(mode->Coin));
}

void BuyExtraOption::buyExtraOption(const engine::Sprite& sprite, const std::string& price, int Index,
                                    float Scalewidth, float Scaleheight, bool isextras,
                                    const std::string& ParentsName) {
  (void)price;  // the panel shows what it charges
  isExtraStarts = isextras;
  ButtonSound();
  state::GameMode* mode = state::GameMode::Instance.get();
  // An extra leaves the level's flags alone. close undoes exactly these four settings under the
  // same condition, so a change to one list must be made in the other.
  if (!isextras && mode) {
    mode->isGamePaused = true;
    mode->isComboPaused = true;
    mode->isTouchDisable = true;
    mode->DisableButtonsWithTag(kOptionTag, false);
  }
  Object* canvas = GetWorld().Find(ParentsName);
  if (!canvas || !Panel.build) {
    engine::Log::Warning("the purchase panel needs its canvas and its template: nothing opened");
    return;
  }
  Object& panel = GetWorld().Instantiate(Panel, canvas);
  (void)engine::PanelRoot::On(panel);
  FadeIn(panel);
  Object* menu = ChildAt(&panel, 0);
  Menu = menu;
  // The panel's buttons act on this component, not on the opener, so whatever they need later has
  // to be copied over here.
  auto* own = panel.GetComponent<BuyExtraOption>();
  if (own) {
    own->Itemindex = Index;
    own->isExtraStarts = isextras;
    // The panel brings back whatever its opener was set to bring back, at its prices.
    own->NextLevelPanel = NextLevelPanel;
    own->GameOverPanel = GameOverPanel;
    own->Costs = Costs;
  }
  // An extra's panel comes on top of the one that offered it, so it takes a sorting order of its
  // own in place of the template's.
  if (isextras)
    if (auto* sorting = panel.GetComponent<engine::Canvas>()) sorting->sortingOrder = kExtraSortingOrder;
  if (!menu) return;
  // The path follows the template's tree: bg, its first child IconFrame, then Icon. Another first
  // child in either place would receive the sprite instead.
  if (Object* bg = menu->FindChild("bg"))
    if (Object* icon = ChildAt(ChildAt(bg, 0), 0)) {
      if (auto* image = icon->GetComponent<engine::Image>()) image->sprite = sprite;
      // The template's icon box is 150 by 100, so scales of 1.5 and 2 make it 225 by 200.
      icon->GetTransform().SetLocalScale({Scalewidth, Scaleheight, 1});
    }
  // The shown price comes from the same Cost and the same copy of the prices that AddOption
  // charges by.
  if (Object* buy = menu->FindChild("continueBTN"))
    if (Object* label = ChildAt(buy, 0))
      if (auto* text = label->GetComponent<engine::Label>()) text->SetText(std::to_string(own ? own->Cost(Index) : Cost(Index)));
  // kItemNames has seven entries; any other index leaves the name as the template made it, empty.
  if (Object* title = menu->FindChild("ItemName"))
    if (auto* text = title->GetComponent<engine::Label>(); text && Index >= 0 && Index < 7) text->SetText(kItemNames[Index]);
  // The template leaves the menu hidden, so picture, price and name are in place before it
  // appears. Its one clip, PanelIn, then grows it from 0.6 to full size in 0.25 s.
  menu->SetActive(true);
  if (auto* clips = menu->GetComponent<engine::ClipPlayer>()) clips->Play();
}

void BuyExtraOption::AddOption() {
  ButtonSound();
  state::GameMode* mode = state::GameMode::Instance.get();
  int* count = mode ? CountField(*mode, Itemindex) : nullptr;
  // Leaves before any charge when there is no GameMode or the index has no count to set.
  if (!count) return;
  const int cost = Cost(Itemindex);
  // Having exactly the cost is enough: at a price of 100, 100 coins buy and leave 0, while 99 lead
  // to the shop view.
  if (mode->Coin < cost) {
    if (Object* buy = ByPanel.get()) buy->SetActive(false);
    if (Object* shop = ShopPanel.get()) shop->SetActive(true);
    // Nothing was charged: the panel's other view takes taps.
    engine::PanelRoot::On(GetObject()).Unlock();
    return;
  }
  // A booster's button is already on the level's footer, so it is changed here from the buy badge
  // to a count of 1. Extras have no button there.
  if (!isExtraStarts) {
    Object* footer = GetWorld().Find(kLevelCanvas);
    footer = footer ? footer->FindChild(kFooterName) : nullptr;
    const FooterUITriple* bar = footer ? footer->GetComponent<FooterUITriple>() : nullptr;
    // The clamp keeps the subscript between 0 and 3 whatever the index holds.
    if (Object* button = bar ? bar->Buttons[size_t(std::clamp(Itemindex, 0, 3))].get() : nullptr) {
      ShowChild(button, kBuyBadge, false);
      ShowChild(button, kCountBadge, true);
      if (Object* label = ChildAt(ChildAt(button, kCountBadge), 0))
        if (auto* text = label->GetComponent<engine::Label>()) text->SetText("1");
      if (auto* b = button->GetComponent<engine::Button>()) b->interactable = true;
      if (Object* icon = ChildAt(button, kIcon))
        if (auto* image = icon->GetComponent<engine::Image>()) image->ResetMaterial();
    }
  }
  // The test above guarantees `Coin` is at least `cost`, so the balance cannot fall below 0.
  mode->Coin -= cost;
  mode->Saving();
  *count = 1;  // a purchase sets the count, it does not add to it
  mode->Saving();
  // A purchase leaves by the same way as the close button, so a bought extra also brings its start
  // or game-over panel back.
  close();
}

void BuyExtraOption::close() {
  World& world = GetWorld();
  state::GameMode* mode = state::GameMode::Instance.get();
  if (!isExtraStarts) {
    if (mode) {
      mode->isGamePaused = false;
      mode->isComboPaused = false;
      mode->isTouchDisable = false;
    }
    // The drain goes on from the fill amount stored in GameMode, after the pause flag has been
    // cleared above.
    if (board::Combo* combo = board::Combo::Instance(); combo && mode) combo->StartDrain(mode->comboFillAmount);
    if (mode) mode->DisableButtonsWithTag(kOptionTag, true);
    ButtonSound();
    engine::PanelRoot::On(GetObject()).Close();
    return;
  }
  ButtonSound();
  // Read before the panel is closed, while it still hangs under its canvas.
  const bool inLevel = InLevel();
  const char* canvasName = inLevel ? kLevelCanvas : kHomeCanvas;
  // A reference into this component, so the object has to exist until the template is instantiated
  // below.
  const engine::Template& again = inLevel ? GameOverPanel : NextLevelPanel;
  // This panel and the hidden one that offered the extra.
  engine::PanelRoot::On(GetObject()).CloseWithOpener();
  Object* canvas = world.Find(canvasName);
  // CreateBuyOpener fills only NextLevelPanel. Unless its caller sets GameOverPanel too, closing
  // an extra's panel in a level ends here with nothing reopened.
  if (!canvas || !again.build) return;
  Object& panel = world.Instantiate(again, canvas);
  (void)engine::PanelRoot::On(panel);
  FadeIn(panel);
  if (inLevel) {
    if (Object* menu = ChildAt(&panel, 0)) {
      menu->SetActive(true);
      if (auto* clips = menu->GetComponent<engine::ClipPlayer>()) clips->Play();
    }
  } else if (Object* title = ChildAt(ChildAt(ChildAt(&panel, 0), 0), 0)) {
    // The title is the label at child path 0/0/0. It shows the stored level plus one, so a stored
    // 4 reads as 5, and 1 is shown without a GameMode.
    if (auto* text = title->GetComponent<engine::Label>())
      text->SetText("مرحله " + std::to_string((mode ? mode->Level : 0) + 1));
  }
}

void BuyExtraOption::GotoShop() {
  World& world = GetWorld();
  state::GameMode* mode = state::GameMode::Instance.get();
  // From a level the way to the shop is a scene change, so the level is given up. At home the
  // panels only close and the shop opens in place.
  if (InLevel()) {
    ButtonSound();
    // A static member is not reset by a scene change, so it is put back by hand.
    MagicWoodOption::GlobalReferenceID = -1;
    if (mode) {
      mode->isGamePaused = false;
      mode->isComboPaused = false;
      mode->isTouchDisable = false;
      mode->DisableButtonsWithTag(kOptionTag, true);
      // A retry panel's extra comes after a loss that already cost its heart.
      if (isExtraStarts) mode->Saving();
      else LoseHeart();  // as every heart loss: isQuit cleared in the same save
    }
    if (state::SceneController* scenes = state::SceneController::Find()) scenes->DecorTransitionS(false, true);
    return;
  }
  ButtonSound();
  // The start panel hidden behind an extra's panel goes too, as close does.
  engine::PanelRoot::On(GetObject()).CloseWithOpener();
  // The home screen's buttons on again, as DecorPanel.EnableDisableBTNS(true) does (play cannot reach home).
  for (engine::Button* button : world.FindAll<engine::Button>())
    if (!button->GetObject().CompareTag("Packages")) button->interactable = true;
  // OpenShop may be unset, hence the test. It runs last, when the panels have been told to close
  // and the buttons are on again.
  if (state::SceneController* scenes = state::SceneController::Find(); scenes && scenes->OpenShop) scenes->OpenShop();
}

void BuyExtraOption::CloseShop() {
  // Reverses the switch AddOption makes when coins are short. Nothing was charged on that path, so
  // the purchase can simply be tried again.
  if (Object* buy = ByPanel.get()) buy->SetActive(true);
  if (Object* shop = ShopPanel.get()) shop->SetActive(false);
}

void BuyExtraOption::RegisterOperations(engine::OperationTableOf<BuyExtraOption>& ops) {
  // The strings are independent of the method names, so renaming a method must not change its
  // string.
  ops.Add("AddOption", &BuyExtraOption::AddOption);
  ops.Add("close", &BuyExtraOption::close);
  ops.Add("GotoShop", &BuyExtraOption::GotoShop);
  ops.Add("CloseShop", &BuyExtraOption::CloseShop);
}

// Builds the purchase panel in the shape buyExtraOption expects: the menu as child 0 of the root,
// and bg, continueBTN and ItemName directly under the menu by those names. Keep these names and
// first-child positions when adding parts, because the lookups skip a missing part without any
// message.
engine::Template MakeBuyExtraPanel() {
  return {"BuyPanel", [](Object& root) {
            World& w = root.GetWorld();
            engine::RectOf(root).Place(state::ui::kCentre, {1080, 1920});
            auto& canvas = root.AddComponent<engine::Canvas>();
            // A canvas with its own high order and an image that catches touches are also what
            // LevelHeld looks for when it decides whether a panel covers the level.
            canvas.overrideSorting = true;
            canvas.sortingOrder = kPanelSortingOrder;
            auto& backdrop = root.AddComponent<engine::Image>();
            backdrop.color = {0, 0, 0, 0};
            backdrop.raycastTarget = true;
            (void)engine::PanelRoot::On(root);
            auto& self = root.AddComponent<BuyExtraOption>();
            // The buttons hold a handle, so a tap that arrives after the component is gone finds
            // null and does nothing.
            engine::Handle<BuyExtraOption> own = &self;
            auto on = [own](void (BuyExtraOption::*op)()) {
              return [own, op] {
                if (BuyExtraOption* b = own.get()) (b->*op)();
              };
            };

            Object& menu = state::ui::Node(w, "Menu", root, {900, 1000}, {0, 40});
            auto& clips = menu.AddComponent<engine::ClipPlayer>();
            engine::AnimationClip pop("PanelIn");
            pop.AddTrack("", engine::ClipProperty::ScaleX, engine::AnimationCurve::EaseInOut(0, 0.6f, 0.25f, 1));
            pop.AddTrack("", engine::ClipProperty::ScaleY, engine::AnimationCurve::EaseInOut(0, 0.6f, 0.25f, 1));
            clips.AddClip(std::move(pop));
            engine::ShapeImage& frame = state::ui::Panel(w, "bg", menu, {900, 1000}, {}, Rgb(70, 42, 120), 60);
            frame.outline = true;
            frame.outlineColor = Rgb(255, 214, 120);
            frame.outlineWidth = 10;
            frame.raycastTarget = true;
            Object& holder = state::ui::Node(w, "IconFrame", frame.GetObject(), {360, 360}, {0, 120});
            state::ui::Picture(w, "Icon", "white", holder, {150, 100}, {});

            state::ui::Panel(w, "Ribbon", menu, {760, 150}, {0, 470}, Rgb(226, 70, 96), 40);
            state::ui::Text(w, "Title", menu, {720, 130}, {0, 475}, "خرید", 72, true);
            state::ui::Text(w, "ItemName", menu, {760, 90}, {0, -120}, "", 54, true, Rgb(255, 226, 120));

            engine::Button& buy = ActsOnce(state::ui::TextButton(w, "continueBTN", menu, {420, 140}, {0, -330}, "",
                                                                 Rgb(60, 170, 90), on(&BuyExtraOption::AddOption)));
            // The price is child 0 of the buy button; the coin sits beside it.
            Object& price = *buy.GetObject().Child(0);
            engine::RectOf(price).Place(state::ui::kCentre, {240, 120}, {-40, 4});
            state::ui::Picture(w, "Coin", "coin", buy.GetObject(), {90, 90}, {110, 0});

            Object& coins = state::ui::Node(w, "Coins", menu, {300, 90}, {0, -200});
            state::ui::Picture(w, "CoinIcon", "coin", coins, {70, 70}, {100, 0});
            self.CoinText = &state::AsCoinLabel(state::ui::Text(w, "CoinText", coins, {200, 80}, {-40, 0}, "0", 46, true));

            Object* view = BuildView(w, menu, "ByPanel");
            state::ui::Text(w, "Message", *view, {780, 90}, {0, -40}, "با سکه بخر:", 44, false, Rgb(240, 230, 255));
            self.ByPanel = view;

            Object* shop = BuildView(w, menu, "ShopPanel");
            // The cover has the frame's size and colour and takes touches, so the buy button
            // beneath is hidden and out of reach while the shop view shows.
            engine::ShapeImage& cover = state::ui::Panel(w, "Cover", *shop, {900, 1000}, {}, Rgb(70, 42, 120), 60);
            cover.raycastTarget = true;
            state::ui::Picture(w, "Coin", "coin", *shop, {240, 240}, {0, 200});
            state::ui::Text(w, "Message", *shop, {800, 200}, {0, -20}, "سکه‌ی کافی نداری!", 60, true,
                            Rgb(255, 226, 120));
            ActsOnce(state::ui::TextButton(w, "ShopBTN", *shop, {420, 140}, {0, -250}, "فروشگاه", Rgb(60, 170, 90),
                                           on(&BuyExtraOption::GotoShop)));
            // Unlike the buy, shop and close buttons, this one is not wrapped in ActsOnce: it only
            // switches views and may be needed repeatedly.
            state::ui::TextButton(w, "BackBTN", *shop, {300, 110}, {0, -410}, "بازگشت", Rgb(90, 90, 120),
                                  on(&BuyExtraOption::CloseShop));
            shop->SetActive(false);
            self.ShopPanel = shop;

            // Added after the shop view, so it lies above the cover and works in both views.
            ActsOnce(state::ui::TextButton(w, "CloseBTN", menu, {110, 110}, {400, 470}, "×", Rgb(200, 60, 70),
                                           on(&BuyExtraOption::close)));
            menu.SetActive(false);
          }};
}

BuyExtraOption& CreateBuyOpener(World& world, Object& parent) {
  // The opener draws nothing itself. Costs keeps the value the class gives it unless the caller
  // changes it before opening the panel.
  Object& o = world.CreateObject("BuyPanelOpener", &parent);
  auto& opener = o.AddComponent<BuyExtraOption>();
  opener.Panel = MakeBuyExtraPanel();
  opener.NextLevelPanel = MakeStartPanel();
  return opener;
}

}  // namespace play
