/*
 * Builds the chest buttons of the right column and the reward box panels as object trees, and
 * fills the handles their components work with. ColumnButton and BoxPanel hold the shared layout;
 * the two public functions add what differs. BuildRightColumn has to run first, because
 * BuildRewardBoxes looks for the column under the canvas to link it with its boxes. Clip names,
 * child names and child order are part of the contract with the code that plays and finds them.
 */
#include "home/home_boxes.h"

#include <memory>
#include <string>
#include <utility>

#include "engine/art.h"
#include "engine/bitmap.h"
#include "engine/clip_player.h"
#include "engine/rect_transform.h"
#include "home/decor_panel.h"
#include "home/rewards/decor_progress_bar.h"
#include "home/widgets/home_art.h"
#include "home/widgets/home_widgets.h"
#include "home/rewards/reward_boxes.h"
#include "home/rewards/right_main_panel.h"
#include "state/ui_kit.h"

namespace home {

using engine::AnimationClip;
using engine::AnimationCurve;
using engine::ClipProperty;
using engine::Object;
using engine::Vec2;
using engine::World;
using state::ui::Rgb;
namespace ui = state::ui;
namespace wg = widgets;

namespace {

engine::Sprite Lib(const char* art) { return engine::Art::Picture(art); }

// Both axes get the same curve, so the object grows and shrinks evenly. An empty path means the
// object that carries the player.
void Scales(AnimationClip& clip, const std::string& path, AnimationCurve curve) {
  clip.AddTrack(path, ClipProperty::ScaleX, curve);
  clip.AddTrack(path, ClipProperty::ScaleY, std::move(curve));
}

// The picture and its child Count fade together. With from and to both 1, the clip puts back an
// alpha that an earlier fade took to 0.
AnimationClip Fade(std::string name, float from, float to, float seconds) {
  AnimationClip clip(std::move(name));
  clip.AddTrack("", ClipProperty::ColorA, AnimationCurve::Linear(0, from, seconds, to));
  clip.AddTrack("Count", ClipProperty::ColorA, AnimationCurve::Linear(0, from, seconds, to));
  return clip;
}

// The box's three clips: it drops in and shakes, bursts open, settles.
void BoxClips(Object& box) {
  auto& clips = box.AddComponent<engine::ClipPlayer>();
  AnimationClip in("MistryBoxAward1");
  Scales(in, "", AnimationCurve({{0, 0}, {0.25f, 1.1f}, {0.35f, 1}}));
  // The shake starts at 0.35 s, the moment the scale settles at 1, swings 8 degrees to each side
  // and is level again at 0.85 s.
  in.AddTrack("", ClipProperty::RotationZ,
              AnimationCurve({{0.35f, 0}, {0.45f, 8}, {0.55f, -8}, {0.65f, 8}, {0.75f, -8}, {0.85f, 0}}));
  clips.AddClip(std::move(in));
  AnimationClip open("MistryBoxAward2");
  Scales(open, "", AnimationCurve({{0, 1}, {0.2f, 1.25f}, {0.5f, 1}}));
  clips.AddClip(std::move(open));
  AnimationClip settle("MistryBoxAward3");
  Scales(settle, "", AnimationCurve({{0, 1}, {0.15f, 0.9f}, {0.3f, 1}}));
  clips.AddClip(std::move(settle));
}

// A prize picture with its count label (child "Count") and its clips.
engine::Image& PrizePicture(World& w, const std::string& name, Object& parent, engine::Sprite sprite,
                            const char* count, bool booster) {
  engine::Image& picture = wg::Picture(w, name, parent, std::move(sprite), {120, 120}, {0, -720});
  Object& o = picture.GetObject();
  engine::Label& label = ui::Text(w, "Count", o, {120, 50}, {0, -62}, count ? count : "", 34, true);
  // A picture without a count still gets the label, only hidden, so the Count track of its clips
  // has a target.
  label.GetObject().SetActive(count != nullptr);
  auto& clips = o.AddComponent<engine::ClipPlayer>();
  // Boosters and coins get clips with different names, so code that plays one has to know which
  // kind of picture it holds.
  if (booster) {
    clips.AddClip(Fade("Collect", 1, 0, 0.5f));
    clips.AddClip(Fade("MBPrizeFDefault", 1, 1, 0.05f));
    clips.AddClip(Fade("MBPrizeF", 1, 0, 0.5f));
  } else {
    clips.AddClip(Fade("MBPrizeCDefault", 1, 1, 0.05f));
    clips.AddClip(Fade("MBPrizeC", 1, 0, 0.5f));
    clips.AddClip(Fade("MBPrizeC 1", 1, 0, 0.5f));
  }
  return picture;
}

// A black backdrop at three quarters once its colour is faded to opaque black.
engine::Sprite Veil() {
  // One bitmap serves all the boxes. Its alpha of 190 out of 255 is about 0.75, and the image
  // colour multiplies it, so the clear starting colour hides the veil.
  static const engine::Sprite veil = engine::Sprite::Of(std::make_shared<engine::Bitmap>(4, 4, engine::Color32{255, 255, 255, 190}));
  return veil;
}

// Builds one reward box and fills the handles of its Box component. withCount and withBooster are
// tested at run time, so both branches compile for each Box type: it needs CoinText, Sprites and
// OptionIMG even if it is built without them.
template <class Box>
Box& BoxPanel(World& w, Object& canvas, const std::string& name, const std::string& title, bool withCount,
              bool withBooster) {
  Object& root = ui::Node(w, name, canvas, {1080, 1920}, {});
  wg::OwnCanvas(root, kPopupOrder);
  auto& backdrop = root.AddComponent<engine::Image>();
  backdrop.sprite = Veil();
  backdrop.color = {0, 0, 0, 0};
  backdrop.raycastTarget = true;  // the home below takes no touches while a box is open
  auto& box = root.AddComponent<Box>();
  box.Panel = &root;
  ui::Text(w, "Title", root, {900, 120}, {0, 520}, title, 70, true, Rgb(255, 226, 120));

  engine::Image& chest = wg::Picture(w, "Box", root, HomeArt("chest_closed"), {420, 420}, {0, -200});
  BoxClips(chest.GetObject());
  box.Box = &chest;
  box.ClosedSprite = HomeArt("chest_closed");
  box.OpenSprite = HomeArt("chest_open");

  engine::Image& coin = PrizePicture(w, "CoinIMG", root, Lib("coin"), withCount ? "×5" : nullptr, false);
  box.CoinIMG = &coin.GetObject();
  // Relies on PrizePicture naming its label Count; a rename there would make this lookup fail.
  if (withCount) box.CoinText = coin.GetObject().FindChild("Count")->GetComponent<engine::Label>();
  if (withBooster) {
    // The list order is the index order of Sprites. The magnet sits at 0 and 4, and entry 0 is the
    // picture shown at first.
    for (const char* art : {"magnet", "wand", "freeze", "shuffle", "magnet", "clock"}) box.Sprites.push_back(Lib(art));
    box.OptionIMG = &PrizePicture(w, "OptionIMG", root, box.Sprites[0], "×1", true);
  }

  // The click action outlives this function, so it holds a handle and does nothing once the box is
  // gone.
  engine::Handle<Box> self = &box;
  engine::Button& claim = ui::TextButton(w, "ClaimBTN", root, {420, 140}, {0, -620}, "دریافت", Rgb(70, 180, 90),
                                         [self] {
                                           if (Box* b = self.get()) b->Claim();
                                         });
  AnimationClip grow("MistryBoxAward5");
  Scales(grow, "", AnimationCurve({{0, 0}, {0.25f, 1.1f}, {0.35f, 1}}));
  claim.GetObject().AddComponent<engine::ClipPlayer>().AddClip(std::move(grow));
  box.ClaimBTN = &claim;
  root.SetActive(false);
  return box;
}

// A column button: glow, chest, a clip holder (child 2), its progress and its ready count.
Object& ColumnButton(World& w, Object& column, const std::string& name, Vec2 at, engine::ClickEvent::Action onClick,
                     engine::Handle<engine::Label>& progress, engine::Handle<engine::Label>& ready,
                     engine::Handle<Object>& idle) {
  // The handle parameters refer to the caller's own fields, which are filled here while the button
  // is built.
  Object& button = ui::Node(w, name, column, {84, 84}, at);
  auto& face = button.AddComponent<engine::ShapeImage>();
  face.color = {1, 1, 1, 0};  // the touch area
  wg::MakeButton(button, std::move(onClick));
  wg::Picture(w, "Glow", button, HomeArt("glow"), {110, 110}, {});
  engine::Image& chest = wg::Picture(w, "Chest", button, HomeArt("chest_closed"), {76, 76}, {});
  AnimationClip wiggle("Idle");
  // The wiggle turns the chest alone; the glow, the progress text and the badge are its siblings
  // and stay level.
  wiggle.AddTrack("", ClipProperty::RotationZ, AnimationCurve({{0, 0}, {0.1f, 10}, {0.2f, -10}, {0.3f, 6}, {0.4f, 0}}));
  chest.GetObject().AddComponent<engine::ClipPlayer>().AddClip(std::move(wiggle));
  idle = &chest.GetObject();
  // Has to stay the third child, after Glow and Chest, because the holder is found at index 2. New
  // parts belong behind it.
  Object& pulse = ui::Node(w, "Pulse", button, {84, 84}, {});
  pulse.AddComponent<engine::ClipPlayer>().AddClip(wg::Pulse("Open", 1.2f, 0.3f));
  engine::ShapeImage& track = ui::Panel(w, "Progress", button, {84, 26}, {0, -50}, Rgb(30, 18, 60, 220), 13);
  progress = &ui::Text(w, "Text", track.GetObject(), {82, 26}, {0, 1}, "0/5", 19, true);
  engine::ShapeImage& badge = ui::Panel(w, "Ready", button, {30, 30}, {32, 32}, Rgb(226, 50, 70), 15);
  badge.circle = true;
  ready = &ui::Text(w, "Text", badge.GetObject(), {30, 30}, {0, 1}, "0", 19, true);
  return button;
}

}  // namespace

void BuildRightColumn(World& w, Object& right, DecorPanel& /*home*/) {
  Object& columnObject = ui::Node(w, "RightMainPanel", right, {160, 600}, {448, 330});
  auto& column = columnObject.AddComponent<RightMainPanel>();
  engine::Handle<RightMainPanel> self = &column;
  // Slot 0 of externalsAnimations belongs to the mystery box and slot 1 to the cube box; each
  // receives the chest that carries the Idle clip.
  column.FirstBTN = &ColumnButton(w, columnObject, "MistryBoxBTN", {0, 170}, [self] {
    if (RightMainPanel* c = self.get()) c->MistryBox();
  }, column.FirstText, column.FirstCountText, column.externalsAnimations[0]);
  column.SecBTN = &ColumnButton(w, columnObject, "CubeBoxBTN", {0, -60}, [self] {
    if (RightMainPanel* c = self.get()) c->Cube();
  }, column.SecText, column.SecCountText, column.externalsAnimations[1]);
}

void BuildRewardBoxes(World& w, Object& canvas, DecorPanel& /*home*/, DecorProgressBar& bar) {
  // Null if the right column has not been built under this canvas; the links below are then left
  // out.
  RightMainPanel* column = canvas.GetComponentInChildren<RightMainPanel>(true);
  auto& mystery = BoxPanel<MistryBoxPanel>(w, canvas, "MistryBoxPanel", "جعبهٔ شانس", true, true);
  auto& cube = BoxPanel<CubeBoxPanel>(w, canvas, "CubeBoxPanel", "جعبهٔ مکعب", true, true);
  auto& progress = BoxPanel<ProgressBox>(w, canvas, "ProgressBox", "جعبهٔ ستاره", false, true);
  auto& invite = BoxPanel<InviteBoxPanel>(w, canvas, "InviteBoxPanel", "جایزهٔ دعوت", true, false);
  (void)invite;
  // Despite the field's name, the star bar opens the progress box. The mystery box goes to the
  // column's field of the same name.
  bar.MistryBoxPanel = &progress.GetObject();
  if (column) {
    column->MistryBoxPanel = &mystery.GetObject();
    column->CubeBoxPanel = &cube.GetObject();
    // The link runs both ways: the column knows the panels it opens, and each box knows the column
    // it belongs to.
    mystery.RightMainPanel = column;
    cube.RightMainPanel = column;
  }
}

}  // namespace home
