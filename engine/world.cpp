/*
 * Drives the lifecycle of objects and components and runs the frame around it. Showing and hiding
 * call hooks at once, except inside a build, where they wait for the outermost EndBuild;
 * destroying only marks and queues, and FlushDestroyed does the work at the end of Step. The flags
 * created_, shown_ and started_ on a component decide which hook is due, so several paths can meet
 * in ShowComponent without running one twice. objects_ owns the objects in creation order; roots_
 * and the children lists only point to them.
 */
#include "engine/world.h"

#include <algorithm>

#include "engine/bug.h"
#include "engine/log.h"

namespace engine {
namespace {
World* g_current = nullptr;

// Pre-order (parents first) or post-order (children first) walk.
void Collect(Object& o, bool parents_first, std::vector<Object*>& out) {
  if (parents_first) out.push_back(&o);
  for (Object* c : o.Children()) Collect(*c, parents_first, out);
  if (!parents_first) out.push_back(&o);
}

// The objects whose active-in-hierarchy flag changes, in hook order: parents
// first when showing, children first when hiding. A subtree whose flag stays
// (an inactive child) is left out.
// Runs one hook; an exception ends only that call, logged with where it was.
void Shielded(const Component& c, void (Component::*hook)(), const char* what) {
  try {
    (const_cast<Component&>(c).*hook)();
  } catch (const std::exception& e) {
    Log::Error(std::string(what) + " of a component on \"" + c.GetObject().Name() + "\" threw: " + e.what());
  } catch (...) {
    Log::Error(std::string(what) + " of a component on \"" + c.GetObject().Name() + "\" threw");
  }
}

void CollectChanged(Object& x, bool parent_active, bool showing, std::vector<Object*>& out) {
  const bool want = x.ActiveSelf() && parent_active;
  // A child's flag depends only on its own switch and this object's flag, so when this one stays
  // the same nothing below can change. Hiding A with a child B that is already off collects A
  // alone: B's want is false and so is its flag.
  if (want == x.ActiveInHierarchy()) return;
  if (showing) out.push_back(&x);
  for (Object* c : x.Children()) CollectChanged(*c, want, showing, out);
  if (!showing) out.push_back(&x);
}
}  // namespace

// A scene's id is its index in scenes_, so these two must go in as 0 and 1, and active_scene_
// starts at 1. time_ is declared before routines_ and so exists when it is passed in.
World::World() : routines_(time_) {
  scenes_.push_back(Scene(kSurvivorsScene, "Survivors", true));
  scenes_.push_back(Scene(1, "Untitled", true));
  if (!g_current) g_current = this;
}

World::~World() {
  // Teardown hooks that reach for the current world find this one.
  World* before = g_current;
  g_current = this;
  routines_.StopAll();
  // Teardown hooks may destroy or even make objects; a few rounds end it.
  for (int round = 0; round < 8 && !objects_.empty(); ++round) {
    for (Object* r : std::vector<Object*>(roots_)) Destroy(*r);
    FlushDestroyed();
  }
  routines_.StopAll();
  objects_.clear();
  // Newest first, so a service goes before the older ones it may rely on.
  for (auto it = services_.rbegin(); it != services_.rend(); ++it) it->ptr.reset();
  services_.clear();
  g_current = before == this ? nullptr : before;
}

World* World::Current() { return g_current; }
void World::SetCurrent(World* world) { g_current = world; }

// ---- objects ----------------------------------------------------------------

int World::SceneForNewRoot() const { return building_scene_ >= 0 ? building_scene_ : active_scene_; }

// Runs no hooks, as a new object has no components yet. Inside a build it is also marked and
// listed, which keeps components attached to it silent until EndBuild.
Object& World::CreateObject(std::string name, Object* parent) {
  const int scene = parent ? parent->scene_ : SceneForNewRoot();
  objects_.push_back(std::unique_ptr<Object>(new Object(*this, std::move(name), scene)));
  Object& o = *objects_.back();
  if (parent) {
    o.parent_ = parent;
    parent->children_.push_back(&o);
    o.active_in_hierarchy_ = parent->active_in_hierarchy_;
  } else {
    roots_.push_back(&o);
  }
  if (build_depth_ > 0) {
    o.in_build_ = true;
    built_.push_back(Handle<Object>(&o));
  }
  return o;
}

void World::MoveRoot(Object& o, bool to_root) {
  if (to_root)
    roots_.push_back(&o);
  else
    std::erase(roots_, &o);
}

void World::BeginBuild() { ++build_depth_; }

void World::EndBuild() {
  if (--build_depth_ > 0) return;
  // Taken out first, as the hooks below may start builds of their own that fill built_ again.
  auto built = std::move(built_);
  built_.clear();
  // All marks are cleared before the first hook runs: a hook may reach another object of the same
  // build, and ShowComponent ignores marked ones.
  for (auto& h : built)
    if (Object* o = h.get()) o->in_build_ = false;
  for (auto& h : built) {
    Object* o = h.get();
    if (!o || !o->active_in_hierarchy_) continue;
    for (size_t i = 0; i < o->components_.size(); ++i) ShowComponent(*o->components_[i]);
  }
}

Object& World::CloneTree(const Object& original, Object* parent,
                         std::vector<std::pair<const Object*, Object*>>& made) {
  Object& copy = CreateObject(original.name_, parent);
  copy.tag_ = original.tag_;
  copy.active_self_ = original.active_self_;
  // Written straight to the fields, so no activation hooks run. A copy of a switched-off original
  // stays inactive even under an active parent; a switched-on one follows its parent.
  copy.active_in_hierarchy_ = copy.active_self_ && (!parent || parent->active_in_hierarchy_);
  copy.transform_.SetLocalPosition(original.transform_.LocalPosition());
  copy.transform_.SetLocalEulerAngles(original.transform_.LocalEulerAngles());
  copy.transform_.SetLocalScale(original.transform_.LocalScale());
  made.emplace_back(&original, &copy);
  for (Object* child : original.children_) CloneTree(*child, &copy, made);
  return copy;
}

// Copies and maps the whole object tree first, then clones and maps the components. Apply comes
// last, when every copied object and component has its counterpart in the map, and the build
// around it all holds hooks back until then. Only the root's name gets the suffix; children keep
// theirs.
Object& World::Instantiate(const Object& original, Object* parent) {
  BeginBuild();
  std::vector<std::pair<const Object*, Object*>> made;
  Object& root = CloneTree(original, parent, made);
  root.name_ += "(Clone)";
  CloneRemap remap;
  for (auto& [from, to] : made) remap.Map(*from, *to);
  for (auto& [from, to] : made) {
    for (const auto& c : from->components_) {
      std::unique_ptr<Component> copy;
      {
        CloneRemap::Scope scope(remap);
        copy = c->Clone();
      }
      if (!copy) continue;
      remap.Map(*c, *copy);
      to->Attach(std::move(copy));
    }
  }
  remap.Apply();
  EndBuild();
  return root;
}

Object& World::Instantiate(const Template& tmpl, Object* parent) {
  BeginBuild();
  Object& root = CreateObject(tmpl.name + "(Clone)", parent);
  if (tmpl.build) tmpl.build(root);
  EndBuild();
  return root;
}

// Marks the whole tree at once but queues only its root, so a later call on a marked child returns
// early. A positive delay marks nothing yet: at time 10 with a delay of 2.5 the entry falls due at
// 12.5.
void World::Destroy(Object& object, float delay) {
  if (delay > 0) {
    delayed_destroys_.push_back({Handle<Object>(&object), time_.Now() + delay});
    return;
  }
  if (object.destroy_pending_) return;
  std::vector<Object*> tree;
  Collect(object, true, tree);
  for (Object* o : tree) {
    o->destroy_pending_ = true;
    for (auto& c : o->components_) c->destroy_pending_ = true;
  }
  destroy_queue_.push_back(Handle<Object>(&object));
}

void World::Destroy(Component& component) {
  if (component.destroy_pending_) return;
  component.destroy_pending_ = true;
  component_destroy_queue_.push_back(Handle<Component>(&component));
}

void World::SurviveSceneLoads(Object& object) {
  Object* root = &object;
  while (root->parent_) root = root->parent_;
  root->SetSceneRecursive(kSurvivorsScene);
}

void World::RunDelayedDestroys() {
  const double now = time_.Now();
  // Entries still waiting move to the front; due ones, and those whose target is gone, move to the
  // back and leave the list before Destroy is called. A due time no more than kTimeSlack ahead
  // already counts as reached.
  auto due = std::partition(delayed_destroys_.begin(), delayed_destroys_.end(),
                            [&](const DelayedDestroy& d) { return now + kTimeSlack < d.due && d.target; });
  std::vector<DelayedDestroy> run(due, delayed_destroys_.end());
  delayed_destroys_.erase(due, delayed_destroys_.end());
  for (auto& d : run)
    if (Object* o = d.target.get()) Destroy(*o);
}

void World::DestroyComponentNow(Component& c) {
  HideComponent(c);
  routines_.StopOwnedBy(c);
  invokes_.Cancel(c, {});
  if (c.created_) Shielded(c, &Component::OnDestroy, "OnDestroy");
  auto& list = c.owner_->components_;
  // Searched for only now, since the hooks above may have changed the list. Erasing frees c, so
  // nothing may touch it afterwards.
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; });
  if (it != list.end()) list.erase(it);
}

