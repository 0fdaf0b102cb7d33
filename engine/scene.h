#pragma once
// Scenes: named groups of root objects made by registered builders, loaded
// and unloaded asynchronously. Scene 0 holds the objects that survive scene
// loads and is always loaded.
#include <functional>
#include <string>

namespace engine {

class World;

// Builds a scene's objects; root objects created inside belong to the scene.
using SceneBuilder = std::function<void(World&)>;

struct LoadSceneOptions {
  std::string name;
  // Additive keeps the loaded scenes; otherwise every scene but the
  // survivors' is unloaded and the new one becomes the active scene.
  bool additive = false;
};

class Scene {
 public:
  [[nodiscard]] int Id() const { return id_; }
  [[nodiscard]] const std::string& Name() const { return name_; }
  [[nodiscard]] bool IsLoaded() const { return loaded_; }
 private:
  friend class World;
  Scene(int id, std::string name, bool loaded) : id_(id), name_(std::move(name)), loaded_(loaded) {}
  int id_;
  std::string name_;
  bool loaded_;
};

// A load or unload in progress; poll IsDone once a frame.
class SceneOperation {
 public:
  [[nodiscard]] bool IsDone() const { return done_; }
  // Done and failed: an unknown scene name or a scene that is not loaded.
  [[nodiscard]] bool Failed() const { return failed_; }
  [[nodiscard]] float Progress() const { return done_ ? 1.0f : 0.0f; }
  [[nodiscard]] const std::string& SceneName() const { return scene_name_; }
  // The scene's id once a load is done (-1 before, or when it failed).
  [[nodiscard]] int SceneId() const { return scene_id_; }
 private:
  friend class World;
  std::string scene_name_;
  int scene_id_ = -1;
  bool done_ = false;
  bool failed_ = false;
};

}  // namespace engine
