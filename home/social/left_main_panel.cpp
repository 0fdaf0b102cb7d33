/*
 * Runs two gift countdowns and opens a popup when a ready gift's button is tapped. Showing the
 * column starts a repeating tick for each gift the player's level has reached; the tick works on
 * flags and times kept in GameMode, not in the panel. GiftSecondsLeft turns a stored time into
 * seconds, TickGift then counts down locally and writes the label, and the label's text is what
 * the tap handlers test. Hiding the column cancels the repeating calls, and the next show starts
 * them again.
 */
#include "home/social/left_main_panel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/random.h"
#include "home/social/invite_friend.h"
#include "home/widgets/popups.h"
#include "state/game_mode.h"

namespace home {

engine::Handle<LeftMainPanel> LeftMainPanel::instance;

namespace {

// Seconds. It is both the interval of the countdown calls and the amount each call takes off, so
// the two stay in step.
constexpr float kTick = 0.1f;
// Applied on show to the button of a gift whose level is reached, whether or not that gift is
// ready.
constexpr float kReadyScale = 1.7f;

// One tick of a gift's countdown (the invitation's and the wheel's alike).
void TickGift(bool& got, engine::DateTime& since, float& left, float cooldown, const char* word,
              engine::Label* label) {
  state::GameMode* mode = state::GameMode::Instance.get();
  float t = left;
  // Zero means not computed yet: the stored time is read here, and later ticks subtract locally,
  // so 25200 becomes 25199.9. A gift already got must skip this, since GiftSecondsLeft would
  // answer with the full cooldown and start a countdown.
  if (!got && t == 0) left = t = GiftSecondsLeft(got, since, cooldown);
  if (t > 0) {
    left = t - kTick;
  } else {
    if (!got && mode) {
      got = true;
      mode->Saving();
    }
    left = 0;
    if (label) label->SetText(word);
  }
  // Under one second the text is empty, so the ready word just set, or the last time shown, stays
  // on the label.
  const std::string text = CountdownText(left);
  if (label && !text.empty()) label->SetText(text);
}

// The first showing at the gift's level makes it ready at once.
void SetUpGift(bool& got, bool& firstSat, engine::DateTime& since, float& left) {
  state::GameMode* mode = state::GameMode::Instance.get();
  if (!mode || firstSat) return;
  got = true;
  firstSat = true;
  since = engine::WallClock::Now();
  left = 0;
  mode->Saving();
}

void Grow(const engine::Handle<engine::Button>& button) {
  if (engine::Button* b = button.get()) b->GetTransform().SetLocalScale({kReadyScale, kReadyScale, 1});
}

void PlayChild2(engine::Button* button) {
  if (!button || button->GetObject().ChildCount() < 3) return;
  if (auto* clips = button->GetObject().Child(2)->GetComponent<engine::ClipPlayer>()) clips->Play();
}

}  // namespace

float GiftSecondsLeft(bool& got, engine::DateTime& since, float cooldown) {
  // A ready gift reports the whole cooldown; 0 means that it became ready in this very call.
  if (got) return cooldown;
  state::GameMode* mode = state::GameMode::Instance.get();
  const engine::DateTime now = engine::WallClock::Now();
  // A clock turned back never makes the wait longer than one cooldown.
  const double elapsed = std::max(0.0, now.SecondsSince(since));
  if (std::trunc(elapsed / cooldown) > 0) {
    got = true;
    if (mode) mode->Saving();
    return 0;
  }
  // With 3600.4 s gone of 28800, whole is 3600, `since` becomes now minus 3600 s and 25200 is
  // returned. After a clock turned back, elapsed is 0, so the full cooldown starts again from now.
  const double whole = std::floor(std::fmod(elapsed, double(cooldown)));
  since = now.AddSeconds(-whole);
  if (mode) mode->Saving();
  return cooldown - float(whole);
}

std::string CountdownText(float seconds) {
  // 3725.9 gives 1, 2 and 5, so "01:02:05". Parts are floored, so 0.9 or a slightly negative rest
  // counts as nothing left.
  const double t = seconds;
  const double hours = std::floor(t / 3600);
  const double minutes = std::floor(std::fmod(t, 3600.0) / 60);
  const double secs = std::floor(std::fmod(t, 60.0));
  if (hours <= 0 && minutes <= 0 && secs <= 0) return {};
  char text[32];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", int(hours), int(minutes), int(secs));
  return text;
}

// OnShow starts its repeating calls by these names, so an entry renamed here must be renamed there
// too.
void LeftMainPanel::RegisterOperations(engine::OperationTableOf<LeftMainPanel>& ops) {
  ops.Add("InviteFriend", &LeftMainPanel::InviteFriend);
  ops.Add("fortuneWheel", &LeftMainPanel::fortuneWheel);
  ops.Add("TimerInvite", &LeftMainPanel::TimerInvite);
  ops.Add("TimerFortuneWh", &LeftMainPanel::TimerFortuneWh);
  ops.Add("RandomizeAnimations", &LeftMainPanel::RandomizeAnimations);
  ops.Add("EnableDisableBTNS", &LeftMainPanel::EnableDisableBTNS);
}

void LeftMainPanel::OnCreate() {
  if (!instance) instance = Self();
}

void LeftMainPanel::OnShow() {
  for (const auto& clips : externalsAnimations)
    if (engine::ClipPlayer* c = clips.get()) c->Play();
  InvokeRepeating("RandomizeAnimations", 1, 3);
  state::GameMode* mode = state::GameMode::Instance.get();
  if (!mode) return;
  if (mode->Level > kInviteAfterLevel) {
    SetUpGift(mode->isInviteGot, mode->isFirstInviteSat, mode->InviteTime, timeToNextInvite);
    timeToNextInvite = 0;  // recomputed from the stored time at the first tick
    InvokeRepeating("TimerInvite", 0, kTick);
    Grow(SecBTN);
  }
  if (mode->Level > kWheelAfterLevel) {
    SetUpGift(mode->isFortuneWhGot, mode->isFirstFortuneWhSat, mode->FortuneWhTime, timeToNextFortuneWh);
    timeToNextFortuneWh = 0;
    InvokeRepeating("TimerFortuneWh", 0, kTick);
    Grow(ThirdBTN);
  }
}

void LeftMainPanel::OnHide() { CancelInvoke(); }

void LeftMainPanel::TimerInvite() {
  state::GameMode* mode = state::GameMode::Instance.get();
  if (!mode) return;
  TickGift(mode->isInviteGot, mode->InviteTime, timeToNextInvite, kInviteCooldown, kInviteWord, SecText.get());
}

void LeftMainPanel::TimerFortuneWh() {
  state::GameMode* mode = state::GameMode::Instance.get();
  if (!mode) return;
  TickGift(mode->isFortuneWhGot, mode->FortuneWhTime, timeToNextFortuneWh, kWheelCooldown, kWheelWord,
           ThirdText.get());
}

// More than a read: the call may mark the gift ready, move its start time and save. The result is
// 28800 while the gift is ready and 0 without a GameMode.
int LeftMainPanel::UpdateSecBTN() {
  state::GameMode* mode = state::GameMode::Instance.get();
  return mode ? int(GiftSecondsLeft(mode->isInviteGot, mode->InviteTime, kInviteCooldown)) : 0;
}

int LeftMainPanel::UpdateThirdBTN() {
  state::GameMode* mode = state::GameMode::Instance.get();
  return mode ? int(GiftSecondsLeft(mode->isFortuneWhGot, mode->FortuneWhTime, kWheelCooldown)) : 0;
}

void LeftMainPanel::RandomizeAnimations() {
  const int draw = engine::Random::Range(0, 7);
  // Draws 0 to 2 play the first clip and 3 to 5 the second. A higher draw gives index 2, past the
  // two-entry array, so nothing new plays that round.
  const size_t which = draw <= 2 ? 0 : draw <= 5 ? 1 : 2;
  if (which < externalsAnimations.size())
    if (engine::ClipPlayer* c = externalsAnimations[which].get()) c->Play();
}

void LeftMainPanel::EnableDisableBTNS(bool Condition) { SetButtonsInteractable(GetWorld(), Condition); }

engine::Object* LeftMainPanel::OpenGift(engine::Button* button, const engine::Template& popup) {
  PlayChild2(button);
  PlayClick();
  // Done before the popup is made, so the popup's own buttons are not among those switched off.
  EnableDisableBTNS(false);
  return OpenPopup(GetWorld(), popup, kDecorMainCanvas);
}

void LeftMainPanel::InviteFriend() {
  engine::Label* label = SecText.get();
  if (!label || label->Text() != kInviteWord) return;
  engine::Object* popup = OpenGift(SecBTN.get(), InviteFriendPanel);
  if (!popup) return;
  // The home:: prefix is needed: inside this class plain InviteFriend names the method, not the
  // component type.
  if (auto* invite = popup->GetComponentInChildren<home::InviteFriend>(true)) invite->BoxPanel = inviteBoxPanel;
}

void LeftMainPanel::fortuneWheel() {
  engine::Label* label = ThirdText.get();
  if (!label || label->Text() != kWheelWord) return;
  (void)OpenGift(ThirdBTN.get(), FortuneWheelPanel);
  if (engine::Object* main = MainPanel.get()) main->SetActive(false);
}

}  // namespace home
