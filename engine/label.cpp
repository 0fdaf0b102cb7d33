#include "engine/label.h"

#include <algorithm>

#include "engine/bidi_runs.h"
#include "engine/graphemes.h"
#include "engine/object.h"
#include "engine/painter.h"
#include "engine/rect_transform.h"
#include "engine/text_system.h"
#include "engine/world.h"

namespace engine {

// Hooks belong to whoever subscribed on the original; a copy starts without.
Label::Label(const Label& other)
    : ComponentOf<Label, Graphic>(other), text_(other.text_), style_(other.style_), fitMin_(other.fitMin_) {}

void Label::SetText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  dirty_ = true;
}

TextStyle& Label::EditStyle() {
  dirty_ = true;
  return style_;
}

void Label::SetFit(float minSize) {
  if (minSize == fitMin_) return;
  fitMin_ = std::max(0.0f, minSize);
  dirty_ = true;
}

TextLayout Label::LayoutFitted(Typesetter& ts, TextStyle style, const Rect& box) const {
  TextLayout out = ts.Layout(text_, style, box);
  if (fitMin_ <= 0 || style.wrap || out.width <= box.width) return out;
  // `style` is in device pixels; the floor is in the label's own units.
  const float floor = std::min(style.size, style_.size > 0 ? fitMin_ * style.size / style_.size : fitMin_);
  // Width grows about linearly with size; a few steps settle rounding.
  for (int step = 0; step < 4 && out.width > box.width && style.size > floor; ++step) {
    style.size = std::max(floor, style.size * box.width / out.width * 0.98f);
    out = ts.Layout(text_, style, box);
  }
  if (out.width <= box.width) return out;
  // Still too wide at the floor: keep as many whole characters as fit before "…".
  const std::u32string all = DecodeUtf8(text_);
  const std::vector<size_t> bounds = GraphemeBoundaries(all);
  size_t lo = 0, hi = bounds.size() - 1;  // bounds[lo] fits (none kept always does)
  TextLayout best = ts.Layout("…", style, box);
  while (lo + 1 < hi) {
    const size_t mid = (lo + hi) / 2;
    TextLayout trial = ts.Layout(EncodeUtf8(all.substr(0, bounds[mid])) + "…", style, box);
    if (trial.width <= box.width) {
      lo = mid;
      best = std::move(trial);
    } else {
      hi = mid;
    }
  }
  return best;
}

int Label::AddBeforeDraw(BeforeDraw hook) {
  hooks_.push_back({nextHook_, std::move(hook)});
  return nextHook_++;
}

void Label::RemoveBeforeDraw(int id) {
  std::erase_if(hooks_, [id](const Hook& h) { return h.id == id; });
}

bool Label::LayoutStale(const Rect& box) const {
  if (dirty_) return true;
  if (box.width != laidBox_.width || box.height != laidBox_.height || box.x != laidBox_.x || box.y != laidBox_.y) return true;
  auto* ts = GetWorld().Service<TextSystem>().Get();
  return ts && laid_.atlasGeneration != ts->Atlas().Generation();
}

const TextLayout& Label::ForceMeshUpdate() {
  if (inPass_) return drawn_;
  inPass_ = true;
  const auto* rt = GetObject().GetComponent<RectTransform>();
  const Rect box = rt ? rt->LocalRect() : Rect{};
  if (LayoutStale(box)) {
    if (Typesetter* ts = GetWorld().Service<TextSystem>().Get()) {
      // Glyphs are made at the size they reach the screen, so they stay sharp
      // when the canvas is scaled down; the quads come back in canvas units.
      const float k = pixelScale_ > 0 ? pixelScale_ : 1;
      TextStyle s = style_;
      s.color = {1, 1, 1, 1};  // the graphic's colour tints at draw time
      s.size *= k;
      laid_ = LayoutFitted(*ts, s, {box.x * k, box.y * k, box.width * k, box.height * k});
      if (k != 1) {
        for (GlyphQuad& q : laid_.quads) {
          q.dest = {q.dest.x / k, q.dest.y / k, q.dest.width / k, q.dest.height / k};
          for (Vec2& c : q.corners) c = c / k;
        }
        for (float& w : laid_.lineWidths) w /= k;
        laid_.width /= k;
        laid_.height /= k;
      }
    } else {
      laid_ = {};
    }
    laidBox_ = box;
    dirty_ = false;
  }
  drawn_ = laid_;
  // A hook may unsubscribe itself; walk a copy.
  const auto hooks = hooks_;
  for (const Hook& h : hooks) h.fn(drawn_);
  inPass_ = false;
  return drawn_;
}

void Label::Draw(Painter& painter, const DrawContext& context) {
  if (text_.empty()) return;
  if (const float k = painter.View().Scale(); k != pixelScale_) {
    pixelScale_ = k;
    dirty_ = true;
  }
  ForceMeshUpdate();
  TextSystem& text = GetWorld().Service<TextSystem>();
  const auto& atlas = text.Atlas();
  if (!atlas || drawn_.quads.empty()) return;
  const float aw = float(atlas->width), ah = float(atlas->height);
  const Color color = DrawColor();
  TextureRef tex{atlas, {}, TextureVariant::Normal, text.AtlasVersion(), text.AtlasEdits()};
  for (const GlyphQuad& q : drawn_.quads) {
    // A colour glyph keeps its colours; the label's tint only fades it.
    const Color tint = q.colored ? Color{1, 1, 1, color.a} : color;
    const Color32 c = ToColor32({tint.r * q.color.r, tint.g * q.color.g, tint.b * q.color.b, tint.a * q.color.a},
                                context.alpha);
    const float u0 = q.source.x / aw, v0 = q.source.y / ah;
    const float u1 = (q.source.x + q.source.width) / aw, v1 = (q.source.y + q.source.height) / ah;
    tex.uv = {u0, v0, u1 - u0, v1 - v0};
    // The layout's corners run TL, TR, BR, BL; the painter's from lower-left.
    const Vec2 corners[4] = {context.toWorld.Apply(q.corners[3]), context.toWorld.Apply(q.corners[2]),
                             context.toWorld.Apply(q.corners[1]), context.toWorld.Apply(q.corners[0])};
    painter.DrawQuad(tex, corners, c);
  }
}

}  // namespace engine
