/*
 * Notes component hooks as "name:hook" strings in the order they arrive, so a test can compare the
 * list with an expected sequence. The list is shared, so its entries, Destroy included, can still
 * be read once the component is gone.
 */
#pragma once
// A component that writes every hook it receives to a shared list.
#include <memory>
#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/world.h"

namespace engine::testing {

using CallList = std::vector<std::string>;

class Recorder : public ComponentOf<Recorder> {
 public:
  explicit Recorder(std::shared_ptr<CallList> calls, bool per_frame = false)
      : calls_(std::move(calls)), per_frame_(per_frame) {}
  std::shared_ptr<CallList> calls_;
  // Off by default, so that stepping many frames does not bury the other hooks.
  bool per_frame_;

 private:
  void Note(const char* hook) { calls_->push_back(GetObject().Name() + ":" + hook); }
  void OnCreate() override { Note("Create"); }
  void OnShow() override { Note("Show"); }
  void OnFirstFrame() override { Note("FirstFrame"); }
  void OnFrame() override {
    if (per_frame_) Note("Frame");
  }
  void OnLateFrame() override {
    if (per_frame_) Note("LateFrame");
  }
  void OnFixedStep() override {
    if (per_frame_) Note("FixedStep");
  }
  void OnHide() override { Note("Hide"); }
  void OnDestroy() override { Note("Destroy"); }
};

}  // namespace engine::testing
