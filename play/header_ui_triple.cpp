/*
 * Runs a level's countdown and its progress count. The first frame reads the level's row for the
 * time and the goal, then starts the clock tick, the shines and the extra-time routine. Each
 * ExplodeDetection call moves the progress label on by three; near the goal it has the shelves
 * topped up, and at the goal it raises the level, pays, saves and opens the next panel. The
 * label's text is itself the stored count. GameMode's pause flag halts the clock, and a time-out
 * is reported to GameMode.
 */
#include "play/header_ui_triple.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "board/basket.h"
#include "board/item_id.h"
#include "board/shelf.h"
#include "board/shelf_pos_in_screen.h"
#include "board/spawn_shelfs.h"
#include "engine/canvas.h"
#include "engine/clip_player.h"
#include "engine/log.h"
#include "engine/object_tweens.h"
#include "engine/random.h"
#include "state/audio_controller.h"
#include "state/collectible_ui.h"
#include "state/game_mode.h"
#include "state/scene_controller.h"
#include "state/player_limits.h"

namespace play {

engine::Handle<HeaderUITriple> HeaderUITriple::Instance;

namespace {
// Serves both as the repeat interval and as the amount taken off per tick; the two must stay equal
// for the timer to run in real seconds.
constexpr float kTick = 0.1f;
constexpr float kWarningSeconds = 11.0f;
constexpr float kAfterTimeOut = 10.0f;
constexpr int kTopUpWindow = 15;
constexpr int kLastLevel = 170;
constexpr int kExtraTimeLevel = 14;
constexpr float kExtraSeconds = 30.0f;
constexpr int kCubeLevel = 9;
constexpr engine::Color kRed{1, 0, 0, 1};
constexpr engine::Color kWhite{1, 1, 1, 1};

// Accepts a text only when the whole of it is a number: "12" gives 12, while "", "12a", " 12" and
// a value too large for int give nothing.
std::optional<int> WholeNumber(std::string_view s) {
  int v = 0;
  const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  if (r.ec != std::errc() || r.ptr != s.data() + s.size() || s.empty()) return std::nullopt;
  return v;
}

}  // namespace

void HeaderUITriple::OnCreate() {
  // The first header keeps the place; a second one does not take over while it is set.
  if (!Instance) Instance = Self();
}

void HeaderUITriple::OnFirstFrame() {
  board::SpawnShelfs* spawn = board::SpawnShelfs::Instance();
  Level = spawn ? spawn->Level : -1;
  const auto row = board::ShelfPosInScreen::LevelRow(Level);
  // Without a row there is neither time nor goal, so neither the clock nor the shines are started.
  if (!row) return;
  TimeRemaining = float(row->TimeRe);
  const state::GameMode* mode = state::GameMode::Instance.get();
  // The row belongs to the spawner's level, while the label and the cube counter go by the
  // player's own.
  const int playerLevel = mode ? mode->Level : Level;
  if (engine::Label* l = LevelTXT.get()) l->SetText("مرحله " + std::to_string(playerLevel + 1));
  // Every kind counts three items, so 12 kinds give "0/36".
  if (engine::Label* p = ProgressTXT.get()) p->SetText("0/" + std::to_string(3 * row->UniItem));
  // Level counts from 0, so the counter first appears on the level labelled 11.
  if (engine::Object* cubes = CubePanel.get(); cubes && playerLevel > kCubeLevel) cubes->SetActive(true);
  InvokeRepeating("RandomizeAnimations", 1, 3);
  StartRoutine(AddExtraTime());
  InvokeRepeating("TimerClock", 0, kTick);
}

// Rounds down: 75.4 shows as 1:15 and 9.9 as 0:09.
void HeaderUITriple::ShowTime(float t) {
  engine::Label* label = TimeTXT.get();
  if (!label) return;
  const int minutes = int(std::floor(t / 60));
  const int seconds = int(std::floor(std::fmod(t, 60.0f)));
  // Steps of 0.1 can end slightly below zero. At -0.05 both parts round down to -1, and the label
  // keeps its last text.
  if (minutes < 0 && seconds < 0) return;
  char text[32];
  std::snprintf(text, sizeof text, "%d:%02d", minutes, seconds);
  label->SetText(text);
}

void HeaderUITriple::TimerClock() {
  state::GameMode* mode = state::GameMode::Instance.get();
  // Returning before anything is read leaves the time, colour and icon as they stood.
  if (mode && mode->isGamePaused) return;
  float t = TimeRemaining;
  engine::Label* label = TimeTXT.get();
  engine::Image* clock = ClockIcon.get();
  if (t > 0) {
    if (t <= kWarningSeconds) {
      if (label) {
        label->color = kRed;
        // The pulse runs its course; a tick while it plays does not restart it.
        if (auto* pulse = label->GetObject().GetComponent<engine::ClipPlayer>(); pulse && !pulse->IsPlaying())
          pulse->Play();
      }
      if (clock) clock->sprite = NewClk;
    }
    t -= kTick;
  } else {
    // The warning branch only ever turns things red, so the normal look is put back here, ready
    // for a continue.
    if (label) label->color = kWhite;
    if (clock) clock->sprite = OldClk;
    if (mode) mode->GameOver(GoldTXT ? GoldTXT->Text() : "0");
    // Keeps the next running tick from reporting the loss again at once. A time-out continue
    // overwrites it with its own time.
    t = kAfterTimeOut;
  }
  // Written last from the local copy, so a TimeRemaining set inside the GameOver call above would
  // be lost.
  TimeRemaining = t;
  ShowTime(t);
}

// Two separate choices: the visible bar moves on by one each time, while the holder whose clip
// plays is drawn at random. A sweep is seen only when both fall on the same holder.
void HeaderUITriple::RandomizeAnimations() {
  auto shine = [this](size_t i) -> engine::Object* {
    engine::Object* o = i < ShineAnimated.size() ? ShineAnimated[i].get() : nullptr;
    return o && o->ChildCount() > 0 ? o->Children()[0] : nullptr;
  };
  auto shown = [&](size_t i) {
    engine::Object* s = shine(i);
    return s && s->ActiveSelf();
  };
  // With no bar on, or the last one, the round starts at 0.
  const size_t next = shown(0) ? 1 : shown(1) ? 2 : 0;
  for (size_t i = 0; i < 3; ++i)
    if (engine::Object* s = shine(i)) s->SetActive(i == next);
  const int r = engine::Random::Range(0, 10);
  // 0 to 2 plays the first, 3 to 5 the second, anything higher the third.
  const size_t played = r <= 2 ? 0 : r <= 5 ? 1 : 2;
  if (engine::Object* o = played < ShineAnimated.size() ? ShineAnimated[played].get() : nullptr)
    if (auto* clips = o->GetComponent<engine::ClipPlayer>()) clips->Play();
}

// Reads the count back from the label, so other code must not write a different format into it. A
// text without exactly one slash is ignored.
void HeaderUITriple::ExplodeDetection() {
  engine::Label* label = ProgressTXT.get();
  if (!label) return;
  const std::string text = label->Text();
  const size_t slash = text.find('/');
  if (slash == std::string::npos || text.find('/', slash + 1) != std::string::npos) return;
  const std::string totalText = text.substr(slash + 1);
  const auto done = WholeNumber(std::string_view(text).substr(0, slash));
  const auto total = WholeNumber(totalText);
  if (!done) return;
  const int n = *done + 3;
  label->SetText(std::to_string(n) + "/" + totalText);
  // A total that is no number cannot be reached: the count shows, nothing more.
  if (!total || *total <= 0) return;
  // One step is a single set of three: with a total of 36 each call adds 1/12, and twelve calls
  // fill the bar.
  if (engine::Image* bar = ProgressBarIMG.get()) bar->SetFillAmount(bar->GetFillAmount() + 1.0f / (float(*total) / 3));
  // With a total of 36 this holds from 21 to 33. The goal itself is excluded, so that it falls
  // through to the win below.
  if (n >= *total - kTopUpWindow && n != *total) {
    CheckUniqeItemsCount();
    return;
  }
  if (n != *total) return;
  if (state::GameMode* mode = state::GameMode::Instance.get()) {
    // Comes before the kLastLevel test, which therefore reads the level as Grant leaves it.
    state::Grant(mode->Level, 1, state::kMaxLevel);
    mode->isQuit = false;
    if (mode->Level >= kLastLevel) mode->IsTempPassed = true;
    PayWin(*mode);
    mode->Saving();
  }
  // Outside the block above, so the next panel opens even without a game mode.
  MakeNextPanel();
}

// Tops up kinds that have one or two items left, so that each such kind again makes a set of
// three. Counting is finished before anything is written, so added items do not change the
// tallies.
void HeaderUITriple::CheckUniqeItemsCount() {
  struct Tally {
    int kind;
    int count = 0;
    board::Shelf* shelf = nullptr;
    size_t slot = 0;
  };
  std::vector<Tally> tallies;  // in the order each kind was first counted
  // The reference holds only until the next new kind is added, because the vector may move;
  // callers use it at once.
  auto tally = [&](int kind) -> Tally& {
    for (Tally& t : tallies)
      if (t.kind == kind) return t;
    return tallies.emplace_back(Tally{kind});
  };
  engine::World& world = GetWorld();
  for (board::Shelf* shelf : world.FindAll<board::Shelf>()) {
    // Items on a shelf whose paid lock is showing are neither counted nor topped up.
    if (engine::Object* paid = shelf->BlueLockCh.get(); paid && paid->ActiveInHierarchy()) continue;
    const std::vector<int>& items = shelf->AllItemsID();
    for (size_t i = 0; i < items.size(); ++i) {
      if (board::IsEmpty(items[i])) continue;
      Tally& t = tally(board::ItemKind(items[i]));
      ++t.count;
      // Remembers the first shelf that holds the kind among its first three entries. A kind found
      // only further back has no place to build on and is passed over below.
      if (!t.shelf && i < 3) {
        t.shelf = shelf;
        t.slot = i;
      }
    }
  }
  // Basket items count towards the three, but a basket is never chosen as the place to write.
  for (board::Basket* basket : world.FindAll<board::Basket>())
    for (int id : basket->AllItemsID())
      if (!board::IsEmpty(id)) ++tally(board::ItemKind(id)).count;

  for (const Tally& t : tallies) {
    if ((t.count != 1 && t.count != 2) || !t.shelf) continue;
    auto write = [&](size_t at) {
      std::vector<int>& items = t.shelf->AllItemsID();
      // A short list grows with empty entries first: writing at 7 in a list of six makes it eight
      // long, with entry 6 empty.
      if (items.size() <= at) items.resize(at + 1, board::ShelfPosInScreen::EmptyKey);
      items[at] = t.kind;
    };
    // New items go three and six entries after the found one. A kind with two left gets one more;
    // a single item in slot 1 gets copies at 4 and 7.
    write(t.slot + 3);
    if (t.count == 1) write(t.slot + 6);
    t.shelf->HandleItemChange(true);
  }
}

engine::Routine HeaderUITriple::AddExtraTime() {
  state::GameMode* mode = state::GameMode::Instance.get();
  if (!mode || !mode->isExtraTime) co_return;
  // Waits longer when the magnet extra was chosen too, so the two do not start together.
  co_await engine::Seconds(mode->isExtraMagnet ? 3.0f : 1.0f);
  // Fetched again, as the game mode may have gone during the wait.
  mode = state::GameMode::Instance.get();
  if (!mode || mode->Level < kExtraTimeLevel) co_return;
  engine::Object* combo = GetWorld().Find("Combo");
  engine::Object* timer = GetWorld().Find("TimerBackGround");
  if (!combo || !timer || combo->ChildCount() == 0) co_return;
  // The callback may run after this header is gone, so it holds a handle and checks it instead of
  // capturing this. The time is added by the routine it starts, not here.
  engine::Handle<HeaderUITriple> self = Self();
  state::CollectibleUI::Create(GetWorld(), ClockTemplate, combo, combo->Children()[0]->GetTransform().Position(),
                               timer->GetTransform().Position(),
                               [self] {
                                 if (HeaderUITriple* h = self.get()) h->StartRoutine(h->ExtraTimnEffect());
                               },
                               0, 1);
}

engine::Routine HeaderUITriple::ExtraTimnEffect() {
  engine::Object* time = TimeTXT ? &TimeTXT->GetObject() : nullptr;
  if (time) time->SetActive(false);
  if (engine::Object* added = AddTimeText.get()) added->SetActive(true);
  if (engine::Object* timer = GetWorld().Find("TimerBackGround")) {
    engine::Object& burst = GetWorld().Instantiate(TimerExplode, &GetObject());
    burst.GetTransform().SetPosition(timer->GetTransform().Position());
    auto& canvas = burst.AddComponent<engine::Canvas>();
    canvas.overrideSorting = true;
    canvas.sortingOrder = 100;
    engine::ScaleTo(burst, engine::Vec3{8, 5, 8}, 0.5f);
    // The delay equals the length of the scaling, so the star goes as soon as it is fully grown.
    GetWorld().Destroy(burst, 0.5f);
  }
  // Added before the wait, so the countdown has the extra seconds while the text still plays.
  // Without a clip player there is no wait, and the time label returns at once.
  TimeRemaining += kExtraSeconds;
  if (engine::Object* added = AddTimeText.get())
    if (auto* clips = added->GetComponent<engine::ClipPlayer>()) co_await engine::WhilePlaying(*clips);
  if (engine::Object* added = AddTimeText.get()) added->SetActive(false);
  // Goes through the handle again, because the pointer taken at the top may be stale after the
  // wait.
  if (TimeTXT) TimeTXT->GetObject().SetActive(true);
}

// OnFirstFrame starts "TimerClock" and "RandomizeAnimations" by these names, so both places must
// change together.
void HeaderUITriple::RegisterOperations(engine::OperationTableOf<HeaderUITriple>& ops) {
  ops.Add("TimerClock", &HeaderUITriple::TimerClock);
  ops.Add("RandomizeAnimations", &HeaderUITriple::RandomizeAnimations);
  ops.Add("ExplodeDetection", &HeaderUITriple::ExplodeDetection);
  ops.Add("CheckUniqeItemsCount", &HeaderUITriple::CheckUniqeItemsCount);
  ops.Add("MakeNextPanel", &HeaderUITriple::MakeNextPanel);
  ops.Add("NextLevel", &HeaderUITriple::NextLevel);
}

}  // namespace play
