/*
 * Stops play on a full board to offer a shuffle, with a decline button as the way to give up.
 * CreateShuffleOffer builds the panel once and leaves it hidden; showing it runs OnShow, which
 * pauses the game and highlights the shuffle button. Hiding it runs OnHide, which restarts the
 * combo and readies the panel for another showing.
 */
#include "play/no_extra_shuffle.h"

#include "board/combo.h"
#include "engine/canvas.h"
#include "engine/panel_root.h"
#include "engine/rect_transform.h"
#include "play/extra_options.h"
#include "play/level_panels.h"
#include "play/loss_panels.h"
#include "state/game_mode.h"
#include "state/ui_kit.h"

namespace play {

namespace ui = state::ui;
using engine::Object;

// Looks the button up on first need and keeps the handle; the result can be null.
Object* NoExtraShuffle::Shuffle() {
  if (!ShuffleBTN) ShuffleBTN = GetWorld().Find("ShuffleBTN");
  return ShuffleBTN.get();
}

void NoExtraShuffle::OnShow() {
  if (state::GameMode* mode = state::GameMode::Instance.get()) {
    mode->isGamePaused = true;
    mode->isComboPaused = true;
    mode->isTouchDisable = true;
  }
  Highlight(Shuffle(), true);
}

// Hiding comes last, after the heart is charged and the final panel opened, and leads to OnHide.
void NoExtraShuffle::ClosePanel() {
  LoseHeart();
  PlaySound(state::AudioNames::sound_game_lose);
  Highlight(Shuffle(), false);
  (void)OpenPanel(GetWorld(), GameOverPanel, GetWorld().Find(kLevelCanvas));
  GetObject().SetActive(false);
}

void NoExtraShuffle::OnHide() {
  state::GameMode* mode = state::GameMode::Instance.get();
  // Without game state or a combo meter there is nothing to resume, so the rest, the unlock
  // included, is skipped.
  if (!mode || !board::Combo::Instance()) return;
  mode->isComboPaused = false;
  Highlight(ShuffleBTN.get(), false);
  // The same place CreateShuffleOffer gives the hand, so the next showing starts from there.
  if (Object* hand = HandImg.get()) engine::RectOf(*hand).SetAnchoredPosition({305, -1100});
  RestartComboDrain();
  // Shown again on the next full board: its decline takes taps again.
  engine::PanelRoot::On(GetObject()).Unlock();
}

void NoExtraShuffle::RegisterOperations(engine::OperationTableOf<NoExtraShuffle>& ops) {
  ops.Add("ClosePanel", &NoExtraShuffle::ClosePanel);
}

NoExtraShuffle& CreateShuffleOffer(engine::World& w, Object& canvas) {
  Object& root = ui::Node(w, "ShuffleTutorialPanel", canvas, {1080, 1920}, {});
  auto& sorting = root.AddComponent<engine::Canvas>();
  sorting.overrideSorting = true;
  sorting.sortingOrder = kPanelSortingOrder;
  auto& dim = root.AddComponent<engine::Image>();
  dim.color = {0, 0, 0, 0.7f};
  dim.raycastTarget = true;
  (void)engine::PanelRoot::On(root);
  auto& offer = root.AddComponent<NoExtraShuffle>();
  offer.GameOverPanel = MakeRetryPanel();
  engine::ShapeImage& bubble = ui::Panel(w, "Bubble", root, {860, 260}, {0, 150}, ui::Rgb(255, 245, 200), 40);
  ui::Text(w, "Text", bubble.GetObject(), {820, 220}, {}, "جای خالی نمانده! قفسه‌ها را بُر بزن", 50, true,
           ui::Rgb(70, 40, 20))
      .EditStyle()
      .wrap = true;
  offer.HandImg = &ui::Picture(w, "HandImg", "hand", root, {150, 150}, {305, -1100}, {0.5f, 1}).GetObject();
  engine::Handle<NoExtraShuffle> self = &offer;
  ActsOnce(ui::TextButton(w, "DeclineBTN", root, {480, 130}, {0, -200}, "نه، ممنون", ui::Rgb(200, 70, 80), [self] {
    if (NoExtraShuffle* o = self.get()) o->ClosePanel();
  }));
  root.SetActive(false);
  return offer;
}

}  // namespace play
