#pragma once
// The world: every object, scene, clock and scheduler of one run of the game.
// Tests create a fresh one; game code reaches the running one through
// World::Current() (set by Step, the app or the harness).
//
// One frame (Step) runs in this fixed order:
//   1. time advances (scaled by the time scale; frame count + 1)
//   2. scene loads and unloads that are due complete: builders run, their
//      objects get OnCreate and OnShow; unloaded scenes' objects are
//      destroyed (freed in step 15); operations report IsDone from here on
//   3. Input systems (pointer input is injected here)
//   4. OnFirstFrame of every component shown since the last frame
//   5. each fixed step due (0 or more): FixedStep systems, then OnFixedStep
//   6. BeforeFrame systems
//   7. OnFrame of every running component
//   8. AfterFrame systems (tweens)
//   9. due calls by name, then due delayed destructions
//  10. routines waiting for a frame, seconds, a condition or a routine
//  11. OnLateFrame
//  12. Late systems (clips)
//  13. Render systems
//  14. routines waiting for the end of the frame, then EndOfFrame systems
//  15. destroyed objects and components: OnHide, OnDestroy, freed
// Within a step objects go in creation order, components in the order they
// were added, systems by their order number (ties: the order added).
// Objects and components made after step 4 (the first frames) join in from
// the next frame; those of a scene load run their first frame at once;
// destroyed ones take part until the end of the frame. An exception thrown
// by a hook, a system, a call by name or a scene builder ends only that call
// and is logged.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/component.h"
#include "engine/invoke.h"
#include "engine/object.h"
#include "engine/routine_scheduler.h"
#include "engine/scene.h"
#include "engine/time.h"

namespace engine {

enum class FramePhase { Input, FixedStep, BeforeFrame, AfterFrame, Late, Render, EndOfFrame };

// A template made by a function: Instantiate makes a root named `name` +
// "(Clone)" and hands it to `build`, which adds components and children.
struct Template {
  std::string name;
  std::function<void(Object& root)> build;
};

using SystemId = int;

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The world game code works in; a new world becomes current when none is.
  [[nodiscard]] static World* Current();
  static void SetCurrent(World* world);

  // ---- objects -----------------------------------------------------------
  // A new active object, last child of `parent` or a root of the scene being
  // built (else the active scene). Owned by the world.
  Object& CreateObject(std::string name, Object* parent = nullptr);
  // A deep copy of `original` with all its components and children, named
  // like it plus "(Clone)", last child of `parent` or a root. Handles inside
  // the copied components that point into the original now point into the
  // copy (member-wise copies only: a copy constructor that copies a handle
  // through a temporary defeats this). Hooks run once the copy is complete.
  Object& Instantiate(const Object& original, Object* parent = nullptr);
  Object& Instantiate(const Template& tmpl, Object* parent = nullptr);
  // Destroys the object and its children at the end of this frame, or at the
  // end of the frame in which `delay` seconds of game time have passed.
  void Destroy(Object& object, float delay = 0);
  // Removes one component at the end of this frame.
  void Destroy(Component& component);
  // Makes `object`'s root survive scene loads (moves it to scene 0).
  void SurviveSceneLoads(Object& object);

