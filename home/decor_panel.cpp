#include "home/decor_panel.h"

#include <exception>
#include <string>

#include "engine/analytics.h"
#include "engine/audio_source.h"
#include "engine/canvas.h"
#include "engine/clip_player.h"
#include "engine/log.h"
#include "engine/object_tweens.h"
#include "engine/particle_system.h"
#include "engine/random.h"
#include "home/rewards/decor_progress_bar.h"
#include "home/widgets/home_sound.h"
#include "home/widgets/popups.h"
#include "state/game_mode.h"
#include "state/heart_controller.h"
#include "state/scene_controller.h"

namespace home {

engine::Handle<DecorPanel> DecorPanel::Instance;

void LiftPopup(engine::Object& popup) {
  if (popup.GetComponent<engine::Canvas>()) return;
  auto& canvas = popup.AddComponent<engine::Canvas>();
  canvas.overrideSorting = true;
  canvas.sortingOrder = kPopupOrder;
}

namespace {
constexpr float kTuneDelay = 2.0f;
constexpr float kHeartTick = 0.1f;
constexpr float kBackdropFade = 0.1f;

// The start panel's title sits at child path 0/0/0; a panel laid out
// otherwise still gets its title by name.
void AddHundred(int state::GameMode::*field, engine::Label* label) {
  state::GameMode* mode = state::GameMode::Instance.get();
  if (!mode) return;
  mode->*field += 100;
  mode->Saving();
  if (label) label->SetText(std::to_string(mode->*field));
}

}  // namespace

void DecorPanel::RegisterOperations(engine::OperationTableOf<DecorPanel>& ops) {
  ops.Add("TimerHeart", &DecorPanel::TimerHeart);
  ops.Add("GoToRoom", &DecorPanel::GoToRoom);
  ops.Add("GoToTripleScene", &DecorPanel::GoToTripleScene);
  ops.Add("FirstButton", &DecorPanel::FirstButton);
  ops.Add("UnlockDecor", &DecorPanel::UnlockDecor);
  ops.Add("AddGem", &DecorPanel::AddGem);
  ops.Add("AddCoin", &DecorPanel::AddCoin);
}

void DecorPanel::OnCreate() {
  if (!Instance) Instance = this;
  PlaceRoom();
}

void DecorPanel::OnDestroy() {
  if (Instance.get() == this) Instance.reset();
}

// The room copy goes right after the canvas background, so every panel of the
// home screen draws over it.
void DecorPanel::PlaceRoom() {
  const state::GameMode* mode = state::GameMode::Instance.get();
  engine::Object* canvas = GetObject().Parent();
  if (!mode || !canvas || mode->DecorSurface < 0 || mode->DecorSurface >= int(DecorSurface.size())) return;
  const engine::Template& room = DecorSurface[size_t(mode->DecorSurface)].DecorPref;
  if (!room.build) return;
  engine::Object& copy = GetWorld().Instantiate(room, canvas);
  copy.SetSiblingIndex(1);
  currentRoom_ = &copy;
}

int DecorPanel::CurrentTarget() const {
  const state::GameMode* mode = state::GameMode::Instance.get();
  return StarTarget(mode ? mode->DecorProgressIndex : 0);
}

void DecorPanel::OnShow() {
  // One guard around the whole show: a failing step ends this show only.
  try {
    ShowSteps();
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("DecorPanel show handler: ") + e.what());
  }
}

