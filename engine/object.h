#pragma once
// Scene objects: a name, a tag, an active flag, a place in the tree, a
// Transform and components. Objects belong to a World, which creates and
// frees them; they cannot be copied (use World::Instantiate).
#include <any>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/transform.h"

namespace engine {

class World;

class Object final : public Tracked {
 public:
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  ~Object();

  [[nodiscard]] const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  [[nodiscard]] const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  [[nodiscard]] bool CompareTag(std::string_view tag) const { return tag_ == tag; }

  // Own flag; the object runs only when it and every ancestor are active.
  [[nodiscard]] bool ActiveSelf() const { return active_self_; }
  [[nodiscard]] bool ActiveInHierarchy() const { return active_in_hierarchy_; }
  // Runs OnShow (parents first) or OnHide (children first) for every object
  // whose active-in-hierarchy state changes; hiding stops their routines.
  void SetActive(bool active);

  [[nodiscard]] Transform& GetTransform() { return transform_; }
  [[nodiscard]] const Transform& GetTransform() const { return transform_; }

  // The ordered child list is the truth; the lookups below read it.
  [[nodiscard]] Object* Parent() const { return parent_; }
  [[nodiscard]] const std::vector<Object*>& Children() const { return children_; }
  [[nodiscard]] size_t ChildCount() const { return children_.size(); }
  // Child `index`; null (reported as a bug) when out of range.
  [[nodiscard]] Object* Child(size_t index) const;
  [[nodiscard]] Object* LastChild() const { return children_.empty() ? nullptr : children_.back(); }
  // First direct child with that name, or a path "a/b/c" down the tree.
  [[nodiscard]] Object* FindChild(std::string_view name_or_path) const;
  [[nodiscard]] int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  // Moves under `parent` (null: a root of the same scene) as its last child.
  // Keeping the world position also keeps world rotation and scale.
  // Refuses (reported as a bug) to move under itself or a descendant.
  void SetParent(Object* parent, bool keep_world_position = true);
  [[nodiscard]] bool IsChildOf(const Object& ancestor) const;

  // Adds a component; on an active object OnCreate and OnShow run at once,
  // except inside a build (scene or template), which runs them at its end.
  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *c;
    Attach(std::move(c));
    return ref;
  }
  // First component of type T (or derived), or null.
  template <class T>
  [[nodiscard]] T* GetComponent() const {
    for (const auto& c : components_)
      if (auto* t = c->template As<T>()) return t;
    return nullptr;
  }
  template <class T>
  [[nodiscard]] std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (auto* t = c->template As<T>()) out.push_back(t);
    return out;
  }
  // This object first, then its descendants depth first.
  template <class T>
  [[nodiscard]] T* GetComponentInChildren(bool include_inactive = false) const {
    if (!include_inactive && !active_in_hierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Object* child : children_)
      if (T* t = child->GetComponentInChildren<T>(include_inactive)) return t;
    return nullptr;
  }
  template <class T>
  [[nodiscard]] T* GetComponentInParent() const {
    for (const Object* o = this; o; o = o->parent_)
      if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  [[nodiscard]] const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

  // Calls operation `name` with `arg` on every component that has it; an
  // inactive object receives nothing. Returns how many components ran it.
  int SendMessage(std::string_view name, const std::any& arg = {});

  [[nodiscard]] World& GetWorld() const { return *world_; }
  [[nodiscard]] Handle<Object> Self() { return Handle<Object>(this); }
  // Destroyed this frame and freed at its end; still found until then.
  [[nodiscard]] bool IsDestroyed() const { return destroy_pending_; }
  // The scene the object belongs to (its root's scene).
  [[nodiscard]] int SceneId() const { return scene_; }
  [[nodiscard]] bool IsSceneLoaded() const;
  [[nodiscard]] const std::string& SceneName() const;

 private:
  friend class World;
  Object(World& world, std::string name, int scene);
  void Attach(std::unique_ptr<Component> c);
  void SetSceneRecursive(int scene);

  World* world_;
  std::string name_;
  std::string tag_ = "Untagged";
  Transform transform_;
  Object* parent_ = nullptr;
  std::vector<Object*> children_;
  std::vector<std::unique_ptr<Component>> components_;
  int scene_;
  bool active_self_ = true;
  bool active_in_hierarchy_ = true;
  bool destroy_pending_ = false;
  bool in_build_ = false;  // made by a build that has not ended: hooks wait
  bool freed_ = false;
};

}  // namespace engine
