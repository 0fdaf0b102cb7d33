/*
 * Reads a .NET binary serialization stream into a graph of objects keyed by id. Run checks the
 * header and takes records up to the end mark; ObjectRecord stores an object and gives back a Ref,
 * and members and array elements reach it again through SlotRecord, so inline objects recurse.
 * References stay plain ids, since their target may come later in the stream. Class layouts are
 * kept beside the graph because later objects name them by id. The first error stays in error_
 * while false returns carry the failure up to Run.
 */
#include "state/nrbf_reader.h"

#include <cstring>

namespace state::nrbf {
namespace {

// The numbers in this enum and the two after it are the stream's own codes, so changing one
// misreads existing saves.
enum Record : uint8_t {
  kHeader = 0,
  kClassWithId = 1,
  kSystemClassWithMembersAndTypes = 4,
  kClassWithMembersAndTypes = 5,
  kObjectString = 6,
  kBinaryArray = 7,
  kMemberPrimitiveTyped = 8,
  kMemberReference = 9,
  kObjectNull = 10,
  kMessageEnd = 11,
  kLibrary = 12,
  kNullMultiple256 = 13,
  kNullMultiple = 14,
  kArraySinglePrimitive = 15,
};

enum BinaryType : uint8_t {
  kPrimitive = 0,
  kString = 1,
  kObject = 2,
  kSystemClass = 3,
  kClass = 4,
  kObjectArray = 5,
  kStringArray = 6,
  kPrimitiveArray = 7,
};

enum PrimitiveType : uint8_t {
  kBoolean = 1, kByte = 2, kChar = 3, kDecimal = 5, kDouble = 6, kInt16 = 7, kInt32 = 8,
  kInt64 = 9, kSByte = 10, kSingle = 11, kTimeSpan = 12, kDateTime = 13, kUInt16 = 14,
  kUInt32 = 15, kUInt64 = 16,
};

// Bounds the recursion from ObjectRecord through Members or Elements and SlotRecord, so deep
// nesting ends in an error and not in a full call stack.
constexpr int kMaxDepth = 32;
// 1048576 elements. The bytes left cannot serve as the limit, since a null run of a few bytes can
// stand for a great many elements.
constexpr size_t kMaxArrayLength = size_t(1) << 20;

// The three lists run in step: index i is the same member in each.
struct Layout {
  std::string name;
  std::vector<std::string> members;
  std::vector<uint8_t> types;       // BinaryType per member
  std::vector<uint8_t> primitives;  // PrimitiveType per member (Primitive members only)
};

// One of the records that stand where a member or array element goes.
struct Slot {
  Value value;
  size_t nulls = 0;  // a run of nulls (null-multiple records), else 0
};

class Parser {
 public:
  explicit Parser(std::span<const uint8_t> bytes) : bytes_(bytes) {}

  ParseResult Run() {
    uint8_t type = 0;
    if (!Byte(type)) return Fail();
    if (type != kHeader) return Fail("the stream does not start with a header record");
    int32_t root, header, major, minor;
    // The second number is read only to move past it.
    if (!I32(root) || !I32(header) || !I32(major) || !I32(minor)) return Fail();
    if (major != 1 || minor != 0) return Fail("unknown format version");
    graph_.rootId = root;
    for (;;) {
      if (!Byte(type)) return Fail();
      if (type == kMessageEnd) break;
      if (type == kLibrary) {
        if (!Library()) return Fail();
        continue;
      }
      Value v;
      // The reference is not needed here, as the object is already in the graph. A bare reference
      // or null at this level is refused as an unsupported record.
      if (!ObjectRecord(type, 0, v)) return Fail();
    }
    // Tested only at the end because the root need not be the first object.
    if (!graph_.Get(graph_.rootId)) return Fail("the root object is missing");
    return {std::move(graph_), {}};
  }

 private:
  ParseResult Fail(const std::string& why = {}) {
    // A reason already set by Refuse wins; the byte position added below is where reading stopped.
    if (error_.empty()) error_ = why.empty() ? "the stream ends early" : why;
    return {std::nullopt, error_ + " (at byte " + std::to_string(pos_) + ")"};
  }
  bool Refuse(const std::string& why) {
    // Keeps the first reason, the one nearest the fault. Returning false lets a caller refuse and
    // leave in one statement.
    if (error_.empty()) error_ = why;
    return false;
  }

