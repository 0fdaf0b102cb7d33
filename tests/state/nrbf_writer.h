/*
 * Appends records to one growing byte vector, each call returning the writer so that a stream
 * reads as one chain. Class records and object arrays carry only their description; the test
 * writes member values and elements with further calls. Nothing checks ids, counts or order.
 */
#pragma once
// Builds small binary object streams record by record, from the published
// record layout, for the legacy-save tests.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace state_test {

class NrbfWriter {
 public:
  enum Type : uint8_t { kPrimitive = 0, kString = 1, kObject = 2, kSystemClass = 3, kClass = 4, kPrimitiveArray = 7 };
  enum Prim : uint8_t { kBoolean = 1, kInt32 = 8, kInt64 = 9, kSingle = 11, kDateTime = 13 };
  struct MemberSpec {
    std::string name;
    uint8_t type;
    uint8_t primitive = 0;    // Primitive and PrimitiveArray members
    std::string className{};  // SystemClass and Class members
  };

  std::vector<uint8_t> bytes;

  NrbfWriter& U8(uint8_t v) { bytes.push_back(v); return *this; }
  template <class T>
  NrbfWriter& Raw(T v) {
    // Bytes go out in the host's memory order, so T must be trivially copyable.
    uint8_t b[sizeof v];
    std::memcpy(b, &v, sizeof v);
    bytes.insert(bytes.end(), b, b + sizeof v);
    return *this;
  }
  NrbfWriter& I32(int32_t v) { return Raw(v); }
  NrbfWriter& Str(const std::string& s) {
    uint32_t n = uint32_t(s.size());
    // The length goes first, seven bits a byte from the low end, with the high bit set while more
    // follow: 300 gives AC 02. The loop runs once even for an empty string, which writes a single
    // 0.
    do {
      uint8_t b = n & 0x7F;
      n >>= 7;
      U8(n ? b | 0x80 : b);
    } while (n);
    bytes.insert(bytes.end(), s.begin(), s.end());
    return *this;
  }
  // The kind takes the top two bits, so ticks must fit in the lower 62 and not be negative.
  NrbfWriter& DateTime(int64_t ticks, uint8_t kind) { return Raw(uint64_t(ticks) | (uint64_t(kind) << 62)); }

  NrbfWriter& Header(int32_t root = 1) { return U8(0).I32(root).I32(-1).I32(1).I32(0); }
  NrbfWriter& Library(int32_t id, const std::string& name) { return U8(12).I32(id).Str(name); }
  NrbfWriter& End() { return U8(11); }
  NrbfWriter& Null() { return U8(10); }
  NrbfWriter& Ref(int32_t id) { return U8(9).I32(id); }
  NrbfWriter& String(int32_t id, const std::string& s) { return U8(6).I32(id).Str(s); }
  NrbfWriter& TypedDateTime(int64_t ticks, uint8_t kind) { return U8(8).U8(kDateTime).DateTime(ticks, kind); }

  // Class record with member types; library < 0 makes it a system class.
  NrbfWriter& Class(int32_t id, const std::string& name, const std::vector<MemberSpec>& members,
                    int32_t library = -1) {
    U8(library < 0 ? 4 : 5).I32(id).Str(name).I32(int32_t(members.size()));
    for (const auto& m : members) Str(m.name);
    for (const auto& m : members) U8(m.type);
    // Names, types and type details are three separate runs, not one group per member. String and
    // Object members add no detail.
    for (const auto& m : members) {
      if (m.type == kPrimitive || m.type == kPrimitiveArray) U8(m.primitive);
      if (m.type == kSystemClass) Str(m.className);
      if (m.type == kClass) Str(m.className).I32(library);
    }
    if (library >= 0) I32(library);
    return *this;
  }
  // Takes its member layout from the earlier class record whose id is `metadata`.
  NrbfWriter& ClassWithId(int32_t id, int32_t metadata) { return U8(1).I32(id).I32(metadata); }
  NrbfWriter& Int32Array(int32_t id, const std::vector<int32_t>& values) {
    U8(15).I32(id).I32(int32_t(values.size())).U8(kInt32);
    for (int32_t v : values) I32(v);
    return *this;
  }
  NrbfWriter& ClassArray(int32_t id, int32_t length, const std::string& className) {
    return U8(7).I32(id).U8(0).I32(1).I32(length).U8(kSystemClass).Str(className);
  }
};

}  // namespace state_test
