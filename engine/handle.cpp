#include "engine/handle.h"

namespace engine {
namespace {
std::vector<uint32_t> g_free;
CloneRemap* g_active_remap = nullptr;

uint32_t Acquire() {
  auto& gens = tracking::Generations();
  if (!g_free.empty()) {
    uint32_t slot = g_free.back();
    g_free.pop_back();
    return slot;
  }
  gens.push_back(1);
  return static_cast<uint32_t>(gens.size() - 1);
}
}  // namespace

std::vector<uint32_t>& tracking::Generations() {
  // Slot 0 is never handed out, so a default handle never matches a target.
  static std::vector<uint32_t> gens{0};
  return gens;
}

Tracked::Tracked() : slot_(Acquire()), generation_(tracking::Generations()[slot_]) {}
Tracked::Tracked(const Tracked&) : Tracked() {}
Tracked::~Tracked() {
  ++tracking::Generations()[slot_];
  g_free.push_back(slot_);
}

CloneRemap::Scope::Scope(CloneRemap& remap) : previous_(g_active_remap) { g_active_remap = &remap; }
CloneRemap::Scope::~Scope() { g_active_remap = previous_; }
CloneRemap* CloneRemap::Active() { return g_active_remap; }

void CloneRemap::Apply() {
  // Fixing copies handles again; keep that from deferring new fixups.
  CloneRemap* was = g_active_remap;
  g_active_remap = nullptr;
  for (const auto& f : fixups_) f.fix(f.handle, *this);
  fixups_.clear();
  g_active_remap = was;
}
}  // namespace engine
