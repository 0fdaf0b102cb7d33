/*
 * Describes the loss, retry, no-heart and coin-offer panels as templates, each a name with a
 * function that fills in a new root when the panel is opened. Four of them go through Loss, which
 * builds the shell, attaches GameOver and hands it the templates of the panels that can follow;
 * the offer uses the bare shell with its own component. Buttons reach those components through
 * handles that are checked at the tap. A template inside another is just a value until it is
 * opened, so panels can refer to each other and to themselves without endless building.
 */
#include "play/loss_panels.h"

#include <string>

#include "engine/art.h"
#include "engine/component.h"
#include "engine/panel_root.h"
#include "play/extra_options.h"
#include "play/game_over.h"
#include "play/level_panels.h"
#include "play/no_heart.h"
#include "play/start_panel.h"
#include "state/coin_label.h"
#include "state/game_mode.h"
#include "state/scene_controller.h"
#include "state/ui_kit.h"

namespace play {

namespace ui = state::ui;
using engine::Object;

namespace {

const engine::Color kCard = ui::Rgb(70, 42, 120);
const engine::Color kGreen = ui::Rgb(60, 170, 90);
const engine::Color kBlue = ui::Rgb(80, 120, 200);
const engine::Color kRed = ui::Rgb(200, 70, 80);
const engine::Color kGold = ui::Rgb(230, 160, 40);

// The stand-in game-over offer: it sells nothing yet; its close settles the loss.
class GameOverOffer final : public engine::ComponentOf<GameOverOffer> {
 public:
  // Read when the offer closes, so it must be set before then. True leads home, false to the next
  // panel in the level.
  bool LeaveToDecor = false;
  engine::Template GameOverPanel;