  // ---- lookups: active objects of loaded scenes, in creation order --------
  // Objects destroyed this frame are still seen until its end.
  [[nodiscard]] Object* Find(std::string_view name) const;
  [[nodiscard]] Object* FindWithTag(std::string_view tag) const;
  [[nodiscard]] std::vector<Object*> FindAllWithTag(std::string_view tag) const;
  // Every component of type T on an active object of a loaded scene
  // (optionally inactive ones too). Valid until the end of the frame.
  template <class T>
  [[nodiscard]] std::vector<T*> FindAll(bool include_inactive = false) const {
    std::vector<T*> out;
    for (const auto& o : objects_) {
      if (!o || !Visible(*o, include_inactive)) continue;
      for (const auto& c : o->Components())
        if (auto* t = c->template As<T>()) out.push_back(t);
    }
    return out;
  }
  template <class T>
  [[nodiscard]] T* FindFirst() const {
    for (const auto& o : objects_) {
      if (!o || !Visible(*o, false)) continue;
      if (T* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
  }

  // ---- scenes -------------------------------------------------------------
  void RegisterScene(std::string name, SceneBuilder builder);
  // Starts a load; it completes in a later frame (see SetSceneLatency).
  std::shared_ptr<const SceneOperation> LoadScene(LoadSceneOptions options);
  // Starts unloading the first loaded scene of that name.
  std::shared_ptr<const SceneOperation> UnloadScene(std::string_view name);
  // Frames from a request to its completion; at least 1 (default 1).
  void SetSceneLatency(int frames);
  // The first loaded scene of that name, or null.
  [[nodiscard]] const Scene* FindScene(std::string_view name) const;
  [[nodiscard]] const Scene* SceneById(int id) const;
  [[nodiscard]] bool IsSceneLoaded(std::string_view name) const { return FindScene(name) != nullptr; }
  // Root objects of a scene in order, active or not; valid until frame end.
  [[nodiscard]] std::vector<Object*> RootObjects(int scene_id) const;
  [[nodiscard]] std::vector<Object*> RootObjects(std::string_view scene_name) const;
  [[nodiscard]] const Scene& ActiveScene() const;
  // Counts the scene loads and unloads completed so far: each changes what
  // is shown, and what was made for the screens before may go.
  [[nodiscard]] uint64_t SceneChanges() const { return scene_changes_; }
  bool SetActiveScene(std::string_view name);
  static constexpr int kSurvivorsScene = 0;

  // ---- time, systems, services ------------------------------------------
  [[nodiscard]] Time& GetTime() { return time_; }
  [[nodiscard]] const Time& GetTime() const { return time_; }
  // Runs `fn` once per frame (once per fixed step for FixedStep) at `phase`.
  SystemId AddSystem(FramePhase phase, std::function<void(World&)> fn, int order = 0);
  void RemoveSystem(SystemId id);
  // One shared instance of T per world, made on first use (with World& when
  // T takes it) and destroyed with the world, after its objects.
  template <class T>
  [[nodiscard]] T& Service() {
    for (auto& s : services_)
      if (s.type == std::type_index(typeid(T))) return *static_cast<T*>(s.ptr.get());
    std::shared_ptr<void> p;
    if constexpr (std::is_constructible_v<T, World&>)
      p = std::make_shared<T>(*this);
    else
      p = std::make_shared<T>();
    services_.push_back({std::type_index(typeid(T)), p});
    return *static_cast<T*>(p.get());
  }

  // Runs one frame of `real_seconds` (the test clock passes kFrameSeconds).
  void Step(double real_seconds);

  [[nodiscard]] RoutineScheduler& Routines() { return routines_; }
  [[nodiscard]] InvokeScheduler& Invokes() { return invokes_; }

 private:
  friend class Object;
  friend class Component;
  struct System {
    SystemId id;
    FramePhase phase;
    int order;
    std::function<void(World&)> fn;
  };
  struct SceneEntry {
    std::string name;
    SceneBuilder builder;
  };
  struct PendingSceneOp {
    std::shared_ptr<SceneOperation> op;
    bool load;
    bool additive;
    uint64_t due_frame;
  };
  struct DelayedDestroy {
    Handle<Object> target;
    double due;
  };
  struct ServiceSlot {
    std::type_index type;
    std::shared_ptr<void> ptr;
  };

  [[nodiscard]] bool Visible(const Object& o, bool include_inactive) const;
  void RunSystems(FramePhase phase);
  void RunSceneOps();
  void RunFirstFrames();
  void ForRunning(void (Component::*hook)(), const char* what);
  void FlushDestroyed();
  void DestroyComponentNow(Component& c);
  void RunDelayedDestroys();

  // Lifecycle driver, used by Object and Component.
  void OnAttached(Component& c);
  void ActivationChanged(Object& o);
  void ShowComponent(Component& c);  // OnCreate when due, then OnShow
  void HideComponent(Component& c);
  void BeginBuild();
  void EndBuild();
  Object& CloneTree(const Object& original, Object* parent,
                    std::vector<std::pair<const Object*, Object*>>& made);
  [[nodiscard]] int SceneForNewRoot() const;
  void UnloadNow(Scene& scene);
  void MoveRoot(Object& o, bool to_root);

  Time time_;
  std::vector<std::unique_ptr<Object>> objects_;  // creation order
  std::vector<Object*> roots_;                    // root order, all scenes
  std::vector<Scene> scenes_;
  std::vector<SceneEntry> registry_;
  std::vector<PendingSceneOp> scene_ops_;
  int active_scene_ = 1;
  int building_scene_ = -1;
  int scene_latency_ = 1;
  uint64_t scene_changes_ = 0;
  int build_depth_ = 0;
  std::vector<Handle<Object>> built_;  // objects made inside the current build
  std::vector<Handle<Component>> start_queue_;
  std::vector<Handle<Object>> destroy_queue_;
  std::vector<Handle<Component>> component_destroy_queue_;
  std::vector<DelayedDestroy> delayed_destroys_;
  std::vector<System> systems_;
  SystemId next_system_ = 1;
  RoutineScheduler routines_;
  InvokeScheduler invokes_;
  std::vector<ServiceSlot> services_;
};

}  // namespace engine
