/*
 * Builds the shop tab and the offer popups out of shared parts. BuildShopTab makes the header, a
 * scrolling list of cards for entries 0 to 11 and, on request, the test panel. The Make functions
 * return templates whose build function fills an empty root when it is run: PopupRoot, then the
 * component, then PopupCard and its buttons. Shop cards buy straight from the ShopController,
 * while offer popups go through OfferPanel, which also closes them. Some labels and buttons are
 * found again by the names given here, so a rename must be made in both places.
 */
#include "home/shop/shop_screens.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "engine/art.h"
#include "engine/button.h"
#include "engine/canvas.h"
#include "engine/image.h"
#include "engine/rect_transform.h"
#include "engine/scroll_list.h"
#include "home/widgets/home_art.h"
#include "home/shop/offer_panel.h"
#include "home/shop/pack_catalogue.h"
#include "home/widgets/popups.h"
#include "home/shop/shop_art.h"
#include "home/shop/shop_controller.h"
#include "home/shop/shop_panel.h"
#include "home/shop/small_popups.h"
#include "play/start_panel.h"
#include "state/ui_kit.h"

namespace home {

namespace ui = state::ui;
using engine::Object;
using engine::Vec2;
using engine::World;
using ui::Rgb;

namespace {

constexpr int kPopupSortingOrder = 150;
constexpr Vec2 kTop{0.5f, 1};  // the packs are placed from the top of the scrolling content

// What the shop's pack buttons show as their price (every pack is granted at once).
constexpr std::array<const char*, 12> kShopPrices{
    "19,000 تومان", "39,000 تومان", "79,000 تومان", "149,000 تومان", "299,000 تومان", "399,000 تومان",
    "9,000 تومان",  "29,000 تومان", "49,000 تومان", "99,000 تومان",  "179,000 تومان", "329,000 تومان"};
// Indexed by the entry itself, so only entries 0 to 5 have a name here, as only 0 to 11 have a
// price above. The bundles 12 to 16 are sold in popups that get their title as an argument.
constexpr std::array<const char*, 6> kBundleNames{"بسته برنزی", "بسته نقره‌ای", "بسته طلایی",
                                                  "بسته الماس", "بسته ویژه",   "بسته افسانه‌ای"};

void BuyFromShop(World& world, int index) {
  PlayClick();
  if (ShopController* shop = ShopController::Find(world)) shop->HandleSuccessfullPurchase(index);
}

// Returns the number's label, not the pill; HeartPill reaches the pill as the label's parent. From
// the centre, the icon spans 40 to 130 and the text -110 to 40, so a wider label would run under
// the icon.
engine::Label& Counter(World& w, Object& parent, const std::string& name, const std::string& icon, Vec2 at) {
  engine::ShapeImage& pill = ui::Panel(w, name, parent, {250, 90}, at, Rgb(30, 18, 60, 220), 45);
  pill.outline = true;
  pill.outlineColor = Rgb(255, 255, 255, 90);
  pill.outlineWidth = 4;
  ui::Picture(w, "Icon", icon, pill.GetObject(), {90, 90}, {85, 0});
  return ui::Text(w, "Value", pill.GetObject(), {150, 84}, {-35, 2}, "0", 46, true);
}

// One row of what a pack holds: its picture and "amount name".
void ContentRow(World& w, Object& parent, const std::string& art, const std::string& text, Vec2 at, float width,
                float px) {
  Object& row = ui::Node(w, "Row", parent, {width, px * 1.8f}, at);
  ui::Picture(w, "Icon", art, row, {px * 1.7f, px * 1.7f}, {width / 2 - px, 0});
  engine::Label& label =
      ui::Text(w, "Text", row, {width - px * 2.4f, px * 1.8f}, {-px * 1.3f, 0}, text, px, true, Rgb(255, 246, 220));
  // Read from the icon leftwards; a long line shrinks rather than running under the icon.
  label.EditStyle().hAlign = engine::HAlign::Right;
  label.SetFit(px * 0.7f);
}

// The contents of catalogue entry `index`, in rows from `top` downwards.
void PackContents(World& w, Object& parent, int index, float top, float width, float px = 30) {
  float y = top;
  // Each row moves the next one down by 2 px units while being 1.8 high: at px 30 the step is 60,
  // the height 54 and the gap 6.
  auto row = [&](const std::string& art, const std::string& text) {
    ContentRow(w, parent, art, text, {0, y}, width, px);
    y -= px * 2;
  };
  row("coin", std::to_string(kPackCoin[size_t(index)]) + " سکه");
  const std::optional<int> slot = BundleSlot(index);
  if (!slot) return;
  const size_t k = size_t(*slot);
  // Rows with nothing to give are left out: entry 12 reads slot 6 with 0 gems, entry 0 has no
  // heart time.
  if (kPackGem[k] > 0) row("gem", std::to_string(kPackGem[k]) + " الماس");
  // One row stands for all six boosters, because GrantPack adds the same number to each.
  row("magnet", "هر کمکی " + std::to_string(kPackExtraItems[k]) + " عدد");
  if (kPackHeartTime[k] > 0) row("heart", std::to_string(int(kPackHeartTime[k] / 3600)) + " ساعت قلب نامحدود");
}

engine::Button& BuyButton(World& w, Object& parent, const std::string& text, Vec2 size, Vec2 at,
                          engine::ClickEvent::Action action) {
  return ui::TextButton(w, "BuyBTN", parent, size, at, text, Rgb(60, 170, 90), std::move(action));
}

// Takes entries 0 to 5 only, since the name and price tables are read without a check.
void BundleCard(World& w, Object& parent, int index, Vec2 at) {
  engine::ShapeImage& card = ui::Panel(w, "Pack" + std::to_string(index), parent, {500, 420}, at,
                                       Rgb(86, 52, 140, 240), 36, kTop);
  card.outline = true;
  card.outlineColor = Rgb(255, 214, 120);
  card.outlineWidth = 5;
  Object& c = card.GetObject();
  ui::Text(w, "Name", c, {460, 60}, {0, 170}, kBundleNames[size_t(index)], 40, true, Rgb(255, 226, 120));
  engine::Image& box = ui::Node(w, "Box", c, {110, 110}, {-170, 70}).AddComponent<engine::Image>();
  box.sprite = ShopArt("gift_box");
  box.preserveAspect = true;
  box.raycastTarget = false;
  // Four rows sit at 110, 50, -10 and -70. The last one ends at -97, just above the button's top
  // edge at -110, so a fifth row wouldn't fit.
  PackContents(w, c, index, 110, 330);
  World* world = &w;
  BuyButton(w, c, kShopPrices[size_t(index)], {380, 90}, {0, -155}, [world, index] { BuyFromShop(*world, index); });
}

void CoinCard(World& w, Object& parent, int index, Vec2 at) {
  engine::ShapeImage& card = ui::Panel(w, "Pack" + std::to_string(index), parent, {320, 300}, at,
                                       Rgb(70, 110, 170, 240), 32, kTop);
  card.outline = true;
  card.outlineColor = Rgb(255, 255, 255, 120);
  card.outlineWidth = 4;
  Object& c = card.GetObject();
  ui::Picture(w, "Coin", "coin", c, {100, 100}, {0, 80});
  ui::Text(w, "Amount", c, {300, 60}, {0, 0}, std::to_string(kPackCoin[size_t(index)]) + " سکه", 40, true);
  World* world = &w;
  BuyButton(w, c, kShopPrices[size_t(index)], {280, 80}, {0, -95}, [world, index] { BuyFromShop(*world, index); });
}

// The test panel: three buttons that add gems, fill the hearts and add coins.
void TestPanel(World& w, Object& parent, Vec2 at, ShopPanel& header) {
  engine::ShapeImage& frame = ui::Panel(w, "Cheat2", parent, {1000, 160}, at, Rgb(40, 40, 60, 220), 30);
  Object& f = frame.GetObject();
  auto& cheat = f.AddComponent<Cheat2>();
  // The same labels the header uses, so HeaderCounters must have filled the handles before this
  // runs.
  cheat.CoinText = header.CoinText;
  cheat.GemText = header.GemText;
  cheat.HeartCount = header.hearts.HeartCountText;
  cheat.HeartText = header.hearts.HeartTimeText;
  ui::Text(w, "Title", f, {300, 50}, {0, 50}, "آزمایش", 30, true, Rgb(200, 200, 220));
  // The buttons hold a handle and ask it at each tap, so a tap after the component is gone does
  // nothing. The popups below do the same.
  engine::Handle<Cheat2> self = &cheat;
  ui::TextButton(w, "AddGemBTN", f, {290, 84}, {320, -20}, "+5 الماس", Rgb(90, 120, 200), [self] {
    if (Cheat2* c = self.get()) c->AddGem();
  });
  ui::TextButton(w, "AddHeartBTN", f, {290, 84}, {0, -20}, "قلب کامل", Rgb(200, 70, 100), [self] {
    if (Cheat2* c = self.get()) c->AddHeart();
  });
  ui::TextButton(w, "AddCoinBTN", f, {290, 84}, {-320, -20}, "+50 سکه", Rgb(200, 150, 50), [self] {
    if (Cheat2* c = self.get()) c->AddCoin();
  });
}

// The heart pill of a header: count (or the sign of unlimited hearts) and the countdown under it.
void HeartPill(World& w, Object& parent, Vec2 at, HeartCounter& hearts) {
  engine::Label& count = Counter(w, parent, "HeartCounter", "heart", at);
  hearts.HeartCountText = &count;
  Object& pill = *count.GetObject().Parent();
  engine::Image& infinite = ui::Node(w, "InfiniteIMG", pill, {70, 70}, {-35, 0}).AddComponent<engine::Image>();
  infinite.sprite = HomeArt("infinite");
  infinite.preserveAspect = true;
  infinite.raycastTarget = false;
  hearts.InfiniteIMG = &infinite.GetObject();
  infinite.GetObject().SetActive(false);
  // A child of `parent`, not of the pill, so its place is worked out from `at`: with the pill at y
  // 860 it stands at 790.
  hearts.HeartTimeText = &ui::Text(w, "HeartTimeText", parent, {250, 50}, {at.x, at.y - 70}, kFullWord, 34, true);
}

}  // namespace

// Writes the new labels into the caller's handles, so it has to run before anything copies them.
// The 250 wide pills 360 apart leave 110 between them.
void HeaderCounters(World& w, Object& parent, float y, engine::Handle<engine::Label>& coin,
                    engine::Handle<engine::Label>& gem, HeartCounter& hearts) {
  coin = &Counter(w, parent, "CoinCounter", "coin", {-360, y});
  gem = &Counter(w, parent, "GemCounter", "gem", {0, y});
  HeartPill(w, parent, {360, y}, hearts);
}

void PopupRoot(Object& root) {
  engine::RectOf(root).Place(ui::kCentre, {1080, 1920});
  auto& canvas = root.AddComponent<engine::Canvas>();
  canvas.overrideSorting = true;
  canvas.sortingOrder = kPopupSortingOrder;
  // Fully transparent here, yet a raycast target over the whole root, so taps beside the card stop
  // at the popup instead of reaching the screen beneath.
  auto& backdrop = root.AddComponent<engine::Image>();
  backdrop.sprite = ShopArt("backdrop");
  backdrop.color = {0, 0, 0, 0};
  backdrop.raycastTarget = true;
}

// MakeOfferPopup and MakeGameOverOffer look up the names Card and Title set here. On a card 1000
// high the ribbon is centred at 480 and rises 50 above the top edge.
Object& PopupCard(World& w, Object& root, Vec2 size, const std::string& title) {
  engine::ShapeImage& frame = ui::Panel(w, "Card", root, size, {0, 0}, Rgb(70, 42, 120), 60);
  frame.outline = true;
  frame.outlineColor = Rgb(255, 214, 120);
  frame.outlineWidth = 8;
  Object& card = frame.GetObject();
  ui::Panel(w, "Ribbon", card, {size.x - 140, 140}, {0, size.y / 2 - 20}, Rgb(226, 70, 96), 40);
  ui::Text(w, "Title", card, {size.x - 180, 120}, {0, size.y / 2 - 15}, title, 60, true);
  return card;
}

Object& BuildShopTab(World& w, Object& tab, bool testPanel) {
  ui::Panel(w, "ShopBackground", tab, {1080, 1920}, {}, Rgb(52, 30, 92), 0).raycastTarget = true;
  // The component goes on last, so that its first show finds its labels.
  ShopPanel header;
  HeaderCounters(w, tab, 860, header.CoinText, header.GemText, header.hearts);
  ui::Text(w, "Title", tab, {800, 100}, {0, 720}, "فروشگاه", 70, true, Rgb(255, 226, 120));

  // The packs scroll in a view between the title and the footer.
  Object& view = ui::Node(w, "Packs", tab, {1080, 1250}, {0, 30});
  auto& scroll = view.AddComponent<engine::ScrollList>();
  view.AddComponent<engine::Image>().color = {0, 0, 0, 0};  // takes the drag between the cards
  // Must hold the last coin row: its centre is at -1820 and its lower edge at -1970, which leaves
  // 50 at the bottom. More rows need more height.
  constexpr float kContentHeight = 2020;
  Object& content = ui::Node(w, "Content", view, {1080, kContentHeight}, {0, 0}, {0.5f, 1});
  engine::RectOf(content).pivot = {0.5f, 1};
  engine::RectOf(content).SetAnchoredPosition({0, 0});
  scroll.content = &engine::RectOf(content);
  // Two columns, the right one first: entry 3 goes to the left at y -680. The third row ends at
  // -1330, 10 above the first coin row.
  for (int i = 0; i < 6; ++i) BundleCard(w, content, i, {i % 2 ? -260.0f : 260.0f, -240.0f - float(i / 2) * 440});
  // Three columns from right to left: entry 10 is the fifth coin pack, so it goes to the middle, x
  // 0, in the second row at y -1820.
  for (int i = 6; i < 12; ++i)
    CoinCard(w, content, i, {340.0f - float((i - 6) % 3) * 340, -1490.0f - float((i - 6) / 3) * 330});
  if (testPanel) TestPanel(w, tab, {0, -700}, header);
  header.Packs = &scroll;
  // The component is made from the filled header, so every handle, Packs included, must be set
  // before this line.
  tab.AddComponent<ShopPanel>(header);
  return tab;
}

// The build function keeps copies of the arguments, since it runs after this call has returned.
// `leaveToDecor` decides where OfferPanel::ClosePanel goes at home; NextLevelPanel is used only
// when it is true.
engine::Template MakeOfferPopup(int index, std::string title, bool leaveToDecor, std::string name) {
  return {std::move(name), [index, title = std::move(title), leaveToDecor](Object& root) {
            World& w = root.GetWorld();
            PopupRoot(root);
            auto& offer = root.AddComponent<OfferPanel>();
            offer.LeaveToDecor = leaveToDecor;
            offer.NextLevelPanel = play::MakeStartPanel();
            Object& card = PopupCard(w, root, {900, 1000}, title);
            offer.Title = card.FindChild("Title")->GetComponent<engine::Label>();
            engine::Image& box = ui::Node(w, "Box", card, {220, 220}, {0, 250}).AddComponent<engine::Image>();
            box.sprite = ShopArt("gift_box");
            box.preserveAspect = true;
            box.raycastTarget = false;
            // PackContents reads the tables without a check, so an index off the catalogue gets a
            // popup with no contents.
            if (IsPackEntry(index)) PackContents(w, card, index, 90, 640, 44);
            engine::Handle<OfferPanel> self = &offer;
            engine::Button& buy = ui::TextButton(w, "BuyBTN", card, {520, 140}, {0, -360}, "خرید", Rgb(60, 170, 90),
                                                 [self, index] {
                                                   if (OfferPanel* o = self.get()) o->TakeGift(index);
                                                 });
            buy.GetObject().SetTag(kPackagesTag);
            engine::Button& close = ui::TextButton(w, "CloseBTN", card, {110, 110}, {390, 450}, "×",
                                                   Rgb(200, 60, 80), [self] {
                                                     if (OfferPanel* o = self.get()) o->ClosePanel();
                                                   });
            close.GetObject().SetTag(kPackagesTag);
          }};
}

// Entry 13 reads slot 7: 500 coins, 5 gems, 3 of each booster and one hour of hearts.
// `gameOverPanel` is what GameOverPackClose opens when `leaveToDecor` is false.
engine::Template MakeGameOverOffer(bool leaveToDecor, engine::Template gameOverPanel) {
  engine::Template base = MakeOfferPopup(13, "یک فرصت دیگر!", leaveToDecor, "GameOverPack");
  return {"GameOverPackPanel", [base, leaveToDecor, gameOverPanel](Object& root) {
            base.build(root);
            auto* offer = root.GetComponent<OfferPanel>();
            offer->GameOverPanel = gameOverPanel;
            engine::Handle<OfferPanel> self = offer;
            // Declining costs a heart: the close button takes the game-over way.
            Object* close = root.FindChild("Card/CloseBTN");
            auto& button = *close->GetComponent<engine::Button>();
            // An empty event drops the ClosePanel action set by MakeOfferPopup; adding to the old
            // one would run both on one tap.
            button.onClick = engine::ClickEvent();
            button.onClick.AddSceneAction([self] {
              if (OfferPanel* o = self.get()) o->GameOverPackClose();
            });
          }};
}

// Granting this entry sets isInitPackShown, which stops CheckForPackages from offering it again.
engine::Template MakeInitPackOffer() { return MakeOfferPopup(kInitPackEntry, "پیشنهاد ویژه", false, "InitPack"); }

engine::Template MakeRowPackOffer(int which) {
  constexpr std::array<int, 3> kRowPackEntries{14, 15, 16};
  // Out-of-range values go to the nearest pack: 7 gives entry 16, with the name RowPack2.
  which = std::clamp(which, 0, 2);
  const int index = kRowPackEntries[size_t(which)];
  return MakeOfferPopup(index, "بسته شگفت‌انگیز", false, "RowPack" + std::to_string(which));
}

engine::Template MakeLevelRowPackOffer(int which) {
  engine::Template offer = MakeRowPackOffer(which);
  // The old build function is copied into the new one before being replaced. It runs first because
  // it makes the Title label that is then rewritten.
  offer.build = [build = offer.build](Object& root) {
    build(root);
    if (auto* o = root.GetComponent<OfferPanel>(); o && o->Title) o->Title->SetText("تبریک! موفق شدی");
  };
  return offer;
}

// The same goods as the first row pack, entry 14 with its 25 gems, but with `leaveToDecor` true:
// closing it at home leads on to the level-start panel.
engine::Template MakeGemOffer() { return MakeOfferPopup(14, "الماس کافی نیست", true, "GemOffer"); }

// Sells nothing, so its buttons call Advertisement rather than OfferPanel.
engine::Template MakeAdvertisementPopup() {
  return {"VennicAd", [](Object& root) {
            World& w = root.GetWorld();
            PopupRoot(root);
            auto& ad = root.AddComponent<Advertisement>();
            Object& card = PopupCard(w, root, {900, 900}, "بازی تازه");
            ui::Picture(w, "Picture", "item_57", card, {260, 260}, {0, 170});
            ui::Text(w, "Message", card, {780, 160}, {0, -40}, "باغ ولومبرا را هم بازی کن!", 50, true,
                     Rgb(240, 230, 255));
            engine::Handle<Advertisement> self = &ad;
            ui::TextButton(w, "OpenBTN", card, {520, 140}, {0, -280}, "دریافت", Rgb(60, 170, 90), [self] {
              if (Advertisement* a = self.get()) a->Open();
            });
            ui::TextButton(w, "CloseBTN", card, {110, 110}, {390, 400}, "×", Rgb(200, 60, 80), [self] {
              if (Advertisement* a = self.get()) a->Close();
            });
          }};
}

}  // namespace home
