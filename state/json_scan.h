#pragma once
// A JSON text read piece by piece, so that one bad member of a save costs
// only itself: the structure of the whole text is checked once, each value
// is read on its own when asked for. Nothing recurses, however deep a value
// nests, and a long list is walked without being built.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace state::json {

enum class Kind { Null, True, False, Number, String, Object, Array };

// A value of a checked text: its kind and its own text (quotes included).
struct Value {
  Kind kind = Kind::Null;
  std::string_view text;
};

// Calls visit(key, value) for every member of the object that the whole
// of `text` is, in text order; `key` is the key's raw text between its
// quotes (see Unquote). Nothing visited and `error` set when the text is not
// one JSON object (blanks and one byte-order mark around it are allowed).
bool ForEachMember(std::string_view text, std::string& error,
                   const std::function<void(std::string_view key, const Value& value)>& visit);
// The members of an object value, and the elements of an array value, of a
// text checked by ForEachMember.
void ForEachMember(const Value& object, const std::function<void(std::string_view key, const Value& value)>& visit);
void ForEachElement(const Value& array, const std::function<void(const Value& value)>& visit);

// A string's characters (`raw` between the quotes, escapes undone), or
// nothing when an escape or a byte is not allowed: a lone surrogate, bytes
// that are no UTF-8, a control character.
[[nodiscard]] std::optional<std::string> Unquote(std::string_view raw);
// The characters of a string value.
[[nodiscard]] std::optional<std::string> StringOf(const Value& value);

struct Number {
  bool integral = false;    // written without a fraction or an exponent
  bool fitsInt64 = false;
  int64_t whole = 0;        // when integral and it fits
  std::optional<double> real;  // nothing beyond the range of a double
};
// The number a value's text stands for; nothing when it is no JSON number.
[[nodiscard]] std::optional<Number> NumberOf(const Value& value);

}  // namespace state::json
