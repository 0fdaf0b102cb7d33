/*
 * Gives the board boosters a common start and end around the shared GameMode flags, and counts
 * which kinds lie at the front of the board. StartBoardBooster blocks touches and the tagged
 * buttons, and EndBoardBooster lifts that unless LevelHeld finds a paused combo, a win or an open
 * panel. For the counts, Board collects shelves and baskets, FrontTally counts their front items
 * and TopKinds keeps the most frequent kinds. Services are looked up again on each call, and a
 * missing one is passed over.
 */
#include "play/booster_kit.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "board/item_id.h"
#include "engine/canvas.h"
#include "engine/image.h"
#include "engine/layout_group.h"
#include "board/player_triple.h"
#include "play/header_ui_triple.h"
#include "play/magic_wood_option.h"
#include "play/magnet_option.h"
#include "play/shuffle_option.h"
#include "state/audio_controller.h"
#include "state/game_mode.h"

namespace play {

namespace {

constexpr int kPanelSortingOrder = 100;

// The header's count reads "done/total"; done at total is the win.
bool Won() {
  // The win is read from the header's text: "12/12" is won and "9/12" is not. A missing label, no
  // slash, no number on either side or a total of 0 all count as not won.
  HeaderUITriple* header = HeaderUITriple::Instance.get();
  const engine::Label* label = header ? header->ProgressTXT.get() : nullptr;
  if (!label) return false;
  const std::string& text = label->Text();
  const size_t slash = text.find('/');
  if (slash == std::string::npos) return false;
  int done = 0, total = 0;
  const auto a = std::from_chars(text.data(), text.data() + slash, done);
  const auto b = std::from_chars(text.data() + slash + 1, text.data() + text.size(), total);
  return a.ec == std::errc() && b.ec == std::errc() && total > 0 && done >= total;
}

bool IsPanel(const engine::Object& o) {
  // A destroyed panel no longer holds the level, even if it is still listed among the canvas's
  // children.
  if (!o.ActiveSelf() || o.IsDestroyed()) return false;
  const auto* canvas = o.GetComponent<engine::Canvas>();
  const auto* backdrop = o.GetComponent<engine::Image>();
  return canvas && canvas->overrideSorting && canvas->sortingOrder >= kPanelSortingOrder && backdrop &&
         backdrop->raycastTarget;
}

}  // namespace

// A null parent gives null, so calls can be nested to go down several levels with one check at the
// end.
engine::Object* ChildAt(const engine::Object* o, size_t i) { return o && i < o->ChildCount() ? o->Children()[i] : nullptr; }

void ShowChild(const engine::Object* o, size_t i, bool show) {
  if (engine::Object* c = ChildAt(o, i)) c->SetActive(show);
}

bool ChildShown(const engine::Object* o, size_t i) {
  const engine::Object* c = ChildAt(o, i);
  return c && c->ActiveSelf();
}

void PlaySound(state::AudioNames sound) {
  if (state::AudioController* audio = state::AudioController::Instance.get()) audio->PlaySound(sound);
}

void ButtonSound() {
  if (state::AudioController* audio = state::AudioController::Instance.get())
    audio->PlayButtonSound(state::AudioNames::pause_touch);
}

BoardParts Board(engine::World& world) { return {board::AllShelves(world), world.FindAll<board::Basket>()}; }

void AddToTally(std::vector<KindTally>& tally, int id, int skipKind) {
  if (board::IsEmpty(id)) return;
  const int kind = board::ItemKind(id);
  if (kind == skipKind) return;
  // New kinds are appended, which keeps the first-seen order that TopKinds uses to settle ties.
  auto it = std::find_if(tally.begin(), tally.end(), [kind](const KindTally& t) { return t.kind == kind; });
  if (it == tally.end()) tally.push_back({kind, 1});
  else ++it->count;
}

std::vector<KindTally> FrontTally(const BoardParts& board, int skipKind) {
  std::vector<KindTally> tally;
  for (board::Shelf* s : board.shelves) {
    const std::vector<int>& items = s->AllItemsID();
    // Rows behind the first three entries are not counted, and a shorter shelf is read to its end.
    for (size_t i = 0; i < 3 && i < items.size(); ++i) AddToTally(tally, items[i], skipKind);
  }
  for (board::Basket* b : board.baskets)
    if (!b->AllItemsID().empty()) AddToTally(tally, b->AllItemsID().front(), skipKind);
  return tally;
}

std::vector<int> TopKinds(std::vector<KindTally> tally, size_t keep) {
  // The sort must be stable to keep equal counts in first-seen order. Kinds 5, 8 and 1 seen 2, 3
  // and 2 times give 8, 5 when `keep` is 2. `tally` is a copy, so the caller's order is untouched.
  std::stable_sort(tally.begin(), tally.end(), [](const KindTally& a, const KindTally& b) { return a.count > b.count; });
  std::vector<int> kinds;
  for (size_t i = 0; i < tally.size() && i < keep; ++i) kinds.push_back(tally[i].kind);
  return kinds;
}

bool LevelHeld(engine::World& world) {
  const state::GameMode* mode = state::GameMode::Instance.get();
  if (mode && mode->isComboPaused) return true;
  if (Won()) return true;
  if (const engine::Object* canvas = world.Find(kLevelCanvas))
    for (const engine::Object* child : canvas->Children())
      if (IsPanel(*child)) return true;
  return false;
}

bool BoardBoosterRunning(engine::World& world) {
  // A booster counts as running for as long as its component can be found; no separate flag is
  // kept.
  return world.FindFirst<MagnetOption>() || world.FindFirst<MagicWoodOption>() || world.FindFirst<ShuffleOption>();
}

void SetArrangement(engine::Object* panel, bool on) {
  auto* layout = panel ? panel->GetComponent<engine::HorizontalLayoutGroup>() : nullptr;
  if (!layout) return;
  layout->SetEnabled(on);
  if (on) layout->Arrange();
}

void StartBoardBooster(engine::World& world) {
  if (state::GameMode* mode = state::GameMode::Instance.get()) {
    mode->isTouchDisable = true;
    mode->DisableButtonsWithTag(kOptionTag, false);
  }
  if (engine::Object* player = world.Find("Player"))
    if (auto* p = player->GetComponent<board::PlayerTriple>()) {
      p->StopHint();
      p->isToched = false;
    }
}

void EndBoardBooster(engine::World& world) {
  state::GameMode* mode = state::GameMode::Instance.get();
  // The hold is checked now, not at the start, so a panel opened while the booster ran is
  // respected.
  if (!mode || LevelHeld(world)) return;
  mode->isTouchDisable = false;
  // StartBoardBooster does not set this flag; it is cleared here whoever set it.
  mode->isGamePaused = false;
  mode->DisableButtonsWithTag(kOptionTag, true);
}

}  // namespace play
