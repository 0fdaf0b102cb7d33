/*
 * Keeps the two box counters in line with the saved game. The Count methods turn levels, cubes and
 * boxes taken into label texts, and the button handlers read the ready count back from those
 * labels, so a booking without a refresh leaves the buttons acting on an old number. The Book
 * methods change the state and leave the save to their caller.
 */
#include "home/rewards/right_main_panel.h"

#include <string>

#include "engine/button.h"
#include "engine/clip_player.h"
#include "engine/random.h"
#include "state/game_mode.h"
#include "state/player_limits.h"

namespace home {

namespace {
constexpr float kGrown = 1.7f;

void PlayDefault(engine::Object* o) {
  if (!o) return;
  if (auto* clips = o->GetComponent<engine::ClipPlayer>()) clips->Play();
}
int ReadCount(const engine::Handle<engine::Label>& label) {
  return label ? CountBeforeSlash(label->Text()) : 0;
}
void Open(const engine::Handle<engine::Object>& button, const engine::Handle<engine::Object>& panel) {
  // A button with fewer than three children just goes without its clip; the panel opens all the
  // same.
  if (engine::Object* b = button.get(); b && b->ChildCount() > 2) PlayDefault(b->Child(2));
  if (engine::Object* p = panel.get()) p->SetActive(true);
}
}  // namespace

void RightMainPanel::RegisterOperations(engine::OperationTableOf<RightMainPanel>& ops) {
  ops.Add("RandomizeAnimations", &RightMainPanel::RandomizeAnimations);
  ops.Add("MistryBox", &RightMainPanel::MistryBox);
  ops.Add("Cube", &RightMainPanel::Cube);
}

void RightMainPanel::OnShow() {
  for (const auto& o : externalsAnimations) PlayDefault(o.get());
  // Cancelled first, so that a show without a hide in between does not add a second repeating
  // call.
  CancelInvoke("RandomizeAnimations");
  InvokeRepeating("RandomizeAnimations", 1, 5);
  CountMistryBox(false);
  CountCubeBox(false);
  const state::GameMode* mode = state::GameMode::Instance.get();
  if (!mode) return;
  // The first button grows to 1.7 from level 1, the second from level 11; below that they keep the
  // scale they have.
  if (mode->Level > 0 && FirstBTN) FirstBTN->GetTransform().SetLocalScale({kGrown, kGrown, 1});
  if (mode->Level > 10 && SecBTN) SecBTN->GetTransform().SetLocalScale({kGrown, kGrown, 1});
}

void RightMainPanel::OnHide() { CancelInvoke("RandomizeAnimations"); }

void RightMainPanel::BookMistryBox() {
  if (state::GameMode* mode = state::GameMode::Instance.get()) state::Grant(mode->RichedBoxes, 1, state::kMaxLevel);
}

bool RightMainPanel::BookCubeBox() {
  state::GameMode* mode = state::GameMode::Instance.get();
  // RichedCubeBoxes is both the number of boxes taken and the index of the next price, so this
  // test must precede the lookup. With 13 prices, 12 taken still finds the last one and 13 returns
  // false.
  if (!mode || mode->RichedCubeBoxes >= int(NeddedCubes.size())) return false;
  // The price is read before the count moves on; the other way round the box would cost the
  // following price.
  mode->Cube -= NeddedCubes[size_t(mode->RichedCubeBoxes)];
  mode->RichedCubeBoxes += 1;
  return true;
}

void RightMainPanel::CountMistryBox(bool isClaim) {
  state::GameMode* mode = state::GameMode::Instance.get();
  if (!mode) return;
  if (isClaim) {
    BookMistryBox();
    mode->Saving();
  }
  // Computed after the booking, so the labels already leave out the box just claimed.
  const BoxCounter count = MistryBoxCount(mode->Level, mode->RichedBoxes);
  if (FirstText) FirstText->SetText(count.progress);
  if (FirstCountText) FirstCountText->SetText(std::to_string(count.ready));
}

void RightMainPanel::CountCubeBox(bool isClaim) {
  state::GameMode* mode = state::GameMode::Instance.get();
  if (!mode) return;
  if (isClaim && BookCubeBox()) mode->Saving();
  const BoxCounter count = CubeBoxCount(mode->Cube, mode->RichedCubeBoxes);
  if (SecText) SecText->SetText(count.progress);
  if (SecCountText) SecCountText->SetText(std::to_string(count.ready));
}

void RightMainPanel::MistryBox() {
  if (ReadCount(FirstCountText) > 0) Open(FirstBTN, MistryBoxPanel);
}

void RightMainPanel::Cube() {
  if (ReadCount(SecCountText) > 0) Open(SecBTN, CubeBoxPanel);
}

void RightMainPanel::RandomizeAnimations() {
  // Draws of 0, 1 and 2 play the first object and higher ones the second, so the second comes up
  // more often.
  PlayDefault(externalsAnimations[engine::Random::Range(0, 7) < 3 ? 0 : 1].get());
}

void RightMainPanel::EnableDisableBTNS(bool Condition) {
  engine::World* world = engine::World::Current();
  if (!world) return;
  // This overwrites locks set elsewhere: switching on also enables a claim button that its box had
  // turned off.
  for (engine::Button* button : world->FindAll<engine::Button>()) button->interactable = Condition;
}

}  // namespace home
