#pragma once
// Installs the presentation services on a world: input, the event system,
// the render step, text and particles. Call once after making the world.
namespace engine {
class World;
void InstallPresentation(World& world);
}  // namespace engine
