// Locked and paid shelves: the count-down, the payment, the lock animation
// and the unlock.
#include <string>

#include "board/combo.h"
#include "board/image_tween.h"
#include "board/item_id.h"
#include "board/shelf.h"
#include "board/sound_seam.h"
#include "engine/random.h"
#include "engine/rigidbody2d.h"
#include "engine/sequence.h"
#include "engine/object_tweens.h"
#include "state/game_mode.h"

namespace board {
namespace {

// Coins taken for one paid shelf; a balance of exactly 40 is enough, since only a smaller one is
// refused.
constexpr int kPaidShelfCost = 40;

using Gravity = std::array<float, 11>;
// Gravity scales by index into ChainPieces. A negative scale pulls upward, so at count 4 the
// pieces 1, 3, 4, 7 and 10 are pulled up for half a second before All(20) brings them down.
constexpr Gravity kStage4Gravity{8, -40, 8, -40, -40, 20, 20, -50, 20, 20, -50};
constexpr Gravity kStage3Gravity{8, -40, 10, 10, 10, 20, 20, -50, 10, 10, 10};
// Differs from kStage3Gravity only at indexes 0, 1 and 7, where 8, -40 and -50 all become 20.
constexpr Gravity kStage3Settle{20, 20, 10, 10, 10, 20, 20, 20, 10, 10, 10};

Gravity All(float g) {
  Gravity out;
  out.fill(g);
  return out;
}

void Hide(const engine::Handle<engine::Object>& o) {
  if (o) o->SetActive(false);
}

void Show(const engine::Handle<engine::Object>& o, bool on = true) {
  if (o) o->SetActive(on);
}

// Null when either the object or its Image is missing, so callers need a single test.
engine::Image* ImageOf(const engine::Handle<engine::Object>& o) {
  return o ? o->GetComponent<engine::Image>() : nullptr;
}

void RotationClips(Shelf& c) {
  PlayClip(c.LockCh.get(), "ChainRotation1.1");
  PlayClip(c.TopLockCh.get(), "ChainRotation2.1");
}

}  // namespace

// The overlay's own active flag is the closed state; hiding ChainOBJ in OpenSlots is what makes
// this false.
bool Shelf::IsClosed() const { return ChainOBJ && ChainOBJ->ActiveSelf(); }

// The count is read back from the label's text, so rewriting that text moves the lock to another
// stage. A missing or childless overlay reads as 0.
int Shelf::LockCounter() const {
  engine::Object* overlay = ChainOBJ.get();
  if (!overlay || overlay->ChildCount() == 0) return 0;
  const auto* label = overlay->Child(0)->GetComponentInChildren<engine::Label>(true);
  return Combo::CounterValue(label);
}

void Shelf::SetCounter(int value) {
  engine::Object* overlay = ChainOBJ.get();
  if (!overlay || overlay->ChildCount() == 0) return;
  if (auto* label = overlay->Child(0)->GetComponentInChildren<engine::Label>(true)) {
    label->SetText(std::to_string(value));
  }
}

// Turns the shelf into a paid one. Its slots stop taking raycasts and lose their tags until
// OpenSlots restores them. Hiding ChainNum also matters to UnLockChains, which passes over a shelf
// whose number is not showing.
void Shelf::SetAdChain() {
  Show(ChainOBJ);
  for (auto& img : First6Sprite) {
    if (auto* i = img.get()) {
      i->raycastTarget = false;
      i->GetObject().SetTag("Untagged");
    }
  }
  GetObject().SetTag("ChainShelf");
  Hide(ChainNum);
  Hide(LockCh);
  Hide(TopLockCh);
  Show(BlueLockCh);
  Show(AdButton);
}

// Lowers the count by one and starts the matching animation. ChainAnimator reads the label for
// itself, so it is started before SetCounter changes the text. At 1 or below the text stays as it
// is and the routine takes the unlock branch.
void Shelf::CountDownOn(Shelf& lock, bool isSelfChain) {
  const int a = lock.LockCounter();
  StartRoutine(ChainAnimator(isSelfChain));
  if (a >= 2) {
    lock.SetCounter(a - 1);
    // The count goes from 3 to 2 here, and the overlay switches to the broken background at that
    // same step.
    if (a == 3) {
      if (engine::Image* bg = ImageOf(lock.ChainOBJ)) bg->sprite = BreakChainBG;
    }
  }
}

// Works on the one shelf that the tag search returns, so a single call counts down a single lock.
// OpenSlots changes the tag, which lets a later call find the next one.
void Shelf::UnLockChains() {
  engine::Object* first = GetWorld().FindWithTag("ChainShelf");
  Shelf* lock = first ? first->GetComponent<Shelf>() : nullptr;
  if (!lock || !lock->ChainNum || !lock->ChainNum->ActiveInHierarchy()) return;
  CountDownOn(*lock, false);
}

void Shelf::AdButtonClick() {
  // One payment opens the shelf; a press during the unlock must not charge again.
  if (paying_ || isUnlocked) return;
  state::GameMode* mode = state::GameMode::Instance.get();
  if (!mode) return;
  if (mode->Coin < kPaidShelfCost) {
    if (engine::Object* footer = GetWorld().Find("FooterPanel")) footer->SendMessage("AdTEXT");
    return;
  }
  // Set before the coins are taken. The charge is saved before any animation starts, so the stored
  // balance does not depend on the unlock finishing.
  paying_ = true;
  mode->Coin -= kPaidShelfCost;
  mode->Saving();
  // With 4 on the label, the calls read 4, 3, 2 and 1: three of them lower the text and the fourth
  // leaves it at 1 and leads to Unlock.
  for (int i = 0; i < 4; ++i) CountDownOn(*this, true);
}

// Pieces that are gone or have no body are skipped, but ChainPieces is indexed once per scale and
// so must hold at least eleven entries.
void Shelf::GravityChange(Shelf& source, const std::array<float, 11>& scales) {
  for (size_t i = 0; i < scales.size(); ++i) {
    if (engine::Object* piece = source.ChainPieces[i].get()) {
      if (auto* body = piece->GetComponent<engine::Rigidbody2D>()) body->SetGravityScale(scales[i]);
    }
  }
}

namespace {

// Every link sprite under `chain` tints to (255, 255, 255, 0) in 1 s: a value
// far above the colour scale's 1, so the links go white while they fade.
void FadeLinks(engine::SequencePtr& seq, const engine::Handle<engine::Object>& chain) {
  if (!chain) return;
  for (engine::Object* link : chain->Children()) {
    auto* img = link->GetComponent<engine::Image>();
    if (!img) continue;
    // Join puts the tweens side by side in the sequence, so all links of a chain fade together
    // rather than one after another.
    seq->Join(ColorTo(*img, engine::Color{255, 255, 255, 0}, 1.0f));
  }
}

}  // namespace

// Plays the stage for the count on the label. The routine runs on this shelf but may animate
// another one, found by tag, when isSelfChain is false. The raw pointer c is used only up to the
// first wait; after that the shelf may be destroyed, so each step goes through target and tests it
// again.
engine::Routine Shelf::ChainAnimator(bool isSelfChain) {
  Shelf* c = this;
  if (!isSelfChain) {
    engine::Object* first = GetWorld().FindWithTag("ChainShelf");
    c = first ? first->GetComponent<Shelf>() : nullptr;
    if (!c) co_return;
  }
  engine::Handle<Shelf> target = c;
  const int f = c->LockCounter();
  switch (f) {
    case 4: {
      PlayClip(c->LockCh.get(), "ChainLock1.1");
      PlayClip(c->TopLockCh.get(), "ChainLock2.1");
      GravityChange(*c, kStage4Gravity);
      co_await engine::Seconds(0.5f);
      if (!target) co_return;
      GravityChange(*target, All(20));
      co_await engine::Seconds(0.2f);
      if (target) RotationClips(*target);
      co_return;
    }
    case 3: {
      PlayClip(c->LockCh.get(), "ChainLock1.1");
      PlayClip(c->TopLockCh.get(), "ChainLock2.2");
      Hide(c->LUpPin);
      Hide(c->RDownPin);
      engine::SequencePtr seq = engine::CreateSequence(c->GetObject());
      FadeLinks(seq, c->RDownChain);
      FadeLinks(seq, c->LUpChain);
      GravityChange(*c, kStage3Gravity);
      co_await engine::Seconds(0.5f);
      if (!target) co_return;
      GravityChange(*target, kStage3Settle);
      co_await engine::Seconds(0.2f);
      if (target) RotationClips(*target);
      co_return;
    }
    // One gravity setting lasts the whole 0.7 s, the same total as the 0.5 s and 0.2 s waits of
    // the other two stages, before the rotation clips resume.
    case 2: {
      PlayClip(c->LockCh.get(), "ChainLock1.1");
      PlayClip(c->TopLockCh.get(), "ChainLock2.3");
      Hide(c->RUpPin);
      Hide(c->LDownPin);
      engine::SequencePtr seq = engine::CreateSequence(c->GetObject());
      FadeLinks(seq, c->LDownChain);
      FadeLinks(seq, c->RUpChain);
      GravityChange(*c, All(10));
      co_await engine::Seconds(0.7f);
      if (target) RotationClips(*target);
      co_return;
    }
    // Count 1 arrives here, as does the 0 that LockCounter gives for a missing overlay.
    default: {
      // GCC 12 miscompiles temporaries inside a co_await expression: the routine and its handle stay in a local.
      const engine::RoutineHandle unlock = StartRoutine(Unlock(target, isSelfChain));
      co_await engine::Finished(unlock);
    }
  }
}

// Plays the last lock clips, bursts the chain, scatters the glass and then opens the slots. Each
// wait is followed by a fresh target.get(), because the shelf can disappear while the routine is
// suspended.
engine::Routine Shelf::Unlock(engine::Handle<Shelf> target, bool isSelfChain) {
  Shelf* c = target.get();
  if (!c || c->isUnlocked) co_return;
  // Set before the first wait, so a second Unlock started during the animation leaves at once and
  // AdButtonClick refuses further presses.
  c->isUnlocked = true;
  PlayClip(c->LockCh.get(), "ChainLock1.2");
  if (isSelfChain) PlayClip(c->BlueLockCh.get(), "ChainLock1.2");
  PlayClip(c->TopLockCh.get(), "ChainLock2.4");
  co_await engine::Seconds(0.5f);
  if (!(c = target.get())) co_return;

  SpawnBurst(GetWorld(), ChainExplodePS, c->GetTransform().Position(), 100, 10);
  if (engine::Image* bg = ImageOf(c->ChainOBJ)) bg->color = {1, 1, 1, 0};
  co_await engine::NextFrame();
  if (!(c = target.get()) || !c->ChainOBJ) co_return;

  engine::Object* glass = c->ChainOBJ->FindChild("ShatteredGlass");
  // Handles rather than pointers, because the loop below spans several frames and a shard may be
  // destroyed before its turn.
  std::vector<engine::Handle<engine::Object>> shards;
  if (glass) {
    glass->SetActive(true);
    for (engine::Object* shard : glass->Children()) shards.emplace_back(shard);
  }
  SpawnBurst(GetWorld(), GlassExplodePS, c->ChainOBJ->GetTransform().Position(), 99, 10);
  for (auto& h : shards) {
    if (engine::Object* shard = h.get()) {
      if (auto* body = shard->GetComponent<engine::Rigidbody2D>()) {
        body->SetBodyType(engine::BodyType::Dynamic);
        body->SetGravityScale(0);
        const engine::Vec3 d = shard->GetTransform().Position() - GetTransform().Position();
        const float len = d.Length();
        // Dividing by the length gives every shard the same push whatever its distance: an offset
        // of (3, 4) has length 5 and yields (3000, 4000). A shard at the very centre has no
        // direction and gets only the spin.
        if (len >= 0.00001f) body->AddForce(engine::Vec2{d.x / len, d.y / len} * 5000, engine::ForceMode::Impulse);
        body->AddTorque(engine::Random::Range(-50.0f, 50.0f), engine::ForceMode::Impulse);
      }
      if (auto* img = shard->GetComponent<engine::Image>()) StartRoutine(FadeOut(img, 0.15f));
    }
    // One shard is released per frame, so ten shards take ten frames to break away.
    co_await engine::NextFrame();
  }
  co_await engine::Seconds(0.3f);
  if (!(c = target.get())) co_return;
  PlayButtonSound(GetWorld(), "sound_chainunlock");
  c->OpenSlots();
}

// Reverses the closed state: the overlay goes, the slots take raycasts again and the tags are set
// anew.
void Shelf::OpenSlots() {
  Hide(ChainOBJ);
  for (int i = 0; i < 6; ++i) {
    engine::Image* img = First6Sprite[size_t(i)].get();
    if (!img) continue;
    img->raycastTarget = true;
    const int id = items_.EntryAt(size_t(i));
    // Any vacant slot becomes "Empty", but only the first three become "Movable" when filled;
    // filled slots 3 to 5 keep the tag they had.
    if (IsEmpty(id)) img->GetObject().SetTag("Empty");
    else if (i < 3) img->GetObject().SetTag("Movable");
  }
  // Replaces "ChainShelf", so tag searches for a lock no longer return this shelf.
  GetObject().SetTag("MainShelf");
}

// The handle is a by-value parameter and lives in the routine, so an image destroyed during the
// fade simply ends it.
engine::Routine Shelf::FadeOut(engine::Handle<engine::Image> sprite, float duration) {
  float elapsed = 0;
  for (;;) {
    engine::Image* img = sprite.get();
    if (!img) co_return;
    // Alpha comes from the total elapsed time, not from repeated subtraction: 0.1 s into a 0.5 s
    // fade gives 0.8. The clamp makes a long last frame land on exactly 0, which is written before
    // the routine returns.
    img->color.a = std::max(0.0f, 1 - elapsed / duration);
    if (elapsed >= duration) co_return;
    co_await engine::NextFrame();
    elapsed += GetWorld().GetTime().DeltaTime();
  }
}

// Pushes all children outward within one frame, unlike the shard-by-shard release in Unlock, and
// adds a body to any child without one.
void Shelf::BreakGlass() {
  const engine::Vec3 centre = GetTransform().Position();
  for (engine::Object* child : GetObject().Children()) {
    auto* body = child->GetComponent<engine::Rigidbody2D>();
    if (!body) body = &child->AddComponent<engine::Rigidbody2D>();
    body->SetBodyType(engine::BodyType::Dynamic);
    body->SetGravityScale(0);
    engine::Vec3 d = child->GetTransform().Position() - centre;
    const float len = d.Length();
    // A child at the centre keeps its near-zero offset, which avoids a division by zero and leaves
    // it almost no push.
    if (len > 0.00001f) d = d / len;
    body->AddForce(engine::Vec2{d.x, d.y} * engine::Random::Range(100.0f, 300.0f), engine::ForceMode::Impulse);
    body->AddTorque(engine::Random::Range(-80.0f, 80.0f), engine::ForceMode::Impulse);
    if (auto* img = child->GetComponent<engine::Image>()) StartRoutine(FadeOut(img, 0.5f));
  }
}

}  // namespace board
