#pragma once
// Easing functions: map a tween's linear progress to an eased progress.
#include <string_view>

namespace engine {

enum class Ease {
  Linear,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InSine, OutSine, InOutSine,
  InBack, OutBack, InOutBack,
};

// What a tween uses when no ease is set.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// Eased progress for linear progress t. t is clamped to [0, 1]; the result is
// 0 at 0 and 1 at 1, and may leave [0, 1] in between for the Back eases.
[[nodiscard]] float ApplyEase(Ease ease, float t);

// The ease's name as written here ("OutQuad"); "" for a value out of range.
[[nodiscard]] std::string_view EaseName(Ease ease);

}  // namespace engine
