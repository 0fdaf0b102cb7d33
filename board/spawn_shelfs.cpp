/*
 * Chooses the catalogue level at creation and, on the first frame, turns the generator's plan for
 * it into scene objects. Level carries the choice from one step to the other. The plan must be
 * stored before CreatePiece runs, because every piece takes its size from it.
 */
#include "board/spawn_shelfs.h"

#include "board/board_generator.h"
#include "board/level_choice.h"
#include "board/scene_instance.h"
#include "board/shelf.h"
#include "engine/random.h"
#include "engine/rect_transform.h"
#include "state/game_mode.h"

namespace board {
namespace {

SceneInstance<SpawnShelfs> g_instance;

}  // namespace

SpawnShelfs* SpawnShelfs::Instance() { return g_instance.get(); }

void SpawnShelfs::OnCreate() {
  g_instance.Offer(*this);
  state::GameMode* mode = state::GameMode::Instance.get();
  if (!mode) {
    Level = 0;
    return;
  }
  const LevelChoice choice = ChooseLevel({mode->Level, mode->TempLevel, mode->IsTempPassed});
  Level = choice.CatalogueLevel;
  // Saves only when the choice altered the temporary level state, so an unchanged state costs no
  // write.
  if (choice.StateChanged) {
    mode->TempLevel = choice.TempLevel;
    mode->IsTempPassed = choice.IsTempPassed;
    mode->Saving();
  }
}

void SpawnShelfs::SetBG() {
  if (BGSprites.empty()) return;
  // The pick is used as an index, so the upper bound has to be exclusive: three sprites allow 0, 1
  // and 2.
  const int pick = engine::Random::Range(0, int(BGSprites.size()));
  if (auto* bg = BG.get()) bg->sprite = BGSprites[size_t(pick)];
}

engine::Object& SpawnShelfs::CreatePiece(const engine::Template& tmpl, const PiecePlace& place) {
  engine::Object& piece = GetWorld().Instantiate(tmpl, SpawnPanel.get());
  auto& rect = engine::RectOf(piece);
  // Both anchors sit in the panel's lower-left corner, so the plan's centres are measured from
  // there.
  rect.anchorMin = rect.anchorMax = {0, 0};
  rect.SetSize({plan_->PieceSize.x, plan_->PieceSize.y});
  rect.SetAnchoredPosition(place.Center);
  return piece;
}

void SpawnShelfs::OnFirstFrame() {
  MainCanvas = GetWorld().Find("MainCanvasTriple");
  SetBG();
  const auto row = ShelfPosInScreen::LevelRow(Level);
  // A level outside the catalogue leaves the scene without a board.
  if (!row) return;
  CurrentLevelInfo = *row;
  const engine::Vec2 canvas = MainCanvas ? engine::RectOf(*MainCanvas).Size() : engine::Vec2{1080, 1920};
  plan_ = BoardGenerator(canvas).Build(Level);
  if (!plan_) return;
  CanvasWidth = plan_->CanvasSize.x;
  CanvasHeight = plan_->CanvasSize.y;
  if (engine::Object* panel = SpawnPanel.get()) {
    auto& rect = engine::RectOf(*panel);
    rect.SetSize(CanvasSize());
    rect.SetAnchoredPosition({0, 0});
  }
  engine::Object* tutorial = plan_->IsTutorialBoard ? GetWorld().Find("TutorialManager") : nullptr;
  // Comes before the shelf loop, which then reports each new shelf to the tutorial.
  if (tutorial) tutorial->SendMessage("ClearShelves");

  for (const BasketPlan& b : plan_->Baskets) {
    CreatePiece(BasketTemplate, b.Place).SendMessage("SetItemList", std::vector<int>(b.Items));
  }
  for (const ShelfPlan& s : plan_->Shelves) {
    engine::Object& shelf = CreatePiece(ShelfTemplate, s.Place);
    if (s.Locked) {
      // The overlay is shown before the item list is sent, so IsClosed is already true when the
      // list arrives.
      if (auto* c = shelf.GetComponent<Shelf>(); c && c->ChainOBJ) c->ChainOBJ->SetActive(true);
    }
    shelf.SendMessage("SetItemList", std::vector<int>(s.Items));
    if (tutorial) tutorial->SendMessage("AddShelf", shelf.Self());
  }
  // Paid shelves are sent no item list.
  for (const PaidShelfPlan& p : plan_->PaidShelves) {
    if (auto* c = CreatePiece(ShelfTemplate, p.Place).GetComponent<Shelf>()) c->SetAdChain();
  }
}

}  // namespace board
