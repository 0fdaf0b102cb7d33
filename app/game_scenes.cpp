#include "app/game_scenes.h"

#include <algorithm>
#include <memory>
#include <string>

#include "board/combo.h"
#include "board/level_scene.h"
#include "board/level_templates.h"
#include "board/sound_seam.h"
#include "engine/art.h"
#include "engine/canvas.h"
#include "engine/rect_transform.h"
#include "engine/routine.h"
#include "engine/world.h"
#include "home/home_scene.h"
#include "play/cut_out_image_mover.h"
#include "play/first_level0.h"
#include "play/footer_layout.h"
#include "play/loss_panels.h"
#include "play/no_extra_shuffle.h"
#include "play/pause.h"
#include "board/player_triple.h"
#include "play/header_layout.h"
#include "play/tutorial_manager.h"
#include "state/audio_controller.h"
#include "state/curved_text.h"
#include "state/scene_controller.h"
#include "state/shell_objects.h"
#include "state/transition_screen.h"
#include "state/ui_kit.h"

namespace app {

using engine::Object;
using engine::Vec2;
using engine::World;
using state::ui::Rgb;

namespace {

// A vertical two-colour gradient to stretch over a canvas.
engine::Sprite Gradient(engine::Color32 top, engine::Color32 bottom) {
  auto b = std::make_shared<engine::Bitmap>(4, 128);
  for (int y = 0; y < 128; ++y) {
    const float t = float(y) / 127.0f;
    auto mix = [t](uint8_t a, uint8_t c) { return uint8_t(float(a) + (float(c) - float(a)) * t); };
    for (int x = 0; x < 4; ++x) b->Set(x, y, {mix(top.r, bottom.r), mix(top.g, bottom.g), mix(top.b, bottom.b), 255});
  }
  return engine::Sprite::Of(b);
}

Object& Canvas(World& w, const std::string& name, engine::Color32 top, engine::Color32 bottom) {
  Object& canvas = w.CreateObject(name);
  canvas.AddComponent<engine::Canvas>();
  engine::RectOf(canvas).Place(state::ui::kCentre, {1080, 1920});
  // One plain colour under the gradient: the renderer knows nothing below it shows.
  auto& backing = state::ui::Node(w, "Backing", canvas, {1080, 1920}, {}).AddComponent<engine::Image>();
  backing.color = bottom.ToColor();
  backing.raycastTarget = false;
  auto& bg = state::ui::Node(w, "Background", canvas, {1080, 1920}, {}).AddComponent<engine::Image>();
  bg.sprite = Gradient(top, bottom);
  bg.raycastTarget = false;
  return canvas;
}

engine::Label& Title(World& w, Object& parent, Vec2 at, float px) {
  engine::Label& title = state::ui::Text(w, "Title", parent, {900, 220}, at, "ولومبرا", px, true, Rgb(255, 226, 120));
  title.GetObject().AddComponent<state::CurvedText>().curve = 8;
  return title;
}

// The scene switch steps the tutorial only while one runs.
void StepTutorial() {
  play::TutorialManager* tutorial = play::TutorialManager::Instance.get();
  if (!tutorial || tutorial->PlayerTutorialStep == -1) return;
  tutorial->ResetSteps();
  tutorial->CheckTutorialStep();
}

// The guided first level: the manager with its one step, and the overlay on
// top of the level canvas. The board finds the manager by its name.
void BuildTutorial(World& w, Object& canvas) {
  Object& managerObject = w.CreateObject(play::kTutorialManagerName, &canvas);
  auto& manager = managerObject.AddComponent<play::TutorialManager>();
  manager.PlayerTutorialStep = 0;

  Object& overlayObject = state::ui::Node(w, "TutorialOverlay", canvas, {1080, 1920}, {});
  auto& overlay = overlayObject.AddComponent<play::CutOutImageMover>();
  // The dim: four pieces that the overlay fits around its window.
  Object& dim = state::ui::Node(w, "BackGroundUi", overlayObject, {1080, 1920}, {});
  for (const char* side : {"Top", "Bottom", "Left", "Right"}) {
    engine::Image& piece = state::ui::Picture(w, side, "white", dim, {1, 1}, {});
    piece.preserveAspect = false;
    piece.color = {0.05f, 0.02f, 0.1f, 0.62f};
  }
  // The window: a unit square scaled over what it shows, barely tinted.
  engine::Image& window = state::ui::Picture(w, "TransparentUi", "white", overlayObject, {1, 1}, {});
  window.preserveAspect = false;
  window.color = {1, 1, 1, 0.06f};
  overlay.BackGroundUi = &dim;
  overlay.TransparentUi = &window.GetObject();

  // The bubble holds its text: a rounded face behind a line of dark text.
  // Tall enough for two lines of the longest text.
  engine::Image& bubble = state::ui::Picture(w, "InfoImage", "white", overlayObject, {920, 220}, {0, 560});
  bubble.preserveAspect = false;
  bubble.color = {1, 1, 1, 0};
  engine::ShapeImage& face = state::ui::Panel(w, "Face", bubble.GetObject(), {920, 220}, {}, Rgb(255, 244, 225), 40);
  face.outline = true;
  face.outlineColor = Rgb(190, 140, 90);
  face.outlineWidth = 6;
  overlay.InfoImage = &bubble;
  overlay.InfoText = &state::ui::Text(w, "InfoText", bubble.GetObject(), {860, 200}, {}, "", 42, true, Rgb(90, 50, 20));
  overlay.InfoText->EditStyle().wrap = true;  // every tutorial text stays inside the bubble

  // Idle and swipe pictures for the guided moves, two more for the blink.
  const auto art = [](const char* name) { return engine::Sprite::OfLasting(engine::Art::Get(name)); };
  engine::Image& handImage = state::ui::Picture(w, "HandImage", "hand", overlayObject, {150, 150}, {});
  overlay.HandImage = &handImage;
  overlay.HandSprite1 = art("hand");
  overlay.HandSprite2 = art("hand_tap");

  engine::Handle<play::CutOutImageMover> self = &overlay;
  overlay.SkipButton = &state::ui::TextButton(w, "SkipButton", overlayObject, {260, 100}, {380, -840}, "رد کردن",
                                              Rgb(90, 90, 120), [self] {
                                                if (play::CutOutImageMover* o = self.get()) o->ActivateCutOutImage(false);
                                              });
  for (Object* o : {&dim, &window.GetObject(), &bubble.GetObject(), &handImage.GetObject(),
                    &overlay.SkipButton->GetObject()}) {
    o->SetActive(false);
  }

  Object& stepObject = state::ui::Node(w, "FirstLevel0", canvas, {10, 10}, {0, 530});
  auto& step = stepObject.AddComponent<play::FirstLevel0>();
  step.idleSprite = art("hand");
  step.swipeSprite = art("hand_swipe");
  manager.TutorialSteps.push_back(&step);
}

// The start-up splash stays over the home while the home is made and its
// pictures are painted, and goes once the first cover has come in over it:
// the home is not shown for a moment before the cover hides it again.
class StartUpSplash : public engine::ComponentOf<StartUpSplash> {
  void OnFirstFrame() override { StartRoutine(HideOnceCovered()); }
  engine::Routine HideOnceCovered() {
    // Temporaries inside a co_await expression are miscompiled by GCC 12: keep them in locals.
    auto started = [] { return state::TransitionScreen::IsTransiting(); };
    co_await engine::Until(started);
    const state::TransitionScreen* cover = state::TransitionScreen::instance.get();
    const float coming = cover ? std::max(0.0f, cover->animWait) : 0.0f;
    co_await engine::Seconds(coming);
    GetObject().SetActive(false);
  }
};

void BuildWarmingScene(World& w) {
  state::ShellOptions shell;
  shell.losingPanel = play::MakeLosingPanel();
  shell.gameOverPanel = play::MakeGameOverPanel();
  shell.warmUpPanels = {play::MakeLosingPanel(), play::MakeGameOverPanel()};
  state::CreateShellObjects(w, shell).StepTutorial = StepTutorial;
  Object& splash = Canvas(w, "Splash", {52, 26, 92, 255}, {20, 10, 40, 255});
  splash.GetComponent<engine::Canvas>()->sortingOrder = state::kCoverSortingOrder - 1;
  splash.AddComponent<StartUpSplash>();
  Title(w, splash, {0, 120}, 150);
}

void BuildTripleScene(World& w) {
  board::BuildLevelScene(w);
  Object* canvas = w.Find("MainCanvasTriple");
  Object* comboObject = w.Find("Combo");
  board::Combo* combo = comboObject ? comboObject->GetComponent<board::Combo>() : nullptr;
  if (!canvas || !combo) return;
  play::CreateHeader(w, *canvas, combo->CoinText.get(), combo->CubeText.get(), combo->CubeBackGround.get(),
                     board::GetLevelTemplates().Clock);
  play::CreateFooter(w, *canvas);
  play::CreatePauseButton(w, *canvas);
  engine::Object* playerObject = w.Find("Player");
  if (auto* player = playerObject ? playerObject->GetComponent<board::PlayerTriple>() : nullptr) {
    player->GameOverPanel = play::MakeRetryPanel();  // the first levels' loss panel: the heart is already taken
    player->ShuffleTutorialPanel = &play::CreateShuffleOffer(w, *canvas).GetObject();
  }
  BuildTutorial(w, *canvas);
}

void PlayBoardSound(board::SoundCall call, std::string_view name) {
  state::AudioController* audio = state::AudioController::Instance.get();
  if (!audio) return;
  const state::AudioNames sound = state::AudioNameFrom(name);
  switch (call) {
    case board::SoundCall::PlaySound: audio->PlaySound(sound); break;
    case board::SoundCall::PlayButtonSound: audio->PlayButtonSound(sound); break;
    case board::SoundCall::PlayCoinSound: audio->PlayCoinSound(sound); break;
    case board::SoundCall::PlayComboSound: audio->PlayComboSound(sound); break;
  }
}

}  // namespace

void RegisterGameScenes(World& world, const GameOptions& options) {
  world.RegisterScene(state::kWarmingScene, BuildWarmingScene);
  world.RegisterScene(state::kDecorScene, [devTools = options.devTools](World& w) {
    (void)home::BuildDecorScene(w, {.devTools = devTools});
  });
  world.RegisterScene(state::kTripleScene, BuildTripleScene);
  world.Service<board::SoundSeam>().controller = PlayBoardSound;
}

void StartGame(World& world, const GameOptions& options) {
  RegisterGameScenes(world, options);
  (void)world.LoadScene({.name = state::kWarmingScene});
}

}  // namespace app