// Repeats until both queues are empty, because OnHide and OnDestroy may destroy more. Each queue
// is taken over before it is walked, so new requests land in a fresh one.
void World::FlushDestroyed() {
  while (!destroy_queue_.empty() || !component_destroy_queue_.empty()) {
    auto components = std::move(component_destroy_queue_);
    component_destroy_queue_.clear();
    for (auto& h : components)
      if (Component* c = h.get(); c && !c->owner_->freed_) DestroyComponentNow(*c);

    auto queue = std::move(destroy_queue_);
    destroy_queue_.clear();
    bool any = false;
    for (auto& h : queue) {
      Object* root = h.get();
      if (!root || root->freed_) continue;
      std::vector<Object*> tree;
      Collect(*root, false, tree);
      // The whole tree is marked before any of its hooks run: lookups and ShowComponent skip it
      // from here on, and a separate queue entry for one of its children is passed over.
      for (Object* o : tree) o->freed_ = true;
      any = true;
      for (Object* o : tree) {
        const bool was_active = o->active_in_hierarchy_;
        o->active_in_hierarchy_ = false;
        // An inactive object has no shown components, so only OnDestroy is left for it.
        if (!was_active) continue;
        for (auto& c : o->components_) {
          routines_.StopOwnedBy(*c);
          HideComponent(*c);
        }
      }
      for (Object* o : tree)
        for (size_t i = 0; i < o->components_.size(); ++i) {
          Component& c = *o->components_[i];
          routines_.StopOwnedBy(c);
          invokes_.Cancel(c, {});
          if (c.created_) Shielded(c, &Component::OnDestroy, "OnDestroy");
        }
      if (root->parent_ && !root->parent_->freed_)
        std::erase(root->parent_->children_, root);
      else if (!root->parent_)
        std::erase(roots_, root);
    }
    // The memory goes only after the hooks of the whole queue, so a hook can still reach other
    // objects dying in the same round.
    if (any) std::erase_if(objects_, [](const std::unique_ptr<Object>& o) { return o->freed_; });
  }
}

