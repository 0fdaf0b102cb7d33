/*
 * Turns the object graph of an old binary save into a SaveData record. ReadLegacySave parses the
 * bytes, checks the root class, and lets ForEachSaveMember drive one Mapper over the record's
 * fields; each field found by name in the root goes through Member to the Read overload for its
 * C++ type. A Read answers with a fault text that becomes a warning, so only a failed parse or a
 * wrong root leaves the result without a record. The Mapper refers to the graph and must not
 * outlive the parse result.
 */
#include "state/legacy_save.h"

#include <cmath>
#include <limits>

#include "engine/date_time_text.h"
#include "state/nrbf_reader.h"
#include "state/save_text.h"

namespace state {
namespace {

using namespace nrbf;

bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

// Each Read leaves the field as it was (its default) and returns why when the
// value cannot stand for it.
class Mapper {
 public:
  Mapper(const Graph& graph, int32_t localOffset) : graph_(graph), localOffset_(localOffset) {}

  std::vector<std::string> warnings;

  template <class Field>
  void Member(const char* name, const Value& v, Field& field) {
    // Kept for Drop, which reports entries from inside a Read that is not told the member's name.
    name_ = name;
    if (const char* fault = Read(v, field))
      warnings.push_back(std::string("member ") + name + " " + fault + "; read as missing");
  }

 private:
  // In every Read, nullptr means success; a fault is worded to follow the member's name in the
  // warning.
  static const char* Read(const Value& v, int& out) {
    int64_t i = 0;
    if (auto* s = std::get_if<int64_t>(&v)) i = *s;
    else if (auto* u = std::get_if<uint64_t>(&v)) {
      // Tested before the cast, since the largest unsigned values would turn negative as int64_t.
      if (*u > uint64_t(std::numeric_limits<int>::max())) return "is out of range";
      i = int64_t(*u);
    } else {
      return "is not an integer";
    }
    // 3000000000 is refused here; a plain cast to a 32-bit int would make it -1294967296.
    if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) return "is out of range";
    out = int(i);
    return nullptr;
  }
  static const char* Read(const Value& v, bool& out) {
    auto* b = std::get_if<bool>(&v);
    if (!b) return "is not a boolean";
    out = *b;
    return nullptr;
  }
  static const char* Read(const Value& v, float& out) {
    // The parser widens both float sizes to double. An integer sits in another alternative and is
    // refused, even for a float field.
    auto* d = std::get_if<double>(&v);
    if (!d) return "is not a number";
    auto f = FloatFromNumber(*d);
    if (!f) return "is out of range";
    out = *f;
    return nullptr;
  }
  const char* Read(const Value& v, std::string& out) const {
    if (std::holds_alternative<Null>(v)) return nullptr;  // none: keep the default
    // A string is an object of its own in the graph, so the member holds a reference to it and not
    // the text.
    auto* s = Deref<std::string>(v);
    if (!s) return "is not a string";
    out = *s;
    return nullptr;
  }
  const char* Read(const Value& v, engine::DateTime& out) const {
    auto* d = std::get_if<DateTimeValue>(&v);
    if (!d || d->ticks > engine::kMaxDateTimeTicks) return "is not a date-time";
    out.ticks = d->ticks;
    // The parser split these two bits off the ticks: 1 is UTC, 0 unspecified, and both 2 and 3
    // count as local.
    out.kind = d->kind == 1 ? engine::DateTimeKind::Utc
               : d->kind == 0 ? engine::DateTimeKind::Unspecified
                              : engine::DateTimeKind::Local;
    // A local time carries no zone in this format: it is the phone's own.
    out.offsetSeconds = out.kind == engine::DateTimeKind::Local ? localOffset_ : 0;
    return nullptr;
  }
  const char* Read(const Value& v, OptionalDateTime& out) const {
    // Unlike the string, map and list reads, a null here is a value: it clears the field even if
    // the default had a time.
    if (std::holds_alternative<Null>(v)) {
      out.reset();
      return nullptr;
    }
    const Value* inner = &v;
    // A boxed nullable written out with its two fields.
    if (auto* c = Deref<ClassObject>(v); c && StartsWith(c->name, "System.Nullable`1")) {
      auto* has = c->Find("hasValue");
      inner = c->Find("value");
      if (!has || !inner || !std::holds_alternative<bool>(*has)) return "is not a date-time";
      if (!std::get<bool>(*has)) {
        out.reset();
        return nullptr;
      }
    }
    // Read into a local first, so a fault leaves the field untouched.
    engine::DateTime t;
    if (const char* fault = Read(*inner, t)) return fault;
    out = t;
    return nullptr;
  }
  // A bad entry of a collection costs only itself.
  void Drop(const std::string& entry, const char* fault) {
    warnings.push_back(std::string("member ") + name_ + " entry " + entry + " " + fault + "; dropped");
  }
  const char* Read(const Value& v, UpgradeMapRef& out) {
    if (std::holds_alternative<Null>(v)) return nullptr;
    auto* dict = Deref<ClassObject>(v);
    // The key type stands at a fixed place in the name, but the value type comes after the key's
    // assembly text and has to be searched for.
    if (!dict || !StartsWith(dict->name, "System.Collections.Generic.Dictionary`2[[System.String,") ||
        dict->name.find("[System.Int32,") == std::string::npos)
      return "is not a dictionary from string to int";
    // Filled apart from the field and handed over at the end, so a fault on the way keeps the
    // default. A missing or null pair list gives an empty map.
    auto map = std::make_shared<UpgradeMap>();
    const Value* pairs = dict->Find("KeyValuePairs");
    if (pairs && !std::holds_alternative<Null>(*pairs)) {
      auto* array = Deref<ArrayObject>(*pairs);
      if (!array) return "has no list of pairs";
      for (size_t i = 0; i < array->items.size(); ++i) {
        auto* pair = Deref<ClassObject>(array->items[i]);
        const Value* key = pair ? pair->Find("key") : nullptr;
        const Value* value = pair ? pair->Find("value") : nullptr;
        auto* keyText = key ? Deref<std::string>(*key) : nullptr;
        int look = 0;
        // Without key text the warning can only name the entry by its index.
        if (!keyText || !value) {
          Drop(std::to_string(i), "is a broken pair");
        } else if (const char* fault = Read(*value, look)) {
          Drop("\"" + *keyText + "\"", fault);
        } else if (map->count(*keyText) > 0) {
          // The first pair of a key wins; later ones are dropped with a warning.
          Drop("\"" + *keyText + "\"", "is a second one of its key");
        } else {
          (*map)[*keyText] = look;
        }
      }
    }
    out = std::move(map);
    return nullptr;
  }
  const char* Read(const Value& v, IntListRef& out) {
    if (std::holds_alternative<Null>(v)) return nullptr;
    auto* list = Deref<ClassObject>(v);
    if (!list || !StartsWith(list->name, "System.Collections.Generic.List`1[[System.Int32,"))
      return "is not a list of int";
    // The backing array may be longer than the list: with _size 3 and four items, the last is
    // spare room and is not read.
    const Value* items = list->Find("_items");
    const Value* size = list->Find("_size");
    int count = 0;
    // Read gives nullptr on success, so a non-null answer means the size is no int.
    if (!items || !size || Read(*size, count)) return "is not a list of int";
    if (count < 0) return "has a negative size";
    auto result = std::make_shared<std::vector<int>>();
    if (count > 0) {
      auto* array = Deref<ArrayObject>(*items);
      if (!array || size_t(count) > array->items.size()) return "holds fewer items than its size";
      for (size_t i = 0; i < size_t(count); ++i) {
        int value = 0;
        // A dropped entry leaves no gap: 1, a bad one and 3 become the list 1, 3, so later entries
        // move up.
        if (const char* fault = Read(array->items[i], value)) Drop(std::to_string(i), fault);
        else result->push_back(value);
      }
    }
    out = std::move(result);
    return nullptr;
  }

