/*
 * Drives the panel shown after a won level and builds its template. Showing it sets up the
 * first-win hint, counts the upgrades the player can afford for the home button's badge, and may
 * open a row-pack offer. The buttons then leave the level, start the next one or swap in another
 * panel, depending on the scene. The builder wires the handles that those methods read, so names,
 * child order and handles have to be changed together.
 */
#include "play/finish_panel.h"

#include <string>

#include "engine/button.h"
#include "engine/clip_player.h"
#include "engine/log.h"
#include "state/decor_panel_shared.h"
#include "play/extra_options.h"
#include "play/level_panels.h"
#include "play/loss_panels.h"
#include "play/start_panel.h"
#include "play/win_panels.h"
#include "state/game_mode.h"
#include "state/scene_controller.h"
#include "state/ui_kit.h"

namespace play {

namespace ui = state::ui;
using engine::Object;

namespace {
// Together with the remainder test in CheckForRowPack this gives levels 12, 22, 32 and so on; the
// minimum keeps level 2 out.
constexpr int kRowPackFrom = 12;
constexpr const char* kRowPackTitle = "تبریک! موفق شدی";
}  // namespace

void FinishPanel::OnShow() {
  const state::GameMode* mode = state::GameMode::Instance.get();
  const bool firstWin = mode && mode->Level == 1;
  if (Object* hint = FirstFinishPanel.get()) hint->SetActive(firstWin);
  // On the first win the home button is drawn above the hint's dim, which would otherwise cover
  // it.
  Highlight(HomeBTN.get(), firstWin);
  FillBTNprogress();
  CheckForRowPack();
}

// Counts how many of the next three upgrades the player's gems cover, from 0 to 3, and shows the
// number on the home button.
void FinishPanel::FillBTNprogress() {
  const state::GameMode* mode = state::GameMode::Instance.get();
  if (!mode) return;
  int k = 0;
  if (state::DecorPanelShared::NextUpgradePrices) {
    // What the player can actually buy next, at the prices charged.
    const std::vector<int> prices = state::DecorPanelShared::NextUpgradePrices();
    // Each price is compared with the full balance, not with what is left after the earlier ones.
    // With 5 gems and prices 3, 5 and 8, k becomes 2.
    for (size_t i = 0; i < prices.size() && i < 3; ++i) k += prices[i] <= mode->Gem ? 1 : 0;
  } else {
    for (int i = 0; i < 3; ++i) {
      const size_t at = size_t(mode->Upgrade + i);
      // Without the price hook the panel's own table is read from the current upgrade on. Near its
      // end fewer entries count: with 10 entries and Upgrade at 8, only 8 and 9 are looked at. A
      // negative index is skipped as well.
      if (mode->Upgrade + i >= 0 && at < Upgradescost.size() && Upgradescost[at] <= mode->Gem) ++k;
    }
  }
  Object* badge = CounterOG.get();
  auto* clips = HomeBTN ? HomeBTN->GetComponent<engine::ClipPlayer>() : nullptr;
  // Nothing affordable hides the badge and stops the button's clip, so a refresh after spending
  // also clears the earlier call for attention.
  if (k == 0) {
    if (badge) badge->SetActive(false);
    if (clips) clips->Stop();
    return;
  }
  if (badge) badge->SetActive(true);
  if (engine::Label* label = BTNCounterText.get()) label->SetText(std::to_string(k));
  if (clips) clips->Play();
}

void FinishPanel::CheckForRowPack() {
  state::GameMode* mode = state::GameMode::Instance.get();
  if (!mode || mode->Level < kRowPackFrom || mode->Level % 10 != 2) return;
  // A stored index outside 0 to 2 falls back to the first pack, which keeps the array access in
  // range.
  const int index = mode->LevelPacksIndex >= 0 && mode->LevelPacksIndex < 3 ? mode->LevelPacksIndex : 0;
  const engine::Template& pack = RowPacks[size_t(index)];
  if (!pack.build) {
    engine::Log::Info("no row-pack offer is wired yet: the offer after this level is skipped");
    return;
  }
  ButtonSound();
  Object* canvas = GetWorld().Find(kLevelCanvas);
  if (!canvas) return;
  Object& offer = GetWorld().Instantiate(pack, canvas);
  offer.SendMessage("SetTitle", std::string(kRowPackTitle));
  // The turn moves on only after an offer was created, so a skipped offer keeps its place. The
  // packs rotate 0, 1, 2, 0, and the new index is saved at once.
  mode->LevelPacksIndex = index == 2 ? 0 : index + 1;
  mode->Saving();
}

void FinishPanel::NextButton(bool isRebuild) {
  ButtonSound();
  // Locked before anything else happens, so a second tap cannot start another transition.
  LockButtons(GetObject());
  state::GameMode* mode = state::GameMode::Instance.get();
  state::SceneController* scenes = state::SceneController::Find();
  // Inside a level the flag chooses between playing on and going home. At home the flag is not
  // used: the open panel closes, and the level starts if a heart is left, otherwise the no-heart
  // panel opens.
  if (InLevel()) {
    ReleaseLevel();
    if (scenes) scenes->DecorTransitionS(isRebuild, false);
    return;
  }
  Object* canvas = GetWorld().Find(kHomeCanvas);
  CloseLast(canvas);
  if (mode && mode->HeartCount > 0) {
    ReleaseLevel();
    if (scenes) scenes->TripleTransition(false);
    return;
  }
  (void)OpenPanel(GetWorld(), NoHeartPanel, canvas);
}

void FinishPanel::NewLevelPanel() {
  LockButtons(GetObject());
  Object* canvas = GetWorld().Find(kLevelCanvas);
  // Closes the current panel before opening the next, because a panel opened first could itself be
  // the last one and be closed again.
  CloseLast(canvas);
  (void)OpenPanel(GetWorld(), NextLevelPanel, canvas);
}

// Works on the home canvas without checking the scene, unlike NextButton.
void FinishPanel::DecorNextButton() {
  LockButtons(GetObject());
  CloseLast(GetWorld().Find(kHomeCanvas));
  // A level entered from here still starts running: the direct exit home may have left it paused.
  if (state::GameMode* mode = state::GameMode::Instance.get()) {
    mode->isGamePaused = false;
    mode->isComboPaused = false;
    mode->isTouchDisable = false;
  }
  if (state::SceneController* scenes = state::SceneController::Find()) scenes->TripleTransition(false);
}

void FinishPanel::CloseStartPanel() {
  // NextButton plays the button sound itself, so this branch comes before the sound here;
  // otherwise it would play twice.
  if (InLevel()) {
    NextButton(false);
    return;
  }
  ButtonSound();
  CloseLast(GetWorld().Find(kHomeCanvas));
  // Gives the home screen its buttons back once the panel over it is gone.
  state::EnableDisableBTNS(GetWorld(), true);
}

void FinishPanel::RegisterOperations(engine::OperationTableOf<FinishPanel>& ops) {
  ops.Add("NextButton", &FinishPanel::NextButton);
  ops.Add("NewLevelPanel", &FinishPanel::NewLevelPanel);
  ops.Add("DecorNextButton", &FinishPanel::DecorNextButton);
  ops.Add("CloseStartPanel", &FinishPanel::CloseStartPanel);
  ops.Add("FillBTNprogress", &FinishPanel::FillBTNprogress);
  ops.Add("CheckForRowPack", &FinishPanel::CheckForRowPack);
}

// Returns a named builder that runs on a panel's root object. The numbers at the line ends follow
// the order in which the menu's children are created, so a part inserted in between shifts all
// later ones.
engine::Template MakeFinishPanel() {
  return {"NextPanel", [](Object& root) {
            engine::World& w = root.GetWorld();
            Object& menu = PanelShell(root, {900, 1250}, ui::Rgb(70, 42, 120));
            auto& finish = root.AddComponent<FinishPanel>();
            finish.NextLevelPanel = MakeStartPanel();
            finish.NoHeartPanel = MakeNoHeartPanel();
            // The button callbacks outlive this builder, so they capture this handle by value and
            // test it when tapped, rather than keeping a reference to a local.
            engine::Handle<FinishPanel> self = &finish;
            // Captures by reference, which works because it is called only while the builder runs.
            auto star = [&](const char* name, engine::Vec2 at, float size) {
              Object& s = ui::Picture(w, name, "star", menu, {size, size}, at).GetObject();
              auto& clips = s.AddComponent<engine::ClipPlayer>();
              clips.AddClip(PopIn("CongratsStar", 0, 0.6f));
              s.GetTransform().SetLocalScale({0, 0, 1});  // each star pops in with its clip
            };
            star("Star1", {-260, 400}, 200);                                                       // 1
            star("Star2", {0, 450}, 260);                                                          // 2
            star("Star3", {260, 400}, 200);                                                        // 3
            ui::Text(w, "TimeTXT", menu, {300, 90}, {-120, 170}, "0:00", 60, true);               // 4
            Ribbon(menu, "مرحله تمام شد", 600);                                                    // 5
            ui::Picture(w, "TimeIcon", "clock", menu, {100, 100}, {100, 170});                    // 6
            ui::Text(w, "Thanks", menu, {760, 80}, {0, 260}, "عالی بود!", 50, true);              // 7
            engine::Button& homeButton = ui::TextButton(w, "HomeBTN", menu, {360, 150}, {-200, -330}, "خانه",
                                                        ui::Rgb(80, 120, 200), [self] {
                                                          if (FinishPanel* f = self.get()) f->NextButton(false);
                                                        });                                        // 8
            Object& home = homeButton.GetObject();
            // FillBTNprogress plays and stops this clip, depending on whether an upgrade is
            // affordable.
            home.AddComponent<engine::ClipPlayer>().AddClip(Pulse("HomeCall", 1.08f, 0.8f));
            // A child of the home button, so it moves and scales with the button's pulse.
            engine::ShapeImage& badge = ui::Panel(w, "CounterOG", home, {80, 80}, {150, 60}, ui::Rgb(226, 70, 96), 40);
            finish.BTNCounterText = &ui::Text(w, "Count", badge.GetObject(), {80, 80}, {}, "0", 44, true);
            finish.CounterOG = &badge.GetObject();
            finish.HomeBTN = &home;
            ui::Text(w, "NextCaption", menu, {360, 60}, {200, -230}, "مرحلهٔ بعد", 36);          // 9
            // Passes true where the home button passes false; in a level that flag is the only
            // difference between the two.
            ui::TextButton(w, "NextBTN", menu, {360, 150}, {200, -330}, "ادامه", ui::Rgb(60, 170, 90), [self] {
              if (FinishPanel* f = self.get()) f->NextButton(true);
            });                                                                                    // 10
            // Six sparkles 152 apart run from x -380 to 380, with odd ones 30 lower than even
            // ones.
            for (int i = 0; i < 6; ++i)                                                            // 11-16
              ui::Picture(w, "Sparkle" + std::to_string(i), "star", menu, {50, 50},
                          {-380.0f + 152 * float(i), (i % 2 ? -500.0f : -470.0f)});
            Object& gold = ui::Node(w, "GoldRow", menu, {420, 110}, {0, 60});                    // 17
            ui::Text(w, "GoldTXT", gold, {260, 100}, {-40, 0}, "+0", 64, true, ui::Rgb(255, 220, 90));
            ui::Picture(w, "CoinIcon", "coin", gold, {100, 100}, {140, 0});

            // Placed under the root after the menu, so the hint covers the menu and its dim
            // catches taps outside the highlighted home button.
            Object& hint = ui::Node(w, "FirstFinishPanel", root, {1080, 1920}, {});
            auto& dim = hint.AddComponent<engine::Image>();
            dim.color = {0, 0, 0, 0.6f};
            dim.raycastTarget = true;
            engine::ShapeImage& bubble = ui::Panel(w, "Bubble", hint, {800, 200}, {0, 120}, ui::Rgb(255, 245, 200), 40);
            ui::Text(w, "Text", bubble.GetObject(), {760, 180}, {}, "با الماس‌ها خانه را تزئین کن", 48, true,
                     ui::Rgb(70, 40, 20));
            ui::Picture(w, "Hand", "hand", hint, {140, 140}, {-200, -200});
            // Hidden by default; OnShow turns it on for the first win.
            hint.SetActive(false);
            finish.FirstFinishPanel = &hint;
            LockButtons(menu);  // the win sequence lets them take taps once the stars have played
          }};
}

}  // namespace play
