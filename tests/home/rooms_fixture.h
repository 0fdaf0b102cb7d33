#pragma once
// A small home scene for the room screens: the player state saving into the
// test's folder, the home canvas with a main panel and five edge groups
// (short clips), the current room, and the room screens built as the home
// scene builds them.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/animation_clip.h"
#include "engine/audio_device.h"
#include "engine/canvas.h"
#include "engine/clip_player.h"
#include "engine/harness.h"
#include "engine/rect_transform.h"
#include "home/rooms/catalog_panel.h"
#include "home/rooms/indicator_controller.h"
#include "home/rewards/room_complete_box.h"
#include "home/rooms/room_list.h"
#include "home/rooms_ui.h"
#include "home/rooms/style_controller.h"
#include "home/rooms/upgrade.h"
#include "home/rooms/upgrade_panel.h"
#include "tests/state/saved_file.h"
#include "nlohmann/json.hpp"
#include "state/game_mode.h"
#include "tests/state/shell_env.h"

namespace home_test {

class RoomsTest : public state_test::ShellTest {
 protected:

  // The player state as a saved record would give it, then the scene.
  void Open(int room, const std::vector<std::pair<std::string, int>>& bought = {}, int gems = 100) {
    mode_ = &W().CreateObject("GameMode").AddComponent<state::GameMode>();
    H().StepFrames(1);
    mode_->Level = 5;
    mode_->DecorSurface = room;
    mode_->Gem = gems;
    mode_->UPGcount = 3;
    mode_->UpgradeData->clear();
    for (const auto& [name, look] : bought) (*mode_->UpgradeData)[name] = look;
    mode_->Upgrade = int(bought.size());
    BuildScene();
  }

  // A new run of the game: a fresh world whose player state loads the save.
  void Restart() {
    harness_.reset();
    harness_.emplace();
    mode_ = &W().CreateObject("GameMode").AddComponent<state::GameMode>();
    H().StepFrames(1);
    BuildScene();
  }

  // The first `count` items of room `room` in offer order.
  static std::vector<std::pair<std::string, int>> FirstItems(int room, int count) {
    const auto& rooms = home::RoomList();
    engine::Harness scratch;
    engine::Object& copy = scratch.GetWorld().Instantiate(rooms[size_t(room)].DecorPref);
    std::vector<std::pair<std::string, int>> out;
    for (const auto& h : *copy.GetComponent<home::Upgrade>()->AllUpgradeItems)
      if (int(out.size()) < count) out.emplace_back(h->Name(), 0);
    return out;
  }

  void BuildScene() {
    engine::World& w = W();
    canvas_ = &w.CreateObject("DecorMainCanvas");
    canvas_->AddComponent<engine::Canvas>();
    engine::RectOf(*canvas_).Stretch();
    room_ = &w.Instantiate(home::RoomList()[size_t(mode_->DecorSurface)].DecorPref, canvas_);
    mainPanel_ = &w.CreateObject("MainPanel", canvas_);
    home::RoomScreenHooks hooks;
    hooks.canvas = canvas_;
    hooks.MainPanel = mainPanel_;
    engine::Handle<engine::Object>* edges[] = {&hooks.Edges.MainTop, &hooks.Edges.MainButtom, &hooks.Edges.MainFooter,
                                               &hooks.Edges.MainLeft, &hooks.Edges.MainRight};
    const char* clips[] = {"TopToUpgrade", "ButtomToUpgrade", "FooterToUpgrade", "LeftToUpgrade", "RightToUpgrade"};
    for (int i = 0; i < 5; ++i) {
      engine::Object& edge = w.CreateObject(clips[i], mainPanel_);
      auto& player = edge.AddComponent<engine::ClipPlayer>();
      for (const std::string suffix : {"", " 2"})
        player.AddClip(std::move(engine::AnimationClip(clips[i] + suffix).SetLength(0.2f)));
      *edges[i] = &edge;
    }
    hooks.MainFooter = hooks.Edges.MainFooter;
    hooks.ChooseNewPanel = [this](int tab) { tabs_.push_back(tab); };
    hooks.CheckDecorUpgrades = [this] { ++roomChecks_; };
    hooks.OpenGemOffer = [this] { ++gemOffers_; };
    hooks.DoPrizeAnimation = [this](home::UpgradePanel& panel) {
      if (onBox_) onBox_(panel);
      else home::OpenRoomCompleteBox(panel);
    };
    screens_ = home::BuildRoomScreens(w, hooks);
    H().StepFrames(1);
  }

  engine::World& W() { return World(); }
  home::Upgrade& Room() { return *room_->GetComponent<home::Upgrade>(); }
  home::UpgradePanel& Panel() { return *screens_.upgrade; }
  home::StyleController& Chooser() { return *screens_.chooser; }
  [[nodiscard]] engine::Object& Item(const std::string& name) { return *room_->FindChild(name); }

  // Whether every part of look `look` of an item is shown.
  static bool LookShown(engine::Object& item, int look) {
    engine::Object* group = item.Child(size_t(look));
    if (group->ChildCount() == 0) return false;
    for (engine::Object* part : group->Children())
      if (!part->ActiveSelf()) return false;
    return true;
  }
  static bool LookHidden(engine::Object& item, int look) {
    for (engine::Object* part : item.Child(size_t(look))->Children())
      if (part->ActiveSelf()) return false;
    return true;
  }

  void ShowPanel() {
    Panel().GetObject().SetActive(true);
    H().StepFrames(1);
  }
  [[nodiscard]] std::vector<std::string> Rows() {
    std::vector<std::string> names;
    for (engine::Object* row : Panel().ViewPanel->Children())
      if (!row->IsDestroyed()) names.push_back(row->Name());
    return names;
  }
  void Buy(const std::string& name) {
    engine::Object* row = Panel().Row(name);
    ASSERT_NE(row, nullptr) << name << " is not offered";
    row->Child(2)->GetComponent<engine::Button>()->Click();
  }
  // Steps until the chooser is up (style-able) or the panel has closed.
  void RunPurchase() {
    ASSERT_TRUE(H().StepUntil([&] { return !Panel().GetObject().ActiveSelf() || Chooser().GetObject().ActiveSelf(); },
                              1200));
  }
  // Taps look `look` and waits for its reveal.
  void TapLook(int look) {
    Chooser().buttons[size_t(look)]->Click();
    ASSERT_TRUE(H().StepUntil([&] { return Chooser().CheckButton->interactable; }, 600));
  }

  [[nodiscard]] static nlohmann::json Saved() { return state_test::SavedRecord(); }

  state::GameMode* mode_ = nullptr;
  engine::Object* canvas_ = nullptr;
  engine::Object* room_ = nullptr;
  engine::Object* mainPanel_ = nullptr;
  home::RoomScreens screens_;
  std::vector<int> tabs_;
  int roomChecks_ = 0;
  int gemOffers_ = 0;
  // Stands in for the room-complete box when set; unset, the panel's own box runs.
  std::function<void(home::UpgradePanel&)> onBox_;
};

}  // namespace home_test
