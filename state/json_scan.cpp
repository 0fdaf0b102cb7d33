/*
 * Checks the structure of a whole JSON text once with a Cursor, then hands out its members and
 * elements as slices of that same text. ForEachMember on a text does the check; Walk rescans what
 * was checked and ignores the scan results, so the overloads taking a Value need one that came out
 * of such a check. Numbers and string contents pass the check loosely; NumberOf, StringOf and
 * Unquote apply the strict rules once a value is asked for. Until then nothing is copied, so the
 * text must outlive the views given to a visitor.
 */
#include "state/json_scan.h"

#include <charconv>
#include <cmath>

#include "engine/bidi_runs.h"

namespace state::json {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// A walk over one text; every Scan leaves `i` just past what it read and
// says whether the text there was well formed.
struct Cursor {
  std::string_view s;
  size_t i = 0;

  [[nodiscard]] bool AtEnd() const { return i >= s.size(); }
  // '\0' stands for the end, so callers can compare without a bounds test; it starts no value, so
  // a scan at the end fails by itself.
  [[nodiscard]] char Peek() const { return AtEnd() ? '\0' : s[i]; }
  void SkipBlanks() {
    while (!AtEnd() && IsBlank(s[i])) ++i;
  }
  // Moves only on a match, so a failed Take lets the caller try another character at the same
  // place, as ScanValue does with ',' and then the bracket.
  bool Take(char c) {
    if (Peek() != c) return false;
    ++i;
    return true;
  }
  // What the escapes mean is Unquote's business; here a string only ends.
  bool ScanString() {
    if (!Take('"')) return false;
    while (!AtEnd()) {
      const char c = s[i++];
      if (c == '"') return true;
      // A backslash takes the next character with it, so an escaped quote does not end the string.
      // One with nothing after it fails.
      if (c == '\\') {
        if (AtEnd()) return false;
        ++i;
      }
    }
    return false;
  }
  bool ScanWord(std::string_view word) {
    // substr clips at the end, so a cut "tru" is merely unequal. What follows the word is the
    // caller's to judge: in "truex" the x fails as neither comma, bracket nor end.
    if (s.substr(i, word.size()) != word) return false;
    i += word.size();
    return true;
  }
  // Takes any run of number characters, so "1-2" passes here and is refused later by NumberOf, at
  // the cost of that one value.
  bool ScanNumber() {
    const size_t start = i;
    while (!AtEnd()) {
      const char c = s[i];
      if ((c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E') ++i;
      else break;
    }
    return i > start;
  }
  bool ScanScalar() {
    switch (Peek()) {
      case '"': return ScanString();
      case 't': return ScanWord("true");
      case 'f': return ScanWord("false");
      case 'n': return ScanWord("null");
      default: return ScanNumber();
    }
  }
  bool ScanKeyAndColon() {
    SkipBlanks();
    if (!ScanString()) return false;
    SkipBlanks();
    if (!Take(':')) return false;
    return true;
  }
  // One whole value, nested ones included, with a stack of the brackets
  // still open instead of a call per level.
  bool ScanValue() {
    // Holds the closing bracket each open one waits for, innermost last: inside the list of
    // {"a":[1]} it is "}]".
    std::string open;
    for (;;) {
      SkipBlanks();
      const char c = Peek();
      bool closed = false;
      if (c == '{' || c == '[') {
        ++i;
        open.push_back(c == '{' ? '}' : ']');
        SkipBlanks();
        // An empty container is already a finished value; a filled object must show its first key
        // before the loop reads a value.
        if (Take(open.back())) {
          open.pop_back();
          closed = true;
        } else if (c == '{' && !ScanKeyAndColon()) {
          return false;
        }
        if (!closed) continue;
      } else if (!ScanScalar()) {
        return false;
      }
      // A value ended: close what it ends, or go on to the next one.
      for (;;) {
        // The outermost value has ended. Text after it is left to the caller, so "1 2" succeeds
        // here with the cursor after the 1.
        if (open.empty()) return true;
        SkipBlanks();
        // After a comma a new value must come, so [1,] fails in ScanScalar and {"a":1,} fails for
        // want of a key.
        if (Take(',')) {
          if (open.back() == '}' && !ScanKeyAndColon()) return false;
          break;
        }
        if (!Take(open.back())) return false;
        // Closing a bracket ends the container as a value too, so the loop runs again and [[1]]
        // closes both levels in a row.
        open.pop_back();
      }
    }
  }
};

// One character is enough because the value was scanned before: a checked value starting with 't'
// can only be true.
Kind KindAt(char c) {
  switch (c) {
    case '{': return Kind::Object;
    case '[': return Kind::Array;
    case '"': return Kind::String;
    case 't': return Kind::True;
    case 'f': return Kind::False;
    case 'n': return Kind::Null;
    default: return Kind::Number;
  }
}

// The members (or elements) of a checked object (or array) text.
void Walk(std::string_view text, bool members, const std::function<void(std::string_view, const Value&)>& visit) {
  // Starts at 1, past the opening bracket. In an unchecked text the ignored failures would make
  // the offsets below wrong.
  Cursor c{text, 1};
  c.SkipBlanks();
  if (c.Take(members ? '}' : ']')) return;
  for (;;) {
    std::string_view key;
    if (members) {
      c.SkipBlanks();
      const size_t k = c.i;
      c.ScanString();
      // k is the opening quote and c.i is past the closing one: for "ab" at 1, c.i is 5, giving
      // two characters from 2.
      key = text.substr(k + 1, c.i - k - 2);
      c.SkipBlanks();
      c.Take(':');
    }
    c.SkipBlanks();
    // Taken after the blanks, so the slice begins with the character KindAt needs.
    const size_t v = c.i;
    c.ScanValue();
    visit(key, Value{KindAt(text[v]), text.substr(v, c.i - v)});
    c.SkipBlanks();
    if (!c.Take(',')) return;
  }
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// All four digits must be there: "00e9" gives 14 * 16 + 9 = 233, while a shorter or non-hex run
// gives nothing.
std::optional<uint32_t> Hex4(std::string_view raw, size_t at) {
  if (at + 4 > raw.size()) return std::nullopt;
  uint32_t v = 0;
  for (size_t k = 0; k < 4; ++k) {
    const int d = HexDigit(raw[at + k]);
    if (d < 0) return std::nullopt;
    v = v * 16 + uint32_t(d);
  }
  return v;
}

// The length of the UTF-8 sequence at `at`, or 0 when it is none (an
// overlong form, a surrogate, past U+10FFFF, cut short).
size_t Utf8Length(std::string_view s, size_t at) {
  const auto b = [&](size_t k) { return uint8_t(s[at + k]); };
  const uint8_t lead = b(0);
  size_t n = 0;
  uint32_t cp = 0;
  // 0xC0 and 0xC1 could only begin overlong forms and 0xF5 upwards lies past U+10FFFF, so they
  // give 0, as does a stray continuation byte. ASCII gives 0 too; Unquote handles it without
  // asking.
  if (lead >= 0xC2 && lead <= 0xDF) n = 2, cp = lead & 0x1F;
  else if (lead >= 0xE0 && lead <= 0xEF) n = 3, cp = lead & 0x0F;
  else if (lead >= 0xF0 && lead <= 0xF4) n = 4, cp = lead & 0x07;
  else return 0;
  if (at + n > s.size()) return 0;
  for (size_t k = 1; k < n; ++k) {
    if ((b(k) & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (b(k) & 0x3F);
  }
  // The lead byte alone cannot rule these out: E0 80 80 decodes to 0, an overlong form, and ED A0
  // 80 to 0xD800, a surrogate.
  if ((n == 3 && cp < 0x800) || (n == 4 && (cp < 0x10000 || cp > 0x10FFFF)) || (cp >= 0xD800 && cp <= 0xDFFF))
    return 0;
  return n;
}

}  // namespace

bool ForEachMember(std::string_view text, std::string& error,
                   const std::function<void(std::string_view key, const Value& value)>& visit) {
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  Cursor c{text};
  c.SkipBlanks();
  const size_t start = c.i;
  // Noted before the scan moves the cursor, so that a well-formed array gets a different error
  // from a broken text.
  const bool object = c.Peek() == '{';
  const bool wellFormed = c.ScanValue() && (c.SkipBlanks(), c.AtEnd());
  if (!wellFormed) {
    error = "the text is not JSON";
    return false;
  }
  if (!object) {
    error = "the text is not a JSON object";
    return false;
  }
  // The slice may end in blanks; Walk stops at the closing bracket and never reaches them.
  Walk(text.substr(start, c.i - start), true, visit);
  return true;
}

void ForEachMember(const Value& object, const std::function<void(std::string_view key, const Value& value)>& visit) {
  if (object.kind == Kind::Object) Walk(object.text, true, visit);
}

void ForEachElement(const Value& array, const std::function<void(const Value& value)>& visit) {
  if (array.kind == Kind::Array) Walk(array.text, false, [&](std::string_view, const Value& v) { visit(v); });
}

std::optional<std::string> Unquote(std::string_view raw) {
  std::string out;
  out.reserve(raw.size());
  for (size_t i = 0; i < raw.size();) {
    const uint8_t c = uint8_t(raw[i]);
    if (c < 0x20) return std::nullopt;
    if (c >= 0x80) {
      const size_t n = Utf8Length(raw, i);
      if (n == 0) return std::nullopt;
      out.append(raw.substr(i, n));
      i += n;
      continue;
    }
    if (c != '\\') {
      out += char(c);
      ++i;
      continue;
    }
    if (i + 1 >= raw.size()) return std::nullopt;
    const char e = raw[i + 1];
    i += 2;
    // Each continue goes on with the outer loop; only 'u' leaves the switch for the hex digits
    // below.
    switch (e) {
      case '"': out += '"'; continue;
      case '\\': out += '\\'; continue;
      case '/': out += '/'; continue;
      case 'b': out += '\b'; continue;
      case 'f': out += '\f'; continue;
      case 'n': out += '\n'; continue;
      case 'r': out += '\r'; continue;
      case 't': out += '\t'; continue;
      case 'u': break;
      default: return std::nullopt;
    }
    const auto unit = Hex4(raw, i);
    if (!unit) return std::nullopt;
    i += 4;
    uint32_t cp = *unit;
    if (cp >= 0xDC00 && cp <= 0xDFFF) return std::nullopt;  // a second half with no first
    if (cp >= 0xD800 && cp <= 0xDBFF) {
      if (raw.substr(i, 2) != "\\u") return std::nullopt;
      const auto low = Hex4(raw, i + 2);
      if (!low || *low < 0xDC00 || *low > 0xDFFF) return std::nullopt;
      i += 6;
      // Each half gives ten bits: D83D and DE00 make 0x10000 + 0xF400 + 0x200 = 0x1F600.
      cp = 0x10000 + ((cp - 0xD800) << 10) + (*low - 0xDC00);
    }
    engine::AppendUtf8(out, char32_t(cp));
  }
  return out;
}

std::optional<std::string> StringOf(const Value& value) {
  // Without the size test, a Value shorter than its two quotes would make size() - 2 wrap.
  if (value.kind != Kind::String || value.text.size() < 2) return std::nullopt;
  return Unquote(value.text.substr(1, value.text.size() - 2));
}

std::optional<Number> NumberOf(const Value& value) {
  if (value.kind != Kind::Number) return std::nullopt;
  const std::string_view t = value.text;
  size_t i = 0;
  const auto digits = [&] {
    const size_t from = i;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i;
    return i - from;
  };
  if (i < t.size() && t[i] == '-') ++i;
  // A leading zero stands alone: "01" stops after the 0 and fails the length test further down.
  if (i < t.size() && t[i] == '0') ++i;
  else if (digits() == 0) return std::nullopt;
  Number n;
  n.integral = true;
  if (i < t.size() && t[i] == '.') {
    ++i;
    if (digits() == 0) return std::nullopt;
    n.integral = false;
  }
  bool tinyExponent = false;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    ++i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) tinyExponent = t[i++] == '-';
    if (digits() == 0) return std::nullopt;
    n.integral = false;
  }
  if (i != t.size()) return std::nullopt;
  if (n.integral) {
    // Too large a whole number keeps fitsInt64 false but can still get a `real`, as
    // 9223372036854775808 does.
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), n.whole);
    n.fitsInt64 = ec == std::errc() && end == t.data() + t.size();
  }
  double d = 0;
  // The error code is the same at both ends of the range, so the exponent's sign tells them apart:
  // 1e-400 becomes 0, while 1e400 leaves `real` empty.
  const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), d);
  if (ec == std::errc()) n.real = d;
  // Below the smallest double: as good as zero. Beyond the largest: none.
  else if (ec == std::errc::result_out_of_range && tinyExponent) n.real = t[0] == '-' ? -0.0 : 0.0;
  return n;
}

}  // namespace state::json
