/*
 * Lines up child rectangles in a row by rewriting their local positions. A group joins a per-world
 * list of handles when it is created; ArrangeLayouts drops the dead handles from that list and
 * arranges the groups that are enabled in a loaded scene. Arrange measures the whole row first and
 * places it second, since the starting edge depends on the total width. Held children count in the
 * measuring but are skipped in the placing.
 */
#include "engine/layout_group.h"

#include <algorithm>
#include <vector>

#include "engine/object.h"
#include "engine/rect_transform.h"
#include "engine/world.h"

namespace engine {

namespace {

// Every layout group of a world that has been made, in the order made.
struct LayoutGroups {
  std::vector<Handle<HorizontalLayoutGroup>> made;
};

}  // namespace

void HorizontalLayoutGroup::OnCreate() { GetWorld().Service<LayoutGroups>().made.push_back(Self()); }

void HorizontalLayoutGroup::Arrange() {
  const auto* self = GetObject().GetComponent<RectTransform>();
  if (!self) return;
  const Rect area = self->LocalRect();
  std::vector<RectTransform*> kids;
  float total = 0;
  for (Object* c : GetObject().Children()) {
    if (!c->ActiveSelf()) continue;
    auto* r = c->GetComponent<RectTransform>();
    if (!r) continue;
    kids.push_back(r);
    total += r->Size().x * c->GetTransform().LocalScale().x;
  }
  if (kids.empty()) return;
  if (rightToLeft) std::reverse(kids.begin(), kids.end());
  // A row of n children has n - 1 gaps; the return on an empty row above keeps this unsigned
  // subtraction from wrapping round.
  total += spacing * float(kids.size() - 1);
  const float inner = area.width - paddingLeft - paddingRight;
  // With an inner width of 300 and a total of 200 the row starts 0, 50 or 100 in. A row wider than
  // the inner width gets a negative lead for Center and End.
  const float lead = horizontal == Align::Start ? 0 : horizontal == Align::Center ? (inner - total) / 2 : inner - total;
  float x = area.x + paddingLeft + lead;
  const float bottom = area.y + paddingBottom, top = area.y + area.height - paddingTop;
  for (RectTransform* r : kids) {
    Transform& t = r->GetTransform();
    const Vec3 s = t.LocalScale();
    const Vec2 size{r->Size().x * s.x, r->Size().y * s.y};
    float y = vertical == Align::Start ? top - size.y : vertical == Align::Center ? (bottom + top - size.y) / 2 : bottom;
    // Local position is the child's pivot.
    const Vec3 old = t.LocalPosition();
    // A child 100 wide with pivot 0.5 and its left edge at 20 gets x 70. The old z is kept.
    if (!IsHeld(r->GetObject())) t.SetLocalPosition({x + r->pivot.x * size.x, y + r->pivot.y * size.y, old.z});
    x += size.x + spacing;
  }
}

void HorizontalLayoutGroup::AddHeld(Object& child) {
  if (!IsHeld(child)) held_.emplace_back(&child);
}

void HorizontalLayoutGroup::RemoveHeld(Object& child) {
  // Handles of destroyed children go in the same pass, so they do not pile up.
  std::erase_if(held_, [&child](const Handle<Object>& h) { return !h || h.get() == &child; });
}

bool HorizontalLayoutGroup::IsHeld(const Object& child) const {
  return std::any_of(held_.begin(), held_.end(), [&child](const Handle<Object>& h) { return h.get() == &child; });
}

HorizontalLayoutGroup* RowOf(const Object& child) {
  Object* parent = child.Parent();
  return parent ? parent->GetComponent<HorizontalLayoutGroup>() : nullptr;
}

void ArrangeLayouts(World& world) {
  auto& groups = world.Service<LayoutGroups>().made;
  std::erase_if(groups, [](const Handle<HorizontalLayoutGroup>& g) { return !g; });
  // Index by index: arranging may make a group (a tween's end), which joins at the back.
  for (size_t i = 0; i < groups.size(); ++i)
    if (HorizontalLayoutGroup* g = groups[i].get(); g && g->IsActiveAndEnabled() && g->GetObject().IsSceneLoaded())
      g->Arrange();
}

}  // namespace engine
