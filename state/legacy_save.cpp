#include "state/legacy_save.h"

#include <limits>

#include "engine/date_time_text.h"
#include "state/nrbf_reader.h"

namespace state {
namespace {

using namespace nrbf;

bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

class Mapper {
 public:
  Mapper(const Graph& graph, int32_t localOffset) : graph_(graph), localOffset_(localOffset) {}

  std::string error;

  bool Read(const char* name, const Value& v, int& out) {
    int64_t i = 0;
    if (auto* s = std::get_if<int64_t>(&v)) i = *s;
    else if (auto* u = std::get_if<uint64_t>(&v); u && *u <= uint64_t(std::numeric_limits<int64_t>::max())) i = int64_t(*u);
    else return Fail(name, "is not an integer");
    if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) return Fail(name, "is out of range");
    out = int(i);
    return true;
  }
  bool Read(const char* name, const Value& v, bool& out) {
    auto* b = std::get_if<bool>(&v);
    if (!b) return Fail(name, "is not a boolean");
    out = *b;
    return true;
  }
  bool Read(const char* name, const Value& v, float& out) {
    auto* d = std::get_if<double>(&v);
    if (!d) return Fail(name, "is not a number");
    out = float(*d);
    return true;
  }
  bool Read(const char* name, const Value& v, std::string& out) {
    if (std::holds_alternative<Null>(v)) return true;  // none: keep the default
    auto* s = Deref<std::string>(v);
    if (!s) return Fail(name, "is not a string");
    out = *s;
    return true;
  }
  bool Read(const char* name, const Value& v, engine::DateTime& out) {
    auto* d = std::get_if<DateTimeValue>(&v);
    if (!d || d->ticks > engine::kMaxDateTimeTicks) return Fail(name, "is not a date-time");
    out.ticks = d->ticks;
    out.kind = d->kind == 1 ? engine::DateTimeKind::Utc
               : d->kind == 0 ? engine::DateTimeKind::Unspecified
                              : engine::DateTimeKind::Local;
    // A local time carries no zone in this format: it is the phone's own.
    out.offsetSeconds = out.kind == engine::DateTimeKind::Local ? localOffset_ : 0;
    return true;
  }
  bool Read(const char* name, const Value& v, OptionalDateTime& out) {
    if (std::holds_alternative<Null>(v)) {
      out.reset();
      return true;
    }
    const Value* inner = &v;
    // A boxed nullable written out with its two fields.
    if (auto* c = Deref<ClassObject>(v); c && StartsWith(c->name, "System.Nullable`1")) {
      auto* has = c->Find("hasValue");
      inner = c->Find("value");
      if (!has || !inner || !std::holds_alternative<bool>(*has)) return Fail(name, "is not a date-time");
      if (!std::get<bool>(*has)) {
        out.reset();
        return true;
      }
    }
    engine::DateTime t;
    if (!Read(name, *inner, t)) return false;
    out = t;
    return true;
  }
  bool Read(const char* name, const Value& v, UpgradeMapRef& out) {
    if (std::holds_alternative<Null>(v)) return true;
    auto* dict = Deref<ClassObject>(v);
    if (!dict || !StartsWith(dict->name, "System.Collections.Generic.Dictionary`2[[System.String,") ||
        dict->name.find("[System.Int32,") == std::string::npos)
      return Fail(name, "is not a dictionary from string to int");
    auto map = std::make_shared<UpgradeMap>();
    const Value* pairs = dict->Find("KeyValuePairs");
    if (pairs && !std::holds_alternative<Null>(*pairs)) {
      auto* array = Deref<ArrayObject>(*pairs);
      if (!array) return Fail(name, "has no list of pairs");
      for (const auto& item : array->items) {
        auto* pair = Deref<ClassObject>(item);
        const Value* key = pair ? pair->Find("key") : nullptr;
        const Value* value = pair ? pair->Find("value") : nullptr;
        auto* keyText = key ? Deref<std::string>(*key) : nullptr;
        int look = 0;
        if (!keyText || !value) return Fail(name, "holds a broken pair");
        if (!Read(name, *value, look)) return false;
        if (map->count(*keyText) > 0) return Fail(name, "holds a key twice");
        (*map)[*keyText] = look;
      }
    }
    out = std::move(map);
    return true;
  }
  bool Read(const char* name, const Value& v, IntListRef& out) {
    if (std::holds_alternative<Null>(v)) return true;
    auto* list = Deref<ClassObject>(v);
    if (!list || !StartsWith(list->name, "System.Collections.Generic.List`1[[System.Int32,"))
      return Fail(name, "is not a list of int");
    const Value* items = list->Find("_items");
    const Value* size = list->Find("_size");
    int count = 0;
    if (!items || !size || !Read(name, *size, count)) return Fail(name, "is not a list of int");
    auto result = std::make_shared<std::vector<int>>();
    if (count > 0) {
      auto* array = Deref<ArrayObject>(*items);
      if (!array || size_t(count) > array->items.size()) return Fail(name, "holds fewer items than its size");
      for (int i = 0; i < count; ++i) {
        int value = 0;
        if (!Read(name, array->items[size_t(i)], value)) return false;
        result->push_back(value);
      }
    } else if (count < 0) {
      return Fail(name, "has a negative size");
    }
    out = std::move(result);
    return true;
  }

 private:
  bool Fail(const char* name, const char* what) {
    error = std::string("member ") + name + " " + what;
    return false;
  }
  template <class T>
  const T* Deref(const Value& v) const {
    auto* ref = std::get_if<Ref>(&v);
    const Object* object = ref ? graph_.Get(ref->id) : nullptr;
    return object ? std::get_if<T>(object) : nullptr;
  }

  const Graph& graph_;
  int32_t localOffset_;
};

}  // namespace

LegacyResult ReadLegacySave(std::span<const uint8_t> bytes) {
  auto parsed = Parse(bytes);
  if (!parsed) return {std::nullopt, "not a save record: " + parsed.error};
  const Graph& graph = *parsed.graph;
  auto* root = std::get_if<ClassObject>(graph.Get(graph.rootId));
  if (!root) return {std::nullopt, "not a save record: the root is no class"};
  if (root->name != "SaveData") return {std::nullopt, "not a save record: the root class is " + root->name};

  SaveData record;
  Mapper mapper(graph, engine::WallClock::Now().offsetSeconds);
  bool ok = true;
  ForEachSaveMember(record, [&](const char* name, auto& field) {
    if (!ok) return;
    if (const Value* v = root->Find(name)) ok = mapper.Read(name, *v, field);
  });
  if (!ok) return {std::nullopt, "not a save record: " + mapper.error};
  return {std::move(record), {}};
}

}  // namespace state
