/*
 * Builds three popups (rating, inviting a friend, the prize wheel) and the home's left column of
 * two buttons, all from code. Each Make function returns a template: a name and a builder that
 * fills the root object handed to it, adds the component that acts, and ties the buttons to that
 * component through a handle. BuildLeftColumn gives the invite and wheel templates to its
 * LeftMainPanel, whose methods the two column buttons call. On the wheel, the disk's slices and
 * the prize panels are both drawn from kSlices, so one index shows the same prize in both places.
 */
#include "home/shop/shop_screens.h"

#include <array>
#include <cmath>
#include <numbers>
#include <string>

#include "engine/animation_clip.h"
#include "engine/art.h"
#include "engine/button.h"
#include "engine/clip_player.h"
#include "engine/image.h"
#include "engine/rect_transform.h"
#include "home/social/fortune_wheel.h"
#include "home/social/invite_friend.h"
#include "home/social/left_main_panel.h"
#include "home/shop/shop_art.h"
#include "home/shop/small_popups.h"
#include "state/ui_kit.h"

namespace home {

namespace ui = state::ui;
using engine::ClipProperty;
using engine::Object;
using engine::Vec2;
using engine::World;
using ui::Rgb;

namespace {

// The gift glyph on its own: an item picture ("item_68") would make all of them.
constexpr const char* kGiftGlyph = "emoji_1F381";
// The slice radius and the pointer's height are worked out from this, so they follow when the disk
// is resized; the slice boxes and icons have fixed sizes and do not.
constexpr float kDiskSize = 760;

// One slice's look, drawn twice: on the disk and on the prize panel of the same index. The amounts
// are plain text, so they must be kept in step with the prizes by hand.
struct SliceLook {
  const char* art;
  const char* text;
};
// What each slice of the wheel shows, in slice order (the prizes of GrantSlice).
constexpr std::array<SliceLook, kWheelSlices> kSlices{{{"coin", "40"},
                                                       {"freeze", "1"},
                                                       {"coin", "15"},
                                                       {"shuffle", "1"},
                                                       {"heart", "1 ساعت"},
                                                       {"wand", "1"},
                                                       {"coin", "20"},
                                                       {"magnet", "1"}}};

// A clip that pops its object up and holds it a moment: the prize shown after a spin.
engine::AnimationClip PrizePop() {
  engine::AnimationClip pop("Prize");
  // Grows from nothing past full size to 1.25, settles at 1 by 0.55, and repeats 1 at 1.6 only to
  // make the clip last that long.
  const engine::AnimationCurve grow({{0, 0}, {0.35f, 1.25f}, {0.55f, 1}, {1.6f, 1}});
  pop.AddTrack("", ClipProperty::ScaleX, grow);
  pop.AddTrack("", ClipProperty::ScaleY, grow);
  return pop;
}

// A small wiggle: the column's idle clip and the buttons' press clip.
engine::AnimationClip Wiggle(const char* name) {
  engine::AnimationClip clip(name);
  // The swings shrink (12, -10, 6) and the curve starts and ends at 0, so the object is left
  // upright and a repeat does not jump.
  clip.AddTrack("", ClipProperty::RotationZ, engine::AnimationCurve({{0, 0}, {0.12f, 12}, {0.3f, -10}, {0.45f, 6}, {0.6f, 0}}));
  return clip;
}

// Takes a ready sprite, where ui::Picture takes an art name. It ignores raycasts, so a picture
// lying on a button does not catch the press meant for that button.
engine::Image& SpritePicture(World& w, const std::string& name, Object& parent, const engine::Sprite& sprite,
                             Vec2 size, Vec2 at) {
  engine::Image& img = ui::Node(w, name, parent, size, at).AddComponent<engine::Image>();
  img.sprite = sprite;
  img.preserveAspect = true;
  img.raycastTarget = false;
  return img;
}

engine::Button& CloseButton(World& w, Object& card, Vec2 at, engine::ClickEvent::Action action) {
  return ui::TextButton(w, "CloseBTN", card, {110, 110}, at, "×", Rgb(200, 60, 80), std::move(action));
}

// A column button: child 0 its picture (with the idle clip), 1 its label, 2 the press wiggle.
engine::Button& ColumnButton(World& w, Object& parent, const std::string& name, Vec2 at, const engine::Sprite& icon,
                             const std::string& locked, engine::Label*& label, engine::ClipPlayer*& idle,
                             engine::ClickEvent::Action action) {
  engine::ShapeImage& face = ui::Panel(w, name, parent, {110, 110}, at, Rgb(255, 246, 220, 235), 55);
  face.circle = true;
  face.outline = true;
  face.outlineColor = Rgb(226, 70, 96);
  face.outlineWidth = 4;
  Object& b = face.GetObject();
  auto& button = b.AddComponent<engine::Button>();
  button.onClick.AddSceneAction(std::move(action));
  // Icon, LabelBG and Press get child indexes 0, 1 and 2 from the order they are made in; add any
  // new child after them.
  engine::Image& picture = SpritePicture(w, "Icon", b, icon, {84, 84}, {});
  idle = &picture.GetObject().AddComponent<engine::ClipPlayer>();
  idle->AddClip(Wiggle("Idle"));
  // A dark pill under the label, as under the right column's counts: white
  // text alone is lost on the light wall.
  engine::ShapeImage& pill = ui::Panel(w, "LabelBG", b, {150, 40}, {0, -76}, Rgb(40, 24, 70, 220), 20);
  // The text is a child of the pill, so child 1 of the button is the pill and the label sits one
  // level deeper.
  label = &ui::Text(w, "Label", pill.GetObject(), {140, 40}, {0, 1}, locked, 21, true, Rgb(255, 255, 255));
  label->SetFit(15);
  Object& press = ui::Node(w, "Press", b, {110, 110}, {});
  press.AddComponent<engine::ClipPlayer>().AddClip(Wiggle("Press"));
  return button;
}

}  // namespace

engine::Template MakeRatePanel() {
  return {"RatePanel", [](Object& root) {
            World& w = root.GetWorld();
            PopupRoot(root);
            auto& rate = root.AddComponent<RateUs>();
            Object& card = PopupCard(w, root, {900, 880}, "امتیاز بده");
            // Five stars 130 apart, centred on the card: x runs -260, -130, 0, 130, 260. They are
            // pictures without a click action; only the button below rates.
            for (int i = 0; i < 5; ++i) ui::Picture(w, "Star", "star", card, {120, 120}, {-260.0f + float(i) * 130, 200});
            ui::Text(w, "Message", card, {780, 160}, {0, 10}, "از ولومبرا خوشت آمده؟ به ما امتیاز بده!", 46, true,
                     Rgb(240, 230, 255));
            // The buttons hold a handle and look the component up at each press, so a press that
            // finds it gone does nothing.
            engine::Handle<RateUs> self = &rate;
            ui::TextButton(w, "RateBTN", card, {520, 140}, {0, -260}, "امتیاز", Rgb(60, 170, 90), [self] {
              if (RateUs* r = self.get()) r->Rate();
            });
            CloseButton(w, card, {390, 390}, [self] {
              if (RateUs* r = self.get()) r->Close();
            });
          }};
}

engine::Template MakeInvitePopup() {
  return {"InviteFriendPanel", [](Object& root) {
            World& w = root.GetWorld();
            PopupRoot(root);
            auto& invite = root.AddComponent<InviteFriend>();
            Object& card = PopupCard(w, root, {900, 880}, "دعوت از دوستان");
            ui::Picture(w, "Picture", kGiftGlyph, card, {240, 240}, {0, 190});
            // The 10 coins are part of the text, so a change of the reward needs a change here
            // too.
            ui::Text(w, "Message", card, {780, 170}, {0, -30}, "ولومبرا را برای دوستانت بفرست و 10 سکه بگیر!", 40,
                     true, Rgb(240, 230, 255));
            engine::Handle<InviteFriend> self = &invite;
            ui::TextButton(w, "ShareBTN", card, {520, 140}, {0, -260}, "ارسال", Rgb(60, 170, 90), [self] {
              if (InviteFriend* i = self.get()) i->Invite();
            });
            CloseButton(w, card, {390, 390}, [self] {
              if (InviteFriend* i = self.get()) i->ClosePanel();
            });
          }};
}

engine::Template MakeWheelPopup() {
  return {"FortuneWheelPanel", [](Object& root) {
            World& w = root.GetWorld();
            PopupRoot(root);
            ui::Text(w, "Title", root, {900, 130}, {0, 700}, kWheelWord, 80, true, Rgb(255, 226, 120));
            engine::Image& disk = SpritePicture(w, "Disk", root, ShopArt("wheel_disk"), {kDiskSize, kDiskSize}, {0, 120});
            // The component sits on the disk, not on the root. The slices are children of the disk
            // and turn with it, while the pointer, prizes and buttons hang on the root and stay
            // still.
            auto& wheel = disk.GetObject().AddComponent<FortuneWheel>();
            // Slice i sits i * 45 degrees clockwise from the top of the picture.
            for (int i = 0; i < kWheelSlices; ++i) {
              const float a = float(i) * kSliceDegrees * std::numbers::pi_v<float> / 180;
              // Sine gives x and cosine y, so angle 0 is the top and angles grow clockwise. Slice
              // 2 is at 90 degrees: (250.8, 0), the right-hand side.
              const Vec2 at{std::sin(a) * kDiskSize * 0.33f, std::cos(a) * kDiskSize * 0.33f};
              Object& slice = ui::Node(w, "Slice" + std::to_string(i), disk.GetObject(), {140, 160}, at);
              // A positive Z turn is counter-clockwise, hence the minus: each slice's own up then
              // points from the centre to the rim.
              slice.GetTransform().SetLocalEulerAngles({0, 0, -float(i) * kSliceDegrees});
              Object& icon = ui::Picture(w, "Icon", kSlices[size_t(i)].art, slice, {86, 86}, {0, 24}).GetObject();
              Object& amount =
                  ui::Text(w, "Amount", slice, {150, 50}, {0, -44}, kSlices[size_t(i)].text, 34, true, Rgb(60, 30, 70))
                      .GetObject();
              // The slices in the lower half turn their picture and words the right way up.
              const float degrees = float(i) * kSliceDegrees;
              // True for slices 3, 4 and 5 (135, 180 and 225 degrees); 2 and 6 lie exactly on the
              // limits and stay as they are. Each item turns in place, so the picture remains
              // nearer the rim than the amount.
              if (degrees > 90 && degrees < 270)
                for (Object* o : {&icon, &amount}) o->GetTransform().SetLocalEulerAngles({0, 0, 180});
            }
            // The disk's centre is at y 120 and its radius is 380, which puts the pointer's middle
            // on the top rim at y 500.
            Object& pointer = SpritePicture(w, "Pointer", root, ShopArt("wheel_pointer"), {96, 128}, {0, 120 + kDiskSize / 2}).GetObject();
            wheel.Pointer = &pointer;
            Object& gifts = ui::Node(w, "Gifts", root, {600, 300}, {0, 120});
            wheel.Gifts = &gifts;
            // Holder i, named by its index, carries the prize of slice i.
            for (int i = 0; i < kWheelSlices; ++i) {
              Object& holder = ui::Node(w, std::to_string(i), gifts, {600, 300}, {});
              engine::ShapeImage& prize = ui::Panel(w, "Prize", holder, {520, 260}, {}, Rgb(255, 246, 220), 50);
              prize.outline = true;
              prize.outlineColor = Rgb(226, 70, 96);
              ui::Picture(w, "Icon", kSlices[size_t(i)].art, prize.GetObject(), {150, 150}, {130, 0});
              ui::Text(w, "Amount", prize.GetObject(), {260, 120}, {-90, 0}, kSlices[size_t(i)].text, 70, true,
                       Rgb(60, 30, 70));
              prize.GetObject().AddComponent<engine::ClipPlayer>().AddClip(PrizePop());
              // Only the panel is hidden; its holder stays active, so activating the panel alone
              // is enough to show it.
              prize.GetObject().SetActive(false);
            }
            engine::Handle<FortuneWheel> self = &wheel;
            ui::TextButton(w, "SpinBTN", root, {520, 150}, {0, -440}, "بچرخان", Rgb(60, 170, 90), [self] {
              if (FortuneWheel* f = self.get()) f->Rotate();
            });
            wheel.CloseBtn = &CloseButton(w, root, {430, 700}, [self] {
              if (FortuneWheel* f = self.get()) f->ClosePanel();
            });
          }};
}

// The main panel and the invite box belong to the caller; the component is only pointed at them.
Object& BuildLeftColumn(World& w, Object& parent, Object& mainPanel, Object* inviteBox) {
  Object& column = ui::Node(w, "LeftMainPanel", parent, {220, 600}, {-395, 150});
  auto& left = column.AddComponent<LeftMainPanel>();
  left.InviteFriendPanel = MakeInvitePopup();
  left.FortuneWheelPanel = MakeWheelPopup();
  left.MainPanel = &mainPanel;
  left.inviteBoxPanel = inviteBox;
  engine::Handle<LeftMainPanel> self = &left;
  engine::Label* label = nullptr;
  engine::ClipPlayer* idle = nullptr;
  left.SecBTN = &ColumnButton(w, column, "InviteBTN", {0, 160}, engine::Sprite::OfLasting(engine::Art::Get(kGiftGlyph)),
                              "از مرحله 23", label, idle, [self] {
                                if (LeftMainPanel* l = self.get()) l->InviteFriend();
                              });
  // Both button calls write to the same label and idle variables, so these must be stored before
  // the wheel button is made and overwrites them.
  left.SecText = label;
  left.externalsAnimations[0] = idle;
  left.ThirdBTN = &ColumnButton(w, column, "WheelBTN", {0, -160}, ShopArt("wheel_disk"), "از مرحله 30", label, idle,
                                [self] {
                                  if (LeftMainPanel* l = self.get()) l->fortuneWheel();
                                });
  left.ThirdText = label;
  left.externalsAnimations[1] = idle;
  return column;
}

}  // namespace home
