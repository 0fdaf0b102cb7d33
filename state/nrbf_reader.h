#pragma once
// A narrow reader of the .NET Remoting binary format: one serialized stream
// into a table of plain values. It reads the header, libraries, classes with
// their member types, strings, primitives, single-dimension arrays of
// primitives or classes, references, nulls and the end record; anything else
// is refused. It never makes objects of the types it reads about.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

namespace state::nrbf {

struct Null {};
struct Ref {
  int32_t id;
};
struct DateTimeValue {
  int64_t ticks;  // 100 ns since 0001-01-01
  uint8_t kind;   // 0 unspecified, 1 universal, 2 local (3: local, ambiguous hour)
};
struct TimeSpanValue {
  int64_t ticks;
};
struct DecimalValue {
  std::string text;
};
struct CharValue {
  std::string utf8;
};
// Signed integers widen to int64_t, unsigned to uint64_t, Single and Double to double.
using Value = std::variant<Null, bool, int64_t, uint64_t, double, DateTimeValue, TimeSpanValue,
                           DecimalValue, CharValue, Ref>;

struct Member {
  std::string name;
  Value value;
};
struct ClassObject {
  std::string name;
  std::vector<Member> members;
  [[nodiscard]] const Value* Find(std::string_view member) const;
};
struct ArrayObject {
  std::vector<Value> items;
};
using Object = std::variant<std::string, ClassObject, ArrayObject>;

struct Graph {
  int32_t rootId = 0;
  std::unordered_map<int32_t, Object> objects;
  [[nodiscard]] const Object* Get(int32_t id) const;
};

struct ParseResult {
  std::optional<Graph> graph;
  std::string error;  // where and why the bytes were refused
  explicit operator bool() const { return graph.has_value(); }
};

// Reads the first stream in `bytes` up to its end record; bytes after it are ignored.
[[nodiscard]] ParseResult Parse(std::span<const uint8_t> bytes);

}  // namespace state::nrbf
