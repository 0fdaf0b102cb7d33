/*
 * Writes a sprite's sizes, pivot and offset into its shader properties at creation. The test
 * variant inherits that setup and, on each frame it is visible, compares its foot height with the
 * others of its kind in the world, then sends the smallest accepted gap to the shader.
 */
#include "state/fake_shadow.h"

#include <cmath>
#include <limits>

#include "engine/object.h"
#include "engine/world.h"

namespace state {

namespace {
constexpr float kSearchBelow = 3.0f;
constexpr float kMaxGap = 10.0f;

// A sprite without pixel size falls back to 0.5, the centre, so neither division meets a zero.
engine::Vec2 PivotFraction(const engine::SpriteRenderer& r) {
  const engine::Vec2 size = r.sprite.PixelSize();
  const engine::Vec2 pivot = r.PivotPixels();
  return {size.x > 0 ? pivot.x / size.x : 0.5f, size.y > 0 ? pivot.y / size.y : 0.5f};
}
}  // namespace

void FakeShadow::OnCreate() {
  render = GetObject().GetComponent<engine::SpriteRenderer>();
  engine::SpriteRenderer* r = render.get();
  if (!r) return;
  block = r->PropertyBlock();
  const engine::Rect bounds = r->WorldBounds();
  const engine::Vec2 pivot = PivotFraction(*r);
  const engine::Vec2 size = r->sprite.PixelSize();
  block.SetVector("_SpriteSizeRel", {bounds.width, bounds.height, 0, 0});
  block.SetVector("_Offset", {Offset.x, Offset.y, 0, 0});
  block.SetVector("_SpritePivot", {pivot.x, pivot.y, 0, 0});
  block.SetVector("_SpriteSize", {size.x, size.y, 0, 0});
  r->SetPropertyBlock(block);
}

// With pivot fraction 0.5, y + height = 1 and scale 2, position 5 gives 5 - 0.5 * 2 * 1 * 2 = 3.
float FakeShadowTest::Foot() const {
  const engine::SpriteRenderer* r = render.get();
  const engine::Transform& t = GetObject().GetTransform();
  if (!r) return t.Position().y;
  return t.Position().y - PivotFraction(*r).y * 2 * (r->LocalBounds().y + r->LocalBounds().height) * t.LocalScale().y;
}

bool FakeShadowTest::InRange(float x) const {
  const engine::SpriteRenderer* r = render.get();
  const engine::Transform& t = GetObject().GetTransform();
  if (!r) return false;
  const float half = PivotFraction(*r).x * 2 * (r->LocalBounds().x + r->LocalBounds().width) * t.LocalScale().x;
  // A mirrored sprite has a negative x scale, so the half-width is compared by its absolute value.
  return std::fabs(x - t.Position().x) <= std::fabs(half);
}

void FakeShadowTest::OnFrame() {
  engine::SpriteRenderer* r = render.get();
  if (!r) return;
  isDisplayed = r->IsVisible();
  if (!isDisplayed) return;
  const float dir = r->material ? r->material->GetFloat("_Direction") : 0.0f;
  const float foot = Foot();
  const float probe = GetObject().GetTransform().Position().x + dir;
  float best = std::numeric_limits<float>::max();
  for (FakeShadowTest* other : GetWorld().FindAll<FakeShadowTest>()) {
    if (other == this) continue;
    const float gap = other->Foot() - foot;
    // Only feet strictly higher than this one count: of gaps 0, 0.5, 2 and 4, the 0.5 wins.
    if (gap < kSearchBelow && other->InRange(probe) && gap > 0 && gap < kMaxGap && gap < best) best = gap;
  }
  block = r->PropertyBlock();
  // With no match best is still the float maximum, and _DeltaY is left as the renderer's block had
  // it.
  if (best < kMaxGap) block.SetFloat("_DeltaY", best);
  r->SetPropertyBlock(block);
}

}  // namespace state
