#pragma once
// The booster bar on "FooterPanel": four buttons (magic wand, magnet,
// shuffle, freeze) that show a lock, the count owned or a buy badge; a
// press spends one and creates the booster, or opens the coin purchase
// panel. It runs each booster's first-use tutorial on its unlock level,
// refuses the wand when it would have nothing to do, draws the level's
// reference kind, places the timed extra magnet, and shows the paid
// shelf's not-enough-coins hint.
//
// Hooks: OnCreate takes Instance when none is set; OnFirstFrame draws the
// reference kind, sets the buttons and tutorials and adds the extra magnet.
#include <array>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/world.h"

namespace state {
class GameMode;
}

namespace play {

// Booster indices of FooterUITriple.Buttons, also the purchase indices.
enum class Booster : int { MagicWood = 0, Magnet = 1, Shuffle = 2, Freeze = 3 };

// What tells the boosters apart on the bar.
struct BoosterRule {
  const char* button;   // the button object's name
  int unlockLevel;      // GameMode.Level from which it can be used
  int tutorialIndex;    // index of FooterUITriple.TutorialPanel and of the first-use flags
  const char* price;    // the price text handed to the purchase panel
  float scaleWidth, scaleHeight;  // the icon's scale on the purchase panel
};
[[nodiscard]] const BoosterRule& RuleOf(Booster b);

class FooterUITriple final : public engine::ComponentOf<FooterUITriple> {
 public:
  // The bar of the running level scene.
  static engine::Handle<FooterUITriple> Instance;

  engine::Template FreezeOBJ, ShuffleOBJ, MagnetOBJ, MagicWoodOBJ;
  engine::Handle<engine::Object> BuyPanel;              // carries the purchase panel's opener
  engine::Handle<engine::Object> ShuffleTutorialPanel;  // the board's shuffle offer
  std::array<engine::Handle<engine::Object>, 4> TutorialPanel;  // magnet, shuffle, wand, freeze
  std::array<engine::Handle<engine::Object>, 4> Buttons;        // wand, magnet, shuffle, freeze
  engine::Handle<engine::Object> FreezeBTN0, MagicBTN0, MagnetBTN0, ShuffleBTN0;

  // The four buttons' click handlers.
  void FreezeBTN();
  void ShuffleBTN();
  void MagnetBTN();
  void MagicWoodBTN();

  // One button's lock, count and buy badges from the level and the count.
  void CheckButtons(engine::Object& button, int NeededLevel, int Type);
  // Shows the first-use tutorial `condition` (magnet, shuffle, wand, freeze)
  // on exactly its unlock level until it is used; hides it otherwise.
  void CheckOpttionsTutorial(int NeededLevel, int condition, int BTNindex);
  // The timed extra magnet: a magnet that takes two kinds, for free.
  void AddMagnet();
  // The paid shelf's not-enough-coins hint for 1.1 s.
  void AdTEXT();
  engine::Routine ShowText();
  engine::Routine ShowAdShelfText();

  static void RegisterOperations(engine::OperationTableOf<FooterUITriple>& ops);

 private:
  void OnCreate() override;
  void OnFirstFrame() override;
  void Press(Booster b);
  void Use(Booster b, bool soundPlayed);
  [[nodiscard]] bool WandHasWork();
  engine::Routine Hint(size_t child);
  engine::Object& Place(Booster b, const engine::Template& tmpl);
  int wandHints_ = 0, adShelfHints_ = 0;  // hints on the wand's button that have not ended
};

// The count field of a booster in the player state, and its first-use flag.
[[nodiscard]] int& BoosterCount(state::GameMode& mode, Booster b);
[[nodiscard]] bool& FirstUseFlag(state::GameMode& mode, Booster b);

}  // namespace play