  // Raw and String test the length before they move pos_, so it never passes the end and this
  // cannot wrap.
  size_t Left() const { return bytes_.size() - pos_; }
  bool Raw(void* out, size_t n) {
    if (Left() < n) return Refuse("the stream ends early");
    std::memcpy(out, bytes_.data() + pos_, n);
    pos_ += n;
    return true;
  }
  bool Byte(uint8_t& out) { return Raw(&out, 1); }
  bool I32(int32_t& out) { return Raw(&out, 4); }  // the format is little-endian, as we are

  bool Count(int32_t& out) {
    if (!I32(out)) return false;
    if (out < 0) return Refuse("negative count");
    return true;
  }

  bool String(std::string& out) {
    uint32_t length = 0;
    // The length comes in groups of seven bits, lowest first, with the top bit saying that another
    // follows: AC 02 is 44 + 2 * 128 = 300.
    for (int shift = 0;; shift += 7) {
      uint8_t b;
      if (!Byte(b)) return false;
      // The fifth byte may carry only three more bits. This keeps the length below 2^31 and also
      // refuses a sixth byte, as the mask covers the top bit.
      if (shift == 28 && (b & 0xF8)) return Refuse("bad string length");
      length |= uint32_t(b & 0x7F) << shift;
      if (!(b & 0x80)) break;
    }
    // Tested before the copy, so a damaged length allocates nothing.
    if (length > Left()) return Refuse("the stream ends early");
    out.assign(reinterpret_cast<const char*>(bytes_.data() + pos_), length);
    pos_ += length;
    return true;
  }

  bool Library() {
    int32_t id;
    std::string name;
    return I32(id) && String(name);
  }

  template <class T>
  bool Fixed(T& out) {
    return Raw(&out, sizeof out);
  }

