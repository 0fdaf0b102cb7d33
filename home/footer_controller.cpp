/*
 * Switches the home screen between its footer tabs. A tap reaches ChooseNewPanel, which puts the
 * buttons back to the unchosen look, slides the marker, dresses the chosen button and ends in
 * ShowPanel, where the panels are swapped. isSwitching stays set for as long as the marker's tween
 * runs, and the tween's end callback clears it.
 */
#include "home/footer_controller.h"

#include "engine/button.h"
#include "engine/clip_player.h"
#include "engine/ease.h"
#include "engine/graphic.h"
#include "engine/object_tweens.h"
#include "engine/rect_transform.h"
#include "home/widgets/home_sound.h"

namespace home {

engine::Handle<FooterController> FooterController::Instance;

namespace {
constexpr float kMarkerMove = 0.2f;

// Null for a button without children, so callers check the result before they touch the icon.
engine::Object* Icon(engine::Object& button) { return button.ChildCount() > 0 ? button.Child(0) : nullptr; }
}  // namespace

void FooterController::RegisterOperations(engine::OperationTableOf<FooterController>& ops) {
  ops.Add("ChooseNewPanel", &FooterController::ChooseNewPanel);
}

void FooterController::OnCreate() {
  if (!Instance) Instance = this;
}

// Clears the slot only if this controller holds it, so destroying a second one leaves the first in
// place.
void FooterController::OnDestroy() {
  if (Instance.get() == this) Instance.reset();
}

// Keeps the marker's height. A bar 1080 wide gives a marker of 216, the same step BuildFooter uses
// between its buttons.
void FooterController::OnFirstFrame() {
  engine::Object* marker = MoverIMG.get();
  if (!marker) return;
  engine::RectTransform& bar = engine::RectOf(GetObject());
  engine::RectTransform& rect = engine::RectOf(*marker);
  rect.SetSize({bar.Size().x / 5.0f, rect.Size().y});
}

void FooterController::ChooseNewPanel(int index) {
  if (isSwitching) return;
  if (index < 0 || index >= int(FooterBTN.size())) return;
  isSwitching = true;
  PlayButtonSound();
  // The previous choice is not remembered, so the whole row is reset before one button is dressed
  // as chosen.
  for (const auto& handle : FooterBTN) {
    engine::Object* button = handle.get();
    if (!button) continue;
    if (auto* b = button->GetComponent<engine::Button>()) b->interactable = true;
    if (engine::Object* icon = Icon(*button)) {
      if (auto* clips = icon->GetComponent<engine::ClipPlayer>()) clips->Stop();
      if (auto* graphic = icon->GetComponent<engine::Graphic>()) graphic->material = GrayMaterial;
      engine::RectOf(*icon).SetAnchoredPosition({0, 0});
      icon->GetTransform().SetLocalScale({1, 1, 1});
    }
  }
  engine::Object* chosen = FooterBTN[size_t(index)].get();
  engine::Object* marker = MoverIMG.get();
  if (marker && chosen) {
    engine::KillTweens(*marker);
    // Only x comes from the button; the marker keeps its own height and depth.
    engine::Vec3 to = marker->GetTransform().Position();
    to.x = chosen->GetTransform().Position().x;
    // The tween can outlast the controller, so its callback holds a handle and checks it instead
    // of using this.
    engine::Handle<FooterController> self = this;
    engine::MoveTo(*marker, to, kMarkerMove)->SetEase(engine::Ease::Linear).OnEnd([self](engine::TweenEnd) {
      if (FooterController* footer = self.get()) footer->isSwitching = false;
    });
  } else {
    // With no tween there is no end callback, and a flag left set would drop each later tap.
    isSwitching = false;
  }
  if (chosen) {
    if (engine::Object* icon = Icon(*chosen))
      if (auto* graphic = icon->GetComponent<engine::Graphic>()) graphic->ResetMaterial();
    if (auto* b = chosen->GetComponent<engine::Button>()) b->interactable = false;
  }
  for (const auto& o : ShouldDisable)
    if (engine::Object* object = o.get()) object->SetActive(false);
  if (chosen)
    if (engine::Object* icon = Icon(*chosen)) StartRoutine(PlayAnimationNextFrame(icon));
  ShowPanel(index);
}

void FooterController::ShowPanel(int indexToShow) {
  for (size_t i = 0; i < panels.size(); ++i) {
    engine::CanvasGroup* panel = panels[i].get();
    if (!panel) continue;
    if (int(i) == indexToShow) FadeIn(*panel, indexToShow);
    else FadeOut(*panel);
  }
}

void FooterController::SetButtonsInteractable(int except) {
  for (size_t i = 0; i < FooterBTN.size(); ++i)
    if (engine::Object* button = FooterBTN[i].get())
      if (auto* b = button->GetComponent<engine::Button>()) b->interactable = int(i) != except;
}

void FooterController::FadeIn(engine::CanvasGroup& canvas, int index) {
  canvas.GetObject().SetActive(true);
  canvas.alpha = 1;
  canvas.interactable = true;
  canvas.blocksRaycasts = true;
  SetButtonsInteractable(index);
}

// The static form needs no controller state, which lets BuildDecorScene hide tabs with it.
void FooterController::FadeOut(engine::CanvasGroup& canvas) {
  canvas.alpha = 0;
  canvas.interactable = false;
  canvas.blocksRaycasts = false;
  canvas.GetObject().SetActive(false);
}

// Takes a handle because the icon may be destroyed during the frame it waits.
engine::Routine FooterController::PlayAnimationNextFrame(engine::Handle<engine::Object> anim) {
  co_await engine::NextFrame();
  if (engine::Object* icon = anim.get())
    if (auto* clips = icon->GetComponent<engine::ClipPlayer>()) clips->Play();
}

}  // namespace home
