/*
 * Plays clips and sounds and switches objects on or off for the room panels, tolerating targets
 * that are absent. Null objects, missing clip players and a missing audio controller turn a call
 * into a no-op or a false result, so callers need no checks of their own.
 */
#include "home/rooms/room_ops.h"

#include "engine/clip_player.h"
#include "engine/world.h"
#include "home/rooms/upgrade.h"
#include "state/audio_controller.h"

namespace home {

void EdgeGroups::Play(bool back) const {
  const char* suffix = back ? " 2" : "";
  const std::pair<engine::Object*, const char*> edges[] = {
      {MainTop.get(), "TopToUpgrade"},   {MainButtom.get(), "ButtomToUpgrade"},
      {MainFooter.get(), "FooterToUpgrade"}, {MainLeft.get(), "LeftToUpgrade"},
      {MainRight.get(), "RightToUpgrade"}};
  // The return clips share the names with " 2" added, such as "TopToUpgrade 2". An edge that is
  // gone is skipped and the others still play.
  for (const auto& [object, clip] : edges) PlayClip(object, std::string(clip) + suffix);
}

bool PlayClip(engine::Object* object, std::string_view name) {
  // False tells the caller that nothing started, so there is no clip to wait for.
  if (!object || !object->ActiveInHierarchy()) return false;
  auto* clips = object->GetComponent<engine::ClipPlayer>();
  if (!clips) return false;
  return name.empty() ? clips->Play() : clips->Play(name);
}

bool ClipPlaying(engine::Object* object) {
  auto* clips = object ? object->GetComponent<engine::ClipPlayer>() : nullptr;
  return clips && clips->IsPlaying();
}

void SetParts(engine::Object* look, bool active) {
  if (!look) return;
  for (engine::Object* part : look->Children()) part->SetActive(active);
}

void SetActive(engine::Object* object, bool active) {
  if (object) object->SetActive(active);
}

void PlayButtonSound(state::AudioNames sound) {
  if (auto* audio = state::AudioController::Instance.get()) audio->PlayButtonSound(sound);
}
void PlaySound(state::AudioNames sound) {
  if (auto* audio = state::AudioController::Instance.get()) audio->PlaySound(sound);
}
void PlayCoinSound(state::AudioNames sound) {
  if (auto* audio = state::AudioController::Instance.get()) audio->PlayCoinSound(sound);
}

// Returns null when there is no current world or no living room.
Upgrade* FirstRoom() {
  engine::World* world = engine::World::Current();
  if (!world) return nullptr;
  // A room replaced this frame is still found until the frame ends; it is not the room.
  for (Upgrade* room : world->FindAll<Upgrade>())
    if (!room->GetObject().IsDestroyed()) return room;
  return nullptr;
}

}  // namespace home
