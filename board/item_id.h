#pragma once
// Item ids as every item list stores them: a plain item is its kind (an index
// into the shelf's pictures), 444 is an empty entry, and kind * 1000 + 666 is
// an item of that kind carrying a cube.
namespace board {

inline constexpr int kEmptyItemId = 444;
inline constexpr int kCubeSuffix = 666;

[[nodiscard]] constexpr bool HasCube(int id) { return id % 1000 == kCubeSuffix; }

// The kind an id counts as; the kind of an empty entry is 444 itself.
[[nodiscard]] constexpr int KindOf(int id) { return HasCube(id) ? id / 1000 : id; }

[[nodiscard]] constexpr int CubeItemOf(int kind) { return kind * 1000 + kCubeSuffix; }

// Items match by kind, so a cube item matches the plain item of its kind and
// an empty entry matches only another empty entry.
[[nodiscard]] constexpr bool SameKind(int a, int b) { return KindOf(a) == KindOf(b); }

}  // namespace board
