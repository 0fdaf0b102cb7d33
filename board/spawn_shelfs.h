#pragma once
// SpawnShelfs: builds the level scene's board. At creation it chooses the
// catalogue level; on its first frame it fits the board to the canvas, shows
// a background and creates every basket, shelf and paid shelf from the
// generator's plan, handing each its item list by "SetItemList".
#include <optional>
#include <vector>

#include "board/board_plan.h"
#include "board/shelf_pos_in_screen.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/image.h"
#include "engine/object.h"
#include "engine/sprite.h"
#include "engine/world.h"

namespace board {

class SpawnShelfs final : public engine::ComponentOf<SpawnShelfs> {
 public:
  // The generator of the running level scene.
  [[nodiscard]] static SpawnShelfs* Instance();

  int Level = 0;  // the catalogue level being played
  ShelfPosInScreen::Vector4Int CurrentLevelInfo{};
  engine::Handle<engine::Object> MainCanvas;
  engine::Handle<engine::Object> SpawnPanel;
  engine::Handle<engine::Image> BG;
  std::vector<engine::Sprite> BGSprites;
  engine::Template ShelfTemplate, BasketTemplate;
  float CanvasWidth = 0, CanvasHeight = 0;
  [[nodiscard]] engine::Vec2 CanvasSize() const { return {CanvasWidth, CanvasHeight}; }

  // The board that was built; empty before the first frame.
  [[nodiscard]] const std::optional<BoardPlan>& Plan() const { return plan_; }

 private:
  void OnCreate() override;
  void OnFirstFrame() override;
  void SetBG();
  engine::Object& CreatePiece(const engine::Template& tmpl, const PiecePlace& place);

  std::optional<BoardPlan> plan_;
};

}  // namespace board
