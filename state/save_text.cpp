/*
 * Turns a save record into JSON text and back. Both directions walk the record through
 * ForEachSaveMember, so the writer and the reader share one list of member names. Reading goes in
 * two passes: the text's members are first gathered by key, then the record's own members look
 * themselves up, which makes their order in the text irrelevant. A Read overload reports a bad
 * value as a phrase, and Member turns that phrase into a warning while the field keeps its
 * default. Faults of the whole text give an error and no record.
 */
#include "state/save_text.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <type_traits>
#include <unordered_map>

#include "engine/date_time_text.h"
#include "state/json_scan.h"

namespace state {
namespace {

using nlohmann::ordered_json;

// The replace handler puts U+FFFD in place of bytes that are not UTF-8; the default handler would
// throw and the whole record would go unwritten.
std::string Quote(const std::string& s) {
  return ordered_json(s).dump(-1, ' ', false, ordered_json::error_handler_t::replace);
}

// Shortest text that reads back to the same float, always with a point;
// non-finite values go out as the strings the reader takes back.
std::string FloatText(float v) {
  if (std::isnan(v)) return "\"NaN\"";
  if (std::isinf(v)) return v > 0 ? "\"Infinity\"" : "\"-Infinity\"";
  char buf[64];
  float a = std::fabs(v);
  // Zero is named apart because it lies below 1e-5 and would otherwise go out in scientific form.
  // 0.5 is written as 0.5, while 1e15 goes the scientific way.
  auto fmt = (a == 0.0f || (a >= 1e-5f && a < 1e15f)) ? std::chars_format::fixed
                                                      : std::chars_format::scientific;
  // to_chars writes no terminating zero, so the string is built from the range up to end. 64
  // characters hold the longest result of either format, which is why ec is not looked at.
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v, fmt);
  std::string s(buf, end);
  // The point goes before an exponent, else at the end: "3" becomes "3.0" and "1e+20" becomes
  // "1.0e+20".
  if (s.find('.') == std::string::npos) {
    auto e = s.find('e');
    s.insert(e == std::string::npos ? s.size() : e, ".0");
  }
  return s;
}

// Builds the text piece by piece: Key writes the comma that closes the member before it, so no
// trailing comma needs removing. Value is picked by the exact type of the field; a bare char
// pointer would convert to bool and be written as true, so text must come as std::string.
struct Writer {
  std::string out;
  bool first = true;

  void Key(const char* name) {
    out += first ? "\n  \"" : ",\n  \"";
    first = false;
    out += name;
    out += "\": ";
  }
  void Value(int v) { out += std::to_string(v); }
  void Value(bool v) { out += v ? "true" : "false"; }
  void Value(float v) { out += FloatText(v); }
  void Value(const std::string& v) { out += Quote(v); }
  void Value(const engine::DateTime& v) { out += Quote(engine::FormatDateTime(v)); }
  void Value(const OptionalDateTime& v) {
    if (v) Value(*v); else out += "null";
  }
  // A null map and an empty one both go out as {}, and so a null one comes back as an empty map,
  // not as null.
  void Value(const UpgradeMapRef& v) {
    if (!v || v->empty()) { out += "{}"; return; }
    // The separator starts as the opening brace and turns into a comma after the first entry, so
    // two entries give brace, entry, comma, entry. The list below works the same way with its
    // bracket.
    const char* sep = "{\n    ";
    for (const auto& [name, look] : *v) {
      out += sep;
      out += Quote(name) + ": " + std::to_string(look);
      sep = ",\n    ";
    }
    out += "\n  }";
  }
  void Value(const IntListRef& v) {
    if (!v || v->empty()) { out += "[]"; return; }
    const char* sep = "[\n    ";
    for (int i : *v) {
      out += sep;
      out += std::to_string(i);
      sep = ",\n    ";
    }
    out += "\n  ]";
  }
};

// Each Read leaves the field as it was (its default) and returns what is
// wrong when the value cannot stand for it; the caller words the warning.
struct Reader {
  int32_t localOffset;
  std::vector<std::string> warnings;

  void Warn(const std::string& what) { warnings.push_back(what); }

