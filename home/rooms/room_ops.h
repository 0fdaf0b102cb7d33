#pragma once
// Small pieces the room panels share: the home screen's five edge groups and
// their clips, clip and sound calls on objects that may be gone, and the
// show/hide of a look's parts.
#include <string_view>

#include "engine/handle.h"
#include "engine/object.h"
#include "state/audio_names.h"

namespace home {

class Upgrade;

// The home screen's edge groups, each with a clip player holding the
// "...ToUpgrade" clips (away) and "...ToUpgrade 2" (back).
struct EdgeGroups {
  engine::Handle<engine::Object> MainTop, MainButtom, MainFooter, MainLeft, MainRight;
  // All five slide away (`back` false) or come back.
  void Play(bool back) const;
  // The object whose clip the callers wait on.
  [[nodiscard]] engine::Object* Right() const { return MainRight.get(); }
};

// Plays clip `name` (empty: the default clip) on the object's clip player.
bool PlayClip(engine::Object* object, std::string_view name = {});
[[nodiscard]] bool ClipPlaying(engine::Object* object);
// Shows or hides every part (direct child) of a look.
void SetParts(engine::Object* look, bool active);
void SetActive(engine::Object* object, bool active);
void PlayButtonSound(state::AudioNames sound);
void PlaySound(state::AudioNames sound);
void PlayCoinSound(state::AudioNames sound);
// The first room component among the active objects of the loaded scenes.
[[nodiscard]] Upgrade* FirstRoom();

}  // namespace home
