// The player state's operations on the level's booster buttons and its two
// loss panels.
#include <string_view>

#include "engine/button.h"
#include "engine/clip_player.h"
#include "engine/image.h"
#include "engine/label.h"
#include "engine/log.h"
#include "engine/object_tweens.h"
#include "state/audio_controller.h"
#include "state/game_mode.h"

namespace state {

namespace {
constexpr const char* kMainCanvas = "MainCanvasTriple";
constexpr const char* kFrozen = "FrozenIMG(Clone)";
constexpr const char* kGameOverTag = "GameOverPanel";
constexpr float kBackdropFade = 0.1f;

// Children are found by position, not by name, so a booster button must keep its icon, buy badge,
// count badge and lock in this order.
enum ButtonChild : size_t { kIcon = 0, kBuyBadge = 1, kCountBadge = 2, kLock = 3 };

struct BoosterRule {
  int count;
  int unlockLevel;
};

// Pairs a button's object name with the count owned and the level that unlocks it. A name not
// listed here falls through to the shuffle rule, level 4.
BoosterRule RuleFor(const GameMode& mode, std::string_view name) {
  if (name == "MagicBTN") return {mode.MagicWood, 6};
  if (name == "MagnetBTN") return {mode.Magnet, 2};
  if (name == "FrizzBTN") return {mode.Freeze, 8};
  return {mode.Shuffle, 4};
}

// Gives null past the last child, which lets the helpers below skip a missing badge or icon.
engine::Object* ChildOf(const engine::Object& o, size_t i) { return i < o.ChildCount() ? o.Children()[i] : nullptr; }

void Show(const engine::Object& o, size_t child, bool show) {
  if (engine::Object* c = ChildOf(o, child)) c->SetActive(show);
}

void HideBadges(const engine::Object& o) {
  Show(o, kLock, false);
  Show(o, kCountBadge, false);
  Show(o, kBuyBadge, false);
}

void SetIconMaterial(const engine::Object& o, std::shared_ptr<engine::Material> material) {
  if (engine::Object* icon = ChildOf(o, kIcon))
    if (auto* image = icon->GetComponent<engine::Image>()) image->material = std::move(material);
}

bool LockShown(const engine::Object& o) {
  const engine::Object* lock = ChildOf(o, kLock);
  return lock && lock->ActiveSelf();
}

void ButtonSound() {
  if (AudioController* audio = AudioController::Instance.get()) audio->PlayButtonSound(AudioNames::pause_touch);
}
}  // namespace

// Works in two passes of thought per button: set the plain on or off state, then let CheckButtons
// or the grey branch settle icon and badges. Tagged objects without a Button are passed over.
void GameMode::DisableButtonsWithTag(const std::string& tag, bool EnableDisable) {
  engine::World& world = GetWorld();
  for (engine::Object* o : world.FindAllWithTag(tag)) {
    auto* button = o->GetComponent<engine::Button>();
    if (!button) continue;
    const BoosterRule rule = RuleFor(*this, o->Name());
    // Set before CheckButtons, which may turn it off again for a level too low; in the other order
    // a locked booster would become clickable.
    button->interactable = EnableDisable;
    // A locked button takes this branch even when switching off, so its lock stays on show instead
    // of being hidden with the other badges.
    if (EnableDisable || LockShown(*o)) {
      SetIconMaterial(*o, nullptr);
      CheckButtons(*o, rule.unlockLevel, rule.count);
      // The lines above may just have restored the freeze button, so while the frozen image exists
      // it is greyed again after each button handled here, whatever the order of the search.
      if (world.Find(kFrozen)) {
        isGamePaused = true;
        if (engine::Object* freeze = world.Find("FrizzBTN")) {
          SetIconMaterial(*freeze, GrayMateril);
          if (auto* b = freeze->GetComponent<engine::Button>()) b->interactable = false;
          HideBadges(*freeze);
        }
      }
    } else {
      SetIconMaterial(*o, GrayMateril);
      HideBadges(*o);
    }
  }
  if (engine::Object* pause = world.Find("PauseBTN"))
    if (auto* b = pause->GetComponent<engine::Button>()) b->interactable = EnableDisable;
}

// Chooses one badge at most. At level 5 the magnet, needing 2, shows its count with 3 owned and
// the buy badge with 0, while the magic button, needing 6, shows the lock. A negative count leaves
// the badges as they were. It never switches a button on; that is left to the caller.
void GameMode::CheckButtons(engine::Object& button, int NeededLevel, int Type) {
  if (engine::Object* badge = ChildOf(button, kCountBadge))
    if (engine::Object* text = ChildOf(*badge, 0))
      if (auto* label = text->GetComponent<engine::Label>()) label->SetText(std::to_string(Type));
  if (Level < NeededLevel) {
    if (auto* b = button.GetComponent<engine::Button>()) b->interactable = false;
    Show(button, kLock, true);
    Show(button, kCountBadge, false);
    Show(button, kBuyBadge, false);
  } else if (Type > 0) {
    Show(button, kLock, false);
    Show(button, kCountBadge, true);
    Show(button, kBuyBadge, false);
  } else if (Type == 0) {
    Show(button, kLock, false);
    Show(button, kCountBadge, false);
    Show(button, kBuyBadge, true);
  }
}

// Returns null, after a warning, when there is no level canvas or the template has no build
// function, so callers must test the result before using it.
engine::Object* GameMode::AddPanel(const engine::Template& panel) {
  engine::Object* canvas = GetWorld().Find(kMainCanvas);
  if (!canvas) {
    engine::Log::Warning("no \"MainCanvasTriple\" in the loaded scenes: the loss panel opens only inside a level");
    return nullptr;
  }
  if (!panel.build) {
    engine::Log::Warning("the loss panel template is empty: set GameMode.LosingPanel and GameOverPanel in the start-up scene");
    return nullptr;
  }
  return &GetWorld().Instantiate(panel, canvas);
}

void GameMode::OpenPanel(engine::Object& panel) {
  if (auto* backdrop = panel.GetComponent<engine::Image>())
    engine::ColorTo(*backdrop, engine::Color{0, 0, 0, 1}, kBackdropFade);
  engine::Object* menu = ChildOf(panel, 0);
  // Stored even when null, so the handle does not keep pointing at the menu of an earlier panel.
  GameOverMenu = menu;
  if (!menu) return;
  menu->SetActive(true);
  if (auto* clips = menu->GetComponent<engine::ClipPlayer>()) clips->Play();
}

void GameMode::GameOver(const std::string& GoldTXT) {
  // The timer reports a time-out once per pause, but a second report while the
  // panel is open would stack a second panel over the first.
  if (engine::Object* open = timeOutPanel_.get(); open && !open->IsDestroyed()) return;
  isGamePaused = true;
  isComboPaused = true;
  isTouchDisable = true;
  DisableButtonsWithTag("OptionBTN", false);
  engine::Object* panel = AddPanel(LosingPanel);
  if (!panel) return;
  // Kept for the check at the top: the next report is ignored until this panel has been destroyed.
  timeOutPanel_ = panel;
  // The gold label sits at child 0, then 7, 1 and 0 below the panel. If a step is missing, gold
  // turns null and the text is not set, but the panel still opens.
  engine::Object* gold = panel;
  for (size_t i : {0u, 7u, 1u, 0u}) gold = gold ? ChildOf(*gold, i) : nullptr;
  if (auto* label = gold ? gold->GetComponent<engine::Label>() : nullptr) label->SetText(GoldTXT);
  ButtonSound();
  OpenPanel(*panel);
}

// Recognises an open panel by its tag among the canvas's direct children, so the root of
// GameOverPanel has to carry kGameOverTag for the check to work.
void GameMode::NoEmptyGameOver() {
  // Open already, whatever was made on the canvas after it (a coin's burst).
  if (engine::Object* canvas = GetWorld().Find(kMainCanvas))
    for (const engine::Object* child : canvas->Children())
      if (child->CompareTag(kGameOverTag) && !child->IsDestroyed()) return;
  isGamePaused = true;
  isComboPaused = true;
  isTouchDisable = true;
  engine::Object* panel = AddPanel(GameOverPanel);
  DisableButtonsWithTag("OptionBTN", false);
  if (panel) OpenPanel(*panel);
}

// Unlike GameOver, this stops game time itself, and it adds the panel without setting its gold
// text, fading its backdrop or playing its menu clip.
void GameMode::GamePause() {
  isGamePaused = true;
  isComboPaused = true;
  (void)AddPanel(LosingPanel);
  GetWorld().GetTime().SetTimeScale(0);
}

void GameMode::GamePassed() { GamePause(); }

void GameMode::RegisterOperations(engine::OperationTableOf<GameMode>& ops) {
  ops.Add("NoEmptyGameOver", &GameMode::NoEmptyGameOver);
  ops.Add("GamePause", &GameMode::GamePause);
  ops.Add("GamePassed", &GameMode::GamePassed);
}

}  // namespace state