  static const char* Read(const json::Value& j, int& out) {
    const auto n = json::NumberOf(j);
    if (!n) return "is not an integer";
    if (n->integral) {
      if (!n->fitsInt64 || n->whole < std::numeric_limits<int>::min() || n->whole > std::numeric_limits<int>::max())
        return "is out of range";
      out = int(n->whole);
      return nullptr;
    }
    // Numbers not marked integral still pass when they are whole: 3.0 reads as 3, 2.5 is refused.
    if (!n->real) return "is out of range";
    const double d = *n->real;
    if (d != std::floor(d)) return "is not an integer";
    // The range must be checked before the cast, since converting a double outside int's range is
    // undefined behaviour.
    if (d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max()) return "is out of range";
    out = int(d);
    return nullptr;
  }
  static const char* Read(const json::Value& j, bool& out) {
    if (j.kind != json::Kind::True && j.kind != json::Kind::False) return "is not true or false";
    out = j.kind == json::Kind::True;
    return nullptr;
  }
  static const char* Read(const json::Value& j, float& out) {
    if (j.kind == json::Kind::Number) {
      const auto n = json::NumberOf(j);
      if (!n) return "is not a number";
      const auto v = n->real ? FloatFromNumber(*n->real) : std::nullopt;
      if (!v) return "is out of range";
      out = *v;
      return nullptr;
    }
    if (j.kind == json::Kind::String) {
      const auto s = json::StringOf(j);
      // A string that fails to decode is an empty optional, equal to none of these names, and
      // falls through to the fault at the end.
      if (s == "NaN") { out = std::numeric_limits<float>::quiet_NaN(); return nullptr; }
      if (s == "Infinity") { out = std::numeric_limits<float>::infinity(); return nullptr; }
      if (s == "-Infinity") { out = -std::numeric_limits<float>::infinity(); return nullptr; }
    }
    return "is not a number";
  }
  // A null name or collection keeps the default: the game never holds none.
  static const char* Read(const json::Value& j, std::string& out) {
    if (j.kind == json::Kind::Null) return nullptr;
    if (j.kind != json::Kind::String) return "is not a string";
    auto s = json::StringOf(j);
    if (!s) return "is not a valid string (a lone surrogate, a control character or bytes that are no UTF-8)";
    out = std::move(*s);
    return nullptr;
  }
  const char* Read(const json::Value& j, engine::DateTime& out) const {
    const auto s = json::StringOf(j);
    if (!s) return "is not a date-time";
    auto v = engine::ParseDateTime(*s, localOffset);
    if (!v) return "is not a date-time";
    out = *v;
    return nullptr;
  }
  const char* Read(const json::Value& j, OptionalDateTime& out) const {
    if (j.kind == json::Kind::Null) { out.reset(); return nullptr; }
    // Parsed into a local first, so that a fault leaves the caller's field untouched.
    engine::DateTime v;
    if (const char* fault = Read(j, v)) return fault;
    out = v;
    return nullptr;
  }
  // A bad entry costs only itself; a list longer than any player's keeps
  // its first entries.
  void TooLong(const char* name, size_t entries) {
    if (entries > kMaxCollectionEntries)
      Warn(std::string("member ") + name + " has " + std::to_string(entries) + " entries, more than any player has; the first " +
           std::to_string(kMaxCollectionEntries) + " are kept");
  }
  // Takes the member's name, unlike the scalar overloads, because it words warnings for single
  // entries itself. The new map replaces the field after the whole object has been walked.
  const char* Read(const char* name, const json::Value& j, UpgradeMapRef& out) {
    if (j.kind == json::Kind::Null) return nullptr;
    if (j.kind != json::Kind::Object) return "is not an object";
    auto map = std::make_shared<UpgradeMap>();
    size_t index = 0;
    json::ForEachMember(j, [&](std::string_view rawKey, const json::Value& value) {
      // The index goes on counting past the limit so that TooLong can report the full size: of
      // 1200 entries, 0 to 999 are looked at and the warning says 1200. Dropped entries use up the
      // limit too.
      if (index++ >= kMaxCollectionEntries) return;
      const auto key = json::Unquote(rawKey);
      if (!key) {
        Warn(std::string("member ") + name + " entry " + std::to_string(index - 1) + " has a key that is not a valid string; dropped");
        return;
      }
      int look = 0;
      if (const char* fault = Read(value, look)) {
        Warn(std::string("member ") + name + " entry " + Quote(*key) + " " + fault + "; dropped");
        return;
      }
      // Reached by entries with a sound value, so a bad repeat does not undo an earlier good one:
      // "a" given as 1 and then as a string stays 1.
      if (map->count(*key) > 0) Warn(std::string("member ") + name + " entry " + Quote(*key) + " is given again; the last one is read");
      (*map)[*key] = look;
    });
    TooLong(name, index);
    out = std::move(map);
    return nullptr;
  }
  // Dropping an entry closes the gap: 4, "x", 6 reads as 4, 6 with a warning for entry 1, so later
  // values move to a lower position.
  const char* Read(const char* name, const json::Value& j, IntListRef& out) {
    if (j.kind == json::Kind::Null) return nullptr;
    if (j.kind != json::Kind::Array) return "is not an array";
    auto list = std::make_shared<std::vector<int>>();
    size_t index = 0;
    json::ForEachElement(j, [&](const json::Value& value) {
      if (index++ >= kMaxCollectionEntries) return;
      int v = 0;
      if (const char* fault = Read(value, v))
        Warn(std::string("member ") + name + " entry " + std::to_string(index - 1) + " " + fault + "; dropped");
      else
        list->push_back(v);
    });
    TooLong(name, index);
    out = std::move(list);
    return nullptr;
  }

