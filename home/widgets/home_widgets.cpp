/*
 * Assembles interface pieces for the home scene by adding engine components, either to nodes it
 * makes under the caller's parent or to an object the caller already has. CounterPill combines a
 * rounded panel, a picture made through Picture and a text label, and hands back pointers to the
 * three so the caller can change them later. The clip and particle helpers only prepare motion;
 * starting it is left to the caller.
 */
#include "home/widgets/home_widgets.h"

#include <utility>

#include "engine/art.h"
#include "engine/canvas.h"
#include "engine/clip_player.h"
#include "engine/rect_transform.h"
#include "state/ui_kit.h"

namespace home::widgets {

using engine::Vec2;

engine::Image& Picture(engine::World& w, const std::string& name, engine::Object& parent, engine::Sprite sprite,
                       Vec2 size, Vec2 at) {
  auto& image = state::ui::Node(w, name, parent, size, at).AddComponent<engine::Image>();
  image.sprite = std::move(sprite);
  image.preserveAspect = true;
  image.raycastTarget = false;
  return image;
}

engine::Image& FillBar(engine::World& w, engine::Object& track, Vec2 size, engine::Color color) {
  auto& fill = state::ui::Node(w, "Fill", track, size, {}).AddComponent<engine::Image>();
  fill.sprite = engine::Sprite::OfLasting(engine::Art::Get("white"));
  fill.color = color;
  // The bar moves by changing the image's fill amount; its size stays that of the full bar.
  fill.type = engine::Image::Type::Filled;
  fill.raycastTarget = false;
  return fill;
}

Counter CounterPill(engine::World& w, const std::string& name, engine::Object& parent, engine::Sprite icon,
                    Vec2 size, Vec2 at) {
  // A corner radius of half the height rounds the ends into half circles: a pill 80 high gets
  // radius 40.
  engine::ShapeImage& pill = state::ui::Panel(w, name, parent, size, at, state::ui::Rgb(30, 18, 60, 215),
                                              size.y / 2);
  pill.outline = true;
  pill.outlineColor = state::ui::Rgb(255, 255, 255, 90);
  pill.outlineWidth = 4;
  pill.raycastTarget = false;
  // The icon sits inside the pill's right end so nothing sticks out of it.
  const float side = size.y - 12;
  // For a pill of 240 by 80 the side is 68 and the centre x is 120 - 34 - 6 = 80, so the icon ends
  // at 114, 6 short of the edge.
  engine::Image& picture = Picture(w, "Icon", pill.GetObject(), std::move(icon), {side, side},
                                   {size.x / 2 - side / 2 - 6, 0});
  // In the same pill the label is 142 wide around x -31, so it ends at 40, clear of the icon's
  // left side at 46.
  engine::Label& value = state::ui::Text(w, "Value", pill.GetObject(), {size.x - side - 30, size.y - 10},
                                         {-side / 2 + 3, 2}, "0", size.y * 0.44f, true);
  return {&pill.GetObject(), &picture, &value};
}

void OwnCanvas(engine::Object& o, int order) {
  auto& canvas = o.AddComponent<engine::Canvas>();
  canvas.overrideSorting = true;
  canvas.sortingOrder = order;
}

engine::Button& MakeButton(engine::Object& o, engine::ClickEvent::Action onClick) {
  auto& button = o.AddComponent<engine::Button>();
  // An empty action is not registered, so a button can be made first and given its listener later.
  if (onClick) button.onClick.AddSceneAction(std::move(onClick));
  return button;
}

engine::AnimationClip Pulse(std::string name, float peak, float seconds, bool loop) {
  engine::AnimationClip clip(std::move(name), loop);
  // The first and last keys are equal, so a looping clip restarts without a jump.
  const engine::AnimationCurve curve({{0, 1}, {seconds / 2, peak}, {seconds, 1}});
  clip.AddTrack("", engine::ClipProperty::ScaleX, curve);
  clip.AddTrack("", engine::ClipProperty::ScaleY, curve);
  return clip;
}

void EdgeClips(engine::Object& group, const std::string& away, const std::string& back, bool alongX,
               float distance) {
  constexpr float kSlide = 0.35f;
  // The resting place is read once and fixed in both clips, so the group must already stand where
  // it belongs. From x 400 with distance 300, `away` runs 400 to 700 and `back` 700 to 400; a
  // negative distance goes the other way.
  const engine::Vec3 rest = group.GetTransform().LocalPosition();
  const float from = alongX ? rest.x : rest.y;
  const engine::ClipProperty property = alongX ? engine::ClipProperty::PositionX : engine::ClipProperty::PositionY;
  auto& clips = group.AddComponent<engine::ClipPlayer>();
  engine::AnimationClip out(away);
  out.AddTrack("", property, engine::AnimationCurve::EaseInOut(0, from, kSlide, from + distance));
  engine::AnimationClip in(back);
  in.AddTrack("", property, engine::AnimationCurve::EaseInOut(0, from + distance, kSlide, from));
  clips.AddClip(std::move(out));
  clips.AddClip(std::move(in));
}

engine::ParticleSystem& Burst(engine::Object& o, const std::string& art, int count, float size, engine::Color tint) {
  auto& burst = o.AddComponent<engine::ParticleSystem>();
  burst.sprite = engine::Art::Picture(art);
  burst.playOnAwake = false;
  burst.duration = 0.6f;
  burst.startLifetime = {0.5f, 0.9f};
  burst.startSpeed = {250, 600};
  burst.startSize = {size * 0.6f, size};
  burst.startColor = engine::Gradient::Of(tint, {1, 1, 1, 1});
  burst.drag = 1.5f;
  burst.bursts = {{0, count}};
  burst.sizeOverLifetime.keys = {{0, 1}, {1, 0.2f}};
  return burst;
}

}  // namespace home::widgets
