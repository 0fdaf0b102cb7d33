/*
 * Builds the rooms' user interface in code: the upgrade panel, the look chooser, the room markers
 * with their two view buttons, and the catalogue tab. HookRooms turns the home scene into a set of
 * hooks and passes them to BuildRoomScreens, which builds the screens in dependency order and then
 * links those that refer to each other. Panels start hidden and are filled by their own
 * controllers, so the code here sets up layout, clips and references, not room data. Callbacks
 * hold engine handles and look them up when they run, because they can outlast the objects they
 * point to.
 */
#include "home/rooms_ui.h"

#include <memory>
#include <string>

#include "engine/animation_clip.h"
#include "engine/art.h"
#include "engine/canvas.h"
#include "engine/clip_player.h"
#include "engine/image.h"
#include "engine/layout_group.h"
#include "engine/rect_transform.h"
#include "home/rooms/catalog_item.h"
#include "home/rooms/catalog_panel.h"
#include "home/decor_panel.h"
#include "home/footer_controller.h"
#include "home/widgets/home_art.h"
#include "home/widgets/popups.h"
#include "home/home_scene.h"
#include "home/rewards/room_complete_box.h"
#include "home/rooms/indicator_controller.h"
#include "home/rooms/room_art.h"
#include "home/rooms/room_list.h"
#include "home/rooms/room_pictures.h"
#include "home/rooms/style_controller.h"
#include "home/rooms/upgrade_panel.h"
#include "state/collectible_ui.h"
#include "state/ui_kit.h"