// ---- lifecycle driver -----------------------------------------------------

void World::OnAttached(Component& c) {
  Object& o = *c.owner_;
  if (o.in_build_ || !o.active_in_hierarchy_) return;
  ShowComponent(c);
}

// Each flag is set before its hook is called, so a hook that leads back here does not run itself
// again.
void World::ShowComponent(Component& c) {
  Object& o = *c.owner_;
  if (o.in_build_ || !o.active_in_hierarchy_ || o.freed_) return;
  if (!c.created_) {
    c.created_ = true;
    Shielded(c, &Component::OnCreate, "OnCreate");
  }
  // The state is read again after OnCreate, which may have disabled the component or switched its
  // object off.
  if (c.enabled_ && !c.shown_ && o.active_in_hierarchy_) {
    c.shown_ = true;
    Shielded(c, &Component::OnShow, "OnShow");
    // OnFirstFrame runs once per component, so a later show, or a second one before the queue is
    // run, adds no entry.
    if (!c.started_ && !c.start_queued_) {
      c.start_queued_ = true;
      start_queue_.push_back(Handle<Component>(&c));
    }
  }
}

void World::HideComponent(Component& c) {
  if (!c.shown_) return;
  c.shown_ = false;
  Shielded(c, &Component::OnHide, "OnHide");
}

void World::ActivationChanged(Object& o) {
  const bool now = o.active_self_ && (!o.parent_ || o.parent_->active_in_hierarchy_);
  std::vector<Object*> changed;
  CollectChanged(o, !o.parent_ || o.parent_->active_in_hierarchy_, now, changed);
  // Flags first, for the whole subtree, so hooks see the final state.
  for (Object* x : changed) x->active_in_hierarchy_ = now;
  for (Object* x : changed) {
    if (x->in_build_ || x->freed_) continue;
    for (size_t i = 0; i < x->components_.size(); ++i) {
      Component& c = *x->components_[i];
      if (now) {
        ShowComponent(c);
      } else {
        // Hiding stops routines but does not cancel calls by name; that is done when the component
        // is destroyed.
        routines_.StopOwnedBy(c);
        HideComponent(c);
      }
    }
  }
}

void World::RunFirstFrames() {
  // The size is read anew on each pass, so components shown by a first frame run theirs in this
  // same walk.
  for (size_t i = 0; i < start_queue_.size(); ++i) {
    Component* c = start_queue_[i].get();
    if (!c) continue;
    // Cleared even when the component is skipped below, so that its next show can queue it again.
    c->start_queued_ = false;
    if (c->started_ || !c->shown_ || !c->IsActiveAndEnabled()) continue;
    c->started_ = true;
    Shielded(*c, &Component::OnFirstFrame, "OnFirstFrame");
  }
  start_queue_.clear();
}

