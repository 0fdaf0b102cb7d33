#include "state/save_text.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <type_traits>

#include "engine/date_time_text.h"

namespace state {
namespace {

using nlohmann::ordered_json;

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
  auto fmt = (a == 0.0f || (a >= 1e-5f && a < 1e15f)) ? std::chars_format::fixed
                                                      : std::chars_format::scientific;
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v, fmt);
  std::string s(buf, end);
  if (s.find('.') == std::string::npos) {
    auto e = s.find('e');
    s.insert(e == std::string::npos ? s.size() : e, ".0");
  }
  return s;
}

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
  void Value(const UpgradeMapRef& v) {
    if (!v || v->empty()) { out += "{}"; return; }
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

// Each Read leaves the field as it was (its default) and returns false when
// the value cannot stand for it; the caller words the warning.
struct Reader {
  int32_t localOffset;
  std::vector<std::string> warnings;

  void Warn(const std::string& what) { warnings.push_back(what); }

  static const char* Read(const ordered_json& j, int& out) {
    if (j.is_number_unsigned()) {
      if (j.get<uint64_t>() > uint64_t(std::numeric_limits<int>::max())) return "is out of range";
      out = int(j.get<uint64_t>());
      return nullptr;
    }
    if (j.is_number_integer()) {
      auto i = j.get<int64_t>();
      if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) return "is out of range";
      out = int(i);
      return nullptr;
    }
    if (j.is_number_float()) {
      double d = j.get<double>();
      if (d != std::floor(d)) return "is not an integer";
      if (d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max()) return "is out of range";
      out = int(d);
      return nullptr;
    }
    return "is not an integer";
  }
  static const char* Read(const ordered_json& j, bool& out) {
    if (!j.is_boolean()) return "is not true or false";
    out = j.get<bool>();
    return nullptr;
  }
  static const char* Read(const ordered_json& j, float& out) {
    if (j.is_number()) {
      auto v = FloatFromNumber(j.get<double>());
      if (!v) return "is out of range";
      out = *v;
      return nullptr;
    }
    if (j.is_string()) {
      const auto& s = j.get_ref<const std::string&>();
      if (s == "NaN") { out = std::numeric_limits<float>::quiet_NaN(); return nullptr; }
      if (s == "Infinity") { out = std::numeric_limits<float>::infinity(); return nullptr; }
      if (s == "-Infinity") { out = -std::numeric_limits<float>::infinity(); return nullptr; }
    }
    return "is not a number";
  }
  // A null name or collection keeps the default: the game never holds none.
  static const char* Read(const ordered_json& j, std::string& out) {
    if (j.is_null()) return nullptr;
    if (!j.is_string()) return "is not a string";
    out = j.get<std::string>();
    return nullptr;
  }
  const char* Read(const ordered_json& j, engine::DateTime& out) const {
    if (!j.is_string()) return "is not a date-time";
    auto v = engine::ParseDateTime(j.get_ref<const std::string&>(), localOffset);
    if (!v) return "is not a date-time";
    out = *v;
    return nullptr;
  }
  const char* Read(const ordered_json& j, OptionalDateTime& out) const {
    if (j.is_null()) { out.reset(); return nullptr; }
    engine::DateTime v;
    if (const char* fault = Read(j, v)) return fault;
    out = v;
    return nullptr;
  }
  // A bad entry costs only itself.
  template <class Add>
  void ReadEntries(const char* name, const ordered_json& j, Add&& add) {
    size_t index = 0;
    for (const auto& [key, value] : j.items()) {
      int v = 0;
      if (const char* fault = Read(value, v))
        Warn(std::string("member ") + name + " entry " + (j.is_object() ? Quote(key) : std::to_string(index)) +
             " " + fault + "; dropped");
      else
        add(key, v);
      ++index;
    }
  }
  const char* Read(const char* name, const ordered_json& j, UpgradeMapRef& out) {
    if (j.is_null()) return nullptr;
    if (!j.is_object()) return "is not an object";
    auto map = std::make_shared<UpgradeMap>();
    ReadEntries(name, j, [&](const std::string& key, int look) { (*map)[key] = look; });
    out = std::move(map);
    return nullptr;
  }
  const char* Read(const char* name, const ordered_json& j, IntListRef& out) {
    if (j.is_null()) return nullptr;
    if (!j.is_array()) return "is not an array";
    auto list = std::make_shared<std::vector<int>>();
    list->reserve(j.size());
    ReadEntries(name, j, [&](const std::string&, int v) { list->push_back(v); });
    out = std::move(list);
    return nullptr;
  }

  template <class Field>
  void Member(const char* name, const ordered_json& j, Field& field) {
    const char* fault = nullptr;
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
  w.out = "{";
  ForEachSaveMember(record, [&](const char* name, const auto& value) {
    w.Key(name);
    w.Value(value);
  });
  w.out += "\n}";
  return w.out;
}

SaveTextResult ReadSaveText(std::string_view text) {
  if (text.size() > kMaxSaveTextBytes)
    return {std::nullopt, "the text is " + std::to_string(text.size()) + " bytes, over the limit of " +
                              std::to_string(kMaxSaveTextBytes) + " bytes for a save record", {}};
  if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) return {std::nullopt, "the text is empty", {}};
  auto json = ordered_json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (json.is_discarded()) return {std::nullopt, "the text is not JSON", {}};
  if (!json.is_object()) return {std::nullopt, "the text is not a JSON object", {}};
  SaveData record;
  Reader reader{engine::WallClock::Now().offsetSeconds, {}};
  ForEachSaveMember(record, [&](const char* name, auto& field) {
    auto it = json.find(name);
    if (it != json.end()) reader.Member(name, *it, field);
  });
  return {std::move(record), {}, std::move(reader.warnings)};
}

std::optional<float> FloatFromNumber(double value) {
  constexpr double kMax = std::numeric_limits<float>::max();
  // Halfway from the largest float to 2^128: from there on a value rounds to infinity.
  constexpr double kEdge = 0x1.ffffffp127;
  if (std::isnan(value)) return std::numeric_limits<float>::quiet_NaN();
  if (std::fabs(value) >= kEdge) return std::nullopt;
  if (std::fabs(value) > kMax) return value > 0 ? float(kMax) : -float(kMax);
  return float(value);
}

}  // namespace state