namespace home {

namespace {

using engine::AnimationClip;
using engine::AnimationCurve;
using engine::ClipProperty;
using engine::Object;
using engine::Vec2;
using engine::World;
using state::ui::Rgb;

// Draw orders: the room view sits at 50 (its sorting group); the markers and
// its buttons just above; the upgrade panel and the chooser above the home
// screen's own buttons (60) and below its tutorials (121).
constexpr int kMarkerOrder = 60, kUpgradeOrder = 107, kChooserOrder = 108;
constexpr engine::Color kCream{0.99f, 0.95f, 0.88f, 1};
constexpr engine::Color kInk{0.3f, 0.2f, 0.15f, 1};

// Both axes share the same curve, so the object keeps its proportions while it grows or shrinks.
AnimationClip Scale(const std::string& name, float from, float to, float seconds) {
  AnimationClip clip(name);
  clip.AddTrack("", ClipProperty::ScaleX, AnimationCurve::EaseInOut(0, from, seconds, to))
      .AddTrack("", ClipProperty::ScaleY, AnimationCurve::EaseInOut(0, from, seconds, to));
  return clip;
}

// Moves along Y alone. The from and to values are positions, not offsets, so they have to agree
// with where the object was placed.
AnimationClip SlideY(const std::string& name, float from, float to, float seconds) {
  AnimationClip clip(name);
  clip.AddTrack("", ClipProperty::PositionY, AnimationCurve::EaseInOut(0, from, seconds, to));
  return clip;
}

// Each call adds a new player, so call it once per object with all its clips. An empty list is
// fine: the bought mark gets its player that way and its clip is added through the returned
// reference.
engine::ClipPlayer& Clips(Object& o, std::initializer_list<AnimationClip> clips) {
  auto& player = o.AddComponent<engine::ClipPlayer>();
  for (const AnimationClip& c : clips) player.AddClip(c);
  return player;
}

// Gives the object a canvas of its own whose order overrides the one inherited from its parent.
// The order constants above work through this.
void OnTop(Object& o, int order) {
  auto& canvas = o.AddComponent<engine::Canvas>();
  canvas.overrideSorting = true;
  canvas.sortingOrder = order;
}

// Paints a new bitmap at every call, and the sprite shares ownership of it. Callers here paint
// while building, not per frame.
engine::Sprite Painted(const std::vector<art::Part>& parts, Vec2 size, int px) {
  return engine::Sprite::Of(std::make_shared<const engine::Bitmap>(art::Paint(parts, size, px, false)));
}

// A round button with a cross (close) or a tick (confirm).
engine::Sprite RoundSign(engine::Color fill, bool cross) {
  using S = art::Part::Shape;
  // The coloured oval is 88 wide on a white one of 100, which leaves a white ring 6 units thick.
  // The glyph is added last so that it lies on top.
  std::vector<art::Part> parts = {{S::Oval, {}, {100, 100}, {1, 1, 1, 1}}, {S::Oval, {}, {88, 88}, fill}};
  parts.push_back({S::Glyph, {}, {56, 56}, {1, 1, 1, 1}, 0, char32_t(cross ? 0x2716 : 0x2714)});
  return Painted(parts, {100, 100}, 128);
}

engine::Image& SignImage(World& w, const std::string& name, Object& parent, Vec2 size, Vec2 at, engine::Sprite sprite) {
  auto& image = state::ui::Node(w, name, parent, size, at).AddComponent<engine::Image>();
  image.sprite = std::move(sprite);
  image.preserveAspect = true;
  return image;
}

// ---- the upgrade panel ------------------------------------------------------

engine::Template ItemRowTemplate() {
  // The rows are read by child position, so the order of creation below is part of the contract:
  // icon, name, buy button, and inside the button the price before the bought mark. Insert a new
  // node after these, not between them.
  return {"UpgradeItem", [](Object& row) {
            World& w = row.GetWorld();
            engine::RectOf(row).Place({0.5f, 0.5f}, {290, 430});
            auto& card = row.AddComponent<engine::ShapeImage>();
            card.color = {1, 1, 1, 1};
            card.cornerRadius = 30;
            card.raycastTarget = false;
            auto& icon = state::ui::Node(w, "Icon", row, {220, 220}, {0, 85}).AddComponent<engine::Image>();
            icon.preserveAspect = true;
            icon.raycastTarget = false;
            state::ui::Text(w, "Name", row, {270, 70}, {0, -60}, "", 44, true, kInk);
            // The card and icon have raycastTarget off, so this face is the part of the row meant
            // to take the tap.
            engine::ShapeImage& face = state::ui::Panel(w, "Buy", row, {230, 100}, {0, -155}, Rgb(70, 175, 90), 50);
            Object& buy = face.GetObject();
            buy.SetTag("ForDisable");
            buy.AddComponent<engine::Button>();
            buy.AddComponent<engine::Canvas>().sortingOrder = 130;
            Object& price = state::ui::Node(w, "Price", buy, {230, 100}, {});
            // The label is made before the gem picture because the price is looked up as child 0
            // of this node.
            state::ui::Text(w, "Count", price, {110, 90}, {-30, 2}, "", 54, true);
            state::ui::Picture(w, "Gem", "gem", price, {64, 64}, {50, 0});
            Object& done = state::ui::Node(w, "Bought", buy, {90, 90}, {});
            art::Build(w, done, {{art::Part::Shape::Glyph, {}, {90, 90}, {1, 1, 1, 1}, 0, 0x2705}}, false);
            auto& pop = Clips(done, {});
            AnimationClip clip("Done");
            // The mark swells from 1 to 1.35 at 0.2 s and is back at 1 by 0.4 s, so it ends at its
            // normal size and can be played again.
            clip.AddTrack("", ClipProperty::ScaleX, AnimationCurve({{0, 1}, {0.2f, 1.35f}, {0.4f, 1}}))
                .AddTrack("", ClipProperty::ScaleY, AnimationCurve({{0, 1}, {0.2f, 1.35f}, {0.4f, 1}}));
            pop.AddClip(clip);
            // Hidden from the start, so a fresh row shows its price without the bought mark.
            done.SetActive(false);
          }};
}

engine::Template GemFlightTemplate() {
  return {"GemFlight", [](Object& root) {
            engine::RectOf(root).Place({0.5f, 0.5f}, {70, 70});
            auto& ui = root.AddComponent<state::CollectibleUI>();
            engine::Image& gem = state::ui::Picture(root.GetWorld(), "Gem", "gem", root, {70, 70}, {});
            ui.graphic = &gem.GetObject();
            // The move curve runs from 0 to 1, the share of the way covered, and reaches 1 at 0.45
            // s. The scale curve ends at the same moment, so change both lengths together.
            ui.moveCurve = AnimationCurve::EaseInOut(0, 0, 0.45f, 1);
            ui.scaleCurve = AnimationCurve({{0, 1}, {0.25f, 1.3f}, {0.45f, 0.8f}});
            ui.destroyWait = 0.05f;
            ui.curveAmount = 160;
          }};
}

engine::Template BurstTemplate() {
  return {"UpgradeBurst", [](Object& root) {
            World& w = root.GetWorld();
            engine::RectOf(root).Place({0.5f, 0.5f}, {40, 40});
            art::Build(w, root, {{art::Part::Shape::Glyph, {}, {40, 40}, {1, 1, 1, 0.9f}, 0, 0x2728}}, false);
            // The burst schedules its own removal 0.55 s after it is made, so whoever spawns it
            // need not keep track of it.
            w.Destroy(root, 0.55f);
          }};
}

}  // namespace

// The default for the panel's DoPrizeAnimation hook. It grants the prize, starts the box's show,
// then leaves a routine on the panel that passes the result back when the box has finished. With
// no box on the object the flag is cleared at once, so a wait on isRewardGave cannot hang.
void OpenRoomCompleteBox(UpgradePanel& panel) {
  auto* box = panel.GetObject().GetComponent<RoomCompleteBox>();
  if (!box) {
    panel.isRewardGave = false;
    return;
  }
  box->Reset();
  // Granted now, right after the purchase was saved: the box only shows it.
  box->GrantPrize();
  // Raised before the routine below starts. Its wait ends as soon as this flag is false, so
  // raising it later could end the wait before the box was seen.
  box->isRewardGave = true;
  box->DoPrizeAnimation();
  // The routine outlives this call, so it holds handles, not raw pointers, and checks each one
  // again after the wait.
  engine::Handle<RoomCompleteBox> held = box;
  engine::Handle<UpgradePanel> waiting = &panel;
  panel.StartRoutine([held, waiting]() -> engine::Routine {
    // Ends when the box clears its flag, or when the box itself is gone, so a destroyed box does
    // not leave the panel waiting.
    co_await engine::Until([held] { return !held || !held->isRewardGave; });
    UpgradePanel* p = waiting.get();
    if (!p) co_return;
    // The prize number is copied before the panel's flag drops, so code waiting on that flag finds
    // the number ready. If the box is gone, PrizeNum keeps its earlier value.
    if (held) p->PrizeNum = held->PrizeNum;
    p->isRewardGave = false;
  });
}

namespace {

// Needs hooks.canvas to be set; BuildRoomScreens checks that first. The theme and room objects
// must exist already, since the panel keeps handles to them.
UpgradePanel& BuildUpgradePanel(World& w, const RoomScreenHooks& hooks, Object& roomPanel, Object& theme) {
  Object& canvas = *hooks.canvas;
  Object& root = w.CreateObject("UpgradePanel", &canvas);
  engine::RectOf(root).Stretch();
  OnTop(root, kUpgradeOrder);
  root.AddComponent<engine::Image>().color = {0, 0, 0, 0};
  auto& panel = root.AddComponent<UpgradePanel>();

  engine::ShapeImage& card = state::ui::Panel(w, "BG", root, {1000, 860}, {0, -380}, kCream, 48);
  card.outline = true;
  card.outlineColor = Rgb(200, 150, 90);
  Object& bg = card.GetObject();
  // The closing clip leaves the card at scale 0. The opening clip ends at 1, so playing it at the
  // next show also undoes that shrink.
  Clips(bg, {Scale("Open", 0.85f, 1, 0.15f), Scale("UpgradePanel", 1, 0, 0.35f)}).SetPlayOnShow(true);
  panel.BG = &bg;

  panel.Title = &state::ui::Text(w, "Title", bg, {700, 90}, {0, 360}, "", 62, true, kInk);
  Object& bar = state::ui::Panel(w, "ProgressBack", bg, {640, 44}, {0, 270}, Rgb(220, 205, 185), 22).GetObject();
  // The fill is 632 by 36 inside a back of 640 by 44, which leaves a rim of 4 units all round.
  // Being a Filled image, it shows progress by the share drawn, without being resized.
  auto& fill = state::ui::Node(w, "Fill", bar, {632, 36}, {}).AddComponent<engine::Image>();
  fill.sprite = engine::Sprite::OfLasting(engine::Art::Get("white"));
  fill.color = Rgb(90, 190, 110);
  fill.type = engine::Image::Type::Filled;
  fill.raycastTarget = false;
  panel.Progessbar = &fill;
  panel.ProgessText = &state::ui::Text(w, "ProgressText", bar, {300, 44}, {0, 2}, "", 36, true, kInk);

  Object& gems = state::ui::Node(w, "GemBG", bg, {200, 80}, {-370, 360});
  // Made before the gem picture because the count label is looked up as child 0 of GemBG.
  state::ui::Text(w, "Count", gems, {120, 70}, {40, 2}, "", 46, true, kInk);
  state::ui::Picture(w, "Gem", "gem", gems, {70, 70}, {-50, 0});
  panel.GemBG = &gems;

  Object& view = state::ui::Node(w, "ViewPanel", bg, {960, 440}, {0, -20});
  auto& layout = view.AddComponent<engine::HorizontalLayoutGroup>();
  // Three rows of 290 with two gaps of 22 take 914 of the 960 units available. A wider row or gap
  // soon overruns the panel.
  layout.spacing = 22;
  layout.rightToLeft = true;
  panel.ViewPanel = &view;

  engine::Handle<UpgradePanel> self = &panel;
  engine::Image& close = SignImage(w, "CloseButton", bg, {100, 100}, {440, 380}, RoundSign(Rgb(220, 80, 80), true));
  // Carries the same tag as the box's award button further down, which keeps it out of the panel's
  // button switch.
  close.GetObject().SetTag("NotForDisable");
  auto& closeButton = close.GetObject().AddComponent<engine::Button>();
  closeButton.onClick.AddSceneAction([self] {
    if (UpgradePanel* p = self.get()) p->closePanel();
  });
  panel.CloseButton = &closeButton;

  // Points at the first row's buy button (on the right); the text stands above the card.
  Object& hint = state::ui::Node(w, "FirstUpgradeTutorial", root, {400, 300}, {312, -650});
  // With centred rows, the first buy button's centre is at -380 - 20 - 155 = -555 and its lower
  // edge at -605. The hand's centre is at -650 - 30 = -680, so its top edge, at -605, just meets
  // the button. Move the hint if the card or row layout changes.
  state::ui::Picture(w, "Hand", "hand", hint, {150, 150}, {50, -30});
  // The -312 cancels the hint's own offset, so the text is centred on the screen. Its height is
  // -650 + 770 = 120, while the card's top edge is at -380 + 430 = 50.
  state::ui::Text(w, "Text", hint, {900, 90}, {-312, 770}, "با الماس اولین وسیله رو بخر!", 52, true);
  hint.SetActive(false);
  panel.FirstUpgradeTutorial = &hint;

  // The home screen's room-complete box; the panel resets its pictures at each show.
  RoomCompleteBox& box = BuildRoomCompleteBox(w, root, bg);
  panel.Particles = box.Particles;
  panel.CoinIMG = box.CoinIMG;
  // The box holds an image component here but the panel wants its object, so the handle has to be
  // checked before it is followed.
  if (box.OptionIMG) panel.OptionIMG = &box.OptionIMG->GetObject();
  // The box alone turns its award button on, not the panel's button switch.
  if (box.AwardBtn) box.AwardBtn->GetObject().SetTag("NotForDisable");

  panel.UpgradeItemPref = ItemRowTemplate();
  // Stored as a function so that the icons are painted when the panel first needs them, not while
  // the home screen is being built.
  panel.UpgradesSpriteSource = [] { return UpgradeIcons(); };
  panel.GemFlight = GemFlightTemplate();
  panel.explodeParticle = BurstTemplate();
  panel.ThemePanel = &theme;
  panel.RoomPanel = &roomPanel;
  panel.MainPanel = hooks.MainPanel;
  panel.Edges = hooks.Edges;
  panel.CheckDecorUpgrades = hooks.CheckDecorUpgrades;
  panel.OpenGemOffer = hooks.OpenGemOffer;
  panel.DoPrizeAnimation = hooks.DoPrizeAnimation;
  panel.RefreshCounters = hooks.RefreshCounters;
  // A hook supplied by the caller wins. HookRooms leaves this one unset, so the home screen gets
  // OpenRoomCompleteBox.
  if (!panel.DoPrizeAnimation) panel.DoPrizeAnimation = OpenRoomCompleteBox;
  root.SetActive(false);
  return panel;
}

// ---- the look chooser -----------------------------------------------------

StyleController& BuildChooser(World& w, const RoomScreenHooks& hooks, Object& roomPanel) {
  Object& root = state::ui::Node(w, "ThemePanel", *hooks.canvas, {1000, 460}, {0, -700});
  OnTop(root, kChooserOrder);
  auto& card = root.AddComponent<engine::ShapeImage>();
  card.color = kCream;
  card.cornerRadius = 48;
  card.outline = true;
  card.outlineColor = Rgb(200, 150, 90);
  // The card was placed at y -700, which is where the first clip ends and the second begins.
  // Change all three together, or the card jumps when a slide starts or stops.
  Clips(root, {SlideY("ThemePanel", -1400, -700, 0.3f), SlideY("ThemePanel 2", -700, -1400, 0.3f)});
  auto& chooser = root.AddComponent<StyleController>();
  engine::Handle<StyleController> self = &chooser;

  // Child 0: the close button (purchase mode switches it off and hides it).
  engine::Image& close = SignImage(w, "CloseButton", root, {100, 100}, {450, 210}, RoundSign(Rgb(220, 80, 80), true));
  auto& closeButton = close.GetObject().AddComponent<engine::Button>();
  closeButton.onClick.AddSceneAction([self] {
    if (StyleController* s = self.get()) s->DisagreeTheme();
  });
  chooser.CloseButton = &closeButton;
  state::ui::Text(w, "Title", root, {600, 70}, {0, 180}, "یک طرح انتخاب کن", 46, true, kInk);

  for (int i = 0; i < 3; ++i) {
    // Looks run from right to left: for i = 0, 1, 2 the x is 330, 40 and -250. The step of 290
    // leaves 40 units between faces 250 wide.
    engine::ShapeImage& face = state::ui::Panel(w, "Look" + std::to_string(i), root, {250, 250},
                                                {330.0f - 290.0f * i, -10}, {1, 1, 1, 1}, 36);
    auto& button = face.GetObject().AddComponent<engine::Button>();
    // Child 1 is the chosen mark; it lies under the thumbnail (child 2), so
    // the mark's tint never changes the look's colours.
    (void)state::ui::Node(w, "Plate", face.GetObject(), {250, 250}, {});
    // The empty plate made just before takes child 0, which is what makes the mark child 1. At 262
    // against the face's 250, the mark shows 6 units beyond each edge.
    engine::ShapeImage& mark = state::ui::Panel(w, "Mark", face.GetObject(), {262, 262}, {}, Rgb(70, 175, 90, 70), 40);
    mark.outline = true;
    mark.outlineColor = Rgb(70, 175, 90);
    mark.outlineWidth = 10;
    mark.raycastTarget = false;
    mark.GetObject().SetActive(false);
    auto& icon = state::ui::Node(w, "Icon", face.GetObject(), {220, 220}, {}).AddComponent<engine::Image>();
    icon.preserveAspect = true;
    icon.raycastTarget = false;
    // Button and icon share the index i, so a tapped button's position also finds its thumbnail.
    chooser.buttons[size_t(i)] = &button;
    chooser.IconsImage[size_t(i)] = &icon;
  }
  engine::Image& check = SignImage(w, "CheckButton", root, {130, 130}, {380, -170}, RoundSign(Rgb(70, 175, 90), false));
  auto& checkButton = check.GetObject().AddComponent<engine::Button>();
  // Off from the start, so a look cannot be confirmed until the chooser turns the button on.
  checkButton.interactable = false;
  checkButton.onClick.AddSceneAction([self] {
    if (StyleController* s = self.get()) s->AgreeTheme();
  });
  chooser.CheckButton = &checkButton;

  // The hints sit one level down: an opening shows every direct child.
  Object& hints = state::ui::Node(w, "Hints", root, {1000, 460}, {});
  // Stands at x 330, the same as the first look, so the two must move together. The second hint
  // likewise shares x 380 with the check button and sits 140 units above it.
  Object& hint = state::ui::Node(w, "FirstThemeTutorial", hints, {300, 200}, {330, 180});
  state::ui::Picture(w, "Hand", "hand", hint, {130, 130}, {0, 0});
  hint.SetActive(false);
  chooser.FirstThemeTutorial = &hint;
  Object& agree = state::ui::Node(w, "FirstAgreeTutorial", hints, {200, 200}, {380, -30});
  state::ui::Picture(w, "Hand", "hand", agree, {130, 130}, {0, 0});
  agree.SetActive(false);
  chooser.FirstAgreeTutorial = &agree;

  chooser.ThemePanel = &root;
  chooser.HallIconesSource = [] { return HallIcons(); };
  chooser.MainPanel = hooks.MainPanel;
  chooser.roomPanel = &roomPanel;
  chooser.Edges = hooks.Edges;
  chooser.CheckDecorUpgrades = hooks.CheckDecorUpgrades;
  root.SetActive(false);
  return chooser;
}

// ---- the markers and the room view's buttons --------------------------------

engine::Template MarkerTemplate() {
  return {"Indicator", [](Object& root) {
            engine::RectOf(root).Place({0.5f, 0.5f}, {110, 110});
            auto& back = root.AddComponent<engine::Image>();
            back.preserveAspect = true;
            root.AddComponent<engine::Button>();
            auto& icon = state::ui::Node(root.GetWorld(), "Icon", root, {76, 76}, {}).AddComponent<engine::Image>();
            icon.preserveAspect = true;
            icon.raycastTarget = false;
          }};
}

// Markers and view buttons get separate roots, so hiding the marker panel does not take the
// buttons with it. The buttons' root stays active, and each button is switched off by itself.
IndicatorController& BuildMarkers(World& w, const RoomScreenHooks& hooks, Object& roomPanel, Object& theme) {
  Object& markers = w.CreateObject("IndicatorPanel", hooks.canvas);
  engine::RectOf(markers).Stretch();
  OnTop(markers, kMarkerOrder);
  auto& controller = markers.AddComponent<IndicatorController>();
  engine::Handle<IndicatorController> self = &controller;

  // BuildRoomScreens finds this object by its name to hand it to the catalogue cards, so rename it
  // in both places.
  Object& buttons = w.CreateObject("RoomViewButtons", hooks.canvas);
  engine::RectOf(buttons).Stretch();
  OnTop(buttons, kMarkerOrder + 1);
  engine::Image& close = SignImage(w, "RoomViewClose", buttons, {120, 120}, {-440, 820}, RoundSign(Rgb(220, 80, 80), true));
  close.GetObject().AddComponent<engine::Button>().onClick.AddSceneAction([self] {
    if (IndicatorController* c = self.get()) c->CloseIndicatorPanel();
  });
  Clips(close.GetObject(), {Scale("ThemePanel 3", 0, 1, 0.25f), Scale("ThemePanel 4", 1, 0, 0.25f)});
  engine::Image& show = SignImage(w, "ShowBtn", buttons, {120, 120}, {440, 820},
                                  Painted({{art::Part::Shape::Oval, {}, {100, 100}, Rgb(80, 120, 200)},
                                           {art::Part::Shape::Glyph, {}, {64, 64}, {1, 1, 1, 1}, 0, 0x1F441}},
                                          {100, 100}, 128));
  show.GetObject().AddComponent<engine::Button>().onClick.AddSceneAction([self] {
    if (IndicatorController* c = self.get()) c->ShowHideIndies();
  });
  // The numbers run the other way from the close button's pair: here 6 is the clip that appears
  // and 5 the one that disappears.
  Clips(show.GetObject(), {Scale("ThemePanel 6", 0, 1, 0.25f), Scale("ThemePanel 5", 1, 0, 0.25f)});
  // A thin bar turned 45 degrees across the eye to cross it out. It starts hidden, so the eye is
  // first shown plain.
  Object& slash = state::ui::Panel(w, "Hidden", show.GetObject(), {110, 14}, {}, Rgb(220, 60, 60), 7).GetObject();
  slash.GetTransform().SetLocalEulerAngles({0, 0, 45});
  slash.SetActive(false);
  close.GetObject().SetActive(false);
  show.GetObject().SetActive(false);

  controller.IndicatorButton = MarkerTemplate();
  controller.IndicatorPanel = &markers;
  // Fills both picture lists in one call, when the controller asks for them, so the backgrounds
  // and icons arrive together.
  controller.PicturesSource = [](IndicatorController& c) {
    c.IndicatorsBGSprite = MarkerBackgrounds();
    c.IndicatorsSprite = MarkerIcons();
  };
  controller.ThemePanel = &theme;
  controller.RoomPanel = &roomPanel;
  controller.CloseButton = &close.GetObject();
  controller.ShowBtn = &show.GetObject();
  controller.MainTripleCanvas = hooks.canvas;
  controller.FooterBTN = hooks.FooterBTN;
  controller.MainFooter = hooks.MainFooter;
  controller.ChooseNewPanel = hooks.ChooseNewPanel;
  markers.SetActive(false);
  return controller;
}

// ---- the catalogue tab ------------------------------------------------------

engine::Label& Counter(World& w, Object& parent, const std::string& name, const std::string& art, Vec2 at) {
  // Returns the label, not the pill around it. A caller that needs the pill takes the label's
  // parent, as the infinite-hearts mark does.
  Object& face = state::ui::Panel(w, name, parent, {250, 90}, at, Rgb(60, 40, 90, 200), 45).GetObject();
  state::ui::Picture(w, "Icon", art, face, {80, 80}, {-85, 0});
  return state::ui::Text(w, "Count", face, {150, 80}, {30, 2}, "0", 46, true);
}

CatalogPanel& BuildCatalogue(World& w, const RoomScreenHooks& hooks, IndicatorController& markers, Object& buttons) {
  // On the footer's tab object the footer shows and hides the catalogue.
  Object& root = hooks.catalogueParent ? *hooks.catalogueParent : w.CreateObject("CatalogPanel", hooks.canvas);
  // Has to run before anything is added below, or it would hide the catalogue's own children too.
  // The placeholders are switched off, not destroyed.
  for (Object* placeholder : root.Children()) placeholder->SetActive(false);
  engine::RectOf(root).Stretch();
  auto& back = root.AddComponent<engine::ShapeImage>();
  back.color = Rgb(250, 232, 205);
  back.cornerRadius = 0;
  auto& catalogue = root.AddComponent<CatalogPanel>();
  catalogue.CoinText = &Counter(w, root, "Coins", "coin", {-340, 860});
  catalogue.GemText = &Counter(w, root, "Gems", "gem", {-60, 860});
  engine::Label& hearts = Counter(w, root, "Hearts", "heart", {230, 860});
  catalogue.Hearts.HeartCountText = &hearts;
  // Under the heart pill, as in the shop and profile tabs.
  catalogue.Hearts.HeartTimeText = &state::ui::Text(w, "HeartTime", root, {250, 50}, {230, 790}, "کامل", 34, true, kInk);
  // The star goes into the heart pill, at the same x as the count, so it covers the number when
  // shown.
  Object& infinite = state::ui::Picture(w, "Infinite", "star", hearts.GetObject().Parent() ? *hearts.GetObject().Parent() : root,
                                        {70, 70}, {30, 0}).GetObject();
  infinite.SetActive(false);
  catalogue.Hearts.InfiniteIMG = &infinite;
  state::ui::Text(w, "Title", root, {800, 90}, {0, 750}, "اتاق ها", 64, true, kInk);

  Object& cards = state::ui::Node(w, "ScrollPanel", root, {1000, 1500}, {0, -40});
  catalogue.ScrollPanel = &cards;
  const auto& rooms = RoomList();
  for (size_t i = 0; i < rooms.size(); ++i) {
    // Read right to left: the first room of each row on the right.
    const Vec2 at{i % 2 == 0 ? 250.0f : -250.0f, 500.0f - 500.0f * float(i / 2)};
    // Whole-number division gives the row: i = 3 lands at x -250, y 500 - 500 * 1 = 0. Cards of
    // 470 on a step of 500 leave gaps of 30, and three rows fill the 1500-high node; a fourth
    // would fall below it.
    engine::ShapeImage& face = state::ui::Panel(w, "Room" + std::to_string(i), cards, {470, 470}, at, {1, 1, 1, 1}, 36);
    Object& card = face.GetObject();
    auto& item = card.AddComponent<CatalogItem>();
    // The card knows its room by position in RoomList, so the list's order decides both place and
    // identity.
    item.ItemIndex = int(i);
    item.Titletxt = &state::ui::Text(w, "Title", card, {440, 60}, {0, 195}, "", 44, true, kInk);
    auto& picture = state::ui::Node(w, "Picture", card, {430, 250}, {0, 40}).AddComponent<engine::Image>();
    picture.raycastTarget = false;
    picture.color = {1, 1, 1, 1};
    item.MainImage = &picture;
    Object& footer = state::ui::Node(w, "Footer", card, {430, 50}, {0, -120});
    Object& barBack = state::ui::Panel(w, "Back", footer, {300, 36}, {-60, 0}, Rgb(220, 205, 185), 18).GetObject();
    auto& bar = state::ui::Node(w, "Fill", barBack, {292, 28}, {}).AddComponent<engine::Image>();
    bar.sprite = engine::Sprite::OfLasting(engine::Art::Get("white"));
    bar.type = engine::Image::Type::Filled;
    bar.color = Rgb(90, 190, 110);
    bar.raycastTarget = false;
    item.PBar = &bar;
    item.PTxt = &state::ui::Text(w, "Percent", footer, {120, 50}, {160, 2}, "0%", 38, true, kInk);
    // The footer and the lock hint share the spot at y -120. Both start hidden, and showing them
    // together would overlap them.
    footer.SetActive(false);
    item.Footer = &footer;
    item.LockIMG = &state::ui::Picture(w, "Lock", "lock", card, {140, 140}, {0, 40}).GetObject();
    engine::Handle<CatalogItem> self = &item;
    engine::Button& choose = state::ui::TextButton(w, "Choose", card, {300, 80}, {0, -195}, "قفل", Rgb(240, 150, 60), [self] {
      if (CatalogItem* c = self.get()) c->ChoseTheme();
    });
    // Relies on TextButton naming its label child "Text"; the lookup result is used without a
    // check.
    item.BTxt = choose.GetObject().FindChild("Text")->GetComponent<engine::Label>();
    item.LockHint = &state::ui::Text(w, "LockHint", card, {440, 50}, {0, -120}, "", 32, true, Rgb(200, 60, 40));
    item.LockHint->GetObject().SetActive(false);
    item.CatalogPanel = &root;
    item.IndicatorPanel = &markers.GetObject();
    // Despite its name, this field receives the room view's buttons, not the look chooser that
    // ThemePanel means in the other screens.
    item.ThemePanel = &buttons;
    item.MainFooter = hooks.MainFooter;
    item.ChooseNewPanel = hooks.ChooseNewPanel;
  }
  // A root made here starts hidden. On the footer's tab object the footer decides what is visible,
  // so it is left alone.
  if (!hooks.catalogueParent) root.SetActive(false);
  return catalogue;
}

}  // namespace

// Without a canvas it returns the empty result and creates nothing. Otherwise the chooser comes
// first, because the upgrade panel and the markers both take its object, and the catalogue last,
// because its cards point to the markers and their buttons.
RoomScreens BuildRoomScreens(World& w, const RoomScreenHooks& hooks) {
  RoomScreens screens;
  if (!hooks.canvas) return screens;
  Object* roomPanel = hooks.RoomPanel.get();
  // A room panel given by the caller is used as it is. Otherwise a hidden one is made that fills
  // the canvas.
  if (!roomPanel) {
    roomPanel = &w.CreateObject("RoomPanel", hooks.canvas);
    engine::RectOf(*roomPanel).Stretch();
    roomPanel->SetActive(false);
  }
  StyleController& chooser = BuildChooser(w, hooks, *roomPanel);
  UpgradePanel& upgrade = BuildUpgradePanel(w, hooks, *roomPanel, chooser.GetObject());
  IndicatorController& markers = BuildMarkers(w, hooks, *roomPanel, chooser.GetObject());
  // The chooser was built before these two existed, so its links back to them are filled in now.
  chooser.IndicatorPanel = &markers.GetObject();
  chooser.UpgradePanel = &upgrade.GetObject();
  Object* buttons = w.Find("RoomViewButtons");
  screens.catalogue = &BuildCatalogue(w, hooks, markers, buttons ? *buttons : *hooks.canvas);
  screens.upgrade = &upgrade;
  screens.chooser = &chooser;
  screens.markers = &markers;
  screens.roomPanel = roomPanel;
  return screens;
}

RoomScreens HookRooms(World& w, const HomeScene& scene) {
  RoomScreenHooks hooks;
  hooks.canvas = scene.canvas;
  hooks.catalogueParent = scene.tabs[kCatalogTab];
  DecorPanel* home = scene.panel;
  if (home) hooks.MainPanel = &home->GetObject();
  hooks.Edges = {scene.MainTop, scene.MainButtom, scene.MainFooter, scene.MainLeft, scene.MainRight};
  hooks.MainFooter = scene.MainFooter;
  engine::Handle<FooterController> footer = scene.footer;
  // Empty entries are left out, so positions in this list match the footer's own only while the
  // footer has no gaps.
  if (FooterController* f = footer.get())
    for (const auto& button : f->FooterBTN)
      if (button) hooks.FooterBTN.push_back(button->GetComponent<engine::Button>());
  // The footer is captured as a handle by value, since the hook is kept by the screens after this
  // function returns.
  hooks.ChooseNewPanel = [footer](int tab) {
    if (FooterController* f = footer.get()) f->ChooseNewPanel(tab);
  };
  engine::Handle<DecorPanel> panel = home;
  hooks.CheckDecorUpgrades = [panel] {
    if (DecorPanel* p = panel.get()) p->CheckDecorUpgrades();
  };
  // Captured as a plain pointer, so the world has to outlive the hook.
  engine::World* world = &w;
  hooks.RefreshCounters = [world] {
    // The link is looked up at each call, so a refresh function set after the screens were built
    // is still found, and an unset one is skipped.
    if (const auto& refresh = Links(*world).RefreshCounters) refresh();
  };
  RoomScreens screens = BuildRoomScreens(w, hooks);
  if (!home) return screens;
  home->UpgradePanel = &screens.upgrade->GetObject();
  // The badge prices what the room actually offers next.
  // The current room is the home panel's copy (a room being replaced may still be found).
  auto current = [panel]() -> const Upgrade* {
    // Yields null when the panel is gone, when there is no current room, or when the room has no
    // Upgrade; both callbacks below handle that.
    DecorPanel* p = panel.get();
    engine::Object* room = p ? p->CurrentRoom() : nullptr;
    return room ? room->GetComponent<Upgrade>() : nullptr;
  };
  home->NextItemPrices = [current](int count) {
    std::vector<int> prices;
    const Upgrade* room = current();
    if (!room) return prices;
    // An item without a data row is skipped and does not use up a place, but an empty item ends
    // the list. With count 3 and items A, B, C, D where B has no row, the result is the prices of
    // A, C and D.
    for (const auto& item : *room->UpgradeItems) {
      if (int(prices.size()) >= count || !item) break;
      auto it = UpgradePanel::ItemData().find(item->Name());
      if (it != UpgradePanel::ItemData().end()) prices.push_back(it->second.Stage());
    }
    return prices;
  };
  home->RoomItemCount = [current] {
    const Upgrade* room = current();
    // Counts the full AllUpgradeItems list, while the prices above come from UpgradeItems. Zero
    // stands for no room.
    return room ? int(room->AllUpgradeItems->size()) : 0;
  };
  return screens;
}

}  // namespace home
