/*
 * Fires the sound, vibration and two bursts of a shelf clear in one call, reading the ash tint
 * from the picture in slot 0 at that moment, so the slot must still show the cleared item.
 */
#include "board/clear_effects.h"

#include "board/average_color.h"
#include "board/combo.h"
#include "board/shelf.h"
#include "board/sound_seam.h"
#include "engine/particle_system.h"

namespace board {
namespace {

constexpr int kColorSamples = 2000;
constexpr int kColorLevels = 128;

engine::Color TowardWhite(engine::Color c, float by) {
  return {c.r + (1 - c.r) * by, c.g + (1 - c.g) * by, c.b + (1 - c.b) * by, c.a + (1 - c.a) * by};
}

}  // namespace

void PlayExplode(Shelf& shelf) {
  engine::World& world = shelf.GetWorld();
  PlaySound(world, "sound_MergeFly");
  Vibrate(30, 255);
  const engine::Vec3 at = shelf.GetTransform().Position();
  SpawnBurst(world, shelf.ExplodePS, at, 100, 8);

  // One sorting order below the main burst, so the ash is drawn behind it.
  engine::Object& ash = SpawnBurst(world, shelf.AshesExplodePS, at, 99, 5);
  // White stays as the tint when slot 0 has no image or sprite.
  engine::Color c{1, 1, 1, 1};
  if (engine::Image* slot0 = shelf.SlotImage(0); slot0 && slot0->sprite) {
    c = GetAverageColor(*slot0->sprite.bitmap, kColorSamples, kColorLevels);
  }
  // Barely lighter: a channel of 0.5 ends at 0.51. The visible change is the fade from alpha 1 to
  // 0.
  const engine::Color end = TowardWhite(c, 0.02f);
  engine::ParticleSystem::SetStartColorAll(ash, engine::Gradient::Of(c.WithAlpha(1), end.WithAlpha(0)));
}

void StopParticle::OnFirstFrame() {
  if (auto* ps = GetObject().GetComponent<engine::ParticleSystem>()) ps->stopAction = engine::ParticleSystem::StopAction::Destroy;
}

}  // namespace board
