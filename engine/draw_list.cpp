/*
 * Flattens the loaded scenes into one sorted list of things to draw, and answers touch queries
 * from the same list so that hits agree with what is seen. Collector walks each tree depth first,
 * passing inherited state down and recording an item for each graphic or renderer it accepts.
 * Sorting then uses bucket order, bucket position, inner order and walk position, in that order.
 * RaycastAll reads the sorted list backwards.
 */
#include "engine/draw_list.h"

#include <algorithm>

#include "engine/canvas.h"
#include "engine/graphic.h"
#include "engine/object_affine.h"
#include "engine/rect_transform.h"
#include "engine/renderer.h"
#include "engine/screen_space.h"
#include "engine/world.h"

namespace engine {

namespace {

// What an object inherits from its ancestors. Walk takes it by value, so changes made for one
// subtree never reach its siblings.
struct WalkState {
  Affine2 toWorld;
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool clipped = false;
  Rect clip;
  bool inCanvas = false;
  bool inSortingGroup = false;
  int bucketOrder = 0;
  unsigned bucketSeq = 0;
};

Rect Intersect(const Rect& a, const Rect& b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  // Boxes that do not overlap give a size of 0, not a negative one.
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// The axis-aligned world box of a rectangle.
Rect Bounds(const Rect& local, const Affine2& m) {
  // All four corners are needed, since a rotation can make any of them the extreme one.
  const Vec2 p[4] = {m.Apply({local.x, local.y}), m.Apply({local.x + local.width, local.y}),
                     m.Apply({local.x, local.y + local.height}), m.Apply({local.x + local.width, local.y + local.height})};
  float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
  for (const Vec2& q : p) {
    x0 = std::min(x0, q.x); x1 = std::max(x1, q.x);
    y0 = std::min(y0, q.y); y1 = std::max(y1, q.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

class Collector {
 public:
  std::vector<DrawItem> items;

  void Walk(Object& object, WalkState state) {
    // Returning here drops the whole subtree, not just this object.
    if (!object.ActiveInHierarchy()) return;
    state.toWorld = state.toWorld * LocalAffine(object.GetTransform());
    // Taken before the object's own items are added, so a bucket opened here sorts by the object's
    // place in the hierarchy.
    const unsigned here = seq_++;
    if (const auto* canvas = object.GetComponent<Canvas>(); canvas && canvas->Enabled()) {
      state.inCanvas = true;
      // Inside a sorting group a canvas opens no bucket; its graphics stay in the group's.
      if (canvas->SortsOnItsOwn() && !state.inSortingGroup) {
        state.bucketOrder = canvas->sortingOrder;
        state.bucketSeq = here;
      }
    }
    if (const auto* group = object.GetComponent<SortingGroup>(); group && group->Enabled()) {
      state.inSortingGroup = true;
      state.bucketOrder = group->sortingOrder;
      state.bucketSeq = here;
    }
    // Groups combine downwards: alpha 0.5 under alpha 0.5 gives 0.25, and a flag turned off above
    // cannot be turned on again below.
    for (const auto* cg : object.GetComponents<CanvasGroup>()) {
      if (!cg->Enabled()) continue;
      state.alpha *= cg->alpha;
      state.interactable = state.interactable && cg->interactable;
      state.blocksRaycasts = state.blocksRaycasts && cg->blocksRaycasts;
    }
    for (const auto& c : object.Components()) {
      if (!c->Enabled()) continue;
      if (auto* g = c->As<Graphic>()) {
        // A graphic with no enabled canvas on its object or above it is not drawn.
        if (state.inCanvas) Add(object, state, g, nullptr, 0);
      } else if (auto* r = c->As<Renderer>()) {
        Add(object, state, nullptr, r, r->sortingOrder);
      }
    }
    // Applied after this object's own items were added, so the mask clips its descendants only.
    // Nested masks narrow the clip to their overlap.
    if (const auto* mask = object.GetComponent<RectMask>(); mask && mask->Enabled()) {
      if (const auto* rt = object.GetComponent<RectTransform>()) {
        const Rect box = Bounds(rt->LocalRect(), state.toWorld);
        state.clip = state.clipped ? Intersect(state.clip, box) : box;
        state.clipped = true;
      }
    }
    for (Object* child : object.Children()) Walk(*child, state);
  }

 private:
  void Add(Object& object, const WalkState& s, Graphic* g, Renderer* r, int ownOrder) {
    DrawItem item;
    item.object = &object;
    item.graphic = g;
    item.renderer = r;
    item.toWorld = s.toWorld;
    item.alpha = s.alpha;
    item.interactable = s.interactable;
    item.blocksRaycasts = s.blocksRaycasts;
    item.clipped = s.clipped;
    item.clip = s.clip;
    item.seq = seq_++;
    // This holds under a canvas too: without a sorting group, a renderer sorts by its own order
    // against whole canvases.
    if (r && !s.inSortingGroup) {
      // A lone renderer is a bucket of its own.
      item.bucketOrder = ownOrder;
      item.bucketSeq = item.seq;
    } else {
      item.bucketOrder = s.bucketOrder;
      item.bucketSeq = s.bucketSeq;
      // Graphics pass 0 as their own order, so within a sorting group they rank with the renderers
      // of order 0.
      item.innerOrder = s.inSortingGroup ? ownOrder : 0;
    }
    items.push_back(item);
  }
  unsigned seq_ = 0;
};

}  // namespace

std::vector<DrawItem> CollectDrawList(World& world) {
  Collector c;
  // Scene ids count up from the survivors' scene; unloaded ones are skipped.
  for (int id = 0;; ++id) {
    const Scene* scene = world.SceneById(id);
    if (!scene) break;
    if (!scene->IsLoaded()) continue;
    for (Object* root : world.RootObjects(id)) c.Walk(*root, {});
  }
  // A renderer of order 0 draws before a canvas of order 1 even when the walk met the canvas
  // first. The last key is unique to each item, as one Collector numbers all scenes.
  std::stable_sort(c.items.begin(), c.items.end(), [](const DrawItem& a, const DrawItem& b) {
    if (a.bucketOrder != b.bucketOrder) return a.bucketOrder < b.bucketOrder;
    if (a.bucketSeq != b.bucketSeq) return a.bucketSeq < b.bucketSeq;
    if (a.innerOrder != b.innerOrder) return a.innerOrder < b.innerOrder;
    return a.seq < b.seq;
  });
  // The move is needed: returning a member of a local would otherwise copy the vector.
  return std::move(c.items);
}

std::vector<Object*> RaycastAll(World& world, Vec2 screen) {
  const Vec2 p = world.Service<ScreenSpace>().ScreenToWorld(screen);
  const auto items = CollectDrawList(world);
  std::vector<Object*> hits;
  // Last drawn is topmost, so walking backwards gives the promised order.
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    if (!it->graphic || !it->graphic->raycastTarget || !it->blocksRaycasts) continue;
    // The clip box is in world units and is tested with the world point; Hits gets the point in
    // the graphic's local space.
    if (it->clipped && !it->clip.Contains(p)) continue;
    if (it->graphic->Hits(it->toWorld.Inverse().Apply(p))) hits.push_back(it->object);
  }
  return hits;
}

}  // namespace engine
