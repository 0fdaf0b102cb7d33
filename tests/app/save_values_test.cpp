// Every number a save can hold, at the edges of what play reaches and far
// beyond them, through the real start: the home, a level entered, won and
// left. None may crash or trip the sanitizers; one beyond its edge is read
// as missing with a warning naming it.
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/button.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "home/rewards/decor_progress_bar.h"
#include "home/rewards/reward_boxes.h"
#include "home/rewards/right_main_panel.h"
#include "play/header_ui_triple.h"
#include "state/game_mode.h"
#include "state/save_load.h"
#include "state/scene_controller.h"
#include "tests/play/game_fixture.h"
#include "tests/state/player_limits_table.h"

namespace {

// One member and the texts it is walked with; `kept` says which stand.
struct Walk {
  std::string name;
  std::vector<std::string> values;
  std::vector<bool> kept;
  // How the member stands in the text ("%s" is the value).
  std::string form = "\"{name}\": %s";
  friend void PrintTo(const Walk& w, std::ostream* os) { *os << w.name; }
};

std::string Number(double v) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.9g", v);
  return buf;
}

std::vector<Walk> Walks() {
  std::vector<Walk> walks;
  for (const auto& l : state_test::kIntLimits) {
    Walk w{l.name, {}, {}};
    for (const long long v : {(long long)INT_MIN, -1LL, (long long)l.low, (long long)l.high, l.high + 1LL, (long long)INT_MAX}) {
      w.values.push_back(std::to_string(v));
      w.kept.push_back(v >= l.low && v <= l.high);
    }
    walks.push_back(w);
  }
  for (const auto& l : state_test::kFloatLimits) {
    Walk w{l.name, {}, {}};
    for (const double v : {-3.4e38, -5.0, double(l.low), double(l.high), double(l.high) + 1, 3.4e38}) {
      w.values.push_back(Number(v));
      w.kept.push_back(v >= l.low && v <= l.high);
    }
    w.values.insert(w.values.end(), {"\"NaN\"", "\"Infinity\"", "\"-Infinity\""});
    w.kept.insert(w.kept.end(), {false, false, false});
    walks.push_back(w);
  }
  // The level and the hearts are held to their nearest edge; the version is never read.
  walks.push_back({"Level", {"-2147483648", "-1", "0", "1000000", "1000001", "2147483647"},
                   {false, false, true, true, false, false}});
  walks.push_back({"HeartCount", {"-2147483648", "-1", "0", "5", "6", "2147483647"},
                   {false, false, true, true, false, false}});
  walks.push_back({"SaveVersion", {"-2147483648", "-1", "2147483647"}, {true, true, true}});
  walks.push_back({"ProfsIndexes", {"-2147483648", "-1", "0", "999", "1000", "2147483647"},
                   {false, false, true, true, false, false}, "\"ProfsIndexes\": [%s]"});
  walks.push_back({"UpgradeData", {"-2147483648", "-1", "0", "2", "3", "2147483647"},
                   {false, false, true, true, false, false}, "\"UpgradeData\": {\"L_Floor\": %s}"});
  return walks;
}

class SaveValuesTest : public play::testing::GameFixture, public ::testing::WithParamInterface<Walk> {
 protected:
  void Fresh() {
    harness_.reset();
    state::SaveLoad::Flush();
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    engine::Prefs::Reload();
    engine::Log::Clear();
  }
  bool Press(const char* name) {
    engine::Object* o = World().Find(name);
    auto* b = o ? o->GetComponent<engine::Button>() : nullptr;
    if (!b) return false;
    b->Click();
    return true;
  }
  // The start, the home, a level entered and won when a heart allows it, and home again.
  void Play() {
    Start();
    ASSERT_TRUE(state::GameMode::Instance);
    // Gold past the star targets opens their reward boxes one after another: claim each.
    for (int box = 0; box < 20; ++box) {
      auto* bar = home::DecorProgressBar::Instance.get();
      const auto claimable = [this] {
        home::ProgressBox* b = World().FindFirst<home::ProgressBox>();
        return b && b->ClaimBTN && b->ClaimBTN->GetObject().ActiveInHierarchy() && b->ClaimBTN->IsInteractable() &&
               !b->Claimed();
      };
      if (!(bar && bar->IsCounting()) && !World().FindFirst<home::ProgressBox>()) break;
      if (!harness_->StepUntil(claimable, 60 * 10)) break;
      World().FindFirst<home::ProgressBox>()->ClaimBTN->Click();
      Seconds(4);
    }
    // On level 0 the home's intro panel comes first.
    if (state::GameMode::Instance->Level == 0 &&
        harness_->StepUntil([this] { return World().Find("FirstButton") != nullptr; }, 600))
      Press("FirstButton");
    if (!Press("PlayBTN")) return;
    Seconds(0.5);
    if (!Press("GoToTripleBTN")) return;
    Seconds(3);
    play::HeaderUITriple* header = play::HeaderUITriple::Instance.get();
    if (!World().IsSceneLoaded(state::kTripleScene) || !header) return;
    const std::string text = header->ProgressTXT->Text();
    const int total = std::stoi(text.substr(text.find('/') + 1));
    header->ProgressTXT->SetText(std::to_string(total - 3) + "/" + std::to_string(total));
    header->ExplodeDetection();
    Seconds(12);
    won_ = Press("HomeBTN");
    Seconds(3);
  }
  bool won_ = false;
};

TEST_P(SaveValuesTest, EveryValueStartsAPlayableGameAndOneBeyondPlayIsReadAsMissing) {
  const Walk& w = GetParam();
  std::string form = w.form;
  if (const size_t at = form.find("{name}"); at != std::string::npos) form.replace(at, 6, w.name);
  for (size_t i = 0; i < w.values.size(); ++i) {
    SCOPED_TRACE(w.name + " = " + w.values[i]);
    Fresh();
    std::string member = form;
    member.replace(member.find("%s"), 2, w.values[i]);
    // A player past the tutorials, with no offer or prompt due at the start.
    std::string text = "{";
    for (const auto& [key, value] : {std::pair{"Level", "6"}, {"IsTutorialEnd", "true"}, {"isRated", "true"},
                                     {"isInitPackShown", "true"}, {"FirstTimeShownLevel", "1000000"}, {"AdsShown", "true"}})
      if (w.name != key) text += "\"" + std::string(key) + "\": " + value + ", ";
    std::ofstream(dir_ / "SaveData.json") << text + member + "}";
    won_ = false;
    Play();
    if (HasFatalFailure()) return;
    // Without a heart the start panel sends the player to the no-heart panel instead.
    const bool heartLeft = w.name != "HeartCount" || (w.values[i][0] != '-' && w.values[i] != "0");
    EXPECT_EQ(won_, heartLeft) << "the level was entered, won and left";
    bool warned = false;
    for (const auto& line : engine::Log::Lines())
      warned = warned || (line.text.find("[SaveLoad] SaveData.json: member " + w.name) != std::string::npos ||
                          line.text.rfind("[SaveLoad] " + w.name + " ", 0) == 0);
    EXPECT_EQ(warned, !w.kept[i]) << (w.kept[i] ? "a value play reaches is read as it stands" : "no warning names it");
    harness_.reset();
    state::SaveLoad::Flush();
  }
}

INSTANTIATE_TEST_SUITE_P(Members, SaveValuesTest, ::testing::ValuesIn(Walks()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
