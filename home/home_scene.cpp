/*
 * Puts the home scene together in code: one canvas with a background, five tab panels, the footer
 * bar and the popups. BuildDecorScene creates DecorPanel, DecorProgressBar and FooterController
 * early, and the Build functions then make the visible parts and store handles to them in those
 * components. Taps travel the other way, from button actions through handles into the components'
 * methods. The order of the steps matters, since child positions are used as indexes and later
 * steps look up what earlier ones made.
 */
#include "home/home_scene.h"

#include <string>

#include "board/level_templates.h"
#include "engine/art.h"
#include "engine/canvas.h"
#include "engine/clip_player.h"
#include "engine/rect_transform.h"
#include "home/decor_panel.h"
#include "home/rewards/decor_progress_bar.h"
#include "home/footer_controller.h"
#include "home/widgets/home_art.h"
#include "home/home_boxes.h"
#include "home/widgets/home_sound.h"
#include "home/widgets/home_widgets.h"
#include "home/rooms/room_list.h"
#include "home/rooms_ui.h"
#include "home/shop_wiring.h"
#include "play/start_panel.h"
#include "state/ui_kit.h"

namespace home {

using engine::Object;
using engine::Vec2;
using engine::World;
using state::ui::Rgb;
namespace ui = state::ui;
namespace wg = widgets;

namespace {

constexpr Vec2 kScreen{1080, 1920};
// Lower than the 120 of the particle bursts, so a burst sorts in front of a hint.
constexpr int kTutorialOrder = 100;
// Rows are measured from the screen's centre. The top edge is at 960, so this row lies 110 below
// it.
constexpr float kTopRow = 850;
constexpr float kStarRow = 720;
constexpr float kButtonRow = -610;
// With the bar's height of 170 the footer spans -955 to -785, just inside the bottom edge at -960.
constexpr float kFooterRow = -870;

engine::Sprite Lib(const char* art) { return engine::Art::Picture(art); }

// The CanvasGroup is what FooterController fades, so each tab needs one, even an empty tab.
engine::CanvasGroup& TabPanel(World& w, const std::string& name, Object& canvas) {
  Object& tab = ui::Node(w, name, canvas, kScreen, {});
  return tab.AddComponent<engine::CanvasGroup>();
}

// An empty tab the shop or the rooms code fills: a header with its name.
void PlainTab(World& w, engine::CanvasGroup& tab, const std::string& title) {
  Object& o = tab.GetObject();
  // Takes the touches that miss the tab's own controls.
  ui::Panel(w, "Backdrop", o, kScreen, {}, Rgb(40, 24, 70, 200), 0).raycastTarget = true;
  engine::ShapeImage& head = ui::Panel(w, "Head", o, {760, 120}, {0, kTopRow}, Rgb(226, 70, 96, 235), 60);
  ui::Text(w, "Title", head.GetObject(), {700, 110}, {0, 4}, title, 60, true);
}

// A "+" inside the left end of a counter pill; the number moves over to
// make room for it.
void PlusButton(World& w, const wg::Counter& counter, float pillWidth, engine::ClickEvent::Action onClick) {
  Object& pill = *counter.pill;
  engine::RectTransform& value = engine::RectOf(counter.value->GetObject());
  // Narrowing by 60 and moving right by 30 keeps the number's right edge in place and frees 60
  // units on the left.
  value.SetSize({value.Size().x - 60, value.Size().y});
  value.SetAnchoredPosition(value.AnchoredPosition() + Vec2{30, 0});
  // For a pill 300 wide the centre is at -110, so the sign spans -140 to -80 and stays 10 inside
  // the left end at -150.
  engine::ShapeImage& plus = ui::Panel(w, "Plus", pill, {60, 60}, {-pillWidth / 2 + 40, 0}, Rgb(90, 200, 110), 30);
  plus.circle = true;
  wg::MakeButton(plus.GetObject(), std::move(onClick));
  ui::Text(w, "Text", plus.GetObject(), {60, 60}, {0, 3}, "+", 48, true);
}

// Fills handles of both home and bar while it builds. The coin burst at the end hangs on the coin
// pill made near the start, so that order has to hold.
void BuildTop(World& w, Object& top, DecorPanel& home, DecorProgressBar& bar) {
  // Profile picture and level, far left.
  engine::ShapeImage& face = ui::Panel(w, "Profile", top, {124, 124}, {-455, kTopRow}, Rgb(255, 214, 120), 62);
  face.circle = true;
  home.MainFormprofile = &wg::Picture(w, "MainFormprofile", face.GetObject(), HomeArt("frame"), {84, 84}, {0, 6});
  engine::ShapeImage& levelBadge = ui::Panel(w, "ProfLevel", face.GetObject(), {84, 44}, {0, -58},
                                             Rgb(226, 70, 96), 22);
  home.ProfLevelText = &ui::Text(w, "ProfLevelText", levelBadge.GetObject(), {80, 42}, {0, 2}, "1", 32, true);

  // The "+" of each counter opens the shop on the packs that sell it.
  World* world = &w;
  const wg::Counter coin = wg::CounterPill(w, "CoinCounter", top, Lib("coin"), {300, 92}, {-200, kTopRow});
  home.CoinText = coin.value;
  // The action keeps a plain pointer to the world, which holds as long as the button does not
  // outlive the world it was made in.
  PlusButton(w, coin, 300, [world] { OpenShopOn(*world, PackRow::Coins); });
  const wg::Counter gem = wg::CounterPill(w, "GemCounter", top, Lib("gem"), {240, 92}, {75, kTopRow});
  home.GemText = gem.value;
  PlusButton(w, gem, 240, [world] { OpenShopOn(*world, PackRow::Gems); });

  // Hearts: the count on the heart, the countdown beside it.
  const wg::Counter heart = wg::CounterPill(w, "HeartCounter", top, Lib("heart"), {280, 92}, {380, kTopRow});
  // In this pill the value label shows the time, not a number, so it is renamed and starts with
  // the word for full. The count gets a label of its own on the heart icon.
  heart.value->GetObject().SetName("HeartTimeText");
  heart.value->SetText("کامل");
  heart.value->SetFontSize(38);
  home.HeartTimeText = heart.value;
  Object& icon = heart.icon->GetObject();
  home.HeartCountText = &ui::Text(w, "HeartCountText", icon, {70, 70}, {0, 2}, "5", 40, true);
  // Covers the same spot as the count label, so only one of the two should be visible at a time.
  // It starts hidden.
  engine::Image& infinite = wg::Picture(w, "InfiniteIMG", icon, HomeArt("infinite"), {70, 70}, {0, 0});
  infinite.color = {1, 1, 1, 1};
  infinite.GetObject().SetActive(false);
  home.InfiniteIMG = &infinite.GetObject();

  // The star bar toward the next progress box, with the box beside it.
  Object& row = ui::Node(w, "StarBar", top, {820, 140}, {-20, kStarRow});
  engine::ShapeImage& track = ui::Panel(w, "Track", row, {560, 60}, {-10, 0}, Rgb(30, 18, 60, 220), 30);
  track.outline = true;
  track.outlineColor = Rgb(255, 214, 120);
  track.outlineWidth = 4;
  // The fill is 540 by 42 inside a track of 560 by 60, which leaves a rim of 10 at the ends and 9
  // above and below.
  engine::Image& fill = wg::FillBar(w, track.GetObject(), {540, 42}, Rgb(255, 196, 60));
  home.AwardProgressBar = &fill;
  home.AwardText = &ui::Text(w, "AwardText", track.GetObject(), {540, 56}, {0, 2}, "0/250", 36, true);

  engine::Image& star = wg::Picture(w, "StarIcon", row, Lib("star"), {96, 96}, {-300, 0});
  Object& flyingStar = ui::Node(w, "Star", star.GetObject(), {96, 96}, {});
  wg::Picture(w, "Picture", flyingStar, Lib("star"), {96, 96}, {});
  auto& starClips = flyingStar.AddComponent<engine::ClipPlayer>();
  engine::AnimationClip grow("StarIn");
  // The star swells to 1.4 and shrinks back to 0, so it is out of sight when the clip ends.
  grow.AddTrack("", engine::ClipProperty::ScaleX, engine::AnimationCurve({{0, 0}, {0.2f, 1.4f}, {0.35f, 0}}));
  grow.AddTrack("", engine::ClipProperty::ScaleY, engine::AnimationCurve({{0, 0}, {0.2f, 1.4f}, {0.35f, 0}}));
  starClips.AddClip(std::move(grow));
  engine::Image& burst = wg::Picture(w, "Explosion", star.GetObject(), HomeArt("glow"), {200, 200}, {});
  burst.GetObject().SetActive(false);
  engine::Label& added = ui::Text(w, "StarText", star.GetObject(), {140, 50}, {0, -60}, "", 34, true,
                                  Rgb(255, 240, 150));

  Object& boxButton = ui::Node(w, "MistryBoxBTN", row, {130, 130}, {345, 6});
  wg::Picture(w, "Glow", boxButton, HomeArt("glow"), {150, 150}, {});
  engine::Image& chest = wg::Picture(w, "Chest", boxButton, HomeArt("chest_closed"), {120, 120}, {});
  chest.GetObject().AddComponent<engine::ClipPlayer>().AddClip(wg::Pulse("Shake", 1.3f, 0.45f));
  // An empty node with a clip of its own, beside the chest and not above it, so Land can play
  // without touching the chest's Shake.
  Object& landing = ui::Node(w, "Landing", boxButton, {130, 130}, {});
  landing.AddComponent<engine::ClipPlayer>().AddClip(wg::Pulse("Land", 1.2f, 0.3f));
  home.MistryBoxBTN = &boxButton;

  // bar and home share the same fill image and the same text label, so what one of them writes
  // replaces what the other wrote.
  bar.PBarImage = &fill;
  bar.PBarText = home.AwardText;
  bar.StarText = &added;
  bar.Star = &flyingStar;
  bar.Explosion = &burst.GetObject();
  bar.Box = &chest.GetObject();

  // The coin burst of the reward boxes, over the coin counter.
  Object& coinBurst = ui::Node(w, "CoinExplotion", *coin.pill, {100, 100}, {90, 0});
  wg::Burst(coinBurst, "coin", 14, 46, {1, 0.9f, 0.4f, 1});
  coinBurst.AddComponent<engine::SortingGroup>().sortingOrder = 120;
  home.CoinPrizeTXT = &ui::Text(w, "CoinPrizeTXT", *coin.pill, {160, 60}, {0, -80}, "", 44, true, Rgb(255, 230, 110));
  // The amount is moved under the burst so that both appear and disappear with one SetActive call.
  home.CoinPrizeTXT->GetObject().SetParent(&coinBurst, false);
  coinBurst.SetActive(false);
  home.CoinExplotion = &coinBurst;
}

// The test buttons of a developer start: 100 coins, 100 gems, for free.
void BuildTestButtons(World& w, Object& top, DecorPanel& home) {
  // Sits in the free strip under the star bar, whose row is at 720 and whose lower edge is at 650.
  Object& row = ui::Node(w, "TestButtons", top, {600, 70}, {-250, 600});
  engine::Handle<DecorPanel> self = &home;
  ui::TextButton(w, "AddCoinBTN", row, {200, 64}, {-110, 0}, "+100 سکه", Rgb(200, 150, 50), [self] {
    if (DecorPanel* p = self.get()) p->AddCoin();
  });
  ui::TextButton(w, "AddGemBTN", row, {200, 64}, {110, 0}, "+100 الماس", Rgb(90, 120, 200), [self] {
    if (DecorPanel* p = self.get()) p->AddGem();
  });
}

// Builds the room card and the play button and hands their labels, fill and badge to home. The
// starting texts are placeholders that stand until home writes real values.
void BuildBottom(World& w, Object& bottom, DecorPanel& home) {
  engine::Handle<DecorPanel> self = &home;
  // The room button: glow, picture, progress, badge, name (child 3 is the badge).
  engine::ShapeImage& room = ui::Panel(w, "RoomBTN", bottom, {300, 210}, {-265, kButtonRow}, Rgb(255, 244, 228), 40);
  room.outline = true;
  room.outlineColor = Rgb(150, 90, 50);
  room.outlineWidth = 6;
  Object& roomObject = room.GetObject();
  // A canvas of its own gives the button a sorting order separate from the rest of the main panel.
  wg::OwnCanvas(roomObject, kButtonOrder);
  wg::MakeButton(roomObject, [self] {
    if (DecorPanel* p = self.get()) p->GoToRoom();
  });
  // First of the card's children. Icon and Progress follow, which puts Badge at index 3; a part
  // added before Badge would shift it.
  engine::Image& glow = wg::Picture(w, "ButtonGlow", roomObject, HomeArt("glow"), {360, 300}, {});
  glow.GetObject().SetActive(false);
  home.ButtonGlow = &glow.GetObject();
  wg::Picture(w, "Icon", roomObject, HomeArt("sofa"), {110, 110}, {0, 42});
  engine::ShapeImage& track = ui::Panel(w, "Progress", roomObject, {250, 40}, {0, -18}, Rgb(60, 40, 30), 20);
  // The fill leaves a rim of 7 at each end of the 250 wide track and 6 above and below.
  engine::Image& fill = wg::FillBar(w, track.GetObject(), {236, 28}, Rgb(120, 210, 110));
  home.BTNprogress = &fill;
  home.BTNprogressText = &ui::Text(w, "BTNprogressText", track.GetObject(), {240, 38}, {0, 2}, "0/0", 28, true);
  engine::ShapeImage& badge = ui::Panel(w, "Badge", roomObject, {64, 64}, {110, 75}, Rgb(226, 50, 70), 32);
  badge.circle = true;
  badge.GetObject().AddComponent<engine::ClipPlayer>().AddClip(wg::Pulse("Badge", 1.25f, 0.4f));
  home.BTNCounterText = &ui::Text(w, "BTNCounterText", badge.GetObject(), {60, 60}, {0, 2}, "0", 34, true);
  // The name stays within the card's border, however long the room's name.
  home.RoomBTNText = &ui::Text(w, "RoomBTNText", roomObject, {270, 44}, {0, -66}, "", 32, true, Rgb(90, 50, 30));
  home.RoomBTNText->SetFit(22);
  home.RoomBTN = &roomObject;

  // The play button, with the level on it.
  engine::ShapeImage& play = ui::Panel(w, "PlayBTN", bottom, {470, 180}, {170, kButtonRow}, Rgb(70, 180, 90), 90);
  // Centred at 170 and 470 wide, the button begins at x -65, which leaves a gap of 50 to the room
  // card that ends at -115.
  play.outline = true;
  play.outlineColor = Rgb(255, 255, 255, 160);
  play.outlineWidth = 7;
  wg::OwnCanvas(play.GetObject(), kButtonOrder);
  wg::MakeButton(play.GetObject(), [self] {
    if (DecorPanel* p = self.get()) p->GoToTripleScene();
  });
  home.LevelText = &ui::Text(w, "LevelTXT", play.GetObject(), {440, 150}, {0, 4}, "مرحله 1", 70, true);
  home.GoToTripleBTN = &play.GetObject();
}

// A dimmed screen with a speech card; the card's text is child 0 of child 1.
Object& HintPanel(World& w, Object& parent, const std::string& name, Vec2 cardAt, const std::string& text) {
  Object& panel = ui::Node(w, name, parent, kScreen, {});
  wg::OwnCanvas(panel, kTutorialOrder);
  // Created before the card, so the card is child 1 and its text can be found by position. The dim
  // sheet also takes the touches meant for the screen below.
  ui::Panel(w, "Dim", panel, kScreen, {}, Rgb(0, 0, 0, 150), 0).raycastTarget = true;
  engine::ShapeImage& card = ui::Panel(w, "Card", panel, {860, 200}, cardAt, Rgb(255, 248, 236), 36);
  card.outline = true;
  card.outlineColor = Rgb(226, 70, 96);
  // Hints are longer than one line of the 800 wide label, so wrapping is turned on.
  ui::Text(w, "Text", card.GetObject(), {800, 180}, {}, text, 42, true, Rgb(70, 40, 30)).EditStyle().wrap = true;
  panel.SetActive(false);
  return panel;
}

// Cards that point at a button sit at -330 and reach down to -430. The room card's top is at -505
// and the play button's at -520, so neither is covered.
void BuildTutorials(World& w, Object& main, DecorPanel& home) {
  home.FirstEnterPanel = &HintPanel(w, main, "FirstEnterPanel", {0, -330}, "برای شروع، دکمهٔ بازی را بزن.");
  Object& intro = HintPanel(w, main, "FirstEnterTPanel", {0, 120},
                            "به خانهٔ تازه‌ات خوش آمدی! با بردن مرحله‌ها الماس بگیر و خانه را بچین.");
  engine::Handle<DecorPanel> self = &home;
  // Added to the panel, not to the card, and after it, so the card stays child 1. The card ends at
  // y 20 and the button starts at -15, right below it.
  ui::TextButton(w, "FirstButton", intro, {360, 130}, {0, -80}, "باشه", Rgb(70, 180, 90), [self] {
    if (DecorPanel* p = self.get()) p->FirstButton();
  });
  home.FirstEnterTPanel = &intro;
  home.FirstUpgradePanelTutorial =
      &HintPanel(w, main, "FirstUpgradePanelTutorial", {0, -330}, "با الماس‌هایت اولین وسیلهٔ اتاق را بخر.");
}

// Builds two separate popups: UnlockDecorPanel offers the next room and has buttons, while
// UnlockPanel only announces that a room is complete.
void BuildUnlockPanels(World& w, Object& canvas, DecorPanel& home) {
  engine::ShapeImage& backdrop = ui::Panel(w, "UnlockDecorPanel", canvas, kScreen, {}, Rgb(0, 0, 0, 0), 0);
  // The backdrop is fully clear, yet it still takes touches, so nothing behind the offer reacts
  // while it is open.
  backdrop.raycastTarget = true;
  Object& panel = backdrop.GetObject();
  wg::OwnCanvas(panel, kPopupOrder);
  engine::ShapeImage& card = ui::Panel(w, "Card", panel, {860, 900}, {0, 40}, Rgb(255, 248, 236), 48);
  card.outline = true;
  card.outlineColor = Rgb(255, 196, 60);
  card.outlineWidth = 8;
  Object& cardObject = card.GetObject();
  ui::Text(w, "Head", cardObject, {780, 100}, {0, 360}, "اتاق بعدی", 60, true, Rgb(226, 70, 96));
  // The house is only a starting picture; the handle lets home put another one in its place.
  engine::Image& picture = wg::Picture(w, "UnlockMainIMG", cardObject, HomeArt("house"), {420, 420}, {0, 90});
  home.UnlockMainIMG = &picture;
  home.UnlockTitle = &ui::Text(w, "UnlockTitle", cardObject, {780, 90}, {0, -190}, "", 54, true, Rgb(70, 40, 30));
  engine::Handle<DecorPanel> self = &home;
  ui::TextButton(w, "UnlockBTN", cardObject, {440, 140}, {0, -330}, "بزن بریم", Rgb(70, 180, 90), [self] {
    if (DecorPanel* p = self.get()) p->UnlockDecor();
  });
  // Not now: the room stays complete and its button offers the next one again.
  ui::TextButton(w, "CloseBTN", cardObject, {110, 110}, {375, 395}, "×", Rgb(200, 60, 80), [self] {
    if (DecorPanel* p = self.get()) {
      PlayButtonSound();
      p->CloseUnlockPanel();
    }
  });
  // The card starts at zero width and height. Activating the panel is therefore not enough to show
  // it: the card also has to be scaled up.
  cardObject.GetTransform().SetLocalScale({0, 0, 1});
  panel.SetActive(false);
  home.UnlockDecorPanel = &panel;

  Object& done = ui::Node(w, "UnlockPanel", canvas, kScreen, {});
  wg::OwnCanvas(done, kPopupOrder);
  wg::Picture(w, "Glow", done, HomeArt("glow"), {900, 900}, {0, 100});
  ui::Text(w, "Text", done, {900, 160}, {0, 100}, "اتاق کامل شد!", 80, true, Rgb(255, 240, 150));
  done.SetActive(false);
  home.UnlockPanel = &done;
}

// Expects a ShapeImage on footerObject and uses it unchecked; BuildDecorScene makes the bar with
// ui::Panel, which supplies one.
void BuildFooter(World& w, Object& footerObject, FooterController& footer) {
  engine::ShapeImage& bar = *footerObject.GetComponent<engine::ShapeImage>();
  bar.raycastTarget = true;  // the bar takes the touches between its buttons
  // Made before the buttons, so it comes earlier among the bar's children and lies behind their
  // icons.
  engine::ShapeImage& marker = ui::Panel(w, "MoverIMG", footerObject, {200, 150}, {0, 0}, Rgb(110, 70, 190, 255), 36);
  marker.raycastTarget = false;
  footer.MoverIMG = &marker.GetObject();
  struct Tab {
    const char* name;
    const char* art;
    const char* title;
  };
  // The order has to match FooterTab and the panel names in BuildDecorScene, because the same
  // index picks the button, the panel and the tab.
  const Tab tabs[5] = {{"ShopBTN", "bag", "فروشگاه"},
                       {"CatalogBTN", "grid", "اتاق‌ها"},
                       {"HomeBTN", "house", "خانه"},
                       {"ProfShopBTN", "frame", "پروفایل"},
                       {"FifthBTN", "trophy", "جوایز"}};
  engine::Handle<FooterController> self = &footer;
  for (int i = 0; i < 5; ++i) {
    // Five buttons of 216 fill the bar's 1080: index 0 lands at -432, index 2 at 0 and index 4 at
    // 432.
    Object& button = ui::Node(w, tabs[i].name, footerObject, {216, 160}, {-432.0f + 216.0f * float(i), 0});
    auto& hit = button.AddComponent<engine::ShapeImage>();
    hit.color = {1, 1, 1, 0};  // a clear face: the touch area of the tab
    // The index is captured by value, so each button keeps its own number after the loop has moved
    // on.
    wg::MakeButton(button, [self, i] {
      if (FooterController* f = self.get()) f->ChooseNewPanel(i);
    });
    // Has to be the button's first child, since FooterController takes child 0 as the icon. The
    // title comes after it.
    engine::Image& icon = wg::Picture(w, "Icon", button, HomeArt(tabs[i].art), {96, 96}, {0, 18});
    icon.GetObject().AddComponent<engine::ClipPlayer>().AddClip(wg::Pulse("Chosen", 1.25f, 0.3f));
    // Each icon starts grey with the material the controller uses for unchosen tabs, and the home
    // icon gets its colour back below.
    icon.material = footer.GrayMaterial;
    ui::Text(w, "Text", button, {210, 44}, {0, -52}, tabs[i].title, 30, true, Rgb(255, 255, 255));
    footer.FooterBTN.push_back(&button);
  }
  // The home tab is the one in view at the start.
  marker.GetObject().GetTransform().SetLocalPosition(footer.FooterBTN[kHomeTab]->GetTransform().LocalPosition());
  // Gives the home button the look ChooseNewPanel would give it, but without the sound, the slide
  // or the switching flag.
  if (engine::Object* icon = footer.FooterBTN[kHomeTab]->Child(0))
    if (auto* image = icon->GetComponent<engine::Image>()) image->ResetMaterial();
  if (auto* b = footer.FooterBTN[kHomeTab]->GetComponent<engine::Button>()) b->interactable = false;
}

}  // namespace

// Builds the whole scene and returns the handles to its main parts. DecorPanel is added before its
// visible parts exist, so its fields fill up over the course of the call; the hooks come last,
// when they can rely on a complete s.
HomeScene BuildDecorScene(World& w, const HomeSceneOptions& options) {
  HomeScene s;
  s.devTools = options.devTools;
  Object& canvas = w.CreateObject(kDecorMainCanvas);
  canvas.AddComponent<engine::Canvas>();
  engine::RectOf(canvas).Place(ui::kCentre, kScreen);
  s.canvas = &canvas;
  engine::Image& wall = ui::Node(w, "Background", canvas, kScreen, {}).AddComponent<engine::Image>();
  wall.sprite = HomeArt("room_wall");
  // The wall is only scenery and lets touches through.
  wall.raycastTarget = false;

  // The tab panels in tab order; the room copy goes in front of them all, right after the background.
  const char* names[5] = {"ShopPanel", "CatalogPanel", kMainPanel, "ProfShopPanel", "FifthPanel"};
  std::array<engine::CanvasGroup*, 5> tabs{};
  // The loop index is the tab number, so tabs, s.tabs and later footer.panels share the order of
  // FooterTab.
  for (int i = 0; i < 5; ++i) {
    tabs[size_t(i)] = &TabPanel(w, names[i], canvas);
    s.tabs[size_t(i)] = &tabs[size_t(i)]->GetObject();
  }
  // Four tabs get a plain backdrop and header. The home tab is left out because its content is
  // built below.
  PlainTab(w, *tabs[kShopTab], "فروشگاه");
  PlainTab(w, *tabs[kCatalogTab], "اتاق‌ها");
  PlainTab(w, *tabs[kProfileShopTab], "پروفایل");
  PlainTab(w, *tabs[kFifthTab], "جوایز");

  Object& main = *s.tabs[kHomeTab];
  auto& home = main.AddComponent<DecorPanel>();
  s.panel = &home;
  home.DecorSurface = RoomList();  // shares the catalogue's room pictures
  home.NextLevelPanel = play::MakeStartPanel();
  home.HomeCoin = board::GetLevelTemplates().Coin;
  home.Explode = board::GetLevelTemplates().CoinBurst;

  // Four full-screen groups, one for each edge, let the parts of the main panel slide away in
  // different directions while their children keep plain screen coordinates.
  s.MainLeft = &ui::Node(w, "MainLeft", main, kScreen, {});
  s.MainRight = &ui::Node(w, "MainRight", main, kScreen, {});
  s.MainTop = &ui::Node(w, "MainTop", main, kScreen, {});
  s.MainButtom = &ui::Node(w, "MainButtom", main, kScreen, {});
  // The star bar's component sits on a holder of its own, while the pictures it drives are built
  // by BuildTop directly under MainTop.
  Object& starBarHolder = ui::Node(w, "StarBarHolder", *s.MainTop, kScreen, {});
  auto& bar = starBarHolder.AddComponent<DecorProgressBar>();
  s.starBar = &bar;
  BuildTop(w, *s.MainTop, home, bar);
  if (options.devTools) BuildTestButtons(w, *s.MainTop, home);
  BuildBottom(w, *s.MainButtom, home);
  // Has to come before BuildRewardBoxes, which searches the canvas for the column made here.
  BuildRightColumn(w, *s.MainRight, home);

  Object& prize = ui::Node(w, "PrizeExplode", main, {200, 200}, {0, 200});
  wg::Burst(prize, "star", 24, 60, {1, 0.85f, 0.3f, 1});
  prize.AddComponent<engine::SortingGroup>().sortingOrder = 120;
  // Hidden until a prize is shown; DecorPanel receives the handle for that.
  prize.SetActive(false);
  home.PrizeExplode = &prize;
  BuildTutorials(w, main, home);

  // The footer bar stays in view on every tab.
  engine::ShapeImage& footerBar = ui::Panel(w, "MainFooter", canvas, {1080, 170}, {0, kFooterRow}, Rgb(40, 24, 70, 240), 0);
  Object& footerObject = footerBar.GetObject();
  auto& footer = footerObject.AddComponent<FooterController>();
  s.footer = &footer;
  s.MainFooter = &footerObject;
  BuildFooter(w, footerObject, footer);
  // Same order as FooterBTN, as ShowPanel compares the index of a panel with the index of the
  // chosen button.
  for (engine::CanvasGroup* tab : tabs) footer.panels.push_back(tab);
  // Hides the other four tabs directly instead of through ShowPanel, which would also set the
  // buttons again. The home tab keeps the state it was created with.
  for (int i = 0; i < 5; ++i)
    if (i != kHomeTab) FooterController::FadeOut(*tabs[size_t(i)]);

  // The index pairs the clip names of one edge: 0 top, 1 bottom, 2 footer, 3 left, 4 right. The
  // flag is true for the two sideways groups, and the sign of the distance points off the screen,
  // such as 420 for the top and -520 for the bottom.
  wg::EdgeClips(*s.MainTop, kEdgeAwayClips[0], kEdgeBackClips[0], false, 420);
  wg::EdgeClips(*s.MainButtom, kEdgeAwayClips[1], kEdgeBackClips[1], false, -520);
  wg::EdgeClips(footerObject, kEdgeAwayClips[2], kEdgeBackClips[2], false, -260);
  wg::EdgeClips(*s.MainLeft, kEdgeAwayClips[3], kEdgeBackClips[3], true, -320);
  wg::EdgeClips(*s.MainRight, kEdgeAwayClips[4], kEdgeBackClips[4], true, 320);
  home.MainTop = s.MainTop;
  home.MainButtom = s.MainButtom;
  home.MainFooter = s.MainFooter;
  home.MainLeft = s.MainLeft;
  home.MainRight = s.MainRight;

  // The popups are children of the canvas, not of the home tab, so hiding that tab does not hide
  // them with it.
  BuildUnlockPanels(w, canvas, home);
  BuildRewardBoxes(w, canvas, home, bar);
  // The boxes and the star bar reach the screen's bursts and rate prompt through the links.
  HomeLinks& links = Links(w);
  // Each link looks up DecorPanel::Instance when it is called rather than capturing home, so a
  // call made after the panel is gone does nothing.
  links.PrizeParticle = [] {
    if (DecorPanel* p = DecorPanel::Instance.get()) p->DoPrizeParticle();
  };
  links.CoinParticle = [](int amount) {
    if (DecorPanel* p = DecorPanel::Instance.get()) p->DoCoinParticle(amount);
  };
  links.CheckForRate = [] {
    if (DecorPanel* p = DecorPanel::Instance.get()) p->CheckForRate();
  };

  // The rooms and the shop areas hook their panels in here, one call each,
  // with the parts in `s` (their tab panels, the left column, the panel's seams).
  HookRooms(w, s);
  (void)HookShop(w, s);
  return s;
}

}  // namespace home
