/*
 * Prepares player records and steers a running game by pressing its own buttons and stepping the
 * caller's frame function until the awaited scene or state appears. StartHome comes first, then
 * EnterLevel, which needs the home's play button, then LastClear, which needs the level's header
 * and shelves. Waits are bounded by a frame count, so a moment that does not come ends in false
 * and not in a hang.
 */
#include "tools/game_moments.h"

#include <string>
#include <vector>

#include "app/game_scenes.h"
#include "board/basket.h"
#include "board/shelf.h"
#include "engine/button.h"
#include "engine/harness.h"
#include "engine/label.h"
#include "home/rooms/room_list.h"
#include "home/rooms/upgrade.h"
#include "play/header_ui_triple.h"
#include "state/scene_controller.h"

namespace tools {

namespace {

// Searches depth first and does not test the root itself. A null root gives null, so the result of
// a failed lookup can be passed straight in.
engine::Object* Below(engine::Object* root, const std::string& name) {
  if (!root) return nullptr;
  for (engine::Object* child : root->Children()) {
    if (child->Name() == name) return child;
    if (engine::Object* found = Below(child, name)) return found;
  }
  return nullptr;
}

// Presses only a button that could be pressed in play; a null object, a missing button or one that
// is not interactable gives false.
bool Click(engine::Object* o) {
  auto* b = o ? o->GetComponent<engine::Button>() : nullptr;
  if (!b || !b->IsInteractable()) return false;
  b->Click();
  return true;
}

}  // namespace

state::SaveData PlayerAt(int level) {
  state::SaveData record;
  record.Level = level;
  record.IsTutorialEnd = true;
  record.isRated = true;
  record.FirstTimeShownLevel = level;
  record.AdsShown = true;
  return record;
}

void FillLargestRoom(state::SaveData& record) {
  const auto& rooms = home::RoomList();
  // The rooms are instantiated in a world of their own, so the caller's world gains no objects.
  engine::Harness scratch;
  size_t best = 0;
  std::vector<std::string> names;
  for (size_t r = 0; r < rooms.size(); ++r) {
    engine::Object& copy = scratch.GetWorld().Instantiate(rooms[r].DecorPref);
    const auto& items = *copy.GetComponent<home::Upgrade>()->AllUpgradeItems;
    // Only a strictly larger room replaces the best, so the first wins a tie: sizes 5, 8, 8 pick
    // index 1.
    if (items.size() <= names.size()) continue;
    best = r;
    names.clear();
    for (const auto& item : items) names.push_back(item->Name());
  }
  record.DecorSurface = int(best);
  record.UpgradeData->clear();
  for (const std::string& name : names) (*record.UpgradeData)[name] = 0;
  record.Upgrade = rooms.empty() ? 0 : rooms[best].UpgradeCount;
}

void GameMoments::Frames(int n) {
  for (int i = 0; i < n; ++i) frame_();
}

bool GameMoments::FramesUntil(const std::function<bool()>& done, int most) {
  // Tested before each frame and once more after the last, so a condition that already holds costs
  // no frame.
  for (int i = 0; i < most; ++i) {
    if (done()) return true;
    frame_();
  }
  return done();
}

bool GameMoments::Switching() {
  state::SceneController* c = state::SceneController::Find();
  // No controller counts as switching, which keeps the waits going until one exists.
  return !c || c->IsSwitching();
}

engine::Object* GameMoments::Find(const std::string& panel, const std::string& name) {
  return Below(world_.Find(panel), name);
}

bool GameMoments::StartHome() {
  app::StartGame(world_);
  return FramesUntil([&] { return world_.IsSceneLoaded(state::kDecorScene) && world_.Find("Splash") == nullptr; },
                     60 * 10) &&
         FramesUntil([&] { return !Switching(); }, 60 * 5);
}

bool GameMoments::EnterLevel() {
  if (!Click(world_.Find("PlayBTN"))) return false;
  Frames(30);
  if (!Click(Find("StartPanel(Clone)", "GoToTripleBTN"))) return false;
  Frames(1);
  return FramesUntil([&] { return world_.IsSceneLoaded(state::kTripleScene) && !Switching(); }, 60 * 10);
}

bool GameMoments::LastClear() {
  play::HeaderUITriple* header = play::HeaderUITriple::Instance.get();
  const std::vector<board::Shelf*> shelves = board::AllShelves(world_);
  if (!header || !header->ProgressTXT || shelves.empty()) return false;
  for (board::Basket* b : world_.FindAll<board::Basket>()) {
    b->AllItemsID().clear();
    b->HandleItemChange();
  }
  board::Shelf* last = nullptr;
  for (board::Shelf* s : shelves) {
    if (!last && s->GetObject().CompareTag("MainShelf")) last = s;
    s->AllItemsID().clear();
    s->HandleItemChange(false);
  }
  if (!last) return false;
  Frames(60);
  const std::string text = header->ProgressTXT->Text();
  const size_t slash = text.find('/');
  if (slash == std::string::npos) return false;
  const int total = std::stoi(text.substr(slash + 1));
  // Sets the progress three items short of the total, whatever was shown before: "12/60" becomes
  // "57/60", leaving just the triple placed below.
  header->ProgressTXT->SetText(std::to_string(total - 3) + "/" + std::to_string(total));
  last->AllItemsID() = {3, 3, 3};
  last->HandleItemChange(true);
  return true;
}

bool GameMoments::FinishPanelTakesTaps() {
  engine::Object* next = Find("NextPanel(Clone)", "NextBTN");
  auto* b = next ? next->GetComponent<engine::Button>() : nullptr;
  return b && b->IsInteractable();
}

}  // namespace tools
