/*
 * Builds interface elements from one base step: Node creates and places an object, and Panel,
 * Picture and Text each add a drawing component to such a node. TextButton combines a Panel and a
 * Text with a Button. The functions that build elements return a reference to what they made, so
 * the caller can adjust it further.
 */
#include "state/ui_kit.h"

#include "engine/art.h"
#include "engine/rect_transform.h"
#include "engine/sprite.h"

namespace state::ui {

using engine::Vec2;

// Maps 0..255 to 0..1 without clamping: Rgb(255, 196, 60) gives 1, about 0.77 and about 0.24.
engine::Color Rgb(int r, int g, int b, int a) { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

engine::Object& Node(engine::World& w, const std::string& name, engine::Object& parent, Vec2 size, Vec2 at,
                     Vec2 anchor) {
  engine::Object& o = w.CreateObject(name, &parent);
  engine::RectOf(o).Place(anchor, size, at);
  return o;
}

engine::ShapeImage& Panel(engine::World& w, const std::string& name, engine::Object& parent, Vec2 size, Vec2 at,
                          engine::Color fill, float radius, Vec2 anchor) {
  auto& s = Node(w, name, parent, size, at, anchor).AddComponent<engine::ShapeImage>();
  s.color = fill;
  s.cornerRadius = radius;
  return s;
}

engine::Image& Picture(engine::World& w, const std::string& name, const std::string& art, engine::Object& parent,
                       Vec2 size, Vec2 at, Vec2 anchor) {
  auto& img = Node(w, name, parent, size, at, anchor).AddComponent<engine::Image>();
  img.sprite = engine::Art::Picture(art);
  img.preserveAspect = true;
  img.raycastTarget = false;
  return img;
}

engine::Label& Text(engine::World& w, const std::string& name, engine::Object& parent, Vec2 size, Vec2 at,
                    const std::string& text, float px, bool bold, engine::Color color, Vec2 anchor) {
  auto& l = Node(w, name, parent, size, at, anchor).AddComponent<engine::Label>();
  l.SetText(text);
  l.EditStyle().size = px;
  l.EditStyle().bold = bold;
  l.color = color;
  return l;
}

engine::Button& TextButton(engine::World& w, const std::string& name, engine::Object& parent, Vec2 size, Vec2 at,
                           const std::string& text, engine::Color fill, engine::ClickEvent::Action onClick) {
  // A radius of half the height makes the ends full half circles: 60 for a button 120 high.
  engine::ShapeImage& face = Panel(w, name, parent, size, at, fill, size.y / 2);
  face.outline = true;
  face.outlineColor = Rgb(255, 255, 255, 120);
  face.outlineWidth = 5;
  auto& button = face.GetObject().AddComponent<engine::Button>();
  // An empty action is not registered, which leaves a button the caller can wire later.
  if (onClick) button.onClick.AddSceneAction(std::move(onClick));
  // The label scales with the button: a height of 120 gives 54 px text.
  Text(w, "Text", face.GetObject(), size, {0, 4}, text, size.y * 0.45f, true);
  return button;
}

}  // namespace state::ui
