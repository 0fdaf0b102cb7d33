#include "state/save_text.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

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

struct Reader {
  int32_t localOffset;
  std::string error;

  bool Fail(const char* name, const char* what) {
    error = std::string("member ") + name + " " + what;
    return false;
  }

  bool Read(const char* name, const ordered_json& j, int& out) {
    if (j.is_number_integer()) {
      if (j.is_number_unsigned()) {
        auto u = j.get<uint64_t>();
        if (u > uint64_t(std::numeric_limits<int>::max())) return Fail(name, "is out of range");
        out = int(u);
        return true;
      }
      auto i = j.get<int64_t>();
      if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max())
        return Fail(name, "is out of range");
      out = int(i);
      return true;
    }
    if (j.is_number_float()) {
      double d = j.get<double>();
      if (d != std::floor(d) || d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max())
        return Fail(name, "is not an integer");
      out = int(d);
      return true;
    }
    return Fail(name, "is not an integer");
  }
  bool Read(const char* name, const ordered_json& j, bool& out) {
    if (!j.is_boolean()) return Fail(name, "is not true or false");
    out = j.get<bool>();
    return true;
  }
  bool Read(const char* name, const ordered_json& j, float& out) {
    if (j.is_number()) {
      out = float(j.get<double>());
      return true;
    }
    if (j.is_string()) {
      const auto& s = j.get_ref<const std::string&>();
      if (s == "NaN") { out = std::numeric_limits<float>::quiet_NaN(); return true; }
      if (s == "Infinity") { out = std::numeric_limits<float>::infinity(); return true; }
      if (s == "-Infinity") { out = -std::numeric_limits<float>::infinity(); return true; }
    }
    return Fail(name, "is not a number");
  }
  // A null name or collection keeps the default: the game never holds none.
  bool Read(const char* name, const ordered_json& j, std::string& out) {
    if (j.is_null()) return true;
    if (!j.is_string()) return Fail(name, "is not a string");
    out = j.get<std::string>();
    return true;
  }
  bool Read(const char* name, const ordered_json& j, engine::DateTime& out) {
    if (!j.is_string()) return Fail(name, "is not a date-time");
    auto v = engine::ParseDateTime(j.get_ref<const std::string&>(), localOffset);
    if (!v) return Fail(name, "is not a date-time");
    out = *v;
    return true;
  }
  bool Read(const char* name, const ordered_json& j, OptionalDateTime& out) {
    if (j.is_null()) { out.reset(); return true; }
    engine::DateTime v;
    if (!Read(name, j, v)) return false;
    out = v;
    return true;
  }
  bool Read(const char* name, const ordered_json& j, UpgradeMapRef& out) {
    if (j.is_null()) return true;
    if (!j.is_object()) return Fail(name, "is not an object");
    auto map = std::make_shared<UpgradeMap>();
    for (const auto& [key, value] : j.items()) {
      int look = 0;
      if (!Read(name, value, look)) return false;
      (*map)[key] = look;
    }
    out = std::move(map);
    return true;
  }
  bool Read(const char* name, const ordered_json& j, IntListRef& out) {
    if (j.is_null()) return true;
    if (!j.is_array()) return Fail(name, "is not an array");
    auto list = std::make_shared<std::vector<int>>();
    list->reserve(j.size());
    for (const auto& value : j) {
      int v = 0;
      if (!Read(name, value, v)) return false;
      list->push_back(v);
    }
    out = std::move(list);
    return true;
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
  if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) return {std::nullopt, "the text is empty"};
  auto json = ordered_json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (json.is_discarded()) return {std::nullopt, "the text is not JSON"};
  if (!json.is_object()) return {std::nullopt, "the text is not a JSON object"};
  SaveData record;
  Reader reader{engine::WallClock::Now().offsetSeconds, {}};
  bool ok = true;
  ForEachSaveMember(record, [&](const char* name, auto& field) {
    if (!ok) return;
    auto it = json.find(name);
    if (it != json.end()) ok = reader.Read(name, *it, field);
  });
  if (!ok) return {std::nullopt, reader.error};
  return {std::move(record), {}};
}

}  // namespace state
