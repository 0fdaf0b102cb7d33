/*
 * Keeps the tree of objects: parents, ordered children, scenes, and the components that receive
 * messages by name. An object without a parent stands in the world's list of roots, which several
 * scenes share, so sibling order there counts only roots of the same scene. SetParent moves an
 * object between these lists and then tells the world, which is also told of activation changes
 * and newly attached components.
 */
#include "engine/object.h"

#include <algorithm>

#include "engine/bug.h"
#include "engine/log.h"
#include "engine/world.h"

namespace engine {

Object::Object(World& world, std::string name, int scene)
    : world_(&world), name_(std::move(name)), transform_(*this), scene_(scene) {}

Object::~Object() = default;

void Object::SetActive(bool active) {
  if (active_self_ == active) return;
  active_self_ = active;
  world_->ActivationChanged(*this);
}

Object* Object::Child(size_t index) const {
  if (!ENGINE_CHECK(index < children_.size(), "child index out of range: check ChildCount first")) return nullptr;
  return children_[index];
}

// Goes down one level for each part of a path such as "a/b", taking the first child of that name.
// It does not turn back: if the first "a" has no "b", a second "a" is not tried. An empty path
// gives null, not this object.
Object* Object::FindChild(std::string_view path) const {
  const Object* at = this;
  while (at && !path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Object* next = nullptr;
    for (Object* c : at->children_)
      if (c->name_ == part) {
        next = c;
        break;
      }
    at = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return at == this ? nullptr : const_cast<Object*>(at);
}

int Object::SiblingIndex() const {
  if (parent_) {
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int>(it - parent_->children_.begin());
  }
  // Roots of other scenes are passed over: in the order A1, B1, A2, with A and B as scenes, A2 has
  // index 1.
  int i = 0;
  for (Object* r : world_->roots_) {
    if (r == this) return i;
    if (r->scene_ == scene_) ++i;
  }
  return i;
}

// The index is the place after removal, and too large a value means last: in a, b, c, moving a to
// 1 gives b, a, c.
void Object::SetSiblingIndex(int index) {
  index = std::max(index, 0);
  if (parent_) {
    auto& list = parent_->children_;
    list.erase(std::find(list.begin(), list.end(), this));
    list.insert(list.begin() + std::min<size_t>(size_t(index), list.size()), this);
    return;
  }
  auto& roots = world_->roots_;
  roots.erase(std::find(roots.begin(), roots.end(), this));
  auto at = roots.begin();
  int seen = 0;
  for (; at != roots.end(); ++at) {
    if ((*at)->scene_ != scene_) continue;
    // This root now holds the wanted place, so the object goes in before it; with too few roots
    // the search ends at the back of the list.
    if (seen == index) break;
    ++seen;
  }
  roots.insert(at, this);
}

void Object::SetAsLastSibling() { SetSiblingIndex(std::numeric_limits<int>::max()); }

bool Object::IsChildOf(const Object& ancestor) const {
  for (const Object* o = parent_; o; o = o->parent_)
    if (o == &ancestor) return true;
  return false;
}

void Object::SetParent(Object* parent, bool keep_world_position) {
  if (parent == parent_) return;
  // A loop in the tree would make the walks over parents and children endless.
  if (parent && !ENGINE_CHECK(parent != this && !parent->IsChildOf(*this),
                              "an object cannot move under itself or its own descendant"))
    return;
  if (parent && !ENGINE_CHECK(parent->world_ == world_, "parent and child must belong to the same world")) return;
  // Read before the move, since the new parent changes what these world values come to.
  const Vec3 position = transform_.Position();
  const Vec3 euler = transform_.EulerAngles();
  const Vec3 scale = transform_.LossyScale();
  if (parent_) {
    auto& list = parent_->children_;
    list.erase(std::find(list.begin(), list.end(), this));
  } else {
    world_->MoveRoot(*this, false);
  }
  parent_ = parent;
  if (parent) {
    parent->children_.push_back(this);
    // The whole subtree takes the new parent's scene; an object that becomes a root keeps the
    // scene it had.
    SetSceneRecursive(parent->scene_);
  } else {
    world_->MoveRoot(*this, true);
  }
  if (keep_world_position) {
    transform_.SetPosition(position);
    transform_.SetEulerAngles(euler);
    const Vec3 p = parent ? parent->transform_.LossyScale() : Vec3::One();
    // World scale 6 under a parent scale of 2 needs a local 3. A parent axis of 0 gives 0, not an
    // infinity or NaN.
    auto div = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
    transform_.SetLocalScale({div(scale.x, p.x), div(scale.y, p.y), div(scale.z, p.z)});
  }
  // The new parent may differ in activity from the old one, even though the object's own flag is
  // unchanged.
  world_->ActivationChanged(*this);
}

void Object::SetSceneRecursive(int scene) {
  scene_ = scene;
  for (Object* c : children_) c->SetSceneRecursive(scene);
}

void Object::Attach(std::unique_ptr<Component> c) {
  c->owner_ = this;
  // Taken before the move empties the pointer; the component itself does not move when the vector
  // grows.
  Component& ref = *c;
  components_.push_back(std::move(c));
  world_->OnAttached(ref);
}

int Object::SendMessage(std::string_view name, const std::any& arg) {
  if (!active_in_hierarchy_) return 0;
  int received = 0;
  // Goes by index and reads the size anew, as a handler may attach a component and so invalidate
  // iterators; one added this way is reached too.
  for (size_t i = 0; i < components_.size(); ++i) {
    Component& c = *components_[i];
    const OperationTable* ops = c.Operations();
    if (!ops || !ops->Has(name)) continue;
    if (c.Call(name, arg) == CallResult::Done)
      ++received;
    else
      Log::Warning("message \"" + std::string(name) + "\" to \"" + name_ + "\" carried the wrong argument type");
  }
  return received;
}

bool Object::IsSceneLoaded() const {
  const Scene* s = world_->SceneById(scene_);
  return s && s->IsLoaded();
}

const std::string& Object::SceneName() const { return world_->SceneById(scene_)->Name(); }

}  // namespace engine
