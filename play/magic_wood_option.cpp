/*
 * Plays the wand booster: the wand slides to x = 0, turns the board's items of the chosen kinds
 * into the reference kind, then slides back and destroys itself. Each stage starts the next: the
 * slide's completion starts MagicStart, which waits for the tweens that Sink collected, removes
 * the bolts that Line collected, restores the shelves and calls BackToStart. GlobalReferenceID has
 * to be set before MagicStart runs. Callbacks go through handles, so a wand destroyed midway
 * doesn't continue the chain.
 */
#include "play/magic_wood_option.h"

#include <algorithm>

#include "board/combo.h"
#include "board/item_id.h"
#include "board/level_templates.h"
#include "board/player_triple.h"
#include "board/shelf_items.h"
#include "engine/canvas.h"
#include "engine/image.h"
#include "engine/layout_group.h"
#include "engine/line_renderer.h"
#include "engine/object_tweens.h"
#include "engine/rect_transform.h"
#include "play/booster_kit.h"
#include "state/game_mode.h"
#include "state/line_controller.h"
#include "state/ui_kit.h"

namespace play {

namespace {

constexpr float kSinkDistance = 22.8147f;
constexpr float kSinkSeconds = 0.5f;
constexpr float kSettleSeconds = 0.1f;
constexpr int kBurstSortingOrder = 20;
constexpr float kBurstScale = 3.5f;

// A cube stays a cube: it becomes the cube form of the reference kind, and a plain item becomes
// the plain one.
int Turned(int id, int reference) { return board::IsCube(id) ? board::CubeItem(reference) : reference; }

}  // namespace

// MagicStart calls this again after the slide, so the kinds come from the board as it is at that
// moment.
std::vector<int> WandKinds(engine::World& world, int referenceKind) {
  return TopKinds(FrontTally(Board(world), referenceKind));
}

void MagicWoodOption::OnFirstFrame() {
  engine::World& world = GetWorld();
  // Paired with EndBoardBooster in OnDestroy, so the booster is also ended when the wand is
  // destroyed before finishing.
  StartBoardBooster(world);
  engine::RectTransform& rect = engine::RectOf(GetObject());
  StartPos = rect.AnchoredPosition();
  engine::Handle<MagicWoodOption> self = Self();
  // Only x changes; the wand keeps its own height.
  engine::AnchorMoveTo(rect, engine::Vec2{0, StartPos.y}, MagicDuration)->OnComplete([self] {
    if (MagicWoodOption* m = self.get()) m->StartRoutine(m->MagicStart());
  });
}

void MagicWoodOption::Line(engine::Object& target) {
  if (!lightning.build) return;
  engine::Object& line = GetWorld().Instantiate(lightning, GetWorld().Find(kLevelCanvas));
  // Remembered because a bolt has no lifetime of its own here; MagicStart destroys them all once
  // the sinking is over.
  Alllightnings.push_back(&line);
  const engine::Object* from = FirstPos.get();
  if (auto* c = line.GetComponent<state::LineController>())
    c->AssignTarget(from ? from->GetTransform().Position() : GetTransform().Position(), target);
}

void MagicWoodOption::Light(engine::Object& slot) {
  if (!RoundLightParticle.build) return;
  engine::Object& light = GetWorld().Instantiate(RoundLightParticle, GetWorld().Find(kLevelCanvas));
  light.GetTransform().SetPosition(slot.GetTransform().Position());
  // Lives as long as the slot's sink takes.
  GetWorld().Destroy(light, kSinkSeconds);
}

// Moves the slot down and then runs `done`, which shows the changed item. The slot isn't moved
// back here: that is left to the shelf's row layout or to the basket's callback.
void MagicWoodOption::Sink(engine::Object& slot, std::function<void()> done) {
  engine::RectTransform& rect = engine::RectOf(slot);
  engine::Vec2 to = rect.AnchoredPosition();
  to.y -= kSinkDistance;
  engine::Handle<engine::Object> at = &slot;
  engine::Handle<MagicWoodOption> self = Self();
  engine::TweenPtr move = engine::AnchorMoveTo(rect, to, kSinkSeconds);
  move->OnComplete([self, at, done = std::move(done)] {
    MagicWoodOption* m = self.get();
    engine::Object* o = at.get();
    // If the wand or the slot is gone by then, neither `done` nor the burst runs.
    if (!m || !o) return;
    // Comes before the burst, whose position is read afterwards: a basket item is already back in
    // its place by then.
    done();
    if (m->explodeParticle.build)
      board::SpawnBurst(m->GetWorld(), m->explodeParticle, o->GetTransform().Position(), kBurstSortingOrder, kBurstScale);
  });
  // MagicStart waits on this list, so a sink left out of it could be cut short by the clean-up.
  moves_.push_back(move);
}

engine::Routine MagicWoodOption::MagicStart() {
  engine::World& world = GetWorld();
  PlaySound(state::AudioNames::sound_wand);
  const int reference = GlobalReferenceID;
  // Chosen once, before any item changes, because the turned items would alter the tally.
  const std::vector<int> targets = WandKinds(world, reference);
  auto isTarget = [&](int id) {
    // Empty places are never filled, and items already of the reference kind are left alone.
    if (board::IsEmpty(id)) return false;
    const int kind = board::ItemKind(id);
    return kind != reference && std::find(targets.begin(), targets.end(), kind) != targets.end();
  };
  const BoardParts board = Board(world);
  for (board::Shelf* s : board.shelves) {
    // The rows' layout stays off while their slots are tweened, and comes back on after the
    // settling pause.
    SetArrangement(s->FrontPanel.get(), false);
    SetArrangement(s->BackPanel.get(), false);
    // The refresh runs when the sink ends, half a second later, so it holds a handle rather than
    // the raw pointer.
    engine::Handle<board::Shelf> shelf = s->Self();
    auto refresh = [shelf] {
      if (board::Shelf* sh = shelf.get()) sh->ModifyItem({}, false);
    };
    std::vector<int>& items = s->AllItemsID();
    for (size_t i = 0; i < items.size(); ++i) {
      if (!isTarget(items[i])) continue;
      // The stored id changes at once, while the picture follows in `refresh`. Indices 0 to 2 are
      // the front row and 3 to 5 the row behind; from 6 on there is no slot to animate, so only
      // the id changes.
      items[i] = Turned(items[i], reference);
      if (i >= 6) continue;
      engine::Object* slot = s->First6SpriteGO[i].get();
      if (!slot) continue;
      Line(*slot);
      if (i < 3) {
        Light(*slot);
      } else {
        // A back-row slot is drawn higher and in the front colour while it sinks. The loop after
        // the wait sets order 1 and the back colour again.
        board::SetSortingOrder(*slot, 3);
        if (engine::Image* image = s->SlotImage(int(i))) image->color = board::kDefColor;
      }
      Sink(*slot, refresh);
    }
  }
  for (board::Basket* b : board.baskets) {
    SetArrangement(b->FrontPanel.get(), false);
    std::vector<int>& items = b->AllItemsID();
    for (size_t i = 0; i < items.size(); ++i) {
      if (!isTarget(items[i])) continue;
      items[i] = Turned(items[i], reference);
      // Only the basket's first item is animated; those after it just change their id.
      if (i != 0) continue;
      engine::Object* shown = ChildAt(b->FrontPanel.get(), 1);
      if (!shown) continue;
      Line(*shown);
      if (engine::Object* back = ChildAt(b->FrontPanel.get(), 0)) board::SetSortingOrder(*back, 6);
      engine::Handle<board::Basket> basket = b->Self();
      engine::Handle<engine::Object> item = shown;
      // Taken before Sink starts moving the item, since the callback needs the original place.
      const engine::Vec2 place = engine::RectOf(*shown).AnchoredPosition();
      Sink(*shown, [basket, item, place] {
        // A basket's front has no row to put the sunk item back: it goes back
        // here, or the basket shows its next item out of place for good.
        if (engine::Object* o = item.get()) engine::RectOf(*o).SetAnchoredPosition(place);
        // The basket's arrangement is switched on again here because the later restore loop covers
        // shelves only.
        if (board::Basket* bk = basket.get()) {
          bk->HandleItemChange();
          SetArrangement(bk->FrontPanel.get(), true);
        }
      });
    }
  }
  // With nothing sunk the list is empty and the condition holds straight away.
  co_await engine::Until([this] {
    return std::none_of(moves_.begin(), moves_.end(), [](const engine::TweenPtr& t) { return t->IsActive(); });
  });

  for (engine::Handle<engine::Object>& line : Alllightnings)
    if (engine::Object* o = line.get()) world.Destroy(*o);
  Alllightnings.clear();
  // Shelves are looked up afresh after each wait, as the pointers gathered earlier may no longer
  // be valid.
  for (board::Shelf* s : board::AllShelves(world)) s->ModifyItem({}, false);
  co_await engine::Seconds(kSettleSeconds);
  for (board::Shelf* s : board::AllShelves(world)) {
    SetArrangement(s->FrontPanel.get(), true);
    SetArrangement(s->BackPanel.get(), true);
    for (int i = 3; i < 6; ++i) {
      if (engine::Object* slot = s->First6SpriteGO[size_t(i)].get()) board::SetSortingOrder(*slot, 1);
      // Only an image in exactly the front colour is dimmed; one with another colour keeps it.
      if (engine::Image* image = s->SlotImage(i); image && image->color == board::kDefColor) image->color = board::kBackColor;
    }
    s->ModifyItem({}, true);
  }
  co_await engine::Seconds(kSettleSeconds);
  BackToStart();
}

// Destroying the object at the end of the slide is what triggers OnDestroy and so ends the
// booster.
void MagicWoodOption::BackToStart() {
  engine::Handle<MagicWoodOption> self = Self();
  engine::AnchorMoveTo(engine::RectOf(GetObject()), StartPos, MagicDuration)->OnComplete([self] {
    if (MagicWoodOption* m = self.get()) m->GetWorld().Destroy(m->GetObject());
  });
}

void MagicWoodOption::OnDestroy() { EndBoardBooster(GetWorld()); }

engine::Template MakeMagicWoodTemplate() {
  return {"MagicWoodOBJ", [](engine::Object& root) {
            engine::World& w = root.GetWorld();
            engine::RectOf(root).Place(state::ui::kCentre, {300, 300});
            auto& canvas = root.AddComponent<engine::Canvas>();
            canvas.overrideSorting = true;
            // Above the round light's 12 and the burst's 20, but below the panels, which start at
            // 200.
            canvas.sortingOrder = 90;
            state::ui::Picture(w, "Wand", "wand", root, {300, 300}, {});
            engine::Object& tip = state::ui::Node(w, "Tip", root, {10, 10}, {-100, 110});
            auto& wand = root.AddComponent<MagicWoodOption>();
            // Bolts start from this child at the wand's tip; without it Line falls back to the
            // wand's own position.
            wand.FirstPos = &tip;
            const board::LevelTemplates& t = board::GetLevelTemplates();
            wand.explodeParticle = t.ComboBurst;
            wand.RoundLightParticle = {"RoundLight", [](engine::Object& light) {
                                         engine::RectOf(light).Place(state::ui::kCentre, {160, 160});
                                         auto& c = light.AddComponent<engine::Canvas>();
                                         c.overrideSorting = true;
                                         c.sortingOrder = 12;
                                         state::ui::Picture(light.GetWorld(), "Glow", "circle", light, {160, 160}, {})
                                             .color = {1, 0.95f, 0.55f, 0.6f};
                                       }};
            wand.lightning = {"Lightning", [](engine::Object& line) {
                                auto& renderer = line.AddComponent<engine::LineRenderer>();
                                renderer.startColor = {1, 1, 0.7f, 1};
                                renderer.endColor = {0.6f, 0.85f, 1, 0.9f};
                                auto& c = line.AddComponent<state::LineController>();
                                c.LineRenderer = &renderer;
                              }};
          }};
}

}  // namespace play