  template <class T>
  const T* Deref(const Value& v) const {
    // Null for an inline value, for an id the graph does not hold and for an object of another
    // type, so callers need one test.
    auto* ref = std::get_if<Ref>(&v);
    const Object* object = ref ? graph_.Get(ref->id) : nullptr;
    return object ? std::get_if<T>(object) : nullptr;
  }

  const Graph& graph_;
  int32_t localOffset_;
  const char* name_ = "";
};

}  // namespace

LegacyResult ReadLegacySave(std::span<const uint8_t> bytes) {
  auto parsed = Parse(bytes);
  if (!parsed) return {std::nullopt, "not a save record: " + parsed.error, {}};
  const Graph& graph = *parsed.graph;
  auto* root = std::get_if<ClassObject>(graph.Get(graph.rootId));
  if (!root) return {std::nullopt, "not a save record: the root is no class", {}};
  if (root->name != "SaveData") return {std::nullopt, "not a save record: the root class is " + root->name, {}};

  SaveData record;
  // The offset is read once, so all local times of the record get the same one.
  Mapper mapper(graph, engine::WallClock::Now().offsetSeconds);
  ForEachSaveMember(record, [&](const char* name, auto& field) {
    // A member the save lacks keeps its default without a warning. Names unknown to SaveData are
    // never looked up.
    if (const Value* v = root->Find(name)) mapper.Member(name, *v, field);
  });
  return {std::move(record), {}, std::move(mapper.warnings)};
}

}  // namespace state
