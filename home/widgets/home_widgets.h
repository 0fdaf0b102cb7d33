#pragma once
// Building blocks of the home scene's screens, authored in code: counter
// pills, picture buttons with their own sorting canvas, clips for the edge
// groups and small bursts.
#include <string>

#include "engine/animation_clip.h"
#include "engine/button.h"
#include "engine/image.h"
#include "engine/label.h"
#include "engine/object.h"
#include "engine/particle_system.h"
#include "engine/sprite.h"
#include "engine/world.h"

namespace home::widgets {

// A picture with a generated or library sprite, kept to its aspect; takes no touches.
engine::Image& Picture(engine::World& w, const std::string& name, engine::Object& parent, engine::Sprite sprite,
                       engine::Vec2 size, engine::Vec2 at);

struct Counter {
  engine::Object* pill;
  engine::Image* icon;
  engine::Label* value;
};
// A filled bar of `color` (fill amount 0 to 1), inside a track drawn by the caller.
engine::Image& FillBar(engine::World& w, engine::Object& track, engine::Vec2 size, engine::Color color);

// A rounded counter: the icon at the pill's right end, the number to its left.
Counter CounterPill(engine::World& w, const std::string& name, engine::Object& parent, engine::Sprite icon,
                    engine::Vec2 size, engine::Vec2 at);

// Gives `o` a canvas of its own, drawn (and touched) above canvases of lower order.
void OwnCanvas(engine::Object& o, int order);

// A clickable object that calls `onClick` (a scene action).
engine::Button& MakeButton(engine::Object& o, engine::ClickEvent::Action onClick);

// A scale pulse, as a clip: 1, `peak` halfway, 1 again.
engine::AnimationClip Pulse(std::string name, float peak, float seconds, bool loop = false);
// Gives `group` the slide-away clip `away` and the come-back clip `back`
// along x (`alongX`) or y, `distance` from where it stands now.
void EdgeClips(engine::Object& group, const std::string& away, const std::string& back, bool alongX,
               float distance);

// A one-shot burst of `art` particles.
engine::ParticleSystem& Burst(engine::Object& o, const std::string& art, int count, float size,
                              engine::Color tint);

}  // namespace home::widgets
