/*
 * Runs the cover over a scene switch and builds its objects. DoTransition hands both callbacks to
 * the one registered instance, whose Sequence routine plays the clips, runs the callbacks and
 * waits on the shared canContinue flag. _Transit clears that flag, so ContinueTransition has to be
 * called after DoTransition, for example from OnCover. CreateTransitionScreen makes the object
 * tree and the fade clips, under the names the component plays.
 */
#include "state/transition_screen.h"

#include <utility>

#include "engine/animation_clip.h"
#include "engine/canvas.h"
#include "engine/image.h"
#include "engine/label.h"
#include "engine/shape_image.h"
#include "engine/world.h"
#include "state/ui_kit.h"

namespace state {

engine::Handle<TransitionScreen> TransitionScreen::instance;

namespace {
constexpr float kHoldSeconds = 1.0f;
constexpr const char* kGameName = "ولومبرا";
}  // namespace

void TransitionScreen::OnCreate() {
  GetWorld().SurviveSceneLoads(GetObject());
  if (instance && instance.get() != this) {
    GetWorld().Destroy(GetObject());
    return;
  }
  instance = Self();
}

void TransitionScreen::OnFirstFrame() { StartRoutine(PrepareAtFrameEnd()); }

engine::Routine TransitionScreen::PrepareAtFrameEnd() {
  co_await engine::EndOfFrame();
  // Only the registered cover prepares itself; a duplicate that gave way in OnCreate does nothing
  // here.
  if (instance.get() == this) Init();
}

// Width and height read 0 until Init has stored the rectangle.
float TransitionScreen::screenWidth() const { return selfRect ? selfRect->Size().x : 0.0f; }
float TransitionScreen::screenHeight() const { return selfRect ? selfRect->Size().y : 0.0f; }

void TransitionScreen::Init() {
  // Must come before CalculateCoverSize, which would otherwise shrink the cover to 0 x 0.
  selfRect = &engine::RectOf(GetObject());
  ShowCover(false);
  CalculateCoverSize();
  // Without a clip player the wait becomes 0, which also counts as prepared, so _Transit does not
  // call Init again.
  animWait = anim ? anim->ClipLength(animName_Cover) : 0.0f;
}

void TransitionScreen::CalculateCoverSize() {
  if (engine::Object* cover = coverGraphic.get()) engine::RectOf(*cover).SetSize({screenWidth(), screenHeight()});
}

void TransitionScreen::ShowCover(bool show) {
  if (engine::Object* cover = coverGraphic.get()) cover->SetActive(show);
}

void TransitionScreen::DoTransition(Callback OnCover, Callback OnComplete) {
  // An inactive cover counts as none: the callbacks then run in the same order, with no fade and
  // no wait for a go-ahead.
  if (TransitionScreen* cover = instance.get(); cover && cover->GetObject().ActiveInHierarchy()) {
    cover->_Transit(std::move(OnCover), std::move(OnComplete));
    return;
  }
  if (OnCover) OnCover();
  if (OnComplete) OnComplete();
}

void TransitionScreen::ContinueTransition() {
  if (TransitionScreen* cover = instance.get()) cover->_ContinueTransition();
}

bool TransitionScreen::IsTransiting() {
  const TransitionScreen* cover = instance.get();
  return cover && cover->running_ > 0;
}

void TransitionScreen::_Transit(Callback OnCover, Callback OnComplete) {
  // A switch asked for before the first frame's preparation still gets its timing.
  if (animWait < 0) Init();
  ShowCover(true);
  if (anim) anim->Play(animName_Cover);
  canContinue = false;
  StartRoutine(Sequence(std::move(OnCover), std::move(OnComplete)));
}

// With 0.4 s clips and the go-ahead given inside OnCover, OnCover runs at about 0.4 s, the
// fade-out starts at 1.4 s and OnComplete runs at 1.8 s.
engine::Routine TransitionScreen::Sequence(Callback OnCover, Callback OnComplete) {
  // A count, not a flag, so IsTransiting stays true until the last of several overlapping
  // sequences has ended.
  ++running_;
  co_await engine::Seconds(animWait);
  if (OnCover) OnCover();
  // The flag keeps its value, so a go-ahead given during the fade-in or inside OnCover is not
  // lost.
  co_await engine::Until([this] { return canContinue; });
  co_await engine::Seconds(kHoldSeconds);
  if (anim) anim->Play(animName_Uncover);
  // Reuses the length of the fade-in clip, so both clips have to be equally long.
  co_await engine::Seconds(animWait);
  // The cover is still active and IsTransiting still true while this callback runs.
  if (OnComplete) OnComplete();
  ShowCover(false);
  canContinue = false;
  --running_;
}

TransitionScreen& CreateTransitionScreen(engine::World& world, engine::Object* parent, float clipSeconds) {
  engine::Object& root = world.CreateObject("TransitionScreen", parent);
  auto& canvas = root.AddComponent<engine::Canvas>();
  canvas.overrideSorting = true;
  canvas.sortingOrder = kCoverSortingOrder;
  engine::RectOf(root).Stretch();

  engine::Object& cover = world.CreateObject("Cover", &root);
  // A starting size only; Init fits the cover to the root's rectangle.
  engine::RectOf(cover).Place({0.5f, 0.5f}, {1080, 1920});
  auto& image = cover.AddComponent<engine::Image>();
  image.color = {0.09f, 0.05f, 0.16f, 1};  // the game's night purple, not a harsh black

  // The game's mark and name on the cover, so a switch never shows a blank screen.
  engine::ShapeImage& mark = ui::Panel(world, "Mark", cover, {300, 300}, {0, 120}, ui::Rgb(255, 196, 60), 150);
  mark.circle = true;
  ui::Panel(world, "Inner", mark.GetObject(), {250, 250}, {}, ui::Rgb(60, 34, 104), 125).circle = true;
  (void)ui::Picture(world, "Star", "star", mark.GetObject(), {170, 170}, {0, 4});
  (void)ui::Text(world, "Name", cover, {900, 160}, {0, -130}, kGameName, 110, true, ui::Rgb(255, 226, 150));
  // Paths from the root, built from the object names given above; renaming an object means
  // changing its path here too.
  const char* faded[] = {"Cover", "Cover/Mark", "Cover/Mark/Inner", "Cover/Mark/Star", "Cover/Name"};

  auto& player = root.AddComponent<engine::ClipPlayer>();
  // Both clip names must match the defaults of animName_Cover and animName_Uncover.
  engine::AnimationClip in("TransitionScreen_In");
  engine::AnimationClip out("TransitionScreen_Out");
  for (const char* path : faded) {
    in.AddTrack(path, engine::ClipProperty::ColorA, engine::AnimationCurve::EaseInOut(0, 0, clipSeconds, 1));
    out.AddTrack(path, engine::ClipProperty::ColorA, engine::AnimationCurve::EaseInOut(0, 1, clipSeconds, 0));
  }
  player.AddClip(std::move(in));
  player.AddClip(std::move(out));

  auto& screen = root.AddComponent<TransitionScreen>();
  screen.anim = &player;
  screen.coverGraphic = &cover;
  return screen;
}

}  // namespace state