  template <class Field>
  void Member(const char* name, const json::Value& j, Field& field) {
    const char* fault = nullptr;
    // Collections take the overloads with a name; for the other types the fault phrase alone is
    // enough.
    if constexpr (std::is_same_v<Field, UpgradeMapRef> || std::is_same_v<Field, IntListRef>)
      fault = Read(name, j, field);
    else
      fault = Read(j, field);
    if (fault) Warn(std::string("member ") + name + " " + fault + "; read as missing");
  }
};

}  // namespace

std::string WriteSaveText(const SaveData& record) {
  Writer w;
  // No line break here, because Key begins each member with its own.
  w.out = "{";
  ForEachSaveMember(record, [&](const char* name, const auto& value) {
    w.Key(name);
    w.Value(value);
  });
  w.out += "\n}";
  return w.out;
}

SaveTextResult ReadSaveText(std::string_view text) {
  // Checked before any parsing, so an oversized text costs no more than this comparison.
  if (text.size() > kMaxSaveTextBytes)
    return {std::nullopt, "the text is " + std::to_string(text.size()) + " bytes, over the limit of " +
                              std::to_string(kMaxSaveTextBytes) + " bytes for a save record", {}};
  if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) return {std::nullopt, "the text is empty", {}};
  // The last of a member given twice stands, as a JSON reader takes it.
  struct Found {
    json::Value value;
    int times = 0;
  };
  std::unordered_map<std::string, Found> found;
  std::string error;
  const bool object = json::ForEachMember(text, error, [&](std::string_view rawKey, const json::Value& value) {
    const auto key = rawKey.find('\\') == std::string_view::npos ? std::optional<std::string>(rawKey) : json::Unquote(rawKey);
    if (!key) return;  // names no member
    Found& f = found[*key];
    // Overwrites without judging the value. If the last of two is bad, the member therefore reads
    // as missing even when the first was good.
    f.value = value;
    ++f.times;
  });
  if (!object) return {std::nullopt, error, {}};
  SaveData record;
  // The local offset is taken once, so all date-times of one text are parsed against the same
  // offset.
  Reader reader{engine::WallClock::Now().offsetSeconds, {}};
  // Unknown keys are dropped simply by not being asked for here, and warnings come out in the
  // record's member order.
  ForEachSaveMember(record, [&](const char* name, auto& field) {
    auto it = found.find(name);
    if (it == found.end()) return;
    if (it->second.times > 1)
      reader.Warn(std::string("member ") + name + " is given " + std::to_string(it->second.times) + " times; the last one is read");
    reader.Member(name, it->second.value, field);
  });
  return {std::move(record), {}, std::move(reader.warnings)};
}

std::optional<float> FloatFromNumber(double value) {
  constexpr double kMax = std::numeric_limits<float>::max();
  // Halfway from the largest float to 2^128: from there on a value rounds to infinity.
  constexpr double kEdge = 0x1.ffffffp127;
  if (std::isnan(value)) return std::numeric_limits<float>::quiet_NaN();
  // The edge itself is refused, and infinity with it.
  if (std::fabs(value) >= kEdge) return std::nullopt;
  // Values between the largest float and the edge are clamped by hand, because a cast from beyond
  // float's range is undefined. 3.4028235e38 lies slightly above the largest float, about
  // 3.40282347e38, and comes back as exactly that float.
  if (std::fabs(value) > kMax) return value > 0 ? float(kMax) : -float(kMax);
  return float(value);
}

}  // namespace state
