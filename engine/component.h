#pragma once
// Components: the behaviour attached to objects.
//
// Hooks, called only by the world's driver, in this order for one component:
//   OnCreate      once, when the component first exists on an active object
//                 (at AddComponent, or at the end of the build that made it,
//                 or when its object is first shown)
//   OnShow        after OnCreate, and whenever the object or an ancestor
//                 becomes active again (or the component is enabled again);
//                 parents are shown before their children
//   OnFirstFrame  once, at the start of the first frame in which the
//                 component is active and enabled, before any OnFrame
//   OnFixedStep   per fixed step (50 a second by default), before OnFrame
//   OnFrame       per frame
//   OnLateFrame   per frame, after every OnFrame and the routines
//   OnHide        whenever it stops being active and enabled; children are
//                 hidden before their parents; also before OnDestroy
//   OnDestroy     once, at the end of the frame in which it was destroyed,
//                 only when OnCreate ran
// Per-frame hooks run only after OnFirstFrame, on active, enabled components.
//
// Derive through ComponentOf<Self> (or ComponentOf<Self, Base> below an
// abstract base) to be copyable by Instantiate and callable by name.
#include <any>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/bug.h"
#include "engine/handle.h"
#include "engine/operations.h"
#include "engine/routine.h"

namespace engine {

class Object;
class Transform;
class World;

class Component : public Tracked {
 public:
  virtual ~Component();

  // The object this component is on; set before OnCreate, never null after.
  [[nodiscard]] Object& GetObject() const { return *owner_; }
  [[nodiscard]] Transform& GetTransform() const;
  [[nodiscard]] World& GetWorld() const;
  [[nodiscard]] bool Enabled() const { return enabled_; }
  // Disabling hides the component (OnHide) and stops its per-frame hooks;
  // its routines and calls by name go on.
  void SetEnabled(bool enabled);
  [[nodiscard]] bool IsActiveAndEnabled() const;

  // Starts a routine owned by this component; it runs at once up to its first
  // wait. On an inactive object nothing starts (logged) and the handle is
  // empty.
  RoutineHandle StartRoutine(Routine routine);
  // Keeps `make` (a lambda returning Routine) alive as long as the routine.
  template <class F>
    requires std::is_invocable_r_v<Routine, F&>
  RoutineHandle StartRoutine(F&& make) {
    auto keep = std::make_shared<std::decay_t<F>>(std::forward<F>(make));
    return StartRoutineKeeping((*keep)(), keep);
  }
  void StopRoutine(const RoutineHandle& routine);
  void StopAllRoutines();

  // Calls operation `name` after `delay` seconds of game time; with a rate,
  // again every `rate` seconds. Calls go on while the object is hidden and
  // end when the component dies. Returns false (logged) for an unknown name.
  bool Invoke(std::string_view name, float delay);
  bool InvokeRepeating(std::string_view name, float delay, float rate);
  void CancelInvoke(std::string_view name);
  void CancelInvoke();
  [[nodiscard]] bool IsInvoking(std::string_view name) const;
  [[nodiscard]] bool IsInvoking() const;

  // Calls this component's operation `name` with `arg` (empty for none).
  CallResult Call(std::string_view name, const std::any& arg = {});
  // The type's operations, or null when it registers none.
  [[nodiscard]] virtual const OperationTable* Operations() const { return nullptr; }
  // A copy of this component for Instantiate; null when it cannot be copied.
  [[nodiscard]] virtual std::unique_ptr<Component> Clone() const = 0;

  // This component as a T (a class or an interface it derives from), or
  // null. Each pair of dynamic type and T is cast once; later asks read the
  // answer from the type's table, so lookups by type cost no cast (and no
  // compare of type names) in per-frame paths. Game thread only.
  template <class T>
  [[nodiscard]] T* As() {
    if constexpr (std::is_same_v<T, Component>) {
      return this;
    } else {
      const std::ptrdiff_t offset = CastOffset(CastTarget<T>(), [](Component* c) -> void* { return dynamic_cast<T*>(c); });
      return offset == kNoCast ? nullptr : reinterpret_cast<T*>(reinterpret_cast<char*>(this) + offset);
    }
  }
  template <class T>
  [[nodiscard]] const T* As() const {
    return const_cast<Component*>(this)->As<T>();
  }

  // The answers of one dynamic type, by target (see As).
  struct CastTable {
    std::vector<std::ptrdiff_t> offsets;
  };

 protected:
  Component() = default;
  // The table of this component's dynamic type.
  [[nodiscard]] virtual CastTable& Casts();
  // Copies settings only; the copy is attached to a new object by the world.
  Component(const Component& other) : Tracked(other), enabled_(other.enabled_) {}
  Component& operator=(const Component&) = delete;

 private:
  friend class World;
  friend class Object;
  friend class RoutineScheduler;
  virtual void OnCreate() {}
  virtual void OnShow() {}
  virtual void OnFirstFrame() {}
  virtual void OnFixedStep() {}
  virtual void OnFrame() {}
  virtual void OnLateFrame() {}
  virtual void OnHide() {}
  virtual void OnDestroy() {}
  RoutineHandle StartRoutineKeeping(Routine routine, std::shared_ptr<void> keep);

  static constexpr std::ptrdiff_t kNoCast = PTRDIFF_MIN, kNotAsked = PTRDIFF_MIN + 1;
  // A number for each target type, the index into every CastTable.
  static int NextCastTarget();
  template <class T>
  static int CastTarget() {
    static const int target = NextCastTarget();
    return target;
  }
  // The offset from this component to it as the target, or kNoCast; `cast`
  // answers the first time. Components have no virtual bases, so one
  // offset holds for every component of a dynamic type.
  std::ptrdiff_t CastOffset(int target, void* (*cast)(Component*));

  Object* owner_ = nullptr;
  CastTable* casts_ = nullptr;  // Casts(), asked once
  bool enabled_ = true;
  bool created_ = false;
  bool shown_ = false;
  bool started_ = false;
  bool start_queued_ = false;
  bool destroy_pending_ = false;
  int routines_ = 0;  // running routines, so hiding skips the search when 0
};

template <class D, class Base = Component>
class ComponentOf : public Base {
 public:
  using Base::Base;
  [[nodiscard]] std::unique_ptr<Component> Clone() const override {
    if constexpr (std::is_copy_constructible_v<D>) {
      return std::make_unique<D>(static_cast<const D&>(*this));
    } else {
      ENGINE_CHECK(false, "this component cannot be copied: give it a copy constructor or build it from a template");
      return nullptr;
    }
  }
  [[nodiscard]] const OperationTable* Operations() const override {
    if constexpr (requires(OperationTableOf<D>& t) { D::RegisterOperations(t); }) {
      static const OperationTableOf<D> table = [] {
        OperationTableOf<D> t;
        D::RegisterOperations(t);
        return t;
      }();
      return &table;
    } else {
      return Base::Operations();
    }
  }
  // A handle to this component with its own type.
  [[nodiscard]] Handle<D> Self() { return Handle<D>(static_cast<D*>(this)); }

 protected:
  // One table per class made through ComponentOf; a class derived from D
  // without its own ComponentOf keeps one by its type name.
  Component::CastTable& Casts() override {
    if (typeid(*this) != typeid(D)) return Base::Casts();
    static Component::CastTable table;
    return table;
  }
};

}  // namespace engine