void DecorPanel::ShowSteps() {
  state::GameMode* mode = state::GameMode::Instance.get();
  if (!mode) return;
  FillBTNprogress();
  EnableDisableBTNS(true);
  isEnabled = true;
  if (RoomBTNText) RoomBTNText->SetText(RoomName());
  if (MainFormprofile && mode->ProfileIndex >= 0 && mode->ProfileIndex < int(ProfileIMG.size()))
    MainFormprofile->sprite = ProfileIMG[size_t(mode->ProfileIndex)];
  if (ProfLevelText) ProfLevelText->SetText(std::to_string(mode->Level + 1));
  if (HeartCountText) HeartCountText->SetText(std::to_string(mode->HeartCount));
  if (!isLevelPassed) RefreshStarBar();
  if (LevelText) LevelText->SetText("مرحله " + std::to_string(mode->Level + 1));
  if (CoinText) CoinText->SetText(std::to_string(mode->Coin));
  if (engine::Object* play = GoToTripleBTN.get())
    if (auto* button = play->GetComponent<engine::Button>()) button->interactable = true;
  if (GemText) GemText->SetText(std::to_string(mode->Gem));
  if (state::HeartController* hearts = state::HeartController::Instance.get()) {
    timeToNextHeart = float(std::max(0, hearts->UpdateHeartTimerUI(true)));
    // Hearts regained while away show now, not at the next heart.
    if (HeartCountText) HeartCountText->SetText(std::to_string(mode->HeartCount));
  }
  RemoveLeftoverEffects();
  if (isLevelPassed) {
    levelPassedPending_ = true;
    StartRoutine(LevelPassed());
    isLevelPassed = false;
  } else if (!ProgressBoxDue(mode->Gold, mode->DecorProgressIndex)) {
    CheckForRate();
  } else if (firstFrameDone_) {
    // A box fell due while the home tab was away (a count-up cut short):
    // it opens now, not only at the next start.
    CatchUpStarBar();
  }
  CheckDecorUpgrades();
  CheckTutorials();
}

void DecorPanel::OnFirstFrame() {
  state::GameMode* mode = state::GameMode::Instance.get();
  if (!mode) return;
  firstFrameDone_ = true;
  // The app ended before a due box was opened: the bar catches up and opens it.
  if (ProgressBoxDue(mode->Gold, mode->DecorProgressIndex)) CatchUpStarBar();
  // The app was left during a level: that level is given up.
  if (mode->isQuit) {
    mode->HeartCount = HeartsAfterQuit(mode->HeartCount, mode->isInfinteHeart);
    mode->isQuit = false;
    mode->Saving();
  }
  RefreshStarBar();
  RefreshCounters();
  if (RoomBTNText) RoomBTNText->SetText(RoomName());
  PlayHomeTune();
  InvokeRepeating("TimerHeart", 0, kHeartTick);
  CheckTutorials();
  CheckDecorUpgrades();
  if (state::SceneController* scenes = state::SceneController::Find())
    if (scenes->CheckForPackages) scenes->CheckForPackages();
}

void DecorPanel::CatchUpStarBar() {
  const state::GameMode* mode = state::GameMode::Instance.get();
  DecorProgressBar* bar = DecorProgressBar::Instance.get();
  if (!mode || !bar || bar->IsCounting()) return;
  EnableDisableBTNS(false);
  bar->Fillprogress(mode->Gold);
}

// Hidden before the level-passed flow handed its gold over (the shop tab
// opened on the way home): the next show plays it again.
void DecorPanel::OnHide() {
  if (levelPassedPending_) isLevelPassed = true;
  levelPassedPending_ = false;
}

void DecorPanel::PlayHomeTune() {
  const state::GameMode* mode = state::GameMode::Instance.get();
  state::AudioController* audio = state::AudioController::Instance.get();
  if (!mode || !audio) return;
  if (mode->Music) {
    const state::AudioNames tune = BGSounds[size_t(engine::Random::Range(0, 2))];
    if (engine::AudioSource* music = audio->GetAudioSourceOnLoop(tune)) music->PlayDelayed(kTuneDelay);
  } else if (engine::AudioSource* music = audio->GetAudioSourceOnLoop(state::AudioNames::NULL_)) {
    music->Stop();
  }
}

