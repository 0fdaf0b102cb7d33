/*
 * Builds the settings page, its popup form and the profile shop tab in code, and wires their
 * controls to Setting and ProfShopPanel. One builder makes the contents of both the page and the
 * popup, filling the Setting's handles as it creates the objects. The components later find some
 * parts by child position or by object name, so the order in which those children are created
 * matters as much as their looks. Click handlers hold engine handles and check them at the tap,
 * doing nothing when the target is gone.
 */
#include "home/shop/shop_screens.h"

#include <string>

#include "engine/art.h"
#include "engine/button.h"
#include "engine/image.h"
#include "engine/rect_transform.h"
#include "engine/text_input.h"
#include "home/social/player_name.h"
#include "home/social/prof_shop_panel.h"
#include "home/social/setting.h"
#include "home/shop/shop_art.h"
#include "state/ui_kit.h"

namespace home {

namespace ui = state::ui;
using engine::Object;
using engine::Vec2;
using engine::World;
using ui::Rgb;

namespace {

// Avatars 0 and 1 are free; the rest cost gems in the profile shop.
constexpr int kFreeAvatars = 2;
// A long name is drawn smaller down to this size, then cut with "…".
constexpr float kNameMinSize = 30;
// In gems: avatar 2 costs 5, avatar 3 costs 10 and avatar 4 costs 15; 0 and 1 give 0.
[[nodiscard]] int AvatarPrice(int index) { return index < kFreeAvatars ? 0 : 5 * (index - 1); }

engine::Image& Avatar(World& w, const std::string& name, Object& parent, Vec2 size, Vec2 at, int index) {
  engine::Image& img = ui::Node(w, name, parent, size, at).AddComponent<engine::Image>();
  img.sprite = ShopArt("avatar_" + std::to_string(index));
  img.preserveAspect = true;
  // The picture lies over a button or card, so it must let taps through to it.
  img.raycastTarget = false;
  return img;
}

// One switch row: the name, the track, the knob (child 0 of the track) and the off-mark.
void SwitchRow(World& w, Object& parent, const std::string& name, const std::string& text, float y,
               engine::Handle<engine::Object>& knob, engine::Handle<engine::Object>& line,
               engine::ClickEvent::Action action) {
  Object& row = ui::Node(w, name, parent, {820, 130}, {0, y});
  ui::Text(w, "Name", row, {400, 110}, {190, 0}, text, 52, true);
  engine::ShapeImage& track = ui::Panel(w, "Track", row, {250, 110}, {-220, 0}, Rgb(90, 190, 110), 55);
  track.outline = true;
  track.outlineColor = Rgb(255, 255, 255, 140);
  track.outlineWidth = 4;
  auto& button = track.GetObject().AddComponent<engine::Button>();
  button.onClick.AddSceneAction(std::move(action));
  // Setting::MoveKnob recolours the knob's parent, so the knob has to sit directly under the
  // track. It is built in the "on" look; ShowSwitches later puts it where the saved setting says.
  engine::ShapeImage& k = ui::Panel(w, "Knob", track.GetObject(), {96, 96}, {65, 0}, Rgb(255, 255, 255), 48);
  k.circle = true;
  k.raycastTarget = false;
  knob = &k.GetObject();
  // The off-mark: a red slash across the track.
  engine::ShapeImage& slash = ui::Panel(w, "OffLine", track.GetObject(), {240, 14}, {}, Rgb(220, 40, 60), 7);
  // The slash covers the track's button and must not take its taps.
  slash.raycastTarget = false;
  slash.GetObject().GetTransform().SetLocalEulerAngles({0, 0, 24});
  line = &slash.GetObject();
  line->SetActive(false);
}

// The settings page's contents on `root`, which carries the Setting.
void BuildSettingContents(World& w, Object& root, Setting& s) {
  // The handlers can outlive the Setting, so they capture a handle instead of the reference and
  // test it before each call. `call` fits methods without parameters; those that take one get
  // their own lambda below.
  engine::Handle<Setting> self = &s;
  auto call = [self](void (Setting::*fn)()) {
    return [self, fn] {
      if (Setting* t = self.get()) (t->*fn)();
    };
  };
  engine::ShapeImage& frame = ui::Panel(w, "Frame", root, {960, 1400}, {0, 60}, Rgb(70, 42, 120), 60);
  frame.outline = true;
  frame.outlineColor = Rgb(255, 214, 120);
  frame.outlineWidth = 8;
  Object& f = frame.GetObject();
  ui::Panel(w, "Ribbon", f, {760, 140}, {0, 680}, Rgb(226, 70, 96), 40);
  s.TitleTXT = &ui::Text(w, "TitleTXT", f, {720, 120}, {0, 685}, "تنظیمات", 64, true);
  // A template holds a function that builds the panel on demand. Nothing is built here, which
  // matters because the panel's contents come through this same function and would otherwise nest
  // without end.
  s.SettingPanel = MakeSettingPanel();

  // The main page: picture, name and the three switches.
  Object& main = ui::Node(w, "MainBG", f, {960, 1260}, {0, -40});
  s.MainBG = &main;
  engine::ShapeImage& pictureFace = ui::Panel(w, "ProfileBTN", main, {240, 240}, {0, 420}, Rgb(255, 255, 255, 40), 120);
  pictureFace.circle = true;
  pictureFace.GetObject().AddComponent<engine::Button>().onClick.AddSceneAction(call(&Setting::GoToProfile));
  s.MainFormprofile = &Avatar(w, "MainFormprofile", pictureFace.GetObject(), {230, 230}, {}, 0);
  s.SetName = &ui::Text(w, "SetName", main, {700, 80}, {0, 250}, "", 50, true, Rgb(255, 226, 120));
  s.SetName->SetFit(kNameMinSize);
  engine::ShapeImage& field = ui::Panel(w, "NameInput", main, {700, 110}, {0, 130}, Rgb(255, 255, 255, 230), 30);
  auto& input = field.GetObject().AddComponent<engine::TextInput>();
  input.textComponent = &ui::Text(w, "Text", field.GetObject(), {660, 100}, {}, "", 46, false, Rgb(50, 30, 70));
  input.textComponent->SetFit(kNameMinSize);
  input.placeholder = &ui::Text(w, "Placeholder", field.GetObject(), {660, 100}, {}, "نام خود را بنویس", 42, false,
                                Rgb(140, 130, 150));
  input.characterLimit = kNameLimit;
  // OnNameChange filters the text as it is edited and copies the result to the SetName label.
  input.AddChangeListener([self](const std::string&) {
    if (Setting* t = self.get()) t->OnNameChange();
  });
  s.nameInputField = &input;
  SwitchRow(w, main, "SFXRow", "صدا", -60, s.SFXBTN, s.SfxLine, call(&Setting::SFX));
  SwitchRow(w, main, "MusicRow", "موسیقی", -220, s.MusicBTN, s.MusicLine, call(&Setting::Music));
  SwitchRow(w, main, "VibrationRow", "لرزش", -380, s.VibreBTN, s.VibrationLine, call(&Setting::Vibration));

  // The profile page: the chosen picture, the name and the avatars.
  Object& prof = ui::Node(w, "ProfBG", f, {960, 1260}, {0, -40});
  s.ProfBG = &prof;
  s.ProfFormprofile = &Avatar(w, "ProfFormprofile", prof, {260, 260}, {0, 440}, 0);
  s.ProfName = &ui::Text(w, "ProfName", prof, {700, 80}, {0, 270}, "", 52, true, Rgb(255, 226, 120));
  s.ProfName->SetFit(kNameMinSize);
  s.ProfileIMG = AvatarPictures();
  for (int i = 0; i < kAvatarCount; ++i) {
    // Four to a row, filled from the right: avatar 0 is at (300, 80), and avatar 5, second in the
    // second row, at (100, -150).
    const Vec2 at{300.0f - float(i % 4) * 200, 80.0f - float(i / 4) * 230};
    // The object's name is the avatar's index as text; Setting looks the button up by that name,
    // so it must stay the bare number.
    engine::ShapeImage& face = ui::Panel(w, std::to_string(i), prof, {180, 180}, at, Rgb(255, 255, 255, 40), 90);
    face.circle = true;
    Object& b = face.GetObject();
    b.AddComponent<engine::Button>().onClick.AddSceneAction([self, i] {
      if (Setting* t = self.get()) t->GhangeProfile(i);
    });
    // Setting addresses this button's children by position: 0 is the picture, 1 the chosen mark
    // and 2 the lock. Anything added must come after these three.
    Avatar(w, "Picture", b, {170, 170}, {}, i);
    // The chosen mark: a green badge at the picture's lower left.
    engine::ShapeImage& mark = ui::Panel(w, "Chosen", b, {64, 64}, {-58, -58}, Rgb(70, 190, 90), 32);
    mark.circle = true;
    mark.outline = true;
    mark.outlineColor = Rgb(255, 255, 255);
    mark.outlineWidth = 5;
    mark.raycastTarget = false;
    engine::ShapeImage& dot = ui::Panel(w, "Dot", mark.GetObject(), {26, 26}, {}, Rgb(255, 255, 255), 13);
    dot.circle = true;
    dot.raycastTarget = false;
    mark.GetObject().SetActive(false);
    engine::Image& lock = ui::Picture(w, "Lock", "lock", b, {90, 90}, {50, -50});
    // A showing lock is what GhangeProfile takes as "not owned". ShowProfilePage hides it for
    // avatars the player has bought; free ones start without it.
    lock.GetObject().SetActive(i >= kFreeAvatars);
    s.ProfBTN.push_back(&b);
    // Both lists hold the same buttons: ProfBTN is searched by name, ProfsOG is indexed by avatar
    // number.
    s.ProfsOG.push_back(&b);
  }
  // A child of the frame rather than of either page, so it is switched on and off by itself. It
  // starts hidden because the main page is the one shown first.
  s.ClolsBtn = &ui::TextButton(w, "CloseBTN", f, {110, 110}, {420, 680}, "×", Rgb(200, 60, 80), [self] {
                  if (Setting* t = self.get()) t->Close(true);
                }).GetObject();
  prof.SetActive(false);
  s.ClolsBtn->SetActive(false);
}

}  // namespace

engine::Template MakeSettingPanel() {
  return {"SettingPanel", [](Object& root) {
            World& w = root.GetWorld();
            PopupRoot(root);
            // The Setting is added before its contents, because the builder fills its fields and
            // the handlers need a handle to it. What makes it a popup, isPanel, is set afterwards
            // by Setting::Open.
            BuildSettingContents(w, root, root.AddComponent<Setting>());
          }};
}

Object& BuildSettingsPage(World& w, Object& parent) {
  Object& page = ui::Node(w, "SettingPage", parent, {1080, 1920}, {});
  ui::Panel(w, "Background", page, {1080, 1920}, {}, Rgb(52, 30, 92), 0).raycastTarget = false;
  BuildSettingContents(w, page, page.AddComponent<Setting>());
  return page;
}

Object& BuildProfShopTab(World& w, Object& tab) {
  ui::Panel(w, "ProfBackground", tab, {1080, 1920}, {}, Rgb(52, 30, 92), 0).raycastTarget = true;
  // The component goes on last, so that its first show finds its avatars.
  ProfShopPanel shop;
  HeaderCounters(w, tab, 860, shop.CoinText, shop.GemText, shop.hearts);
  ui::Text(w, "Title", tab, {800, 100}, {0, 720}, "تصویر پروفایل", 70, true, Rgb(255, 226, 120));
  // Handlers keep the tab and look up its ProfShopPanel at the tap, as the component does not
  // exist yet while the cards are built.
  const engine::Handle<Object> self = &tab;
  for (int i = 0; i < kAvatarCount; ++i) {
    // Three to a row, again from the right: avatar 0 is at (340, 440) and avatar 4 at (0, 80).
    const Vec2 at{340.0f - float(i % 3) * 340, 440.0f - float(i / 3) * 360};
    engine::ShapeImage& card = ui::Panel(w, "Prof" + std::to_string(i), tab, {320, 330}, at, Rgb(86, 52, 140, 240), 36);
    card.outline = true;
    card.outlineColor = Rgb(255, 214, 120);
    card.outlineWidth = 5;
    Object& c = card.GetObject();
    c.AddComponent<engine::Button>().onClick.AddSceneAction([self, i] {
      if (Object* t = self.get())
        if (auto* p = t->GetComponent<ProfShopPanel>()) p->ByProf(i);
    });
    // Child 0 the price, 1 what shows while it is for sale, 2 the bought mark.
    Object& price = ui::Node(w, "Price", c, {300, 70}, {0, -125});
    ui::Picture(w, "Gem", "gem", price, {60, 60}, {100, 0});
    // This text is also the price charged: ByProf reads the label under child 0 back through
    // ParsePrice, so "15" costs 15 gems. A second label placed before it could be read instead.
    ui::Text(w, "Value", price, {200, 70}, {-30, 0}, std::to_string(AvatarPrice(i)), 46, true);
    Object& forSale = ui::Node(w, "ForSale", c, {320, 300}, {0, 20});
    Avatar(w, "Picture", forSale, {210, 210}, {0, 10}, i);
    Object& bought = ui::Node(w, "Bought", c, {320, 300}, {0, 0});
    Avatar(w, "Picture", bought, {210, 210}, {0, 30}, i);
    ui::Text(w, "Text", bought, {300, 70}, {0, -125}, "خریداری شد", 40, true, Rgb(140, 230, 140));
    bought.SetActive(false);
    // Child 3: the avatar in use, over the bought mark's words.
    engine::ShapeImage& inUse = ui::Panel(w, "InUse", c, {290, 64}, {0, -125}, Rgb(60, 160, 90), 32);
    // The badge overlaps the card's button, so it lets taps through.
    inUse.raycastTarget = false;
    ui::Text(w, "Text", inUse.GetObject(), {280, 60}, {0, 2}, "در حال استفاده", 36, true);
    inUse.GetObject().SetActive(false);
    shop.ProfsOG.push_back(&c);
    // ByProf takes a showing bought mark as ownership, so switching it on here is enough to make a
    // free avatar choosable without an entry in ProfsIndexes.
    if (i < kFreeAvatars) {
      // A free avatar is owned from the start: nothing to sell.
      price.SetActive(false);
      forSale.SetActive(false);
      bought.SetActive(true);
    }
  }
  shop.ProfileIMG = AvatarPictures();
  tab.AddComponent<ProfShopPanel>(shop);
  return tab;
}

}  // namespace home
