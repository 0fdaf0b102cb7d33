#pragma once
// What every generated board must keep, and simple measures of a board; used
// by board-tool's --check and by the tests.
#include <string>
#include <vector>

#include "board/board_plan.h"

namespace board {

// One line per broken invariant of `plan` against its catalogue row; empty
// when it keeps them all.
[[nodiscard]] std::vector<std::string> CheckBoard(const BoardPlan& plan);

struct BoardStats {
  int ShortestList = 0;
  int LongestList = 0;
  int Entries = 0;         // over all regular shelves
  int FrontEmpties = 0;    // empty front slots over all regular shelves
  bool FrontTriple = false;    // some shelf shows three of a kind in front
  bool EmptyFrontRow = false;  // some shelf shows nothing in front
};

[[nodiscard]] BoardStats MeasureBoard(const BoardPlan& plan);

}  // namespace board