  void SetLeaveToDecor(bool leave) { LeaveToDecor = leave; }
  void GameOverPackClose() {
    ButtonSound();
    // Done ahead of the branch, so both ways out cost the heart and save it before any panel or
    // scene changes.
    LoseHeart();
    // World and canvas are fetched while the panel is still open, because the code after
    // CloseWithOpener needs them.
    engine::World& w = GetWorld();
    Object* canvas = w.Find(kLevelCanvas);
    engine::PanelRoot& panel = engine::PanelRoot::On(GetObject());
    if (LeaveToDecor) {
      panel.Close();
      // The pause flags are cleared before the scene changes, so the level's pause isn't carried
      // along in GameMode.
      ReleaseLevel();
      if (state::SceneController* scenes = state::SceneController::Find()) scenes->ToDecoreScene(false, false);
      return;
    }
    panel.CloseWithOpener();  // the loss panel it was opened over goes with it
    // This branch doesn't release the level, so the pause flags stay as they were under the panel
    // opened next.
    PlaySound(state::AudioNames::sound_game_lose);
    (void)OpenPanel(w, GameOverPanel, canvas);
  }
  static void RegisterOperations(engine::OperationTableOf<GameOverOffer>& ops) {
    ops.Add("SetLeaveToDecor", &GameOverOffer::SetLeaveToDecor);
    ops.Add("GameOverPackClose", &GameOverOffer::GameOverPackClose);
  }
};

// A loss panel's root: the shell, GameOver with its templates, the ribbon and the coin label.
struct LossPanel {
  // The two references serve only while the template is being built. Click actions run later and
  // must capture `self` instead.
  GameOver& over;
  Object& menu;
  engine::Handle<GameOver> self;
};

LossPanel Loss(Object& root, const std::string& title, engine::Vec2 size = {900, 1200}) {
  Object& menu = PanelShell(root, size, kCard);
  auto& over = root.AddComponent<GameOver>();
  // GameOver's GameOverPanel member holds the retry panel, not the board-full panel that
  // MakeGameOverPanel builds.
  over.GameOverPanel = MakeRetryPanel();
  over.NoHeartPanel = MakeNoHeartPanel();
  // The shop's offer wins as soon as it has a build function. The choice is made each time a panel
  // is built, so an offer set later applies only to panels opened after that.
  over.GameOverPackPanel = GameOver::ShopGameOverOffer.build ? GameOver::ShopGameOverOffer : MakeGameOverOffer();
  over.ShuffleOBJ = GameOver::ShuffleBooster;
  // The ribbon sits 60 below the card's top edge: y is 540 on a 1200 high card, 590 on 1300 and
  // 490 on 1100.
  Ribbon(menu, title, size.y / 2 - 60);
  return {over, menu, &over};
}

// Binds a button to a GameOver method. The handle is looked up at the tap, so a tap that arrives
// after the component is gone does nothing.
engine::ClickEvent::Action Do(engine::Handle<GameOver> self, void (GameOver::*fn)()) {
  return [self, fn] {
    if (GameOver* g = self.get()) (g->*fn)();
  };
}
// The same for methods that take a bool, whose value is fixed when the panel is built.
engine::ClickEvent::Action Do(engine::Handle<GameOver> self, void (GameOver::*fn)(bool), bool arg) {
  return [self, fn, arg] {
    if (GameOver* g = self.get()) (g->*fn)(arg);
  };
}

// The coin row, whose label shows the player's coins.
void Coins(LossPanel& p, engine::Vec2 at) {
  engine::World& w = p.menu.GetWorld();
  engine::ShapeImage& pill = ui::Panel(w, "CoinRow", p.menu, {300, 90}, at, ui::Rgb(30, 18, 60, 210), 45);
  ui::Picture(w, "CoinIcon", "coin", pill.GetObject(), {80, 80}, {100, 0});
  p.over.CoinText = &state::AsCoinLabel(ui::Text(w, "CoinText", pill.GetObject(), {180, 80}, {-40, 2}, "0", 46, true));
}

}  // namespace

// The numbers at the line ends are child indices under the menu; the shell's frame is 0 and the
// ribbon is 1. They matter because the gold label is reached by the path 0, 7, 1, 0: menu,
// GoldRow, Amount, GoldTXT. Adding or moving a child ahead of GoldRow breaks that path, while the
// coin row added last does not.
engine::Template MakeLosingPanel() {
  return {"LosingPanel", [](Object& root) {
            engine::World& w = root.GetWorld();
            LossPanel p = Loss(root, "زمان تمام شد!");
            ui::Picture(w, "Icon", "clock", p.menu, {220, 220}, {0, 330});                       // 2
            ui::Text(w, "Message", p.menu, {780, 120}, {0, 170}, "80 ثانیهٔ دیگر بازی کن", 50);  // 3
            // The price is part of the label text and isn't read from anywhere, so a price change
            // has to be made here too. The same goes for the other buttons that show a number.
            ActsOnce(ui::TextButton(w, "ContinueBTN", p.menu, {600, 150}, {0, -110}, "ادامه  120", kGold,
                           Do(p.self, &GameOver::LosingTimeButton)));                              // 4
            ActsOnce(ui::TextButton(w, "OfferBTN", p.menu, {600, 130}, {0, -280}, "بستهٔ سکه", kBlue,
                           Do(p.self, &GameOver::OpenGameoverPack, true)));                        // 5
            ActsOnce(ui::TextButton(w, "GiveUpBTN", p.menu, {600, 130}, {0, -440}, "تسلیم", kRed,
                           Do(p.self, &GameOver::NoEmptyGameOver)));                               // 6
            Object& gold = ui::Node(w, "GoldRow", p.menu, {420, 110}, {0, 40});                  // 7
            ui::Picture(w, "StarIcon", "star", gold, {100, 100}, {140, 0});  // the level's gold
            // Must stay the second child of GoldRow, after the star icon, to match index 1 of the
            // path.
            Object& amount = ui::Node(w, "Amount", gold, {260, 100}, {-40, 0});
            ui::Text(w, "GoldTXT", amount, {260, 100}, {}, "0", 64, true, ui::Rgb(255, 220, 90));
            Coins(p, {0, -570});
          }};
}

// The title says that no empty place is left, and the message offers one free shuffle. Its
// continue and offer buttons call other GameOver methods than the time-out panel's do, so a change
// to one panel's flow doesn't carry over to the other.
engine::Template MakeGameOverPanel() {
  return {"GameOverPanel", [](Object& root) {
            root.SetTag("GameOverPanel");
            engine::World& w = root.GetWorld();
            LossPanel p = Loss(root, "جای خالی نمانده!");
            ui::Picture(w, "Icon", "shuffle", p.menu, {220, 220}, {0, 330});
            ui::Text(w, "Message", p.menu, {780, 160}, {0, 150}, "قفسه‌ها را یک بار رایگان بُر بزن و ادامه بده", 48);
            ActsOnce(ui::TextButton(w, "ContinueBTN", p.menu, {600, 150}, {0, -60}, "ادامه  80", kGold,
                           Do(p.self, &GameOver::resumeNoExtra)));
            ActsOnce(ui::TextButton(w, "OfferBTN", p.menu, {600, 130}, {0, -240}, "بستهٔ سکه", kBlue,
                           Do(p.self, &GameOver::OpenGameoverPack2, true)));
            ActsOnce(ui::TextButton(w, "GiveUpBTN", p.menu, {600, 130}, {0, -400}, "تسلیم", kRed,
                           Do(p.self, &GameOver::NoEmptyGameOver)));
            Coins(p, {0, -550});
          }};
}

// The root carries two components: GameOver handles the home and shop buttons, ExtraOptions
// handles retry and the three extras.
engine::Template MakeRetryPanel() {
  return {"RetryPanel", [](Object& root) {
            engine::World& w = root.GetWorld();
            LossPanel p = Loss(root, "باختی!", {900, 1300});
            // Starts empty; GameOver gets the pointer so that the text can be set later.
            p.over.Titletxt = &ui::Text(w, "LevelTXT", p.menu, {600, 90}, {0, 460}, "", 50, true);
            ui::Picture(w, "Icon", "heart", p.menu, {180, 180}, {0, 330});
            auto& extras = root.AddComponent<ExtraOptions>();
            engine::Handle<ExtraOptions> x = &extras;
            // The counterpart of Do for ExtraOptions. The returned action holds its own copies of
            // the handle and the method pointer, so it outlives this function.
            auto call = [x](void (ExtraOptions::*fn)()) {
              return [x, fn] {
                if (ExtraOptions* e = x.get()) (e->*fn)();
              };
            };
            // The extras run from right to left: index 0 at x 250, 1 at 0 and 2 at -250.
            extras.MagnetBTN = &MakeExtraButton(p.menu, 0, {250, 120}, call(&ExtraOptions::ExtraMagnet));
            extras.TimeBTN = &MakeExtraButton(p.menu, 1, {0, 120}, call(&ExtraOptions::ExtraTime));
            extras.StarBTN = &MakeExtraButton(p.menu, 2, {-250, 120}, call(&ExtraOptions::ExtraStar));
            extras.StartBTN = &ActsOnce(ui::TextButton(w, "RetryBTN", p.menu, {600, 150}, {0, -110}, "دوباره", kGreen,
                                                       call(&ExtraOptions::ResetButton)))
                                   .GetObject();
            extras.NoHeartPanel = MakeNoHeartPanel();
            // The panel's own template again. Only the build function is stored here, so nothing
            // is built until it is opened.
            extras.ReopenPanel = MakeRetryPanel();
            extras.BuyPanel = &CreateBuyOpener(w, root);
            // Sprites are stored by the enum's value, not by loop position, so the order of
            // kExtras doesn't matter.
            for (Extra e : kExtras)
              extras.sprites[size_t(e)] = engine::Sprite::OfLasting(engine::Art::Get(RuleOf(e).icon));
            // Home and shop share one method; the bool alone tells them apart.
            ActsOnce(ui::TextButton(w, "HomeBTN", p.menu, {600, 130}, {0, -280}, "خانه", kBlue,
                           Do(p.self, &GameOver::leaveToDecor, false)));
            ActsOnce(ui::TextButton(w, "ShopBTN", p.menu, {600, 130}, {0, -440}, "فروشگاه", kGold,
                           Do(p.self, &GameOver::leaveToDecor, true)));
            Coins(p, {0, -590});
          }};
}

// Loss puts GameOver on this root as well, which is what serves the heart purchase and the way
// home. The countdown belongs to the separate NoHeart component.
engine::Template MakeNoHeartPanel() {
  return {"NoHeartPanel", [](Object& root) {
            engine::World& w = root.GetWorld();
            LossPanel p = Loss(root, "قلب نداری!", {900, 1100});
            ui::Picture(w, "Icon", "heart", p.menu, {220, 220}, {0, 290});
            ui::Text(w, "Message", p.menu, {780, 90}, {0, 140}, "قلب بعدی تا", 46);
            auto& timer = root.AddComponent<NoHeart>();
            // The dashes are what shows until a time is written to the label.
            timer.HeartTimeText = &ui::Text(w, "HeartTimeText", p.menu, {400, 110}, {0, 40}, "--:--", 70, true,
                                            ui::Rgb(255, 220, 90));
            ActsOnce(ui::TextButton(w, "AddHeartBTN", p.menu, {600, 150}, {0, -130}, "یک قلب  100", kGold,
                           Do(p.self, &GameOver::AddHeart)));
            // Labelled "close", yet it makes the same call as the retry panel's home button.
            ActsOnce(ui::TextButton(w, "HomeBTN", p.menu, {600, 130}, {0, -300}, "بستن", kBlue,
                           Do(p.self, &GameOver::leaveToDecor, false)));
            Coins(p, {0, -450});
          }};
}

engine::Template MakeGameOverOffer() {
  return {"GameOverPackPanel", [](Object& root) {
            engine::World& w = root.GetWorld();
            Object& menu = PanelShell(root, {860, 800}, kCard);
            Ribbon(menu, "سکه کم است", 340);
            ui::Picture(w, "Icon", "coin", menu, {220, 220}, {0, 130});
            ui::Text(w, "Message", menu, {760, 160}, {0, -60}, "بسته‌های سکه به‌زودی در فروشگاه", 46);
            auto& offer = root.AddComponent<GameOverOffer>();
            // Needed by GameOverPackClose, which opens this template when the player stays in the
            // level.
            offer.GameOverPanel = MakeRetryPanel();
            engine::Handle<GameOverOffer> self = &offer;
            ActsOnce(ui::TextButton(w, "CloseBTN", menu, {520, 140}, {0, -260}, "بستن", kRed, [self] {
              if (GameOverOffer* o = self.get()) o->GameOverPackClose();
            }));
          }};
}

}  // namespace play
