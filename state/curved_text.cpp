/*
 * Bends a label's glyph quads onto a circular arc. While shown, it hooks the label's pass before
 * drawing, and ModifyTextGeometry hands the layout to UpdateTextCurve through textInfo. Called
 * outside such a pass, UpdateTextCurve gets the layout from the label itself. The isUpdating flag
 * keeps the two paths from bending the same quads twice.
 */
#include "state/curved_text.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/object.h"

namespace state {

namespace {
constexpr float kDegrees = 180.0f / std::numbers::pi_v<float>;
}  // namespace

// Copies only the settings. The hook belongs to the original, so the copy makes its own when
// shown.
CurvedText::CurvedText(const CurvedText& other)
    : engine::ComponentOf<CurvedText>(other),
      curve(other.curve),
      flatnessThreshold(other.flatnessThreshold) {}

void CurvedText::OnCreate() { textComponent = GetObject().GetComponent<engine::Label>(); }

void CurvedText::OnShow() {
  textComponent = GetObject().GetComponent<engine::Label>();
  // Drops an earlier hook first, since two hooks on one label would bend the text twice.
  Unsubscribe();
  if (engine::Label* label = textComponent.get()) {
    hook_ = label->AddBeforeDraw([this](engine::TextLayout& layout) { ModifyTextGeometry(layout); });
    hooked_ = label;
  }
}

void CurvedText::OnHide() { Unsubscribe(); }

void CurvedText::Unsubscribe() {
  if (engine::Label* label = hooked_.get()) label->RemoveBeforeDraw(hook_);
  hooked_.reset();
  hook_ = 0;
}

void CurvedText::ModifyTextGeometry(engine::TextLayout& layout) {
  if (isUpdating) return;
  isUpdating = true;
  textInfo = &layout;
  UpdateTextCurve();
  textInfo = nullptr;
  isUpdating = false;
}

void CurvedText::UpdateTextCurve() {
  engine::Label* label = textComponent.get();
  if (!label) return;
  // A larger curve gives a smaller radius; 0 is replaced by 0.001, which gives a very large radius
  // and nearly flat text.
  radius = flatnessThreshold / (curve == 0 ? 0.001f : curve);
  // Outside a pass, the label's own drawn quads are bent. The forced pass runs
  // our hook too, which would bend them a second time: it stands aside.
  engine::TextLayout* layout = textInfo;
  if (!layout) {
    isUpdating = true;
    layout = const_cast<engine::TextLayout*>(&label->ForceMeshUpdate());
    isUpdating = false;
  }
  auto& quads = layout->quads;
  if (quads.empty()) return;

  auto centre = [](const engine::GlyphQuad& q) { return (q.corners[3].x + q.corners[1].x) / 2; };
  float lo = centre(quads.front()), hi = lo;
  for (const auto& q : quads) {
    lo = std::min(lo, centre(q));
    hi = std::max(hi, centre(q));
  }
  // Measured before the loop below, which moves the corners these centres come from.
  const float width = hi - lo;
  const float r = std::fabs(radius);

  for (auto it = quads.rbegin(); it != quads.rend(); ++it) {
    engine::GlyphQuad& q = *it;
    const float x = (centre(q) - lo) - width / 2;
    float d = (x / r) * kDegrees;
    if (r > flatnessThreshold) d = -d;
    float a = d / kDegrees;
    if (curve < 1) a = -a;
    const float phi = (radius > 0 ? -d : d) / kDegrees;
    const float cx = centre(q);
    const float c = std::cos(phi), s = std::sin(phi);
    // A point on a circle through the origin, so the middle of the text stays put: radius 100 and
    // an angle of 0.5 give about 47.9 and -12.2.
    const engine::Vec2 t{radius * std::sin(a), radius * std::cos(a) - radius};
    for (engine::Vec2& v : q.corners) {
      // Upright about the glyph's own baseline, so the letters read the right way up.
      const engine::Vec2 local{v.x - cx, v.y - q.baseline};
      v = {t.x + local.x * c - local.y * s, t.y + local.x * s + local.y * c};
    }
  }
}

}  // namespace state