void DecorPanel::RemoveLeftoverEffects() {
  // A burst started while the panel was hidden (the room-complete box pays
  // behind the room view) lost its routine with the hide: put it away, or
  // its "+10" would float over the star bar for good.
  for (engine::Object* burst : {CoinExplotion.get(), PrizeExplode.get()})
    if (burst) burst->SetActive(false);
  constexpr std::string_view kClone = "(Clone)";
  for (engine::ParticleSystem* effect : GetWorld().FindAll<engine::ParticleSystem>(true)) {
    const std::string& name = effect->GetObject().Name();
    if (name.size() >= kClone.size() && name.compare(name.size() - kClone.size(), kClone.size(), kClone) == 0)
      GetWorld().Destroy(effect->GetObject());
  }
}

void DecorPanel::EnableDisableBTNS(bool Condition) { HomeButtons(Condition); }

void DecorPanel::DoCoinParticle(int amount) {
  if (CoinPrizeTXT) CoinPrizeTXT->SetText("+" + std::to_string(amount));
  if (CoinExplotion) StartRoutine(CoinParticle(CoinExplotion));
}

void DecorPanel::DoPrizeParticle() {
  if (PrizeExplode) StartRoutine(CoinParticle(PrizeExplode));
}

engine::Routine DecorPanel::CoinParticle(engine::Handle<engine::Object> g1) {
  if (engine::Object* o = g1.get()) {
    o->SetActive(true);
    if (auto* burst = o->GetComponent<engine::ParticleSystem>()) burst->Play();
  }
  PlayCoinSound(state::AudioNames::sound_MergeFly);
  co_await engine::Seconds(0.5f);
  if (CoinText)
    if (const state::GameMode* mode = state::GameMode::Instance.get()) CoinText->SetText(std::to_string(mode->Coin));
  co_await engine::Seconds(0.5f);
  if (engine::Object* o = g1.get()) o->SetActive(false);
}

void DecorPanel::PlayEdgeClips(bool slideAway) {
  const std::array<engine::Object*, 5> edges{MainTop.get(), MainButtom.get(), MainFooter.get(), MainLeft.get(),
                                              MainRight.get()};
  for (size_t i = 0; i < edges.size(); ++i) {
    if (!edges[i]) continue;
    if (auto* clips = edges[i]->GetComponent<engine::ClipPlayer>())
      clips->Play(slideAway ? kEdgeAwayClips[i] : kEdgeBackClips[i]);
  }
}

void DecorPanel::GoToTripleScene() {
  PlayButtonSound();
  EnableDisableBTNS(false);
  const state::GameMode* mode = state::GameMode::Instance.get();
  engine::Object* canvas = GetObject().Parent();
  if (canvas && NextLevelPanel.build) {
    engine::Object& panel = GetWorld().Instantiate(NextLevelPanel, canvas);
    LiftPopup(panel);
    if (auto* backdrop = panel.GetComponentInChildren<engine::Graphic>()) {
      backdrop->color = {0, 0, 0, 0};
      engine::ColorTo(*backdrop, {0, 0, 0, 1}, kBackdropFade);
    }
    if (engine::Label* title = StartPanelTitle(panel); title && mode)
      title->SetText("مرحله " + std::to_string(mode->Level + 1));
  }
  if (mode) engine::Analytics::Get().Event("LevelID", mode->Level);
}

// The test buttons: 100 more, saved, and the label refreshed.
void DecorPanel::AddGem() { AddHundred(&state::GameMode::Gem, GemText.get()); }
void DecorPanel::AddCoin() { AddHundred(&state::GameMode::Coin, CoinText.get()); }

void RoomPanel::GoToMain() {
  PlayButtonSound();
  if (MainPanel) MainPanel->SetActive(true);
  if (roomPanel) roomPanel->SetActive(false);
  if (IndicatorPanel) IndicatorPanel->SetActive(false);
  if (DecorPanel* home = DecorPanel::Instance.get()) home->PlayEdgeClips(false);
  if (engine::Object* upgrade = UpgradePanel.get()) {
    upgrade->SetActive(false);
    upgrade->GetTransform().SetLocalScale({1, 1, 1});
  }
}

}  // namespace home
