#pragma once
// Where the user-perceived characters of a text begin: a letter with its
// marks, an emoji with its joiners and modifiers, a flag's pair. Taken from
// HarfBuzz's cluster forming, so text cut here never splits what the
// typesetter draws as one.
#include <cstddef>
#include <string_view>
#include <vector>

namespace engine {

// Indices (into `text`) of every cluster start, ascending, with text.size()
// appended last; {0} for an empty text.
[[nodiscard]] std::vector<size_t> GraphemeBoundaries(std::u32string_view text);

// The longest start of `text` that ends on a boundary and holds at most
// `limit` code points.
[[nodiscard]] std::u32string_view CutAtGrapheme(std::u32string_view text, size_t limit);

// True when nothing of the text would show: only spaces, separators,
// controls and format characters (no-break space, zero-width space and
// joiners, ideographic space, tabs).
[[nodiscard]] bool IsInvisible(std::u32string_view text);

}  // namespace engine
