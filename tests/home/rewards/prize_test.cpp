// Prizes granted without a box: each draw, its grant read back from the save
// file, the call by name and the prize text.
#include <gtest/gtest.h>

#include "engine/clip_player.h"
#include "engine/random.h"
#include "home/rewards/prize.h"
#include "state/save_load.h"
#include "state/ui_kit.h"
#include "tests/home/home_fixture.h"

namespace home_test {
namespace {

// Measures prizes as differences between two readings of the save file, so a grant that changed
// only memory would fail. The draw test swaps in a scripted random source, calls an operation by
// name and compares the new reading with the old one plus the expected gain. The other tests cover
// which Prize the static Instance points to, and how the isShowingTxt flag makes prize texts take
// turns.
struct Owned {
  int magnet, magic, freeze, shuffle, extraMagnet, extraTime, coin;
  bool operator==(const Owned&) const = default;
};
void PrintTo(const Owned& o, std::ostream* os) {
  *os << o.magnet << " " << o.magic << " " << o.freeze << " " << o.shuffle << " " << o.extraMagnet << " "
      << o.extraTime << " coins " << o.coin;
}
Owned Saved() {
  const state::SaveData m = state::SaveLoad::Load();
  // The values fill Owned by position, so this order has to match the order of its fields.
  return {m.Magnet, m.MagicWood, m.Freeze, m.Shuffle, m.ExtraMagnetC, m.ExtraTimeC, m.Coin};
}

class PrizeTest : public HomeTest {
 protected:
  home::Prize& MakePrize() {
    engine::Object& o = World().CreateObject("Prize");
    return o.AddComponent<home::Prize>();
  }
};

TEST_F(PrizeTest, EachDrawGrantsItsPrizeAndSavesIt) {
  struct Case {
    const char* operation;
    int range;  // the size of the range drawn from
    int draw;   // the place drawn in it
    // Takes the earlier counts by copy and returns them with the prize added. The comma
    // expressions below apply each addition in turn and then yield the changed copy.
    Owned (*expected)(Owned);
  };
  const Case cases[] = {
      {"VideoPrize", 4, 0, [](Owned o) { return o.magnet += 1, o; }},
      {"VideoPrize", 4, 3, [](Owned o) { return o.shuffle += 1, o; }},
      {"MistryBoxPrize", 5, 1, [](Owned o) { return o.magic += 1, o.coin += 5, o; }},
      {"MistryBoxPrize", 5, 2, [](Owned o) { return o.freeze += 1, o.coin += 5, o; }},
      {"MistryBoxPrize", 5, 4, [](Owned o) { return o.coin += 10, o; }},
      {"MainPrize", 7, 0, [](Owned o) { return o.magnet += 1, o; }},
      {"MainPrize", 7, 4, [](Owned o) { return o.extraMagnet += 1, o; }},
      {"MainPrize", 7, 5, [](Owned o) { return o.extraTime += 1, o; }},
      {"MainPrize", 7, 6, [](Owned o) { return o.coin += 20, o; }},
      {"EndDecorPrize", 4, 2, [](Owned o) { return o.freeze += 1, o.coin += 10, o; }},
  };
  Start();
  home::Prize& prize = MakePrize();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.operation) + " draw " + std::to_string(c.draw));
    // Read afresh for each row because the grants pile up on one Prize and one save: the second
    // row starts with the magnet won in the first.
    const Owned before = Saved();
    // The map goes from range size to the place drawn, so {5, 4} answers a draw among five with 4.
    // The source is scoped to one pass of the loop, and the next row installs its own.
    engine::Random::ScopedSource draws(std::make_unique<ScriptedInts>(std::map<int, int>{{c.range, c.draw}}));
    ASSERT_TRUE(prize.CallFunctionByName(c.operation)) << "called by its name";
    EXPECT_EQ(Saved(), c.expected(before));
  }
}

TEST_F(PrizeTest, TheFirstPrizeCreatedIsTheInstance) {
  Start();
  home::Prize& first = MakePrize();
  (void)MakePrize();
  EXPECT_EQ(home::Prize::Instance.get(), &first);
  World().Destroy(first.GetObject());
  // The frame lets the destruction take effect. Instance then reads as empty and does not pass to
  // the second Prize, which still exists.
  Frames(1);
  EXPECT_FALSE(home::Prize::Instance);
}

TEST_F(PrizeTest, ThePrizeTextWaitsForTheOneShowingThenShowsForOneRunOfItsClip) {
  Start();
  home::Prize& prize = MakePrize();
  engine::Label& text = state::ui::Text(World(), "PrizeText", prize.GetObject(), {400, 80}, {}, "", 40, true);
  auto& clips = text.GetObject().AddComponent<engine::ClipPlayer>();
  engine::AnimationClip pop("Pop");
  // The clip lasts half a second, which is why the 0.7 seconds stepped further down are enough for
  // the text to be hidden again.
  pop.AddTrack("", engine::ClipProperty::ScaleX, engine::AnimationCurve({{0, 0}, {0.5f, 1}}));
  clips.AddClip(std::move(pop));
  text.GetObject().SetActive(false);
  prize.PrizeText = &text;

  // The flag acts as a lock: ShowText leaves the label inactive while it is set, shows the text
  // once it is cleared, and leaves it cleared when finished.
  prize.isShowingTxt = true;  // another text is up
  prize.StartRoutine(prize.ShowText("+1"));
  Frames(3);
  EXPECT_FALSE(text.GetObject().ActiveSelf()) << "waits its turn";
  prize.isShowingTxt = false;
  Frames(2);
  EXPECT_TRUE(text.GetObject().ActiveSelf());
  EXPECT_EQ(text.Text(), "+1");
  Seconds(0.7);
  EXPECT_FALSE(text.GetObject().ActiveSelf()) << "hidden once its clip has run";
  EXPECT_FALSE(prize.isShowingTxt);
}

}  // namespace
}  // namespace home_test
