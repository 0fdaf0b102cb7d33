// The two hints on the wand's button (the wand has nothing to do; a paid
// shelf without the coins): the button is off while any runs and comes back
// as the bar's rules make it, however the hints overlap.
#include <gtest/gtest.h>

#include "booster_fixture.h"
#include "play/booster_kit.h"
#include "play/footer_ui_triple.h"

namespace play {
namespace {

using testing::BoosterFixture;

class WandHintsTest : public BoosterFixture {
 protected:
  void Hint(size_t child) {
    if (child == kWandHint) (void)Bar().StartRoutine(Bar().ShowText());
    else Bar().AdTEXT();
  }
};

TEST_F(WandHintsTest, OverlappingHintsGiveTheButtonBackAsTheBarsRulesSay) {
  struct Case {
    const char* name;
    int level;
    size_t first, second;
    bool switchedOff;  // the booster buttons off (a booster or a panel holds them)
    bool backOn;       // the wand button once both hints are over
  };
  const Case cases[] = {
      {"two paid-shelf taps", 22, kAdShelfHint, kAdShelfHint, false, true},
      {"the wand hint, then a paid-shelf tap", 22, kWandHint, kAdShelfHint, false, true},
      {"a paid-shelf tap, then the wand hint", 22, kAdShelfHint, kWandHint, false, true},
      {"a locked wand", 5, kAdShelfHint, kAdShelfHint, false, false},
      {"buttons held off", 22, kAdShelfHint, kWandHint, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::Owned owned;
    owned.coins = 10;
    Open(c.level, owned);
    if (c.switchedOff) Mode().DisableButtonsWithTag("OptionBTN", false);
    Hint(c.first);
    Step(0.5);
    Hint(c.second);
    Step(0.75);  // the first is over, the second still shows
    EXPECT_FALSE(Interactable(Booster::MagicWood));
    EXPECT_TRUE(Shows(Booster::MagicWood, c.second));
    if (c.first != c.second) {
      EXPECT_FALSE(Shows(Booster::MagicWood, c.first));
    }
    Step(0.5);
    EXPECT_FALSE(Shows(Booster::MagicWood, kWandHint));
    EXPECT_FALSE(Shows(Booster::MagicWood, kAdShelfHint));
    EXPECT_EQ(Interactable(Booster::MagicWood), c.backOn);
  }
}

}  // namespace
}  // namespace play
