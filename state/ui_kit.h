#pragma once
// Small builders for screens authored in code: a placed rectangle, a
// rounded panel, a stand-in picture, a label and a text button.
#include <string>

#include "engine/button.h"
#include "engine/image.h"
#include "engine/label.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/shape_image.h"
#include "engine/world.h"

namespace state::ui {

inline constexpr engine::Vec2 kCentre{0.5f, 0.5f};

[[nodiscard]] engine::Color Rgb(int r, int g, int b, int a = 255);

// A child of `parent` with point anchors at `anchor`, `size` and `at`.
engine::Object& Node(engine::World& w, const std::string& name, engine::Object& parent, engine::Vec2 size,
                     engine::Vec2 at, engine::Vec2 anchor = kCentre);
engine::ShapeImage& Panel(engine::World& w, const std::string& name, engine::Object& parent, engine::Vec2 size,
                          engine::Vec2 at, engine::Color fill, float radius, engine::Vec2 anchor = kCentre);
// The stand-in picture `art` (see engine/art.h), kept to its aspect; takes no touches.
engine::Image& Picture(engine::World& w, const std::string& name, const std::string& art, engine::Object& parent,
                       engine::Vec2 size, engine::Vec2 at, engine::Vec2 anchor = kCentre);
engine::Label& Text(engine::World& w, const std::string& name, engine::Object& parent, engine::Vec2 size,
                    engine::Vec2 at, const std::string& text, float px, bool bold = false,
                    engine::Color color = {1, 1, 1, 1}, engine::Vec2 anchor = kCentre);
// Marks a button as one that charges, grants, takes a heart or closes: its
// first accepted tap switches its panel's buttons off (engine/panel_root.h).
inline engine::Button& ActsOnce(engine::Button& button) {
  button.actsOnce = true;
  return button;
}
// A rounded button with a centred label; the click runs `onClick` (a scene action).
engine::Button& TextButton(engine::World& w, const std::string& name, engine::Object& parent, engine::Vec2 size,
                           engine::Vec2 at, const std::string& text, engine::Color fill,
                           engine::ClickEvent::Action onClick);

}  // namespace state::ui
