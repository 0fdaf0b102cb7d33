/*
 * Walks the collected draw list in paint order, later items on top. A backward pass finds the
 * topmost graphic that hides everything beneath it; renderers below it only get their visibility
 * set, and painting runs forward from there. At most one clip is pushed at a time, and visibility
 * listeners fire during the draw.
 */
#include "engine/render_system.h"

#include "engine/draw_list.h"
#include "engine/graphic.h"
#include "engine/layout_group.h"
#include "engine/painter.h"
#include "engine/renderer.h"
#include "engine/world.h"

namespace engine {

namespace {
// The comparisons are strict, so rectangles that only touch do not overlap: spans 0 to 10 and 10
// to 20 fail on 10 < 10.
bool Overlaps(const Rect& a, const Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}
}  // namespace

RenderSystem::RenderSystem(World& world) : world_(world) {
  world.AddSystem(FramePhase::Render, [this](World&) { Draw(); });
}

void RenderSystem::Draw() {
  ArrangeLayouts(world_);
  if (!painter_) return;
  const auto items = CollectDrawList(world_);
  Painter& p = *painter_;
  p.Begin(background, bars);
  const Rect view = p.View().CanvasRect();
  const double now = world_.GetTime().Now();
  // Under an opaque full-screen cover nothing shows: start drawing at the cover.
  size_t first = items.size();
  while (first > 0) {
    const DrawItem& item = items[first - 1];
    if (item.graphic && !item.clipped && item.graphic->Covers(view, {item.toWorld, item.alpha, now})) break;
    --first;
  }
  // The loop stops one past the cover: with the cover at index 4, first is 5 and becomes 4, so the
  // cover itself is drawn. With no cover it stays 0 and everything is drawn.
  if (first > 0) --first;
  for (size_t i = 0; i < first; ++i)
    if (Renderer* r = items[i].renderer) r->SetVisible(Overlaps(r->WorldBounds(), view));  // hidden, not off-screen
  bool clipOn = false;
  Rect clip{};
  for (size_t i = first; i < items.size(); ++i) {
    const DrawItem& item = items[i];
    if (item.clipped != clipOn || (item.clipped && (clip.x != item.clip.x || clip.y != item.clip.y ||
                                                    clip.width != item.clip.width || clip.height != item.clip.height))) {
      if (clipOn) p.PopClip();
      if (item.clipped) p.PushClip(item.clip);
      clipOn = item.clipped;
      clip = item.clip;
    }
    const DrawContext ctx{item.toWorld, item.alpha, now};
    if (item.graphic) {
      item.graphic->Draw(p, ctx);
    } else if (item.renderer) {
      item.renderer->SetVisible(Overlaps(item.renderer->WorldBounds(), view));
      if (item.renderer->IsVisible()) item.renderer->Render(p, ctx);
    }
  }
  if (clipOn) p.PopClip();
  p.Flush();
  lastCount_ = items.size();
  p.Device().CollectTextures();
}

}  // namespace engine
