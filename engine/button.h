#pragma once
// Buttons. A click runs the actions set when the screen was built (scene
// actions, copied with the button) and then those added by code; removing
// listeners removes only the code-added ones.
#include <functional>
#include <vector>

#include "engine/component.h"
#include "engine/graphic.h"

namespace engine {

class ClickEvent {
 public:
  using Action = std::function<void()>;
  ClickEvent() = default;
  // A copy keeps the scene actions only: code-added actions belong to the original's wiring.
  ClickEvent(const ClickEvent& other) : scene_(other.scene_) {}
  ClickEvent& operator=(const ClickEvent& other) {
    scene_ = other.scene_;
    code_.clear();
    return *this;
  }

  // Part of the screen's data: stays through RemoveAllListeners.
  void AddSceneAction(Action action) { scene_.push_back(std::move(action)); }
  void AddListener(Action action) { code_.push_back(std::move(action)); }
  // Removes every code-added action; scene actions stay.
  void RemoveAllListeners() { code_.clear(); }
  // Scene actions first, then code-added ones, each in the order added.
  void Invoke() const;
  [[nodiscard]] size_t SceneActionCount() const { return scene_.size(); }
  [[nodiscard]] size_t ListenerCount() const { return code_.size(); }

 private:
  std::vector<Action> scene_;
  std::vector<Action> code_;
};

class Button : public ComponentOf<Button> {
 public:
  ClickEvent onClick;
  bool interactable = true;
  // The graphic the state tints; null takes the first graphic on the object.
  Handle<Graphic> targetGraphic;
  Color normalTint{1, 1, 1, 1};
  Color highlightedTint{0.94f, 0.94f, 0.94f, 1};
  Color pressedTint{0.78f, 0.78f, 0.78f, 1};
  Color disabledTint{0.78f, 0.78f, 0.78f, 0.5f};
  float pressedScale = 0.94f;  // the object shrinks a little while held
  // A tap that charges, grants, takes a heart or closes: the first accepted
  // one switches its panel's buttons off (see PanelRoot) before it acts.
  bool actsOnce = false;

  // Interactable, enabled, on an active object, no panel group above turns
  // interaction off and no panel above is locked.
  [[nodiscard]] bool IsInteractable() const;
  // Runs the click as a touch would (ignored when not interactable); an
  // acting-once button locks its panel first.
  void Click();

 private:
  friend class EventSystem;
  void OnFrame() override;
  void OnHide() override;
  [[nodiscard]] Graphic* Target() const;
  bool hovered_ = false;
  bool pressed_ = false;
  bool scaled_ = false;
};

}  // namespace engine
