/*
 * Queues scene loads and unloads and carries them out in RunSceneOps once their due frame has
 * come. Callers get a shared operation at once and watch it for completion; a refused request
 * comes back already done and failed. A scene's id is its index in scenes_, so unloaded scenes
 * stay in the list with loaded_ cleared. active_scene_ is such an index and is moved on when its
 * scene unloads.
 */
#include "engine/scene.h"

#include <algorithm>

#include "engine/bug.h"
#include "engine/log.h"
#include "engine/thrown.h"
#include "engine/world.h"

// The world's scene bookkeeping: registry, loads, unloads and root lists.
namespace engine {

// Registering a known name replaces its builder. Queued loads look the builder up by name when
// they run, so they use the replacement.
void World::RegisterScene(std::string name, SceneBuilder builder) {
  for (auto& e : registry_)
    if (e.name == name) {
      e.builder = std::move(builder);
      return;
    }
  registry_.push_back({std::move(name), std::move(builder)});
}

// Affects later requests only, since each operation fixes its due frame when queued: at frame 100
// a latency of 2 gives 102.
void World::SetSceneLatency(int frames) {
  if (!ENGINE_CHECK(frames >= 1, "scene operations complete one frame later at the earliest")) frames = 1;
  scene_latency_ = frames;
}

std::shared_ptr<const SceneOperation> World::LoadScene(LoadSceneOptions options) {
  auto op = std::make_shared<SceneOperation>();
  op->scene_name_ = options.name;
  const bool known = std::any_of(registry_.begin(), registry_.end(),
                                 [&](const SceneEntry& e) { return e.name == options.name; });
  if (!known) {
    Log::Warning("scene \"" + options.name + "\" is not registered; register its builder before loading it");
    op->done_ = op->failed_ = true;
    return op;
  }
  scene_ops_.push_back({op, true, options.additive, time_.FrameCount() + uint64_t(scene_latency_)});
  return op;
}

std::shared_ptr<const SceneOperation> World::UnloadScene(std::string_view name) {
  auto op = std::make_shared<SceneOperation>();
  op->scene_name_ = std::string(name);
  const Scene* scene = FindScene(name);
  if (!scene || scene->id_ == kSurvivorsScene) {
    Log::Warning("scene \"" + std::string(name) + "\" is not loaded; nothing to unload");
    op->done_ = op->failed_ = true;
    return op;
  }
  // Keeps the id, not the name, so the operation still means this scene if another of the same
  // name is loaded meanwhile.
  op->scene_id_ = scene->id_;
  scene_ops_.push_back({op, false, true, time_.FrameCount() + uint64_t(scene_latency_)});
  return op;
}

void World::UnloadNow(Scene& scene) {
  // A scene queued for unloading twice is torn down once; the second operation still completes.
  if (!scene.loaded_) return;
  scene.loaded_ = false;
  ++scene_changes_;
  // RootObjects returns a separate list, so Destroy may change roots_ during the loop.
  for (Object* r : RootObjects(scene.id_)) Destroy(*r);
  if (active_scene_ == scene.id_) {
    for (const Scene& s : scenes_)
      if (s.loaded_ && s.id_ != kSurvivorsScene) {
        active_scene_ = s.id_;
        return;
      }
    // With no other scene left an empty one takes over, so active_scene_ keeps naming a loaded
    // scene.
    scenes_.push_back(Scene(int(scenes_.size()), "Untitled", true));
    active_scene_ = scenes_.back().id_;
  }
}

void World::RunSceneOps() {
  for (size_t i = 0; i < scene_ops_.size();) {
    if (scene_ops_[i].due_frame > time_.FrameCount()) {
      ++i;
      continue;
    }
    // Taken out of the queue before it runs, because a builder may request further scenes and grow
    // scene_ops_. After the erase the next operation sits at index i, so i does not advance.
    PendingSceneOp p = std::move(scene_ops_[i]);
    scene_ops_.erase(scene_ops_.begin() + long(i));
    if (!p.load) {
      UnloadNow(scenes_[size_t(p.op->scene_id_)]);
      p.op->done_ = true;
      continue;
    }
    if (!p.additive)
      for (Scene& s : scenes_)
        if (s.id_ != kSurvivorsScene) UnloadNow(s);
    const int id = int(scenes_.size());
    scenes_.push_back(Scene(id, p.op->scene_name_, true));
    if (!p.additive) active_scene_ = id;
    // A copy, since the builder may register scenes itself and so move or replace the registry
    // entry it was found in.
    SceneBuilder builder;
    for (auto& e : registry_)
      if (e.name == p.op->scene_name_) builder = e.builder;
    const int outer = building_scene_;
    building_scene_ = id;
    BeginBuild();
    try {
      if (builder) builder(*this);
    } catch (...) {
      // The scene keeps what was built; the build must end, or every later object would wait for it.
      LogThrown("the builder of scene \"" + p.op->scene_name_ + "\"");
    }
    EndBuild();
    building_scene_ = outer;
    // The id is set before done_, so a finished load can name its scene. A builder that threw also
    // ends as done, because its scene stays loaded.
    p.op->scene_id_ = id;
    p.op->done_ = true;
    ++scene_changes_;
  }
}

// Among loaded scenes of the same name the one loaded first wins; unloaded ones are passed over.
const Scene* World::FindScene(std::string_view name) const {
  for (const Scene& s : scenes_)
    if (s.loaded_ && s.name_ == name) return &s;
  return nullptr;
}

// Also returns scenes that have been unloaded, unlike FindScene; an id outside the list gives
// null.
const Scene* World::SceneById(int id) const {
  return id >= 0 && size_t(id) < scenes_.size() ? &scenes_[size_t(id)] : nullptr;
}

std::vector<Object*> World::RootObjects(int scene_id) const {
  std::vector<Object*> out;
  for (Object* r : roots_)
    if (r->scene_ == scene_id && !r->freed_) out.push_back(r);
  return out;
}

std::vector<Object*> World::RootObjects(std::string_view scene_name) const {
  const Scene* s = FindScene(scene_name);
  return s ? RootObjects(s->id_) : std::vector<Object*>{};
}

const Scene& World::ActiveScene() const { return scenes_[size_t(active_scene_)]; }

// An unknown or unloaded name, or the survivors scene, returns false and leaves the active scene
// as it was.
bool World::SetActiveScene(std::string_view name) {
  const Scene* s = FindScene(name);
  if (!s || s->id_ == kSurvivorsScene) return false;
  active_scene_ = s->id_;
  return true;
}

}  // namespace engine
