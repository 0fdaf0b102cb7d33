#include "board_bot.h"

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <map>
#include <optional>
#include <string_view>
#include <tuple>
#include <vector>

#include "app/game_scenes.h"
#include "board/item_id.h"
#include "board/level_session.h"
#include "board/shelf_pos_in_screen.h"
#include "engine/bug.h"
#include "engine/data_dir.h"
#include "engine/file_swap.h"
#include "engine/log.h"
#include "engine/button.h"
#include "engine/object_tweens.h"
#include "play/booster_kit.h"
#include "play/footer_layout.h"
#include "play/footer_ui_triple.h"
#include "play/header_ui_triple.h"
#include "play/magic_wood_option.h"
#include "state/save_folder_lock.h"
#include "state/save_load.h"
#include "state/save_text.h"

namespace tools {
namespace {

using board::Basket;
using board::LevelSession;
using board::Shelf;

constexpr int kMoveLimit = 1500;

struct Move {
  engine::Object* from = nullptr;
  engine::Object* to = nullptr;
  int kind = 0;
  int score = 0;
  int fromShelf = -1, toShelf = -1;  // shelf indices, -1 for a basket
};

struct Source {
  engine::Object* object;
  int kind;
  int shelf;  // -1 for a basket
  bool emptiesFront;
};

bool Open(const Shelf& s) { return s.GetObject().CompareTag("MainShelf"); }

// The kinds of a shelf's front row as the player sees them.
std::vector<int> Front(const Shelf& s) {
  std::vector<int> out;
  for (size_t i = 0; i < 3; ++i) out.push_back(s.Items().EntryAt(i));
  return out;
}

// How much a move helps: completing a triple first, then making a pair that
// has room for its third, then anything that does not fill the last free slots.
int Score(const std::vector<int>& target, int kind, int visible, bool emptiesSource, bool fromBasket, int freeSlots) {
  int same = 0, empty = 0;
  for (int id : target) {
    if (board::IsEmpty(id)) ++empty;
    else if (board::ItemKind(id) == kind) ++same;
  }
  if (same == 2) return 1000;
  int score = 0;
  if (same == 1 && empty == 2) score = visible >= 3 ? 300 : 100;
  else if (same == 0 && empty == 3) score = 20;
  else score = 10;
  if (fromBasket) score -= freeSlots <= 3 ? 30 : 5;  // a basket item takes a free slot for good
  if (emptiesSource) score -= 4;                      // the back row then fills the front
  return score;
}

std::optional<Move> BestDirectMove(const std::vector<Shelf*>& shelves, const std::vector<Source>& sources,
                                   const std::vector<int>& visible, int freeSlots,
                                   const std::deque<std::tuple<int, int, int>>& recent);
std::optional<Move> GatherMove(const std::vector<Shelf*>& shelves, const std::vector<Source>& sources);
std::optional<Move> DigMove(const std::vector<Shelf*>& shelves);

std::optional<Move> ChooseMove(LevelSession& session, const std::deque<std::tuple<int, int, int>>& recent,
                               bool looping) {
  std::vector<Shelf*> shelves = session.Shelves();
  std::vector<Basket*> baskets = session.Baskets();
  std::vector<Source> sources;
  for (size_t i = 0; i < shelves.size(); ++i) {
    Shelf& s = *shelves[i];
    if (!Open(s)) continue;
    const std::vector<int> front = Front(s);
    int items = 0;
    for (int id : front) items += board::IsEmpty(id) ? 0 : 1;
    for (int k = 0; k < 3; ++k) {
      engine::Object* slot = s.First6SpriteGO[size_t(k)].get();
      if (slot && slot->CompareTag("Movable")) sources.push_back({slot, board::ItemKind(front[size_t(k)]), int(i), items == 1});
    }
  }
  for (Basket* b : baskets) {
    if (b->AllItemsID().empty() || !b->MiddleSprite) continue;
    engine::Object& item = b->MiddleSprite->GetObject();
    if (item.CompareTag("Movable")) sources.push_back({&item, board::ItemKind(b->AllItemsID().front()), -1, false});
  }
  // How many of each kind the player can see: fronts, back rows, basket items.
  std::vector<int> visible(1000, 0);
  int freeSlots = 0;
  for (Shelf* s : shelves) {
    if (!Open(*s)) continue;
    for (size_t i = 0; i < 6; ++i) {
      const int id = s->Items().EntryAt(i);
      if (!board::IsEmpty(id) && board::ItemKind(id) < 1000) ++visible[size_t(board::ItemKind(id))];
      if (board::IsEmpty(id) && i < 3) ++freeSlots;
    }
  }
  for (const Source& src : sources)
    if (src.shelf < 0 && src.kind < 1000) ++visible[size_t(src.kind)];
  std::optional<Move> best = BestDirectMove(shelves, sources, visible, freeSlots, recent);
  if (best && best->score >= 300) return best;
  if (std::optional<Move> plan = GatherMove(shelves, sources); plan && !looping) return plan;
  if (std::optional<Move> dig = DigMove(shelves)) return dig;
  return best;
}

std::optional<Move> BestDirectMove(const std::vector<Shelf*>& shelves, const std::vector<Source>& sources,
                                   const std::vector<int>& visible, int freeSlots,
                                   const std::deque<std::tuple<int, int, int>>& recent) {
  std::optional<Move> best;
  for (size_t t = 0; t < shelves.size(); ++t) {
    Shelf& target = *shelves[t];
    if (!Open(target) || target.isProcessing()) continue;
    const std::vector<int> front = Front(target);
    for (int k = 0; k < 3; ++k) {
      engine::Object* slot = target.First6SpriteGO[size_t(k)].get();
      if (!slot || !slot->CompareTag("Empty")) continue;
      for (const Source& src : sources) {
        if (src.shelf == int(t)) continue;
        bool back = false;
        for (const auto& [kind, from, to] : recent) back = back || (kind == src.kind && from == int(t) && to == src.shelf);
        if (back) continue;
        int score = Score(front, src.kind, src.kind < 1000 ? visible[size_t(src.kind)] : 0, src.emptiesFront,
                          src.shelf < 0, freeSlots);
        for (const auto& r : recent) score -= std::get<0>(r) == src.kind ? 3 : 0;
        if (!best || score > best->score) best = Move{src.object, slot, src.kind, score, src.shelf, int(t)};
      }
    }
  }
  return best;
}

// Works toward a triple of a kind that shows three times: on the shelf that
// already holds most of it, clear out the other items, then bring the kind in.
std::optional<Move> GatherMove(const std::vector<Shelf*>& shelves, const std::vector<Source>& sources) {
  std::vector<int> shown(1000, 0);
  for (const Source& src : sources)
    if (src.kind < 1000) ++shown[size_t(src.kind)];
  struct Plan {
    size_t shelf;
    int kind;
    int cost;
  };
  std::optional<Plan> plan;
  for (size_t t = 0; t < shelves.size(); ++t) {
    if (!Open(*shelves[t]) || shelves[t]->isProcessing()) continue;
    const std::vector<int> front = Front(*shelves[t]);
    for (int id : front) {
      if (board::IsEmpty(id)) continue;
      const int k = board::ItemKind(id);
      if (k >= 1000 || shown[size_t(k)] < 3) continue;
      int have = 0, others = 0;
      for (int f : front) {
        if (board::IsEmpty(f)) continue;
        if (board::ItemKind(f) == k) ++have;
        else ++others;
      }
      const int cost = others + (3 - have);
      if (!plan || cost < plan->cost) plan = Plan{t, k, cost};
    }
  }
  if (!plan) return std::nullopt;
  Shelf& target = *shelves[plan->shelf];
  const std::vector<int> front = Front(target);
  // Room in the target: bring a copy of the kind from elsewhere.
  for (int slot = 0; slot < 3; ++slot) {
    engine::Object* to = target.First6SpriteGO[size_t(slot)].get();
    if (!to || !to->CompareTag("Empty")) continue;
    for (const Source& src : sources) {
      if (src.kind == plan->kind && src.shelf != int(plan->shelf)) {
        return Move{src.object, to, src.kind, 200, src.shelf, int(plan->shelf)};
      }
    }
  }
  // No room: move one of the other items out to a free slot on another shelf.
  for (int slot = 0; slot < 3; ++slot) {
    const int id = front[size_t(slot)];
    if (board::IsEmpty(id) || board::ItemKind(id) == plan->kind) continue;
    engine::Object* from = target.First6SpriteGO[size_t(slot)].get();
    if (!from || !from->CompareTag("Movable")) continue;
    for (size_t t = 0; t < shelves.size(); ++t) {
      if (t == plan->shelf || !Open(*shelves[t]) || shelves[t]->isProcessing()) continue;
      for (int k = 0; k < 3; ++k) {
        engine::Object* to = shelves[t]->First6SpriteGO[size_t(k)].get();
        if (to && to->CompareTag("Empty")) return Move{from, to, board::ItemKind(id), 150, int(plan->shelf), int(t)};
      }
    }
  }
  return std::nullopt;
}

// Nothing to gather: empty the front of the shelf with the fewest front items
// and rows behind them, so its next row comes forward.
std::optional<Move> DigMove(const std::vector<Shelf*>& shelves) {
  // Kinds showing in the open fronts.
  std::map<int, int> fronts;
  int free = 0;
  for (const Shelf* s : shelves) {
    if (!Open(*s)) continue;
    for (int id : Front(*s)) {
      if (board::IsEmpty(id)) ++free;
      else ++fronts[board::ItemKind(id)];
    }
  }
  // Dig where the row behind completes what the fronts show, cheaply.
  std::optional<size_t> dig;
  int bestValue = 0;
  for (size_t t = 0; t < shelves.size(); ++t) {
    const Shelf& s = *shelves[t];
    if (!Open(s) || s.isProcessing() || s.Items().AllItemsID().size() <= 3) continue;
    int items = 0;
    for (int id : Front(s)) items += board::IsEmpty(id) ? 0 : 1;
    if (items == 0 || items > free - (3 - items)) continue;
    int value = 100, back = 0;
    for (size_t i = 3; i < 6; ++i) {
      const int id = s.Items().EntryAt(i);
      if (board::IsEmpty(id)) continue;
      ++back;
      auto it = fronts.find(board::ItemKind(id));
      if (it != fronts.end()) value += it->second >= 2 ? 20 : 6;
    }
    value -= 4 * back + 5 * items;
    if (!dig || value > bestValue) {
      bestValue = value;
      dig = t;
    }
  }
  if (!dig) return std::nullopt;
  Shelf& from = *shelves[*dig];
  for (int slot = 0; slot < 3; ++slot) {
    engine::Object* item = from.First6SpriteGO[size_t(slot)].get();
    if (!item || !item->CompareTag("Movable")) continue;
    const int kind = board::ItemKind(from.Items().EntryAt(size_t(slot)));
    std::optional<Move> best;
    for (size_t t = 0; t < shelves.size(); ++t) {
      if (t == *dig || !Open(*shelves[t]) || shelves[t]->isProcessing()) continue;
      const std::vector<int> front = Front(*shelves[t]);
      int same = 0;
      for (int id : front) same += !board::IsEmpty(id) && board::ItemKind(id) == kind ? 1 : 0;
      for (int k = 0; k < 3; ++k) {
        engine::Object* to = shelves[t]->First6SpriteGO[size_t(k)].get();
        if (to && to->CompareTag("Empty") && (!best || same > best->score)) {
          best = Move{item, to, kind, same, int(*dig), int(t)};
        }
      }
    }
    if (best) return best;
  }
  return std::nullopt;
}

int ClearedItems(LevelSession& session, int start) { return start - session.ItemsLeft(); }

using play::Booster;

// The level's timer: the header's when there is one (a freeze stops it).
double SecondsLeft(LevelSession& session, double start, int limit) {
  if (play::HeaderUITriple* header = play::HeaderUITriple::Instance.get()) return header->TimeRemaining;
  return double(limit) - (session.GetWorld().GetTime().Now() - start);
}

bool Usable(LevelSession& session, Booster b) {
  play::FooterUITriple* bar = play::FooterUITriple::Instance.get();
  engine::Object* button = bar ? bar->Buttons[size_t(b)].get() : nullptr;
  auto* click = button ? button->GetComponent<engine::Button>() : nullptr;
  return click && click->interactable && play::ChildShown(button, play::kCountBadge) &&
         play::BoosterCount(session.Mode(), b) > 0;
}

// Presses the button as a finger would and waits until the booster is done
// with the board; false when nothing was spent.
bool UseBooster(LevelSession& session, Booster b, BotResult& r) {
  if (!Usable(session, b)) return false;
  const int before = play::BoosterCount(session.Mode(), b);
  session.Tap(LevelSession::CenterOf(*play::FooterUITriple::Instance->Buttons[size_t(b)]));
  if (play::BoosterCount(session.Mode(), b) == before) return false;
  ++r.boostersUsed[size_t(b)];
  session.GetHarness().StepUntil([&] { return !play::BoardBoosterRunning(session.GetWorld()); }, 1800);
  session.Settle(600);
  return true;
}

// What a player reaches for: the freeze when time runs short, and with no
// good move left the magnet, then the wand, then the shuffle.
bool ReachForBooster(LevelSession& session, const std::optional<Move>& best, int freeSlots, double secondsLeft,
                     BotResult& r) {
  if (secondsLeft < 40 && !session.GetWorld().Find(play::kFrozenName) && UseBooster(session, Booster::Freeze, r))
    return true;
  const bool stuck = !best || best->score < 100;
  if (!stuck || freeSlots > 3) return false;
  for (Booster b : {Booster::Magnet, Booster::MagicWood, Booster::Shuffle})
    if (UseBooster(session, b, r)) return true;
  return false;
}

bool TutorialShown() {
  play::FooterUITriple* bar = play::FooterUITriple::Instance.get();
  if (!bar) return false;
  for (const auto& panel : bar->TutorialPanel)
    if (panel && panel->ActiveSelf()) return true;
  return false;
}

int FreeFrontSlots(LevelSession& session) {
  int free = 0;
  for (Shelf* s : session.Shelves())
    if (Open(*s)) free += s->Items().FreeFrontSlots();
  return free;
}

}  // namespace

BotResult PlayLevel(int level, uint64_t seed, int coins, const std::filesystem::path& data, bool boosters) {
  BotResult r;
  r.level = level;
  r.seed = seed;
  const bool whole = !data.empty();
  LevelSession session({.level = level,
                        .seed = seed,
                        .coins = coins,
                        .shuffles = 4,  // what a new save owns
                        .loadLevel = false,
                        .extendScene = whole ? nullptr : std::function<void(engine::World&)>(play::AddHeaderAndFooter),
                        .dataFolder = data,
                        .keepSavedPlayer = whole});
  play::MagicWoodOption::GlobalReferenceID = -1;
  state::GameMode& mode = session.Mode();
  if (!whole) {
    // Without boosters the first-use tutorials count as seen: they wait for the booster.
    mode.isFirstMagnet = mode.isFirstShuffle = mode.isFirstMagicWood = mode.isFirstFreeze = !boosters;
    if (!session.LoadLevel()) {
      r.stop = "no level";
      return r;
    }
  }
  if (whole) {
    // The game's own level scene (header, booster bar, panels) on the player state kept in `data`,
    // entered as the scene switch enters it.
    app::RegisterGameScenes(session.GetWorld());
    r.level = mode.Level;
    mode.isInTripleSc = true;
    mode.isQuit = true;
    mode.Saving();
    if (!session.LoadLevel()) {
      r.stop = "no level";
      return r;
    }
  }
  const int catalogue = board::SpawnShelfs::Instance() ? board::SpawnShelfs::Instance()->Level : level;
  const auto row = board::ShelfPosInScreen::LevelRow(catalogue);
  if (!ENGINE_CHECK(row, "PlayLevel: give a level from 0 to 169")) {
    r.stop = "no level";
    return r;
  }
  const int limit = row->TimeRe;
  const double start = session.GetWorld().GetTime().Now();
  const int hearts = session.Mode().HeartCount;
  session.Settle();
  const int items = session.ItemsLeft();
  std::deque<std::tuple<int, int, int>> recent;
  std::map<size_t, int> seen;
  r.stop = "move limit";
  while (r.moves < kMoveLimit) {
    if (session.ItemsLeft() == 0) {
      r.stop = "cleared";
      break;
    }
    engine::World& world = session.GetWorld();
    // The shuffle offer points at the shuffle button: a player takes it.
    if (boosters && world.Find("ShuffleTutorialPanel") && UseBooster(session, Booster::Shuffle, r)) continue;
    if (session.Mode().HeartCount < hearts || world.Find("GameOverPanel(Clone)") || world.Find("RetryPanel(Clone)") ||
        world.Find("ShuffleTutorialPanel")) {
      r.stop = "board full";
      break;
    }
    // The bot pauses nothing itself: a pause without a freeze is the time-out
    // (or, with no free slot, the board-full panel).
    const bool lost = mode.isGamePaused && !world.Find(play::kFrozenName);
    if (SecondsLeft(session, start, limit) <= 0 || lost) {
      r.stop = lost && FreeFrontSlots(session) == 0 ? "board full" : "time out";
      break;
    }
    // A first-use tutorial holds the board until its booster is used, as it would for a player.
    if (TutorialShown() && !play::BoardBoosterRunning(world)) {
      bool used = false;
      for (Booster b : {Booster::Magnet, Booster::Shuffle, Booster::MagicWood, Booster::Freeze})
        used = used || UseBooster(session, b, r);
      if (used) continue;
    }
    // A board seen before means the plans go round in circles: dig instead.
    size_t hash = 0;
    for (Shelf* s : session.Shelves())
      for (int id : s->AllItemsID()) hash = hash * 1000003u + size_t(id);
    const bool looping = ++seen[hash] > 1;
    std::optional<Move> move = ChooseMove(session, recent, looping);
    if (boosters && ReachForBooster(session, move, FreeFrontSlots(session), SecondsLeft(session, start, limit), r))
      continue;
    if (!move) {
      // Open a paid shelf when the wallet allows it.
      bool paid = false;
      for (Shelf* s : session.Shelves()) {
        if (s->IsClosed() && s->BlueLockCh && s->BlueLockCh->ActiveSelf() && session.Mode().Coin >= 40) {
          s->AdButtonClick();
          session.GetHarness().StepSeconds(2);
          paid = true;
          break;
        }
      }
      if (paid) continue;
      r.stop = FreeFrontSlots(session) == 0 ? "board full" : "no move";
      break;
    }
    session.GetHarness().StepUntil([&] { return !engine::IsTweening(*move->from); }, 60);
    session.Drag(LevelSession::CenterOf(*move->from), LevelSession::CenterOf(*move->to));
    ++r.moves;
    if (std::getenv("VELUMBRA_BOT_TRACE")) {
      std::fprintf(stderr, "move %d: kind %d from %d to %d score %d, items %d\n", r.moves, move->kind, move->fromShelf,
                   move->toShelf, move->score, session.ItemsLeft());
    }
    recent.emplace_back(move->kind, move->fromShelf, move->toShelf);
    if (recent.size() > 6) recent.pop_front();
    if (!session.Settle(600)) {
      // A release the board ignored: let go once more where the item is.
      if (auto* p = session.Player(); p && p->TargetItem) session.Release(LevelSession::CenterOf(*p->TargetItem));
      session.Settle(600);
    }
  }
  session.GetHarness().StepSeconds(1);
  if (whole && session.ItemsLeft() == 0) {
    // The win sequence to its end: the finish panel's buttons take taps.
    r.winSequenceEnded = session.GetHarness().StepUntil(
        [&session] {
          engine::Object* finish = session.GetWorld().Find("NextPanel(Clone)");
          engine::Object* next = finish ? finish->FindChild("Menu/NextBTN") : nullptr;
          auto* button = next ? next->GetComponent<engine::Button>() : nullptr;
          return button && button->IsInteractable();
        },
        60 * 20);
  }
  if (whole) {
    // What the file holds once the writer is done, which is what a restart finds.
    state::SaveLoad::Flush();
    std::string error;
    engine::SmallFile file = engine::ReadSmallFile(state::SaveLoad::GetPath(), state::kMaxSaveTextBytes);
    const state::SaveTextResult saved = state::ReadSaveText(file.text.value_or(""));
    if (saved) {
      const state::SaveData& d = *saved.record;
      r.player = BotPlayer{d.Level, d.Gold, d.Gem, d.Cube, d.Coin, d.HeartCount};
      r.unsaved = d.Level != mode.Level || d.Gold != mode.Gold || d.Gem != mode.Gem || d.Cube != mode.Cube ||
                  d.Coin != mode.Coin || d.HeartCount != mode.HeartCount;
    }
  }
  r.itemsLeft = session.ItemsLeft();
  r.clears = ClearedItems(session, items) / 3;
  r.cleared = r.itemsLeft == 0;
  if (r.cleared) r.stop = "cleared";
  r.clockSeconds = r.stop == "time out" ? 0.0 : std::max(0.0, SecondsLeft(session, start, limit));
  return r;
}

int RunBot(const BotRequest& request) {
  engine::Log::SetQuiet(true);
  auto print = [](const BotResult& r) {
    std::printf(
        "{\"level\": %d, \"seed\": %llu, \"moves\": %d, \"clears\": %d, \"itemsLeft\": %d, \"clock\": %.1f, "
        "\"cleared\": %s, \"stop\": \"%s\", "
        "\"boostersUsed\": {\"wand\": %d, \"magnet\": %d, \"shuffle\": %d, \"freeze\": %d}}\n",
        r.level, static_cast<unsigned long long>(r.seed), r.moves, r.clears, r.itemsLeft, r.clockSeconds,
        r.cleared ? "true" : "false", r.stop.c_str(), r.boostersUsed[0], r.boostersUsed[1], r.boostersUsed[2],
        r.boostersUsed[3]);
    if (r.player)
      std::printf("{\"saved\": {\"Level\": %d, \"Gold\": %d, \"Gem\": %d, \"Cube\": %d, \"Coin\": %d, "
                  "\"HeartCount\": %d}, \"winSequenceEnded\": %s}\n",
                  r.player->level, r.player->gold, r.player->gem, r.player->cube, r.player->coin, r.player->hearts,
                  r.winSequenceEnded ? "true" : "false");
    std::fflush(stdout);
  };
  if (request.all) {
    int cleared = 0, runs = 0;
    for (int l = 0; l < board::ShelfPosInScreen::LevelCount; ++l) {
      for (int s = 1; s <= request.seeds; ++s) {
        const BotResult r = PlayLevel(l, uint64_t(s), request.coins, {}, request.boosters);
        print(r);
        cleared += r.cleared ? 1 : 0;
        ++runs;
      }
    }
    std::printf("{\"runs\": %d, \"cleared\": %d}\n", runs, cleared);
    return 0;
  }
  state::SaveFolderLock lock;
  if (!request.data.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(request.data, ec);
    if (ec || !std::filesystem::is_directory(request.data)) {
      std::fprintf(stderr, "board-tool: --data needs a folder it can write: %s\n", request.data.string().c_str());
      return 2;
    }
    // One copy of the game, or of this tool, per data folder.
    engine::DataDir::Override(request.data);
    if (lock = state::SaveFolderLock::Take(); !lock.Held()) {
      std::fprintf(stderr, "board-tool: %s\n", lock.Error().c_str());
      return 1;
    }
  }
  const BotResult r = PlayLevel(request.level, request.seed, request.coins, request.data, request.boosters);
  print(r);
  if (!request.data.empty() && !r.player) {
    std::fprintf(stderr, "board-tool: the save file in %s cannot be read back (see save_error.log there)\n",
                 request.data.string().c_str());
    return 1;
  }
  if (r.player && r.unsaved) {
    std::fprintf(stderr, "board-tool: the last save did not reach %s; the saved line shows what the file holds (see save_error.log there)\n",
                 request.data.string().c_str());
    return 1;
  }
  return 0;
}

}  // namespace tools
