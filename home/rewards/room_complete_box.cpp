/*
 * Runs the gift box in two routines with the player's press between them: Opening brings the box
 * to mid-panel and enables AwardBtn, then PrizeClaim starts Animations, which shows the prize and
 * ends in PutBack. GrantPrize is separate from both, so the prize can be paid before anything is
 * revealed; PrizeNum records that it was. BuildRoomCompleteBox creates the objects in the resting
 * state that PutBack restores, so the scales and places in the two must agree.
 */
#include "home/rewards/room_complete_box.h"

#include "engine/art.h"
#include "engine/clip_player.h"
#include "engine/object_tweens.h"
#include "engine/rect_transform.h"
#include "home/widgets/popups.h"
#include "home/widgets/home_art.h"
#include "home/widgets/home_widgets.h"
#include "state/ui_kit.h"

namespace home {

namespace {
// The panel's canvas is lifted to 110 while the box is open and set to 107 when it is put back.
constexpr int kOpenOrder = 110, kRestOrder = 107;
// At rest the box waits, small, at the end of the panel's progress bar: the
// prize for filling it, clear of the item rows below.
constexpr float kRestScale = 0.17f;
constexpr engine::Vec2 kRestAt{360, 270};
constexpr engine::Vec2 kOpenAt{5, -350.5f};  // where the box opens, mid-panel
// Sizes the coin burst alone; the same 10 stands in coinBonus_ and in the count text made by the
// builder.
constexpr int kCoins = 10;

engine::ClipPlayer* Clips(engine::Object* o) { return o ? o->GetComponent<engine::ClipPlayer>() : nullptr; }
void ShowChildren(engine::Object& o, bool shown) {
  for (size_t i = 0; i < 3 && i < o.ChildCount(); ++i) o.Child(i)->SetActive(shown);
}
void ShowChild1(engine::Object* o) {
  if (o && o->ChildCount() > 1) o->Child(1)->SetActive(true);
}
}  // namespace

void RoomCompleteBox::RegisterOperations(engine::OperationTableOf<RoomCompleteBox>& ops) {
  RegisterPrizeOperations(ops);
  ops.Add("PrizeClaim", &RoomCompleteBox::PrizeClaim);
}

engine::RoutineHandle RoomCompleteBox::DoPrizeAnimation() { return StartRoutine(Opening()); }

engine::Routine RoomCompleteBox::Opening() {
  engine::Object* box = BoxAward ? &BoxAward->GetObject() : nullptr;
  if (!box) co_return;
  // The box leaves BG first, because BG is switched off below and would take the box with it.
  box->SetParent(&GetObject(), true);
  // From its resting place at the bar's end to the middle, where it opens.
  engine::AnchorMoveTo(engine::RectOf(*box), kOpenAt, 0.3f);
  if (auto* clips = Clips(box)) clips->Play("UpgradePanelAward");
  // Slightly longer than the 0.3 s move, so the box has arrived before the background goes.
  co_await engine::Seconds(0.32f);
  if (BG) BG->SetActive(false);
  if (Particles) Particles->SetActive(true);
  if (PanelCanvas) PanelCanvas->sortingOrder = kOpenOrder;
  if (auto* clips = Clips(AwardTXT.get())) clips->Play();
  if (auto* clips = Clips(box)) co_await engine::WhilePlaying(*clips);
  if (AwardBtn) {
    // The button stands at scale 0 until this clip grows it, and it takes presses only after the
    // clip and another half second.
    if (auto* clips = Clips(&AwardBtn->GetObject()); clips && clips->Play()) co_await engine::WhilePlaying(*clips);
    co_await engine::Seconds(0.5f);
    // Tested again because the routine was suspended, and the button may have gone in the
    // meantime.
    if (AwardBtn) AwardBtn->interactable = true;
  }
}

void RoomCompleteBox::GrantPrize() {
  // PrizeNum keeps its value after the grant until Reset, and that is what stops PrizeClaim from
  // drawing a second time.
  PrizeNum = Draw(kTable);
  CallFunctionByName(FuncNames[size_t(PrizeNum)]);
}

void RoomCompleteBox::PrizeClaim() {
  if (isBoxClicked) return;
  // Stays set through the whole reveal; PutBack clears it.
  isBoxClicked = true;
  if (AwardBtn) AwardBtn->interactable = false;
  // A box opened without its grant (none at the purchase) grants at the press.
  if (PrizeNum == kNoPrize) GrantPrize();
  // An index without a picture leaves the one already shown.
  if (OptionIMG && PrizeNum >= 0 && PrizeNum < int(Sprites.size())) OptionIMG->sprite = Sprites[size_t(PrizeNum)];
  StartRoutine(Animations());
}

engine::Routine RoomCompleteBox::Animations() {
  engine::Object* box = BoxAward ? &BoxAward->GetObject() : nullptr;
  if (box) {
    co_await engine::WaitFor(engine::AnchorMoveTo(engine::RectOf(*box), kOpenAt, 0.1f));
    engine::ScaleTo(*box, 2.3f, 0.1f);
    if (auto* clips = Clips(box); clips && clips->Play("UpgradePanelAward2")) co_await engine::WhilePlaying(*clips);
    PlayPrizeSound();
    if (BoxAward) BoxAward->sprite = OpenBoxSprite;
    ShowChildren(*box, true);
  }
  // Stays empty without a coin picture, and the wait on it is then skipped.
  engine::TweenPtr coinMove;
  if (engine::Object* coin = CoinIMG.get()) {
    coinMove = engine::AnchorMoveTo(engine::RectOf(*coin), {-200, 600}, 0.5f);
    engine::ScaleTo(*coin, {1.42f, 1.62f, 1}, 0.5f);
  }
  // The coin's flight lasts 0.5 s, so this pause falls inside it and the wait below takes the
  // remaining 0.3 s. The booster sets off once the coin has landed.
  co_await engine::Seconds(0.2f);
  if (coinMove) co_await engine::WaitFor(coinMove);
  if (OptionIMG) {
    engine::Object& option = OptionIMG->GetObject();
    // The width depends on the prize while the height is 1.62 for all; an index outside the table,
    // such as -1, gets 1.5.
    const float grow = PrizeNum >= 0 && PrizeNum < int(width.size()) ? width[size_t(PrizeNum)] : 1.5f;
    engine::ScaleTo(option, {grow, 1.62f, 1}, 0.5f);
    co_await engine::WaitFor(engine::AnchorMoveTo(engine::RectOf(option), {210, 600}, 0.5f));
  }
  co_await engine::Seconds(0.1f);
  if (box)
    if (auto* clips = Clips(box); clips && clips->Play("UpgradePanelAward3")) co_await engine::WhilePlaying(*clips);
  // Child 1 is the count text: the coin's appears first, the booster's 0.2 s later.
  ShowChild1(CoinIMG.get());
  co_await engine::Seconds(0.2f);
  ShowChild1(OptionIMG ? &OptionIMG->GetObject() : nullptr);
  co_await engine::Seconds(0.4f);
  if (PanelImage) engine::FadeTo(*PanelImage, 0, 0.2f);
  for (engine::Object* o : {AwardBtn ? &AwardBtn->GetObject() : nullptr, AwardTXT.get(), box})
    if (o) engine::ScaleTo(*o, 0.0f, 0.2f);
  // Not waited for: both pictures carry the same 0.4 s fade, so waiting for the booster's covers
  // the coin's.
  if (auto* clips = Clips(CoinIMG.get())) clips->Play();
  if (engine::ClipPlayer* clips = OptionIMG ? Clips(&OptionIMG->GetObject()) : nullptr; clips && clips->Play())
    co_await engine::WhilePlaying(*clips);
  const HomeLinks& home = Links(GetWorld());
  if (home.PrizeParticle) home.PrizeParticle();
  if (home.CoinParticle) home.CoinParticle(kCoins);
  co_await engine::Seconds(0.6f);
  PutBack();
}

void RoomCompleteBox::PutBack() {
  // PutBack has no wait in it, so a panel routine polling this flag next runs with the box already
  // back at rest.
  isRewardGave = false;
  if (engine::Object* box = BoxAward ? &BoxAward->GetObject() : nullptr) {
    BoxAward->sprite = CloseBoxSprite;
    ShowChildren(*box, false);
    // The parent comes first, since the scale and position set below are relative to BG.
    if (BG) box->SetParent(BG.get(), false);
    box->GetTransform().SetLocalScale({kRestScale, kRestScale, 1});
    engine::RectOf(*box).SetAnchoredPosition(kRestAt);
  }
  if (AwardTXT) AwardTXT->GetTransform().SetLocalScale({0, 0, 1});
  if (AwardBtn) AwardBtn->GetTransform().SetLocalScale({0, 0, 1});
  if (PanelCanvas) PanelCanvas->sortingOrder = kRestOrder;
  isBoxClicked = false;
}

RoomCompleteBox& BuildRoomCompleteBox(engine::World& w, engine::Object& upgradePanel, engine::Object& bg) {
  namespace ui = state::ui;
  auto& box = upgradePanel.AddComponent<RoomCompleteBox>();
  box.BG = &bg;
  box.PanelCanvas = upgradePanel.GetComponent<engine::Canvas>();
  box.PanelImage = upgradePanel.GetComponent<engine::Graphic>();
  box.OpenBoxSprite = HomeArt("chest_open");
  box.CloseBoxSprite = HomeArt("chest_closed");
  // Sprites is indexed by PrizeNum, so this order has to match the prize order in FuncNames: 0 is
  // the magnet, 3 the shuffle.
  for (const char* art : {"magnet", "wand", "freeze", "shuffle"})
    box.Sprites.push_back(engine::Art::Picture(art));

  // The box at rest: a small icon on the panel's background. Its children
  // 0 to 2 light up when it opens.
  engine::Image& award = widgets::Picture(w, "BoxAward", bg, box.CloseBoxSprite, {360, 360}, kRestAt);
  engine::Object& awardObject = award.GetObject();
  awardObject.GetTransform().SetLocalScale({kRestScale, kRestScale, 1});
  auto& clips = awardObject.AddComponent<engine::ClipPlayer>();
  // Opening plays the first of these clips and Animations the other two, by these exact names.
  clips.AddClip(widgets::Pulse("UpgradePanelAward", 1.2f, 0.6f));
  clips.AddClip(widgets::Pulse("UpgradePanelAward2", 1.15f, 0.4f));
  clips.AddClip(widgets::Pulse("UpgradePanelAward3", 1.1f, 0.3f));
  for (const char* name : {"Glow", "Rays", "Sparkle"}) {
    engine::Image& light = widgets::Picture(w, name, awardObject, HomeArt("glow"), {420, 420}, {});
    // Each light goes in front of the earlier ones, giving the order Sparkle, Rays, Glow. They
    // take indexes 0 to 2, which ShowChildren switches.
    light.GetObject().SetAsFirstSibling();
    light.GetObject().SetActive(false);
  }
  box.BoxAward = &award;

  // The two prize pictures, each with a glow (child 0) and its count (child 1).
  const auto prize = [&](const char* name, engine::Sprite sprite, const char* count) -> engine::Image& {
    engine::Image& picture = widgets::Picture(w, name, upgradePanel, std::move(sprite), {120, 120}, {0, -350});
    engine::Object& o = picture.GetObject();
    // At scale 0 the picture is out of sight until Animations flies it up and grows it.
    o.GetTransform().SetLocalScale({0, 0, 1});
    // The glow is made child 0 and the count then follows as child 1, the index ShowChild1 lights;
    // another child between them would be lit instead.
    widgets::Picture(w, "Glow", o, HomeArt("glow"), {180, 180}, {}).GetObject().SetAsFirstSibling();
    ui::Text(w, "Count", o, {120, 50}, {0, -70}, count, 36, true).GetObject().SetActive(false);
    auto& fade = o.AddComponent<engine::ClipPlayer>();
    engine::AnimationClip gone("Collect");
    gone.AddTrack("", engine::ClipProperty::ColorA, engine::AnimationCurve({{0, 1}, {0.4f, 0}}));
    fade.AddClip(std::move(gone));
    return picture;
  };
  box.CoinIMG = &prize("CoinIMG", engine::Art::Picture("coin"), "×10").GetObject();
  // The first booster's picture only fills the place; PrizeClaim puts in the drawn one.
  box.OptionIMG = &prize("OptionIMG", box.Sprites[0], "×1");

  engine::Object& caption = ui::Node(w, "AwardTXT", upgradePanel, {800, 100}, {0, 150});
  ui::Text(w, "Text", caption, {800, 100}, {}, "جایزهٔ اتاق کامل!", 56, true, ui::Rgb(255, 240, 150));
  caption.AddComponent<engine::ClipPlayer>().AddClip(widgets::Pulse("Show", 1.1f, 0.4f));
  caption.GetTransform().SetLocalScale({0, 0, 1});
  box.AwardTXT = &caption;
  // The button's handler keeps a handle, not a reference, so a press after the component is gone
  // finds null and does nothing.
  engine::Handle<RoomCompleteBox> self = &box;
  engine::Button& button = ui::TextButton(w, "AwardBtn", upgradePanel, {360, 130}, {0, -650}, "باز کن",
                                          ui::Rgb(70, 180, 90), [self] {
                                            if (RoomCompleteBox* b = self.get()) b->PrizeClaim();
                                          });
  button.interactable = false;
  engine::AnimationClip grow("Grow");
  // The button overshoots to 1.1 at 0.25 s and settles at 1 by 0.35 s; both axes need the same
  // curve to keep its shape.
  grow.AddTrack("", engine::ClipProperty::ScaleX, engine::AnimationCurve({{0, 0}, {0.25f, 1.1f}, {0.35f, 1}}));
  grow.AddTrack("", engine::ClipProperty::ScaleY, engine::AnimationCurve({{0, 0}, {0.25f, 1.1f}, {0.35f, 1}}));
  button.GetObject().AddComponent<engine::ClipPlayer>().AddClip(std::move(grow));
  button.GetTransform().SetLocalScale({0, 0, 1});
  box.AwardBtn = &button;
  engine::Object& particles = ui::Node(w, "Particles", upgradePanel, {200, 200}, {0, -350});
  // Because the node is inactive, the burst starts when Opening switches it on.
  widgets::Burst(particles, "star", 20, 50, {1, 0.9f, 0.4f, 1}).playOnAwake = true;
  particles.SetActive(false);
  box.Particles = &particles;
  return box;
}

}  // namespace home
