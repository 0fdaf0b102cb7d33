/*
 * Turns a tap on a booster button into a spent booster or an open purchase panel, depending on the
 * badge showing and the count in GameMode. OnFirstFrame finds the buttons by name, so they must
 * exist by then, and sets their locks, badges and tutorials. A click handler goes to Press, which
 * decides what the tap means, and on to Use, which takes one from the count, saves and
 * instantiates the template. Counts, first-use flags and the touch lock live in the shared
 * GameMode, while kRules holds what differs between boosters.
 */
#include "play/footer_ui_triple.h"

#include "board/player_triple.h"
#include "board/shelf_pos_in_screen.h"
#include "board/spawn_shelfs.h"
#include "engine/button.h"
#include "engine/canvas.h"
#include "engine/image.h"
#include "engine/input.h"
#include "engine/label.h"
#include "engine/random.h"
#include "engine/rect_transform.h"
#include "play/booster_kit.h"
#include "play/buy_extra_option.h"
#include "play/magic_wood_option.h"
#include "play/magnet_option.h"
#include "state/game_mode.h"

namespace play {

namespace {

constexpr float kHintSeconds = 1.1f;
constexpr int kHighlightSortingOrder = 170;
// With fewer items than this left on the board, the wand is refused.
constexpr int kWandMinimumItems = 4;

// The rows must follow the order of the Booster enum, since RuleOf indexes by its value.
const BoosterRule kRules[4] = {
    {"MagicBTN", 6, 2, "40", 2.2f, 3.335f},
    {"MagnetBTN", 2, 0, "50", 2.38f, 3.22f},
    {"ShuffleBTN", 4, 1, "80", 3.14f, 3.17f},
    {"FrizzBTN", 8, 3, "60", 3.0f, 3.188f},
};

// The booster whose first-use flag and tutorial sit at `condition`.
Booster ByTutorial(int condition) {
  // The reverse of tutorialIndex: condition 2 matches the first row and gives the wand. A
  // condition that matches no row falls back to the magnet.
  for (int i = 0; i < 4; ++i)
    if (kRules[i].tutorialIndex == condition) return Booster(i);
  return Booster::Magnet;
}

// Lifts a button above the tutorial panel's dim, which sorts at 150, or puts it back. A button
// without a canvas gets one here.
void SetOverrideSorting(engine::Object* button, bool on) {
  if (!button) return;
  auto* canvas = button->GetComponent<engine::Canvas>();
  if (!canvas) canvas = &button->AddComponent<engine::Canvas>();
  canvas->overrideSorting = on;
  canvas->sortingOrder = kHighlightSortingOrder;
}

void SetCountText(engine::Object* button, int count) {
  if (engine::Object* text = ChildAt(ChildAt(button, kCountBadge), 0))
    if (auto* label = text->GetComponent<engine::Label>()) label->SetText(std::to_string(count));
}

// A material on the icon is the mark of a switched-off button, which Hint reads, so clearing it
// also changes what Hint decides.
void DefaultIcon(engine::Object* button) {
  if (engine::Object* icon = ChildAt(button, kIcon))
    if (auto* image = icon->GetComponent<engine::Image>()) image->ResetMaterial();
}

engine::Button* ButtonOf(engine::Object* o) { return o ? o->GetComponent<engine::Button>() : nullptr; }

}  // namespace

engine::Handle<FooterUITriple> FooterUITriple::Instance;

const BoosterRule& RuleOf(Booster b) { return kRules[int(b)]; }

// Returns a reference into the player state, so a change to the result changes the stored count;
// saving is left to the caller.
int& BoosterCount(state::GameMode& mode, Booster b) {
  switch (b) {
    case Booster::MagicWood: return mode.MagicWood;
    case Booster::Magnet: return mode.Magnet;
    case Booster::Shuffle: return mode.Shuffle;
    case Booster::Freeze: break;
  }
  return mode.Freeze;
}

bool& FirstUseFlag(state::GameMode& mode, Booster b) {
  switch (b) {
    case Booster::MagicWood: return mode.isFirstMagicWood;
    case Booster::Magnet: return mode.isFirstMagnet;
    case Booster::Shuffle: return mode.isFirstShuffle;
    case Booster::Freeze: break;
  }
  return mode.isFirstFreeze;
}

void FooterUITriple::OnCreate() {
  // The first bar keeps the place; a second one created while it lives does not replace it.
  if (!Instance) Instance = Self();
}

void FooterUITriple::OnFirstFrame() {
  engine::World& world = GetWorld();
  state::GameMode* mode = state::GameMode::Instance.get();
  // -1 means that no kind has been drawn yet, so a kind set earlier is kept. The level comes from
  // the spawner if there is one, then from GameMode, then defaults to 0.
  if (MagicWoodOption::GlobalReferenceID == -1) {
    const board::SpawnShelfs* spawn = board::SpawnShelfs::Instance();
    const auto row = board::ShelfPosInScreen::LevelRow(spawn ? spawn->Level : (mode ? mode->Level : 0));
    if (row) MagicWoodOption::GlobalReferenceID = engine::Random::Range(0, row->UniItem);
  }
  FreezeBTN0 = world.Find("FrizzBTN");
  MagicBTN0 = world.Find("MagicBTN");
  MagnetBTN0 = world.Find("MagnetBTN");
  ShuffleBTN0 = world.Find("ShuffleBTN");
  if (!ShuffleTutorialPanel)
    if (board::PlayerTriple* player = world.FindFirst<board::PlayerTriple>())
      ShuffleTutorialPanel = player->ShuffleTutorialPanel;
  if (!mode) return;
  // The level numbers here and in the tutorial calls below repeat the unlock levels in kRules, so
  // both have to change together. CheckOpttionsTutorial(6, 2, 0), for instance, is the wand: level
  // 6, panel 2, button 0.
  if (engine::Object* b = FreezeBTN0.get()) CheckButtons(*b, 8, mode->Freeze);
  if (engine::Object* b = MagnetBTN0.get()) CheckButtons(*b, 2, mode->Magnet);
  if (engine::Object* b = MagicBTN0.get()) CheckButtons(*b, 6, mode->MagicWood);
  if (engine::Object* b = ShuffleBTN0.get()) CheckButtons(*b, 4, mode->Shuffle);
  CheckOpttionsTutorial(2, 0, 1);
  CheckOpttionsTutorial(4, 1, 2);
  CheckOpttionsTutorial(6, 2, 0);
  CheckOpttionsTutorial(8, 3, 3);
  if (mode->isExtraMagnet && mode->Level > 5) AddMagnet();
}

void FooterUITriple::CheckButtons(engine::Object& button, int NeededLevel, int Type) {
  const state::GameMode* mode = state::GameMode::Instance.get();
  SetCountText(&button, Type);
  engine::Button* b = ButtonOf(&button);
  // The lock wins over the count: on level 3 a booster that needs level 4 stays locked even if
  // some are owned. From the needed level on, the count alone chooses the badge, and a negative
  // count leaves the badges, lock and button state as they were.
  if (mode && mode->Level < NeededLevel) {
    if (b) b->interactable = false;
    ShowChild(&button, kLock, true);
    ShowChild(&button, kCountBadge, false);
    ShowChild(&button, kBuyBadge, false);
  } else if (Type > 0) {
    if (b) b->interactable = true;
    ShowChild(&button, kLock, false);
    ShowChild(&button, kCountBadge, true);
    ShowChild(&button, kBuyBadge, false);
  } else if (Type == 0) {
    if (b) b->interactable = true;
    ShowChild(&button, kLock, false);
    ShowChild(&button, kCountBadge, false);
    ShowChild(&button, kBuyBadge, true);
  }
}

void FooterUITriple::CheckOpttionsTutorial(int NeededLevel, int condition, int BTNindex) {
  state::GameMode* mode = state::GameMode::Instance.get();
  if (!mode || condition < 0 || condition > 3 || BTNindex < 0 || BTNindex > 3) return;
  engine::Object* panel = TutorialPanel[size_t(condition)].get();
  engine::Object* button = Buttons[size_t(BTNindex)].get();
  const bool show = mode->Level == NeededLevel && !FirstUseFlag(*mode, ByTutorial(condition));
  // Touch is only ever switched off here. The four checks run one after another, so switching it
  // back on when show is false would undo what an earlier check had set.
  if (show) mode->isTouchDisable = true;
  if (panel) panel->SetActive(show);
  SetOverrideSorting(button, show);
}

void FooterUITriple::FreezeBTN() { Press(Booster::Freeze); }
void FooterUITriple::ShuffleBTN() { Press(Booster::Shuffle); }
void FooterUITriple::MagnetBTN() { Press(Booster::Magnet); }
void FooterUITriple::MagicWoodBTN() { Press(Booster::MagicWood); }

void FooterUITriple::Press(Booster b) {
  // A tap made while more than one finger is down is ignored.
  if (GetWorld().Service<engine::Input>().TouchCount() > 1) return;
  state::GameMode* mode = state::GameMode::Instance.get();
  engine::Object* button = Buttons[size_t(b)].get();
  if (!mode || !button) return;
  int& count = BoosterCount(*mode, b);
  if (ChildShown(button, kCountBadge) && count > 0) {
    if (b == Booster::MagicWood) {
      const bool work = WandHasWork();
      // The wand clicks even when it is refused, so Use is told that the sound has already played
      // and does not play it twice.
      ButtonSound();
      if (!work) {
        StartRoutine(ShowText());
        return;
      }
      Use(b, true);
      return;
    }
    Use(b, false);
  } else if (ChildShown(button, kBuyBadge)) {
    BuyExtraOption* opener = BuyPanel ? BuyPanel->GetComponent<BuyExtraOption>() : nullptr;
    if (!opener) return;
    engine::Sprite sprite;
    if (engine::Object* icon = ChildAt(button, kIcon))
      if (auto* image = icon->GetComponent<engine::Image>()) sprite = image->sprite;
    const BoosterRule& rule = RuleOf(b);
    // The booster's index doubles as the purchase index, which tells the panel what is being
    // bought.
    opener->buyExtraOption(sprite, rule.price, int(b), rule.scaleWidth, rule.scaleHeight, false, kLevelCanvas);
  } else if (count == 0) {
    // Reached when the count has run out but the buy badge is not up, as when Use has just taken
    // the count from 1 to 0. This tap only swaps the badges; the next one opens the purchase
    // panel.
    ShowChild(button, kLock, false);
    ShowChild(button, kCountBadge, false);
    ShowChild(button, kBuyBadge, true);
  }
}

void FooterUITriple::Use(Booster b, bool soundPlayed) {
  // GameMode is dereferenced without a test, so callers must have checked it, as Press does.
  state::GameMode& mode = *state::GameMode::Instance;
  const BoosterRule& rule = RuleOf(b);
  engine::Object* button = Buttons[size_t(b)].get();
  bool& first = FirstUseFlag(mode, b);
  // The tutorial is closed and its flag saved only on the exact unlock level. A first use on a
  // later level leaves the flag as it is.
  if (mode.Level == rule.unlockLevel && !first) {
    first = true;
    if (engine::Object* panel = TutorialPanel[size_t(rule.tutorialIndex)].get()) panel->SetActive(false);
    SetOverrideSorting(button, false);
    mode.Saving();
    if (b == Booster::Freeze) mode.isTouchDisable = false;
  }
  if (!soundPlayed) ButtonSound();
  if (b == Booster::Shuffle)
    if (engine::Object* offer = ShuffleTutorialPanel.get()) offer->SetActive(false);
  int& count = BoosterCount(mode, b);
  // The booster is charged and saved before it is created, so a game that stops in between has
  // already paid for it.
  --count;
  mode.Saving();
  SetCountText(button, count);
  // The wand and the magnet need a starting place beside the screen. Shuffle is created without a
  // parent, and freeze goes straight onto the level canvas.
  switch (b) {
    case Booster::MagicWood: (void)Place(b, MagicWoodOBJ); break;
    case Booster::Magnet: (void)Place(b, MagnetOBJ); break;
    case Booster::Shuffle: (void)GetWorld().Instantiate(ShuffleOBJ); break;
    case Booster::Freeze: (void)GetWorld().Instantiate(FreezeOBJ, GetWorld().Find(kLevelCanvas)); break;
  }
  DefaultIcon(button);
}

engine::Object& FooterUITriple::Place(Booster b, const engine::Template& tmpl) {
  engine::World& world = GetWorld();
  engine::Object* canvas = world.Find(kLevelCanvas);
  engine::Object& booster = world.Instantiate(tmpl, canvas);
  // Off screen to the side at the bar's height; the booster slides in from there.
  const engine::Vec2 W = canvas ? engine::RectOf(*canvas).Size() : engine::Vec2{1080, 1920};
  engine::RectTransform& rect = engine::RectOf(booster);
  const engine::Vec2 w = rect.Size();
  const float side = b == Booster::MagicWood ? 0.8f : -0.8f;
  // On a 1080 by 1920 canvas, a booster 200 wide and 200 high starts at x = 864 - 100 = 764 for
  // the wand or -864 - 100 = -964 for the magnet, and at y = -576 - 100 = -676 for both.
  rect.SetAnchoredPosition({side * W.x - 0.5f * w.x, -0.3f * W.y - 0.5f * w.y});
  return booster;
}

// Goes past Use, so no count is taken and no first-use flag changes.
void FooterUITriple::AddMagnet() {
  engine::Object& magnet = Place(Booster::Magnet, MagnetOBJ);
  if (auto* m = magnet.GetComponent<MagnetOption>()) m->numberOfMatchesToTake = 2;
}

// Counts the filled places on all shelves and in all baskets, whatever their depth, and then asks
// whether the front tally yields any kind to work on. Both must hold: three items are refused
// whatever lies in front, and so are ten with no usable kind there.
bool FooterUITriple::WandHasWork() {
  const BoardParts board = Board(GetWorld());
  int items = 0;
  for (board::Shelf* s : board.shelves)
    for (int id : s->AllItemsID()) items += board::IsEmpty(id) ? 0 : 1;
  for (board::Basket* bk : board.baskets)
    for (int id : bk->AllItemsID()) items += board::IsEmpty(id) ? 0 : 1;
  return items >= kWandMinimumItems && !TopKinds(FrontTally(board, MagicWoodOption::GlobalReferenceID)).empty();
}

void FooterUITriple::AdTEXT() { StartRoutine(ShowAdShelfText()); }

engine::Routine FooterUITriple::ShowText() { return Hint(kWandHint); }
engine::Routine FooterUITriple::ShowAdShelfText() { return Hint(kAdShelfHint); }

engine::Routine FooterUITriple::Hint(size_t child) {
  // The button is kept as a handle because it may be destroyed during the wait below.
  engine::Handle<engine::Object> button = Buttons[size_t(Booster::MagicWood)];
  engine::Button* b = ButtonOf(button.get());
  if (!b) co_return;
  int& shown = child == kWandHint ? wandHints_ : adShelfHints_;
  // Counts the hints still running, so the bubble lasts as long as the latest one. If one starts
  // at 0 s and another at 0.5 s, the first ends at 1.1 s with the count at 1 and leaves the bubble
  // up; the second hides it at 1.6 s.
  ++shown;
  b->interactable = false;
  ShowChild(button.get(), child, true);
  co_await engine::Seconds(kHintSeconds);
  --shown;
  engine::Object* o = button.get();
  if (!o) co_return;
  // A later hint of the same kind still shows it; any hint keeps the button off.
  if (shown == 0) ShowChild(o, child, false);
  if (wandHints_ > 0 || adShelfHints_ > 0) co_return;
  // What the bar's own rules make of the button now, not what it was when
  // this hint began (an overlapping hint saw it off): off while locked or
  // while the buttons are switched off (a booster or a panel holds them).
  const engine::Object* icon = ChildAt(o, kIcon);
  const auto* image = icon ? icon->GetComponent<engine::Image>() : nullptr;
  const bool switchedOff = image && image->material;
  if (b = ButtonOf(o); b) b->interactable = !switchedOff && !ChildShown(o, kLock);
}

// Makes the click handlers and AdTEXT reachable by name through the operation table.
void FooterUITriple::RegisterOperations(engine::OperationTableOf<FooterUITriple>& ops) {
  ops.Add("AdTEXT", &FooterUITriple::AdTEXT);
  ops.Add("FreezeBTN", &FooterUITriple::FreezeBTN);
  ops.Add("ShuffleBTN", &FooterUITriple::ShuffleBTN);
  ops.Add("MagnetBTN", &FooterUITriple::MagnetBTN);
  ops.Add("MagicWoodBTN", &FooterUITriple::MagicWoodBTN);
}

}  // namespace play