void World::ForRunning(void (Component::*hook)(), const char* what) {
  // One try around the whole walk keeps the per-call cost at nothing; after
  // an exception the walk goes on with the next component.
  const size_t n = objects_.size();
  // Both positions live outside the try, so a throw does not lose them. If the second of three
  // components throws, k goes from 1 to 2 and the third still runs. n is fixed at the start, so
  // objects made during the walk are left out.
  size_t i = 0, k = 0;
  while (i < n) {
    try {
      for (; i < n; ++i, k = 0) {
        Object& o = *objects_[i];
        if (!o.active_in_hierarchy_ || !scenes_[size_t(o.scene_)].loaded_) continue;
        for (; k < o.components_.size(); ++k) {
          Component& c = *o.components_[k];
          if (c.started_ && c.shown_) (c.*hook)();
        }
      }
    } catch (const std::exception& e) {
      Log::Error(std::string(what) + " of a component on \"" + objects_[i]->name_ + "\" threw: " + e.what());
      ++k;
    } catch (...) {
      Log::Error(std::string(what) + " of a component on \"" + objects_[i]->name_ + "\" threw");
      ++k;
    }
  }
}

// ---- lookups ----------------------------------------------------------------

bool World::Visible(const Object& o, bool include_inactive) const {
  return (include_inactive || o.active_in_hierarchy_) && !o.freed_ && scenes_[size_t(o.scene_)].loaded_;
}

Object* World::Find(std::string_view name) const {
  for (const auto& o : objects_)
    if (Visible(*o, false) && o->name_ == name) return o.get();
  return nullptr;
}

Object* World::FindWithTag(std::string_view tag) const {
  for (const auto& o : objects_)
    if (Visible(*o, false) && o->tag_ == tag) return o.get();
  return nullptr;
}

std::vector<Object*> World::FindAllWithTag(std::string_view tag) const {
  std::vector<Object*> out;
  for (const auto& o : objects_)
    if (Visible(*o, false) && o->tag_ == tag) out.push_back(o.get());
  return out;
}

// ---- systems and the frame ------------------------------------------------

SystemId World::AddSystem(FramePhase phase, std::function<void(World&)> fn, int order) {
  const SystemId id = next_system_++;
  // One list serves all phases, sorted by order. With orders 0, 0 and 5 present, a new 0 goes in
  // third, behind its equals.
  auto at = std::upper_bound(systems_.begin(), systems_.end(), order,
                             [](int o, const System& s) { return o < s.order; });
  systems_.insert(at, System{id, phase, order, std::move(fn)});
  return id;
}

void World::RemoveSystem(SystemId id) {
  // Cleared now, erased after the frame: a system may remove itself.
  for (auto& s : systems_)
    if (s.id == id) s.fn = nullptr;
}

void World::RunSystems(FramePhase phase) {
  for (size_t i = 0; i < systems_.size(); ++i) {
    if (systems_[i].phase != phase || !systems_[i].fn) continue;
    auto fn = systems_[i].fn;  // the system may add systems and move this one
    try {
      fn(*this);
    } catch (const std::exception& e) {
      Log::Error(std::string("a frame system threw: ") + e.what());
    }
  }
}

void World::Step(double real_seconds) {
  g_current = this;
  const int fixed_steps = time_.BeginFrame(real_seconds);
  RunSceneOps();
  RunSystems(FramePhase::Input);
  // Must come before the hooks below, as ForRunning calls only started components.
  RunFirstFrames();
  for (int i = 0; i < fixed_steps; ++i) {
    time_.SetInFixedStep(true);
    RunSystems(FramePhase::FixedStep);
    ForRunning(&Component::OnFixedStep, "OnFixedStep");
    time_.SetInFixedStep(false);
  }
  RunSystems(FramePhase::BeforeFrame);
  ForRunning(&Component::OnFrame, "OnFrame");
  RunSystems(FramePhase::AfterFrame);
  invokes_.RunDue(time_.Now());
  RunDelayedDestroys();
  routines_.RunFrameWaits();
  ForRunning(&Component::OnLateFrame, "OnLateFrame");
  RunSystems(FramePhase::Late);
  RunSystems(FramePhase::Render);
  routines_.RunEndOfFrame();
  RunSystems(FramePhase::EndOfFrame);
  FlushDestroyed();
  std::erase_if(systems_, [](const System& s) { return !s.fn; });
}
}  // namespace engine
