/*
 * Plays the gift for a completed room on an UpgradePanel, with the draw at the button press and
 * the payment near the end of the show. Open starts DoPrizeAnimation, which brings the box forward
 * and enables AwardBtn; PrizeClaim draws the prize and starts Animations, which reveals it, pays
 * it through an operation looked up by name and puts the box back. The panel holds what the steps
 * share: the drawn index, the prize pictures and isRewardGave, which turns false once the gift is
 * over.
 */
#include "home/room_complete_box.h"

#include "engine/canvas.h"
#include "engine/clip_player.h"
#include "engine/image.h"
#include "engine/log.h"
#include "engine/object_tweens.h"
#include "engine/random.h"
#include "engine/rect_transform.h"
#include "home/decor_panel.h"
#include "home/room_ops.h"
#include "home/upgrade_panel.h"
#include "state/game_mode.h"

namespace home {

namespace {

constexpr int kCoinBonus = 10;

void SetCanvasOrder(engine::Object& o, int order) {
  if (auto* canvas = o.GetComponent<engine::Canvas>()) canvas->sortingOrder = order;
}

void ShowBoxChildren(engine::Object* box, bool shown) {
  if (!box) return;
  for (size_t i = 0; i < 3 && i < box->ChildCount(); ++i) box->Child(i)->SetActive(shown);
}

void SetBoxPicture(engine::Object* box, const engine::Sprite& sprite) {
  if (auto* image = box ? box->GetComponent<engine::Image>() : nullptr) image->sprite = sprite;
}

}  // namespace

void RoomCompleteBox::Open(UpgradePanel& panel) {
  // Without a box component nothing would ever play, so the flag is cleared at once.
  if (auto* box = panel.GetObject().GetComponent<RoomCompleteBox>()) box->StartRoutine(box->DoPrizeAnimation());
  else panel.isRewardGave = false;
}

engine::Routine RoomCompleteBox::DoPrizeAnimation() {
  UpgradePanel* panel = Panel.get();
  engine::Object* box = BoxAward.get();
  if (!panel || !box) {
    // No show follows from here, so the flag is cleared now, as Animations otherwise does at its
    // end.
    if (panel) panel->isRewardGave = false;
    co_return;
  }
  // The box moves up to the panel itself, as its resting parent BG is hidden 0.32 s later.
  box->SetParent(&panel->GetObject(), true);
  PlayClip(box, "UpgradePanelAward");
  co_await engine::Seconds(0.32f);
  SetActive(panel->BG.get(), false);
  SetActive(panel->Particles.get(), true);
  SetCanvasOrder(panel->GetObject(), 110);
  PlayClip(AwardTXT.get());
  while (ClipPlaying(BoxAward.get())) co_await engine::NextFrame();
  if (AwardBtn) {
    // The loop below checks AwardBtn anew each frame, since the button can go away while the
    // routine is suspended.
    PlayClip(&AwardBtn->GetObject());
    while (AwardBtn && ClipPlaying(&AwardBtn->GetObject())) co_await engine::NextFrame();
  }
  co_await engine::Seconds(0.5f);
  if (AwardBtn) AwardBtn->interactable = true;
}

void RoomCompleteBox::PrizeClaim() {
  UpgradePanel* panel = Panel.get();
  // A press during the reveal ends here, because isBoxClicked stays true until the last line of
  // Animations.
  if (isBoxClicked || !panel) return;
  isBoxClicked = true;
  if (AwardBtn) AwardBtn->interactable = false;
  // This one index selects the sprite, the width and the function name, so those three lists must
  // keep the same order.
  panel->PrizeNum = engine::Random::Range(0, 4);
  if (engine::Object* option = panel->OptionIMG.get())
    if (auto* image = option->GetComponent<engine::Image>()) image->sprite = Sprites[size_t(panel->PrizeNum)];
  StartRoutine(Animations());
}

engine::Routine RoomCompleteBox::Animations() {
  UpgradePanel* panel = Panel.get();
  engine::Object* box = BoxAward.get();
  if (!panel || !box) co_return;
  // A copy, so the width shown and the operation called at the end belong to the same draw even if
  // the panel's PrizeNum changes during the waits.
  const int prize = panel->PrizeNum;
  engine::RectTransform& boxRect = engine::RectOf(*box);
  // The move and the scaling both take 0.1 s, so waiting for the scaling covers the two.
  engine::AnchorMoveTo(boxRect, {5, -350.5f}, 0.1f);
  co_await engine::WaitFor(engine::ScaleTo(*box, 2.3f, 0.1f));
  PlayClip(box, "UpgradePanelAward2");
  while (ClipPlaying(box)) co_await engine::NextFrame();

  PlaySound(panel->PrizeSounds[size_t(engine::Random::Range(0, 2))]);
  SetBoxPicture(box, OpenBoxSprite);
  ShowBoxChildren(box, true);
  engine::Object* coin = panel->CoinIMG.get();
  engine::Object* option = panel->OptionIMG.get();
  if (coin && option) {
    // Joined tweens run together and an appended one starts after them: the coin flies and grows
    // in the first 0.5 s, the booster in the next, 1 s in all.
    engine::SequencePtr reveal = engine::CreateSequence(panel->GetObject());
    reveal->Join(engine::AnchorMoveTo(engine::RectOf(*coin), {-200, 600}, 0.5f));
    reveal->Join(engine::ScaleTo(*coin, engine::Vec3{1.42f, 1.62f, 1}, 0.5f));
    reveal->Append(engine::AnchorMoveTo(engine::RectOf(*option), {210, 600}, 0.5f));
    reveal->Join(engine::ScaleTo(*option, engine::Vec3{panel->width[size_t(prize)], 1.62f, 1}, 0.5f));
    co_await engine::WaitFor(reveal);
  }
  co_await engine::Seconds(0.1f);
  PlayClip(box, "UpgradePanelAward3");
  while (ClipPlaying(box)) co_await engine::NextFrame();
  if (coin && coin->ChildCount() > 1) coin->Child(1)->SetActive(true);
  co_await engine::Seconds(0.2f);
  if (option && option->ChildCount() > 1) option->Child(1)->SetActive(true);
  co_await engine::Seconds(0.4f);

  if (auto* backdrop = panel->GetObject().GetComponent<engine::Image>()) engine::ColorTo(*backdrop, {0, 0, 0, 0}, 0.2f);
  for (engine::Object* o : {AwardBtn ? &AwardBtn->GetObject() : nullptr, AwardTXT.get(), box})
    if (o) engine::ScaleTo(*o, 0.0f, 0.2f);
  PlayClip(coin);
  PlayClip(option);
  // Gives the 0.2 s shrink time to end; after that the booster's clip decides how long the
  // pictures stay.
  co_await engine::Seconds(0.2f);
  while (ClipPlaying(option)) co_await engine::NextFrame();

  if (DecorPanel* home = DecorPanel::Instance.get()) {
    home->DoPrizeParticle();
    home->DoCoinParticle(kCoinBonus);
  }
  co_await engine::Seconds(0.6f);

  // Paid before isRewardGave is cleared, so whoever waits for that flag finds the prize already in
  // the saved state.
  CallFunctionByName(panel->FuncNames[size_t(prize)]);
  panel->isRewardGave = false;
  SetBoxPicture(box, CloseBoxSprite);
  ShowBoxChildren(box, false);
  // Reparented before the scale and position are set, because those values are relative to the
  // resting parent.
  if (engine::Object* bg = panel->BG.get()) box->SetParent(bg, false);
  box->GetTransform().SetLocalScale({0.07352941f, 0.07352941f, 1});
  boxRect.SetAnchoredPosition({38.32489f, 33.04709f});
  for (engine::Object* o : {AwardBtn ? &AwardBtn->GetObject() : nullptr, AwardTXT.get()})
    if (o) o->GetTransform().SetLocalScale({0, 0, 1});
  SetCanvasOrder(panel->GetObject(), 107);
  isBoxClicked = false;
}

void RoomCompleteBox::CallFunctionByName(const std::string& name) {
  // A name that cannot be called leaves a log line and no prize; the caller goes on and closes the
  // box as usual.
  if (Call(name) != engine::CallResult::Done) engine::Log::Warning("تابع پیدا نشد: " + name);
}

namespace {
// The member pointer lets the four boosters share one body. AddMagnet, for example, raises Magnet
// by 1 and saves, then adds 10 coins through AddCoin, which saves again. Without a GameMode
// neither part changes anything.
void Grant(int state::GameMode::*field, RoomCompleteBox& box) {
  if (state::GameMode* mode = state::GameMode::Instance.get()) {
    mode->*field += 1;
    mode->Saving();
  }
  box.AddCoin(kCoinBonus);
}
}  // namespace

void RoomCompleteBox::AddMagnet() { Grant(&state::GameMode::Magnet, *this); }
void RoomCompleteBox::AddMagic() { Grant(&state::GameMode::MagicWood, *this); }
void RoomCompleteBox::AddFreeze() { Grant(&state::GameMode::Freeze, *this); }
void RoomCompleteBox::AddShuffle() { Grant(&state::GameMode::Shuffle, *this); }
void RoomCompleteBox::AddCoin(int Amount) {
  if (state::GameMode* mode = state::GameMode::Instance.get()) {
    mode->Coin += Amount;
    mode->Saving();
  }
}

void RoomCompleteBox::RegisterOperations(engine::OperationTableOf<RoomCompleteBox>& ops) {
  // These strings are what CallFunctionByName looks up, so the prize names in the panel's
  // FuncNames must match them exactly.
  ops.Add("AddMagnet", &RoomCompleteBox::AddMagnet);
  ops.Add("AddMagic", &RoomCompleteBox::AddMagic);
  ops.Add("AddFreeze", &RoomCompleteBox::AddFreeze);
  ops.Add("AddShuffle", &RoomCompleteBox::AddShuffle);
  ops.Add("AddCoin", &RoomCompleteBox::AddCoin);
  ops.Add("PrizeClaim", &RoomCompleteBox::PrizeClaim);
}

}  // namespace home
