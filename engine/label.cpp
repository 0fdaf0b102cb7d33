#include "engine/label.h"

#include "engine/object.h"
#include "engine/painter.h"
#include "engine/rect_transform.h"
#include "engine/text_system.h"
#include "engine/world.h"

namespace engine {

// Hooks belong to whoever subscribed on the original; a copy starts without.
Label::Label(const Label& other) : ComponentOf<Label, Graphic>(other), text_(other.text_), style_(other.style_) {}

void Label::SetText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  dirty_ = true;
}

TextStyle& Label::EditStyle() {
  dirty_ = true;
  return style_;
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
      laid_ = ts->Layout(text_, s, {box.x * k, box.y * k, box.width * k, box.height * k});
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
    const Color32 c = ToColor32({color.r * q.color.r, color.g * q.color.g, color.b * q.color.b, color.a * q.color.a},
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
