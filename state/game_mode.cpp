#include "state/game_mode.h"

#include <type_traits>

#include "engine/bug.h"
#include "state/save_load.h"

namespace state {

engine::Handle<GameMode> GameMode::Instance;

namespace {
constexpr int kFrameRate = 60;

// The mirror relies on the player state declaring each saved member with the
// record's own type.
#define VELUMBRA_CHECK_MIRROR(type, name, init)                        \
  static_assert(std::is_same_v<decltype(GameMode::name), type>,        \
                "GameMode::" #name " must have the type of SaveData::" #name);
VELUMBRA_MIRRORED_MEMBERS(VELUMBRA_CHECK_MIRROR)
#undef VELUMBRA_CHECK_MIRROR
}  // namespace

void GameMode::OnCreate() {
  if (!Instance) Instance = Self();
  GetWorld().SurviveSceneLoads(GetObject());
}

void GameMode::OnFirstFrame() {
  GameData = std::make_shared<SaveData>(SaveLoad::PreLoad());
  GetWorld().SurviveSceneLoads(GetObject());
  Loading();
  GetWorld().GetTime().SetTargetFrameRate(kFrameRate);
}

void GameMode::Saving() {
  // Saving before the first frame would write the initial values over the player's save.
  if (!ENGINE_CHECK(GameData, "GameMode.Saving ran before the player state loaded: save only after its first frame"))
    return;
  SaveData& data = *GameData;
#define VELUMBRA_COPY_OUT(type, name, init) data.name = name;
  VELUMBRA_MIRRORED_MEMBERS(VELUMBRA_COPY_OUT)
#undef VELUMBRA_COPY_OUT
  SaveLoad::Save(data);
}

void GameMode::Loading() {
  if (!ENGINE_CHECK(GameData, "GameMode.Loading needs GameData: set it from SaveLoad::PreLoad first")) return;
  const SaveData& data = *GameData;
#define VELUMBRA_COPY_IN(type, name, init) name = data.name;
  VELUMBRA_MIRRORED_MEMBERS(VELUMBRA_COPY_IN)
#undef VELUMBRA_COPY_IN
}

}  // namespace state
