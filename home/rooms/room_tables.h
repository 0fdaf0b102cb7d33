#pragma once
// The rooms' item tables as rows: what each room item costs and shows, the
// icons of its three looks, and its marker's pictures. Item names key them.
#include <array>
#include <vector>

namespace home {

struct ItemRow {
  const char* name;
  int index;                // icon in the upgrade panel's icon list
  const char* displayName;  // on the item row
  int stage;                // price in gems
};

struct StyleRow {
  const char* name;
  std::array<int, 3> icons;  // look 0, 1, 2 in the look chooser's icon catalogue
};

struct MarkerRow {
  const char* name;
  int background;  // marker background picture
  int icon;        // marker icon
};

// 113 rows: "OldTheme", then rooms L, K, B, KR, R, S in offer order.
[[nodiscard]] const std::vector<ItemRow>& ItemRows();
// 87 rows: the style-able items, room by room.
[[nodiscard]] const std::vector<StyleRow>& StyleRows();
// 87 rows: the same names as StyleRows.
[[nodiscard]] const std::vector<MarkerRow>& MarkerRows();

}  // namespace home