  // Integers are widened to 64 bits by signedness and floats to double, so a reader tests one
  // alternative per family and not one per stored width.
  bool Primitive(uint8_t type, Value& out) {
    switch (type) {
      case kBoolean: { uint8_t b; if (!Byte(b)) return false; out = b != 0; return true; }
      case kByte: { uint8_t v; if (!Fixed(v)) return false; out = uint64_t(v); return true; }
      case kSByte: { int8_t v; if (!Fixed(v)) return false; out = int64_t(v); return true; }
      case kInt16: { int16_t v; if (!Fixed(v)) return false; out = int64_t(v); return true; }
      case kUInt16: { uint16_t v; if (!Fixed(v)) return false; out = uint64_t(v); return true; }
      case kInt32: { int32_t v; if (!Fixed(v)) return false; out = int64_t(v); return true; }
      case kUInt32: { uint32_t v; if (!Fixed(v)) return false; out = uint64_t(v); return true; }
      case kInt64: { int64_t v; if (!Fixed(v)) return false; out = v; return true; }
      case kUInt64: { uint64_t v; if (!Fixed(v)) return false; out = v; return true; }
      case kSingle: { float v; if (!Fixed(v)) return false; out = double(v); return true; }
      case kDouble: { double v; if (!Fixed(v)) return false; out = v; return true; }
      case kTimeSpan: { int64_t v; if (!Fixed(v)) return false; out = TimeSpanValue{v}; return true; }
      case kDateTime: {
        uint64_t v;
        if (!Fixed(v)) return false;
        // The low 62 bits are the ticks and the top two the kind, so the ticks are never negative.
        out = DateTimeValue{int64_t(v & 0x3FFF'FFFF'FFFF'FFFFull), uint8_t(v >> 62)};
        return true;
      }
      case kDecimal: {
        // A decimal is written as length-prefixed text, not as a fixed number of bytes.
        std::string text;
        if (!String(text)) return false;
        out = DecimalValue{std::move(text)};
        return true;
      }
      case kChar: {
        uint8_t lead;
        if (!Byte(lead)) return false;
        // The lead byte tells how many bytes follow: 0xE2 >> 4 is 0xE, so two. 4 marks a byte that
        // cannot lead a character.
        size_t extra = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : 4;
        if (extra == 4) return Refuse("bad character");
        std::string utf8(1, char(lead));
        for (size_t i = 0; i < extra; ++i) {
          uint8_t b;
          if (!Byte(b)) return false;
          utf8 += char(b);
        }
        out = CharValue{std::move(utf8)};
        return true;
      }
      default:
        return Refuse("unsupported primitive type " + std::to_string(type));
    }
  }

  bool Store(int32_t id, Object object) {
    // emplace keeps the older object on a clash. A second one is refused because references to
    // that id could mean either.
    if (!graph_.objects.emplace(id, std::move(object)).second)
      return Refuse("object id " + std::to_string(id) + " appears twice");
    return true;
  }

  bool MemberTypes(Layout& layout) {
    size_t n = layout.members.size();
    layout.types.resize(n);
    layout.primitives.assign(n, 0);
    for (size_t i = 0; i < n; ++i)
      if (!Byte(layout.types[i])) return false;
    // A second pass is needed: the stream lists all the type codes first, then the extra data of
    // those members that have some.
    for (size_t i = 0; i < n; ++i) {
      std::string ignored;
      int32_t library;
      switch (layout.types[i]) {
        case kPrimitive:
        case kPrimitiveArray:
          if (!Byte(layout.primitives[i])) return false;
          break;
        case kSystemClass:
          // The type name is only passed over; the record found in the member's place names its
          // own class.
          if (!String(ignored)) return false;
          break;
        case kClass:
          if (!String(ignored) || !I32(library)) return false;
          break;
        case kString:
        case kObject:
        case kObjectArray:
        case kStringArray:
          break;
        default:
          return Refuse("unknown member type " + std::to_string(layout.types[i]));
      }
    }
    return true;
  }

  bool ClassInfo(int32_t& id, Layout& layout) {
    int32_t count;
    if (!I32(id) || !String(layout.name) || !Count(count)) return false;
    // Each member name takes at least its length byte, so a count above the bytes left cannot be
    // true. Tested before the resize, which would otherwise allocate for it.
    if (size_t(count) > Left()) return Refuse("member count beyond the stream");
    layout.members.resize(size_t(count));
    for (auto& m : layout.members)
      if (!String(m)) return false;
    return true;
  }

  // Reads the member values of a class record whose layout is known.
  bool Members(int32_t id, const Layout& layout, int depth) {
    ClassObject object{layout.name, {}};
    object.members.reserve(layout.members.size());
    for (size_t i = 0; i < layout.members.size(); ++i) {
      Value v;
      // A primitive member is written bare, with no record byte before it; its type is known from
      // the layout alone.
      if (layout.types[i] == kPrimitive) {
        if (!Primitive(layout.primitives[i], v)) return false;
      } else {
        Slot slot;
        if (!SlotRecord(depth, slot)) return false;
        // One member has room for one value, so a longer run would swallow the members after it.
        if (slot.nulls > 1) return Refuse("a run of nulls in place of one member");
        v = slot.value;
      }
      object.members.push_back({layout.members[i], std::move(v)});
    }
    // Stored after its members, so inline objects enter the graph before the one that holds them.
    return Store(id, std::move(object));
  }

  // A record standing for one value: inline objects, references and nulls.
  bool SlotRecord(int depth, Slot& slot) {
    uint8_t type;
    for (;;) {
      if (!Byte(type)) return false;
      // Library records may stand before the value and are skipped here, since they fill no place
      // themselves.
      if (type != kLibrary) break;
      if (!Library()) return false;
    }
    switch (type) {
      case kMemberReference: {
        int32_t id;
        if (!I32(id)) return false;
        slot.value = Ref{id};
        return true;
      }
      case kObjectNull:
        slot.value = Null{};
        return true;
      case kNullMultiple256: {
        uint8_t n;
        if (!Byte(n)) return false;
        // A run is only counted here; whether it fits is for Members or Elements to decide.
        slot.nulls = n;
        return true;
      }
      case kNullMultiple: {
        int32_t n;
        if (!Count(n)) return false;
        slot.nulls = size_t(n);
        return true;
      }
      // The value brings its own type code, for places whose declared type does not settle it.
      case kMemberPrimitiveTyped: {
        uint8_t p;
        return Byte(p) && Primitive(p, slot.value);
      }
      default:
        // The one place where depth grows, so it counts objects written inline within each other,
        // not references between them.
        return ObjectRecord(type, depth + 1, slot.value);
    }
  }

  bool Elements(int32_t id, size_t length, uint8_t binaryType, uint8_t primitive, int depth) {
    if (length > kMaxArrayLength) return Refuse("array too long");
    ArrayObject array;
    // A starting size only: bounded by the bytes left so a false length reserves little, though
    // null runs may grow the list beyond it.
    array.items.reserve(std::min(length, Left()));
    while (array.items.size() < length) {
      if (binaryType == kPrimitive) {
        Value v;
        if (!Primitive(primitive, v)) return false;
        array.items.push_back(std::move(v));
        continue;
      }
      Slot slot;
      if (!SlotRecord(depth, slot)) return false;
      // Compared with the room left: in an array of 5 with two elements read, a run of up to 3 is
      // accepted.
      if (slot.nulls > length - array.items.size()) return Refuse("more nulls than array elements");
      if (slot.nulls > 0) array.items.resize(array.items.size() + slot.nulls, Null{});
      else array.items.push_back(std::move(slot.value));
    }
    return Store(id, std::move(array));
  }

  // A record that makes an object; `out` becomes a reference to it.
  bool ObjectRecord(uint8_t type, int depth, Value& out) {
    if (depth > kMaxDepth) return Refuse("objects nested too deeply");
    int32_t id = 0;
    switch (type) {
      case kObjectString: {
        std::string text;
        if (!I32(id) || !String(text) || !Store(id, std::move(text))) return false;
        break;
      }
      case kClassWithMembersAndTypes:
      case kSystemClassWithMembersAndTypes: {
        Layout layout;
        int32_t library;
        if (!ClassInfo(id, layout) || !MemberTypes(layout)) return false;
        // Only this kind of class record carries a library id; reading one for a system class
        // would shift everything after it.
        if (type == kClassWithMembersAndTypes && !I32(library)) return false;
        // Entered before the members are read, because a member may hold another object of this
        // class that names the layout by this id.
        auto [it, fresh] = layouts_.emplace(id, std::move(layout));
        if (!fresh) return Refuse("object id " + std::to_string(id) + " appears twice");
        // Nested classes may add layouts meanwhile. An unordered_map keeps references to its
        // elements valid as it grows, so it->second stays good.
        if (!Members(id, it->second, depth)) return false;
        break;
      }
      case kClassWithId: {
        int32_t metadata;
        if (!I32(id) || !I32(metadata)) return false;
        // The id is that of the earlier object whose record spelled the layout out, so a layout
        // has to come before its first use.
        auto it = layouts_.find(metadata);
        if (it == layouts_.end()) return Refuse("class layout " + std::to_string(metadata) + " is unknown");
        if (!Members(id, it->second, depth)) return false;
        break;
      }
      case kArraySinglePrimitive: {
        int32_t length;
        uint8_t primitive;
        if (!I32(id) || !Count(length) || !Byte(primitive)) return false;
        if (primitive == kDecimal || primitive == kChar) return Refuse("unsupported array element type");
        // Each element takes at least one byte, so a longer array is refused before anything is
        // read.
        if (size_t(length) > Left()) return Refuse("array beyond the stream");
        if (!Elements(id, size_t(length), kPrimitive, primitive, depth)) return false;
        break;
      }
      case kBinaryArray: {
        uint8_t shape, elementType, primitive = 0;
        int32_t rank, length;
        if (!I32(id) || !Byte(shape) || !I32(rank)) return false;
        // An array of another shape or rank has more numbers in its header, which the reads below
        // would misplace.
        if (shape != 0 || rank != 1) return Refuse("only single-dimension arrays are read");
        if (!Count(length) || !Byte(elementType)) return false;
        std::string ignored;
        int32_t library;
        switch (elementType) {
          case kPrimitive: if (!Byte(primitive)) return false; break;
          case kSystemClass: if (!String(ignored)) return false; break;
          case kClass: if (!String(ignored) || !I32(library)) return false; break;
          default: return Refuse("only arrays of primitives or classes are read");
        }
        if (elementType == kPrimitive && (primitive == kDecimal || primitive == kChar))
          return Refuse("unsupported array element type");
        // The length is not compared with the bytes left, as null runs can fill many elements from
        // few bytes; Elements applies its own limit.
        if (!Elements(id, size_t(length), elementType, primitive, depth)) return false;
        break;
      }
      default:
        return Refuse("unsupported record type " + std::to_string(type));
    }
    // Strings and arrays come back as references too, so readers of the graph look them up by id
    // like classes.
    out = Ref{id};
    return true;
  }

  // Not owned: the bytes must last as long as the parser. Names and texts are copied out, so the
  // graph does not point into them.
  std::span<const uint8_t> bytes_;
  size_t pos_ = 0;
  std::string error_;
  Graph graph_;
  // Keyed by the id of the object that first spelled the class out.
  std::unordered_map<int32_t, Layout> layouts_;
};

}  // namespace

// Searches in stream order and gives the first match. A null pointer means the member is absent,
// which differs from a member holding Null.
const Value* ClassObject::Find(std::string_view member) const {
  for (const auto& m : members)
    if (m.name == member) return &m.value;
  return nullptr;
}

// The pointer leads into the graph itself, so it lasts only while the graph does. Null means no
// such id, as for a reference to an object the stream never held.
const Object* Graph::Get(int32_t id) const {
  auto it = objects.find(id);
  return it == objects.end() ? nullptr : &it->second;
}

ParseResult Parse(std::span<const uint8_t> bytes) { return Parser(bytes).Run(); }

}  // namespace state::nrbf
