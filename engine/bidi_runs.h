#pragma once
// Bidirectional runs of one paragraph (through FriBidi): which stretches of
// the text read left to right and which right to left, and in which order
// the stretches of a line are shown.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class TextDirection { LeftToRight, RightToLeft };

// A stretch of one embedding level, in logical (stored) order.
struct BidiRun {
  int start = 0;   // index into the UTF-32 text
  int length = 0;
  int level = 0;   // odd levels read right to left
  [[nodiscard]] bool RightToLeft() const { return (level & 1) != 0; }
};

struct BidiParagraph {
  TextDirection direction = TextDirection::LeftToRight;  // from the first strong letter
  std::vector<BidiRun> runs;                              // logical order
};

// UTF-8 to code points; a broken byte becomes U+FFFD and decoding goes on.
[[nodiscard]] std::u32string DecodeUtf8(std::string_view utf8);
// Code points to UTF-8: one appended to `out`, or a whole text.
void AppendUtf8(std::string& out, char32_t c);
[[nodiscard]] std::string EncodeUtf8(std::u32string_view text);

// Resolves levels for one paragraph; the direction comes from the text itself
// (left to right when it has no strong letter).
[[nodiscard]] BidiParagraph ResolveBidi(std::u32string_view text);

// Indices into `runs` in the order they are shown, left to right on screen.
[[nodiscard]] std::vector<int> VisualOrder(const std::vector<BidiRun>& runs);

}  // namespace engine
