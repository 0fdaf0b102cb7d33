/*
 * Slides a magnet over the board, pulls matching items to it and pays for them, in a chain where
 * one stage starts the next. The slide in ends by playing the clip "Magnet", whose event starts
 * AttachStart. That takes the items off shelves and baskets, launches copies of their picture and
 * waits for the flights; GetBack then pays, slides back and destroys the object. The stages share
 * fields: cubeCount for the cubes to pay, flights_ for the wait and the static ItemsCount for the
 * cap.
 */
#include "play/magnet_option.h"

#include <algorithm>

#include "board/combo.h"
#include "board/item_id.h"
#include "board/player_triple.h"
#include "engine/animation_clip.h"
#include "engine/canvas.h"
#include "engine/clip_player.h"
#include "engine/image.h"
#include "engine/layout_group.h"
#include "engine/object_tweens.h"
#include "engine/rect_transform.h"
#include "play/header_ui_triple.h"
#include "state/game_mode.h"
#include "state/ui_kit.h"

namespace play {

namespace {

// Below the magnet's own order of 90 set in the template, so the copies pass behind it.
constexpr int kFlightSortingOrder = 74;
constexpr float kFlightScale = 1.33f;
constexpr float kRewardWait = 0.4f;
constexpr int kRotationStep = 300;

// The item ids of a list whose kind is `kind`, in list order.
std::vector<size_t> IndicesOf(const std::vector<int>& items, int kind) {
  // Holds positions in the list, not ids; empty slots are passed over before their kind is read.
  std::vector<size_t> out;
  for (size_t i = 0; i < items.size(); ++i)
    if (!board::IsEmpty(items[i]) && board::ItemKind(items[i]) == kind) out.push_back(i);
  return out;
}

}  // namespace

std::vector<int> MagnetKinds(const BoardParts& board, int n) {
  // The reference kind is not left out here.
  std::vector<KindTally> tally;
  for (board::Shelf* s : board.shelves) {
    const std::vector<int>& items = s->AllItemsID();
    for (size_t i = 0; i < 3 && i < items.size(); ++i) AddToTally(tally, items[i]);
  }
  for (board::Basket* b : board.baskets)
    for (int id : b->AllItemsID()) AddToTally(tally, id);
  std::vector<int> kinds;
  for (const KindTally& t : tally)
    if (t.count >= 3 && int(kinds.size()) < n) kinds.push_back(t.kind);
  // If fewer than n kinds reach three, the partial result is dropped and the first n tallied are
  // taken whatever their count. With n = 2 and a tally of 7 twice, 9 once and 4 three times, the
  // first pass yields just 4, so the result becomes 7 and 9. A short tally gives fewer than n
  // kinds.
  if (int(kinds.size()) < n) {
    kinds.clear();
    for (size_t i = 0; i < tally.size() && int(i) < n; ++i) kinds.push_back(tally[i].kind);
  }
  return kinds;
}

void MagnetOption::OnFirstFrame() {
  engine::World& world = GetWorld();
  cubeCount = 0;
  combo = world.Find("Combo");
  StartBoardBooster(world);
  engine::RectTransform& rect = engine::RectOf(GetObject());
  // Kept before the slide, since GetBack returns the magnet to this spot.
  StartPos = rect.AnchoredPosition();
  engine::Handle<MagnetOption> self = Self();
  engine::AnchorMoveTo(rect, engine::Vec2{0, StartPos.y}, MagnetDuration)->OnComplete([self] {
    if (MagnetOption* m = self.get()) board::PlayClip(&m->GetObject(), "Magnet");
  });
}

void MagnetOption::StartAttach() { StartRoutine(AttachStart()); }

// Sends a copy and leaves the slot object where it is, so the caller can remove the item at once
// while the picture is still in the air.
void MagnetOption::Fly(engine::Object& from, const engine::Sprite& picture) {
  engine::World& world = GetWorld();
  engine::Object& copy = world.CreateObject("Pulled", &GetObject());
  engine::RectOf(copy).Place(state::ui::kCentre, engine::RectOf(from).Size());
  auto& canvas = copy.AddComponent<engine::Canvas>();
  canvas.overrideSorting = true;
  canvas.sortingOrder = kFlightSortingOrder;
  auto& image = copy.AddComponent<engine::Image>();
  image.sprite = picture;
  image.preserveAspect = true;
  image.raycastTarget = false;
  image.color = {1, 1, 1, 1};
  copy.GetTransform().SetPosition(from.GetTransform().Position());
  copy.GetTransform().SetLocalScale({kFlightScale, kFlightScale, kFlightScale});
  engine::Vec3 target = GetTransform().Position();
  target.y += 5;
  const float distance = engine::Vec3::Distance(copy.GetTransform().Position(), target);
  engine::Handle<engine::Object> flown = &copy;
  engine::Handle<MagnetOption> self = Self();
  // Time is distance over speed, so 500 units at the default 250 take 2 seconds; the floor of 0.01
  // keeps a copy that starts at the target from getting a zero duration.
  engine::TweenPtr flight = engine::MoveTo(copy, target, std::max(distance / AttachSpeed, 0.01f));
  flight->SetEase(engine::Ease::Linear).OnComplete([self, flown] {
    MagnetOption* m = self.get();
    engine::Object* o = flown.get();
    if (!m || !o) return;
    // Arrivals get 0, -300, -600 degrees and so on, so copies that end on the same point lie at
    // different angles.
    o->GetTransform().SetEulerAngles({0, 0, float(m->rotation_)});
    m->rotation_ -= kRotationStep;
  });
  flights_.push_back(flight);
}

engine::Routine MagnetOption::AttachStart() {
  engine::World& world = GetWorld();
  const BoardParts board = Board(world);
  const std::vector<int> kinds = MagnetKinds(board, numberOfMatchesToTake);
  rotation_ = 0;
  if (engine::Object* glow = Explode.get()) glow->SetActive(true);
  board::Shelf* pictures = board::Shelf::Instance();
  // One total across kinds, shelves and baskets: 3 for a single match, 6 for two. Kinds are pulled
  // in order, so an earlier kind draws on it first.
  const int cap = 3 * numberOfMatchesToTake;
  for (int kind : kinds) {
    engine::Sprite picture;
    // A kind outside the picture table, or a missing table, leaves an empty sprite; the items are
    // still pulled and counted.
    if (pictures && pictures->AllSprite && size_t(kind) < pictures->AllSprite->size())
      picture = (*pictures->AllSprite)[size_t(kind)];
    for (board::Shelf* s : board.shelves) {
      const std::vector<size_t> found = IndicesOf(s->AllItemsID(), kind);
      if (found.empty()) continue;
      engine::Object* front = s->FrontPanel.get();
      SetArrangement(front, false);
      board::PlayClip(&GetObject(), "Magnet2");
      for (size_t index : found) {
        if (ItemsCount >= cap) continue;
        ++ItemsCount;
        // Only what is pulled pays its cube; what stays pays when it clears.
        const std::vector<int>& items = s->AllItemsID();
        // Read before the removal below changes the list; the bounds check covers an index found
        // while the list was longer.
        if (index < items.size() && board::IsCube(items[index])) ++cubeCount;
        // Slot objects stand for the first six entries, so a deeper one, say index 8, flies from
        // slot 1. The launch comes before RemoveItem, so size and position are read from the slot
        // as it was.
        if (engine::Object* slot = s->First6SpriteGO[index < 6 ? index : 1].get()) Fly(*slot, picture);
        s->RemoveItem(kind, true, true);
        SetArrangement(front, true);
      }
      // Asked once per shelf after its last removal, not between two pulls from the same shelf.
      s->CheckForwardExplode();
    }
    for (board::Basket* b : board.baskets) {
      const std::vector<size_t> found = IndicesOf(b->AllItemsID(), kind);
      for (size_t index : found) {
        if (ItemsCount >= cap) continue;
        ++ItemsCount;
        if (index < b->AllItemsID().size() && board::IsCube(b->AllItemsID()[index])) ++cubeCount;
        // A basket's flights start from its middle image, whatever the entry's index.
        if (engine::Image* shown = b->MiddleSprite.get()) Fly(shown->GetObject(), picture);
        b->MagnetRemoveItem(kind);
        SetArrangement(b->FrontPanel.get(), true);
      }
      // An emptied basket keeps its picture object, so that is made transparent and loses its tag,
      // and searches for the old tag no longer find it.
      if (!found.empty() && b->AllItemsID().empty()) {
        if (engine::Object* shown = ChildAt(b->FrontPanel.get(), 1)) {
          if (auto* image = shown->GetComponent<engine::Image>()) image->color = {1, 1, 1, 0};
          shown->SetTag("Untagged");
        }
      }
    }
  }
  PlaySound(state::AudioNames::sound_tips);
  // With no flights the test is true at once, so an empty pull still goes on to GetBack.
  co_await engine::Until([this] {
    return std::none_of(flights_.begin(), flights_.end(), [](const engine::TweenPtr& t) { return t->IsActive(); });
  });
  StartRoutine(GetBack());
}

// Coins, combo and progress follow numberOfMatchesToTake, while cubes follow what was pulled. An
// extra star doubles the coin calls: a single match calls MakeCoin twice instead of once.
engine::Routine MagnetOption::GetBack() {
  const int n = numberOfMatchesToTake;
  engine::Object& self = GetObject();
  board::Combo* meter = combo ? combo->GetComponent<board::Combo>() : nullptr;
  const state::GameMode* mode = state::GameMode::Instance.get();
  const bool star = mode && mode->isExtraStar;
  if (meter) {
    engine::Handle<board::Combo> comboHandle = meter->Self();
    engine::Handle<engine::Object> from = &self;
    // Read before the first update, so both UpdateCombo calls of a double pull pass the same
    // value: from a count of 4 with n = 2, both pass 6.
    const int c = meter->Count;
    if (n != 2) {
      meter->MakeCoin(self, false, false);
      if (star) meter->MakeCoin(self, false, false);
    }
    meter->UpdateCombo(c + n);
    for (int i = 0; i < (star ? 2 : 1); ++i)
      if (meter->Count > 1) StartRoutine(board::Combo::MakeSecCoin(comboHandle, from, true, false));
    if (n == 2) {
      meter->UpdateCombo(c + n);
      for (int i = 0; i < (star ? 2 : 1); ++i) {
        meter->MakeCoin(self, false, true);
        StartRoutine(board::Combo::MakeSecCoin(comboHandle, from, false, false));
      }
    }
    for (int i = 0; i < cubeCount; ++i) meter->MakeCube(self, nullptr, false);
  }
  for (int i = 0; i < n; ++i) {
    if (board::Shelf* first = board::Shelf::Instance()) first->UnLockChains();
    if (engine::Object* header = GetWorld().Find(kHeaderName))
      if (auto* h = header->GetComponent<HeaderUITriple>()) h->ExplodeDetection();
  }
  co_await engine::Seconds(kRewardWait);
  engine::RectTransform& rect = engine::RectOf(self);
  co_await engine::WaitFor(engine::AnchorMoveTo(rect, StartPos, MagnetDuration));
  GetWorld().Destroy(self);
}

void MagnetOption::OnDestroy() {
  // Static, so it outlives this magnet: left at 3, it would already meet the next single magnet's
  // cap and nothing would be pulled.
  ItemsCount = 0;
  EndBoardBooster(GetWorld());
}

void MagnetOption::RegisterOperations(engine::OperationTableOf<MagnetOption>& ops) {
  // The name has to match the event in the clip "Magnet"; it leads to the wrapper that starts the
  // routine.
  ops.Add("AttachStart", &MagnetOption::StartAttach);
}

engine::Template MakeMagnetTemplate() {
  return {"MagnetOBJ", [](engine::Object& root) {
            engine::World& w = root.GetWorld();
            engine::RectOf(root).Place(state::ui::kCentre, {300, 300});
            auto& canvas = root.AddComponent<engine::Canvas>();
            canvas.overrideSorting = true;
            canvas.sortingOrder = 90;
            engine::Image& glowImage = state::ui::Picture(w, "Explode", "circle", root, {420, 420}, {0, 10});
            glowImage.color = {1, 0.85f, 0.4f, 0.45f};
            engine::Image& picture = state::ui::Picture(w, "Magnet", "magnet", root, {300, 300}, {});
            (void)picture;
            auto& magnet = root.AddComponent<MagnetOption>();
            magnet.Explode = &glowImage.GetObject();
            glowImage.GetObject().SetActive(false);
            auto& clips = root.AddComponent<engine::ClipPlayer>();
            engine::AnimationClip pull("Magnet");
            // The track name is the picture child's name, so the picture swings while the root and
            // the glow keep still.
            pull.AddTrack("Magnet", engine::ClipProperty::RotationZ,
                          engine::AnimationCurve({{0, 0}, {0.12f, -12}, {0.24f, 12}, {0.36f, 0}}));
            // Fires as the swing ends, about 0.86 seconds after the slide in began with the
            // default MagnetDuration of 0.5.
            pull.AddEvent(0.36f, "AttachStart");
            clips.AddClip(std::move(pull));
            engine::AnimationClip shake("Magnet2");
            shake.AddTrack("Magnet", engine::ClipProperty::ScaleX,
                           engine::AnimationCurve({{0, 1}, {0.1f, 1.12f}, {0.2f, 1}}));
            shake.AddTrack("Magnet", engine::ClipProperty::ScaleY,
                           engine::AnimationCurve({{0, 1}, {0.1f, 1.12f}, {0.2f, 1}}));
            clips.AddClip(std::move(shake));
          }};
}

}  // namespace play
